#pragma once

#include "Common/base/common_global.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <string>

// Small static services for every library. The operations are grouped by source file:
// comtool.cpp (system), comtoolcrypto.cpp (ciphers and digests), comtoolfiles.cpp (file copies).
class ORVACOMMON_EXPORT ComTool
{
public:
    ComTool() = default;

    // --- System (comtool.cpp) ---
    static std::string getSystemInfo();
    static std::string getSystemName();
    static std::string getSystemScreenRatio();
    static std::string getOrvaChannel();
    static std::string getOrvaVersion();
    static long long getOneDayStartTimeSecond(long long timeSeconds);
    static void openUrlWithBorwer(const std::string &url);
    static std::string getQRCodeImg(const std::string &text, const std::string &imagePath);
    static void handleOutOfMemory(bool unused = false);
    static bool getJsonObject(const QString &json, QJsonObject &object);
    static bool getJsonArray(const QString &json, QJsonArray &array);
    // Exported for use; nothing in the program calls it, nor getOrvaVersion.
    static QJsonValue getValueFromJson(const QString &json, const QString &key);

    // --- Ciphers, digests (comtoolcrypto.cpp) ---
    static std::string aes_128_ecb_encrypt(const std::string &data, const std::string &key);
    static std::string aes_128_cbc_pkcs7_encrypt(const std::string &data, const std::string &key,
                                                 const std::string &iv);
    static std::string aes_128_cbc_pkcs7_decrypt(const std::string &data, const std::string &key,
                                                 const std::string &iv);
    static QString rsa_pub_encrypt_base64(const QString &data, const QString &publicKey);
    static std::string cryptoShaHex(const std::string &data, const std::string &digestName);

    // --- File and folder copies (comtoolfiles.cpp); hasFile and copyFiles have no caller ---
    static bool hasFile(const QString &folder, const QStringList &nameFilters);
    static bool copyFiles(const QString &sourceFolder, const QString &targetFolder,
                          const QStringList &nameFilters);
    static bool copyFileToPath(QString sourceFile, QString targetFile, bool overwrite);
    static bool copyDirectoryFiles(const QString &sourceFolder, const QString &targetFolder,
                                   bool overwrite, const std::string &leaveOutSuffix);
};
