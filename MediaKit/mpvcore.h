#pragma once

#include <QString>
#include <QVariant>
#include <atomic>
#include <memory>

struct mpv_handle;

namespace mediakit {

// One libmpv instance. Shared between its player and the renderer that draws it, so that the
// renderer can free its render context before the instance goes: the last owner terminates it.
class MpvCore
{
public:
    // Creates and initialises an instance with `options` (libmpv option names and values) set
    // before initialisation; null with `error` filled when libmpv refuses.
    static std::shared_ptr<MpvCore> create(const QVariantHash &options, QString *error);
    // Gives the process the C locale's numbers, which libmpv needs to start. It sets a
    // process-wide locale; safe from any thread, as cores start on several.
    static void useCNumbers();
    ~MpvCore();
    MpvCore(const MpvCore &) = delete;
    MpvCore &operator=(const MpvCore &) = delete;

    mpv_handle *handle() const { return m_handle; }

    // libmpv allows one render context per instance; a renderer claims the right to make it.
    bool claimRender(const void *owner);
    void releaseRender(const void *owner);
    // A renderer holds the render context.
    bool hasRenderer() const { return m_renderOwner.load() != nullptr; }

    // Sets a property without waiting (any thread, the render thread excepted).
    void setAsync(const char *name, const QVariant &value);
    // Sets a property and waits until libmpv has taken it (never on libmpv's own threads).
    bool set(const char *name, const QVariant &value);

private:
    explicit MpvCore(mpv_handle *handle) : m_handle(handle) {}

    mpv_handle *m_handle;
    std::atomic<const void *> m_renderOwner{nullptr};
};

} // namespace mediakit
