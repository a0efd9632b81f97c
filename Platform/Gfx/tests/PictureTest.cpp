#include "Platform/Gfx/Picture.h"

#include <gtest/gtest.h>

#include "testing/QorFixtures.h"

#include "testing/QorTesting.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/tests/Pixels.h"
#include "Platform/Gfx/Surface.h"

namespace qor::gfx {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using TempDir = qor::test::TempFolder;

using qor::test::ErrorOf;

bool Near(Color a, Color b, int tolerance) {
  return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
         std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

TEST(PictureTest, DecodesEachFormatWithItsSize) {
  struct Case { const char* file; int w, h; Point a; Color colorA; Point b; Color colorB; int tolerance; };
  const Case cases[] = {
      {"picture.png", 24, 19, {0, 0}, vbRed, {20, 0}, vbBlue, 0},
      {"picture.bmp", 24, 19, {0, 0}, vbRed, {20, 0}, vbBlue, 0},
      {"picture.jpg", 24, 19, {2, 2}, vbRed, {21, 2}, vbBlue, 40},
      {"picture.gif", 35, 23, {0, 0}, RGB(0, 128, 0), {30, 22}, vbWhite, 0},
  };
  for (const auto& c : cases) {
    const Picture p = Picture::FromFile(std::string(QOR_FIXTURES "/") + c.file);
    ASSERT_FALSE(p.IsEmpty()) << c.file;
    EXPECT_EQ(p.WidthPixels(), c.w) << c.file;
    EXPECT_EQ(p.HeightPixels(), c.h) << c.file;
    EXPECT_EQ(p.WidthTwips(), c.w * 15) << c.file;
    EXPECT_EQ(p.HeightTwips(), c.h * 15) << c.file;
    EXPECT_EQ(p.Width(), static_cast<int>(c.w * 2540.0 / 96 + 0.5)) << c.file;  // HIMETRIC
    uint32_t got = 0;
    ASSERT_TRUE(p.PixelAt(c.a.X, c.a.Y, got)) << c.file;
    EXPECT_TRUE(Near(got, c.colorA, c.tolerance)) << c.file << std::hex << " " << got;
    ASSERT_TRUE(p.PixelAt(c.b.X, c.b.Y, got)) << c.file;
    EXPECT_TRUE(Near(got, c.colorB, c.tolerance)) << c.file << std::hex << " " << got;
    // The same bytes decode the same from memory.
    EXPECT_EQ(Picture::FromBytes(ReadAll(std::string(QOR_FIXTURES "/") + c.file)).WidthPixels(), c.w);
  }
  uint32_t c = 0;
  EXPECT_FALSE(Picture::FromFile(QOR_FIXTURES "/picture.png").PixelAt(20, 18, c)) << "transparent pixel";
}

// Bytes with `value` written at `at`, `bytes` long, most significant byte first or last.
std::string Patched(std::string b, size_t at, uint32_t value, size_t bytes, bool bigEndian) {
  for (size_t i = 0; i < bytes; ++i) b[at + i] = static_cast<char>(value >> (8 * (bigEndian ? bytes - 1 - i : i)));
  return b;
}

// A GIF frame of the given size in the top-left corner, its data one black pixel.
std::string GifFrame(uint32_t width, uint32_t height) {
  const std::string frame = std::string("\x2C\0\0\0\0\1\0\1\0\0\2\2\x44\1\0", 15);
  return Patched(Patched(frame, 5, width, 2, false), 7, height, 2, false);
}

// A GIF on a screen of the given size, of a one-pixel frame unless told other frames (and
// extensions).
std::string GifOnScreen(uint32_t width, uint32_t height, const std::string& frames = GifFrame(1, 1)) {
  std::string b = "GIF89a";
  b += std::string("\0\0\0\0\x80\0\0", 7) + std::string("\0\0\0\xFF\xFF\xFF", 6);
  return Patched(Patched(b, 6, width, 2, false), 8, height, 2, false) + frames + "\x3B";
}

// An icon whose one image lies at `image`.
std::string IconOf(const std::string& image) {
  std::string b = std::string("\0\0\1\0\1\0", 6) + std::string("\x10\x10\0\0\1\0\x20\0", 8);
  b = Patched(b + std::string(8, '\0'), 14, static_cast<uint32_t>(image.size()), 4, false);
  return Patched(b, 18, 22, 4, false) + image;
}

TEST(PictureTest, BadInputGivesThePlatformErrors) {
  struct Case { const char* what; void (*load)(); int number; };
  static TempDir dir;
  static const std::string png = ReadAll(QOR_FIXTURES "/picture.png");
  static const std::string jpeg = ReadAll(QOR_FIXTURES "/picture.jpg");
  static const std::string bmp = ReadAll(QOR_FIXTURES "/picture.bmp");
  static const std::string gif = ReadAll(QOR_FIXTURES "/picture.gif");
  // A BMP whose header claims 4 GB of info header, or pixels past its end: the decoder would
  // make room for what it claims.
  static const auto claiming = [](size_t at, uint32_t value) {
    std::string b = bmp;
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>(value >> (8 * i));
    return b;
  };
  const Case cases[] = {
      {"missing file", [] { Picture::FromFile(dir / "nothere.png"); }, 53},
      {"a folder", [] { Picture::FromFile(dir.path().string()); }, 75},
      {"text bytes", [] { Picture::FromBytes("just some text"); }, 481},
      {"truncated PNG", [] { Picture::FromBytes(png.substr(0, png.size() / 2)); }, 481},
      {"truncated JPEG", [] { Picture::FromBytes(jpeg.substr(0, jpeg.size() - 40)); }, 481},
      {"PNG header only", [] { Picture::FromBytes(png.substr(0, 8)); }, 481},
      {"BMP info header beyond its bytes", [] { Picture::FromBytes(claiming(14, 0xFFFFFA00u)); }, 481},
      {"BMP pixels beyond its bytes", [] { Picture::FromBytes(claiming(10, 0xFFFFFFF0u)); }, 481},
      {"BMP of a file header only", [] { Picture::FromBytes(bmp.substr(0, 14)); }, 481},
      {"GIF screen of 47395 by 47545 pixels", [] { Picture::FromBytes(gif.substr(0, 6) + "\x23\xB9\xB9\xB9" + gif.substr(10)); }, 481},
      {"icon whose image lies past its bytes", [] { Picture::FromBytes(Patched(IconOf(png), 18, 0xFFFFFF00u, 4, false)); }, 481},
      {"vector image", [] { Picture::FromBytes("<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"); }, 481},
      {"empty file", [] { std::ofstream(dir / "empty.gif").close(); Picture::FromFile(dir / "empty.gif"); }, 481},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.load), c.number) << c.what;
  // A PNG claiming 100000 by 1 pixels is refused before it is decoded.
  std::string huge = png;
  huge[16] = 0; huge[17] = 1; huge[18] = static_cast<char>(0x86); huge[19] = static_cast<char>(0xA0);
  EXPECT_THROW(Picture::FromBytes(huge), Error);
  // No name and no bytes are "no picture".
  EXPECT_TRUE(Picture::FromFile("").IsEmpty());
  EXPECT_TRUE(Picture::FromBytes("").IsEmpty());
  EXPECT_EQ(Picture().Width(), 0);
}

// An 8-bit BMP of 4 by 2 pixels with a colour table of two colours (black, white), whose
// header counts `counted` colours.
std::string EightBitBmp(uint32_t counted) {
  std::string b = "BM";
  const auto le = [&b](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b += static_cast<char>(v >> (8 * i));
  };
  le(14 + 40 + 8 + 8, 4), le(0, 4), le(14 + 40 + 8, 4);                // file header
  le(40, 4), le(4, 4), le(2, 4), le(1, 2), le(8, 2), le(0, 4), le(8, 4);  // info header
  le(2835, 4), le(2835, 4), le(counted, 4), le(0, 4);
  le(0x000000, 4), le(0xFFFFFF, 4);  // the colour table
  b += std::string("\0\1\0\1\1\0\1\0", 8);
  return b;
}

TEST(PictureTest, ABmpHeaderClaimingMoreThanItsBytesHoldIsRefusedBeforeDecoding) {
  const Picture p = Picture::FromBytes(EightBitBmp(2));
  EXPECT_EQ(p.WidthPixels(), 4);
  EXPECT_EQ(p.HeightPixels(), 2);
  // The decoder would make room for four billion colours, or a picture of 167772248 by 2
  // pixels (and then scale it down to one, for seconds).
  EXPECT_EQ(ErrorOf([] { Picture::FromBytes(EightBitBmp(0xFFFFFFFFu)); }), 481);
  std::string wide = EightBitBmp(2);
  wide.replace(18, 4, std::string("\x58\x00\x00\x0A", 4));
  EXPECT_EQ(ErrorOf([&] { Picture::FromBytes(wide); }), 481);
}

TEST(PictureTest, APictureLargerThanAWindowShowsIsRefusedFromItsHeader) {
  const std::string png = ReadAll(QOR_FIXTURES "/picture.png");
  const std::string jpeg = ReadAll(QOR_FIXTURES "/picture.jpg");
  const std::string bmp = ReadAll(QOR_FIXTURES "/picture.bmp");
  const size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  // A bitmap info header of 16384 by 16384 pixels (in an icon its rows count the mask's too).
  const std::string dib = Patched(Patched(bmp.substr(14), 4, 16384, 4, false), 8, 2 * 16384, 4, false);
  struct Case { const char* what; std::string bytes; const char* size; };
  const Case cases[] = {
      {"PNG", Patched(Patched(png, 16, 16384, 4, true), 20, 16384, 4, true), "16384 x 16384"},
      {"JPEG", Patched(Patched(jpeg, frame + 5, 16384, 2, true), frame + 7, 16384, 2, true), "16384 x 16384"},
      {"BMP", Patched(Patched(bmp, 18, 8192, 4, false), 22, 8192, 4, false), "8192 x 8192"},
      {"BMP stored top row first", Patched(Patched(bmp, 18, 8192, 4, false), 22, static_cast<uint32_t>(-8192), 4, false),
       "8192 x 8192"},
      {"GIF one column wider than the largest screen", GifOnScreen(7681, 4320), "7681 x 4320"},
      {"GIF one row more than the most pixels", GifOnScreen(16384, 2026), "16384 x 2026"},
      {"GIF one pixel longer than a side", GifOnScreen(16385, 1), "16385 x 1"},
      {"GIF frame larger than its screen", GifOnScreen(30, 20, GifFrame(9000, 9000)), "9000 x 9000"},
      {"GIF second frame, after an extension",
       GifOnScreen(30, 20, GifFrame(1, 1) + std::string("\x21\xF9\4\0\0\0\0\0", 8) + GifFrame(16384, 4000)),
       "16384 x 4000"},
      {"icon of a bitmap", IconOf(dib), "16384 x 16384"},
      {"icon of a PNG", IconOf(Patched(Patched(png, 16, 9000, 4, true), 20, 9000, 4, true)), "9000 x 9000"},
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.bytes.size(), 2000u) << c.what;
    std::string description, source;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf([&] { Picture::FromBytes(c.bytes); }, &description, &source), err::InvalidPicture) << c.what;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(description, std::string("Invalid picture: ") + c.size +
                               " pixels is more than a window shows (33177600 pixels at most, 16384 a side)")
        << c.what;
    EXPECT_EQ(source, "LoadPicture") << c.what;
    // Refused from the header: no decoder made room for the picture (a second and more).
    EXPECT_LT(seconds, 0.25) << c.what;
  }
  // A picture within the bounds decodes, a side long too; one without pixels is none.
  for (const auto& [width, height] : {std::pair{16384, 1}, std::pair{30, 20}}) {
    const Picture p = Picture::FromBytes(GifOnScreen(width, height));
    EXPECT_EQ(p.WidthPixels(), width);
    EXPECT_EQ(p.HeightPixels(), height);
  }
  std::string description;
  EXPECT_EQ(ErrorOf([&] { Picture::FromBytes(GifOnScreen(0, 20)); }, &description), err::InvalidPicture);
  EXPECT_EQ(description, "Invalid picture");
}

