/*
 * Keeps the link groups, the position in them and a ticker of its own, separate from the base's
 * report monitor, whose timeouts go to MonitorTimeout. The click addresses are those of the group
 * shown last.
 */
#pragma once

#include "OrvaMain/qmlmodel/ad/adbase.h"

#include <QJsonArray>
#include <vector>

// The text links shown during on-demand play: groups of two links, rotated every five seconds.
class AdVodText : public AdBase
{
    Q_OBJECT

public:
    static constexpr int kTextIntervalMs = 5000;

    explicit AdVodText(OrvaPlayListAdvertModel *model, QObject *parent = nullptr);
    ~AdVodText() override;

    void ShowAd() override {}
    void HiddenAd() override {}
    void CloseAd() override;
    void SetAdvertData(const QJsonObject &object);

    AdTicker *textTicker() const { return m_textTimer; }
    size_t groupCount() const { return m_groups.size(); }

public slots:
    void slotSetAdvertData(QString, QJsonObject) override {}
    void slotSetAdvertData(const std::string &text) override;
    void slotPlayerStatusChanged(int nStatus, QString strParameter = QString()) override;
    void slotShowAdText();
    void slotShowView() {}
    void slotMonitorTimeout() override { MonitorTimeout(); }

private:
    // A child of this object, so Qt deletes it along with the advert.
    AdTicker *m_textTimer;
    // The group to show next; it may equal the group count until slotShowAdText wraps it.
    unsigned m_groupIndex = 0;
    QString m_firstClickUrl;
    QString m_secondClickUrl;
    std::vector<QJsonArray> m_groups;
};
