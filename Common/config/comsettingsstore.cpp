#include "Common/config/comsettingsstore.h"

#include "Common/base/comfile.h"
#include "Common/base/datanotices.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

namespace {

const QString kTitle = QStringLiteral("设置");

void tell(const QString &fileName, const QString &text)
{
    qWarning().noquote() << "[OrvaCommon] ComSettingsStore" << fileName << text;
    datanotices::post(QStringLiteral("settings.") + QFileInfo(fileName).fileName(), kTitle, text);
}

// The file name to read: a file too large to be a settings file is moved aside first, so that
// it is neither read whole into memory nor written back.
const QString &screened(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.size() <= ComSettingsStore::kLargestFile)
        return fileName;
    const QString aside = ComFile::asideName(fileName);
    if (QFile::rename(fileName, aside)) {
        tell(fileName, QStringLiteral("设置文件 %1 有 %2 MB，不是本程序写的设置，已另存为 %3。本次使用默认设置。")
                           .arg(fileName)
                           .arg(info.size() / (1024 * 1024))
                           .arg(aside));
    } else {
        tell(fileName, QStringLiteral("设置文件 %1 有 %2 MB，不是本程序写的设置，且无法另存。本次使用默认设置。")
                           .arg(fileName)
                           .arg(info.size() / (1024 * 1024)));
    }
    return fileName;
}

QByteArray bytesOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.read(ComSettingsStore::kLargestFile + 1) : QByteArray();
}

// Whether the bytes can be a settings file: the settings library writes printable text of
// "[group]" and "key=value" lines, and the INI reader takes almost anything without a word,
// so text that is not UTF-8, holds control bytes or lines of neither kind is damage.
bool readsAsSettings(const QByteArray &bytes)
{
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0)
        return false;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QByteArray line = raw.trimmed();
        for (char c : line) {
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f)
                return false;
        }
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#') || line.contains('='))
            continue;
        if (!(line.startsWith('[') && line.endsWith(']')))
            return false;
    }
    return true;
}

} // namespace

ComSettingsStore::ComSettingsStore(const QString &fileName, bool emptyIsLost)
    : QSettings(screened(fileName), QSettings::IniFormat)
{
    setAtomicSyncRequired(true);
    const QFileInfo info(fileName);
    // A file seeded or written by an older run may be readable by others; it can hold
    // cookies and the installation id.
    if (info.exists())
        ComFile::makePrivateFile(fileName);
    if (status() == QSettings::FormatError || (info.exists() && !readsAsSettings(bytesOf(fileName)))) {
        // The next write would replace it with what parsed: the whole file is kept first.
        const QString aside = ComFile::asideName(fileName);
        if (QFile::copy(fileName, aside)) {
            ComFile::makePrivateFile(aside);
            tell(fileName, QStringLiteral("设置文件 %1 有损坏，已另存为 %2。能读出的设置已保留，其余使用默认设置。")
                               .arg(fileName, aside));
        } else {
            tell(fileName, QStringLiteral("设置文件 %1 有损坏，且无法另存。能读出的设置已保留，其余使用默认设置。")
                               .arg(fileName));
        }
    } else if (emptyIsLost && info.exists() && info.size() == 0) {
        tell(fileName, QStringLiteral("设置文件 %1 是空的，本次使用默认设置。").arg(fileName));
    }
}

void ComSettingsStore::write()
{
    // The file must exist owner-only before the first write: the settings library keeps
    // the permissions of the file it replaces.
    ComFile::makePrivateFile(fileName());
    sync();
}

bool ComSettingsStore::event(QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest)
        return true;
    return QSettings::event(event);
}