TEST(PictureTest, AJpegOfACodingThePlatformCannotReadIsRefused) {
  const std::string jpeg = ReadAll(QOR_FIXTURES "/picture.jpg");
  const size_t frame = jpeg.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  EXPECT_FALSE(Picture::FromBytes(jpeg).IsEmpty());
  // Arithmetic-coded (sequential, progressive), lossless and hierarchical frames.
  for (const char coding : {'\xC9', '\xCA', '\xC3', '\xC5'}) {
    std::string other = jpeg;
    other[frame + 1] = coding;
    EXPECT_EQ(ErrorOf([&] { Picture::FromBytes(other); }), 481) << static_cast<int>(static_cast<unsigned char>(coding));
  }
}

TEST(PictureTest, ABytesCapAndAFormatChoiceRefuseBeforeDecoding) {
  const std::string png = ReadAll(QOR_FIXTURES "/picture.png");
  const std::string gif = ReadAll(QOR_FIXTURES "/picture.gif");
  const std::string icon = std::string("\0\0\1\0", 4) + png.substr(4);
  struct Case { const char* what; const std::string* bytes; size_t cap; unsigned formats; int number; };
  const Case cases[] = {
      {"PNG within the cap", &png, png.size(), Picture::kPng, 0},
      {"PNG one byte over the cap", &png, png.size() - 1, Picture::kAnyFormat, 481},
      {"GIF not among PNG and JPEG", &gif, gif.size(), Picture::kPng | Picture::kJpeg, 481},
      {"GIF among GIF and BMP", &gif, gif.size(), Picture::kGif | Picture::kBmp, 0},
      {"icon header when icons are not taken", &icon, icon.size(), Picture::kAnyFormat & ~Picture::kIcon, 481},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { Picture::FromBytes(*c.bytes, c.cap, c.formats); }), c.number) << c.what;
  }
  EXPECT_TRUE(Picture::FromBytes("", 0, 0).IsEmpty());
}

