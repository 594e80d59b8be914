/*
 * Asks the processor through compiler builtins and keeps each answer in a function-local static,
 * initialised once even when threads race; other targets get false.
 */
#include "BM_Cpu.h"

#include <cstdlib>

bool BM_Cpu::UseSsse3()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool use = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("ssse3") != 0;
    }();
    return use;
#else
    return false;
#endif
}

bool BM_Cpu::UseAvx2()
{
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool use = [] {
        __builtin_cpu_init();
        // Only the variable's presence counts, so CELVANE_NO_AVX2=0 also gives false.
        return __builtin_cpu_supports("avx2") && std::getenv("CELVANE_NO_AVX2") == nullptr;
    }();
    return use;
#else
    return false;
#endif
}

bool BM_Cpu::UseAvx512()
{
#if defined(__x86_64__) && defined(__GNUC__)
    // UseAvx2 goes first because its initialiser runs __builtin_cpu_init, which is not called
    // here.
    static const bool use = UseAvx2() && __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl") &&
                            std::getenv("CELVANE_NO_AVX512") == nullptr;
    return use;
#else
    return false;
#endif
}
