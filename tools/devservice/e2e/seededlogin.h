#pragma once

#include "TestKit/devserviceprocess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace programe2e {

// The user record that a login with "自动登录" leaves behind, for a new session of `user` on the
// emulator: the program's next start logs that user in by itself, as it would after an earlier
// login. False when the emulator knows no such user or the record cannot be written.
inline bool seedLoggedInUser(testkit::DevServiceProcess &emulator, const QString &userData,
                             const QString &user = QStringLiteral("demo"))
{
    const QJsonObject session = emulator.session(user);
    if (session.value("verifycode").toString().isEmpty())
        return false;
    const QJsonObject record{{"userId", session.value("userSeqId").toString()},
                             {"currentStatus", true},
                             {"username", user},
                             {"nickName", QString()},
                             {"userImage", QString()},
                             {"cookie", session.value("verifycode").toString()},
                             {"bAuth", true},
                             {"userType", "1"},
                             {"remberuser", true},
                             {"autologin", true}};
    QFile file(userData + "userdata.txt");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The program keeps the record as one line of Base64.
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact).toBase64();
    return file.write(line) == line.size() && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace programe2e
