/*
 * Checks PNG decoding, encoding and file access against pictures assembled byte by byte. A small
 * writer in this file builds the chunks, checksums and uncompressed data stream, so decoding is
 * proved without relying on the encoder; the round-trip test then builds on that proof. Pictures
 * are stored top row first in the PNG but addressed with row zero at the bottom. The rejection
 * tests damage or cut a good picture and require an error together with an untouched output image.
 */
#include "platform/data/Image.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ri {
namespace {

// A PNG writer independent of the one under test: stored (uncompressed)
// deflate blocks, so the fixtures do not depend on the encoder we check.
uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0xffffffffu) {
  // Runs the reflected CRC-32 one bit at a time and returns the raw register. Callers must still
  // invert it by XOR with 0xffffffff to get the value that PNG stores.
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the polynomial
    // is applied only when the bit shifted out was 1.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void Put32(std::vector<uint8_t>& v, uint32_t x) {
  // PNG integers are big-endian, so the highest byte goes first: 13 is written as 0, 0, 0, 13.
  for (int s = 24; s >= 0; s -= 8) v.push_back(uint8_t(x >> s));
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  // The length counts the data alone, whereas the checksum covers the four type letters and the
  // data. That is why both are gathered in one body first.
  Put32(png, uint32_t(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, Crc32(body.data(), body.size()) ^ 0xffffffffu);
}

// rowsTopDown: RGBA bytes of each row, top row first (as PNG stores them).
std::vector<uint8_t> HandPng(uint32_t w, uint32_t h, const std::vector<std::vector<uint8_t>>& rowsTopDown,
                             bool withGamma = false) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, w);
  Put32(ihdr, h);
  // The three zeros select the standard compression and filter methods and no interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  Chunk(png, "IHDR", ihdr);
  if (withGamma) {
    std::vector<uint8_t> g;
    Put32(g, 100000);  // gamma 1.0: would change colours if it were applied
    Chunk(png, "gAMA", g);
  }
  std::vector<uint8_t> raw;
  for (const auto& row : rowsTopDown) {
    // Each PNG row starts with a filter byte. A picture 2 wide and 3 tall therefore has 3 * (1 +
    // 8) = 27 raw bytes.
    raw.push_back(0);  // filter: none
    raw.insert(raw.end(), row.begin(), row.end());
  }
  // The zlib header: deflate with a 32 KiB window. The two bytes read as one number, 0x7801, must
  // be a multiple of 31.
  std::vector<uint8_t> z = {0x78, 0x01};
  size_t pos = 0;
  // A stored block holds at most 65535 bytes, so 70000 raw bytes become blocks of 65535 and 4465.
  // Testing the condition at the end still writes one final block when there are no rows, which
  // keeps the stream well formed for a picture of size zero.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    // The lowest bit marks the last block and the next two bits, both zero, mean stored. The rest
    // of the byte is padding.
    z.push_back(last ? 1 : 0);
    // The length and then its complement follow, low byte first. For 27 bytes this gives 27, 0,
    // 228, 255.
    z.push_back(uint8_t(n));
    z.push_back(uint8_t(n >> 8));
    z.push_back(uint8_t(~n));
    z.push_back(uint8_t(~n >> 8));
    z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 runs over the uncompressed bytes and ends the zlib stream. Unlike the block lengths
  // it is stored big-endian.
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Put32(z, (b << 16) | a);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  return png;
}

// 2 wide, 3 tall: top row red, middle green, bottom blue; right column has
// odd values and alpha to catch channel swaps and premultiplication.
std::vector<uint8_t> StripesPng(bool withGamma = false) {
  // The bottom right pixel has colour but zero alpha, so multiplying by alpha anywhere on the way
  // would turn it black.
  return HandPng(2, 3,
                 {{255, 0, 0, 255, 201, 13, 77, 128},
                  {0, 255, 0, 255, 3, 140, 250, 10},
                  {0, 0, 255, 255, 99, 98, 97, 0}},
                 withGamma);
}

