// Sanitizer settings built into every sanitized program (tests, benchmarks,
// and the program itself in the test build); ASAN_OPTIONS still overrides
// them.
//
// intercept_tls_get_addr=0: the runtime guesses the bounds of a library's
// thread-local block from what it takes for glibc's header 16 bytes before
// it. When a block allocated on the heap happens to start 16 bytes into a
// page, the guess reads heap bytes as bounds and LeakSanitizer's scan at exit
// crashes. Whether it happens depends only on the heap layout, which the
// process locale shifts (the JPEG library's block, with no locale set). The
// blocks stay reachable through the thread's own block, so leak checking
// still sees what they point to.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Libraries stay loaded until the process ends: the OpenGL driver, which Mesa
// unloads when the display closes, keeps blocks of its own set-up that the
// leak check at exit could name only while the driver is still there
// (scripts/lsan.supp lists what such libraries keep).
extern "C" int dlclose(void*)
{
    return 0;
}
