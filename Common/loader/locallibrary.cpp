#include "Common/loader/locallibrary.h"

#include "Common/loader/loadorder.h"

#include <chrono>
#include <dlfcn.h>
#include <thread>

namespace loader {

LocalLibrary::LocalLibrary(const QByteArray &fileName)
{
    // A dependency that fails here is left to the library's own opening, which says why.
    const QByteArrayList order = loadOrder(fileName);
    for (int i = 0; i + 1 < order.size(); ++i) {
        if (void *dependency = dlopen(order.at(i).constData(), RTLD_NOW | RTLD_LOCAL))
            m_dependencies.push_back(dependency);
        // The lock is not fair: a thread waiting for it (the render thread's GL driver asks for
        // it with every shader it compiles) gets it only if this one pauses between openings.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    m_handle = dlopen(fileName.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_error = QString::fromLocal8Bit(dlerror());
}

LocalLibrary::~LocalLibrary()
{
    close();
}

void *LocalLibrary::symbol(const char *name) const
{
    return m_handle ? dlsym(m_handle, name) : nullptr;
}

void LocalLibrary::close()
{
    if (m_handle)
        dlclose(m_handle);
    m_handle = nullptr;
    for (auto it = m_dependencies.rbegin(); it != m_dependencies.rend(); ++it)
        dlclose(*it);
    m_dependencies.clear();
}

} // namespace loader
