#include "OrvaMain/platform/showrequest.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/un.h>

namespace ShowRequest {

QString channelName(const QString &userDataDir)
{
    const QString beside = userDataDir + QStringLiteral("Orva.show");
    // A socket address holds the path and its closing zero.
    if (static_cast<size_t>(QFile::encodeName(beside).size()) < sizeof(sockaddr_un::sun_path))
        return beside;
    const QByteArray digest = QCryptographicHash::hash(userDataDir.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/orva-")
           + QString::fromLatin1(digest.left(16)) + QStringLiteral(".show");
}

bool send(const QString &name, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    auto left = [&clock, timeoutMs] { return static_cast<int>(qMax<qint64>(0, timeoutMs - clock.elapsed())); };

    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRequest);
    socket.flush();
    while (socket.bytesToWrite() > 0) {
        if (left() == 0 || !socket.waitForBytesWritten(left()))
            return false;
    }
    // A connection alone proves nothing: the system accepts it even for a hung instance.
    QByteArray answer;
    while (answer.size() < kAnswer.size()) {
        if (socket.bytesAvailable() == 0 && (left() == 0 || !socket.waitForReadyRead(left())))
            return false;
        answer += socket.read(kAnswer.size() - answer.size());
    }
    return answer == kAnswer;
}

} // namespace ShowRequest
