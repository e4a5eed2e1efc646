#pragma once

#include <QTimer>
#include <functional>

// glibc keeps what a thread frees in that thread's arena. A player open makes new threads in
// libmpv (demuxer, decoders), whose pictures and buffers are freed into arenas where the pieces
// that stay in use split the free space up; later opens cannot reuse all of it: the program's
// RSS grew by ~100 MB over 50 opens and closes. Once the player has stayed closed for a while,
// its free pages go back to the system instead.
//
// Pages handed back are faulted in again by the next open (~15 ms more to its first frame), so
// a viewer who goes from one programme to the next keeps them. A fixed mmap threshold would pay
// that on every open, and unmap the pictures on every close.

// Gives the free pages of every arena back to the system, now.
void giveBackFreedHeap();

// Gives them back on a pool thread (the walk over every arena is kept off the GUI thread) once
// the player has stayed closed for `idleMs`; a player shown again in the meantime keeps them.
class FreedHeapGiveBack
{
public:
    // `giveBack` is what runs on the pool thread.
    explicit FreedHeapGiveBack(int idleMs, std::function<void()> giveBack = giveBackFreedHeap);

    void playerClosed();
    void playerShown();

private:
    QTimer m_idle;
};
