#include "hlscachefilename.h"

#include <QCryptographicHash>
#include <QUrl>

QString hlsCacheFileName(const QByteArray &remoteUrl)
{
    const QUrl url = QUrl::fromEncoded(remoteUrl, QUrl::TolerantMode);
    // Split before decoding, so an encoded separator stays inside the name and is refused below.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    const QString lastPart = encodedPath.mid(encodedPath.lastIndexOf(QLatin1Char('/')) + 1);
    QString name = QUrl::fromPercentEncoding(lastPart.toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QString();

    if (url.hasQuery()) {
        const QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(query, QCryptographicHash::Sha1).toHex().left(8));
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // Keep the extension last, where players and people look for it.
        if (dot > 0)
            name = name.left(dot) + QLatin1Char('-') + hash + name.mid(dot);
        else
            name += QLatin1Char('-') + hash;
    }
    return name;
}

QByteArray hlsCacheFilePath(const QByteArray &folder, const QByteArray &remoteUrl)
{
    if (folder.isEmpty())
        return QByteArray();
    const QString name = hlsCacheFileName(remoteUrl);
    if (name.isEmpty())
        return QByteArray();
    return folder + name.toUtf8();
}
