// FrmDefinitions: the code panels' scrolling. The rows of a panel stand in its frame,
// which lies in the panel's picture box (the viewport); when the frame is larger than the
// viewport the window's scroll bars on that viewport move the frame underneath it.
// Geometry is in twips, scroll ranges in pixels at the screen's twips per pixel.

#include <algorithm>
#include <cmath>

#include "Platform/Forms/Screen.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"

namespace qor::marrowby {

namespace {

// A whole-number division of rounded operands (halves to even), the fraction dropped.
int Div(double A, double B) {
  const double b = std::nearbyint(B);
  return b == 0 ? 0 : static_cast<int>(std::nearbyint(A) / b);
}

// Whether the control and every container around it are visible.
bool OnScreen(const forms::Control& Shown) {
  for (const forms::Control* c = &Shown; c; c = c->Container())
    if (!c->Visible()) return false;
  return true;
}

}  // namespace

void FrmDefinitions::picRpt_Resize(CodeFamily Family) {
  CodePanel& panel = *CodesOf(Family);
  forms::PictureBox& viewport = panel.picRpt;
  if (!m_cScroll || &m_cScroll->Viewport() != &viewport) return;
  // A minimized window keeps the scroll state.
  if (PixelWidth() == 0 || PixelHeight() == 0) return;
  // The viewport's room inside its border, pixels; one without room gets no bars.
  const int roomHigh = viewport.PixelHeight() - 2 * viewport.ClientOffsetY();
  const int roomWide = viewport.PixelWidth() - 2 * viewport.ClientOffsetX();
  if (roomHigh < 1 || roomWide < 1) {
    m_cScroll->SetVisible(forms::ViewportScrollBars::kVertical, false);
    m_cScroll->SetVisible(forms::ViewportScrollBars::kHorizontal, false);
    return;
  }
  const int tx = forms::Screen::TwipsPerPixelX();
  const int ty = forms::Screen::TwipsPerPixelY();
  const double innerHeight = roomHigh * ty;
  const double innerWidth = roomWide * tx;
  forms::Frame& frame = panel.fraCodes;
  int overflow = Div(frame.Height() - innerHeight, ty) + (Family == CodeFamily::Quota ? 20 : 0);
  if (overflow > 0) {
    const int rows = Div(innerHeight, ty);
    const int pages = overflow / rows + 1;
    m_cScroll->SetPageSize(forms::ViewportScrollBars::kVertical, std::max(1, overflow / pages));
    m_cScroll->SetMax(forms::ViewportScrollBars::kVertical, std::min(overflow, 32767));
    m_cScroll->SetVisible(forms::ViewportScrollBars::kVertical, true);
  } else {
    m_cScroll->SetVisible(forms::ViewportScrollBars::kVertical, false);
    frame.SetTop(0);
  }
  overflow = Div(frame.Width() - innerWidth, tx);
  const int columns = Div(innerWidth, tx);
  if (overflow > 0 && columns > 0) {
    const int pages = overflow / columns + 1;
    m_cScroll->SetPageSize(forms::ViewportScrollBars::kHorizontal, std::max(1, overflow / pages));
    m_cScroll->SetMax(forms::ViewportScrollBars::kHorizontal, std::min(overflow, 32767));
    m_cScroll->SetVisible(forms::ViewportScrollBars::kHorizontal, true);
  } else {
    m_cScroll->SetVisible(forms::ViewportScrollBars::kHorizontal, false);
    frame.SetLeft(0);
  }
}

void FrmDefinitions::m_cScroll_Scroll(int Bar) {
  for (CodePanel* panel : {&quotaCodes, &routCodes, &plantCodes, &marketCodes}) {
    if (!OnScreen(panel->picRpt)) continue;
    if (!m_cScroll) return;
    const int p = m_cScroll->Value(Bar);
    if (Bar == forms::ViewportScrollBars::kHorizontal)
      panel->fraCodes.SetLeft(-(forms::Screen::TwipsPerPixelX() * p));
    else
      panel->fraCodes.SetTop(-(forms::Screen::TwipsPerPixelY() * p));
    return;
  }
}

}  // namespace qor::marrowby