TEST(ImageTest, DecodeFlipsRowsSoRowZeroIsTheBottom) {
  Image img;
  std::string err;
  ASSERT_TRUE(DecodePng(StripesPng(), img, &err)) << err;
  ASSERT_EQ(img.width, 2);
  ASSERT_EQ(img.height, 3);
  EXPECT_EQ(img.At(0, 2), (Rgba8{255, 0, 0, 255}));  // top row of the picture
  EXPECT_EQ(img.At(0, 1), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(img.At(0, 0), (Rgba8{0, 0, 255, 255}));  // bottom row
}

TEST(ImageTest, DecodeKeepsExactColoursAndStraightAlphaEvenWithGamma) {
  // Both passes expect identical bytes, so a gamma chunk must not alter the colours.
  for (bool gamma : {false, true}) {
    Image img;
    ASSERT_TRUE(DecodePng(StripesPng(gamma), img));
    EXPECT_EQ(img.At(1, 2), (Rgba8{201, 13, 77, 128})) << "gamma chunk " << gamma;
    EXPECT_EQ(img.At(1, 1), (Rgba8{3, 140, 250, 10}));
    EXPECT_EQ(img.At(1, 0), (Rgba8{99, 98, 97, 0}));
  }
}

// Decoding is checked against hand-made files above, so an exact round trip
// also shows that encoding writes the top row (our row height-1) first.
TEST(ImageTest, EncodeDecodeRoundTripKeepsEveryPixelAndOrientation) {
  // Unequal sides expose swapped axes, and each pixel depends on both x and y. No channel wraps at
  // this size: the last pixel (36, 18) is 252, 234, 54, 201.
  Image src(37, 19);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) src.At(x, y) = Rgba8{uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y), uint8_t(255 - x - y)};
  std::vector<uint8_t> bytes;
  std::string err;
  ASSERT_TRUE(EncodePng(src, bytes, &err)) << err;
  Image back;
  ASSERT_TRUE(DecodePng(bytes, back, &err)) << err;
  EXPECT_EQ(back.width, src.width);
  EXPECT_EQ(back.height, src.height);
  EXPECT_EQ(back.pixels, src.pixels);
}

TEST(ImageTest, SaveAndLoadFile) {
  const std::string path = ::testing::TempDir() + "ri_image_test.png";
  Image src(3, 2, Rgba8{10, 20, 30, 40});
  // One corner pixel differs from the fill, so a flipped or mirrored picture would not compare
  // equal.
  src.At(2, 1) = Rgba8{1, 2, 3, 4};
  std::string err;
  ASSERT_TRUE(SavePng(path, src, &err)) << err;
  Image back;
  ASSERT_TRUE(LoadPng(path, back, &err)) << err;
  EXPECT_EQ(back.pixels, src.pixels);
  std::remove(path.c_str());
}

TEST(ImageTest, BadInputIsRejectedAndLeavesTheOutputAlone) {
  const std::vector<uint8_t> good = StripesPng();
  // Builds a correctly formed PNG of the wanted size, so that a rejection comes from the
  // dimensions and not from a broken stream.
  auto withSize = [](uint32_t w, uint32_t h) {
    std::vector<std::vector<uint8_t>> rows(h, std::vector<uint8_t>(size_t(w) * 4, 7));
    return HandPng(w, h, rows);
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> badCrc = good;
  // The signature takes bytes 0 to 7, and the header's length, type and data end at byte 28, so
  // byte 30 is the second byte of the header's checksum.
  badCrc[30] ^= 0xff;  // inside IHDR / its CRC
  const std::vector<Case> cases = {
      {"empty", {}},
      {"garbage", std::vector<uint8_t>(200, 0x42)},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"truncated header", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
      {"truncated data", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size()) - 30)},
      {"corrupt header", badCrc},
      {"zero size", withSize(0, 0)},
      {"too wide", withSize(kMaxImageSide + 1, 1)},
      {"too tall", withSize(1, kMaxImageSide + 1)},
  };
  for (const Case& c : cases) {
    // The output starts as one recognisable pixel, which every failed decode must leave in place.
    Image out(1, 1, Rgba8{9, 9, 9, 9});
    std::string err;
    EXPECT_FALSE(DecodePng(c.bytes, out, &err)) << c.name;
    EXPECT_FALSE(err.empty()) << c.name;
    EXPECT_EQ(out.width, 1) << c.name;
    EXPECT_EQ(out.At(0, 0), (Rgba8{9, 9, 9, 9})) << c.name;
  }
  std::string err;
  Image out;
  // The largest side is itself allowed; only one more is refused above.
  EXPECT_TRUE(DecodePng(withSize(kMaxImageSide, 1), out, &err)) << err;
}

