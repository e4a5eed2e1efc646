/*
 * Maps local addresses to the upstream playlists they stand for, and runs the server that answers
 * them on a thread of its own. After start(), open() begins a new generation, empties the tables
 * and returns a local address with a random token; the server side resolves tokens with lookup()
 * and rewrites nested playlists through childAddress(). The player's threads and the server's
 * share this state under m_mutex. Work in flight carries its generation number, and what belongs
 * to an earlier one is ignored, so nothing has to be cancelled one by one.
 */
#include "MediaKit/playlistrelay.h"

#include "Common/playlist/playlistsyntax.h"
#include "MediaKit/relayserver.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>

namespace mediakit {

PlaylistRelay::PlaylistRelay(Listener listener) : m_listener(std::move(listener)) {}

// The server is shut down on its own thread while that still runs its event loop; then the loop is
// ended and the thread waited for, so neither object is in use when deleted. Called on the
// server's thread, the blocking call would deadlock.
PlaylistRelay::~PlaylistRelay()
{
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(m_server, &RelayServer::shutdown, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    {
        // Locking once makes what the server's thread wrote under the mutex visible here before
        // the deletes.
        std::lock_guard<std::mutex> lock(m_mutex);
    }
    delete m_server;
    delete m_thread;
}

// Once the thread exists, a further call just reports whether there is a port; it does not try to
// listen again.
bool PlaylistRelay::start()
{
    if (m_thread)
        return m_port != 0;
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("PlaylistRelay"));
    m_server = new RelayServer(this);
    m_server->moveToThread(m_thread);
    m_thread->start();
    // Waits until listen() has run. The mutex is taken afterwards because listened() locks it too,
    // and holding it across this wait could block both threads.
    QMetaObject::invokeMethod(m_server, &RelayServer::listen, Qt::BlockingQueuedConnection);
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_port != 0;
}

void PlaylistRelay::listened(quint16 port)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_port = port;
}

// Port 0 means not listening: open() then returns an empty address and serves() says no.
void PlaylistRelay::serverEnded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_port = 0;
}

void PlaylistRelay::setTrustedCaFile(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_caFile = path;
}

QString PlaylistRelay::trustedCaFile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_caFile;
}

quint16 PlaylistRelay::port() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_port;
}

quint64 PlaylistRelay::generation() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_generation;
}

QString PlaylistRelay::open(const QString &upstream, const QByteArray &userAgent, double startSeconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_port)
        return QString();
    // Generation and start position are set before addLocked(), which copies both into the new
    // entry.
    ++m_generation;
    m_startSeconds = startSeconds;
    m_entries.clear();
    m_children.clear();
    m_openToken = addLocked(upstream, -1);
    m_openUserAgent = userAgent;
    return addressFor(m_openToken, upstream);
}

void PlaylistRelay::fetchOpened()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_openToken.isEmpty())
            return;
        // Storing the generation instead of a flag lets a later open() or reset() void the request
        // by itself.
        m_fetchWanted = m_generation;
    }
    // What to fetch stays under the lock, for the server's thread to take: a closure queued to
    // it would be ordered by Qt's queue alone, which the thread sanitizer cannot see. The signal's
    // connection was made before that thread started.
    emit m_server->openedFetchWanted();
}

bool PlaylistRelay::takeOpenedFetch(QString *token, QByteArray *userAgent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A request stored at generation 3 no longer counts once open() has moved on to 4. It is
    // cleared below in either case, so one request yields at most one fetch.
    const bool wanted = m_fetchWanted != 0 && m_fetchWanted == m_generation && !m_openToken.isEmpty();
    m_fetchWanted = 0;
    if (!wanted)
        return false;
    *token = m_openToken;
    *userAgent = m_openUserAgent;
    return true;
}

// Raising the generation makes answers still under way stale, and clearing the tables makes the
// old addresses unknown.
void PlaylistRelay::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    m_openToken.clear();
    m_entries.clear();
    m_children.clear();
}

// Marks the current generation alone, so the next open() is not held and nothing has to lift the
// mark. A fetch not yet taken is dropped.
void PlaylistRelay::hold()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_heldGeneration = m_generation;
    m_fetchWanted = 0;
}

bool PlaylistRelay::held(quint64 generation) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return generation != 0 && generation == m_heldGeneration;
}

