// The band kernel on AVX-512: sixteen lanes a vector, two vectors a band.
// Compiled with -mavx512f; called only where the processor has it.
#include "engine/fast/KernelDispatch.h"

#if defined(__x86_64__) || defined(__i386__)

// GCC 12 fills the unused operands of some AVX-512 intrinsics with a value
// that is undefined on purpose, and then warns that it may be uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <immintrin.h>

#include <cstdint>

namespace mirel::fast {
namespace {

struct Avx512 {
  static constexpr std::size_t kLanes = 16;
  using Vec = __m512i;
  using Mask = __mmask16;

  static Vec Load(const std::int32_t* p) { return _mm512_loadu_si512(p); }
  static void Store(std::int32_t* p, Vec v) { _mm512_storeu_si512(p, v); }
  static Vec Broadcast(std::int32_t x) { return _mm512_set1_epi32(x); }
  static Vec Add(Vec a, Vec b) { return _mm512_add_epi32(a, b); }
  static Vec Max(Vec a, Vec b) { return _mm512_max_epi32(a, b); }
  static Mask Greater(Vec a, Vec b) { return _mm512_cmpgt_epi32_mask(a, b); }
  static Mask Equal(Vec a, Vec b) { return _mm512_cmpeq_epi32_mask(a, b); }
  static Vec Select(Mask m, Vec ifSet, Vec ifClear) { return _mm512_mask_blend_epi32(m, ifClear, ifSet); }
  static Mask And(Mask a, Mask b) { return _mm512_kand(a, b); }
  static Mask AndNot(Mask a, Mask b) { return _mm512_kandn(b, a); }
  static Mask Or(Mask a, Mask b) { return _mm512_kor(a, b); }
  static Mask Not(Mask a) { return _mm512_knot(a); }
  static bool Any(Mask m) { return m != 0; }
  static std::uint32_t Bits(Mask m) { return m; }
  // Lane 0 takes the last lane of prev, lane r the lane r - 1 of v.
  static Vec ShiftIn(Vec v, Vec prev) { return _mm512_alignr_epi32(v, prev, 15); }
  // A masked store of the last lane alone: p - 15 must lie in the buffer.
  static void StoreLast(std::int32_t* p, Vec v) { _mm512_mask_storeu_epi32(p - 15, 0x8000, v); }
// Unoptimised, GCC 12 expands the gather to a call that takes its mask as a
// signed short.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
  static Vec Gather(const std::int32_t* table, Vec index) { return _mm512_i32gather_epi32(index, table, 4); }
#pragma GCC diagnostic pop
};

}  // namespace
}  // namespace mirel::fast

#include "engine/fast/Band.h"

namespace mirel::fast {

BandKernels Avx512Kernels() { return KernelsOf<Avx512, 2>(); }

}  // namespace mirel::fast

#else

namespace mirel::fast {

BandKernels Avx512Kernels() { return PortableKernels(); }

}  // namespace mirel::fast

#endif
