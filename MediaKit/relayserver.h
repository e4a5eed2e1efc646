#pragma once

#include "MediaKit/playlistrelay.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTcpServer;
class QTcpSocket;

namespace mediakit {

// The relay's HTTP side, living on the relay's thread: one GET per connection, answered from
// the origin through QNetworkAccessManager (TLS verified, redirects bounded).
//
// An open's playlist, and then the variant and rendition playlists its master names, are
// fetched before the player asks for them, so that the relay adds no round trip to an open.
// Each such early fetch answers one request that carries the same headers; a player that asks
// with other headers gets a fetch of its own. A playlist is told to the relay's listener when it
// is answered to a request, just before the answer goes out: the player then is reading it, and
// what the listener does about it comes before the player has it.
class RelayServer : public QObject
{
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit RelayServer(PlaylistRelay *relay);

    static constexpr int MaxHeadBytes = 16 * 1024;
    static constexpr int FetchTimeoutMs = 10000;

    void prefetch(const QString &token, const Headers &headers);

signals:
    // Emitted from the owner's thread: the relay holds an open to fetch early.
    void openedFetchWanted();

public slots:
    // Tells the relay the port it listens on, 0 when it cannot.
    void listen();
    void shutdown();

private:
    struct Answer {
        int status = 0;
        QByteArray contentType;
        QByteArray body;
    };
    // Who waits for a fetch: a player's request, or nobody yet (an early fetch).
    struct Waiter {
        bool request = false; // false: an early fetch that no request has claimed yet
        QPointer<QTcpSocket> socket;
        bool headOnly = false;
        bool fromStart = false;
    };
    struct Prefetch {
        QNetworkReply *reply = nullptr; // null once the answer is in
        Headers headers;
        bool taken = false;
        Answer answer;
        RelayEvent event; // told when the answer goes to a request
        Waiter waiter;
    };

    void fetchOpened();
    void accept();
    void read(QTcpSocket *socket);
    void handle(QTcpSocket *socket, const QByteArray &head);
    bool answerFromPrefetch(const QString &token, const Headers &headers, const Waiter &waiter);
    QNetworkReply *fetch(const PlaylistRelay::Entry &entry, const Headers &headers);
    void finished(QNetworkReply *reply, const QString &token, const Headers &headers, const Waiter &waiter);
    void deliver(const QString &token, const Answer &answer, const Waiter &waiter);
    // The playlist's event is told as it is answered: the player's state for it is set then.
    void deliverTold(const QString &token, const Answer &answer, const RelayEvent &event, const Waiter &waiter);
    static void respond(QTcpSocket *socket, int status, const QByteArray &contentType, const QByteArray &body,
                        bool headOnly);

    PlaylistRelay *m_relay;
    QTcpServer *m_server = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QHash<QTcpSocket *, QByteArray> m_heads;
    QHash<QString, Prefetch> m_prefetched; // token -> early fetch, current generation only
    quint64 m_prefetchGeneration = 0;
    // What each address of the latest open was last answered, for a held open's reloads; the
    // tokens are unique to their open, the generation only says when to drop an earlier one's.
    QHash<QString, Answer> m_lastAnswers;
    quint64 m_lastAnswersGeneration = 0;
};

} // namespace mediakit
