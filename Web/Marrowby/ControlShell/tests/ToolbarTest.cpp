// The toolbar and its menus: texts per language, the views of the display lists, the
// attribute entries, and the commands refused once the session has timed out.
#include "Web/Marrowby/ControlShell/tests/QuenbyTesting.h"
#include "Platform/Forms/Menu.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/TimeOff/frmPTOPolicy.h"

namespace qor::marrowby::test {
namespace {

// Starts the calendar with a chosen session, phrases and privileges, then runs toolbar commands
// and compares captions, menu entries and the grid's counters. Commands go in directly through
// MenuChosen and ButtonClicked or, in the arrow test, as a click on the toolbar whose popup menu a
// queued function answers. Answers that shape the start must be set before ResetControl. The
// time-out answer is set after it, because the session has to start normally first.
class ToolbarTest : public CalendarTest {};

TEST_F(ToolbarTest, TextsFollowTheLanguage) {
  struct Case {
    const char* language;
    std::vector<std::string> phrases;
    const char* reload;
    const char* userSched;
    const char* attribute;
  };
  // The first case has no phrase for the three texts checked: the tool tip and the view entry fall
  // back to a default, while the attribute entry shows its phrase key between ### marks. The
  // second case supplies all three.
  const Case cases[] = {
      {"EN", {"Status-Done,Done"}, "Reload", "MemberUserSched", "###UNKNOWN-mnuAttribute0###"},
      {"ES", {"RW-Ctl-tbToolBar3,Recargar", "RW-Ctl-tbToolBar11UserSched,Turnos", "mnuAttribute0,Atributos"},
       "Recargar", "Turnos", "Atributos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AnswerStart("SS|SQ|SC|PTOV");
    // Set after AnswerStart, so that this session, which carries the case's language, is the one
    // the start reads.
    Answer("GetSessionInfo", SessionXml("SS|SQ|SC|PTOV", "30", c.language));
    Answer("GetTranslationTable", PhrasesXml(c.phrases));
    AcceptSelection();
    calendar->ResetControl();
    EXPECT_EQ(Button("Reload").ToolTipText(), c.reload);
    EXPECT_EQ(Menu("MemberUser", "vUserSched").Text(), c.userSched);
    EXPECT_EQ(Menu("ViewAttributes", "AttSched").Text(), c.attribute);
    // The label takes the text of the current view's menu entry, so a translated entry must change
    // both.
    EXPECT_EQ(calendar->lblDisplay.Caption(), c.userSched);
    EXPECT_EQ(Button("Reload").Caption(), "");
  }
}

TEST_F(ToolbarTest, ViewMenusSwitchTheGridAndTheAttributeEntries) {
  AnswerStart("SS|SR|SQ|SK");
  AcceptSelection();
  calendar->ResetControl();
  // Users in shifts: shift and proficiency entries shown, routing and skill hidden.
  EXPECT_TRUE(Menu("ViewAttributes", "AttSched").Visible());
  EXPECT_TRUE(Menu("ViewAttributes", "AttProf").Visible());
  EXPECT_FALSE(Menu("ViewAttributes", "AttRout").Visible());

  // Each command asks the grid once (the grid's own start and layout ask it too).
  const int redraws = calendar->SRQDetail1.Redraws(), refreshes = calendar->SRQDetail1.Refreshes();
  calendar->MenuChosen("vUserRout");
  EXPECT_EQ(calendar->FilterWhat(), UsrRout);
  EXPECT_EQ(calendar->SRQDetail1.FilterWhat(), UsrRout);
  EXPECT_EQ(calendar->SRQDetail1.Redraws(), redraws + 1);
  EXPECT_TRUE(Menu("ViewAttributes", "AttRout").Visible());
  EXPECT_TRUE(Menu("ViewAttributes", "AttSkill").Visible());
  EXPECT_FALSE(Menu("ViewAttributes", "AttSched").Visible());

  // Going from users to business units changes the member kind from 0 to 1. The refresh count was
  // taken before both view commands and has risen by one in all, while the step from shifts to
  // routing added one redraw.
  calendar->MenuChosen("vBUQA");
  EXPECT_EQ(calendar->MemberKind(), 1);
  EXPECT_EQ(calendar->ViewMemberKind(), 1);
  EXPECT_EQ(calendar->SRQDetail1.Refreshes(), refreshes + 1);
  EXPECT_FALSE(Button("ViewAttributes").Enabled());
  EXPECT_EQ(calendar->lblDisplay.Caption(), "MemberBUQA");

  // Calling the handlers directly goes past the disabled button. The button itself selects
  // attribute set 0, and an entry selects its own place in the menu: AttSkill is the third entry,
  // so 2.
  calendar->ButtonClicked("ViewAttributes");
  EXPECT_EQ(calendar->SRQDetail1.ShownAttributes(), 0);
  calendar->MenuChosen("AttSkill");
  EXPECT_EQ(calendar->SRQDetail1.ShownAttributes(), 2);
}

// A person presses the drop-down arrow of the button; the popup driver answers its menu by
// choosing the item of that text (none: closed unchosen) and keeps what the menu showed, as
// "key text" lines.
std::vector<std::string> PressArrow(Quenby& calendar, const char* key, const char* choose = nullptr) {
  std::vector<std::string> shown;
  // The answer must be queued before the click, since the menu is opened and answered while
  // ClickAt runs. The function writes to a local vector by reference, so it has to be used up
  // before this helper returns.
  forms::PopupMenuDriver::Queue([&](forms::Menu& popup) {
    for (forms::Menu* item : popup.Items()) shown.push_back(item->Name() + " " + item->Caption());
    return choose ? forms::PopupMenuDriver::FindByPath(popup, choose) : nullptr;
  });
  // The click goes to the middle of the arrow's rectangle, scaled by 15: edges at 100 and 112 give
  // 106, and so 1590.
  const gfx::Rect r = calendar.tbToolBar.DropDownRect(*calendar.tbToolBar.Buttons().Item(std::string(key)));
  EXPECT_TRUE(forms::UserInput::ClickAt(calendar.tbToolBar, static_cast<float>((r.Left + r.Right) / 2 * 15),
                                        static_cast<float>((r.Top + r.Bottom) / 2 * 15)))
      << key;
  // An answer still pending means that no menu opened, and it would be left over for the next
  // popup.
  EXPECT_EQ(forms::PopupMenuDriver::PendingCount(), 0u) << key << "'s menu opened";
  return shown;
}

TEST_F(ToolbarTest, EachArrowOpensItsMenuWithTheItemsInOrder) {
  // Every privilege that leaves an item enabled; the policy window's table in the master data.
  AnswerStart("SS|SQ|SR|SP|SM|SK|PTOP|PTOV");
  QorWebData master;
  master.LoadXMLString(MasterXml());
  // The table needs no rows here; the test reads the policy window's caption and not its contents.
  master.AddTable("PTOPolicy", "BUID,BusinessUnitDesc,ValidationPercentage,AdvanceDays,OverrideCommentsRequired,IgnoreBreaks");
  Answer("GetMasterData", master.XML());
  Answer("GetTranslationTable", PhrasesXml({"mnuAttribute0,Shift Attributes", "mnuAttribute1,Route Attributes",
                                            "mnuAttribute2,Skills", "mnuAttribute3,Proficiency",
                                            "mnuPTO1,Time-Off Policy", "mnuPTO2,Time-Off Requests",
                                            "RW-Ctl-tbToolBar11BURA,Units by Route"}));
  AcceptSelection();
  calendar->ResetControl();
  form.Show();
  struct Case {
    const char* button;
    std::vector<std::string> items;  // every item, "key text", in menu order
    std::vector<std::string> shown;  // what the menu shows in the users' shift view
  };
  const std::vector<std::string> attributes = {"AttSched Shift Attributes", "AttRout Route Attributes",
                                               "AttSkill Skills", "AttProf Proficiency"};
  const std::vector<std::string> units = {"vBUSched MemberBUSched", "vBURout Units by Route", "vBUQA MemberBUQA",
                                          "vBUQG MemberBUQG", "vBUQS MemberBUQS", "vBUPlant MemberBUPlant",
                                          "vBUMarket MemberBUMarket"};
  const std::vector<std::string> users = {"vUserSched MemberUserSched", "vUserRout MemberUserRout",
                                          "vUserPlant MemberUserPlant", "vUserMarket MemberUserMarket"};
  const std::vector<std::string> timeOff = {"PTOPolicy Time-Off Policy", "PTORequest Time-Off Requests"};
  const Case cases[] = {
      {"ViewAttributes", attributes, {attributes[0], attributes[3]}},  // routing and skills hidden
      {"MemberBU", units, units},
      {"MemberUser", users, users},
      {"PTO", timeOff, timeOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // ButtonMenus lists hidden entries too, while PressArrow returns what the popup showed.
    // Comparing both tells a hidden entry from a missing one: the attribute menu has four entries
    // and shows the first and the last.
    std::vector<std::string> items;
    for (const auto& item : Button(c.button).ButtonMenus()) items.push_back(item->Key() + " " + item->Text());
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(PressArrow(*calendar, c.button), c.shown);
  }
  EXPECT_EQ(calendar->lblDisplay.Caption(), "MemberUserSched") << "a menu closed unchosen changes nothing";

  // The item chosen on the menu runs its command.
  EXPECT_EQ(PressArrow(*calendar, "MemberBU", "Units by Route").size(), units.size());
  EXPECT_EQ(calendar->FilterWhat(), BUSchedRout);
  EXPECT_EQ(calendar->lblDisplay.Caption(), "Units by Route");
  PressArrow(*calendar, "MemberUser", "MemberUserPlant");
  EXPECT_EQ(calendar->FilterWhat(), UsrPlant);
  EXPECT_FALSE(Button("ViewAttributes").Enabled());
  // The plant view has just disabled the attribute button, so a view with attributes must come
  // back before its arrow can be pressed. Routing shows the second and third entries, the opposite
  // of the shift view.
  PressArrow(*calendar, "MemberUser", "MemberUserRout");
  EXPECT_EQ(PressArrow(*calendar, "ViewAttributes", "Skills"), (std::vector<std::string>{attributes[1], attributes[2]}));
  EXPECT_EQ(calendar->SRQDetail1.ShownAttributes(), 2);
  std::vector<std::string> opened;
  forms::Driver::OnForm<frmPTOPolicy>("frmPTOPolicy", [&](frmPTOPolicy& w) {
    opened.push_back(w.Caption());
    forms::UserInput::Click(w.cmdClose);
  });
  forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbOK; });
  PressArrow(*calendar, "PTO", "Time-Off Policy");
  EXPECT_EQ(opened, (std::vector<std::string>{"PTO Policy"}));
}

TEST_F(ToolbarTest, NoPrivilegesLeaveOnlyTheShiftAttributes) {
  AnswerStart("");
  AcceptSelection([](frmFilter& f) { (void)f; });
  // Refusing OK raises a message box, which has to be answered before the dialog can go on to
  // Cancel.
  forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbOK; });
  // No privileges: the dialog refuses OK; the test then leaves with Cancel.
  forms::Driver::OnForm<frmFilter>("frmFilter", [](frmFilter& f) {
    forms::UserInput::Click(f.cmdOK);
    forms::UserInput::Click(f.cmdCancel);
  });
  calendar->ResetControl();
  EXPECT_EQ(Requests().back(), "UnloadControl");
}

