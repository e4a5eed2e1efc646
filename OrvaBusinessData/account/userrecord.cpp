#include "OrvaBusinessData/account/userrecord.h"

#include "Common/base/comfile.h"
#include "Common/base/comjson.h"
#include "Common/config/comconfig.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool flagOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isBool() && value.toBool();
}

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

QString UserRecord::path()
{
    return ComConfig::instance()->getUserDataDir() + QStringLiteral("userdata.txt");
}

bool UserRecord::read(UserRecord &record)
{
    const QString file = path();
    if (!QFile::exists(file))
        return false;
    const QByteArray json = ComFile::getFileContent(file, true).toUtf8();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qDebug() << "UserRecord::read" << "line:" << __LINE__ << "user record unreadable";
        return false;
    }
    const QJsonObject object = document.object();
    record = UserRecord();
    record.userId = comjson::text(object, "userId");
    record.currentStatus = flagOf(object, "currentStatus");
    record.username = comjson::text(object, "username");
    record.nickName = comjson::text(object, "nickName");
    record.userImage = comjson::text(object, "userImage");
    record.cookie = comjson::text(object, "cookie");
    record.bAuth = flagOf(object, "bAuth");
    record.userType = comjson::text(object, "userType");
    record.remberuser = flagOf(object, "remberuser");
    record.autologin = flagOf(object, "autologin");
    // Older versions kept the password itself; it must not outlive the first read.
    if (object.contains(QLatin1String("passwd")))
        record.write();
    return true;
}

bool UserRecord::write() const
{
    return ComFile::writeContent(path(), QString::fromStdString(toJsonText()), true);
}

std::string UserRecord::toJsonText() const
{
    QJsonObject object;
    object.insert(QStringLiteral("userId"), text(userId));
    object.insert(QStringLiteral("currentStatus"), currentStatus);
    object.insert(QStringLiteral("username"), text(username));
    object.insert(QStringLiteral("nickName"), text(nickName));
    object.insert(QStringLiteral("userImage"), text(userImage));
    object.insert(QStringLiteral("cookie"), text(cookie));
    object.insert(QStringLiteral("bAuth"), bAuth);
    object.insert(QStringLiteral("userType"), text(userType));
    object.insert(QStringLiteral("remberuser"), remberuser);
    object.insert(QStringLiteral("autologin"), autologin);
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}
