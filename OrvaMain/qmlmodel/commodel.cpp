#include "OrvaMain/qmlmodel/commodel.h"

#include "Common/base/swallowed.h"
#include "Common/log/comlog.h"
#include "Common/nettool/comnettool.h"
#include "TaskHub/itaskhub.h"

#include <Poco/Exception.h>
#include <QDateTime>
#include <QDebug>
#include <algorithm>
#include <exception>

namespace {

void logHandlerFailure(int commandId, const QString &what)
{
    qDebug() << "[OrvaMain]" << "acceptMsg" << " line: " << __LINE__ << "reply handler of command"
             << commandId << "threw:" << what;
}

} // namespace

ComModel::ComModel(ITaskHub *taskHub, QObject *parent) : QObject(parent), m_taskHub(taskHub)
{
}

ComModel::~ComModel()
{
    qDebug() << "OrvaMain Destruct" << "[" << "~ComModel" << "]";
}

void ComModel::addHandlerFunc(int commandId, ReplyHandler handler)
{
    m_handlers[commandId].push_back(std::move(handler));
}

std::vector<int> ComModel::handledCommands() const
{
    std::vector<int> ids;
    for (const auto &entry : m_handlers)
        ids.insert(ids.end(), entry.second.size(), entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ComModel::acceptMsg(int commandId)
{
    // Read for every notice, also without handlers: each model sees the result once.
    const CommandResult result =
        m_taskHub ? m_taskHub->getTaskData(static_cast<unsigned long>(commandId)) : CommandResult();
    const auto found = m_handlers.find(commandId);
    if (found == m_handlers.end())
        return;
    // A copy: a handler may register further handlers while it runs.
    const std::vector<ReplyHandler> handlers = found->second;
    for (const ReplyHandler &handler : handlers) {
        // One failing handler must not keep the others, or the deletion of the result,
        // from running: the next notice of the id would read this stale result again.
        try {
            handler(result);
        } catch (const Poco::Exception &error) {
            logHandlerFailure(commandId, QString::fromStdString(error.displayText()));
        } catch (const std::exception &error) {
            logHandlerFailure(commandId, QString::fromUtf8(error.what()));
        } catch (...) {
            logSwallowed("ComModel::acceptMsg", QStringLiteral("reply handler of command %1 threw").arg(commandId));
        }
    }
}

qint64 ComModel::serviceMSecs(qint64 localMSecs)
{
    return localMSecs + ComNetTool::m_mistiming.load();
}

void ComModel::switchLogTime()
{
    const QDateTime now =
        QDateTime::fromMSecsSinceEpoch(serviceMSecs(QDateTime::currentMSecsSinceEpoch()), Qt::LocalTime);
    if (ComLog *log = ComLog::instance())
        log->setNextPlayerTime(now.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}
