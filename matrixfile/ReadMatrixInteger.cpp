#include "ReadMatrixInteger.h"

#include <algorithm>
#include <limits>

namespace mirel {
namespace {

// The value of c as a digit of base, or -1.
int DigitValue(int c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> ReadMatrixInteger(ByteReader& in) {
  int budget = kMatrixNumberWidth;
  bool negative = false;
  if (in.Peek() == '+' || in.Peek() == '-') {
    negative = in.Get() == '-';
    --budget;
  }
  if (DigitValue(in.Peek(), 10) < 0) return std::nullopt;

  int base = 10;
  if (in.Peek() == '0') {
    in.Get();
    --budget;
    base = 8;
    // With one byte of look-ahead "0x" is taken before knowing whether a
    // hexadecimal digit follows; alone it reads as 0.
    if (in.Peek() == 'x' || in.Peek() == 'X') {
      in.Get();
      --budget;
      base = 16;
    }
  }
  // Fifteen characters hold at most 13 hexadecimal digits (52 bits), so the
  // value cannot overflow 64 bits before it is clamped.
  std::int64_t value = 0;
  for (; budget > 0 && DigitValue(in.Peek(), base) >= 0; --budget) value = value * base + DigitValue(in.Get(), base);
  if (negative) value = -value;
  value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(value);
}

}  // namespace mirel
