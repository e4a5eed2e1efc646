/*
 * Turns records received by the local server into calls on the models that the factory gives. A
 * kShowWindow record is carried out at once and not stored. Any other replaces m_pending, which
 * holds a single record, and delayPlayVideo acts on it by command when m_launched is set.
 * slotHasLaunch runs that same step on the stored record.
 */
#include "OrvaMain/cprocessmanager.h"

#include "NetLink/netlink.h"
#include "OrvaMain/cprocessserver.h"
#include "OrvaMain/qmlmodel/orvacommodel.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplaylistadvertmodel.h"

#include <QDebug>

namespace {

enum Command : quint32 { kShowWindow = 108, kDetailPage = 105, kActivate = 106, kWebPage = 111, kPlayerTab = 112 };

QString payloadText(const QByteArray &payload)
{
    // Text ends at the first NUL, so the bytes a, b, NUL, c give "ab"; without a NUL the whole
    // payload counts.
    const int end = payload.indexOf('\0');
    return QString::fromUtf8(end < 0 ? payload : payload.left(end));
}

} // namespace

CProcessManager::CProcessManager(OrvaMainViewModelDao *factory, QObject *parent)
    : QObject(parent), m_server(new CProcessServer(this)), m_factory(factory)
{
    m_pending.head = NetLink::kFrameHead;
    m_pending.reserved = -1;
}

CProcessManager::~CProcessManager()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~CProcessManager" << "]";
}

void CProcessManager::runTcpService()
{
    if (!m_server)
        return;
    // Set before listening starts, so that no record arrives without a callback to take it.
    m_server->setCallBackFun([this](const Cmd_Data &data) { callBackFun(data); });
    m_server->startListenClicents();
}

void CProcessManager::runOrvaService()
{
}

void CProcessManager::sendData(unsigned int cid, Cmd_Data &data)
{
    if (m_server)
        m_server->sendData(cid, data);
}

void CProcessManager::callBackFun(const Cmd_Data &data)
{
    if (data.cmd == kShowWindow) {
        m_factory->createCommonModel()->reqShowNormalOrva();
        return;
    }
    m_pending = data;
    if (m_launched)
        delayPlayVideo();
}

void CProcessManager::delayPlayVideo()
{
    // The initial record (sub-type -1) stands for "nothing received yet".
    if (m_pending.reserved == -1)
        return;
    const QString text = payloadText(m_pending.payload);
    OrvaPlayListAdvertModel *playList = m_factory->createPlayListAdvertModel();
    switch (m_pending.cmd) {
    case kDetailPage:
        // Every backslash goes, so {\"id\":7} becomes {"id":7}; handleActivation below still gets
        // the text unchanged.
        playList->reqPlayDetailPageMedia(QString(text).remove(QLatin1Char('\\')));
        handleActivation(m_pending.reserved, text);
        break;
    case kActivate:
        handleActivation(m_pending.reserved, text);
        break;
    case kWebPage:
        playList->reqPlayWebPageMedia(text);
        break;
    case kPlayerTab:
        // Only a backslash right before a quote goes here, so \"a\b\" becomes "a\b".
        playList->changePlayerTabView(QString(text).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
        break;
    default:
        break;
    }
}

// Sub-types 0 and 2 show the window and play the text, 4 switches the tab, and any other, such as
// 1, only emits the signal.
void CProcessManager::handleActivation(int subType, const QString &text)
{
    OrvaComModel *common = m_factory->createCommonModel();
    if (subType == 0 || subType == 2) {
        common->reqShowNormalOrva();
        m_factory->createPlayListAdvertModel()->reqPlayOrvaServiceMedia(text);
    } else if (subType == 4) {
        // The recommendation tab of the main page, at the address the record names.
        common->reqChangeCurrentTab(100, 0, QString());
        common->setChangeFristPageUrl(text);
    }
    emit sigActiveWindow();
}

void CProcessManager::slotHasLaunch()
{
    delayPlayVideo();
    m_launched = true;
}
