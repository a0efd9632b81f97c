#include "Platform/Gfx/Font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include <utility>

#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/Surface.h"

namespace qor::gfx {
namespace {

TEST(FontTest, FacesMapOntoTheInstalledFamilies) {
  struct Case { const char* name; const char* family; };
  const Case cases[] = {{"Arial", "Liberation Sans"},         {"MS Sans Serif", "Liberation Sans"},
                        {"ms sans serif", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
                        {"Courier New", "Liberation Mono"},   {"Tahoma", "DejaVu Sans"},
                        {"", "DejaVu Sans"}};
  for (const auto& c : cases) EXPECT_EQ(Font(c.name, 10).Family(), c.family) << c.name;
}

// Arial's advance widths (2048 units to the em) add up to 10584 units for "Hello World";
// at 10 points and 96 dpi (13.33 pixels to the em) that is 68.9 pixels.
TEST(FontTest, TextWidthOfAKnownStringMatchesTheFontsDesignWidths) {
  const Font arial("Arial", 10);
  EXPECT_NEAR(arial.TextWidthExact("Hello World"), 68.9, 1.5);
  EXPECT_EQ(arial.TextWidth(""), 0);
  // Bold is wider; the same text measures the same every time.
  Font bold = arial;
  bold.SetBold(true);
  EXPECT_GT(bold.TextWidthExact("Hello World"), arial.TextWidthExact("Hello World"));
  EXPECT_EQ(arial.TextWidthExact("Hello World"), Font("Arial", 10).TextWidthExact("Hello World"));
  // Widths scale with the size in points.
  EXPECT_NEAR(Font("Arial", 20).TextWidthExact("Hello World"), 2 * arial.TextWidthExact("Hello World"), 0.5);
}

// The faces the system names print and show with the original faces' advance widths
// (2048 units to the em). On the screen each glyph advances by its width rounded to
// whole pixels; on a page by its exact width. A fallback face (DejaVu Sans is about 9%
// wider) misses by several pixels.
TEST(FontTest, MappedFacesHaveTheOriginalAdvanceWidths) {
  const std::string text = "Disabled technician";
  const std::map<char, int> arial = {{'D', 1479}, {'i', 455}, {'s', 1024}, {'a', 1139}, {'b', 1139}, {'l', 455},
                                     {'e', 1139}, {'d', 1139}, {' ', 569},  {'t', 569},  {'c', 1024}, {'h', 1139},
                                     {'n', 1139}};
  const std::map<char, int> arialBold = {{'D', 1479}, {'i', 569}, {'s', 1139}, {'a', 1139}, {'b', 1251},
                                         {'l', 569},  {'e', 1139}, {'d', 1251}, {' ', 569},  {'t', 682},
                                         {'c', 1139}, {'h', 1251}, {'n', 1251}};
  const std::map<char, int> times = {{'D', 1479}, {'i', 569}, {'s', 797}, {'a', 909}, {'b', 1024}, {'l', 569},
                                     {'e', 909},  {'d', 1024}, {' ', 512}, {'t', 569}, {'c', 909},  {'h', 1024},
                                     {'n', 1024}};
  std::map<char, int> courier;
  for (char c : text) courier[c] = 1229;
  struct Case { const char* face; bool bold; const std::map<char, int>* widths; };
  const Case cases[] = {{"Arial", false, &arial},           {"Arial", true, &arialBold},
                        {"MS Sans Serif", false, &arial},   {"Times New Roman", false, &times},
                        {"Courier New", false, &courier}};
  for (const Case& c : cases)
    for (double points : {8.25, 9.0, 10.0, 12.0}) {
      const double perUnit = points * 96 / 72 / 2048;
      double design = 0, screen = 0;
      for (char ch : text) {
        design += c.widths->at(ch) * perUnit;
        screen += std::round(c.widths->at(ch) * perUnit);
      }
      const Font font(c.face, points, c.bold);
      EXPECT_NEAR(font.TextWidth(text), screen, 1) << c.face << " " << points;
      EXPECT_NEAR(font.TextWidthExact(text), design, 0.05) << c.face << " " << points;
    }
}

// The kept advances give TextWidth's pixels for plain texts: kerned pairs ("AV", "To"),
// spaces at either end, long texts of one repeated character, digits and punctuation, in
// every mapped face, bold and italic, at list and form sizes; texts of random printable
// characters too. Other texts are left to TextWidth.
TEST(FontTest, PlainTextWidthAgreesWithTheFullMeasure) {
  std::vector<std::string> texts = {"AVA Tower", "To Yard", " WO-301234 ", "J17  ", "2026-12-27 15:30",
                                    "Wallpaper; fifty office's \"quotes\" ~{[(|)]}",
                                    std::string(120, 'W'), "i", "LTAWAY fiffl"};
  unsigned seed = 12345;
  for (int n = 0; n < 60; ++n) {
    std::string t;
    for (int k = 0; k < 1 + n % 23; ++k) {
      seed = seed * 1103515245 + 12345;
      t += static_cast<char>(0x20 + (seed >> 16) % 95);
    }
    texts.push_back(t);
  }
  struct Face { const char* name; bool bold; bool italic; };
  for (const Face& f : {Face{"MS Sans Serif", false, false}, Face{"MS Sans Serif", true, false},
                        Face{"Arial", false, true}, Face{"Times New Roman", false, false},
                        Face{"Courier New", true, false}, Face{"Verdana", false, false}})
    for (double points : {8.25, 9.75, 12.0}) {
      const Font font(f.name, points, f.bold, f.italic);
      for (const std::string& t : texts) {
        int width = -1;
        // DejaVu joins "fi" and "fl" into one glyph: such texts are left to TextWidth.
        if (!font.PlainTextWidth(t, width)) {
          EXPECT_NE(t.find('f'), std::string::npos) << f.name << " [" << t << "]";
          continue;
        }
        EXPECT_EQ(width, font.TextWidth(t)) << f.name << " " << points << " " << f.bold << " [" << t << "]";
      }
    }
  int width = -1;
  for (const char* other : {"Stra\xC3\x9F" "e", "line\nbreak", "tab\there"})
    EXPECT_FALSE(Font().PlainTextWidth(other, width)) << other;
  EXPECT_EQ(width, -1);
  EXPECT_TRUE(Font().PlainTextWidth("", width));
  EXPECT_EQ(width, 0);
}

TEST(FontTest, MetricsFollowTheSize) {
  const FontMetrics m = Font("Arial", 12).Metrics();  // 16 px to the em
  EXPECT_EQ(m.Height, m.Ascent + m.Descent);
  EXPECT_NEAR(m.Ascent, 0.905 * 16, 1);
  EXPECT_NEAR(m.Descent, 0.212 * 16, 1);
  EXPECT_GT(m.AveCharWidth, 4);
  EXPECT_LT(m.AveCharWidth, 12);
  EXPECT_GT(Font("Arial", 24).Metrics().Height, m.Height);
}

TEST(FontTest, SizeOutsideTheRangeIsRefusedAndKept) {
  Font f("Arial", 9);
  for (double bad : {0.0, -1.0, 5000.0}) {
    try {
      f.SetSize(bad);
      ADD_FAILURE() << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), 380);
    }
  }
  EXPECT_EQ(f.Size(), 9);
}

// Texts met again keep their own layouts: each font still measures and draws its own width.
TEST(FontTest, ATextMetAgainKeepsTheWidthOfEachFont) {
  const Font fonts[] = {Font("Arial", 10), Font("Arial", 10, true), Font("Arial", 20), Font("Courier New", 10)};
  std::map<int, int> first;
  Surface s(400, 60);
  DeviceContext dc(s);
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 4; ++i) {
      const int width = fonts[i].TextWidth("Hello World");
      if (round == 0) first[i] = width;
      EXPECT_EQ(width, first[i]) << i << " round " << round;
      dc.SelectFont(fonts[i]);
      EXPECT_EQ(dc.TextOut(0, 0, "Hello World").Width(), width) << i << " round " << round;
      EXPECT_EQ(dc.GetTextExtent("Hello World").Width, width) << i;
    }
  EXPECT_LT(first[0], first[1]);
  EXPECT_LT(first[0], first[2]);
  EXPECT_NE(first[0], first[3]);
  EXPECT_LT(fonts[0].TextWidth("Hello"), first[0]);  // another text in the same font
}