// Damage that leaves a picture decodable (a changed pixel byte under an old
// chunk checksum, a wrong stream checksum) is refused, not read as another
// picture.
TEST(ImageTest, WrongChecksumsAreRefused) {
  const std::vector<uint8_t> good = StripesPng();
  // Offsets: signature 8, IHDR 25 bytes, then IDAT's length and type.
  const size_t idatData = 8 + 25 + 8;
  // Reads the big-endian chunk length. The 27 raw bytes plus 2 of header, 5 of block header and 4
  // of checksum make 38, which puts the chunk checksum at 41 + 38 = 79.
  const size_t idatLength = (size_t(good[33]) << 24) | (size_t(good[34]) << 16) | (size_t(good[35]) << 8) | good[36];
  const size_t idatCrc = idatData + idatLength;
  auto refix = [&](std::vector<uint8_t>& png) {  // a chunk checksum that matches again
    // Starts four bytes before the data because the chunk checksum includes the type letters.
    const uint32_t c = Crc32(&png[idatData - 4], idatLength + 4) ^ 0xffffffffu;
    for (int i = 0; i < 4; ++i) png[idatCrc + size_t(i)] = uint8_t(c >> (24 - 8 * i));
  };
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* says;
  };
  // Offset 12 in the data skips the stream header, block header and filter byte and lands on the
  // red value 201 of the second pixel, which becomes 217. The byte before the chunk checksum is
  // the last one of the stream checksum. Only when the chunk checksum is made to match again does
  // the damage reach the decompressor, hence the different message.
  const Case cases[] = {
      {"pixel byte changed, chunk checksum old", [&](auto& p) { p[idatData + 12] ^= 0x10; }, "IDAT is damaged"},
      {"chunk checksum wrong", [&](auto& p) { p[idatCrc] ^= 0x01; }, "IDAT is damaged"},
      {"header checksum wrong", [&](auto& p) { p[29] ^= 0x01; }, "IHDR is damaged"},
      {"end checksum wrong", [&](auto& p) { p[p.size() - 1] ^= 0x01; }, "IEND is damaged"},
      {"stream checksum wrong, chunk checksum right",
       [&](auto& p) {
         p[idatCrc - 1] ^= 0x01;
         refix(p);
       },
       "PNG data invalid"},
      {"both wrong",
       [&](auto& p) {
         p[idatData + 12] ^= 0x10;
         p[idatCrc - 1] ^= 0x01;
       },
       "IDAT is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> png = good;
    c.damage(png);
    Image out;
    std::string err;
    EXPECT_FALSE(DecodePng(png, out, &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_TRUE(out.Empty());
  }
  Image out;
  std::string err;
  // The undamaged picture must decode, otherwise the refusals above would prove nothing.
  EXPECT_TRUE(DecodePng(good, out, &err)) << err;
}

TEST(ImageTest, FileAndEncodeErrors) {
  Image out;
  std::string err;
  EXPECT_FALSE(LoadPng("/nonexistent/dir/none.png", out, &err));
  EXPECT_NE(err.find("none.png"), std::string::npos);
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(EncodePng(Image(), bytes, &err));
  Image inconsistent(4, 4);
  // Three pixels cannot fill a picture of 4 by 4, so the encoder has to notice the mismatch before
  // it reads rows.
  inconsistent.pixels.resize(3);
  EXPECT_FALSE(EncodePng(inconsistent, bytes, &err));
  EXPECT_FALSE(SavePng("/nonexistent/dir/x.png", Image(1, 1), &err));
}

}  // namespace
}  // namespace ri
