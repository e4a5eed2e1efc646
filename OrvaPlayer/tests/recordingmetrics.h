#pragma once

#include "PlayMetrics/iplaymetrics.h"
#include "PlayMetrics/rizazerirorodata.h"

#include <QStringList>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

// What a recording back-end saw; shared with the test, since the back-end dies on its thread.
struct MetricsRecord
{
    std::mutex mutex;
    QStringList calls;
    QList<QThread *> threads;        // the thread of each call
    QString blockOn;                 // a call of this name waits for release()
    bool released = false;
    std::condition_variable releasedChanged;
    std::atomic<bool> blocking{false};
    std::atomic<bool> destroyed{false};
    std::atomic<QThread *> destroyedOn{nullptr};

    QStringList snapshot()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    // Calls made on another thread than this one.
    int callsOffThread(QThread *thread)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return int(threads.size()) - threads.count(thread);
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        releasedChanged.notify_all();
    }
};

// A back-end that writes each call as "name" or "name:argument".
class RecordingMetrics : public IPlayMetrics
{
public:
    explicit RecordingMetrics(std::shared_ptr<MetricsRecord> record)
        : m_record(std::move(record))
    {
    }
    ~RecordingMetrics() override
    {
        m_record->destroyedOn = QThread::currentThread();
        m_record->destroyed = true;
    }

    IStatisticsData *data() override { return &m_data; }
    void setPlaySessionQueryFunc(QueryFunc) override {}
    void onLoading(std::string key) override { add("loading:" + QString::fromStdString(key)); }
    void onLoaded() override { add("loaded"); }
    void onPlay() override { add("play"); }
    void onPause() override { add("pause"); }
    void onSeeking(uint64_t pos) override { add(QStringLiteral("seeking:%1").arg(pos)); }
    void onSeeked() override { add("seeked"); }
    void onBuffering(uint32_t percent) override { add(QStringLiteral("buffering:%1").arg(percent)); }
    void onStopping() override { add("stopping"); }
    void onStopped() override { add("stopped"); }
    void onEnd() override { add("end"); }
    void onError(const OrvaError &error) override { add(QStringLiteral("error:%1").arg(error.getErrType())); }
    void onPostionChanged(uint64_t pos) override { add(QStringLiteral("position:%1").arg(pos)); }
    void onDurationChanged(uint64_t duration) override { add(QStringLiteral("duration:%1").arg(duration)); }
    void onBitrateChanged(uint64_t bitrate) override { add(QStringLiteral("bitrate:%1").arg(bitrate)); }
    void onEncodedFramerateChanged(uint32_t frame) override { add(QStringLiteral("framerate:%1").arg(frame)); }
    void onAdEnd() override { add("adEnd"); }
    void onAdStart() override { add("adStart"); }
    void onChangeBitrateType(QString type) override { add("bitrateType:" + type); }
    void onSoftwareStart() override { add("softwareStart"); }
    void onUpdateContentInfo() override { add("updateContentInfo"); }
    void onClickEvent(QString json) override { add("click:" + json); }
    void onSetFullScreen(bool on) override { add(QStringLiteral("fullScreen:%1").arg(on)); }
    void onPlayerAction(QJsonObject) override { add("playerAction"); }
    void sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &event) override
    {
        add("noCopyright:" + QString::fromStdString(event.errorName));
    }
    void sendEvent(OrvaError error) override { add(QStringLiteral("event:%1").arg(error.getErrType())); }
    void sendVdnRequireFailedEvent(const OrvaError &error) override
    {
        add(QStringLiteral("vdnRequireFailed:%1").arg(error.getErrType()));
    }

private:
    void add(const QString &call)
    {
        std::unique_lock<std::mutex> lock(m_record->mutex);
        m_record->calls << call;
        m_record->threads << QThread::currentThread();
        if (!m_record->blockOn.isEmpty() && call.startsWith(m_record->blockOn)) {
            m_record->blocking = true;
            m_record->releasedChanged.wait(lock, [this] { return m_record->released; });
            m_record->blocking = false;
        }
    }

    std::shared_ptr<MetricsRecord> m_record;
    RizAzeriroroData m_data;
};
