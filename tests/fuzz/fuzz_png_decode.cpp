// Fuzzes the picture decoder: arbitrary bytes as a PNG file. A decode either
// fails with a reason and leaves the output alone, or gives a picture within
// the size limits that encodes and decodes back to the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/data/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ri::Image out(1, 1, ri::Rgba8{9, 9, 9, 9});
  std::string error;
  if (!ri::DecodePng(std::span(data, size), out, &error)) {
    if (error.empty()) std::abort();
    if (out.width != 1 || out.height != 1 || !(out.At(0, 0) == ri::Rgba8{9, 9, 9, 9})) std::abort();
    return 0;
  }
  if (out.width < 1 || out.height < 1 || out.width > ri::kMaxImageSide || out.height > ri::kMaxImageSide) std::abort();
  if (out.pixels.size() != size_t(out.width) * size_t(out.height)) std::abort();
  std::vector<uint8_t> again;
  if (!ri::EncodePng(out, again, &error)) std::abort();
  ri::Image back;
  if (!ri::DecodePng(again, back, &error)) std::abort();
  if (back.width != out.width || back.height != out.height || back.pixels != out.pixels) std::abort();
  return 0;
}
