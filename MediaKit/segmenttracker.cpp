#include "MediaKit/segmenttracker.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace mediakit {

namespace {

// How far behind a live playlist's window the tracker still recognises segment addresses.
constexpr qint64 KeepBehindWindow = 32;

QString normalise(const QString &text)
{
    // An encrypted segment is opened through the demuxer's decrypting protocol, named in front
    // of its address ("crypto+http://...", "crypto:/path").
    QString address = text;
    if (address.startsWith(QLatin1String("crypto+")) || address.startsWith(QLatin1String("crypto:")))
        address.remove(0, 7);
    if (QDir::isAbsolutePath(address))
        return QDir::cleanPath(address);
    if (address.startsWith(QLatin1String("file:")))
        return QDir::cleanPath(QUrl(address).toLocalFile());
    return address;
}

} // namespace

void SegmentTracker::reset(const QString &localPlaylist, quint64 generation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_generation = generation;
    m_localPlaylist = localPlaylist;
    m_master = HlsPlaylist();
    m_media.clear();
    m_byAddress.clear();
    m_addressKey.clear();
    m_activeVariant = -1;
    m_opened.clear();
    m_aheadSequence = -1;
    m_reported = -1;
    m_bitrateEndIndex = -1;
    m_bitrateEndSegment = -1;
}

void SegmentTracker::restartReporting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reported = -1;
    m_aheadSequence = -1;
}

bool SegmentTracker::hasLocalPlaylist() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_localPlaylist.isEmpty();
}

void SegmentTracker::addPlaylist(int key, const HlsPlaylist &playlist, quint64 generation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (generation == m_generation)
        addPlaylistLocked(key, playlist);
}

void SegmentTracker::addPlaylistLocked(int key, const HlsPlaylist &playlist)
{
    if (!playlist.isValid())
        return;
    if (playlist.isMaster()) {
        if (key == MasterKey)
            m_master = playlist;
        return;
    }
    m_media.insert(key, playlist);
    forgetAddressesLocked(key, playlist.mediaSequence() - KeepBehindWindow);
    for (const HlsPlaylist::Segment &s : playlist.segments()) {
        const QString address = normalise(s.uri);
        m_byAddress.insert(address, s);
        m_addressKey.insert(address, key);
    }
}

void SegmentTracker::forgetAddressesLocked(int key, qint64 belowSequence)
{
    for (auto it = m_byAddress.begin(); it != m_byAddress.end();) {
        if (m_addressKey.value(it.key()) == key && it.value().sequence < belowSequence) {
            m_addressKey.remove(it.key());
            it = m_byAddress.erase(it);
        } else {
            ++it;
        }
    }
}

bool SegmentTracker::reloadLocal()
{
    QString path;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        path = m_localPlaylist;
    }
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The cache rewrites the file in place; a read that catches it half written is not a
    // playlist and waits for the next reload.
    const HlsPlaylist playlist = HlsPlaylist::parse(file.readAll(), QUrl::fromLocalFile(path));
    if (!playlist.isValid())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (path != m_localPlaylist)
        return false;
    addPlaylistLocked(MasterKey, playlist);
    return true;
}

void SegmentTracker::releaseLocal(const QString &path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_localPlaylist.isEmpty() || QDir::cleanPath(m_localPlaylist) != QDir::cleanPath(path))
        return;
    m_localPlaylist.clear();
    m_media.remove(MasterKey);
    forgetAddressesLocked(MasterKey, std::numeric_limits<qint64>::max());
    m_opened.clear();
    m_aheadSequence = -1;
}

bool SegmentTracker::recognises(const QString &address)
{
    const QString key = normalise(address);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_byAddress.contains(key))
            return true;
        if (m_localPlaylist.isEmpty())
            return false;
    }
    if (!reloadLocal())
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_byAddress.contains(key);
}

QList<HlsPlaylist::Variant> SegmentTracker::variants() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_master.variants();
}

