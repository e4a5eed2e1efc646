#include "Common/base/comfile.h"

#include "Common/base/base64.h"
#include "Common/config/comconfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <mutex>
#include <unistd.h>
#include <unordered_map>

namespace {

std::atomic<void (*)()> g_midWriteHook{nullptr};

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct MemoryStore
{
    std::mutex mutex;
    std::unordered_map<std::string, std::string> map;
};

MemoryStore &memoryStore()
{
    static MemoryStore store;
    return store;
}

struct PlaySessionStore
{
    std::mutex mutex;
    std::map<QString, PlaysessionMessage> records;
};

PlaySessionStore &playSessionStore()
{
    static PlaySessionStore store;
    return store;
}

// Sessions kept before the smallest key is evicted.
constexpr size_t kMaxPlaySessions = 300;

QByteArray upToFirstZero(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

QString defaultSettingFile(const QString &path)
{
    if (!path.isEmpty())
        return path;
    return ComConfig::instance()->getUserDataDir() + QStringLiteral("config/setting.ini");
}

} // namespace

namespace comfile_testing {
void setMidWriteHook(void (*hook)())
{
    g_midWriteHook.store(hook);
}
} // namespace comfile_testing

QStringList ComFile::getFileListAtPath(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        QDir().mkpath(folder);
    QStringList paths;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : names)
        paths << folder + name;
    return paths;
}

bool ComFile::removeFileAtPath(const QString &folder, const QString &fileName)
{
    QDir dir(folder);
    if (!dir.exists()) {
        QDir().mkpath(folder);
        return false;
    }
    if (fileName.isEmpty()) {
        const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            QFile::remove(dir.filePath(name));
        return true;
    }
    // Only a plain name inside the folder: a caller's text must never reach another folder.
    if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1String("..")))
        return false;
    QFile::remove(dir.filePath(fileName));
    return true;
}

QString ComFile::getFileContent(const QString &path, bool base64)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QByteArray bytes = upToFirstZero(file.readAll());
    file.close();
    return base64 ? deciphering(bytes) : QString::fromUtf8(bytes);
}

bool ComFile::writeContent(const QString &path, const QString &text, bool base64)
{
    const QByteArray bytes = base64 ? ecryption(text).toUtf8() : text.toUtf8();
    return writeFileAtomic(path, upToFirstZero(bytes));
}

QString ComFile::ecryption(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string encoded =
        base64_encode(reinterpret_cast<const unsigned char *>(utf8.constData()),
                      static_cast<unsigned int>(utf8.size()));
    return QString::fromLatin1(encoded.data(), static_cast<int>(encoded.size()));
}

QString ComFile::deciphering(const QByteArray &data)
{
    const std::string decoded = base64_decode(std::string(data.constData(), data.size()));
    return QString::fromUtf8(decoded.data(), static_cast<int>(decoded.size()));
}

QString ComFile::getSettingContent(const QString &path, const QString &key, QSettings::Format format)
{
    QSettings settings(defaultSettingFile(path), format);
    return settingText(settings.value(key, QString()));
}

bool ComFile::writeSettingContent(const QString &path, const QString &key, const QString &value)
{
    const QString file = defaultSettingFile(path);
    makePrivateFile(file);
    QSettings settings(file, QSettings::IniFormat);
    settings.setAtomicSyncRequired(true);
    settings.setValue(key, value);
    settings.sync();
    return true;
}

bool ComFile::writeMemoryContent(const std::string &key, const std::string &value)
{
    if (key.empty())
        return false;
    MemoryStore &store = memoryStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    std::string &stored = store.map[key];
    if (stored == value)
        return false;
    stored = value;
    return true;
}

std::string ComFile::getMemoryContent(const std::string &key)
{
    MemoryStore &store = memoryStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const auto it = store.map.find(key);
    return it == store.map.end() ? std::string() : it->second;
}

void ComFile::clearStatisticsData()
{
    writeMemoryContent("Statistics/cdnsip", std::string());
    writeMemoryContent("Statistics/cdncip", std::string());
}

int ComFile::writePlaySessionMessage(const QString &key, std::map<QString, QString> fields)
{
    PlaySessionStore &store = playSessionStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    auto it = store.records.find(key);
    if (it == store.records.end()) {
        if (store.records.size() > kMaxPlaySessions)
            store.records.erase(store.records.begin());
        it = store.records.emplace(key, PlaysessionMessage()).first;
    }
    PlaysessionMessage &record = it->second;
    for (const auto &field : fields) {
        const QString &name = field.first;
        const QString &value = field.second;
        if (name == QLatin1String("tsUrl")) {
            if (!value.isEmpty())
                record.tsUrl = value;
        } else if (name == QLatin1String("playUrl")) {
            record.playUrl = value;
        } else if (name == QLatin1String("cdnsip")) {
            record.cdnsip = value;
        } else if (name == QLatin1String("cdncip")) {
            record.cdncip = value;
        } else if (name == QLatin1String("tssip")) {
            record.tssip = value;
        } else if (name == QLatin1String("tscip")) {
            record.tscip = value;
        }
    }
    return 0;
}

int ComFile::getPlaySessionMessage(const QString &key, std::map<QString, QString> &fields)
{
    PlaySessionStore &store = playSessionStore();
    std::lock_guard<std::mutex> lock(store.mutex);
    const auto it = store.records.find(key);
    if (it == store.records.end())
        return -1;
    const PlaysessionMessage &record = it->second;
    fields.clear();
    fields[QStringLiteral("playUrl")] = record.playUrl;
    fields[QStringLiteral("tsUrl")] = record.tsUrl;
    fields[QStringLiteral("cdnsip")] = record.cdnsip;
    fields[QStringLiteral("cdncip")] = record.cdncip;
    fields[QStringLiteral("tssip")] = record.tssip;
    fields[QStringLiteral("tscip")] = record.tscip;
    return 0;
}

bool ComFile::writeFileAtomic(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 half = bytes.size() / 2;
    bool ok = file.write(bytes.constData(), half) == half;
    if (void (*hook)() = g_midWriteHook.load()) {
        file.flush();
        hook();
    }
    ok = ok && file.write(bytes.constData() + half, bytes.size() - half) == bytes.size() - half;
    ok = ok && file.setPermissions(kOwnerOnly);
    if (!ok) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

void ComFile::makePrivateFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

QString ComFile::settingText(const QVariant &value)
{
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

QString ComFile::asideName(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}