TEST(PictureTest, SurfacesAndPicturesRoundTripThroughPng) {
  TempDir dir;
  Surface s(9, 7);
  DeviceContext dc(s);
  dc.FillRect({0, 0, 4, 7}, Brush::Solid(RGB(12, 34, 56)));
  dc.SelectPen(Pen::Solid(vbRed));
  dc.MoveTo(0, 6);
  dc.LineTo(9, 0);
  s.WriteToPng(dir / "surface.png");
  const Picture back = Picture::FromFile(dir / "surface.png");
  ASSERT_EQ(back.WidthPixels(), 9);
  ASSERT_EQ(back.HeightPixels(), 7);
  Surface redrawn(9, 7, vbBlack);
  DeviceContext(redrawn).DrawPicture(back, 0, 0, 9, 7);
  EXPECT_EQ(test::All(redrawn), test::All(s));
  // A picture taken from a surface saves and loads to the same pixels.
  Picture::FromSurface(s).SavePng(dir / "picture.png");
  Surface again(9, 7, vbBlack);
  DeviceContext(again).DrawPicture(Picture::FromFile(dir / "picture.png"), 0, 0, 9, 7);
  EXPECT_EQ(test::All(again), test::All(s));
  // Failures to write are reported.
  EXPECT_THROW(s.WriteToPng(dir / "no/such/folder.png"), Error);
  EXPECT_THROW(Picture().SavePng(dir / "none.png"), Error);
}

