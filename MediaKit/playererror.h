#pragma once

#include "MediaKit/mediakit_global.h"

#include <QMetaType>
#include <QString>

namespace mediakit {

// An error of the media player: a kind, a detail text and, where the stream told one, the
// FFmpeg error number and the HTTP status. Passed by value in queued signals.
class MEDIAKIT_EXPORT PlayerError
{
public:
    enum ErrorCode {
        NoError = 0,
        NetworkError,
        OpenTimedout,
        OpenError,
        FindStreamInfoTimedout,
        FindStreamInfoError,
        StreamNotFound,
        ReadTimedout,
        ReadError,
        SeekError,
        ResourceError,
        OpenCodecError,
        CloseCodecError,
        AudioCodecNotFound,
        VideoCodecNotFound,
        SubtitleCodecNotFound,
        CodecError,
        FormatError,
        AccessDenied,
        UnknownError
    };

    // FFmpeg's error numbers for the HTTP answers and the missing stream; the system's error
    // table quotes them.
    static constexpr int FfHttpBadRequest = -808465656;
    static constexpr int FfHttpUnauthorized = -825242872;
    static constexpr int FfHttpForbidden = -858797304;
    static constexpr int FfHttpNotFound = -875574520;
    static constexpr int FfHttpOther4xx = -1482175736;
    static constexpr int FfHttpServerError = -1482175992;
    static constexpr int FfStreamNotFound = -1381258232;
    static constexpr int FfExit = -1414092869;

    PlayerError() = default;
    explicit PlayerError(ErrorCode code, const QString &detail = QString(), int ffmpegError = 0,
                         int httpStatus = 0);
    // An open that failed on an HTTP answer: kind, detail and FFmpeg number from the status.
    static PlayerError fromHttpStatus(ErrorCode code, int httpStatus);

    ErrorCode error() const { return m_code; }
    QString detail() const { return m_detail; }
    // The whole text: the kind's text, then ": " and the detail when there is one.
    QString string() const;
    int ffmpegErrorCode() const { return m_ffmpegError; }
    int httpStatus() const { return m_httpStatus; }

    // The error's code in the system's numbering, as its error table writes it ("C-4042").
    QString getOrvaAVErrorCode() const;
    // FFmpeg's error number as decimal text; empty when the stream gave none.
    QString getStrErrorCode() const;

    static QString kindText(ErrorCode code);

private:
    ErrorCode m_code = NoError;
    QString m_detail;
    int m_ffmpegError = 0;
    int m_httpStatus = 0;
};

} // namespace mediakit

Q_DECLARE_METATYPE(mediakit::PlayerError)
