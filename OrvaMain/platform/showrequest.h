#pragma once

#include <QByteArray>
#include <QString>

// How a second start brings the running instance's window back: a local socket of the user's
// own, one fixed line asking to show the window and one fixed answer.
namespace ShowRequest {

// The one request the running instance acts on, and its answer.
inline const QByteArray kRequest = QByteArrayLiteral("orva:show-window\n");
inline const QByteArray kAnswer = QByteArrayLiteral("orva:shown\n");
// How long a second start waits for the running instance.
inline constexpr int kWaitMs = 2000;

// The socket beside the instance lock in the user-data folder; when that path is too long for a
// socket address, a name in the user's runtime folder made from the folder's path.
QString channelName(const QString &userDataDir);

// Sends the request and waits at most `timeoutMs` in all for the answer. False when nothing
// listens, the connection fails or the answer does not come in time (a hung instance).
bool send(const QString &name, int timeoutMs = kWaitMs);

} // namespace ShowRequest