// A text drawn again in turn with other set-ups (aligned, wrapped in a narrow box, cut with
// an ellipsis, measured) draws and measures as it did the first time: each drawing sets up
// the layout kept for it in full.
TEST(FontTest, ATextDrawnAgainKeepsNoSetUpOfTheDrawingBefore) {
  struct Case {
    int format;
    Rect box;
  };
  const Case cases[] = {
      {DT_SINGLELINE | DT_RIGHT | DT_VCENTER, {0, 0, 200, 30}},
      {DT_WORDBREAK | DT_CENTER, {0, 0, 60, 60}},
      {DT_SINGLELINE | DT_END_ELLIPSIS, {0, 0, 50, 30}},
      {DT_WORDBREAK | DT_END_ELLIPSIS, {0, 0, 60, 20}},
      {DT_SINGLELINE | DT_LEFT, {0, 0, 200, 30}},
      {DT_CALCRECT | DT_WORDBREAK, {0, 0, 60, 0}},
  };
  std::map<int, std::pair<std::string, Rect>> first;
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
      Surface s(200, 60);
      DeviceContext dc(s);
      dc.SelectFont(Font("Arial", 10));
      Rect r = cases[i].box;
      dc.DrawText("Hello wide World", r, cases[i].format | DT_NOPREFIX);
      std::string pixels;
      for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) pixels += std::to_string(s.Pixel(x, y)) + ",";
      if (round == 0) {
        first[i] = {pixels, r};
        continue;
      }
      EXPECT_EQ(pixels, first[i].first) << "case " << i << " round " << round;
      EXPECT_EQ(r.Right, first[i].second.Right) << "case " << i << " round " << round;
      EXPECT_EQ(r.Bottom, first[i].second.Bottom) << "case " << i << " round " << round;
    }
  EXPECT_NE(first[0].first, first[4].first);  // right and left aligned differ
  EXPECT_GT(first[5].second.Bottom, 20);       // wrapped onto more than one line
}

}  // namespace
}  // namespace qor::gfx
