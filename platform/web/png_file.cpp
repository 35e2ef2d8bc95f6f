// PNG files without libpng, which the web toolchain lacks: the image data
// goes into the file uncompressed (deflate's stored blocks), which every
// reader takes. Only the headless scripts' shots use it there.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files/png.h"

namespace briko {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The inversions at both ends cancel out between calls, so passing an earlier result as crc
// continues the checksum over further bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  // Built once, on the first call: each entry is the effect of shifting one byte value through the
  // polynomial bit by bit.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// PNG's integers and the zlib checksum are stored with the highest byte first, unlike the block
// lengths in StoredZlib.
void PutBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The type must have four characters. The checksum covers type and data but not the length, hence
// the start noted after the length is written. It is an index because the inserts may move the
// buffer.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  std::size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// A zlib stream of stored blocks.
Bytes StoredZlib(const Bytes& raw) {
  // Deflate with no preset dictionary. Read as one 16-bit number, the two header bytes must be a
  // multiple of 31: 0x7801 is 30721, or 31 * 991.
  Bytes out{0x78, 0x01};
  constexpr std::size_t BlockLimit = 65535;
  std::size_t at = 0;
  // The body runs at least once, so empty input still gets its final block. 100000 bytes become
  // blocks of 65535 and 34465.
  do {
    std::size_t length = std::min(BlockLimit, raw.size() - at);
    bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);
    // The length goes low byte first and then again inverted, as the format demands. Its 16 bits
    // are what set BlockLimit.
    out.push_back(static_cast<std::uint8_t>(length));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length));
    out.push_back(static_cast<std::uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // Adler-32 over the uncompressed bytes; reducing at every step keeps both sums within 16 bits
  // for the packing below.
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(out, (b << 16) | a);
  return out;
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb) {
  if (width <= 0 || height <= 0) return false;
  Bytes header;
  PutBigEndian(header, static_cast<std::uint32_t>(width));
  PutBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
  Bytes raw;
  std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    // Each row begins with its filter type, so 320 by 200 pixels give 200 * 961 = 192200 bytes.
    raw.push_back(0);  // no filter
    const std::uint8_t* row = rgb + static_cast<std::size_t>(y) * rowBytes;
    raw.insert(raw.end(), row, row + rowBytes);
  }
  Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", StoredZlib(raw));
  PutChunk(file, "IEND", {});
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  // The file is closed even after a short write, and a failed close counts as failure because
  // buffered bytes may only be written then.
  return std::fclose(out) == 0 && ok;
}

}  // namespace briko
