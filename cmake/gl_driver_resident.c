/* Preloaded into the OpenGL tests of the sanitized build only.
 *
 * Mesa's software driver keeps a few allocations for the life of the process
 * (its JIT's), reachable from the driver's own globals. libGL unloads the
 * driver at exit, before LeakSanitizer looks, so those blocks then look
 * leaked and come from an unknown module that no suppression can name.
 * Keeping the OpenGL drivers loaded until the process ends leaves them
 * reachable; every other library is closed as usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stddef.h>
#include <string.h>

static int is_gl_driver(void* handle)
{
    struct link_map* map = NULL;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == NULL || map->l_name == NULL)
        return 0;
    return strstr(map->l_name, "/dri/") != NULL || strstr(map->l_name, "libGLX_mesa") != NULL;
}

int dlclose(void* handle)
{
    static int (*real_dlclose)(void*) = NULL;
    if (handle != NULL && is_gl_driver(handle))
        return 0;
    if (real_dlclose == NULL)
        real_dlclose = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
    return real_dlclose != NULL ? real_dlclose(handle) : -1;
}
