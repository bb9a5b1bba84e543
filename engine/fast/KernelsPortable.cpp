// The band kernel in plain C++, for any processor; the compiler vectorises
// the lane loops where it can.
#include <cstdint>

#include "engine/core/Int32Wrap.h"
#include "engine/fast/KernelDispatch.h"

namespace mirel::fast {
namespace {

// Supplies the operations that Band.h needs over a plain array of eight lanes. Vector results are
// built lane by lane through Each; comparisons go through Where, which packs them into a mask
// whose bits above bit 7 stay clear.
struct Portable {
  static constexpr std::size_t kLanes = 8;
  struct Vec {
    std::int32_t lane[kLanes];
  };
  using Mask = std::uint32_t;  // bit r for lane r

  template <class F>
  static Vec Each(F f) {
    Vec out;
    for (std::size_t r = 0; r < kLanes; ++r) out.lane[r] = f(r);
    return out;
  }
  template <class F>
  static Mask Where(F f) {
    Mask out = 0;
    for (std::size_t r = 0; r < kLanes; ++r) out |= static_cast<Mask>(f(r) ? 1 : 0) << r;
    return out;
  }

  static Vec Load(const std::int32_t* p) {
    return Each([p](std::size_t r) { return p[r]; });
  }
  static void Store(std::int32_t* p, Vec v) {
    for (std::size_t r = 0; r < kLanes; ++r) p[r] = v.lane[r];
  }
  static Vec Broadcast(std::int32_t x) {
    return Each([x](std::size_t) { return x; });
  }
  static Vec Add(Vec a, Vec b) {
    // The vector instructions of the other kernels wrap on overflow, while overflow in a plain
    // signed addition is undefined, so the sum goes through WrapAdd.
    return Each([&](std::size_t r) { return WrapAdd(a.lane[r], b.lane[r]); });
  }
  static Vec Max(Vec a, Vec b) {
    return Each([&](std::size_t r) { return a.lane[r] > b.lane[r] ? a.lane[r] : b.lane[r]; });
  }
  static Mask Greater(Vec a, Vec b) {
    return Where([&](std::size_t r) { return a.lane[r] > b.lane[r]; });
  }
  static Mask Equal(Vec a, Vec b) {
    return Where([&](std::size_t r) { return a.lane[r] == b.lane[r]; });
  }
  static Vec Select(Mask m, Vec ifSet, Vec ifClear) {
    return Each([&](std::size_t r) { return (m >> r) & 1 ? ifSet.lane[r] : ifClear.lane[r]; });
  }
  static Mask And(Mask a, Mask b) { return a & b; }
  static Mask AndNot(Mask a, Mask b) { return a & ~b; }
  static Mask Or(Mask a, Mask b) { return a | b; }
  // Without the final and, Not(0xFF) would be 0xFFFFFF00, and Any would report a set lane where
  // there is none.
  static Mask Not(Mask a) { return ~a & ((1u << kLanes) - 1); }
  static bool Any(Mask m) { return m != 0; }
  static std::uint32_t Bits(Mask m) { return m; }
  // Lane 0 takes the last lane of prev, lane r the lane r - 1 of v.
  static Vec ShiftIn(Vec v, Vec prev) {
    // With prev holding 0 to 7 and v holding 10 to 17, the result is 7, 10, 11 and so on up to 16.
    return Each([&](std::size_t r) { return r == 0 ? prev.lane[kLanes - 1] : v.lane[r - 1]; });
  }
  // Touches *p alone, so unlike the AVX stores it needs no room in the buffer before p.
  static void StoreLast(std::int32_t* p, Vec v) { *p = v.lane[kLanes - 1]; }
  static Vec Gather(const std::int32_t* table, Vec index) {
    // Every lane of index must be a valid subscript of table.
    return Each([&](std::size_t r) { return table[index.lane[r]]; });
  }
};

}  // namespace
}  // namespace mirel::fast

#include "engine/fast/Band.h"

namespace mirel::fast {

BandKernels PortableKernels() { return KernelsOf<Portable, 1>(); }

}  // namespace mirel::fast