// A part of a surface encoded in memory decodes to exactly its pixels: the colours a live
// screen sends must reach the page unchanged, at every corner of the area.
TEST(PictureTest, AnAreaEncodedInMemoryDecodesToItsPixels) {
  Surface s(40, 30, RGB(250, 251, 252));
  DeviceContext dc(s);
  dc.FillRect({3, 2, 17, 11}, Brush::Solid(RGB(12, 34, 56)));
  dc.SelectPen(Pen::Solid(RGB(200, 10, 99)));
  dc.MoveTo(0, 29);
  dc.LineTo(39, 0);
  struct Case {
    Rect asked;
    Rect kept;  // the part of the surface the picture holds
  };
  const Case cases[] = {
      {{0, 0, 40, 30}, {0, 0, 40, 30}},
      {{5, 4, 21, 19}, {5, 4, 21, 19}},
      {{30, 20, 60, 50}, {30, 20, 40, 30}},  // clipped to the surface
      {{39, 29, 40, 30}, {39, 29, 40, 30}},  // one pixel
  };
  for (const Case& c : cases) {
    const Picture back = Picture::FromBytes(s.EncodePng(c.asked), 1 << 20, Picture::kPng);
    ASSERT_EQ(back.WidthPixels(), c.kept.Width());
    ASSERT_EQ(back.HeightPixels(), c.kept.Height());
    for (int y = 0; y < c.kept.Height(); ++y)
      for (int x = 0; x < c.kept.Width(); ++x) {
        uint32_t got = 0;
        ASSERT_TRUE(back.PixelAt(x, y, got));
        ASSERT_EQ(got & 0xFFFFFF, s.Pixel(c.kept.Left + x, c.kept.Top + y) & 0xFFFFFF) << x << "," << y;
      }
  }
  EXPECT_EQ(s.EncodePng({50, 50, 60, 60}), "");
  EXPECT_EQ(s.EncodePng({}), "");
  // A picture keeps its transparent pixels through its own encoding (a pointer's shape).
  const Picture keyed = Picture::FromSurface(s, RGB(250, 251, 252));
  const Picture again = Picture::FromBytes(keyed.EncodePng());
  uint32_t colour = 0;
  EXPECT_FALSE(again.PixelAt(39, 29, colour));
  ASSERT_TRUE(again.PixelAt(5, 5, colour));
  EXPECT_EQ(colour & 0xFFFFFF, RGB(12, 34, 56));
  EXPECT_EQ(Picture().EncodePng(), "");
}

TEST(PictureTest, AKeyColourOfASurfaceBecomesTransparent) {
  Surface s(4, 2, vbButtonFace);
  s.SetPixel(1, 0, vbBlack);
  s.SetPixel(2, 1, RGB(200, 0, 0));
  const Picture icon = Picture::FromSurface(s, vbButtonFace);
  Surface under(4, 2, RGB(0, 90, 0));
  DeviceContext(under).DrawPicture(icon, 0, 0, 4, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      uint32_t c = 0;
      const bool opaque = (x == 1 && y == 0) || (x == 2 && y == 1);
      EXPECT_EQ(icon.PixelAt(x, y, c), opaque) << x << "," << y;
      EXPECT_EQ(under.Pixel(x, y), opaque ? s.Pixel(x, y) : RGB(0, 90, 0)) << x << "," << y;
    }
}

}  // namespace
}  // namespace qor::gfx
