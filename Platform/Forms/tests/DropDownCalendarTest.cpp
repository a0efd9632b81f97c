/*
 * Drives a date picker and the calendar it drops, through simulated clicks, keys and wheel turns
 * at screen positions. The form's handlers append each event to one string, so a case checks both
 * which events came and their order. A table of cases shares a single form: each starts from the
 * same date, limit and focus, opens the calendar its own way, and is then judged by the picker's
 * text, the log and the released mouse. A separate test repeats a pick while the form is shown
 * modally.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/DropDownCalendar.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/tests/LiveInput.h"
#include "Platform/Forms/tests/PickersFixture.h"

namespace qor::forms::test {
namespace {

class frmDue : public Form {
 public:
  frmDue() : Form("frmDue") {
    SetClientSize(6000, 4500);
    dpDue.Move(300, 300, 2400, 315);
    txtNote.Move(3300, 300, 2400, 315);
    dpDue.DropDown.Connect([this] { log += "DropDown; "; });
    dpDue.Change.Connect([this] { log += "Change " + dpDue.Text() + "; "; });
    dpDue.CloseUp.Connect([this] { log += "CloseUp; "; });
    txtNote.GotFocus.Connect([this] { log += "txtNote.GotFocus; "; });
  }
  DTPicker dpDue{*this, "dpDue"};
  TextBox txtNote{*this, "txtNote"};
  std::string log;
};

// The drop-down button of a picker, in screen pixels.
gfx::Point DropButton(const DTPicker& p) {
  // Aims 8 pixels inside the right edge: the 2400 twips of dpDue are 160 pixels, so the point lies
  // 72 to the right of the middle.
  const gfx::Point m = Middle(p);
  return {m.X + p.PixelWidth() / 2 - 8, m.Y};
}
// Asks the calendar for the day's place at the time of the call, so turn the month first and call
// this after.
gfx::Point DayOn(const DropDownCalendar& c, int y, int m, int d) {
  return MiddleOf(c, c.DateRect(Variant(DateSerial(y, m, d))));
}

class DropDownCalendarTest : public PickersTest {
 protected:
  void SetUp() override {
    PickersTest::SetUp();
    Driver::SetInteractive(true);
    f.Show();
  }

 public:
  // Drops the calendar with a click on the button; nullptr when it did not drop.
  DropDownCalendar* Drop() {
    ClickAt(DropButton(f.dpDue));
    return f.dpDue.DroppedCalendar();
  }
  // Public because the case lambdas reach it through a DropDownCalendarTest&, which a class
  // derived by TEST_F may not do with a protected member.
  frmDue f;
};

TEST_F(DropDownCalendarTest, TheDroppedCalendarIsAWindowOfTheScreenPickedByClickOrKeys) {
  using Act = std::function<void(DropDownCalendarTest&)>;
  struct Case {
    const char* what;
    Act act;
    const char* text;  // the picker's text after
    const char* log;   // its events, in order
  };
  const Case cases[] = {
      {"a click on a day picks it and closes the calendar",
       [](DropDownCalendarTest& t) {
         DropDownCalendar* cal = t.Drop();
         ASSERT_NE(cal, nullptr);
         EXPECT_TRUE(OnLiveScreen(cal));
         // Under the picker, on the picker's day.
         const Control& form = t.f;
         // Both sides are whole screen pixels; the picker's height is added so that the calendar
         // begins at its lower edge.
         EXPECT_EQ(static_cast<int>(cal->Top()) / kTwipsPerPixel,
                   static_cast<int>(form.Top()) / kTwipsPerPixel + InputRouter::OriginY(t.f.dpDue) + t.f.dpDue.PixelHeight());
         EXPECT_EQ(cal->Value(), Day(2026, 3, 5));
         if (const char* keep = std::getenv("QOR_KEEP_SNAPSHOTS")) Snapshot(*cal, std::string(keep) + "/DropDownCalendar.png");
         ClickAt(DayOn(*cal, 2026, 3, 19));
         EXPECT_FALSE(OnLiveScreen(cal));
       },
       "3/19/2026", "DropDown; Change 3/19/2026; CloseUp; "},
      {"the title's arrow turns the month before the day is clicked",
       [](DropDownCalendarTest& t) {
         DropDownCalendar* cal = t.Drop();
         ASSERT_NE(cal, nullptr);
         ClickAt(MiddleOf(*cal, cal->ArrowRect(true)));
         EXPECT_EQ(cal->Month(), 4);
         ClickAt(DayOn(*cal, 2026, 4, 2));
       },
       "4/2/2026", "DropDown; Change 4/2/2026; CloseUp; "},
      {"the wheel turns the month",
       [](DropDownCalendarTest& t) {
         DropDownCalendar* cal = t.Drop();
         ASSERT_NE(cal, nullptr);
         const gfx::Point p = DayOn(*cal, 2026, 3, 5);
         // A positive delta goes back a month, here from March to February; the point only has to
         // lie over the calendar.
         LiveScreen::Wheel(120, 0, p.X, p.Y);
         EXPECT_EQ(cal->Month(), 2);
         ClickAt(DayOn(*cal, 2026, 2, 27));
       },
       "2/27/2026", "DropDown; Change 2/27/2026; CloseUp; "},
      {"F4 drops it, the arrows and PageDown move the day, Enter picks it",
       [](DropDownCalendarTest& t) {
         t.f.dpDue.SetFocus();
         KeyOn(vbKeyF1 + 3);
         DropDownCalendar* cal = t.f.dpDue.DroppedCalendar();
         ASSERT_NE(cal, nullptr);
         KeyOn(vbKeyRight);
         KeyOn(vbKeyRight);
         // Two steps right lead from 3/5 to 3/7, and Down adds a week.
         KeyOn(vbKeyDown);       // 3/14
         KeyOn(vbKeyPageDown);   // the same day of April
         // Only the calendar has moved so far: the log expects a single Change, raised by Enter.
         EXPECT_EQ(cal->Value(), Day(2026, 4, 14));
         EXPECT_EQ(cal->Month(), 4);
         KeyOn(vbKeyReturn);
         EXPECT_FALSE(OnLiveScreen(cal));
       },
       "4/14/2026", "DropDown; Change 4/14/2026; CloseUp; "},
      {"Alt+Down drops it, Escape closes it with no change",
       [](DropDownCalendarTest& t) {
         t.f.dpDue.SetFocus();
         KeyOn(vbKeyDown, vbAltMask);
         ASSERT_NE(t.f.dpDue.DroppedCalendar(), nullptr);
         KeyOn(vbKeyPageUp);
         KeyOn(vbKeyEscape);
         EXPECT_EQ(t.f.dpDue.DroppedCalendar(), nullptr);
       },
       "3/5/2026", "DropDown; CloseUp; "},
      {"a press outside closes it and goes on to the text box there",
       [](DropDownCalendarTest& t) {
         ASSERT_NE(t.Drop(), nullptr);
         // The text box had the focus before the drop, so the GotFocus expected after CloseUp also
         // shows that dropping took it away.
         ClickAt(Middle(t.f.txtNote));
         EXPECT_EQ(t.f.dpDue.DroppedCalendar(), nullptr);
         EXPECT_TRUE(t.f.txtNote.HasFocus());
       },
       "3/5/2026", "DropDown; CloseUp; txtNote.GotFocus; "},
      {"a click on the button closes it",
       [](DropDownCalendarTest& t) {
         ASSERT_NE(t.Drop(), nullptr);
         ClickAt(DropButton(t.f.dpDue));
         EXPECT_EQ(t.f.dpDue.DroppedCalendar(), nullptr);
       },
       "3/5/2026", "DropDown; CloseUp; "},
      {"a day before MinDate is not picked; the calendar stays open",
       [](DropDownCalendarTest& t) {
         t.f.dpDue.SetMinDate(Variant(Day(2026, 3, 3)));
         DropDownCalendar* cal = t.Drop();
         ASSERT_NE(cal, nullptr);
         ClickAt(DayOn(*cal, 2026, 3, 2));
         EXPECT_TRUE(OnLiveScreen(cal));
         EXPECT_FALSE(t.f.dpDue.PickDate(Variant(Day(2026, 3, 1))));
         // Called directly, with no click; an accepted date also closes the calendar, hence the
         // CloseUp in the log.
         EXPECT_TRUE(t.f.dpDue.PickDate(Variant(Day(2026, 5, 31))));  // two months on by the arrows
       },
       "5/31/2026", "DropDown; Change 5/31/2026; CloseUp; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes the limit a case may have set, since all cases use the same form.
    f.dpDue.SetMinDate(Variant(Day(2000, 1, 1)));
    // A serial counts days, with the time as a fraction: 8:30 adds 8.5/24, which the hour check
    // below relies on.
    f.dpDue.SetValue(Variant(Date{Day(2026, 3, 5).serial + TimeSerial(8, 30, 0).serial}));
    f.txtNote.SetFocus();
    // Cleared last, because the resets above can raise events themselves, such as
    // txtNote.GotFocus.
    f.log.clear();
    // A failed ASSERT leaves only the lambda, so the checks below still run for that case.
    c.act(*this);
    EXPECT_EQ(f.dpDue.Text(), c.text);
    EXPECT_EQ(f.log, c.log);
    EXPECT_EQ(InputRouter::Capture(), nullptr);
    // The calendar changes the day and keeps the time.
    EXPECT_EQ(Hour(f.dpDue.Value().AsDate()), 8);
  }
}

TEST_F(DropDownCalendarTest, TheCalendarTakesThePressBehindAModalDialog) {
  // A modal dialog leaves windows of their own unreachable; the picker holds the mouse for
  // its calendar, so a day is picked from it all the same.
  f.Hide();
  f.dpDue.SetValue(Variant(Day(2026, 3, 5)));
  // Posted before the modal Show, which does not return until the form is hidden. Hide stands
  // outside the if, so the test ends even when no calendar dropped.
  loop.Post([&] {
    if (DropDownCalendar* cal = Drop()) ClickAt(DayOn(*cal, 2026, 3, 12));
    f.Hide();
  });
  f.Show(vbModal);
  EXPECT_EQ(f.dpDue.Text(), "3/12/2026");
  EXPECT_EQ(f.dpDue.DroppedCalendar(), nullptr);
}

}  // namespace
}  // namespace qor::forms::test
