/*
 * Holds a media error as a kind, a detail text, an FFmpeg number and an HTTP status, and derives
 * from them the texts and codes shown or reported. fromHttpStatus() fills the fields from a
 * server's answer; string() joins kind and detail for reading, and getOrvaAVErrorCode() maps the
 * same fields to a table code, the most specific evidence first. In both numeric fields 0 stands
 * for "not known".
 */
#include "MediaKit/playererror.h"

namespace mediakit {

PlayerError::PlayerError(ErrorCode code, const QString &detail, int ffmpegError, int httpStatus)
    : m_code(code), m_detail(detail), m_ffmpegError(ffmpegError), m_httpStatus(httpStatus)
{
}

// The kind comes from the caller and is kept as given; the status decides just the detail and the
// FFmpeg number. Statuses with a text of their own are matched before the ranges, so 404 gets
// FfHttpNotFound, while 451 falls to FfHttpOther4xx and still keeps 451 as its status.
PlayerError PlayerError::fromHttpStatus(ErrorCode code, int httpStatus)
{
    // The texts and numbers are FFmpeg's own for these answers.
    switch (httpStatus) {
    case 400:
        return PlayerError(code, QStringLiteral("Server returned 400 Bad Request"), FfHttpBadRequest, 400);
    case 401:
        return PlayerError(code, QStringLiteral("Server returned 401 Unauthorized (authorization failed)"),
                           FfHttpUnauthorized, 401);
    case 403:
        return PlayerError(code, QStringLiteral("Server returned 403 Forbidden (access denied)"),
                           FfHttpForbidden, 403);
    case 404:
        return PlayerError(code, QStringLiteral("Server returned 404 Not Found"), FfHttpNotFound, 404);
    default:
        break;
    }
    if (httpStatus >= 400 && httpStatus < 500)
        return PlayerError(code,
                           QStringLiteral("Server returned 4XX Client Error, but not one of 40{0,1,3,4}"),
                           FfHttpOther4xx, httpStatus);
    if (httpStatus >= 500 && httpStatus < 600)
        return PlayerError(code, QStringLiteral("Server returned 5XX Server Error reply"), FfHttpServerError,
                           httpStatus);
    // A status outside 400 to 599 gets no detail and no FFmpeg number, so string() shows the
    // kind's text alone.
    return PlayerError(code, QString(), 0, httpStatus);
}

QString PlayerError::kindText(ErrorCode code)
{
    switch (code) {
    case NoError: return QString();
    case NetworkError: return QStringLiteral("Network error");
    case OpenTimedout: return QStringLiteral("Open media timed out");
    case OpenError: return QStringLiteral("Open media error");
    case FindStreamInfoTimedout: return QStringLiteral("Find stream information timed out");
    case FindStreamInfoError: return QStringLiteral("Find stream information error");
    case StreamNotFound: return QStringLiteral("Stream not found");
    case ReadTimedout: return QStringLiteral("Read stream timed out");
    case ReadError: return QStringLiteral("Error reading stream data");
    case SeekError: return QStringLiteral("Seek error");
    case ResourceError: return QStringLiteral("Resource error");
    case OpenCodecError: return QStringLiteral("Open codec error");
    case CloseCodecError: return QStringLiteral("Close codec error");
    case AudioCodecNotFound: return QStringLiteral("Audio codec not found");
    case VideoCodecNotFound: return QStringLiteral("Video codec not found");
    case SubtitleCodecNotFound: return QStringLiteral("Subtitle codec not found");
    case CodecError: return QStringLiteral("Codec error");
    case FormatError: return QStringLiteral("Unsupported media format");
    case AccessDenied: return QStringLiteral("Access denied");
    case UnknownError: return QStringLiteral("Unknown error");
    }
    // Reached for a value outside the enumeration, such as one cast from an integer. Without a
    // default label in the switch, compilers can warn about an enumerator left out.
    return QStringLiteral("Unknown error");
}

// ReadError with the detail "end of file" gives "Error reading stream data: end of file". Either
// part stands alone when the other is empty, so NoError with a detail returns the detail.
QString PlayerError::string() const
{
    const QString kind = kindText(m_code);
    if (m_detail.isEmpty())
        return kind;
    if (kind.isEmpty())
        return m_detail;
    return kind + QStringLiteral(": ") + m_detail;
}

// The order of the checks is the rule: an HTTP status outranks the missing stream, which outranks
// the kind. A NetworkError with status 503 therefore gives C-599, not C-1004.
QString PlayerError::getOrvaAVErrorCode() const
{
    if (m_code == NoError)
        return QString();
    switch (m_httpStatus) {
    case 400: return QStringLiteral("C-400");
    case 401: return QStringLiteral("C-401");
    case 403: return QStringLiteral("C-403");
    case 404: return QStringLiteral("C-4042");
    default: break;
    }
    if (m_httpStatus >= 400 && m_httpStatus < 500)
        return QStringLiteral("C-499");
    if (m_httpStatus >= 500 && m_httpStatus < 600)
        return QStringLiteral("C-599");
    // Either sign is enough, as the FFmpeg number may come with another kind, such as OpenError.
    if (m_ffmpegError == FfStreamNotFound || m_code == StreamNotFound)
        return QStringLiteral("C-4041");
    switch (m_code) {
    case NetworkError:
        // Host lookups and refused connections have rows of their own.
        if (m_detail.contains(QStringLiteral("resolve"), Qt::CaseInsensitive))
            return QStringLiteral("C-1003");
        return QStringLiteral("C-1004");
    case ReadError:
    case ReadTimedout:
        return QStringLiteral("C-6005");
    default:
        return QStringLiteral("C9999");
    }
}

QString PlayerError::getStrErrorCode() const
{
    return m_ffmpegError ? QString::number(m_ffmpegError) : QString();
}

} // namespace mediakit
