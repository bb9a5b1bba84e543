/*
 * Turns the bytes of a PNG file into pixels that tests can compare one by one. DecodePng walks the
 * chunks, takes the layout from IHDR and gathers the IDAT data, then inflates it with zlib, undoes
 * the row filters and widens each pixel to four bytes. A wrong signature, an unsupported layout or
 * data that does not inflate to the expected size throws std::runtime_error.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirel::test {

// The pixels of a PNG file of 8-bit channels (grey, grey and alpha, RGB or
// RGBA; not interlaced), as RGBA.
struct PngPixels {
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> rgba;

  std::uint32_t At(std::size_t x, std::size_t y) const {  // 0xRRGGBB
    // Rows follow each other without padding: at width 10, pixel (3, 2) starts at byte (2 * 10 +
    // 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(y * width + x) * 4];
    return static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
  }
};

inline std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Without the cast, a byte from 0x80 up would be sign-extended where char is signed and
  // overwrite the higher bits.
  for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<std::uint8_t>(bytes[at + k]);
  return value;
}

inline PngPixels DecodePng(const std::string& file) {
  if (file.size() < 8 || file.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0)
    throw std::runtime_error("not a PNG file");
  PngPixels image;
  std::size_t channels = 0;
  std::string packed;
  for (std::size_t at = 8; at + 8 <= file.size();) {
    const std::uint32_t length = BigEndian(file, at);
    const std::string type = file.substr(at + 4, 4);
    const std::string data = file.substr(at + 8, length);
    // Besides its data a chunk has a length, a type and a checksum, 4 bytes each.
    at += 12 + length;
    if (type == "IHDR") {
      image.width = BigEndian(data, 0);
      image.height = BigEndian(data, 4);
      const int depth = data[8], colour = data[9], interlace = data[12];
      // Palette images (colour type 3) get 0 here, so the next line refuses them.
      channels = colour == 0 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : colour == 6 ? 4 : 0;
      if (depth != 8 || channels == 0 || interlace != 0) throw std::runtime_error("a PNG layout this reader lacks");
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of one zlib stream, so they inflate only once joined.
      packed += data;
    }
  }
  const std::size_t stride = image.width * channels;
  // Each row has one filter byte before its pixels.
  std::vector<std::uint8_t> raw(image.height * (stride + 1));
  uLongf rawSize = static_cast<uLongf>(raw.size());
  const auto* source = reinterpret_cast<const Bytef*>(packed.data());
  if (uncompress(raw.data(), &rawSize, source, static_cast<uLong>(packed.size())) != Z_OK || rawSize != raw.size())
    throw std::runtime_error("damaged PNG data");
  // Undo each row's filter.
  std::vector<std::uint8_t> pixels(image.height * stride);
  for (std::size_t y = 0; y < image.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    for (std::size_t x = 0; x < stride; ++x) {
      // The neighbours left, above and above left must already be unfiltered, hence the order of
      // the loops; outside the image they count as 0.
      const int a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const int b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const int c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      int predicted = 0;
      if (filter == 1) predicted = a;
      if (filter == 2) predicted = b;
      if (filter == 3) predicted = (a + b) / 2;
      if (filter == 4) {
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        // Ties prefer a, then b. With a = 10, b = 20, c = 12, p is 18 and the distances are 8, 2
        // and 6, so b is taken.
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      // The sum wraps modulo 256: 250 + 10 gives 4.
      pixels[y * stride + x] = static_cast<std::uint8_t>(raw[y * (stride + 1) + 1 + x] + predicted);
    }
  }
  image.rgba.resize(image.width * image.height * 4);
  for (std::size_t k = 0; k < image.width * image.height; ++k) {
    const std::uint8_t* p = &pixels[k * channels];
    const bool grey = channels < 3;
    image.rgba[k * 4] = p[0];
    // In a grey image p[1] is alpha or the next pixel, so p[0] is repeated.
    image.rgba[k * 4 + 1] = grey ? p[0] : p[1];
    image.rgba[k * 4 + 2] = grey ? p[0] : p[2];
    image.rgba[k * 4 + 3] = channels == 2 ? p[1] : channels == 4 ? p[3] : 255;
  }
  return image;
}

}  // namespace mirel::test
