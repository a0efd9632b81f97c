#include <gtest/gtest.h>

#include "Platform/Forms/DTPicker.h"
#include "Platform/Forms/DateTimePicker.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Forms/tests/PickersFixture.h"

namespace qor::forms::test {
namespace {

class frmPick : public Form {
 public:
  frmPick() : Form("frmPick") {
    SetClientSize(6000, 2000);
    dpDue.Move(100, 100, 3000, 315);
    dtpStart.Move(100, 600, 3000, 315);
  }
  DTPicker dpDue{*this, "dpDue"};
  DateTimePicker dtpStart{*this, "dtpStart"};
};

class DTPickerTest : public PickersTest {
 protected:
  static Date At(int y, int mo, int d, int h, int mi) { return Date{DateSerial(y, mo, d).serial + TimeSerial(h, mi, 0).serial}; }
};

TEST_F(DTPickerTest, ShowsTheDateInTheFormatInEffect) {
  struct Case {
    int format;
    const char* custom;
    const char* shown;
  };
  const Case cases[] = {
      {dtpShortDate, "", "3/5/2026"},
      {dtpLongDate, "", "Thursday, March 5, 2026"},
      {dtpTime, "", "2:07:00 PM"},
      {dtpCustom, "MM/dd/yyyy hh:mm tt", "03/05/2026 02:07 PM"},
      {dtpCustom, "dd.MM.yyyy HH:mm", "05.03.2026 14:07"},
      {dtpCustom, "yyyy-MM-dd", "2026-03-05"},
      {dtpCustom, "ddd d MMM yy 'at' H:mm", "Thu 5 Mar 26 at 14:07"},
      {dtpCustom, "", "3/5/2026"},  // an empty custom format shows the short date
  };
  for (const Case& c : cases) {
    frmPick f;
    f.dpDue.SetValue(Variant(At(2026, 3, 5, 14, 7)));
    f.dpDue.SetFormat(c.format);
    f.dpDue.SetCustomFormat(c.custom);
    EXPECT_EQ(f.dpDue.Text(), c.shown) << c.format << " " << c.custom;
  }
  frmPick f;
  EXPECT_EQ(ErrorOf([&] { f.dpDue.SetFormat(4); }), 380);
}

TEST_F(DTPickerTest, TheCheckBoxMakesTheValueNull) {
  frmPick f;
  // Without the check box there is always a date.
  EXPECT_EQ(ErrorOf([&] { f.dpDue.SetValue(Variant::Null()); }), 380);
  f.dpDue.SetCheckBox(true);
  f.dpDue.SetValue(Variant(At(2026, 3, 5, 8, 30)));
  EXPECT_EQ(f.dpDue.Value().AsDate(), At(2026, 3, 5, 8, 30));
  f.dpDue.SetValue(Variant::Null());
  EXPECT_TRUE(f.dpDue.Value().IsNull());
  // A date set again checks the box; turning the box off brings the date back.
  f.dpDue.SetValue(Variant("2026-04-01 09:15"));
  EXPECT_EQ(f.dpDue.Value().AsDate(), At(2026, 4, 1, 9, 15));
  f.dpDue.SetValue(Variant::Null());
  f.dpDue.SetCheckBox(false);
  EXPECT_EQ(f.dpDue.Value().AsDate(), At(2026, 4, 1, 9, 15));
  EXPECT_EQ(ErrorOf([&] { f.dpDue.SetValue(Variant("whenever")); }), 13);
}

TEST_F(DTPickerTest, APersonsCheckBoxClickRaisesChangeButCodeDoesNot) {
  frmPick f;
  f.Show();
  f.dpDue.SetCheckBox(true);
  int changes = 0;
  f.dpDue.Change.Connect([&] { ++changes; });
  f.dpDue.SetValue(Variant::Null());
  f.dpDue.SetValue(Variant(At(2026, 3, 5, 8, 30)));
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(f.dpDue.ClickCheckBox());
  EXPECT_TRUE(f.dpDue.Value().IsNull());
  EXPECT_EQ(changes, 1);
  f.dpDue.ClickCheckBox();
  EXPECT_EQ(f.dpDue.Value().AsDate(), At(2026, 3, 5, 8, 30));
  EXPECT_EQ(changes, 2);
}

TEST_F(DTPickerTest, TheDroppedCalendarPicksADayAndKeepsTheTime) {
  frmPick f;
  f.Show();
  f.dpDue.SetValue(Variant(At(2026, 3, 5, 8, 30)));
  f.dpDue.SetMinDate(Variant(Day(2026, 3, 1)));
  Log log;
  f.dpDue.DropDown.Connect([&] { log.push_back("DropDown"); });
  f.dpDue.Change.Connect([&] { log.push_back("Change"); });
  f.dpDue.CloseUp.Connect([&] { log.push_back("CloseUp"); });
  EXPECT_FALSE(f.dpDue.PickDate(Variant(Day(2026, 3, 9))));  // not dropped
  ASSERT_TRUE(f.dpDue.ClickDropDown());
  EXPECT_TRUE(f.dpDue.DroppedDown());
  EXPECT_FALSE(f.dpDue.PickDate(Variant(Day(2026, 2, 28))));  // before MinDate
  ASSERT_TRUE(f.dpDue.PickDate(Variant(Day(2026, 3, 9))));
  EXPECT_EQ(log, (Log{"DropDown", "Change", "CloseUp"}));
  EXPECT_EQ(f.dpDue.Value().AsDate(), At(2026, 3, 9, 8, 30));
  EXPECT_FALSE(f.dpDue.DroppedDown());
  // Dropped and closed again without a pick: CloseUp alone.
  log.clear();
  f.dpDue.ClickDropDown();
  f.dpDue.ClickDropDown();
  EXPECT_EQ(log, (Log{"DropDown", "CloseUp"}));
}

TEST_F(DTPickerTest, UpDownStepsTheCurrentFieldWithinItsRange) {
  frmPick f;
  f.Show();
  f.dpDue.SetFormat(dtpCustom);
  f.dpDue.SetCustomFormat("MM/dd/yyyy HH:mm");
  f.dpDue.SetUpDown(true);
  f.dpDue.SetValue(Variant(At(2026, 12, 31, 23, 59)));
  int changes = 0;
  f.dpDue.Change.Connect([&] { ++changes; });
  EXPECT_FALSE(f.dpDue.ClickDropDown());  // no drop-down in up-down mode
  f.dpDue.ClickUpDown(true);  // the month, 12 -> 1 of the same year
  EXPECT_EQ(f.dpDue.Text(), "01/31/2026 23:59");
  UserInput::PressKey(vbKeyRight, 0, &f);  // to the day
  f.dpDue.ClickUpDown(true);  // 31 -> 1 of the same month
  EXPECT_EQ(f.dpDue.Text(), "01/01/2026 23:59");
  UserInput::PressKey(vbKeyRight, 0, &f);
  UserInput::PressKey(vbKeyRight, 0, &f);
  UserInput::PressKey(vbKeyRight, 0, &f);  // to the minute
  UserInput::PressKey(vbKeyUp, 0, &f);
  EXPECT_EQ(f.dpDue.Text(), "01/01/2026 23:00");
  EXPECT_EQ(changes, 3);
  // A step past a bound stops at the bound.
  f.dpDue.SetMaxDate(Variant(Day(2026, 1, 5)));
  UserInput::PressKey(vbKeyLeft, 0, &f);
  UserInput::PressKey(vbKeyLeft, 0, &f);
  UserInput::PressKey(vbKeyLeft, 0, &f);  // to the day
  for (int i = 0; i < 10; ++i) UserInput::PressKey(vbKeyUp, 0, &f);
  EXPECT_EQ(f.dpDue.Text(), "01/05/2026 23:00");
}

TEST_F(DTPickerTest, BoundsRefuseDatesOutsideThemAndMoveTheValue) {
  frmPick f;
  f.dpDue.SetValue(Variant(At(2026, 3, 5, 8, 30)));
  f.dpDue.SetMinDate(Variant(Day(2026, 3, 6)));  // "tomorrow"
  EXPECT_EQ(f.dpDue.Value().AsDate(), At(2026, 3, 6, 8, 30));
  EXPECT_EQ(ErrorOf([&] { f.dpDue.SetValue(Variant(Day(2026, 3, 5))); }), 380);
  EXPECT_EQ(ErrorOf([&] { f.dpDue.SetMaxDate(Variant(Day(2026, 3, 5))); }), 380);
  EXPECT_EQ(ErrorOf([&] { f.dpDue.SetValue(Variant(Date{Day(2026, 3, 6).serial + 0.1})); }), 0);  // the day counts
}

// Digits typed on a field, as a person types them on a desktop picker: the keys go through
// the routing to the focused picker.
TEST_F(DTPickerTest, DigitsTypedIntoAFieldSetItAndAFullFieldGoesOn) {
  struct Case {
    const char* what;
    int format;
    const char* custom;
    int rights;        // Right presses first: the field typed into
    const char* keys;  // then the characters typed
    const char* shown;
  };
  const Case cases[] = {
      {"two digits of a day", dtpShortDate, "", 1, "15", "3/15/2026"},
      {"a day's leading zero makes no day yet", dtpShortDate, "", 1, "07", "3/7/2026"},
      {"a digit that cannot follow starts the field afresh", dtpShortDate, "", 0, "15", "5/5/2026"},
      {"a two-digit year is the platform's window", dtpShortDate, "", 2, "27", "3/5/2027"},
      {"the other side of the window", dtpShortDate, "", 2, "64", "3/5/1964"},
      {"four digits of a year, three making none yet", dtpShortDate, "", 2, "199", "3/5/2019"},
      {"four digits of a year", dtpShortDate, "", 2, "1999", "3/5/1999"},
      {"a whole date with its separators", dtpShortDate, "", 0, "12/25/2027", "12/25/2027"},
      {"a separator goes on to the next field", dtpShortDate, "", 0, "1/9", "1/9/2026"},
      {"but not after a field that filled itself", dtpShortDate, "", 0, "4/9", "4/9/2026"},
      {"a day past the month's end stands at its last day", dtpCustom, "yyyy-MM-dd", 1, "02", "2026-02-28"},
      {"a whole custom date and time", dtpCustom, "dd.MM.yyyy HH:mm", 0, "24122027 1830", "24.12.2027 18:30"},
      {"a twelve-hour hour keeps the half, P and A choose it", dtpTime, "", 0, "945", "9:45:00 PM"},
      {"the half chosen by its letter", dtpTime, "", 3, "a", "2:07:00 AM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmPick f;
    f.Show();
    f.dpDue.SetFormat(c.format);
    f.dpDue.SetCustomFormat(c.custom);
    f.dpDue.SetValue(Variant(At(2026, 3, 5, 14, 7)));
    if (std::string(c.custom) == "yyyy-MM-dd") f.dpDue.SetValue(Variant(At(2026, 3, 31, 14, 7)));
    f.dpDue.SetFocus();
    for (int i = 0; i < c.rights; ++i) UserInput::PressKey(vbKeyRight, 0, &f);
    UserInput::Type(c.keys, &f);
    EXPECT_EQ(f.dpDue.Text(), c.shown);
  }
}

TEST_F(DTPickerTest, TypedDigitsRaiseChangeAndStopAtTheBounds) {
  frmPick f;
  f.Show();
  f.dpDue.SetValue(Variant(At(2026, 3, 5, 8, 30)));
  f.dpDue.SetMaxDate(Variant(Day(2026, 3, 10)));
  int changes = 0;
  f.dpDue.Change.Connect([&] { ++changes; });
  f.dpDue.SetFocus();
  UserInput::PressKey(vbKeyRight, 0, &f);
  UserInput::Type("25", &f);  // day 2, then 25, past the bound
  EXPECT_EQ(f.dpDue.Text(), "3/10/2026");
  EXPECT_EQ(changes, 2);
  // A cleared check box takes no digits.
  f.dpDue.SetCheckBox(true);
  f.dpDue.SetValue(Variant::Null());
  UserInput::PressKey(vbKeyLeft, 0, &f);
  UserInput::Type("1", &f);
  EXPECT_TRUE(f.dpDue.Value().IsNull());
  EXPECT_EQ(changes, 2);
}

TEST_F(DTPickerTest, TheDialogsPickerNumbersItsStylesWithCustomAsTwo) {
  frmPick f;
  f.dtpStart.SetDateFormat(dtpfCustom);
  f.dtpStart.SetCustomFormat("dd.MM.yyyy");
  f.dtpStart.SetValue(Variant("2026-02-11"));
  EXPECT_EQ(f.dtpStart.Format(), dtpCustom);
  EXPECT_EQ(f.dtpStart.DateFormat(), 2);
  EXPECT_EQ(f.dtpStart.Text(), "11.02.2026");
  EXPECT_EQ(ErrorOf([&] { f.dtpStart.SetDateFormat(4); }), 380);
  EXPECT_EQ(f.dtpStart.TypeName(), "DateTimePicker");
}

}  // namespace
}  // namespace qor::forms::test
