/*
 * Plays the part of a media player by noting each command as text, updating a small state and
 * sending the expected signals later. A command changes the state at once, while its answer goes
 * through later() into a list that drain() works off on the owner's thread. Tests and the core may
 * sit on different threads, so one mutex guards the call list, the answers and the state; the
 * switches are atomics outside it. The mutex is not recursive: record() and the signals have to
 * run while it is not held.
 */
#include "StreamCore/tests/scriptedbackend.h"

#include <QMetaObject>
#include <QThread>

namespace coretest {

ScriptedBackend::ScriptedBackend(QObject *parent)
    : PlayerBackend(parent)
{
}

// Each answer is stored first and then gets one queued drain() of its own, so there is a drain for
// every entry and answers run in the order they were added. The queued connection delays the
// answer even if the caller is already on the owner's thread. The slot is looked up by its name,
// so renaming it means changing the string as well.
void ScriptedBackend::later(std::function<void()> f)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.push_back(std::move(f));
    }
    QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

void ScriptedBackend::drain()
{
    std::function<void()> next;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_answers.empty())
            return;
        next = std::move(m_answers.front());
        m_answers.pop_front();
    }
    // Runs unlocked, because an answer may call reportStatus(), which takes the same mutex, and
    // slots connected to its signals may call back into the fake.
    next();
}

void ScriptedBackend::record(const QString &call)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.append(call);
}

QStringList ScriptedBackend::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

// Matches by prefix on a copy of the list: "pause" counts pausing and resuming, "pause 1" only
// pausing. A number at the end is open too, so "seek 4" also counts "seek 42000".
int ScriptedBackend::count(const QString &prefix) const
{
    int n = 0;
    for (const QString &c : calls())
        n += c.startsWith(prefix) ? 1 : 0;
    return n;
}

mediakit::AutoBitrateParameters ScriptedBackend::autoBitrate() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_autoBitrate;
}

QVariantHash ScriptedBackend::formatOptions() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_formatOptions;
}

double ScriptedBackend::currentSpeed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_speed;
}

mediakit::HlsCacheParam ScriptedBackend::lastCache() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cache;
}

// Sets what the getters return without a signal or a recorded call, so a test can prepare a state
// unnoticed.
void ScriptedBackend::setState(mediakit::MediaStatus status, bool playing, bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_status = status;
    m_playing = playing;
    m_paused = paused;
}

void ScriptedBackend::setDuration(qint64 ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_duration = ms;
}

void ScriptedBackend::setAudio(double volume, bool mute)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_volume = volume;
    m_mute = mute;
}

void ScriptedBackend::setBitrates(const QList<mediakit::BitrateInfo> &list)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bitrates = list;
}

// The state is stored before the signal goes out, so a slot that asks mediaStatus() or isPlaying()
// sees the new values. The three statuses without running media also end playing; the paused flag
// stays as it was.
void ScriptedBackend::reportStatus(mediakit::MediaStatus status)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_status = status;
        if (status == mediakit::EndOfMedia || status == mediakit::NoMedia || status == mediakit::InvalidMedia)
            m_playing = false;
    }
    emit mediaStatusChanged(status);
}

void ScriptedBackend::setAutoBitrate_Parameters(const mediakit::AutoBitrateParameters &parameters)
{
    // Recorded before the lock is taken, since record() locks the same mutex and would deadlock
    // under it.
    record(QStringLiteral("setAutoBitrate_Parameters"));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_autoBitrate = parameters;
}

void ScriptedBackend::setBufferMode(mediakit::BufferMode mode)
{
    record(QStringLiteral("setBufferMode %1").arg(mode));
}

void ScriptedBackend::setBufferValueAndBufferMax(qint64 value, double max)
{
    record(QStringLiteral("setBufferValueAndBufferMax %1 %2").arg(value).arg(max));
}

void ScriptedBackend::setStartPosition(qint64 ms)
{
    record(QStringLiteral("setStartPosition %1").arg(ms));
}

void ScriptedBackend::setSpeed(double speed)
{
    // Numbers are written in their short form, so a speed of 1.0 is recorded as "setSpeed 1".
    record(QStringLiteral("setSpeed %1").arg(speed));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_speed = speed;
}

void ScriptedBackend::setOptionsForFormat(const QVariantHash &options)
{
    record(QStringLiteral("setOptionsForFormat"));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_formatOptions = options;
}

// Leaves no entry of its own in the calls; it shows as " paused" at the end of the next play
// entry. The flag is not reset by play(), so it holds for later opens too.
void ScriptedBackend::setOpenPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_openPaused = paused;
}

