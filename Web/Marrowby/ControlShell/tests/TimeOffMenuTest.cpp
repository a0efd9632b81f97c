// The "PTO" menu's entries open the policy window over the session's business units, only
// for a user holding "PTOP", and the review window, only for one holding "PTOV".
#include <functional>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"
#include "Web/Marrowby/ControlShell/tests/QuenbyTesting.h"
#include "Web/Marrowby/TimeOff/frmPTOPolicy.h"
#include "Web/Marrowby/TimeOff/frmUserPTO.h"

namespace qor::marrowby::test {
namespace {

// Starts the calendar with a given privilege set, sends the two time-off commands and records
// which windows come up through the handlers set on forms::Driver. The answers are set before
// ResetControl, because the start's requests are raised there. The second test takes the review
// window's handler away, so that its Show fails, and then follows the error to the dialog and
// checks the state of the frame.
class TimeOffMenuTest : public CalendarTest {};

TEST_F(TimeOffMenuTest, PolicyEntryOpensTheWindowOverTheSessionsUnits) {
  struct Case {
    const char* privileges;
    std::vector<std::string> opened;
  } cases[] = {{"SS|PTOP", {"PTO Policy: North (Velden)|Velden 20"}}, {"SS|PTOV", {"PTO Requests"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privileges);
    AnswerStart(c.privileges);
    QorWebData master;
    master.LoadXMLString(MasterXml());
    master.AddTable("PTOPolicy", "BUID,BusinessUnitDesc,ValidationPercentage,AdvanceDays,OverrideCommentsRequired,IgnoreBreaks")
        ->AddRow(Variant("NOR,North,20,3,1,0"));
    Answer("GetMasterData", master.XML());
    AcceptSelection();
    calendar->ResetControl();
    std::vector<std::string> opened;
    forms::Driver::OnForm<frmPTOPolicy>("frmPTOPolicy", [&](frmPTOPolicy& w) {
      std::string entries;
      for (int i = 0; i < w.cmbBU.ListCount(); ++i) entries += (i ? "|" : "") + w.cmbBU.List(i);
      // The expected text is put together here: caption "PTO Policy", entries "North
      // (Velden)|Velden" and percentage "20" give "PTO Policy: North (Velden)|Velden 20".
      opened.push_back(w.Caption() + ": " + entries + " " + w.txtPercentage.Text());
      forms::UserInput::Click(w.cmdClose);
    });
    forms::Driver::OnForm<frmUserPTO>("frmUserPTO", [&](frmUserPTO& w) {
      opened.push_back(w.Caption());
      forms::UserInput::Click(w.cmdClose);
    });
    forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbOK; });
    // Both commands are sent in both cases, so each case also proves that the entry without its
    // privilege opens nothing.
    calendar->MenuChosen("PTOPolicy");
    calendar->MenuChosen("PTORequest");
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(TimeOffMenuTest, AFailingCommandReachesTheErrorDialogAndTheFrameComesBack) {
  AnswerStart("SS|PTOV");
  AcceptSelection();
  calendar->ResetControl();
  // The review window opens with nothing to answer it: its Show fails.
  forms::Driver::OnForm("frmUserPTO", nullptr);
  const std::string location = "Quenby.tbToolBar.ButtonMenuClick";
  const std::function<void()> commands[] = {[&] { calendar->MenuChosen("PTORequest"); },
                                            [&] { calendar->ButtonClicked("PTO"); }};
  // The menu entry and the button itself must report the same location. The list is emptied before
  // each command, so the one error counted is that command's own.
  for (const auto& command : commands) {
    shown.clear();
    command();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].number, std::to_string(err::NoModalDriver));
    EXPECT_EQ(shown[0].location, location);
    EXPECT_TRUE(calendar->frmRW.Enabled());
    EXPECT_EQ(forms::Screen::MousePointer(), 0);
  }
}

}  // namespace
}  // namespace qor::marrowby::test
