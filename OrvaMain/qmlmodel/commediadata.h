#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>

// The player page's shared media state ("media_server"). Until the media data model is
// built, it carries the flags and signals that the shell and its pages use.
class ComMediaData : public QObject
{
    Q_OBJECT

public:
    explicit ComMediaData(QObject *parent = nullptr);

    void setArguments(const QStringList &arguments) { m_arguments = arguments; }
    QStringList arguments() const { return m_arguments; }

    Q_INVOKABLE void setSPACEKeyEnable(bool isEnable);
    Q_INVOKABLE bool isUseRedBtn();
    Q_INVOKABLE bool getHasStartPageAd();
    Q_INVOKABLE int getChannelVipFlag(QString channel);
    Q_INVOKABLE void setLastLiveBitrate(QString bitrate);

public slots:
    bool getHasCmsAd() const { return m_hasCmsAd; }
    void setHasCmsAd(bool hasCmsAd) { m_hasCmsAd = hasCmsAd; }
    QString getSharedUrls();

signals:
    void sigSetFullScreen(bool isFullScreen);
    void sigPlayerAction(QJsonObject action);
    void sigHaveNoNetworkOnReqData();
    void sigPlayerStatusChanged(int nStatus, QString strParameter = QString());
    void sigSegmentsChanged(QString segmentsInfo, int totalLength);
    void sigLoginStatusChanged(bool isLogined, bool isAuto = false);
    void sigPopDataChanged(QString popData);

private:
    QStringList m_arguments;
    bool m_hasCmsAd = false;
};
