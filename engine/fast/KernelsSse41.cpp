// The band kernel on SSE4.1: four lanes a vector, two vectors a band.
// Compiled with -msse4.1; called only where the processor has it.
#include "engine/fast/KernelDispatch.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>

namespace mirel::fast {
namespace {

struct Sse41 {
  static constexpr std::size_t kLanes = 4;
  using Vec = __m128i;
  using Mask = __m128i;  // all bits of a lane set or clear

  static Vec Load(const std::int32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(std::int32_t* p, Vec v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static Vec Broadcast(std::int32_t x) { return _mm_set1_epi32(x); }
  static Vec Add(Vec a, Vec b) { return _mm_add_epi32(a, b); }
  static Vec Max(Vec a, Vec b) { return _mm_max_epi32(a, b); }
  static Mask Greater(Vec a, Vec b) { return _mm_cmpgt_epi32(a, b); }
  static Mask Equal(Vec a, Vec b) { return _mm_cmpeq_epi32(a, b); }
  static Vec Select(Mask m, Vec ifSet, Vec ifClear) { return _mm_blendv_epi8(ifClear, ifSet, m); }
  static Mask And(Mask a, Mask b) { return _mm_and_si128(a, b); }
  static Mask AndNot(Mask a, Mask b) { return _mm_andnot_si128(b, a); }
  static Mask Or(Mask a, Mask b) { return _mm_or_si128(a, b); }
  static Mask Not(Mask a) { return _mm_xor_si128(a, _mm_set1_epi32(-1)); }
  static bool Any(Mask m) { return !_mm_testz_si128(m, m); }
  static std::uint32_t Bits(Mask m) { return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(m))); }
  // Lane 0 takes the last lane of prev, lane r the lane r - 1 of v.
  static Vec ShiftIn(Vec v, Vec prev) { return _mm_alignr_epi8(v, prev, 12); }
  static void StoreLast(std::int32_t* p, Vec v) { *p = _mm_extract_epi32(v, 3); }
  static Vec Gather(const std::int32_t* table, Vec index) {
    return _mm_setr_epi32(table[_mm_extract_epi32(index, 0)], table[_mm_extract_epi32(index, 1)],
                          table[_mm_extract_epi32(index, 2)], table[_mm_extract_epi32(index, 3)]);
  }
};

}  // namespace
}  // namespace mirel::fast

#include "engine/fast/Band.h"

namespace mirel::fast {

BandKernels Sse41Kernels() { return KernelsOf<Sse41, 2>(); }

}  // namespace mirel::fast

#else

namespace mirel::fast {

BandKernels Sse41Kernels() { return PortableKernels(); }

}  // namespace mirel::fast

#endif
