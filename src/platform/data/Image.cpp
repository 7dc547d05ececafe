#include "platform/data/Image.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <spng.h>

#include "platform/data/Files.h"

namespace ri {
namespace {

static_assert(sizeof(Rgba8) == 4, "pixels are copied as packed RGBA bytes");

// A file can hold at most this many bytes; a 4096 x 4096 RGBA picture stored
// without compression is about 64 MiB, so anything far past it is not a
// picture we accept.
constexpr std::uintmax_t kMaxPngFileBytes = 160u << 20;
// Largest single chunk and total ancillary-chunk cache libspng may allocate.
constexpr size_t kMaxChunkBytes = 64u << 20;
constexpr size_t kMaxChunkCache = 64u << 20;

// Frees the libspng context on each early return.
struct CtxDeleter {
  void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using CtxPtr = std::unique_ptr<spng_ctx, CtxDeleter>;

bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

std::string SpngText(const char* what, int code) { return std::string(what) + ": " + spng_strerror(code); }

uint32_t Crc32(const uint8_t* p, size_t n) {
  static const auto kTable = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) c = kTable[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Every chunk's checksum, up to IEND: a picture damaged on the way is
// refused rather than decoded into another grid. (The image data's own
// stream checksum is checked by the decoder.)
bool CheckChunkCrcs(std::span<const uint8_t> bytes, std::string* error) {
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const uint32_t length = BigEndian32(&bytes[at]);
    if (length > bytes.size() - at - 12) return true;  // a cut-off chunk: the decoder says so
    const uint8_t* type = &bytes[at + 4];
    const uint32_t stored = BigEndian32(&bytes[at + 8 + length]);
    if (Crc32(type, size_t(length) + 4) != stored) {
      return Fail(error, "PNG chunk " + std::string(reinterpret_cast<const char*>(type), 4) +
                             " is damaged (its checksum does not match)");
    }
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    at += size_t(length) + 12;
  }
  return true;
}

}  // namespace

bool DecodePng(std::span<const uint8_t> bytes, Image& out, std::string* error) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
    return Fail(error, "not a PNG picture");
  }
  if (!CheckChunkCrcs(bytes, error)) return false;
  CtxPtr ctx(spng_ctx_new(0));
  if (!ctx) return Fail(error, "out of memory decoding PNG");
  // Limits first, so a forged header never makes libspng allocate more than
  // a kMaxImageSide square picture.
  spng_set_image_limits(ctx.get(), kMaxImageSide, kMaxImageSide);
  spng_set_chunk_limits(ctx.get(), kMaxChunkBytes, kMaxChunkCache);
  int rc = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
  if (rc) return Fail(error, SpngText("PNG read failed", rc));

  spng_ihdr ihdr{};
  rc = spng_get_ihdr(ctx.get(), &ihdr);
  if (rc == SPNG_EUSER_WIDTH || rc == SPNG_EUSER_HEIGHT) {
    return Fail(error, "PNG picture larger than " + std::to_string(kMaxImageSide) + " pixels on a side");
  }
  if (rc) return Fail(error, SpngText("PNG header invalid", rc));
  if (ihdr.width == 0 || ihdr.height == 0) return Fail(error, "PNG picture is empty (0 pixels)");
  if (ihdr.width > uint32_t(kMaxImageSide) || ihdr.height > uint32_t(kMaxImageSide)) {
    return Fail(error, "PNG picture larger than " + std::to_string(kMaxImageSide) + " pixels on a side");
  }

  size_t size = 0;
  rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
  const size_t w = ihdr.width, h = ihdr.height;
  if (rc || size != w * h * 4) return Fail(error, SpngText("PNG size query failed", rc));

  // RGBA8 exactly as stored: no gamma (gAMA is not applied without
  // SPNG_DECODE_GAMMA), no colour profile, alpha straight. tRNS turns into
  // alpha, as it is part of the pixel data.
  std::vector<uint8_t> raw(size);
  rc = spng_decode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
  if (rc) return Fail(error, SpngText("PNG data invalid", rc));

  Image img{int(w), int(h)};
  // PNG rows run top-down; ours bottom-up.
  for (size_t row = 0; row < h; ++row) {
    std::memcpy(&img.pixels[(h - 1 - row) * w], raw.data() + row * w * 4, w * 4);
  }
  out = std::move(img);
  return true;
}

bool LoadPng(const std::string& path, Image& out, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadFileBytes(path, bytes, &why, kMaxPngFileBytes)) return Fail(error, why);
  if (!DecodePng(bytes, out, &why)) return Fail(error, path + ": " + why);
  return true;
}

bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string* error) {
  if (image.Empty()) return Fail(error, "cannot encode an empty picture");
  const size_t w = size_t(image.width), h = size_t(image.height);
  // The fields are public and can disagree; a short pixel vector would make the row copy read past
  // its end.
  if (image.pixels.size() != w * h) return Fail(error, "picture pixel count does not match its size");

  std::vector<uint8_t> raw(w * h * 4);
  for (size_t row = 0; row < h; ++row) {
    // The same flip in reverse: for a 2 x 3 picture, output row 0 comes from pixel 4, the start of
    // the top row.
    std::memcpy(raw.data() + row * w * 4, &image.pixels[(h - 1 - row) * w], w * 4);
  }

  CtxPtr ctx(spng_ctx_new(SPNG_CTX_ENCODER));
  if (!ctx) return Fail(error, "out of memory encoding PNG");
  // Has libspng collect the output in memory, which spng_get_png_buffer later hands over.
  spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = uint32_t(w);
  ihdr.height = uint32_t(h);
  ihdr.bit_depth = 8;
  // Eight bits and four channels match the layout of raw, so SPNG_FMT_PNG can take it unconverted.
  ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
  int rc = spng_set_ihdr(ctx.get(), &ihdr);
  // Runs only if the header was accepted, so rc keeps the first error. Finalizing writes the end
  // chunk that completes the PNG.
  if (!rc) rc = spng_encode_image(ctx.get(), raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
  if (rc) return Fail(error, SpngText("PNG encode failed", rc));
  size_t len = 0;
  // The buffer now belongs to this function and must be released with free on both paths.
  void* png = spng_get_png_buffer(ctx.get(), &len, &rc);
  if (!png || rc) {
    std::free(png);
    return Fail(error, SpngText("PNG encode failed", rc));
  }
  const auto* p = static_cast<const uint8_t*>(png);
  out.assign(p, p + len);
  std::free(png);
  return true;
}

bool SavePng(const std::string& path, const Image& image, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!EncodePng(image, bytes, error)) return false;
  return WriteFileAtomic(path, bytes, error);
}

}  // namespace ri
