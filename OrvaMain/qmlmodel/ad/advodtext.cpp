/*
 * Collects groups of text links from the advert's JSON and shows them in turn. SetAdvertData fills
 * m_groups and starts the ticker, each timeout passes one group to the media data model, and the
 * loading status stops the ticker and drops the groups.
 */
#include "OrvaMain/qmlmodel/ad/advodtext.h"

#include "OrvaMain/qmlmodel/ad/adticker.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>
#include <QJsonDocument>

namespace {
constexpr int kLoadingMediaStatus = 11;
} // namespace

AdVodText::AdVodText(OrvaPlayListAdvertModel *model, QObject *parent)
    : AdBase(model, parent), m_textTimer(new AdTicker(kTextIntervalMs, this))
{
    m_adType = AD_TEXT;
    connect(m_textTimer, &AdTicker::timeout, this, &AdVodText::slotShowAdText);
}

AdVodText::~AdVodText()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdVodText" << "]";
}

void AdVodText::CloseAd()
{
    m_active = false;
}

void AdVodText::slotSetAdvertData(const std::string &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    SetAdvertData(document.object());
}

void AdVodText::SetAdvertData(const QJsonObject &object)
{
    const int members = object.size();
    // The member count bounds the numbers to try. With "text0", "text1" and one other member, 0 to
    // 2 are tried; "text2" is missing, is no array and is skipped.
    for (int i = 0; i < members; ++i) {
        const QJsonValue group = object.value(QStringLiteral("text%1").arg(i));
        if (group.isArray())
            m_groups.push_back(group.toArray());
    }
    if (m_groups.empty())
        return;
    // Starting shows nothing yet: the first group appears at the first timeout, five seconds
    // later.
    m_textTimer->start(kTextIntervalMs);
    m_active = true;
}

void AdVodText::slotShowAdText()
{
    if (m_groups.empty())
        return;
    // Wraps after the last group: three groups show as 0, 1, 2, 0. The index outlives a clear of
    // the groups, so this test also keeps it in range for a shorter new list.
    if (m_groupIndex >= m_groups.size())
        m_groupIndex = 0;
    const QJsonArray &group = m_groups[m_groupIndex];
    const QJsonObject first = group.at(0).toObject();
    // A group with one link is allowed: at(1) is then undefined and gives an empty object, so the
    // second text and address become empty.
    const QJsonObject second = group.at(1).toObject();
    m_firstClickUrl = first.value(QLatin1String("clkurl")).toString();
    m_secondClickUrl = second.value(QLatin1String("clkurl")).toString();
    if (m_mediaData) {
        m_mediaData->setTextOneClickUrl(first.value(QLatin1String("text")).toString(), m_firstClickUrl);
        m_mediaData->setTextTwoClickUrl(second.value(QLatin1String("text")).toString(), m_secondClickUrl);
    }
    ++m_groupIndex;
}

void AdVodText::slotPlayerStatusChanged(int nStatus, QString)
{
    if (nStatus != kLoadingMediaStatus)
        return;
    m_textTimer->stop();
    m_active = false;
    m_groups.clear();
}
