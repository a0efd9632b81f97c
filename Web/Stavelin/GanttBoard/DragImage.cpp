/*
 * Builds the picture that follows the pointer during a drag and hands it to the platform's drag
 * feedback. The picture, its grab offsets and their text tag live in one static Shown, so the
 * instances share them, while scale, row height and codes belong to each instance. Load or Start
 * fills the shared image, Update shows it, Hide takes it off the screen and Unload resets it.
 * Update and Hide do nothing until something is loaded.
 */
#include "Web/Stavelin/GanttBoard/DragImage.h"

#include <algorithm>
#include <cmath>

#include "Platform/Forms/DragFeedback.h"
#include "Platform/Forms/StdFont.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/GanttBoard/GanttPainter.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {
namespace {

constexpr float kTwipsPerPixel = 15;  // the image's offsets are twips
// The colour outside the picture's shape.
const gfx::Color kOutside = gfx::RGB(255, 0, 255);

// The one image of both boards.
struct Shown {
  bool loaded = false;
  gfx::Picture picture;
  float offsetX = 0, offsetY = 0;
  std::string tag;
};

Shown& TheImage() {
  static Shown image;
  return image;
}

// The kept offset of a tag's part, read in the form it was written in.
float TagPart(const std::string& tag, int part) {
  // Part 0 is the text before the NUL and part 1 the text after it. A tag without a NUL is wholly
  // part 0, and its part 1 is empty.
  const size_t nul = tag.find('\0');
  const std::string text = part == 0 ? tag.substr(0, nul) : nul == std::string::npos ? "" : tag.substr(nul + 1);
  try {
    return CSng(Variant(text));
  } catch (const Error&) {
    return 1;  // nothing kept reads as the value that keeps
  }
}

}  // namespace

void DragImage::Initialize(int rowHeight, float twipsPerMinute) {
  rowHeight_ = rowHeight;
  // A scale of 0 or less keeps the previous one, so bar widths are not computed from it.
  if (twipsPerMinute > 0) twipsPerMinute_ = twipsPerMinute;
}

void DragImage::Offsets(float offsetX, float offsetY) {
  Shown& s = TheImage();
  // On a first load there is nothing to keep, so a 1 is then taken as a plain offset of 1 twip.
  if (s.loaded && !s.tag.empty()) {
    if (offsetX == 1) offsetX = TagPart(s.tag, 0);
    if (offsetY == 1) offsetY = TagPart(s.tag, 1);
  }
  // A negative OffsetX, or an OffsetY of 0 or less, leaves the stored value as it was.
  if (offsetX >= 0) s.offsetX = offsetX;
  if (offsetY > 0) s.offsetY = offsetY;
  // The tag is written by the first load alone and lasts until Unload. After a first load with 30
  // and 120, a load with 5 and 60 uses those, but a later one with 1 and 1 goes back to 30 and
  // 120.
  if (!s.loaded) s.tag = CStr(Variant(offsetX)) + std::string(1, '\0') + CStr(Variant(offsetY));
  s.loaded = true;
}

void DragImage::Load(const std::shared_ptr<WorkOrders>& orders, float offsetX, float offsetY) {
  Offsets(offsetX, offsetY);
  // Null orders give an empty picture, yet the image still counts as loaded because Offsets has
  // set the flag.
  TheImage().picture = orders ? OrdersPicture(*orders) : gfx::Picture();
}

void DragImage::Load(const std::shared_ptr<FSR>& technician, float offsetX, float offsetY, const std::string& text,
                     const gfx::Picture& icon) {
  Offsets(offsetX, offsetY);
  TheImage().picture = technician ? TechnicianPicture(text, icon) : gfx::Picture();
}

void DragImage::Start(const std::shared_ptr<WorkOrders>& orders, bool refresh) {
  if (!Loaded()) {
    Load(orders, 1, static_cast<float>((rowHeight_ - 4) / 2));
  } else if (refresh) {
    // A refresh swaps the picture and leaves the grab offsets and the tag alone, so the image does
    // not jump under the pointer.
    TheImage().picture = orders ? OrdersPicture(*orders) : gfx::Picture();
  }
}

void DragImage::Update() {
  const Shown& s = TheImage();
  if (!s.loaded) return;
  // An offset of 120 twips becomes 8 pixels.
  forms::DragFeedback::Show(s.picture, {static_cast<int>(std::lround(s.offsetX / kTwipsPerPixel)),
                                        static_cast<int>(std::lround(s.offsetY / kTwipsPerPixel))});
}

