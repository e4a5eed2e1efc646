#pragma once

// Sanitizer builds only. With a display, Qt's platforms load Mesa's software GL driver (the
// offscreen platform probes GLX too) and Mesa unloads it again when the X connection closes at
// exit; LeakSanitizer then reports what the driver still held as leaks of an unknown module,
// whose frames no suppression can name. Keeping the driver loaded keeps those blocks reachable,
// so a leak report still names every real leak: the program's own exit check and the test
// programs'. Call before the application object exists.

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <initializer_list>
#endif

inline void keepGlDriverLoaded()
{
#if defined(__SANITIZE_ADDRESS__)
    for (const char *driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"})
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
#endif
}
