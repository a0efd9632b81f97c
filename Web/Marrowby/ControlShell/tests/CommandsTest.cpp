// The toolbar's commands on the real control through the modal driver: the client filter
// (its choices, the rows left, Cancel, missing data), the go-to dialog, the reload's save
// question, the profile save and the export through the file dialog.
#include <filesystem>

#include "Platform/Forms/FileDialogForm.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/Marrowby/ControlShell/frmFilterClient.h"
#include "Web/Marrowby/ControlShell/frmGotoTech.h"
#include "Web/Marrowby/ControlShell/tests/QuenbyTesting.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

class CommandsTest : public CalendarTest {
 protected:
  // Two more technicians: cc in VC with role LEAD, dd in NOR deactivated yesterday.
  void StartCalendar() {
    AnswerStart("SS");
    Answer("GetMasterData",
           MasterXml({"1003,cc,Cees,Claes,VC,2020-01-01,9999-01-01,MCA,LEAD,FTE,VAN,Lead,Full time,Van,,",
                      "1004,dd,Dirk,Dam,NOR,2020-01-01,2025-03-17,MCA,TECH,FTE,VAN,Technician,Full time,Van,,"},
                     {"LEAD,Lead"}));
    AcceptSelection();
    calendar->ResetControl();
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> logins;
    for (int r = 1; r <= calendar->SRQDetail1.grFSR.Rows(); ++r) logins.push_back(calendar->SRQDetail1.grFSR.CellText(r, 1));
    std::sort(logins.begin(), logins.end());
    return logins;
  }
  // Opens the client filter and answers it: the four selection texts ("" keeps a picker),
  // then OK or Cancel.
  void Filter(std::array<std::string, 4> picks, bool ok = true) {
    forms::Driver::OnForm<frmFilterClient>("frmFilterClient", [picks, ok](frmFilterClient& f) {
      for (size_t i = 0; i < picks.size(); ++i)
        if (!picks[i].empty()) f.lstTechs[i].Setselected(picks[i]);
      forms::UserInput::Click(ok ? f.cmdOK : f.cmdCancel);
    });
    calendar->ButtonClicked("Filter");
  }
};

TEST_F(CommandsTest, TheClientFilterNarrowsTheRowsByItsChoices) {
  struct Case {
    std::array<std::string, 4> picks;
    std::string units, roles;
    int32_t check;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // Picking off lists every unit shown: all of them, not none.
      {{"0", "0", "0", "0"}, "VC|NOR", "", 1, {"aa", "bb", "cc", "dd"}},
      {{"1|NOR", "0", "0", "0"}, "NOR", "", 2, {"aa", "bb", "dd"}},
      {{"0", "1|LEAD", "0", "0"}, "VC|NOR", "LEAD", 1, {"cc"}},
      // The pickers hand over each code once, in list order; picking on with nothing picked is off.
      {{"1|VC|VC", "1|TECH|TECH", "1", "0"}, "VC", "TECH", 2, {}},
      {{"1|NOR|VC", "1|TECH|LEAD", "0", "1|VAN"}, "NOR|VC", "LEAD|TECH", 2, {"aa", "bb", "cc", "dd"}},
  };
  StartCalendar();
  // dd, deactivated yesterday, still worked in the week shown.
  ASSERT_EQ(Rows(), (std::vector<std::string>{"aa", "bb", "cc", "dd"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picks[0] + " " + c.picks[1]);
    Filter(c.picks);
    const auto& controller = *calendar->Controller();
    EXPECT_EQ(const_cast<QIMController&>(controller).BUIDListFilter(), c.units);
    EXPECT_EQ(const_cast<QIMController&>(controller).RoleFilter(), c.roles);
    EXPECT_EQ(controller.chkBUIDs(), c.check);
    EXPECT_TRUE(calendar->Globals().ClientFilterApplied);
    EXPECT_EQ(Rows(), c.rows);
  }
  // Cancel leaves the filters and the rows.
  Filter({"1|VC", "0", "0", "0"}, false);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"aa", "bb", "cc", "dd"}));
  EXPECT_EQ(calendar->Controller()->chkBUIDs(), 2);
}

TEST_F(CommandsTest, TheClientFilterStartsFromTheProfileRowOnceApplied) {
  StartCalendar();
  Filter({"1|NOR", "1|TECH", "0", "0"});
  std::string units, roles;
  forms::Driver::OnForm<frmFilterClient>("frmFilterClient", [&](frmFilterClient& f) {
    units = f.lstTechs[0].selected();
    roles = f.lstTechs[1].selected();
    EXPECT_EQ(f.ListedKeys(), "|VC|NOR");
    forms::UserInput::Click(f.cmdCancel);
  });
  calendar->ButtonClicked("Filter");
  EXPECT_EQ(units, "1|NOR");
  EXPECT_EQ(roles, "1|TECH");
}

