#pragma once
// The vector instruction sets the library's kernels choose at run time: the
// program is built for any x86-64. Each answer is fixed on its first call.

namespace BM_Cpu {
// SSSE3 (byte shuffles), where the processor has it.
bool UseSsse3();
// AVX2 where the processor has it, unless CELVANE_NO_AVX2 is in the
// environment (the tests run both).
bool UseAvx2();
// AVX-512 with byte and word lanes where the processor has it, unless
// CELVANE_NO_AVX512 (or CELVANE_NO_AVX2) is set.
bool UseAvx512();
} // namespace BM_Cpu
