#pragma once

#include <cstdint>
#include <optional>

#include "ByteReader.h"

namespace mirel {

// At most this many characters, a sign included, make up one number.
inline constexpr int kMatrixNumberWidth = 15;

// Reads one integer of a matrix file at the reader's position: an optional
// sign and digits in automatic base ("0x" or "0X" hexadecimal, a leading "0"
// octal, otherwise decimal). The number ends at the first byte that cannot
// continue it or after kMatrixNumberWidth bytes; that byte stays unread. A
// value beyond the signed 32-bit range gives the nearest limit. Nothing when
// the field does not begin with a digit (after the sign, if any).
std::optional<std::int32_t> ReadMatrixInteger(ByteReader& in);

}  // namespace mirel
