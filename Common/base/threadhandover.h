#pragma once

// Qt 5 is not built with the thread sanitizer, so the order that its event queue, its blocking
// queued calls and QThread::wait give between two threads is invisible to it. Where our code
// hands data to another thread through Qt, both ends name one key (the event, the receiving
// object): the sender after its last write, the receiver before its first read. Without the
// sanitizer these cost nothing.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);

inline void handOver(const void *key)
{
    __tsan_release(const_cast<void *>(key));
}
inline void takeOver(const void *key)
{
    __tsan_acquire(const_cast<void *>(key));
}
#else
inline void handOver(const void *) {}
inline void takeOver(const void *) {}
#endif
