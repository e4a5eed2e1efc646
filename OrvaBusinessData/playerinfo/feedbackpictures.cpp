#include "OrvaBusinessData/playerinfo/feedbackpictures.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace playerinfo {

bool readRegularFile(const QString &path, qint64 limit, QByteArray &out)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    // Non-blocking, so that opening a FIFO without writer returns at once; the type is
    // checked on the opened file itself.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= limit;
    QByteArray bytes;
    if (ok) {
        // Read to one byte past the limit: a file that grew since the check is refused whole.
        bytes.resize(static_cast<int>(limit + 1));
        qint64 total = 0;
        while (total <= limit) {
            const ssize_t got = ::read(fd, bytes.data() + total, static_cast<size_t>(limit + 1 - total));
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            total += got;
        }
        ok = ok && total <= limit;
        bytes.resize(static_cast<int>(total));
    }
    ::close(fd);
    if (ok)
        out = bytes;
    return ok;
}

QByteArray quotedFileName(const QString &name)
{
    QByteArray quoted = "\"";
    for (const char c : name.toUtf8()) {
        if (c == '"')
            quoted += "%22";
        else if (c == '\r')
            quoted += "%0D";
        else if (c == '\n')
            quoted += "%0A";
        else
            quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::vector<FeedbackPicture> feedbackPictures(const std::string &pictureJson)
{
    std::vector<FeedbackPicture> pictures;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(pictureJson));
    if (!document.isObject())
        return pictures;
    for (const QJsonValue element : document.object().value(QLatin1String("picture")).toArray()) {
        if (static_cast<int>(pictures.size()) >= kMaxFeedbackPictures)
            break;
        const QUrl url(element.toString(), QUrl::TolerantMode);
        if (!url.isLocalFile())
            continue;
        FeedbackPicture picture;
        if (!readRegularFile(url.toLocalFile(), kMaxFeedbackPictureBytes, picture.bytes))
            continue;
        picture.fileName = quotedFileName(url.fileName(QUrl::FullyDecoded));
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

} // namespace playerinfo
