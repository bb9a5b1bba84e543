// The band kernel on AVX2: eight lanes a vector, two vectors a band.
// Compiled with -mavx2; called only where the processor has it.
#include "engine/fast/KernelDispatch.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstdint>

namespace mirel::fast {
namespace {

struct Avx2 {
  static constexpr std::size_t kLanes = 8;
  using Vec = __m256i;
  using Mask = __m256i;  // all bits of a lane set or clear

  static Vec Load(const std::int32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(std::int32_t* p, Vec v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static Vec Broadcast(std::int32_t x) { return _mm256_set1_epi32(x); }
  static Vec Add(Vec a, Vec b) { return _mm256_add_epi32(a, b); }
  static Vec Max(Vec a, Vec b) { return _mm256_max_epi32(a, b); }
  static Mask Greater(Vec a, Vec b) { return _mm256_cmpgt_epi32(a, b); }
  static Mask Equal(Vec a, Vec b) { return _mm256_cmpeq_epi32(a, b); }
  static Vec Select(Mask m, Vec ifSet, Vec ifClear) { return _mm256_blendv_epi8(ifClear, ifSet, m); }
  static Mask And(Mask a, Mask b) { return _mm256_and_si256(a, b); }
  static Mask AndNot(Mask a, Mask b) { return _mm256_andnot_si256(b, a); }
  static Mask Or(Mask a, Mask b) { return _mm256_or_si256(a, b); }
  static Mask Not(Mask a) { return _mm256_xor_si256(a, _mm256_set1_epi32(-1)); }
  static bool Any(Mask m) { return _mm256_movemask_ps(_mm256_castsi256_ps(m)) != 0; }
  static std::uint32_t Bits(Mask m) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(m)));
  }
  // Lane 0 takes the last lane of prev, lane r the lane r - 1 of v.
  static Vec ShiftIn(Vec v, Vec prev) {
    // (prev high half, v low half), then each half moved up by one lane.
    return _mm256_alignr_epi8(v, _mm256_permute2x128_si256(prev, v, 0x21), 12);
  }
  // A masked store of the last lane alone: p - 7 must lie in the buffer.
  static void StoreLast(std::int32_t* p, Vec v) {
    _mm256_maskstore_epi32(p - 7, _mm256_setr_epi32(0, 0, 0, 0, 0, 0, 0, -1), v);
  }
  static Vec Gather(const std::int32_t* table, Vec index) { return _mm256_i32gather_epi32(table, index, 4); }
};

}  // namespace
}  // namespace mirel::fast

#include "engine/fast/Band.h"

namespace mirel::fast {

BandKernels Avx2Kernels() { return KernelsOf<Avx2, 2>(); }

}  // namespace mirel::fast

#else

namespace mirel::fast {

BandKernels Avx2Kernels() { return PortableKernels(); }

}  // namespace mirel::fast

#endif
