// Account changes: password, nickname and picture, registration and mobile binding.
#include "OrvaBusinessData/account/comuserinfo.h"

#include "Common/config/comconfig.h"
#include "OrvaBusinessData/account/accountrequest.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr qint64 kMaxPictureBytes = 2 * 1024 * 1024;

const char kPasswordFailed[] = "密码修改失败";
const char kNickNameFailed[] = "昵称修改失败";
const char kPictureFailed[] = "修改头像失败";

std::string orDefault(const std::string &message, const char *fallback)
{
    return message.empty() ? std::string(fallback) : message;
}

// The local file a picture value names ("file:" address or absolute path); empty otherwise.
QString localPicture(const std::string &value)
{
    const QString text = QString::fromStdString(value);
    if (text.startsWith(QLatin1String("file:")))
        return QUrl(text).toLocalFile();
    if (text.startsWith(QLatin1Char('/')))
        return text;
    return QString();
}

} // namespace

ComUserInfo::Change ComUserInfo::AlterPassword(std::string &oldPassword, std::string &newPassword)
{
    Change change;
    change.message = kPasswordFailed;
    std::string oldEncrypted = AccountRequest::encryptPassword(oldPassword);
    std::string newEncrypted = AccountRequest::encryptPassword(newPassword);
    wipeSecret(oldPassword);
    wipeSecret(newPassword);
    const Snapshot account = GetSnapshot();
    if (!account.logged || oldEncrypted.empty() || newEncrypted.empty())
        return change;
    AccountForm form;
    form.add("userId", account.userId);
    form.addEncoded("old_password", oldEncrypted);
    form.addEncoded("new_password", newEncrypted);
    const AccountReply reply =
        AccountRequest::post(UrlManager::USERCENTER_UPDATE_PASSWORD_URL, form, &account.verifyCode, false);
    wipeSecret(oldEncrypted);
    wipeSecret(newEncrypted);
    if (!reply.accepted()) {
        change.message = orDefault(reply.message, kPasswordFailed);
        return change;
    }
    const std::string rotated = reply.cookie("verifycode");
    if (!rotated.empty()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_logged.load() && m_userId == account.userId)
                m_cookie = rotated;
        }
        writeRecord();
    }
    change.ok = true;
    change.message = "密码修改成功";
    return change;
}

ComUserInfo::Change ComUserInfo::AlterNickNameAndUserFace(const std::string &nickName,
                                                          const std::string &userFace)
{
    Change change;
    const Snapshot account = GetSnapshot();
    if (!account.logged) {
        change.message = kNickNameFailed;
        return change;
    }
    if (!nickName.empty() && nickName != account.nickName) {
        AccountForm form;
        form.add("nickName", nickName);
        const AccountReply reply =
            AccountRequest::post(UrlManager::USER_CENTER_ALTER_NICKNAME_FACE, form, &account.verifyCode, false);
        if (!reply.accepted()) {
            change.message = orDefault(reply.message, kNickNameFailed);
            return change;
        }
    }
    const QString picture = localPicture(userFace);
    if (!picture.isEmpty()) {
        // Only the crop file the picture dialog writes may leave the machine.
        const QString crop = QFileInfo(ComConfig::instance()->getUserDataDir() + QStringLiteral("logo.png"))
                                 .canonicalFilePath();
        const QFileInfo chosen(picture);
        QFile file(chosen.canonicalFilePath());
        if (crop.isEmpty() || chosen.canonicalFilePath() != crop || chosen.size() > kMaxPictureBytes
            || !file.open(QIODevice::ReadOnly)) {
            change.message = kPictureFailed;
            return change;
        }
        const AccountReply reply =
            AccountRequest::postPicture(UrlManager::USER_CENTER_ALTER_USER_INFO, file.readAll(), account.verifyCode);
        if (!reply.accepted()) {
            change.message = orDefault(reply.message, kPictureFailed);
            return change;
        }
    }
    // The service reviews the change first: the account keeps its current name and picture.
    change.ok = true;
    change.message = "修改成功！修改需要审核后才能生效。";
    return change;
}

ComUserInfo::Registration ComUserInfo::RegisterNewUser(const std::string &type, const std::string &id,
                                                       std::string &password, const std::string &code,
                                                       std::string &message)
{
    std::string encrypted = AccountRequest::encryptPassword(password);
    wipeSecret(password);
    const bool phone = type == "phone";
    if ((!phone && type != "email") || id.empty() || encrypted.empty())
        return Registration::Failed;
    AccountForm form;
    form.addEncoded("password", encrypted);
    if (phone) {
        form.add("mobile", id);
        form.add("sms_code", code);
    } else {
        form.add("email", id);
        form.add("captcha_pass_code", code);
    }
    const AccountReply reply = AccountRequest::post(
        phone ? UrlManager::USER_CENTER_REGISTER_By_Phone : UrlManager::USER_CENTER_REGISTER_By_Email, form,
        nullptr, true);
    wipeSecret(encrypted);
    if (!reply.answered)
        return Registration::Failed;
    if (!reply.accepted()) {
        message = reply.message;
        return Registration::Refused;
    }
    return Registration::Accepted;
}

std::string ComUserInfo::BindMobile(const std::string &mobile, const std::string &smsCode,
                                    std::string &message)
{
    const Snapshot account = GetSnapshot();
    if (!account.logged)
        return std::string();
    AccountForm form;
    form.add("mobile", mobile);
    form.add("sms_code", smsCode);
    const AccountReply reply =
        AccountRequest::post(UrlManager::USER_CENTER_MOBILE_BINDING, form, &account.verifyCode, false);
    if (!reply.accepted()) {
        message = reply.message;
        return std::string();
    }
    std::string newId = reply.dataText("userId");
    if (newId.empty())
        newId = account.userId;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_logged.load())
            return std::string();
        m_userId = newId;
        m_bAuth = true;
    }
    writeRecord();
    return newId;
}
