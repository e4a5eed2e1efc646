// Code logins of the group-2 object: picture code, QR code, puzzle, SMS code and quick login.
#include "OrvaBusinessData/usercenter/orvausercenterdata.h"

#include "Common/base/comfile.h"
#include "Common/config/comconfig.h"
#include "Common/nettool/comnettool.h"
#include "Common/toolkit/comtool.h"
#include "OrvaBusinessData/account/accountrequest.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/commandreply.h"
#include "OrvaBusinessData/common/messageparams.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonObject>

namespace {

const char kUnknownError[] = "未知错误";
const char kUnknownErrorMark[] = "未知错误！";

// The folder of the login images: owner-only, created when missing.
QString loginFolder()
{
    const QString folder = ComConfig::instance()->getUserDataDir() + QStringLiteral("login/");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

void makePrivate(const QString &file)
{
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString stamped(const char *prefix, const char *suffix)
{
    return QString::fromLatin1(prefix) + QString::number(QDateTime::currentMSecsSinceEpoch())
           + QString::fromLatin1(suffix);
}

// Base64 image data of a reply, decoded; empty when it is not text or not Base64.
QByteArray imageBytes(const AccountReply &reply, const char *key)
{
    const std::string text = reply.dataText(key);
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? decoded.decoded : QByteArray();
}

std::string orText(const std::string &message, const char *fallback)
{
    return message.empty() ? std::string(fallback) : message;
}

} // namespace

int OrvaUserCenterData::getLoginPicCode(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        const QString folder = loginFolder();
        ComFile::removeFileAtPath(folder, QString());
        CDealHttpData address = UrlManager::instance()->getMainUrl(UrlManager::USER_CENTER_LOGIN_PIC_CODE_URL, 1);
        address.putData("appid", AccountRequest::appId());
        address.putData("timestamp", AccountRequest::timestamp());
        const std::string url = address.getMainUrlAndEncodeData();
        const QString path = folder + stamped("piccode_", ".png");
        const bool saved = ComNetTool::isSecureOrLoopback(url) && ComNetTool::SaveNetImage(url, path.toStdString());
        if (saved) {
            makePrivate(path);
            setAccountSuccess(result, true);
            result->set("loginPicCodeUrl", path.toStdString());
        } else {
            QFile::remove(path);
            setAccountSuccess(result, false);
        }
        post(message, result);
    });
}

int OrvaUserCenterData::getLoginQRCode(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        const AccountReply reply = AccountRequest::get(UrlManager::USER_CENTER_LOGIN_QRCODE, AccountForm(), nullptr);
        const std::string code = reply.accepted() ? reply.dataText("qrcode") : std::string();
        std::string path;
        if (!code.empty()) {
            const QString folder = loginFolder();
            for (const QString &old : QDir(folder).entryList({QStringLiteral("qrcode_*")}, QDir::Files))
                QFile::remove(folder + old);
            path = ComTool::getQRCodeImg("PORVALOGIN:" + code, (folder + stamped("qrcode_", ".bmp")).toStdString());
        }
        if (path.empty()) {
            setAccountSuccess(result, false);
        } else {
            makePrivate(QString::fromStdString(path));
            setAccountSuccess(result, true);
            result->set("data", path);
            result->set("qrcode", code);
        }
        post(message, result);
    });
}

int OrvaUserCenterData::getLoginPicVerifition(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        const QString folder = loginFolder();
        ComFile::removeFileAtPath(folder, QString());
        const AccountReply reply =
            AccountRequest::get(UrlManager::USER_CENTER_LOGIN_PIC_PUZZLE_URL, AccountForm(), nullptr);
        const QByteArray origin = imageBytes(reply, "origin_image_data");
        const QByteArray block = imageBytes(reply, "block_image_data");
        const std::string secretKey = reply.dataText("secret_key");
        const std::string token = reply.dataText("token");
        const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
        const QString originPath = folder + QStringLiteral("puzzle_origin_") + stamp + QStringLiteral(".png");
        const QString blockPath = folder + QStringLiteral("puzzle_block_") + stamp + QStringLiteral(".png");
        if (!reply.accepted() || origin.isEmpty() || block.isEmpty() || secretKey.size() != 16 || token.empty()
            || !ComFile::writeFileAtomic(originPath, origin) || !ComFile::writeFileAtomic(blockPath, block)) {
            QFile::remove(originPath);
            QFile::remove(blockPath);
            setAccountSuccess(result, false);
            post(message, result);
            return;
        }
        QJsonObject data;
        data.insert(QStringLiteral("origin_image_data"), originPath);
        data.insert(QStringLiteral("block_image_data"), blockPath);
        data.insert(QStringLiteral("secret_key"), QString::fromStdString(secretKey));
        data.insert(QStringLiteral("token"), QString::fromStdString(token));
        setAccountSuccess(result, true);
        result->set("data", messageparams::compact(data));
        post(message, result);
    });
}

