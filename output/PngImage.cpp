/*
 * Builds a PNG in memory and turns bytes into text. GreyPng filters the rows, compresses them with
 * zlib and has AppendChunk wrap header, pixel data and end marker, in the order the format
 * demands, after the 8-byte signature. Base64 is independent of it and takes whatever bytes it is
 * given.
 */
#include "PngImage.h"

#include <zlib.h>

#include <new>

namespace mirel {
namespace {

void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The length counts the data alone, but the checksum covers type and data together, which is why
// typeAt is taken after the length is written.
void AppendChunk(std::string& out, std::string_view type, std::string_view data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.append(type).append(data);
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  AppendBigEndian(out, static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(type.size() + data.size()))));
}

}  // namespace

std::string GreyPng(std::size_t width, std::size_t height, const std::vector<std::uint8_t>& pixels) {
  // Each row after a filter byte: 2, each byte less the one above, which
  // leaves runs of zeros wherever rows repeat.
  std::string rows;
  rows.reserve(height * (width + 1));
  for (std::size_t y = 0; y < height; ++y) {
    rows += '\2';
    for (std::size_t x = 0; x < width; ++x) {
      // The row above the first counts as zeros. The difference wraps modulo 256, as the filter
      // expects: 10 below 250 is stored as 16, and a decoder's 250 + 16 wraps back to 10.
      const std::uint8_t above = y > 0 ? pixels[(y - 1) * width + x] : 0;
      rows += static_cast<char>(static_cast<std::uint8_t>(pixels[y * width + x] - above));
    }
  }
  // This is the worst case; compress2 replaces packedSize with the bytes really used, and the
  // resize below cuts off the rest.
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(rows.data()),
                static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::bad_alloc();
  packed.resize(packedSize);

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(width));
  AppendBigEndian(header, static_cast<std::uint32_t>(height));
  // The length is passed because the string holds null bytes, at which it would otherwise end.
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8 bits, grey, deflate, adaptive filters, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  return png;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t k = 0; k < bytes.size(); k += 3) {
    // Three bytes fill 24 bits, read as four 6-bit digits; missing bytes count as zero and their
    // digits become "=". The single byte "M" (77) gives digits 19 and 16, so "TQ==".
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[k])) << 16;
    if (k + 1 < bytes.size()) group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[k + 1])) << 8;
    if (k + 2 < bytes.size()) group |= static_cast<std::uint8_t>(bytes[k + 2]);
    text += kDigits[(group >> 18) & 63];
    text += kDigits[(group >> 12) & 63];
    text += k + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
    text += k + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

}  // namespace mirel
