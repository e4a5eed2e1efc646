/*
 * Keeps a text on disk as Base64: write encodes its UTF-8 bytes and puts the file in place through
 * QSaveFile, read decodes it again.
 */
#include "configcache.h"

#include "base64.h"

#include <QFile>
#include <QSaveFile>

QString ConfigCache::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray data = file.readAll();
    // Decoding stops at the first NUL byte: "QUJD" followed by a NUL and more bytes still reads as
    // "ABC".
    const int zero = data.indexOf('\0');
    if (zero >= 0)
        data.truncate(zero);
    return QString::fromStdString(base64_decode(data.toStdString()));
}

bool ConfigCache::write(const QString &path, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string encoded = base64_encode(reinterpret_cast<const unsigned char *>(utf8.constData()),
                                              static_cast<unsigned int>(utf8.size()));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(encoded.data(), static_cast<qint64>(encoded.size())) != static_cast<qint64>(encoded.size())) {
        // Drops the temporary file, so the previous cache stays as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
