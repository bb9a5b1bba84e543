/*
 * Picks the instruction set at run time and maps a level to its name and its kernels.
 */
#include "KernelDispatch.h"

namespace mirel {

const char* SimdLevelName(SimdLevel level) {
  switch (level) {
    case SimdLevel::Avx512: return "AVX-512";
    case SimdLevel::Avx2: return "AVX2";
    case SimdLevel::Sse41: return "SSE4.1";
    case SimdLevel::Portable: break;
  }
  return "portable";
}

SimdLevel BestSimdLevel() {
#if defined(__x86_64__) || defined(__i386__)
  // Needed before the checks if this runs ahead of static constructors, and harmless otherwise.
  __builtin_cpu_init();
  // Tested from the highest down, as a processor with AVX-512 passes the lower tests too.
  if (__builtin_cpu_supports("avx512f")) return SimdLevel::Avx512;
  if (__builtin_cpu_supports("avx2")) return SimdLevel::Avx2;
  if (__builtin_cpu_supports("sse4.1")) return SimdLevel::Sse41;
#endif
  return SimdLevel::Portable;
}

std::vector<SimdLevel> SupportedSimdLevels() {
  std::vector<SimdLevel> levels;
  for (SimdLevel level : {SimdLevel::Portable, SimdLevel::Sse41, SimdLevel::Avx2, SimdLevel::Avx512})
    if (level <= BestSimdLevel()) levels.push_back(level);
  return levels;
}

namespace fast {

BandKernels KernelsFor(SimdLevel level) {
  // The level is not checked against the processor here, so callers must pass a supported one.
  switch (level) {
    case SimdLevel::Avx512: return Avx512Kernels();
    case SimdLevel::Avx2: return Avx2Kernels();
    case SimdLevel::Sse41: return Sse41Kernels();
    case SimdLevel::Portable: break;
  }
  return PortableKernels();
}

}  // namespace fast
}  // namespace mirel
