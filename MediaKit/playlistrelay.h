#pragma once

#include "MediaKit/hlsplaylist.h"

#include <QHash>
#include <QString>
#include <functional>
#include <mutex>

class QThread;

namespace mediakit {

class RelayServer;

// One playlist request the relay answered.
struct RelayEvent {
    quint64 generation = 0;
    QString token;         // which handed-out address was asked for
    QString upstream;      // the origin address (after redirects)
    int variantIndex = -1; // a master's variant: its index; -1 the opened address; -2 a rendition
    int httpStatus = 0;    // 0 when no HTTP answer came
    QString networkError;  // set when the fetch failed without an HTTP answer
    HlsPlaylist playlist;  // valid when a playlist was served
};

// A loopback relay for the HLS playlists a player reads. The player opens the relay's address;
// the relay fetches the playlist from its origin (with the player's own request headers),
// answers it with every address made absolute (segments are still fetched from their origin,
// variant and rendition playlists go through the relay too) and reports each playlist it
// served. This is how the player learns the media-sequence numbers and the variants of what it
// plays without fetching anything twice: a local HLS proxy counts every playlist request.
//
// Listens on 127.0.0.1 only and answers only the addresses it handed out. Thread-safe.
class PlaylistRelay
{
public:
    using Listener = std::function<void(const RelayEvent &)>;

    struct Entry {
        QString upstream;
        int variantIndex = -1;
        quint64 generation = 0;
        double startSeconds = 0; // a media playlist is answered from its segment holding this
    };

    // `listener` runs on the relay's thread, for each playlist as it is answered to a request and
    // before the answer goes out; it must be quick and thread-safe.
    explicit PlaylistRelay(Listener listener);
    ~PlaylistRelay();
    PlaylistRelay(const PlaylistRelay &) = delete;
    PlaylistRelay &operator=(const PlaylistRelay &) = delete;

    // Starts the relay thread once; false when it cannot listen.
    bool start();
    // Trust only the authorities in this PEM file for https origins (the player's own
    // tls-ca-file); empty: the system's.
    void setTrustedCaFile(const QString &path);
    QString trustedCaFile() const;
    // Begins a new open: addresses handed out before stop answering. Returns the relay address
    // for `upstream`, or an empty string when the relay is not running. `userAgent` is the
    // header the player will send. With `startSeconds`, every media playlist of the open is
    // answered from its segment that holds that time (HlsPlaylist::startingAt); what the
    // listener is told is the whole playlist.
    QString open(const QString &upstream, const QByteArray &userAgent = QByteArray(), double startSeconds = 0);
    // Fetches the opened playlist now, as the player will ask for it, so that its first request
    // and those for the playlists a master names need no round trip to the origin. Called when
    // the player starts reading: an early copy of a live playlist must not grow old.
    void fetchOpened();
    // Forgets every address (the player stopped).
    void reset();
    // The player of the current open is being stopped: what it still asks for is answered with
    // what it was last given, and no origin is asked again. A local HLS proxy moves on by one
    // segment for every playlist it hands out, and what it hands out next (after a seek, the
    // segment sought) belongs to the open that follows.
    void hold();
    bool held(quint64 generation) const;
    quint16 port() const;
    quint64 generation() const;
    // The address is one this relay handed out for the current open.
    bool serves(const QString &address) const;

    // For the relay's server thread. Its start and its end are told under the relay's lock, which
    // the owner takes after each blocking call: what the server thread wrote is then the owner's.
    void listened(quint16 port);
    void serverEnded();
    bool lookup(const QString &token, Entry *entry) const;
    // The open fetchOpened asked for, once; false when none is wanted or the open moved on.
    bool takeOpenedFetch(QString *token, QByteArray *userAgent);
    // `newToken` receives the token of an address new to this open, and stays as it is otherwise.
    QString childAddress(quint64 generation, const QString &upstream, int variantIndex, QString *newToken = nullptr);
    void notify(const RelayEvent &event) const;
    // The player reads the address it opened twice in a row: once to find out what it is and
    // once to demux it. A local HLS proxy moves on by one segment for every playlist it hands
    // out, so the second read gets the first answer again instead of a new one.
    void rememberFirstAnswer(quint64 generation, int status, const QByteArray &contentType, const QByteArray &body);
    bool takeFirstAnswer(quint64 generation, int *status, QByteArray *contentType, QByteArray *body);

private:
    QString addressFor(const QString &token, const QString &upstream) const;
    // Records an entry and returns its token.
    QString addLocked(const QString &upstream, int variantIndex);

    Listener m_listener;
    QThread *m_thread = nullptr;
    RelayServer *m_server = nullptr;
    quint16 m_port = 0;
    QString m_caFile;

    mutable std::mutex m_mutex;
    quint64 m_generation = 0;
    double m_startSeconds = 0; // of the current open
    QString m_openToken;
    QByteArray m_openUserAgent;
    quint64 m_fetchWanted = 0;          // the generation fetchOpened asked for, 0 when taken
    quint64 m_heldGeneration = 0;       // the open hold() was called for
    QHash<QString, Entry> m_entries;    // token -> entry
    QHash<QString, QString> m_children; // upstream -> token, current generation
    struct FirstAnswer {
        quint64 generation = 0;
        int state = 0; // 0 none yet, 1 remembered, 2 replayed
        int status = 0;
        QByteArray contentType;
        QByteArray body;
    } m_first;
};

} // namespace mediakit
