// Sanitizer builds only. Mesa unloads its software GL driver when the X connection closes at
// exit, and LeakSanitizer then reports what the driver still held as leaks of an unknown
// module. Keeping the driver loaded keeps those blocks reachable, so that a leak report names
// real leaks.

#if defined(__SANITIZE_ADDRESS__)

#include <dlfcn.h>
#include <initializer_list>

namespace {

const bool g_driverKept = [] {
    for (const char *driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();

} // namespace

#endif
