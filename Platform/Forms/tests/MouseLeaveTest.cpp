#include <gtest/gtest.h>

#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/tests/Probe.h"

namespace qor::forms::test {
namespace {

class frmLeave : public Form {
 public:
  frmLeave() : Form("frmLeave") { SetClientSize(6000, 3000); }
  Probe a{*this, "a", 300, 300};
  Probe b{*this, "b", 3000, 300};
};

class MouseLeaveTest : public FormsTest {};

TEST_F(MouseLeaveTest, ATrackedWindowHearsOnceThatThePointerLeftIt) {
  frmLeave f;
  f.Show();
  int leaves = 0;
  WindowProc previous = Window::SetWindowProc(f.a.hWnd(), [&](HWnd h, uint32_t m, WParam w, LParam l) {
    if (m == msg::WM_MOUSELEAVE) ++leaves;
    return Window::CallWindowProc(previous, h, m, w, l);
  });
  auto at = [&](const Probe& p, int dx) {
    const gfx::Rect r = p.ScreenPixelRect();
    InputRouter::MouseMove(f, 0, 0, r.Left + 5 + dx, r.Top + 5);
  };
  at(f.a, 0);
  InputRouter::TrackMouseLeave(f.a.hWnd());
  at(f.a, 3);  // still on it
  EXPECT_EQ(leaves, 0);
  at(f.b, 0);  // onto another control
  EXPECT_EQ(leaves, 1);
  at(f.a, 0);
  at(f.b, 0);  // not tracked again: no second message
  EXPECT_EQ(leaves, 1);
  at(f.a, 0);
  InputRouter::TrackMouseLeave(f.a.hWnd());
  InputRouter::MouseMove(f, 0, 0, 590, 5);  // onto the form itself
  EXPECT_EQ(leaves, 2);
  Window::SetWindowProc(f.a.hWnd(), previous);
}

}  // namespace
}  // namespace qor::forms::test
