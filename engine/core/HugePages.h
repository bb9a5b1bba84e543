#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

namespace mirel {

// Asks the system to back the whole 2 MiB pages inside a buffer with huge
// pages, where it offers them on request (Linux's transparent huge pages in
// their madvise mode, the default of many distributions). A table of
// hundreds of megabytes written once otherwise takes a page fault every
// 4 KiB: they took three quarters of the unit alignment's time. Elsewhere,
// and where the system declines, the buffer stays as it is.
void AdviseHugePages(void* buffer, std::size_t bytes);

// For the arrays as long as a record, of many megabytes: zeros from calloc,
// which takes fresh memory from the system untouched, with the advice. The
// vector's elements are left as they are, so that a page that nothing writes
// is never written, nor backed by memory of its own.
template <class T>
struct ZeroedAllocator {
  using value_type = T;

  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    void* buffer = std::calloc(count, sizeof(T));
    if (buffer == nullptr) throw std::bad_alloc();
    AdviseHugePages(buffer, count * sizeof(T));
    return static_cast<T*>(buffer);
  }
  void deallocate(T* buffer, std::size_t) noexcept { std::free(buffer); }
  template <class U>
  void construct(U* element) noexcept {
    ::new (static_cast<void*>(element)) U;
  }

  friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) = default;
};

// A vector of zeros as long as it grows, but for what is written.
template <class T>
using ZeroedVector = std::vector<T, ZeroedAllocator<T>>;

}  // namespace mirel
