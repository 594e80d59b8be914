// Sanitizer settings built into every sanitized test and benchmark program;
// ASAN_OPTIONS still overrides them.
//
// intercept_tls_get_addr=0: the runtime guesses the bounds of a library's
// thread-local block from what it takes for glibc's header 16 bytes before
// it. When a block allocated on the heap happens to start 16 bytes into a
// page, the guess reads heap bytes as bounds and LeakSanitizer's scan at exit
// crashes. Whether it happens depends only on the heap layout, which the
// process locale shifts (the JPEG library's block, with no locale set). The
// blocks stay reachable through the thread's own block, so leak checking
// still sees what they point to.
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <initializer_list>

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Mesa unloads its software driver when the program closes its display, and
// what the driver's own globals held then reads as leaked at exit. Under the
// X11 platform (where the tests use OpenGL) the driver is loaded first and
// kept, so that the leak check still sees its memory held.
namespace {

[[maybe_unused]] const bool g_softwareDriverKept = [] {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || std::strcmp(platform, "xcb") != 0)
        return false;
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so",
                             "/usr/lib/dri/swrast_dri.so"}) {
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE))
            return true;
    }
    return false;
}();

} // namespace
