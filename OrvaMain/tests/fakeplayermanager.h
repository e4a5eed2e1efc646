/*
 * Replaces the real player with one that plays nothing. Calls that would change playback go
 * through the private note() overloads, which turn name and argument into one text in calls, so a
 * test can compare the whole sequence at once. The getters are not recorded and answer from the
 * public members or with fixed values. As a QObject derived from IPlayerManager it also carries
 * the signals of the interface, which a test can emit itself.
 */
#pragma once

#include "OrvaPlayer/iplayermanager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

// A player manager for the player control model's tests: records every call as one text
// ("togglePause(true)"), answers with the status the test sets, and emits on request.
class FakePlayerManager : public IPlayerManager
{
    Q_OBJECT

public:
    explicit FakePlayerManager(QObject *parent = nullptr) : IPlayerManager(parent) {}

    QStringList calls;
    Status status = Status_NoMedia;
    // Overwritten by setMediaPlayerData. getMediaPlayerData returns a pointer to this member, so
    // the pointer stays valid as long as the fake lives, but its content changes with the next
    // call.
    MediaPlayerData record;
    // What init() returns; set it to false before the call to play through a failed start.
    bool initResult = true;

    Status getStatus() const override { return status; }
    const MediaPlayerData *getMediaPlayerData() const override { return &record; }
    bool isMute() const override { return false; }
    int getVolume() const override { return 100; }
    qint64 getDuration() const override { return 0; }
    QWidget *getRenderWidget() override { return nullptr; }
    void setBitrateRange(const std::string &range) override { note("setBitrateRange", range); }
    void vodVdnRequestFailed(const OrvaError &error) override { note("vodVdnRequestFailed", error.getErrType()); }
    void ProduceAttrAndSendNoCopyrightEvent() override { note("ProduceAttrAndSendNoCopyrightEvent"); }
    bool init() override
    {
        note("init");
        return initResult;
    }
    void stopAd() override { note("stopAd"); }
    void pauseAd(bool pause) override { note("pauseAd", pause); }
    bool getUserLoginStatus() const override { return false; }

public slots:
    // Keeps the whole record for the getter but notes just its session key, which keeps the
    // expected texts short.
    void setMediaPlayerData(const MediaPlayerData &data) override
    {
        record = data;
        note("setMediaPlayerData", data.playSessionKey);
    }
    void auth_play(std::shared_ptr<OrvaMedia>) override { note("auth_play"); }
    void play(std::shared_ptr<OrvaMedia>) override { note("play"); }
    // Notes the type of the media, or -1 when the pointer is null. The two play calls above leave
    // their media out of the text.
    void appendMedia(std::shared_ptr<OrvaMedia> media) override { note("appendMedia", media ? media->type : -1); }
    void togglePause(bool pause) override { note("togglePause", pause); }
    void stop() override { note("stop"); }
    void TestStopUpdate() override { note("TestStopUpdate"); }
    void TestContinueUpdate() override { note("TestContinueUpdate"); }
    void stopNoReturn() override { note("stopNoReturn"); }
    void seek(qint64 pos) override { note("seek", pos); }
    void setMute(bool mute) override { note("setMute", mute); }
    void setVolume(int volume) override { note("setVolume", volume); }
    void setAspectRatio(AspectRatioMode mode, double) override { note("setAspectRatio", int(mode)); }
    void changeBitrate(const QString &bit) override { note("changeBitrate", bit); }
    void toggleSaveImage() override { note("toggleSaveImage"); }
    void sendNoCopyrightEvent(const ConvivaPlayerinsightEvent &) override { note("sendNoCopyrightEvent"); }
    void slotPlayerinsightEvent(OrvaError error) override { note("slotPlayerinsightEvent", error.getErrType()); }
    // Both values are joined into one text, so ("x", 5) is noted as "timeshiftPlay(x,5)".
    void timeshiftPlay(const std::string &start, long begin) override
    {
        note("timeshiftPlay", QString::fromStdString(start) + "," + QString::number(begin));
    }
    // Notes the object name of the renderer. A null renderer and one without a name both give
    // empty brackets.
    void sltSetVideoRender(QObject *render) override { note("sltSetVideoRender", render ? render->objectName() : ""); }
    void capture(const QString &path, QString) override { note("capture", path); }
    void mediaTypeChanged(int mediaType) override { note("mediaTypeChanged", mediaType); }
    void setSpeed(const QString &speed) override { note("setSpeed", speed); }
    void slotLoadingNewMedia(const QString &data) override { note("slotLoadingNewMedia", data); }
    void slotClickEvent(const QString &data) override { note("slotClickEvent", data); }
    void slotSetFullScreen(bool fullScreen) override { note("slotSetFullScreen", fullScreen); }
    // The compact form keeps the action on one line, and QJsonObject sorts its keys, so the text
    // does not depend on the order they were inserted.
    void slotPlayerAction(QJsonObject action) override
    {
        note("slotPlayerAction", QString::fromUtf8(QJsonDocument(action).toJson(QJsonDocument::Compact)));
    }
    void playFailed(const OrvaError &error) override { note("playFailed", error.getErrType()); }

private:
    void note(const char *name) { calls << QString::fromLatin1(name) + "()"; }
    // The explicit QString matters: a bare text literal would convert to bool before QString, and
    // this overload would call itself without end.
    void note(const char *name, bool value) { note(name, QString(value ? "true" : "false")); }
    void note(const char *name, int value) { note(name, QString::number(value)); }
    void note(const char *name, qint64 value) { note(name, QString::number(value)); }
    void note(const char *name, const std::string &value) { note(name, QString::fromStdString(value)); }
    // The overloads that take a value end here, so this line alone decides the form "name(value)".
    // Texts are not quoted or escaped.
    void note(const char *name, const QString &value) { calls << QString::fromLatin1(name) + "(" + value + ")"; }
};
