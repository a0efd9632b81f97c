#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/HScrollBar.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/Line.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/OptionButton.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Shape.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/Timer.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Forms/tests/DamageCheck.h"
#include "Platform/Gfx/Surface.h"

namespace qor::forms::test {
namespace {

using gfx::Rect;

// One of each control, apart from one another on a form with a fixed single frame (its
// title bar runs from (3, 3) to (w - 3, 22)).
class frmDamage : public Form {
 public:
  frmDamage() : Form("frmDamage") {
    SetBorderStyle(vbFixedSingle);
    SetClientSize(640 * 15, 400 * 15);
    auto at = [](Control& c, int x, int y, int w, int h) { c.Move(x * 15, y * 15, w * 15, h * 15); };
    at(lbl, 10, 10, 100, 20);
    at(lblFit, 10, 40, 60, 20);
    lblFit.SetWordWrap(true);
    lblFit.SetAutoSize(true);
    lblFit.SetCaption("Assigned technician");  // two lines at this width
    at(txt, 130, 10, 120, 21);
    at(cmd, 270, 10, 80, 25);
    at(cmd2, 360, 10, 80, 25);
    at(chk, 10, 90, 120, 20);
    at(fra, 140, 80, 200, 90);
    at(optA, 10, 20, 120, 20);
    at(optB, 10, 50, 120, 20);
    at(lst, 360, 80, 120, 60);
    for (const char* item : {"Ames", "Boyd", "Cole", "Dunn", "Eads", "Fry"}) lst.AddItem(item);
    at(cbo, 500, 80, 120, 21);
    for (const char* item : {"North", "South", "East"}) cbo.AddItem(item);
    at(hsb, 10, 190, 200, 17);
    at(img, 230, 190, 40, 40);
    at(shp, 290, 190, 60, 40);
    lin.SetX1(370 * 15);
    lin.SetY1(190 * 15);
    lin.SetX2(430 * 15);
    lin.SetY2(230 * 15);
    at(pic, 450, 190, 100, 60);
  }
  Label lbl{*this, "lbl"};
  Label lblFit{*this, "lblFit"};
  TextBox txt{*this, "txt"};
  CommandButton cmd{*this, "cmd"};
  CommandButton cmd2{*this, "cmd2"};
  CheckBox chk{*this, "chk"};
  Frame fra{*this, "fra"};
  OptionButton optA{fra, "optA"};
  OptionButton optB{fra, "optB"};
  ListBox lst{*this, "lst"};
  ComboBox cbo{*this, "cbo"};
  HScrollBar hsb{*this, "hsb"};
  forms::Image img{*this, "img"};
  Shape shp{*this, "shp"};
  forms::Line lin{*this, "lin"};
  PictureBox pic{*this, "pic"};
  Timer tmr{*this, "tmr"};
  Menu mnu{*this, "mnu"};
};

class DamageTest : public ControlsTest {};

// A host draws again only what TakeDamage answers: each change of what a control shows
// must damage the control, and setting the value it already has must damage nothing.
TEST_F(DamageTest, EverySetterOfWhatAControlShowsDamagesItOnlyWhenTheValueChanges) {
  frmDamage f;
  f.Show();
  f.txt.SetFocus();
  Form other("frmOther");
  const gfx::Picture dot = gfx::Picture::FromSurface(gfx::Surface(8, 8, gfx::vbRed));
  auto send = [](Control& c, uint32_t m, WParam w, LParam l = 0) { Window::SendMessage(c.hWnd(), m, w, l); };
  auto sendText = [](Control& c, uint32_t m, const std::string& text) {
    Window::SendMessageText(c.hWnd(), m, 0, text);
  };
  const auto of = [](Control& c) { return std::function<Rect()>([&c] { return c.ScreenPixelRect(); }); };
  const std::function<Rect()> nothing = [] { return Rect{}; };
  const std::function<Rect()> titleBar = [&f] { return Rect{3, 3, f.PixelWidth() - 3, 22}; };
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<Rect()> damaged;  // what the change must damage (empty: nothing)
    bool changesAgain = false;      // the same call changes the control again
  };
  const std::vector<Case> cases = {
      {"ForeColor", [&] { f.lbl.SetForeColor(gfx::vbRed); }, of(f.lbl)},
      {"BackColor", [&] { f.txt.SetBackColor(gfx::vbYellow); }, of(f.txt)},
      {"SetFont", [&] { f.cmd.SetFont(gfx::Font("Arial", 12)); }, of(f.cmd)},
      {"Enabled", [&] { f.chk.SetEnabled(false); }, of(f.chk)},
      {"a disabled frame greys what it holds", [&] { f.fra.SetEnabled(false); }, of(f.optA)},
      {"Label.Caption", [&] { f.lbl.SetCaption("Technician:"); }, of(f.lbl)},
      {"Label.Alignment", [&] { f.lbl.SetAlignment(vbCenter); }, of(f.lbl)},
      {"Label.BackStyle", [&] { f.lbl.SetBackStyle(vbTransparent); }, of(f.lbl)},
      {"Label.BorderStyle", [&] { f.lbl.SetBorderStyle(vbFixedSingle); }, of(f.lbl)},
      {"Label.UseMnemonic", [&] { f.lbl.SetUseMnemonic(false); }, of(f.lbl)},
      {"Label.WordWrap of a fitted label", [&] { f.lblFit.SetWordWrap(false); }, of(f.lblFit)},
      {"TextBox.Text", [&] { f.txt.SetText("Margo Dunleavy"); }, of(f.txt)},
      {"TextBox.SelText", [&] { f.txt.SetSelText("Ms "); }, of(f.txt), true},
      {"typing into a text box", [&] { UserInput::Type("x", &f); }, of(f.txt), true},
      {"TextBox.PasswordChar", [&] { f.txt.SetPasswordChar("*"); }, of(f.txt)},
      {"TextBox.Alignment", [&] { f.txt.SetAlignment(vbRightJustify); }, of(f.txt)},
      {"TextBox.MultiLine", [&] { f.txt.SetMultiLine(true); }, of(f.txt)},
      {"TextBox.ScrollBars", [&] { f.txt.SetScrollBars(2); }, of(f.txt)},
      {"CommandButton.Caption", [&] { f.cmd.SetCaption("OK"); }, of(f.cmd)},
      {"CommandButton.Default", [&] { f.cmd.SetDefault(true); }, of(f.cmd)},
      {"Default on another button clears this one", [&] { f.cmd2.SetDefault(true); }, of(f.cmd)},
      {"CheckBox.Value", [&] { f.chk.SetValue(vbChecked); }, of(f.chk)},
      {"CheckBox.Caption", [&] { f.chk.SetCaption("Urgent"); }, of(f.chk)},
      {"CheckBox.Alignment", [&] { f.chk.SetAlignment(vbRightJustify); }, of(f.chk)},
      {"OptionButton.Value", [&] { f.optA.SetValue(true); }, of(f.optA)},
      {"OptionButton.Value clears the group's other", [&] { f.optB.SetValue(true); }, of(f.optA)},
      {"OptionButton.Caption", [&] { f.optA.SetCaption("Morning"); }, of(f.optA)},
      {"Frame.Caption", [&] { f.fra.SetCaption("Shift"); }, of(f.fra)},
      {"Frame.BorderStyle", [&] { f.fra.SetBorderStyle(vbBSNone); }, of(f.fra)},
      {"ListBox.AddItem", [&] { f.lst.AddItem("Gage", 0); }, of(f.lst), true},
      {"ListBox.RemoveItem", [&] { f.lst.RemoveItem(0); }, of(f.lst), true},
      {"ListBox.List", [&] { f.lst.SetList(0, "Abel"); }, of(f.lst)},
      {"ListBox.ListIndex", [&] { f.lst.SetListIndex(1); }, of(f.lst)},
      {"ListBox.Selected", [&] { f.lst.SetSelected(0, true); }, of(f.lst)},
      {"ListBox.TopIndex", [&] { f.lst.SetTopIndex(2); }, of(f.lst)},
      {"LB_SETCURSEL", [&] { send(f.lst, msg::LB_SETCURSEL, 3); }, of(f.lst)},
      {"LB_SETTOPINDEX", [&] { send(f.lst, msg::LB_SETTOPINDEX, 0); }, of(f.lst)},
      {"LB_ADDSTRING", [&] { sendText(f.lst, msg::LB_ADDSTRING, "Hale"); }, of(f.lst), true},
      {"LB_DELETESTRING", [&] { send(f.lst, msg::LB_DELETESTRING, 0); }, of(f.lst), true},
      {"ListBox.Clear", [&] { f.lst.Clear(); }, of(f.lst)},
      {"ComboBox.Text", [&] { f.cbo.SetText("West"); }, of(f.cbo)},
      {"ComboBox.ListIndex", [&] { f.cbo.SetListIndex(1); }, of(f.cbo)},
      {"ComboBox.List of the chosen entry", [&] { f.cbo.SetList(1, "Southeast"); }, of(f.cbo)},
      {"ComboBox.Style", [&] { f.cbo.SetStyle(vbComboDropdownList); }, of(f.cbo)},
      {"CB_SETCURSEL", [&] { send(f.cbo, msg::CB_SETCURSEL, 2); }, of(f.cbo)},
      {"CB_ADDSTRING", [&] { sendText(f.cbo, msg::CB_ADDSTRING, "West"); }, of(f.cbo), true},
      {"CB_RESETCONTENT", [&] { send(f.cbo, msg::CB_RESETCONTENT, 0); }, of(f.cbo)},
      {"ScrollBar.Value", [&] { f.hsb.SetValue(100); }, of(f.hsb)},
      {"ScrollBar.Max", [&] { f.hsb.SetMax(200); }, of(f.hsb)},
      {"ScrollBar.Min", [&] { f.hsb.SetMin(50); }, of(f.hsb)},
      {"a scroll bar's thumb dragged", [&] { f.hsb.DragThumb({150}); }, of(f.hsb)},
      {"Image.Stretch", [&] { f.img.SetStretch(true); }, of(f.img)},
      {"Image.Picture", [&] { f.img.SetPicture(dot); }, of(f.img)},
      {"Image.BorderStyle", [&] { f.img.SetBorderStyle(vbFixedSingle); }, of(f.img)},
      {"Shape.Shape", [&] { f.shp.SetShape(vbShapeOval); }, of(f.shp)},
      {"Shape.FillStyle", [&] { f.shp.SetFillStyle(gfx::vbFSSolid); }, of(f.shp)},
      {"Shape.FillColor", [&] { f.shp.SetFillColor(gfx::vbBlue); }, of(f.shp)},
      {"Shape.BackStyle", [&] { f.shp.SetBackStyle(1); }, of(f.shp)},
      {"Shape.BorderColor", [&] { f.shp.SetBorderColor(gfx::vbRed); }, of(f.shp)},
      {"Shape.BorderWidth", [&] { f.shp.SetBorderWidth(3); }, of(f.shp)},
      {"Shape.BorderStyle", [&] { f.shp.SetBorderStyle(2); }, of(f.shp)},
      {"Line.X1", [&] { f.lin.SetX1(400 * 15); }, of(f.lin)},
      {"Line.BorderColor", [&] { f.lin.SetBorderColor(gfx::vbRed); }, of(f.lin)},
      {"Line.BorderWidth", [&] { f.lin.SetBorderWidth(2); }, of(f.lin)},
      {"Line.BorderStyle", [&] { f.lin.SetBorderStyle(2); }, of(f.lin)},
      {"Line.DrawMode", [&] { f.lin.SetDrawMode(vbInvert); }, of(f.lin)},
      {"Form.Caption", [&] { f.SetCaption("Dispatch"); }, titleBar},
      {"Form.Font marks its title bar", [&] { f.SetFont(gfx::Font("Arial", 10)); }, titleBar},
      // Drawing settings of a surface and controls never drawn damage nothing.
      {"PictureBox.ForeColor", [&] { f.pic.SetForeColor(gfx::vbRed); }, nothing},
      {"PictureBox.Font", [&] { f.pic.SetFont(gfx::Font("Arial", 14)); }, nothing},
      {"Timer.Enabled", [&] { f.tmr.SetEnabled(false); }, nothing},
      {"Menu.Enabled", [&] { f.mnu.SetEnabled(false); }, nothing},
      // The focus and the active form are drawn too.
      {"focus to a button", [&] { f.cmd2.SetFocus(); }, of(f.cmd2)},
      {"focus leaving a button", [&] { f.lst.SetFocus(); }, of(f.cmd2)},
      {"another form active", [&] { other.Show(); }, titleBar},
      {"this form active again", [&] { f.Show(); }, titleBar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectDamageOnlyOnChange(loop, f, c.set, c.damaged, c.changesAgain);
  }
}

}  // namespace
}  // namespace qor::forms::test
