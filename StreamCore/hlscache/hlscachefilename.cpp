#include "StreamCore/hlscache/hlscachefilename.h"

#include <QCryptographicHash>
#include <QUrl>

QString hlsCacheFileName(const QByteArray &remoteUrl, qint64 rangeOffset, qint64 rangeLength, int repeat)
{
    const QUrl url = QUrl::fromEncoded(remoteUrl, QUrl::TolerantMode);
    // Split before decoding, so an encoded separator stays inside the name and is refused below.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    const QString lastPart = encodedPath.mid(encodedPath.lastIndexOf(QLatin1Char('/')) + 1);
    QString name = QUrl::fromPercentEncoding(lastPart.toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return QString();

    QString suffix;
    if (url.hasQuery()) {
        const QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
        suffix += QLatin1Char('-')
            + QString::fromLatin1(QCryptographicHash::hash(query, QCryptographicHash::Sha1).toHex().left(8));
    }
    if (rangeLength >= 0)
        suffix += QStringLiteral("-%1-%2").arg(rangeOffset).arg(rangeLength);
    if (repeat > 0)
        suffix += QStringLiteral("-r%1").arg(repeat);
    if (suffix.isEmpty())
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Keep the extension last, where players and people look for it.
    return dot > 0 ? name.left(dot) + suffix + name.mid(dot) : name + suffix;
}

QByteArray hlsCacheFilePath(const QByteArray &folder, const QByteArray &remoteUrl, qint64 rangeOffset,
                            qint64 rangeLength, int repeat)
{
    if (folder.isEmpty())
        return QByteArray();
    const QString name = hlsCacheFileName(remoteUrl, rangeOffset, rangeLength, repeat);
    if (name.isEmpty())
        return QByteArray();
    return folder + name.toUtf8();
}
