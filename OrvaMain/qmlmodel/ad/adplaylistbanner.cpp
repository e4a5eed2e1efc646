/*
 * Decodes the percent-encoded banner text into bytes, chooses one character set for all of them
 * and passes the markup to the media data model.
 */
#include "OrvaMain/qmlmodel/ad/adplaylistbanner.h"

#include "Common/base/comcode.h"
#include "OrvaMain/qmlmodel/commediadata.h"

#include <QDebug>
#include <QTextCodec>

AdPlayListBanner::AdPlayListBanner(OrvaPlayListAdvertModel *model, QObject *parent) : AdBase(model, parent)
{
    m_adType = AD_PLAYLIST_BANNER;
}

AdPlayListBanner::~AdPlayListBanner()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~AdPlayListBanner" << "]";
}

void AdPlayListBanner::slotSetAdvertData(const std::string &text)
{
    const std::string bytes = ComCode::urlDecode(text);
    // The markup is UTF-8 as the service writes it; Latin-1 only for bytes that are not.
    QTextCodec::ConverterState state;
    // The state counts bad bytes and an unfinished sequence at the end. A final byte E9 opens a
    // UTF-8 sequence that never completes, so the whole text is read as Latin-1, where E9 is an e
    // with an acute accent.
    const QString utf8 = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.data(), int(bytes.size()), &state);
    const QString markup = state.invalidChars == 0 && state.remainingChars == 0
                               ? utf8
                               : QString::fromLatin1(bytes.data(), int(bytes.size()));
    if (m_mediaData)
        m_mediaData->setPlayListBannerData(markup);
}
