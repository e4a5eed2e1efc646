#pragma once

#include "OrvaPlayer/iorvamediaplayer.h"
#include "OrvaPlayer/orvaplayer_global.h"

#include <QPointer>
#include <QStringList>
#include <functional>

// The engine wrapper: takes the process-wide engine (or makes and publishes it), forwards the
// manager's commands and turns the engine's reports into the wrapper's signals.
class ORVAPLAYER_EXPORT OrvaMediaPlayer : public IOrvaMediaPlayer
{
    Q_OBJECT

public:
    enum Status { Status_Error = 1, Status_Loading, Status_Loaded, Status_End, Status_Stopped, Status_Seeking,
                  Status_SeekFinished };
    Q_ENUM(Status)

    using EngineMaker = std::function<IStreamCore *()>;

    OrvaMediaPlayer();
    ~OrvaMediaPlayer() override;

    // Replaces the engine maker used when no engine is published; null restores createStreamCore.
    static void setEngineMaker(EngineMaker maker);

    bool isMute() override;
    int getVolume() override;
    // Empty without an engine: an exception must not cross into Qt's event loop.
    QList<OrvaMediaBitrateInfo> getBitrateInfos() override;
    int getCurrentBitrateInfoIndex() override;
    QWidget *getRenderWidget() override;
    qint64 getDuration() override;
    void setVideoRender(QObject *renderer) override;

    bool initPlayer();
    // Applies "key:value;key:value" over the record; unknown keys and malformed items are skipped.
    static void parseAdaptiveBitrate(OrvaMediaPlayerSettings &settings, QString text);
    QStringList getXp2pAddress(std::shared_ptr<OrvaMedia> media);

    IStreamCore *engine() const { return m_player.data(); }
    std::shared_ptr<OrvaMedia> currentMedia() const { return m_currentMedia; }

public slots:
    void play(std::shared_ptr<OrvaMedia> media) override;
    void appendMedia(std::shared_ptr<OrvaMedia> media) override;
    void togglePause(bool pause) override;
    void stop() override;
    void stopNoReturn() override;
    void endLookBack() override;
    void seek(qint64 pos) override;
    void setMute(bool mute) override;
    void setVolume(int volume) override;
    void setAspectRatio(AspectRatioMode mode, double ratio = 0.0) override;
    void changeBitrate(int index) override;
    void toggleSaveImage() override;
    void capture(QString path, QString fmt = QStringLiteral("png")) override;
    void TestStopUpdate() override;
    void TestContinueUpdate() override;
    void setSpeed(QString speed) override;
    void setP2pThread(std::shared_ptr<P2pCreateUrlThread> provider) override;
    void stopAd() override;

    void statusChanged(OrvaMediaPlayer::Status status, void *param = nullptr);
    void sltRecvOpening();
    void sltRecvError(OrvaError error);
    void sltRecvStopped();
    void sltRecvEnd();
    void sltRecvPlay();
    void sltRecvPause();
    void sltRecvPaused(bool is_paused);
    void sltRecvPositionChanged(qint64 pos);
    void sltRecvSeekFinished();
    void sltRecvBufferProgressChanged(int buffer);
    void sltRecvDurationChanged(qint64 duration);
    void sltRecvMediaChanged(std::shared_ptr<OrvaMedia> media);
    void sltRecvNextMediaError(std::shared_ptr<OrvaMedia> media);
    void sltRecvChangeBitrateSuccess(int index);

private:
    enum Command { None = -1, Play, Resume, Pause, Stop, StopNoReturn, EndLookBack, Seek };

    bool isCurrentAdvert() const { return m_currentMedia && m_currentMedia->type == OrvaMedia::Type_Ad; }
    void connectEngine();
    void reportBitrateAndFrameRate();

    // Guarded: another wrapper sharing the engine may destroy it first.
    QPointer<IStreamCore> m_player;
    std::shared_ptr<OrvaMedia> m_currentMedia;
    std::shared_ptr<P2pCreateUrlThread> m_p2pThread;
    int m_lastCommand = None;
    Status m_status = Status_Stopped;
    bool m_userMute = false;
    int m_volume = 60;
    int m_requestedBitrateIndex = -1;
    // Full, as the engine's record of a media starts: a wait that begins with an empty buffer is
    // a change, and is told.
    uint8_t m_lastBufferProgress = 100;
};
