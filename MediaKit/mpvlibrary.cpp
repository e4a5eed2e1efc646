#include "MediaKit/mpvlibrary.h"

#include "Common/trace/playtrace.h"
#include "MediaKit/loadorder.h"
#include "MediaKit/playerlibrary.h"

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <pthread.h>
#include <thread>
#include <type_traits>

namespace mediakit {

MpvLibrary::MpvLibrary(const QByteArray &fileName)
{
    playtrace::mark("libmpv open", fileName.constData());
    // Local: the library's tree is found through this handle only (see the class). One library
    // at a time, so that the loader's lock is never held for long (see loadOrder()); one that
    // fails here is left to the library's own opening, which says why.
    const QByteArrayList order = loadOrder(fileName);
    for (int i = 0; i + 1 < order.size(); ++i) {
        if (void *dependency = dlopen(order.at(i).constData(), RTLD_NOW | RTLD_LOCAL))
            m_dependencies.push_back(dependency);
        // The lock is not fair: a thread waiting for it (the render thread's GL driver asks for
        // it with every shader it compiles) gets it only if this one pauses between openings.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    void *handle = dlopen(fileName.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        m_error = QStringLiteral("libmpv could not be opened: %1").arg(QString::fromLocal8Bit(dlerror()));
        return;
    }
    EntryPoints found;
    QByteArray missing;
    const auto take = [&](const char *name, auto &entry) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(handle, name));
        if (!entry && missing.isEmpty())
            missing = name;
    };
#define MEDIAKIT_MPV_TAKE(name) take(#name, found.name);
    MEDIAKIT_MPV_ENTRY_POINTS(MEDIAKIT_MPV_TAKE)
#undef MEDIAKIT_MPV_TAKE
    if (!missing.isEmpty()) {
        m_error = QStringLiteral("%1 is not a usable libmpv: it has no %2")
                      .arg(QString::fromLocal8Bit(fileName), QString::fromLatin1(missing));
        dlclose(handle);
        return;
    }
    const unsigned long generation = found.mpv_client_api_version() >> 16;
    if (generation != MPV_CLIENT_API_VERSION >> 16) {
        m_error = QStringLiteral("%1 speaks libmpv client API %2, the player needs %3")
                      .arg(QString::fromLocal8Bit(fileName))
                      .arg(generation)
                      .arg(MPV_CLIENT_API_VERSION >> 16);
        dlclose(handle);
        return;
    }
    m_handle = handle;
    m_entryPoints = found;
    playtrace::mark("libmpv opened");
}

MpvLibrary::~MpvLibrary()
{
    if (m_handle)
        dlclose(m_handle);
    for (auto it = m_dependencies.rbegin(); it != m_dependencies.rend(); ++it)
        dlclose(*it);
}

QByteArray MpvLibrary::defaultFileName()
{
    return QByteArray("libmpv.so.") + QByteArray::number(qulonglong(MPV_CLIENT_API_VERSION >> 16));
}

namespace {

std::atomic_bool processOpeningEnded{false};

} // namespace

const MpvLibrary &MpvLibrary::process()
{
    // Never destroyed: players' threads may still be inside it while the process exits.
    static const MpvLibrary *const library = [] {
        MpvOpening *opening = MpvOpening::instance();
        const MpvLibrary *opened = new MpvLibrary(defaultFileName());
        processOpeningEnded.store(true);
        emit opening->ended();
        return opened;
    }();
    return *library;
}

bool MpvLibrary::processOpened()
{
    return processOpeningEnded.load();
}

MpvOpening *MpvOpening::instance()
{
    static MpvOpening *const opening = new MpvOpening;
    return opening;
}

namespace {

// Joined at exit: a program that quits while the library opens waits for the opening to end
// instead of tearing down what it is using.
struct Preload
{
    std::thread thread;
    ~Preload()
    {
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

void preloadPlayerLibrary()
{
    static Preload preload{std::thread([] {
        pthread_setname_np(pthread_self(), "libmpv preload");
        MpvLibrary::process();
    })};
}

} // namespace mediakit
