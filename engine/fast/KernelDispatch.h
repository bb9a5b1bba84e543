#pragma once

#include "engine/fast/BandInput.h"
#include "mirel/Analysis.h"

// The one place that picks a kernel for an instruction set; each set's
// kernels are compiled in a source file of their own.
namespace mirel::fast {

// The kernels of one level; only call those of a supported level.
BandKernels KernelsFor(SimdLevel level);

BandKernels PortableKernels();
BandKernels Sse41Kernels();
BandKernels Avx2Kernels();
BandKernels Avx512Kernels();

}  // namespace mirel::fast
