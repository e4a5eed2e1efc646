#include "MediaKit/mpvcore.h"

#include "MediaKit/mpvlibrary.h"
#include "MediaKit/mpvnode.h"

#include <clocale>
#include <cstring>
#include <mpv/client.h>
#include <mutex>

namespace mediakit {

std::shared_ptr<MpvCore> MpvCore::create(const QVariantHash &options, QString *error)
{
    const MpvLibrary &library = MpvLibrary::process();
    if (!library.isLoaded()) {
        if (error)
            *error = library.errorString();
        return nullptr;
    }
    useCNumbers();
    mpv_handle *handle = mpv_create();
    if (!handle) {
        if (error)
            *error = QStringLiteral("libmpv could not create an instance");
        return nullptr;
    }
    for (auto it = options.constBegin(); it != options.constEnd(); ++it) {
        NodeBuilder value(it.value());
        const int r = mpv_set_option(handle, it.key().toUtf8().constData(), MPV_FORMAT_NODE, value.node());
        if (r < 0) {
            if (error)
                *error = QStringLiteral("libmpv refused the option %1: %2").arg(it.key(), QString::fromUtf8(mpv_error_string(r)));
            mpv_terminate_destroy(handle);
            return nullptr;
        }
    }
    const int r = mpv_initialize(handle);
    if (r < 0) {
        if (error)
            *error = QStringLiteral("libmpv failed to start: %1").arg(QString::fromUtf8(mpv_error_string(r)));
        mpv_terminate_destroy(handle);
        return nullptr;
    }
    return std::shared_ptr<MpvCore>(new MpvCore(handle));
}

void MpvCore::useCNumbers()
{
    // libmpv refuses to start unless the C library reads and writes numbers as the C locale
    // does, and Qt gives the process the desktop's locale (zh_CN.UTF-8, de_DE.UTF-8 and the
    // like). Qt's own numbers go through QLocale and are not touched by this.
    // Players start cores on their own threads and ahead on the owner's, and setlocale frees
    // the name a query returned when another thread sets it.
    static std::mutex settingLocale;
    std::lock_guard<std::mutex> lock(settingLocale);
    const char *numeric = std::setlocale(LC_NUMERIC, nullptr);
    if (!numeric || std::strcmp(numeric, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
}

MpvCore::~MpvCore()
{
    mpv_terminate_destroy(m_handle);
}

bool MpvCore::claimRender(const void *owner)
{
    const void *expected = nullptr;
    return m_renderOwner.compare_exchange_strong(expected, owner) || expected == owner;
}

void MpvCore::releaseRender(const void *owner)
{
    const void *expected = owner;
    m_renderOwner.compare_exchange_strong(expected, nullptr);
}

void MpvCore::setAsync(const char *name, const QVariant &value)
{
    NodeBuilder node(value);
    mpv_set_property_async(m_handle, 0, name, MPV_FORMAT_NODE, node.node());
}

bool MpvCore::set(const char *name, const QVariant &value)
{
    NodeBuilder node(value);
    return mpv_set_property(m_handle, name, MPV_FORMAT_NODE, node.node()) >= 0;
}

} // namespace mediakit
