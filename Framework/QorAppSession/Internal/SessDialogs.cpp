#include "Framework/QorAppSession/Internal/SessDialogs.h"

#include <string>
#include <tuple>

#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Strings.h"

namespace qor::sessdlg {

void UseDialogFont(forms::Form& dialog) {
  const gfx::Font font("MS Sans Serif", 8.25);
  for (forms::Control* c : dialog.AllControls()) c->SetFont(font);
}

void SelectAll(forms::TextBox& box) {
  box.SetSelStart(0);
  box.SetSelLength(static_cast<int>(Len(box.Text())));
}

gfx::Picture KeyPicture() {
  gfx::Surface surface(32, 32, gfx::TranslateColor(gfx::vbButtonFace));
  gfx::DeviceContext dc(surface);
  const gfx::Color gold = gfx::RGB(214, 168, 40), dark = gfx::RGB(120, 88, 10);
  dc.SelectPen(gfx::Pen::Solid(dark));
  dc.SelectBrush(gfx::Brush::Solid(gold));
  dc.Ellipse({2, 8, 16, 22});                       // the bow
  dc.Rectangle({14, 13, 30, 17});                   // the shank
  dc.Rectangle({22, 17, 25, 22});                   // the bit
  dc.Rectangle({27, 17, 30, 21});
  dc.SelectBrush(gfx::Brush::Solid(gfx::TranslateColor(gfx::vbButtonFace)));
  dc.Ellipse({6, 12, 11, 17});                      // the bow's hole
  return gfx::Picture::FromSurface(surface);
}

gfx::Picture ServerPicture() {
  gfx::Surface surface(32, 32, gfx::TranslateColor(gfx::vbButtonFace));
  gfx::DeviceContext dc(surface);
  const gfx::Color body = gfx::RGB(176, 184, 196), edge = gfx::RGB(70, 78, 92);
  dc.SelectPen(gfx::Pen::Solid(edge));
  dc.SelectBrush(gfx::Brush::Solid(body));
  dc.Rectangle({8, 2, 24, 24});                     // the cabinet
  for (int y : {6, 11, 16}) {
    dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(96, 104, 118)));
    dc.Rectangle({11, y, 21, y + 3});               // the drive bays
  }
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(40, 200, 60)));
  dc.Rectangle({19, 20, 22, 22});                   // the power light
  dc.SelectPen(gfx::Pen::Solid(edge, 2));
  dc.MoveTo(16, 24);
  dc.LineTo(16, 28);                                // the network line
  dc.MoveTo(4, 28);
  dc.LineTo(28, 28);
  return gfx::Picture::FromSurface(surface);
}

gfx::Picture ProfilesPicture() {
  gfx::Surface surface(32, 32, gfx::TranslateColor(gfx::vbButtonFace));
  gfx::DeviceContext dc(surface);
  const gfx::Color edge = gfx::RGB(70, 78, 92);
  dc.SelectPen(gfx::Pen::Solid(edge));
  for (auto [x, y, color] : {std::tuple{10, 3, gfx::RGB(200, 220, 245)}, std::tuple{3, 10, gfx::RGB(250, 246, 220)}}) {
    dc.SelectBrush(gfx::Brush::Solid(color));
    dc.Rectangle({x, y, x + 19, y + 19});           // a card
    dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(120, 140, 170)));
    dc.Ellipse({x + 3, y + 3, x + 9, y + 9});       // its owner's head
    for (int line : {5, 9, 13}) {
      dc.MoveTo(x + 11, y + line);
      dc.LineTo(x + 16, y + line);                  // its settings
    }
  }
  return gfx::Picture::FromSurface(surface);
}

gfx::Picture DownloadPicture() {
  gfx::Surface surface(32, 32, gfx::TranslateColor(gfx::vbButtonFace));
  gfx::DeviceContext dc(surface);
  const gfx::Color edge = gfx::RGB(70, 78, 92);
  dc.SelectPen(gfx::Pen::Solid(edge));
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(196, 160, 110)));
  dc.Rectangle({4, 18, 28, 30});                    // the box
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(40, 120, 210)));
  dc.Rectangle({13, 2, 19, 14});                    // the arrow's shaft
  const gfx::Point head[] = {{8, 13}, {24, 13}, {16, 22}};
  dc.Polygon(head);                                 // its head
  return gfx::Picture::FromSurface(surface);
}

void HideUnlessForGood(forms::Form& dialog, bool forGood, int& cancel) {
  if (forGood) return;
  cancel = 1;
  dialog.Hide();
}

}  // namespace qor::sessdlg