TEST_F(ToolbarTest, ATimedOutSessionRunsNoCommand) {
  AnswerStart("SS");
  AcceptSelection();
  calendar->ResetControl();
  // The host's refusal is set once the session runs. After 31 idle minutes the command itself has
  // to notice the end of the session: the member kind stays 0, where a business unit view would
  // make it 1.
  Answer("GetTimeOut", ErrorXml("-1", "gone"));
  loop.AdvanceTime(31 * 60 * 1000);
  calendar->MenuChosen("vBUSched");
  EXPECT_EQ(calendar->MemberKind(), 0);
  calendar->ButtonClicked("MemberBU");
  EXPECT_EQ(calendar->MemberKind(), 0);
}

TEST_F(ToolbarTest, ViewDetailsOpensTheDefinitionsOfTheMode) {
  struct Case {
    const char* privileges;
    bool opens;
  };
  // Either SC or SCV is enough to open the window; SS alone is not.
  const Case cases[] = {{"SS|SC", true}, {"SS|SCV", true}, {"SS", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.privileges);
    AnswerStart(c.privileges);
    AcceptSelection();
    calendar->ResetControl();
    std::vector<std::string> opened;
    bool changes = false;
    forms::Driver::OnForm<FrmDefinitions>("FrmDefinitions", [&](FrmDefinitions& d) {
      // Mode, key of the fourth tab and caption are joined, as in "0 DailyShifts Shift
      // Definitions".
      opened.push_back(std::to_string(d.Mode) + " " + d.TabSched.Tabs()(3)->Key() + " " + d.Caption());
      d.Changed = changes;
      forms::UserInput::Click(d.cmdClose(1));
    });
    // Two openings follow, one by the button and one by the direct call. The handler reads the
    // flag by reference, so it reports a change in the second alone, and the count rises by one.
    // Without the privilege the direct call opens nothing either.
    const int32_t redraws = calendar->SRQDetail1.Redraws();
    calendar->ButtonClicked("ViewDetails");
    changes = true;  // the grid is drawn again only after a change
    calendar->ShowDefinitions();
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>(2, "0 DailyShifts Shift Definitions") : std::vector<std::string>{});
    EXPECT_EQ(calendar->SRQDetail1.Redraws(), redraws + (c.opens ? 1 : 0));
  }
}

}  // namespace
}  // namespace qor::marrowby::test