int OrvaUserCenterData::getLoginCheckPuzzle(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        QJsonObject data;
        messageparams::object(message, "data", data);
        const QJsonValue point = data.value(QLatin1String("aes_point"));
        std::string pointText;
        if (point.isString())
            pointText = point.toString().toStdString();
        else if (point.isObject())
            pointText = messageparams::compact(point.toObject());
        const std::string token = messageparams::member(data, "token");
        const std::string secretKey = messageparams::member(data, "secret_key");
        std::string checked;
        if ((point.isString() || point.isObject()) && !token.empty() && secretKey.size() == 16) {
            const std::string encrypted = ComTool::aes_128_ecb_encrypt(pointText, secretKey);
            if (!encrypted.empty()) {
                AccountForm form;
                form.add("token", token);
                form.addEncoded("aes_point", encrypted);
                const AccountReply reply =
                    AccountRequest::post(UrlManager::USER_CENTER_LOGIN_CHECK_PUZZLE, form, nullptr, false);
                if (reply.accepted())
                    checked = reply.dataText("captcha_checked_code");
            }
        }
        setAccountSuccess(result, !checked.empty());
        if (!checked.empty())
            result->set("data", checked);
        post(message, result);
    });
}

int OrvaUserCenterData::getLoginSmsCode(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        QJsonObject data;
        messageparams::object(message, "data", data);
        const std::string mobile = messageparams::member(data, "mobile");
        const std::string sendType = messageparams::member(data, "send_type");
        if (mobile.empty() || sendType.empty()) {
            setAccountSuccess(result, false);
            result->set("data", std::string(kUnknownError));
            post(message, result);
            return;
        }
        AccountForm form;
        form.add("mobile", mobile);
        form.add("captcha_pass_code", messageparams::member(data, "captcha_pass_code"));
        form.add("send_type", sendType);
        const AccountReply reply = AccountRequest::post(UrlManager::USER_CENTER_LOGIN_SMS_CODE, form, nullptr, false);
        setAccountSuccess(result, reply.accepted());
        result->set("data", orText(reply.message, kUnknownError));
        post(message, result);
    });
}

int OrvaUserCenterData::getLoginQuickSms(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        QJsonObject data;
        messageparams::object(message, "data", data);
        const std::string mobile = messageparams::member(data, "mobile");
        const std::string smsCode = messageparams::member(data, "sms_code");
        std::string failure = kUnknownErrorMark;
        if (!mobile.empty() && !smsCode.empty()) {
            AccountForm form;
            form.add("mobile", mobile);
            form.add("sms_code", smsCode);
            const AccountReply reply =
                AccountRequest::post(UrlManager::USER_CENTER_LOGIN_QUICK_SMS, form, nullptr, false);
            if (reply.accepted()) {
                ComUserInfo::LoginRoad road;
                road.userName = mobile;
                road.userType = "0";
                road.remember = road.autoLogin = messageparams::member(data, "rem_login") == "1";
                const std::string previous = ComUserInfo::instance()->GetUserId();
                const ComUserInfo::LoginData login = ComUserInfo::instance()->LoginFromCookies(reply, road);
                if (login.success()) {
                    afterLogin(previous, login);
                    message.cmd = cmd::OnLoginThird;
                    answerLogin(message, result, login, "短信", "用户中心-登录-短信");
                    return;
                }
                failure = orText(login.errMsg, kUnknownErrorMark);
            } else {
                failure = orText(reply.message, kUnknownErrorMark);
            }
        }
        setAccountSuccess(result, false);
        result->set("data", failure);
        post(message, result);
    });
}

int OrvaUserCenterData::getLoginCheckQRCode(InputMessage &message, CommandResult &result)
{
    return guarded(message, result, [&] {
        const std::string code = messageparams::textOr(message, "qrcode");
        AccountReply reply;
        if (!code.empty()) {
            AccountForm form;
            form.add("qrcode", code);
            reply = AccountRequest::get(UrlManager::USER_CENTER_LOGIN_CHECK_QRCODE, form, nullptr);
        }
        if (!reply.accepted()) {
            setAccountSuccess(result, false);
            result->set("data", orText(reply.message, kUnknownErrorMark));
            post(message, result);
            return;
        }
        ComUserInfo::LoginRoad road;
        road.userType = "0";
        road.remember = false;
        road.autoLogin = true;
        const std::string previous = ComUserInfo::instance()->GetUserId();
        const ComUserInfo::LoginData login = ComUserInfo::instance()->LoginFromCookies(reply, road);
        message.cmd = cmd::OnLoginThird;
        if (!login.success()) {
            setAccountSuccess(result, false);
            post(message, result);
            return;
        }
        afterLogin(previous, login);
        answerLogin(message, result, login, "扫码", "用户中心-登录-扫码");
    });
}
