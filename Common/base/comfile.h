#pragma once

#include "Common/base/common_global.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <map>
#include <string>

// Addresses of one play session: written by the HLS cache, read by the analytics reporter.
struct ORVACOMMON_EXPORT PlaysessionMessage
{
    QString playUrl;
    QString tsUrl;
    QString cdnsip;
    QString cdncip;
    QString tssip;
    QString tscip;
};

// Small storage helpers shared by every library: whole files, single INI keys, the
// process-wide memory store and the play-session store. Every operation is synchronous.
class ORVACOMMON_EXPORT ComFile
{
public:
    // Paths of the files directly in the folder: the folder text followed by the file name,
    // so callers pass a folder ending in "/". A missing folder is created.
    static QStringList getFileListAtPath(const QString &folder);
    // An empty name deletes every file of the folder (subfolders stay); otherwise the one
    // file of that name inside the folder. Names holding "/" or ".." are refused (false).
    static bool removeFileAtPath(const QString &folder, const QString &fileName);

    static QString getFileContent(const QString &path, bool base64);
    // Replaces the whole file; see writeFileAtomic. The folder must exist.
    static bool writeContent(const QString &path, const QString &text, bool base64);
    // Base64 wrapping of a file's text; an encoding, not a cipher.
    static QString ecryption(const QString &text);
    static QString deciphering(const QByteArray &data);

    // One group/key of a settings file; an empty path means config/setting.ini of the
    // user-data folder.
    static QString getSettingContent(const QString &path, const QString &key,
                                     QSettings::Format format = QSettings::IniFormat);
    static bool writeSettingContent(const QString &path, const QString &key, const QString &value);

    static bool writeMemoryContent(const std::string &key, const std::string &value);
    static std::string getMemoryContent(const std::string &key);
    static void clearStatisticsData();

    static int writePlaySessionMessage(const QString &key, std::map<QString, QString> fields);
    // 0 and the six fields, or -1 with the map untouched when the key is not stored.
    static int getPlaySessionMessage(const QString &key, std::map<QString, QString> &fields);

    // Writes the bytes to a temporary file beside the target and renames it over the target,
    // so a crash mid-write leaves the previous content. The result is owner-only (0600):
    // these files hold user records and tokens.
    static bool writeFileAtomic(const QString &path, const QByteArray &bytes);
    // Creates the file (and its folder) empty and owner-only when missing; takes group and other access away
    // from an existing one. Used before a settings library writes the file in place of us.
    static void makePrivateFile(const QString &path);
    // A settings value as the text it was written as: an INI value with commas reads back as
    // a list, which is joined again.
    static QString settingText(const QVariant &value);
    // A free name beside the file for keeping a damaged copy of it: the path, ".damaged-" and
    // the local time (yyyyMMdd-HHmmss), with "-2", "-3"... when that name is taken.
    static QString asideName(const QString &path);
};

namespace comfile_testing {
// Called by writeFileAtomic after half of the bytes are in the temporary file; lets a test
// kill the writer at exactly that point. Null (the default) means no hook.
ORVACOMMON_EXPORT void setMidWriteHook(void (*hook)());
} // namespace comfile_testing
