/*
 * Checks buffer sizes before memory is asked for, then obtains the buffers. A size that overflows,
 * exceeds the run's limit or cannot be allocated surfaces as std::bad_alloc or its subclass
 * BufferLimitExceeded, so one handler can catch them all; the functions that return an optional
 * give nothing instead.
 */
#include "WorkBuffers.h"

#include <new>

#include "AvailableMemory.h"

namespace mirel {

std::optional<std::size_t> CheckedProduct(std::size_t a, std::size_t b) {
  // Dividing the maximum keeps the test itself from overflowing, and a zero a skips the division.
  // With a = 4 and a 64-bit size_t, b may be at most 2^62 - 1.
  if (a != 0 && b > std::numeric_limits<std::size_t>::max() / a) return std::nullopt;
  return a * b;
}

std::optional<std::size_t> Int32BufferBytes(std::size_t count, const RunLimits& limits) {
  const auto bytes = CheckedProduct(count, sizeof(std::int32_t));
  if (!bytes || *bytes > limits.maxBufferBytes) return std::nullopt;
  return bytes;
}

std::size_t RequireInt32BufferBytes(std::size_t count, const RunLimits& limits) {
  const auto bytes = CheckedProduct(count, sizeof(std::int32_t));
  if (!bytes) throw std::bad_alloc();
  RequireWithinLimit(*bytes, limits);
  return *bytes;
}

void RequireWithinLimit(std::uint64_t bytes, const RunLimits& limits) {
  if (bytes > limits.maxBufferBytes) throw BufferLimitExceeded(bytes, limits.maxBufferBytes);
}

std::size_t TotalBytes(std::initializer_list<std::size_t> sizes) {
  std::size_t total = 0;
  for (std::size_t size : sizes) {
    if (size > std::numeric_limits<std::size_t>::max() - total) throw std::bad_alloc();
    total += size;
  }
  return total;
}

bool FitsAvailableMemory(std::size_t bytes, std::optional<std::uint64_t> available) {
  return !available || bytes <= *available;
}

void EnsureMemoryAvailable(std::size_t bytes) {
  if (!FitsAvailableMemory(bytes, AvailableMemoryBytes())) throw std::bad_alloc();
}

Int32Buffer ObtainInt32Buffer(std::size_t count, const RunLimits& limits) {
  // Called only for its throws: the byte count is dropped, but a refused count never reaches new.
  RequireInt32BufferBytes(count, limits);
  Int32Buffer buffer(new (std::nothrow) std::int32_t[count]);
  if (!buffer) throw std::bad_alloc();
  return buffer;
}

std::size_t BufferCount(std::size_t count1, std::size_t count2) {
  const auto count = CheckedProduct(count1, count2);
  if (!count) throw std::bad_alloc();
  return *count;
}

}  // namespace mirel
