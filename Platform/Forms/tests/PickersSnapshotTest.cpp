#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Forms/CommonDialog.h"
#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/DateTimePicker.h"
#include "Platform/Forms/FileDialogForm.h"
#include "Platform/Forms/FlatScrollBar.h"
#include "Platform/Forms/InputRouter.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/MonthCalendar.h"
#include "Platform/Forms/MonthView.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/ToolTipWindow.h"
#include "Platform/Forms/UpDown.h"
#include "Platform/Forms/tests/PickersFixture.h"
#include "Platform/Forms/tests/ToolTipTools.h"
#include "Platform/Gfx/Picture.h"
#include "testing/QorTesting.h"
#include "testing/QorFixtures.h"

namespace qor::forms::test {
namespace {

// One of each date control, the flat scroll bar, an up-down control with its buddy and
// the common dialog, at known places (twips; 15 a pixel).
class frmPickers : public Form {
 public:
  frmPickers() : Form("frmPickers") {
    SetCaption("Pickers and dialogs");
    SetBorderStyle(vbFixedSingle);
    SetClientSize(600 * 15, 330 * 15);
    mvDates.Move(10 * 15, 10 * 15);  // 178 x 158 pixels
    mvDates.SetDayBold(Variant(DateSerial(2026, 12, 24)), true);
    MyCal.Move(200 * 15, 10 * 15);
    MyCal.SetTitleBackColor(gfx::vbBlue);
    MyCal.SetTitleForeColor(gfx::vbWhite);
    MyCal.SetMonthBackColor(gfx::vbButtonFace);
    MyCal.SetMultiSelect(true);
    MyCal.SetValue(Variant(DateSerial(2026, 12, 7)));
    MyCal.SetSelEnd(Variant(DateSerial(2026, 12, 9)));
    lblDue.Move(10 * 15, 182 * 15, 120 * 15, 16 * 15);
    lblDue.SetCaption("Due:");
    dpDue.Move(10 * 15, 200 * 15, 180 * 15, 21 * 15);
    dpDue.SetFormat(dtpCustom);
    dpDue.SetCustomFormat("MM/dd/yyyy hh:mm tt");
    dpDue.SetCheckBox(true);
    dpDue.SetValue(Variant(Date{DateSerial(2026, 12, 18).serial + TimeSerial(14, 30, 0).serial}));
    dpNone.Move(10 * 15, 230 * 15, 180 * 15, 21 * 15);
    dpNone.SetCheckBox(true);
    dpNone.SetValue(Variant::Null());
    dtpStart.Move(200 * 15, 200 * 15, 130 * 15, 21 * 15);
    dtpStart.SetDateFormat(dtpfCustom);
    dtpStart.SetCustomFormat("yyyy-MM-dd");
    dtpStart.SetUpDown(true);
    dtpStart.SetValue(Variant("2026-12-18"));
    txtCount.Move(200 * 15, 230 * 15, 50 * 15, 21 * 15);
    udCount.Move(250 * 15, 230 * 15, 17 * 15, 21 * 15);
    udCount.SetBuddyControl(&txtCount);
    udCount.SetValue(3);
    fsbV.Move(400 * 15, 10 * 15, 17 * 15, 158 * 15);
    fsbV.SetMax(100);
    fsbV.SetValue(40);
    fsbH.Move(430 * 15, 10 * 15, 158 * 15, 17 * 15);
    fsbH.SetOrientation(cc2OrientationHorizontal);
    fsbH.SetAppearance(fsb3D);
    cmdlg.Move(430 * 15, 60 * 15);
  }
  MonthView mvDates{*this, "mvDates"};
  MonthCalendar MyCal{*this, "MyCal"};
  Label lblDue{*this, "lblDue"};
  DTPicker dpDue{*this, "dpDue"};
  DTPicker dpNone{*this, "dpNone"};
  DateTimePicker dtpStart{*this, "dtpStart"};
  TextBox txtCount{*this, "txtCount"};
  UpDown udCount{*this, "udCount"};
  FlatScrollBar fsbV{*this, "fsbV"};
  FlatScrollBar fsbH{*this, "fsbH"};
  CommonDialog cmdlg{*this, "cmdlg"};
};

class PickersSnapshotTest : public PickersTest {
 protected:
  static uint32_t At(const gfx::Picture& png, int x, int y) {
    uint32_t c = 0;
    png.PixelAt(x, y, c);
    return c & 0xFFFFFF;
  }
  static std::string File(const char* name) { return std::string(QOR_OUTPUT) + "/" + name; }
};

TEST_F(PickersSnapshotTest, ASampleFormDrawsEachControlWhereItStands) {
  frmPickers f;
  f.Show();
  const std::string file = File("PickersAndDialogs.png");
  Snapshot(f, file);
  gfx::Picture png = gfx::Picture::FromFile(file);
  ASSERT_EQ(png.WidthPixels(), 600 + 2 * f.BorderPixels());
  ASSERT_EQ(png.HeightPixels(), f.PixelHeight());
  const int ox = f.BorderPixels(), oy = f.BorderPixels() + f.CaptionPixels();
  auto at = [&](int x, int y) { return At(png, ox + x, oy + y); };
  const gfx::Color face = gfx::GetSysColor(gfx::COLOR_BTNFACE), window = gfx::GetSysColor(gfx::COLOR_WINDOW);
  const gfx::Color highlight = gfx::GetSysColor(gfx::COLOR_HIGHLIGHT);
  // The month view's days: December 2026 from Sunday 29 November, 25 x 16 pixels a day
  // below a title of 20 and the weekday names; the 17th (today, selected) is row 2, column 4.
  const int cellLeft = 10 + 1 + 4 * 25, cellTop = 10 + 39 + 2 * 16;
  struct Probe {
    const char* what;
    int x, y;
    gfx::Color color;
  };
  const Probe probes[] = {
      {"month view title", 10 + 30, 10 + 3, gfx::GetSysColor(gfx::COLOR_ACTIVECAPTION)},
      {"today's red frame", cellLeft, cellTop + 8, gfx::vbRed},
      {"selected day", cellLeft + 2, cellTop + 2, highlight},
      {"a plain day", cellLeft + 2 + 25, cellTop + 2, window},
      {"calendar title in blue", 200 + 30, 10 + 3, gfx::vbBlue},
      {"calendar days on button face", 200 + 1 + 6 * 25 + 2, 10 + 39 + 4 * 16 + 2, face},
      {"calendar range", 200 + 1 + 1 * 25 + 2, 10 + 39 + 1 * 16 + 2, highlight},  // Monday 7 December
      {"picker field", 10 + 120, 200 + 4, window},
      {"picker check box", 10 + 2 + 2 + 1 + 1, 200 + 5 + 1, window},
      {"picker button", 10 + 180 - 4, 200 + 4, face},
      {"up-down picker arrows", 200 + 130 - 4, 200 + 3, face},
      {"up-down control", 250 + 2, 230 + 2, face},
      {"flat scroll bar track", 400 + 8, 10 + 150 - 30, gfx::GetSysColor(gfx::COLOR_SCROLLBAR)},
      {"form background", 590, 320, face},
  };
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.color) << p.what;
  // The check box of the picker that has a date holds a dark mark; the one without none.
  bool mark = false, noMark = true;
  for (int x = 10 + 6; x < 10 + 16; ++x)
    for (int y = 200 + 6; y < 200 + 16; ++y) mark = mark || at(x, y) != window;
  for (int x = 10 + 6; x < 10 + 16; ++x)
    for (int y = 230 + 6; y < 230 + 16; ++y) noMark = noMark && at(x, y) == window;
  EXPECT_TRUE(mark);
  EXPECT_TRUE(noMark);
  // The buddy shows the up-down value.
  EXPECT_EQ(f.txtCount.Text(), "3");
}

TEST_F(PickersSnapshotTest, AToolTipDrawsItsTextInItsColours) {
  frmPickers f;
  f.Show();
  ToolTipWindow tip(TTS_ALWAYSTIP | TTS_NOPREFIX);
  AddTool(tip, f.dpDue, "Due date and time of the work order");
  Window::SendMessage(tip.hWnd(), msg::TTM_SETMAXTIPWIDTH, 0, 150);
  Window::SendMessage(tip.hWnd(), msg::TTM_SETTITLEA, TTI_INFO, reinterpret_cast<LParam>("Due"));
  const gfx::Rect r = f.dpDue.ScreenPixelRect();
  InputRouter::MouseMove(f, 0, 0, r.Left + 40, r.Top + 10);
  loop.AdvanceTime(500);
  ASSERT_TRUE(tip.Showing());
  const std::string file = File("ToolTip.png");
  Snapshot(tip, file);
  gfx::Picture png = gfx::Picture::FromFile(file);
  EXPECT_EQ(png.WidthPixels(), tip.PixelWidth());
  EXPECT_LE(png.WidthPixels(), 150 + 6 + 1);  // wrapped at the maximum width
  EXPECT_GT(png.HeightPixels(), 40);           // title and two lines at least
  EXPECT_EQ(At(png, 0, 0), gfx::GetSysColor(gfx::COLOR_INFOTEXT));  // the frame
  EXPECT_EQ(At(png, png.WidthPixels() - 3, png.HeightPixels() - 3), gfx::GetSysColor(gfx::COLOR_INFOBK));
  // As a balloon: larger, rounded (its corners are outside it).
  const int plainWidth = tip.PixelWidth();
  tip.SetStyle(tip.Style() | TTS_BALLOON);
  Window::SendMessage(tip.hWnd(), msg::TTM_UPDATE);
  const std::string balloon = File("ToolTipBalloon.png");
  Snapshot(tip, balloon);
  gfx::Picture round = gfx::Picture::FromFile(balloon);
  EXPECT_GT(round.WidthPixels(), plainWidth);
  EXPECT_EQ(At(round, 0, 0), gfx::GetSysColor(gfx::COLOR_BTNFACE));
  EXPECT_EQ(At(round, round.WidthPixels() - 8, round.HeightPixels() / 2), gfx::GetSysColor(gfx::COLOR_INFOBK));
}

TEST_F(PickersSnapshotTest, AnOpenFileDialogDrawsItsFolderAndFiles) {
  qor::test::TempFolder folder;
  for (const char* name : {"march.csv", "april.csv", "readme.txt"}) std::ofstream(folder / name) << "x\n";
  std::filesystem::create_directory(folder.path() / "archive");
  frmPickers f;
  f.Show();
  const std::string file = File("OpenFileDialog.png");
  int width = 0, height = 0;
  // Where the dialog lays out its list and name box, in pixels of the window, as it says.
  int listX = 0, listY = 0, rowHeight = 0, nameX = 0, nameY = 0;
  Driver::OnForm<FileDialogForm>("FileDialogForm", [&](FileDialogForm& d) {
    d.lstFiles.SetListIndex(2);  // april.csv
    Snapshot(d, file);
    width = d.PixelWidth();
    height = d.PixelHeight();
    listX = InputRouter::OriginX(d.lstFiles);
    listY = InputRouter::OriginY(d.lstFiles);
    rowHeight = d.lstFiles.ItemHeightPixels();
    nameX = InputRouter::OriginX(d.txtFileName);
    nameY = InputRouter::OriginY(d.txtFileName);
    UserInput::Click(d.cmdCancel);
  });
  f.cmdlg.SetFilter("CSV (*.csv)|*.csv|All Files (*.*)|*.*");
  f.cmdlg.SetInitDir(folder.path().string());
  f.cmdlg.ShowOpen();
  gfx::Picture png = gfx::Picture::FromFile(file);
  EXPECT_EQ(png.WidthPixels(), width);
  EXPECT_EQ(png.HeightPixels(), height);
  EXPECT_EQ(width, 420 + 2 * 3);
  // The chosen entry (third row of the list) is highlighted; the name box is white.
  ASSERT_GT(rowHeight, 0);
  uint32_t c = At(png, listX + 200, listY + 2 * rowHeight + rowHeight / 2);
  EXPECT_EQ(c, gfx::GetSysColor(gfx::COLOR_HIGHLIGHT));
  EXPECT_EQ(At(png, nameX + 200, nameY + 10), gfx::GetSysColor(gfx::COLOR_WINDOW));
}

}  // namespace
}  // namespace qor::forms::test
