#include "MediaKit/mpvlibrary.h"

#include "Common/loader/locallibrary.h"
#include "Common/trace/playtrace.h"
#include "MediaKit/playerlibrary.h"

#include <atomic>
#include <pthread.h>
#include <thread>

namespace mediakit {

MpvLibrary::MpvLibrary(const QByteArray &fileName)
{
    playtrace::mark("libmpv open", fileName.constData());
    // Local: the library's tree is found through this handle only (see the class).
    EntryPoints found;
    m_library = loader::openLocalLibrary(
        fileName, "libmpv",
        [&found](loader::LocalLibrary &library) {
#define MEDIAKIT_MPV_TAKE(name) library.take(#name, found.name);
            MEDIAKIT_MPV_ENTRY_POINTS(MEDIAKIT_MPV_TAKE)
#undef MEDIAKIT_MPV_TAKE
        },
        &m_error);
    if (!m_error.isEmpty())
        return;
    const unsigned long generation = found.mpv_client_api_version() >> 16;
    if (generation != MPV_CLIENT_API_VERSION >> 16) {
        m_error = QStringLiteral("%1 speaks libmpv client API %2, the player needs %3")
                      .arg(QString::fromLocal8Bit(fileName))
                      .arg(generation)
                      .arg(MPV_CLIENT_API_VERSION >> 16);
        m_library->close();
        return;
    }
    m_entryPoints = found;
    playtrace::mark("libmpv opened");
}

MpvLibrary::~MpvLibrary() = default;

bool MpvLibrary::isLoaded() const
{
    return m_library && m_library->isOpen();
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
