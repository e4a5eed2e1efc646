/*
 * Turns a capture request into a screenshot asked of the player, and ends it with saved() or
 * failed(). capture() builds a path from the settings, captureTo() files it under a new id, and
 * finish() takes it back by that id. One mutex guards the settings, the ids and the pending paths;
 * it is released before the player is called or a signal is emitted.
 */
#include "MediaKit/videocapture.h"

#include "MediaKit/mediaplayer.h"

#include <QDir>
#include <QFileInfo>

namespace mediakit {

VideoCapture::VideoCapture(MediaPlayer *player) : QObject(player), m_player(player) {}

bool VideoCapture::isSupportedFormat(const QString &format)
{
    const QString f = format.toLower();
    return f == QLatin1String("png") || f == QLatin1String("jpg") || f == QLatin1String("jpeg")
           || f == QLatin1String("webp");
}

void VideoCapture::setCaptureDir(const QString &dir)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dir = dir;
}

QString VideoCapture::captureDir() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dir;
}

void VideoCapture::setCaptureName(const QString &name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_name = name;
}

QString VideoCapture::captureName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_name;
}

void VideoCapture::setSaveFormat(const QString &format)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_format = format.toLower();
}

QString VideoCapture::saveFormat() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_format;
}

void VideoCapture::capture()
{
    QString dir;
    QString name;
    QString format;
    {
        // Copied under one lock so the three belong together. The lock must end before
        // captureTo(), which takes the same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        dir = m_dir;
        name = m_name;
        format = m_format;
    }
    // The name is one path component: separators would lead out of the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String("..")) {
        captureTo(QString());
        return;
    }
    // Name "a" at position 1500 with format "png" gives a_1500.png in the capture folder.
    captureTo(QDir(dir).filePath(QStringLiteral("%1_%2.%3").arg(name).arg(m_player->position()).arg(format)));
}

void VideoCapture::captureTo(const QString &path)
{
    const QFileInfo info(path);
    quint64 id;
    {
        // Filed before the request goes out, so finish() finds the id however soon it is called.
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_nextId++;
        m_pending.insert(id, path);
    }
    if (path.isEmpty() || !info.isAbsolute() || !isSupportedFormat(info.suffix()) || !info.absoluteDir().exists()) {
        // Queued, so failed() comes from the event loop after captureTo() has returned, not from
        // inside the call.
        QMetaObject::invokeMethod(this, [this, id] { finish(id, false); }, Qt::QueuedConnection);
        return;
    }
    m_player->requestScreenshot(id, info.absoluteFilePath());
}

void VideoCapture::finish(quint64 id, bool ok)
{
    QString path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // An id already taken is ignored: each request emits one signal at most.
        if (!m_pending.contains(id))
            return;
        path = m_pending.take(id);
    }
    // Success also needs the file to be there.
    if (ok && QFileInfo(path).isFile())
        emit saved(QFileInfo(path).absoluteFilePath());
    else
        emit failed();
}

} // namespace mediakit
