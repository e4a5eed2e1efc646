#include "MediaKit/rendersink.h"

#include "MediaKit/videoitem.h"

namespace mediakit {

// Posting under the lock keeps the item from being destroyed meanwhile: its destructor takes
// the same lock before it goes, and Qt drops events posted to an object that is gone.

void RenderSink::requestUpdate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &VideoItem::onFrameWanted, Qt::QueuedConnection);
}

void RenderSink::frameRendered()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &VideoItem::onFrameRendered, Qt::QueuedConnection);
}

void RenderSink::contextAttached()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &VideoItem::onContextAttached, Qt::QueuedConnection);
}

void RenderSink::detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_item = nullptr;
}

} // namespace mediakit
