#include "Framework/QorAppSession/Internal/SessDialogs.h"

#include <string>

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

void HideUnlessForGood(forms::Form& dialog, bool forGood, int& cancel) {
  if (forGood) return;
  cancel = 1;
  dialog.Hide();
}

}  // namespace qor::sessdlg
