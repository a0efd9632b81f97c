// The calendar selection dialog as a person uses it: the options each privilege set offers,
// a refused OK, the time-off rescue, the remembered choice and the profile row written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/DateTime.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/CalendarSelection/frmFilter.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {
namespace {

class SelectionTest : public qor::test::HeadlessUiTest {
 protected:
  SelectionTest() : HeadlessUiTest(Date{DateSerial(2025, 3, 18).serial + 8.5 / 24}) {
    auto add = [&](const char* name, const char* head, std::vector<std::string> rows) {
      auto t = master->AddTable(name, head);
      for (const auto& r : rows) t->AddRow(Variant(r));
    };
    add("BusinessUnit", "UID,BusinessUnitDesc,ParentBUID,AuthorizationList",
        {"A,Alpha,A,", "B,\"Beta, east\",A,", "C,Gamma,A,"});
    add("Role", "Code,Desc", {"T,Tech"});
    add("UserKey1", "Code,Desc", {"F,Full"});
    add("UserKey2", "Code,Desc", {"V,Van"});
    add("RegionalFormats", "Languagecode,DateFormat,TimeFormat", {"PO,dd.mm.yyyy,hh:nn", "EN,mm/dd/yyyy,hh:nn AM/PM"});
    dialog.GetConfig.Connect([this](std::shared_ptr<QorWebData>& data) { data = config; });
    dialog.DisplayCalendar.Connect([this](std::string& mode, int32_t& member, std::shared_ptr<QorWebRow>&) {
      shownMode = mode;
      shownMember = member;
    });
  }
  // Opens the dialog for a session of these privileges; Steps is what the person does.
  void Open(const std::string& privileges, std::function<void(frmFilter&)> Steps) {
    dialog.SetBUIDList("A|B|C");
    dialog.SetBUIDPermissionList("C|A");
    dialog.SetUID("2001");
    dialog.SetPrivilegeList(privileges);
    forms::Driver::OnForm<frmFilter>("frmFilter", [Steps](frmFilter& f) { Steps(f); });
    dialog.SetMasterData(master);
    dialog.ShowModal(nullptr);
  }
  std::vector<int> Enabled(int kind) {
    std::vector<int> modes;
    for (int m : kind == 0 ? std::vector<int>(frmFilter::kUserModes.begin(), frmFilter::kUserModes.end())
                           : std::vector<int>(frmFilter::kUnitModes.begin(), frmFilter::kUnitModes.end()))
      if (dialog.Option(m).Enabled()) modes.push_back(m);
    return modes;
  }
  std::shared_ptr<kit::ControlContext> context = std::make_shared<kit::ControlContext>("qor-test/trace.log");
  ConfigGlobals globals{context};
  frmFilter dialog{globals};
  std::shared_ptr<QorWebData> master = std::make_shared<QorWebData>();
  std::shared_ptr<QorWebData> config = std::make_shared<QorWebData>();
  std::string shownMode = "none";
  int32_t shownMember = -1;
};

TEST_F(SelectionTest, OptionsPerPrivilegeSet) {
  struct Case {
    const char* privileges;
    std::vector<int> users, units;
    const char* mode;  // what OK reports without a choice; "" refused
    int member;
  };
  const Case cases[] = {
      {"SP", {15}, {25}, "15", 0},
      {"SS|SR", {0, 2}, {6, 8}, "0", 0},
      {"SQ", {}, {10, 11, 12}, "", -1},
      {"SM|sm", {16}, {26}, "16", 0},
      {"PTOV", {}, {}, "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privileges);
    shownMode = "";
    shownMember = -1;
    int boxes = 0;
    forms::Driver::OnMsgBox([&](const forms::BoxRecord& b) {
      ++boxes;
      EXPECT_EQ(b.prompt, "Contact Admin for Privileges");
      return forms::vbOK;
    });
    config = std::make_shared<QorWebData>();
    Open(c.privileges, [&](frmFilter& f) {
      EXPECT_EQ(Enabled(0), c.users);
      EXPECT_EQ(Enabled(1), c.units);
      forms::UserInput::Click(f.cmdOK);
      if (!*c.mode) {
        EXPECT_FALSE(f.cmdOK.Enabled());
        forms::UserInput::Click(f.cmdCancel);
      }
    });
    EXPECT_EQ(shownMode, c.mode);
    EXPECT_EQ(shownMember, c.member);
    EXPECT_EQ(boxes, *c.mode ? 0 : 1);
    EXPECT_EQ(dialog.mCancel, !*c.mode);
  }
  // OK published the last set as the calendar's.
  EXPECT_TRUE(globals.HoldsPrivilege("PTOV"));
  EXPECT_EQ(globals.PrivilegeSet()->Count(), 1);
}

// The quota-only session: business units select quota and shift.
TEST_F(SelectionTest, SwitchingToBusinessUnitsPicksTheirFirstOption) {
  Open("SQ", [](frmFilter& f) {
    f.cboMember.SetListIndex(1);
    EXPECT_TRUE(f.Option(10).Value());
    forms::UserInput::Click(f.cmdOK);
  });
  EXPECT_EQ(shownMode, "10");
  EXPECT_EQ(shownMember, 1);
}

// The first use writes the user's row; OK stores the choices; the next opening restores them.
TEST_F(SelectionTest, TheProfileRowRemembersTheChoice) {
  Open("SS|SR", [](frmFilter& f) {
    forms::UserInput::Click(f.Option(2));
    forms::UserInput::Click(f.cmdOK);
  });
  auto table = config->Table(Variant("RWFilterServer"));
  ASSERT_EQ(table->Count(), 1);
  EXPECT_EQ(table->RawHead(), "UserUID,buid,role,key1,key2,ScheduledDate,SelectMode,SelectMember");
  auto row = table->Row(1);
  EXPECT_EQ(row->Field(Variant("SelectMode")), "2");
  EXPECT_EQ(row->Field(Variant("SelectMember")), "0");
  EXPECT_EQ(row->Field(Variant("ScheduledDate")), "0");
  // Only the permitted units, in the order of the list: A, then C.
  EXPECT_EQ(row->Field(Variant("buid")), "0");
  EXPECT_EQ(globals.CalendarDateFormat(), "mm/dd/yyyy");

  Open("SS|SR", [](frmFilter& f) {
    EXPECT_EQ(f.FrameTag(0), "2");
    EXPECT_TRUE(f.Option(2).Value());
    EXPECT_EQ(f.lstTechs[0].Count(), 2);
    forms::UserInput::Click(f.cmdCancel);
  });
  EXPECT_TRUE(dialog.mCancel);
}

// Viewing time off alone opens the users' shifts, from the business units' frame too.
TEST_F(SelectionTest, TheTimeOffRescueSwitchesToUsers) {
  Open("PTOV", [](frmFilter& f) {
    f.cboMember.SetListIndex(1);
    forms::UserInput::Click(f.cmdOK);
    EXPECT_TRUE(f.fraSelection[0].Visible());
  });
  EXPECT_EQ(shownMode, "0");
  EXPECT_EQ(shownMember, 0);
  EXPECT_EQ(dialog.FrameTag(0), "0");
}

TEST_F(SelectionTest, TwoQuickClicksOnOkRunItOnce) {
  int raised = 0;
  dialog.DisplayCalendar.Connect([&](std::string&, int32_t&, std::shared_ptr<QorWebRow>&) { ++raised; });
  Open("SS", [](frmFilter& f) {
    f.cmdOK_Click();
    f.cmdOK_Click();
  });
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace qor::marrowby::test
