#pragma once

#include "MediaKit/mediakit_global.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <mutex>

namespace mediakit {

class MediaPlayer;

// Saves the picture a player shows to an image file. capture() may be called from any thread;
// saved and failed come on the player's thread, one of them for every capture.
class MEDIAKIT_EXPORT VideoCapture : public QObject
{
    Q_OBJECT
public:
    void setCaptureDir(const QString &dir);
    QString captureDir() const;
    void setCaptureName(const QString &name);
    QString captureName() const;
    // "png" (default), "jpg", "jpeg" or "webp".
    void setSaveFormat(const QString &format);
    QString saveFormat() const;

    // Saves to captureDir/captureName_<position in ms>.<format>.
    void capture();
    // Saves to `path`, an absolute path in an existing folder whose suffix names the format.
    void captureTo(const QString &path);

    static bool isSupportedFormat(const QString &format);

signals:
    void saved(const QString &path);
    void failed();

private:
    friend class MediaPlayer;
    explicit VideoCapture(MediaPlayer *player);
    void finish(quint64 id, bool ok);

    MediaPlayer *m_player;
    mutable std::mutex m_mutex;
    QString m_dir;
    QString m_name = QStringLiteral("capture");
    QString m_format = QStringLiteral("png");
    quint64 m_nextId = 1;
    QHash<quint64, QString> m_pending;
};

} // namespace mediakit