void SegmentTracker::setActiveVariant(int index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_activeVariant == index)
        return;
    m_activeVariant = index;
    m_opened.clear();
    m_aheadSequence = -1;
}

int SegmentTracker::activeKeyLocked() const
{
    return m_master.isMaster() ? m_activeVariant : MasterKey;
}

const HlsPlaylist *SegmentTracker::activePlaylistLocked() const
{
    auto it = m_media.constFind(activeKeyLocked());
    return it == m_media.constEnd() ? nullptr : &it.value();
}

qint64 SegmentTracker::segmentOpened(const QString &address)
{
    const QString key = normalise(address);
    bool known;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        known = m_byAddress.contains(key);
    }
    // A local playlist may have moved on since it was last read.
    if (!known && !reloadLocal())
        return -1;

    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_byAddress.constFind(key);
    if (it == m_byAddress.constEnd())
        return -1;
    const int playlistKey = m_addressKey.value(key);
    const bool activeKnown = !m_master.isMaster() || m_activeVariant >= 0;
    if (playlistKey == RenditionKey || (activeKnown && playlistKey != activeKeyLocked()))
        return -1;
    const HlsPlaylist::Segment segment = it.value();
    const HlsPlaylist playlist = m_media.value(playlistKey);
    Opened opened;
    opened.sequence = segment.sequence;
    opened.duration = segment.duration;
    m_opened.append(opened);
    if (m_opened.size() > KeepBehindWindow)
        m_opened.removeFirst();
    if (playlist.hasEndList())
        return -1;
    if (!playlist.segments().isEmpty() && segment.sequence >= playlist.segments().constLast().sequence)
        m_aheadSequence = std::max(m_aheadSequence, segment.sequence + 1);
    return segment.sequence;
}

void SegmentTracker::setSegmentStart(qint64 sequence, double start)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    double floor = 0;
    for (Opened &o : m_opened) {
        if (o.sequence < sequence && o.start > floor)
            floor = o.start;
        if (o.sequence == sequence && o.start < 0)
            o.start = std::max(start, floor);
    }
}

qint64 SegmentTracker::playingLocked(double position) const
{
    const HlsPlaylist *playlist = activePlaylistLocked();
    if (playlist && playlist->hasEndList() && !playlist->segments().isEmpty())
        return playlist->segments().at(playlist->segmentAt(position)).sequence;
    if (m_opened.isEmpty())
        return -1;
    qint64 playing = -1;
    qint64 first = m_opened.constFirst().sequence;
    for (const Opened &o : m_opened) {
        first = std::min(first, o.sequence);
        if (o.start >= 0 && o.start <= position + 0.001)
            playing = std::max(playing, o.sequence);
    }
    return playing >= 0 ? playing : first;
}

double SegmentTracker::runStart(double position) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const HlsPlaylist *playlist = activePlaylistLocked();
    return playlist && playlist->hasEndList() ? playlist->runStart(position) : 0;
}

qint64 SegmentTracker::playingSegment(double position) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return playingLocked(position);
}

int SegmentTracker::takeReport(double position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const qint64 number = std::max(playingLocked(position), m_aheadSequence);
    if (number < 0 || number <= m_reported)
        return -1;
    // Reports are ints; a stream numbered beyond them stays at the largest one.
    const int reported = static_cast<int>(std::min<qint64>(number, std::numeric_limits<int>::max()));
    if (reported <= m_reported)
        return -1;
    m_reported = reported;
    return m_reported;
}

void SegmentTracker::setChangeBitrateEnd(int index, int segment)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bitrateEndIndex = index;
    m_bitrateEndSegment = segment;
}

int SegmentTracker::takeBitrateSuccess(double position)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_bitrateEndIndex < 0 || playingLocked(position) < m_bitrateEndSegment)
        return -1;
    const int index = m_bitrateEndIndex;
    m_bitrateEndIndex = -1;
    m_bitrateEndSegment = -1;
    return index;
}

int SegmentTracker::lastReported() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reported;
}

} // namespace mediakit
