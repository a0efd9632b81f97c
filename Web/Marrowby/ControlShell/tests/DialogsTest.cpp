// The relays of the selection dialog, the title bar and the date picker: the week a confirmed
// selection opens on, the business units it selects and widens by their authorisations, the
// grid started with them, and the week moves of the title bar and the picker.
#include "Web/Marrowby/ControlShell/tests/QuenbyTesting.h"

#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby::test {
namespace {

class DialogsTest : public CalendarTest {
 protected:
  void SetUp() override {
    form.Show();
    AnswerStart("SS");
    AcceptSelection();
    calendar->ResetControl();
    ASSERT_TRUE(calendar->IsStarted());
  }
  // The dialog confirms a selection with this row.
  void Confirm(const std::string& scheduled, const std::string& units, int32_t member = 0) {
    auto row = std::make_shared<QorWebTable>();
    row->InitializeNew("RWFilterServer", "UserUID,BUID,Role,Key1,Key2,ScheduledDate");
    auto r = row->AddRow(Variant("2001," + units + ",0,0,0," + scheduled));
    std::string mode = "0";
    calendar->SelectionDialog().DisplayCalendar.Raise(mode, member, r);
  }
  std::string GridSunday() { return modFormats::FormatIsoDate(calendar->SRQDetail1.CalHeader1.FirstDay()); }
};

TEST_F(DialogsTest, TheSelectionsWeekAndUnits) {
  // The clock stands on Tuesday 2025-03-18.
  struct Week {
    const char* scheduled;
    const char* sunday;
  };
  for (const Week& w : {Week{"0", "2025-03-16"}, Week{"-3", "2025-03-09"}, Week{"7", "2025-03-23"},
                        Week{"soon", "2025-03-16"}}) {
    SCOPED_TRACE(w.scheduled);
    Confirm(w.scheduled, "0");
    EXPECT_EQ(modFormats::FormatIsoDate(CDate(Variant(calendar->CalTitle1.FirstDate()))), w.sunday);
    EXPECT_EQ(GridSunday(), w.sunday);
  }
  struct Units {
    const char* text;
    const char* list;
    const char* filter;
  };
  for (const Units& u : {Units{"0", "VC|NOR", ""}, Units{"1", "VC|NOR", ""}, Units{"1|NOR", "NOR|VC", "1|NOR|VC"},
                         Units{"1|XX|VC", "VC|NOR", "1|VC|NOR"}}) {
    SCOPED_TRACE(u.text);
    Confirm("0", u.text);
    EXPECT_EQ(calendar->SelectionList(), u.list);
    EXPECT_EQ(calendar->FilterBUID(), u.filter);
    ASSERT_TRUE(calendar->Controller());
    EXPECT_EQ(calendar->Controller()->BUIDListFilter(), u.list);
    EXPECT_EQ(calendar->LastErrorNumber(), 0);
  }
  // The grid lists the technicians of the units (both in NOR, open-ended).
  EXPECT_EQ(calendar->SRQDetail1.grFSR.Rows(), 2);
}

TEST_F(DialogsTest, TheTitleBarAndThePickerMoveTheWeek) {
  Confirm("0", "0");
  calendar->CalTitle1.SetToday("03/26/2025");
  EXPECT_EQ(GridSunday(), "2025-03-23");
  EXPECT_EQ(modFormats::FormatIsoDate(CDate(calendar->DatePicker1.Value())), "2025-03-23");
  EXPECT_EQ(calendar->SRQDetail1.HeaderTexts()[1], "Sun,  Mar 23");
  // A day of the week shown changes nothing; a Wednesday of another week moves to its Sunday.
  forms::DTPicker& picker = calendar->DatePicker1;
  ASSERT_TRUE(picker.ClickDropDown());
  ASSERT_TRUE(picker.PickDate(Variant(DateSerial(2025, 3, 27))));
  EXPECT_EQ(GridSunday(), "2025-03-23");
  ASSERT_TRUE(picker.ClickDropDown());
  ASSERT_TRUE(picker.PickDate(Variant(DateSerial(2025, 4, 2))));
  EXPECT_EQ(GridSunday(), "2025-03-30");
  EXPECT_EQ(modFormats::FormatIsoDate(CDate(calendar->DatePicker1.Value())), "2025-03-30");
}

}  // namespace
}  // namespace qor::marrowby::test
