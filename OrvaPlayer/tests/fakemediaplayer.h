/*
 * Replaces the engine wrapper in manager tests: most command slots append one line of text to a
 * single ordered list, and nothing is really played. Play and append also keep the media pointer,
 * so a test can check both the order of calls and what was handed over. The bitrate and duration
 * getters answer from public fields, which a test has to set before the manager asks.
 */
#pragma once

#include "OrvaPlayer/iorvamediaplayer.h"

#include <QStringList>
#include <memory>

// An engine wrapper that records the manager's commands; tests emit its signals themselves.
class FakeMediaPlayer : public IOrvaMediaPlayer
{
    Q_OBJECT

public:
    // "play:<type>" and "append:<type>" name the media's engine type.
    QStringList commands;
    QList<std::shared_ptr<OrvaMedia>> media; // played or appended, in order
    QList<OrvaMediaBitrateInfo> bitrates;
    int currentBitrate = -1;
    qint64 duration = 0;
    bool hasProvider = false;

    // Null while nothing has been handed over. An appended media counts too, so after "play:ad"
    // and "append:vod" this is the programme, not the advert.
    std::shared_ptr<OrvaMedia> last() const { return media.isEmpty() ? nullptr : media.last(); }
    // Compares whole entries: count("play") does not find "play:vod".
    int count(const QString &command) const { return commands.count(command); }

    static QString typeName(const std::shared_ptr<OrvaMedia> &m)
    {
        // The media type is the index into this table, so the names must stay in the order of the
        // type's numeric values. The range check and the table's length have to change together; a
        // null media or a type outside 0 to 5 gives "?".
        static const char *const names[] = {"ad", "live", "timeshift", "lookback", "lookbackseek", "vod"};
        return m && m->type >= 0 && m->type <= 5 ? QLatin1String(names[m->type]) : QStringLiteral("?");
    }

public slots:
    void play(std::shared_ptr<OrvaMedia> m) override { record("play", m); }
    void appendMedia(std::shared_ptr<OrvaMedia> m) override { record("append", m); }
    void togglePause(bool pause) override { commands << QStringLiteral("togglePause:%1").arg(pause); }
    void stop() override { commands << QStringLiteral("stop"); }
    void stopNoReturn() override { commands << QStringLiteral("stopNoReturn"); }
    void endLookBack() override { commands << QStringLiteral("endLookBack"); }
    void seek(qint64 pos) override { commands << QStringLiteral("seek:%1").arg(pos); }
    void setMute(bool mute) override { commands << QStringLiteral("setMute:%1").arg(mute); }
    void setVolume(int volume) override { commands << QStringLiteral("setVolume:%1").arg(volume); }
    void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) override
    {
        commands << QStringLiteral("setAspectRatio:%1:%2").arg(mode).arg(ratio);
    }
    void changeBitrate(int index) override { commands << QStringLiteral("changeBitrate:%1").arg(index); }
    void toggleSaveImage() override { commands << QStringLiteral("toggleSaveImage"); }
    void capture(QString path, QString fmt = QStringLiteral("png")) override
    {
        // Both texts go into one arg call, so a "%2" inside the path is kept as it is and not
        // replaced by the format.
        commands << QStringLiteral("capture:%1:%2").arg(path, fmt);
    }
    void setSpeed(QString speed) override { commands << QStringLiteral("setSpeed:%1").arg(speed); }
    // Adds no entry, so handing over a provider does not disturb tests that compare the whole
    // command list.
    void setP2pThread(std::shared_ptr<P2pCreateUrlThread> provider) override { hasProvider = provider != nullptr; }
    void stopAd() override { commands << QStringLiteral("stopAd"); }

public:
    bool isMute() override { return false; }
    int getVolume() override { return 60; }
    QList<OrvaMediaBitrateInfo> getBitrateInfos() override { return bitrates; }
    int getCurrentBitrateInfoIndex() override { return currentBitrate; }
    QWidget *getRenderWidget() override { return nullptr; }
    qint64 getDuration() override { return duration; }
    void setVideoRender(QObject *) override { commands << QStringLiteral("setVideoRender"); }

private:
    void record(const char *what, const std::shared_ptr<OrvaMedia> &m)
    {
        // Other commands add no media, so the two lists have different indexes: after
        // "stopNoReturn", "play:ad", "append:vod" the advert is commands.at(1) but media.at(0).
        commands << QStringLiteral("%1:%2").arg(QLatin1String(what), typeName(m));
        media << m;
    }
};
