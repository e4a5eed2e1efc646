/*
 * Replaces the streaming engine below the wrapper: commands become text entries in one ordered
 * list, while init settings and media are kept in lists of their own. Mute and volume are fed
 * back, so a getter returns what the last setter stored; bitrates and duration are whatever the
 * test put in the fields.
 */
#pragma once

#include "StreamCore/istreamcore.h"

#include <QStringList>
#include <functional>
#include <memory>

// An engine that records the wrapper's calls; tests emit its signals themselves.
class FakeStreamCore : public IStreamCore
{
    Q_OBJECT

public:
    QStringList calls;
    // Init leaves no entry in calls; the size of this list is the only count of how often it ran.
    QList<OrvaMediaPlayerSettings> inits;
    // Holds played and appended media together, in order of arrival; the entries in calls tell
    // which was which.
    QList<std::shared_ptr<OrvaMedia>> played;
    QList<OrvaMediaBitrateInfo> bitrates;
    int currentBitrate = -1;
    bool muted = false;
    int volume = 60;
    qint64 duration = 0;
    std::function<void()> onInit; // runs inside init, before the record is kept

    void init(const OrvaMediaPlayerSettings &settings) override
    {
        // Calling an empty std::function throws, hence the test. During the first init the hook
        // still sees an empty inits list, during the second it sees one entry.
        if (onInit)
            onInit();
        inits << settings;
    }
    QList<OrvaMediaBitrateInfo> getBitrateInfos() override { return bitrates; }
    int getCurrentBitrateInfoIndex() override { return currentBitrate; }

    void play(std::shared_ptr<OrvaMedia> media) override
    {
        // The entry has no media type, so a test that cares about the type must look at the
        // pointer in played.
        calls << QStringLiteral("play");
        played << media;
    }
    void appendMedia(std::shared_ptr<OrvaMedia> media) override
    {
        calls << QStringLiteral("append");
        played << media;
    }
    void togglePause(bool pause) override { calls << QStringLiteral("togglePause:%1").arg(pause); }
    void stop() override { calls << QStringLiteral("stop"); }
    void seek(qint64 pos) override { calls << QStringLiteral("seek:%1").arg(pos); }
    void setMute(bool mute) override
    {
        muted = mute;
        calls << QStringLiteral("setMute:%1").arg(mute);
    }
    void setVolume(int v) override
    {
        // Stored as given, without limiting the range, so a test sees exactly the number the
        // wrapper passed on.
        volume = v;
        calls << QStringLiteral("setVolume:%1").arg(v);
    }
    void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) override
    {
        calls << QStringLiteral("setAspectRatio:%1:%2").arg(mode).arg(ratio);
    }
    void changeBitrate(int index) override { calls << QStringLiteral("changeBitrate:%1").arg(index); }
    void setSpeed(const QString &speed) override { calls << QStringLiteral("setSpeed:") + speed; }
    void skipAd() override { calls << QStringLiteral("skipAd"); }
    void slotLoginStatusChanged(bool login, bool vip) override
    {
        calls << QStringLiteral("login:%1:%2").arg(login).arg(vip);
    }
    bool isMute() override { return muted; }
    int getVolume() override { return volume; }
    QWidget *getRenderWidget() override { return nullptr; }
    qint64 getDuration() const override { return duration; }
    qint64 getPosition() const override { return 0; }
    void setVideoRender(QObject *render) override
    {
        // A null render has its own entry, so that detaching can be told from attaching.
        calls << (render ? QStringLiteral("setVideoRender") : QStringLiteral("setVideoRender:null"));
    }

    // The calls since the last clear, then forgets them.
    QStringList take()
    {
        // Copies before clearing, so a second call straight after returns an empty list. Only
        // calls is reset: inits and played keep growing, and their indexes still count from the
        // start of the test.
        const QStringList out = calls;
        calls.clear();
        return out;
    }
};
