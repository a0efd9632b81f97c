/*
 * Fits the kit's About dialog to the scorecard: the constructor fixes the name, caption and layout
 * once, while each ShowAbout supplies the owner, the texts and a newly drawn logo.
 */
#include "Web/Pellory/Common/frmGenAbout.h"

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Web/ControlKit/DialogLayout.h"

namespace qor::pellory {

namespace {

// The layout's lengths in screen pixels, as twips.
kit::AboutLayout PixelLayout() {
  // The layout is kept in twips, so each pixel count is multiplied: at 15 twips a pixel, LogoLeft
  // becomes 45.
  constexpr int px = kit::DialogLayout::TwipsPerPixel;
  kit::AboutLayout m;
  m.LogoLeft = 3 * px;
  m.LogoTop = 3 * px;
  m.ButtonPad = 7 * px;
  m.FramePad = 7 * px;
  m.LineGap = 1 * px;
  m.LineLeft = 3 * px;
  m.NameLeft = 8 * px;
  m.NameGap = 4 * px;
  m.VersionGap = 7 * px;
  m.RowGap = 4 * px;
  m.HeightPad = 7 * px + 4 * px;  // the border's seven pixels and four under the lower bottom
  return m;
}

}  // namespace

frmGenAbout::frmGenAbout() : AboutDialog("Pellory", "About Pellory", PixelLayout()) {}

void frmGenAbout::ShowAbout(const std::string& Caption, const std::string& Title, const std::string& Description,
                            const std::string& Comments, const std::string& Copyright, const std::string& Version,
                            forms::Control* Container) {
  // Set on each call, null included, so that a container from an earlier call is not disabled
  // again.
  SetOwner(Container);
  // Filled by position, in another order than the parameters; two strings swapped here would still
  // compile.
  kit::AboutTexts texts{Version, Copyright, Comments, Title, Description, Caption, lblVerText.Caption()};
  AboutDialog::ShowAbout(texts, Logo(), gfx::Picture());
}

// The bars share the bottom edge 28 and are 6 wide; their tops 18, 11 and 4 give heights of 10, 17
// and 24.
gfx::Picture frmGenAbout::Logo() {
  gfx::Surface s(32, 32, gfx::RGB(255, 255, 255));
  gfx::DeviceContext dc(s);
  dc.FillRect({4, 18, 10, 28}, gfx::Brush::Solid(gfx::RGB(0, 96, 160)));
  dc.FillRect({13, 11, 19, 28}, gfx::Brush::Solid(gfx::RGB(0, 128, 96)));
  dc.FillRect({22, 4, 28, 28}, gfx::Brush::Solid(gfx::RGB(224, 160, 0)));
  return gfx::Picture::FromSurface(s);
}

}  // namespace qor::pellory
