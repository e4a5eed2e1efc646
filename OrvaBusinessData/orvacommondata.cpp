#include "OrvaBusinessData/orvacommondata.h"

#include "Common/trace/playtrace.h"
#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/common/orvadispatchtask.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>

IOrvaCommonData *create_commondata()
{
    return new OrvaCommonData();
}

void free_commondata(IOrvaCommonData *&commonData)
{
    if (!commonData)
        return;
    delete commonData;
    commonData = nullptr;
}

OrvaCommonData::OrvaCommonData()
{
    OrvaDispatchTask::instance()->init_task_fun();
}

OrvaCommonData::~OrvaCommonData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~OrvaCommonData" << "]";
    // The store is freed once the worker threads have ended: nothing reads the buffer after it.
    CBusinessBufferData::freeinstance();
    OrvaDispatchTask::freeinstance();
    std::lock_guard<std::mutex> lock(m_resultsLock);
    m_results.clear();
}

void OrvaCommonData::setHandle(QObject *handle)
{
    if (!handle)
        return;
    std::lock_guard<std::mutex> lock(m_resultsLock);
    if (!m_detached)
        m_handle = handle;
}

void OrvaCommonData::detachHandle()
{
    std::lock_guard<std::mutex> lock(m_resultsLock);
    m_handle = nullptr;
    m_detached = true;
}

CommandResult OrvaCommonData::getData(unsigned long cmd)
{
    std::lock_guard<std::mutex> lock(m_resultsLock);
    auto it = m_results.find(cmd);
    return it == m_results.end() ? CommandResult() : it->second;
}

bool OrvaCommonData::delData(unsigned long cmd)
{
    std::lock_guard<std::mutex> lock(m_resultsLock);
    auto it = m_results.find(cmd);
    if (it == m_results.end())
        return false;
    m_results.erase(it);
    return true;
}

void OrvaCommonData::notifyUI(const InputMessage &message, CommandResult &result)
{
    std::lock_guard<std::mutex> lock(m_resultsLock);
    // Inserting at the end of the id's range keeps results of one id first in, first out.
    m_results.emplace_hint(m_results.upper_bound(message.cmd), message.cmd, result);
    if (playtrace::on())
        playtrace::mark("reply posted", std::to_string(message.cmd).c_str());
    if (m_handle) {
        // Posted under the lock so that events of one id reach the handle in storing order.
        QCoreApplication::postEvent(m_handle,
                                    new QEvent(static_cast<QEvent::Type>(static_cast<int>(message.cmd))),
                                    Qt::NormalEventPriority);
    }
}

InputMessage::CMDGroup OrvaCommonData::getCMDGroup(unsigned long cmd)
{
    std::lock_guard<std::mutex> lock(m_groupLock);
    return OrvaDispatchTask::instance()->getGroup(cmd);
}
