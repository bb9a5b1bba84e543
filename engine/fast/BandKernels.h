#pragma once

#include <vector>

#include "engine/fast/BandInput.h"

namespace mirel::fast {

// Instruction sets, from the plainest up; every level includes the ones below.
enum class SimdLevel { Portable, Sse41, Avx2, Avx512 };

const char* SimdLevelName(SimdLevel level);

// The highest level that this processor and operating system support.
SimdLevel BestSimdLevel();

// Every level that this processor can run, from Portable up.
std::vector<SimdLevel> SupportedSimdLevels();

// The kernels of one level; only call those of a supported level.
BandKernels KernelsFor(SimdLevel level);

// One per instruction set, each in its own source file.
BandKernels PortableKernels();
BandKernels Sse41Kernels();
BandKernels Avx2Kernels();
BandKernels Avx512Kernels();

}  // namespace mirel::fast
