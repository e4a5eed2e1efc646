#pragma once

#include <atomic>
#include <mutex>

// Process-wide object created on first use and released by an explicit freeinstance().
// Creation and release share one lock so a release can never race a creation; the
// pointer itself is atomic so readers on any thread see either null or a whole object.
// A caller must not use the object after another thread has released it.
template <typename T>
class Singleton
{
public:
    static T *instance()
    {
        T *p = s_instance.load(std::memory_order_acquire);
        if (p)
            return p;
        std::lock_guard<std::recursive_mutex> lock(mutex());
        p = s_instance.load(std::memory_order_relaxed);
        if (!p) {
            p = new T();
            s_instance.store(p, std::memory_order_release);
        }
        return p;
    }

    static void freeinstance()
    {
        std::lock_guard<std::recursive_mutex> lock(mutex());
        T *p = s_instance.exchange(nullptr, std::memory_order_acq_rel);
        delete p;
    }

    // The current object without creating one.
    static T *peekInstance() { return s_instance.load(std::memory_order_acquire); }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;
    Singleton(const Singleton &) = delete;
    Singleton &operator=(const Singleton &) = delete;

private:
    // Recursive: a constructor may ask for another singleton of the same family.
    static std::recursive_mutex &mutex()
    {
        static std::recursive_mutex m;
        return m;
    }
    static inline std::atomic<T *> s_instance{nullptr};
};