void ScriptedBackend::play(const QString &url, int maxBitrate, bool isVod, const mediakit::HlsCacheParam &cache)
{
    // Copied under the lock so that the recorded text and the state set below agree, even if the
    // flag changes in between.
    bool openPaused;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        openPaused = m_openPaused;
    }
    record(QStringLiteral("play %1 %2 %3").arg(url).arg(maxBitrate).arg(isVod ? 1 : 0)
           + (openPaused ? QStringLiteral(" paused") : QString()));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cache = cache;
        m_status = mediakit::LoadingMedia;
        m_playing = true;
        m_paused = openPaused;
    }
    // With the answer switched off the media stays at loading and counts as playing, until the
    // test reports something else.
    if (!answerOpen)
        return;
    // The whole opening runs within one drain(), with started between loading and loaded.
    later([this] {
        reportStatus(mediakit::LoadingMedia);
        emit started();
        reportStatus(mediakit::LoadedMedia);
        reportStatus(mediakit::BufferingMedia);
        reportStatus(mediakit::BufferedMedia);
    });
}

// isPaused() changes right away, even when answerPause is off and no signal follows.
void ScriptedBackend::pause(bool pause)
{
    record(QStringLiteral("pause %1").arg(pause ? 1 : 0));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_paused = pause;
    }
    if (answerPause)
        later([this, pause] { emit paused(pause); });
}

bool ScriptedBackend::isPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paused;
}

bool ScriptedBackend::isPlaying() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playing;
}

void ScriptedBackend::stop()
{
    record(QStringLiteral("stop"));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_playing = false;
        m_status = mediakit::NoMedia;
    }
    // Emits directly instead of using reportStatus(), as the state was set above. A play() that
    // arrives before this answer runs thus keeps its loading state.
    if (answerStop)
        later([this] {
            emit mediaStatusChanged(mediakit::NoMedia);
            emit stopped();
        });
}

void ScriptedBackend::seek(qint64 ms)
{
    record(QStringLiteral("seek %1").arg(ms));
    // No position is stored; the answer just returns the requested one.
    if (answerSeek)
        later([this, ms] { emit seekFinished(ms); });
}

mediakit::MediaStatus ScriptedBackend::mediaStatus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_status;
}

qint64 ScriptedBackend::duration() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_duration;
}

qint64 ScriptedBackend::position() const
{
    // Fixed: progress reaches the core only through reportPosition().
    return 0;
}

QList<mediakit::BitrateInfo> ScriptedBackend::getBitrateInfos() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bitrates;
}

int ScriptedBackend::getCurrentBitrateInfoIndex() const
{
    // Stays 0 even after changeBitrate(), which only records the request.
    return 0;
}

void ScriptedBackend::changeBitrate(int index, bool immediately)
{
    record(QStringLiteral("changeBitrate %1 %2").arg(index).arg(immediately ? 1 : 0));
}

void ScriptedBackend::setChangeBitrateEndSegNo(int index, int segNo)
{
    record(QStringLiteral("setChangeBitrateEndSegNo %1 %2").arg(index).arg(segNo));
}

void ScriptedBackend::notifySegmentNoToFFmpeg(int segNo)
{
    record(QStringLiteral("notifySegmentNoToFFmpeg %1").arg(segNo));
}

bool ScriptedBackend::hasAudioOutput() const
{
    return audioOutput;
}

double ScriptedBackend::volume() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_volume;
}

void ScriptedBackend::setVolume(double volume)
{
    record(QStringLiteral("setVolume %1").arg(volume));
    // The call is recorded before the wait, but volume() returns the old value until it ends. The
    // mutex is free meanwhile, so a test can watch heldInVolume and read calls(). The limit of
    // 2000 sleeps of 5 ms keeps a forgotten hold from blocking the thread forever.
    if (holdInVolume) {
        heldInVolume = true;
        for (int waited = 0; holdInVolume && waited < 10000; waited += 5)
            QThread::msleep(5);
        heldInVolume = false;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_volume = volume;
    }
    if (answerVolume)
        later([this, volume] { emit volumeChanged(volume); });
}

bool ScriptedBackend::isMute() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mute;
}

void ScriptedBackend::setMute(bool mute)
{
    record(QStringLiteral("setMute %1").arg(mute ? 1 : 0));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mute = mute;
    }
    // The value is captured by copy, so two quick changes report their own values in turn, not the
    // latest one twice.
    if (answerMute)
        later([this, mute] { emit muteChanged(mute); });
}

} // namespace coretest