// The caller must hold m_mutex, which is not recursive.
QString PlaylistRelay::addLocked(const QString &upstream, int variantIndex)
{
    // Unguessable, so that no other local program can use the relay to fetch what it likes.
    const QString token = QString::number(QRandomGenerator::system()->generate64(), 16)
                          + QString::number(QRandomGenerator::system()->generate64(), 16);
    Entry e;
    e.upstream = upstream;
    e.variantIndex = variantIndex;
    e.generation = m_generation;
    e.startSeconds = m_startSeconds;
    m_entries.insert(token, e);
    return token;
}

// Reads m_port without locking, so callers hold the mutex. An upstream path /live/main.m3u8?x=1
// becomes /token/main.m3u8: the query is left out here and stays in the entry.
QString PlaylistRelay::addressFor(const QString &token, const QString &upstream) const
{
    // Keep the file name so that the demuxer still sees a playlist extension.
    QString name = QUrl(upstream).fileName();
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        name = QStringLiteral("index.m3u8");
    return QStringLiteral("http://127.0.0.1:%1/%2/%3")
        .arg(m_port)
        .arg(token, QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

bool PlaylistRelay::serves(const QString &address) const
{
    const QUrl url(address);
    std::lock_guard<std::mutex> lock(m_mutex);
    // Both host and port must match before the token is looked at. The path /token/name splits at
    // the slashes into an empty part, the token and the name, hence section 1.
    if (!m_port || url.host() != QLatin1String("127.0.0.1") || url.port() != m_port)
        return false;
    // Every open starts the entries afresh.
    return m_entries.contains(url.path().section(QLatin1Char('/'), 1, 1));
}

// Copies the entry out, so the caller can use it unlocked while an open() clears the table.
bool PlaylistRelay::lookup(const QString &token, Entry *entry) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_entries.constFind(token);
    if (it == m_entries.constEnd())
        return false;
    *entry = it.value();
    return true;
}

// Returns the upstream address unchanged when it is not a network address or the generation is
// stale. newToken is written just when an entry is added, which tells the caller that the playlist
// is new.
QString PlaylistRelay::childAddress(quint64 generation, const QString &upstream, int variantIndex, QString *newToken)
{
    // What a remote playlist names on a local file is not fetched for it: left as it stands, it
    // is refused by the player's own protocol list.
    if (!playlistsyntax::isNetworkAddress(upstream)) {
        qWarning() << "[MediaKit]" << __func__ << "not relayed, no network address:" << upstream.left(200);
        return upstream;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (generation != m_generation)
        return upstream;
    // A reloaded master names the same playlists again; keep their addresses.
    auto it = m_children.constFind(upstream);
    // The first variantIndex stays with the address; one passed on a repeat is ignored.
    if (it != m_children.constEnd())
        return addressFor(it.value(), upstream);
    const QString token = addLocked(upstream, variantIndex);
    m_children.insert(upstream, token);
    if (newToken)
        *newToken = token;
    return addressFor(token, upstream);
}

void PlaylistRelay::rememberFirstAnswer(quint64 generation, int status, const QByteArray &contentType,
                                        const QByteArray &body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // State 0 is empty, 1 stored and 2 taken. The first answer of a generation wins, and once it
    // has been taken a later one is not stored either.
    if (generation != m_generation || (m_first.generation == generation && m_first.state != 0))
        return;
    m_first.generation = generation;
    m_first.state = 1;
    m_first.status = status;
    m_first.contentType = contentType;
    m_first.body = body;
}

bool PlaylistRelay::takeFirstAnswer(quint64 generation, int *status, QByteArray *contentType, QByteArray *body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_first.generation != generation || m_first.state != 1)
        return false;
    // Marked as taken instead of emptied, so the same generation cannot store again; the body is
    // cleared to give back its memory.
    m_first.state = 2;
    *status = m_first.status;
    *contentType = m_first.contentType;
    *body = m_first.body;
    m_first.body.clear();
    return true;
}

// generation() locks the mutex itself, so this must not be called with it held. The listener runs
// unlocked on the calling thread and may call back into the relay.
void PlaylistRelay::notify(const RelayEvent &event) const
{
    // Answers to an earlier open are no news for the player.
    if (m_listener && event.generation == generation())
        m_listener(event);
}

} // namespace mediakit