TEST_F(CommandsTest, AMissingMasterTableShowsTheErrorAndNoDialog) {
  StartCalendar();
  calendar->Controller()->m_MasterData()->RemoveTable(Variant("UserKey2"));
  calendar->ButtonClicked("Filter");  // no driver for the dialog: opening it would fail
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find("The client filter cannot open without the master table UserKey2."), std::string::npos);
  EXPECT_FALSE(calendar->Globals().ClientFilterApplied);
}

TEST_F(CommandsTest, GoToOffersTheActiveTechniciansSortedAndSelectsTheOneChosen) {
  StartCalendar();
  std::vector<std::string> offered;
  auto go = [&](const std::string& typed, bool ok) {
    forms::Driver::OnForm<frmGotoTech>("frmGotoTech", [&, typed, ok](frmGotoTech& f) {
      offered.clear();
      for (int i = 0; i < f.cmbTechs.ListCount(); ++i) offered.push_back(f.cmbTechs.List(i));
      f.cmbTechs.SetText(typed);
      forms::UserInput::Click(ok ? f.cmdOK : f.cmdCancel);
    });
    calendar->ButtonClicked("GotoTech");
  };
  // dd, deactivated yesterday, is not offered.
  go("cc (Cees Claes)", true);
  EXPECT_EQ(offered, (std::vector<std::string>{"aa (Anna Aalders)", "bb (Bram Bakker)", "cc (Cees Claes)"}));
  ASSERT_TRUE(calendar->SRQDetail1.SelectedUser());
  EXPECT_EQ(calendar->SRQDetail1.SelectedUser()->UID, "1003");
  EXPECT_EQ(calendar->SRQDetail1.grFSR.CellText(calendar->SRQDetail1.grFSR.SelectedRow(), 1), "cc");
  // Cancel and a text that names no entry leave the selection.
  go("aa (Anna Aalders)", false);
  go("aa", true);
  EXPECT_EQ(calendar->SRQDetail1.SelectedUser()->UID, "1003");
}

TEST_F(CommandsTest, GoToUnitsOffersTheFilterOrEveryUnit) {
  StartCalendar();
  calendar->MenuChosen("vBUSched");
  struct Case {
    std::string filter;
    std::vector<std::string> offered;
  };
  const Case cases[] = {{"1|NOR", {"North (Velden)"}}, {"NOR,XX", {"North (Velden)"}}, {"", {"North (Velden)", "Velden"}}};
  for (const Case& c : cases) {
    calendar->Controller()->BUIDListFilter() = c.filter;
    std::vector<std::string> offered;
    forms::Driver::OnForm<frmGotoTech>("frmGotoTech", [&](frmGotoTech& f) {
      for (int i = 0; i < f.cmbTechs.ListCount(); ++i) offered.push_back(f.cmbTechs.List(i));
      forms::UserInput::Click(f.cmdCancel);
    });
    calendar->ButtonClicked("GotoTech");
    EXPECT_EQ(offered, c.offered) << c.filter;
  }
}

TEST_F(CommandsTest, ProfileSaveHandsTheProfilesToTheHost) {
  StartCalendar();
  calendar->ButtonClicked("Profile");
  ASSERT_EQ(Count("PutProfiles"), 1);
  const auto& put = log.back();
  EXPECT_EQ(put.name, "PutProfiles");
  EXPECT_EQ(put.record.UserID, calendar->LoginID());
  EXPECT_NE(put.record.ProfilesXML.find("<WebProfiles>"), std::string::npos);
}

TEST_F(CommandsTest, ReloadAsksOnlyWithPendingChanges) {
  StartCalendar();
  const size_t boxes = forms::Driver::Boxes().size();
  calendar->ButtonClicked("Reload");
  EXPECT_EQ(forms::Driver::Boxes().size(), boxes);
  EXPECT_TRUE(calendar->IsStarted());
}

TEST_F(CommandsTest, ExportWritesThroughTheFileDialogAndCancelWritesNothing) {
  StartCalendar();
  qor::test::TempFolder folder;
  auto save = [&](const std::string& name, bool cancel) {
    forms::Driver::OnForm<forms::FileDialogForm>("FileDialogForm", [&, name, cancel](forms::FileDialogForm& d) {
      d.txtFileName.SetText(name);
      forms::UserInput::Click(cancel ? d.cmdCancel : d.cmdOK);
    });
    calendar->ButtonClicked("Export");
  };
  save(folder / "never.csv", true);
  EXPECT_FALSE(std::filesystem::exists(folder / "never.csv"));
  EXPECT_EQ(calendar->CommonDialog1.FilterIndex(), 2);
  TextFile::WriteAllText(folder / "week.xls", "old text");
  forms::Driver::QueueMsgBox(forms::vbOK);
  save(folder / "week.xls", false);
  const std::vector<std::string> lines = TextFile::ReadLines(folder / "week.xls");
  ASSERT_EQ(lines.size(), 2u + 4);
  EXPECT_EQ(lines[0].rfind("LoginID,LastName,FirstName,BUID,Role,Key1,Key2,", 0), 0u);
  EXPECT_EQ(lines[2].rfind("aa,Aalders,Anna,North,Technician,Full time,Van,", 0), 0u);
}

}  // namespace
}  // namespace qor::marrowby::test
