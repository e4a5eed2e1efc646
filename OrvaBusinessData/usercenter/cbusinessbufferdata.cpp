/*
 * Keeps one string behind a mutex so that any thread may write or read it; the getter returns a
 * copy made under the lock, never a reference.
 */
#include "cbusinessbufferdata.h"

#include <QDebug>

CBusinessBufferData::~CBusinessBufferData()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CBusinessBufferData" << "]";
    qDebug() << "[OrvaBusinessdata]" << "~CBusinessBufferData" << " line: " << __LINE__
             << "Free CBusinessBufferData";
}

void CBusinessBufferData::setCurrentPlayId(const std::string &id)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_currentPlayId = id;
}

std::string CBusinessBufferData::getCurrentPlayId()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_currentPlayId;
}