void DragImage::Hide() {
  if (TheImage().loaded) forms::DragFeedback::Hide();
}

void DragImage::Unload() {
  // The feedback is given an empty picture before the shared state is cleared, since the loaded
  // flag decides whether there is anything to replace.
  if (TheImage().loaded) forms::DragFeedback::Show({}, {});
  TheImage() = Shown{};
}

float DragImage::RelativeX(float x) const {
  if (!Loaded()) return x;
  return std::max(0.0F, x - TheImage().offsetX);
}

bool DragImage::Loaded() const { return TheImage().loaded; }
const gfx::Picture& DragImage::Picture() const { return TheImage().picture; }
float DragImage::OffsetX() const { return TheImage().offsetX; }
float DragImage::OffsetY() const { return TheImage().offsetY; }
const std::string& DragImage::Tag() const { return TheImage().tag; }

gfx::Picture DragImage::OrdersPicture(const WorkOrders& orders) const {
  std::vector<std::pair<std::shared_ptr<Workorder>, int>> bars;
  int width = 0;
  for (const auto& order : orders) {
    const auto& wo = order;
    // At 15 twips per minute, an order of 60 minutes gives 900 twips, which is 60 pixels.
    const int w = static_cast<int>(std::lround(twipsPerMinute_ * static_cast<double>(wo->Duration()) / kTwipsPerPixel));
    // A very short order still gets one pixel, which also keeps the surface width above 0.
    bars.emplace_back(wo, std::max(1, w));
    width = std::max(width, bars.back().second);
  }
  if (bars.empty()) return {};
  const int rowHeight = std::max(4, rowHeight_ - 2);  // a row of the image, a little under the board's bars
  // The surface is as wide as the longest bar. What lies right of a shorter bar keeps kOutside,
  // the colour FromSurface is told to treat as outside the shape.
  gfx::Surface surface(width, rowHeight * static_cast<int>(bars.size()), kOutside);
  gfx::DeviceContext dc(surface);
  dc.SelectFont(gfx::Font());
  dc.SetBkMode(gfx::TRANSPARENT);
  const gfx::Brush black = gfx::Brush::Solid(gfx::RGB(0, 0, 0));
  int top = 0;
  for (const auto& [wo, w] : bars) {
    const gfx::Rect r{0, top, w, top + rowHeight};
    dc.FillRect(r, colors_.GetDisplayPattern(wo->DisplayClass()));
    dc.FrameRect(r, black);
    const std::string label = GanttPainter::EntityText(codes_, *wo);
    int32_t measured = 0;
    if (kit::modTimeLine::TextFitsWidth(dc, label, r.Width(), measured)) {
      dc.SetTextColor(gfx::RGB(0, 0, 0));
      // Centres the label: a text 40 wide in a bar 60 wide starts at 30 - 20 = 10.
      const double x = r.Left + r.Width() / 2.0 - measured / 2.0;
      const double y = top + rowHeight / 2 - 0.7 * dc.CurrentFont().Size();
      dc.TextOut(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)), label);
    }
    top += rowHeight;
  }
  return gfx::Picture::FromSurface(surface, kOutside);
}

gfx::Picture DragImage::TechnicianPicture(const std::string& text, const gfx::Picture& icon) const {
  const gfx::Font font = gfx::Font();
  // The strip's width depends on the text, so the text is measured on a 1 by 1 surface before the
  // real one can be made.
  gfx::Surface probe(1, 1);
  gfx::DeviceContext measure(probe);
  measure.SelectFont(font);
  const int textWidth = measure.GetTextExtent(text).Width;
  // The icon at its own size, the text after it.
  const int textLeft = icon.IsEmpty() ? 4 : 2 + icon.WidthPixels() + 2;
  // The strip grows for a tall icon: with rows of 20 and an icon of 16 by 16 it is max(18, 20) =
  // 20 high, and the text starts at 20.
  const int height = std::max(rowHeight_ - 2, icon.HeightPixels() + 4);
  gfx::Surface surface(textLeft + textWidth + 6, height, gfx::RGB(255, 255, 255));
  gfx::DeviceContext dc(surface);
  dc.SelectFont(font);
  if (!icon.IsEmpty()) dc.DrawPicture(icon, 2, 2, icon.WidthPixels(), icon.HeightPixels());
  dc.SetTextColor(gfx::RGB(0, 0, 0));
  dc.SetBkMode(gfx::TRANSPARENT);
  dc.TextOut(textLeft, 2, text);
  return gfx::Picture::FromSurface(surface);
}

}  // namespace qor::stavelin
