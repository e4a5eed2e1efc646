#pragma once

#include <QPointer>
#include <mutex>

namespace mediakit {

class VideoItem;

// The way back from the render thread and libmpv's threads to a video item on the GUI thread.
// Shared by the item and its renderer: whichever goes last frees it, and once the item has
// gone nothing is posted any more.
class RenderSink
{
public:
    explicit RenderSink(VideoItem *item) : m_item(item) {}

    // libmpv has a new frame or must redraw.
    void requestUpdate();
    // A frame of video was drawn.
    void frameRendered();
    // The renderer made a render context for the item's player.
    void contextAttached();
    // The item is going away.
    void detach();

private:
    std::mutex m_mutex;
    VideoItem *m_item;
};

} // namespace mediakit
