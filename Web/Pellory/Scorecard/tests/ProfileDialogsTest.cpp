// The scorecard's profile dialogs: the name rules of frmNewProfile, its close box and
// container, and the decisions frmProfiles reports or refuses.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Pellory/Scorecard/frmNewProfile.h"
#include "Web/Pellory/Scorecard/frmProfiles.h"
#include "testing/HeadlessUi.h"

namespace qor::pellory::test {
namespace {

using forms::Driver;

// These tests open each dialog through its own entry call and drive it from inside with handlers
// registered on Driver beforehand. A handler types, moves the loop's clock, clicks, notes what it
// sees in locals and closes the dialog; most checks follow once the call has returned. The base
// class's loop, the shown host form and the frame passed as container are shared by the tests.
class ProfileDialogsTest : public qor::test::HeadlessUiTest {
 protected:
  ProfileDialogsTest() { host.Show(); }
  // Must stay declared before fraPLY: members are constructed in declaration order, and the frame
  // takes this form in its constructor.
  forms::Form host{"frmHost"};
  forms::Frame fraPLY{host, "fraPLY"};
};

TEST_F(ProfileDialogsTest, TheNameDialogTakesOnlyValidNames) {
  struct Case {
    std::string typed;
    std::optional<std::string> accepted;  // nullopt: refused with the message, then cancelled
  } cases[] = {
      {" Morning run ", "Morning run"}, {"   ", std::nullopt},  {"a/b", std::nullopt}, {"a,b", std::nullopt},
      {"a'b", std::nullopt},            {"a&b", std::nullopt}, {"a\\b", std::nullopt}, {"Noon", "Noon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Driver::Reset();
    // All start false, so a handler that never ran fails the EXPECT_TRUE checks below.
    bool okEnabled = false, stayedOpen = false, containerOff = false;
    Driver::OnForm<frmNewProfile>("frmNewProfile", [&](frmNewProfile& d) {
      // Read here because the frame is expected to be enabled again by the time the call returns.
      containerOff = !fraPLY.Enabled();
      d.txtName.SetText(c.typed);
      // OK is enabled by a timer, so the clock has to move before the click can count.
      loop.AdvanceTime(200);
      okEnabled = d.cmdOK.Enabled();  // any text enables OK, blanks too
      // Queued before the click, since the refusal message opens inside it.
      Driver::QueueMsgBox(forms::vbOK);
      forms::UserInput::Click(d.cmdOK);
      stayedOpen = d.Visible();
      // A refused name leaves the dialog open, so it is cancelled to let GetNewProfile return.
      if (stayedOpen) forms::UserInput::Click(d.cmdCancel);
    });
    // A starting value that shows whether the argument was written: "a/b" must leave "before" in
    // place, while " Morning run " must give "Morning run".
    std::string name = "before";
    const bool ok = frmNewProfile::GetNewProfile(name, nullptr, "SaveCurrentProfileAs", "EnterProfileNameSaveAs",
                                                 nullptr, &fraPLY);
    EXPECT_TRUE(okEnabled);
    EXPECT_TRUE(containerOff);
    EXPECT_TRUE(fraPLY.Enabled());
    EXPECT_EQ(ok, c.accepted.has_value());
    EXPECT_EQ(name, c.accepted.value_or("before"));
    EXPECT_EQ(stayedOpen, !c.accepted);
    if (!c.accepted) {
      // An ASSERT, because the next lines index the first box; a failure ends the whole test,
      // later cases included.
      ASSERT_EQ(Driver::Boxes().size(), 1u);
      EXPECT_EQ(Driver::Boxes()[0].prompt, "EnterValidProfile");
      EXPECT_EQ(Driver::Boxes()[0].title, "SaveCurrentProfileAs");  // the window's caption
    }
  }
}

TEST_F(ProfileDialogsTest, TheCloseBoxOrAnEmptyBoxGivesNothing) {
  // Starts true, so the false expected below can only come from the handler having read the
  // button.
  bool okEnabled = true;
  std::string caption, intro;
  Driver::OnForm<frmNewProfile>("frmNewProfile", [&](frmNewProfile& d) {
    caption = d.Caption();
    intro = d.lblIntro.Caption();
    // Twice the wait that enables OK in the other tests, so a disabled button here is due to the
    // empty box and not to a short wait.
    loop.AdvanceTime(400);
    okEnabled = d.cmdOK.Enabled();
    forms::UserInput::CloseForm(d);
  });
  std::string name;
  EXPECT_FALSE(frmNewProfile::GetNewProfile(name, nullptr, "NewProfile", "EnterProfileName", &host, nullptr));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(okEnabled);
  EXPECT_EQ(caption, "NewProfile");  // the codes themselves without a translator
  EXPECT_EQ(intro, "EnterProfileName");
}

TEST_F(ProfileDialogsTest, TheProfilesDialogReportsOneDecisionOrRefuses) {
  struct Case {
    const char* what;
    std::string select;      // the entry selected before the button
    const char* button;      // "Choose", "New", "Remove"
    std::string typed;       // the new name for New
    int answer;              // the question's answer for Remove (0: no question)
    std::string decision;    // "Add:Night", "Remove:Evening", "Choose:Evening", "" none
    std::string box;         // the message shown, "" none
  } cases[] = {
      {"choose", "Evening", "Choose", "", 0, "Choose:Evening", ""},
      {"new", "", "New", "Night", 0, "Add:Night", ""},
      {"new, a name in other case", "", "New", "evening", 0, "", "ProfileExists"},
      {"remove, Yes", "Evening", "Remove", "", forms::vbYes, "Remove:Evening", "CheckRemoveProfile"},
      {"remove, No", "Evening", "Remove", "", forms::vbNo, "", "CheckRemoveProfile"},
      {"remove Default in other case", "DEFAULT", "Remove", "", 0, "", "CannotRemoveProfile"},
      {"remove the current profile", "Regions", "Remove", "", 0, "", "CannotRemoveProfile"},
  };
  frmProfiles::Names names;
  // The list is built once for all cases. "Evening" is removed in one case and must still be
  // selectable in the next, so the dialog may only report a removal, not change this list.
  for (const char* n : {"DEFAULT", "Evening", "Regions"}) names.Add(n, n);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Driver::Reset();
    std::string decision;
    bool stayedOpen = false;
    // Registered for every case, though only the New button leads to this dialog.
    Driver::OnForm<frmNewProfile>("frmNewProfile", [&](frmNewProfile& d) {
      d.txtName.SetText(c.typed);
      loop.AdvanceTime(200);
      forms::UserInput::Click(d.cmdOK);
    });
    Driver::OnForm<frmProfiles>("frmProfiles", [&](frmProfiles& d) {
      EXPECT_EQ(d.lstProfiles.Text(), "Regions");  // the current profile selected
      // An empty select matches no entry, so the New cases keep "Regions" selected.
      for (int i = 0; i < d.lstProfiles.ListCount(); ++i)
        if (d.lstProfiles.List(i) == c.select) d.lstProfiles.SetListIndex(i);
      // At most one answer is queued per case: Yes or No for the removal question, otherwise OK
      // for a plain message such as "ProfileExists".
      if (c.answer) Driver::QueueMsgBox(c.answer);
      if (!c.box.empty() && !c.answer) Driver::QueueMsgBox(forms::vbOK);
      forms::CommandButton& b = std::string(c.button) == "Choose" ? d.cmdChoose
                                : std::string(c.button) == "New"  ? d.cmdNew
                                                                  : d.cmdRemove;
      forms::UserInput::Click(b);
      // Loaded() comes first so that Visible() is not asked of a form already unloaded.
      stayedOpen = d.Loaded() && d.Visible();
      if (stayedOpen) forms::UserInput::Click(d.cmdClose);
    });
    frmProfiles dialog;
    dialog.AddProfile.Connect([&](const std::string& n) { decision = "Add:" + n; });
    dialog.RemoveProfile.Connect([&](const std::string& n) { decision = "Remove:" + n; });
    dialog.ChooseProfile.Connect([&](const std::string& n) {
      EXPECT_FALSE(dialog.Visible());  // hidden before it reports
      decision = "Choose:" + n;
    });
    dialog.GetProfile(names, "Regions", nullptr, &fraPLY);
    EXPECT_EQ(decision, c.decision);
    // A decision closes the dialog; a refusal or a No leaves it open for another try. "remove, No"
    // therefore expects no decision and stayedOpen true.
    EXPECT_EQ(stayedOpen, c.decision.empty());
    EXPECT_TRUE(fraPLY.Enabled());
    std::vector<std::string> boxes;
    for (const forms::BoxRecord& b : Driver::Boxes()) boxes.push_back(b.prompt);
    // Comparing the whole list also catches an extra box, or any box in a case that expects none.
    EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    if (c.box == "CheckRemoveProfile") {
      // Both cases that reach the question select "Evening", so the name can be fixed here.
      EXPECT_EQ(Driver::Boxes()[0].title, "Profile : Evening");
      // vbDefaultButton2 makes No the default, so a stray Enter does not remove a profile.
      EXPECT_EQ(Driver::Boxes()[0].buttons, forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion);
    }
    // The title carries the name as typed, not the listed "Evening" it collides with.
    if (c.box == "ProfileExists") EXPECT_EQ(Driver::Boxes()[0].title, "evening");
  }
}

TEST_F(ProfileDialogsTest, AnEmptyListIsAnnouncedAndLeavesChooseAndRemoveOff) {
  bool chooseOn = true, removeOn = true;
  // Starts at -1 so that the 0 expected below proves the list was counted.
  int entries = -1;
  // No click brings up this message, so its answer must be waiting before GetProfile is called.
  Driver::QueueMsgBox(forms::vbOK);
  Driver::OnForm<frmProfiles>("frmProfiles", [&](frmProfiles& d) {
    loop.AdvanceTime(200);
    chooseOn = d.cmdChoose.Enabled();
    removeOn = d.cmdRemove.Enabled();
    entries = d.lstProfiles.ListCount();
    // Escape closes the dialog here, where the test above clicks cmdClose.
    forms::UserInput::PressKey(forms::vbKeyEscape, 0, &d);
  });
  frmProfiles dialog;
  dialog.GetProfile(frmProfiles::Names(), "", nullptr, nullptr);
  ASSERT_EQ(Driver::Boxes().size(), 1u);
  EXPECT_EQ(Driver::Boxes()[0].prompt, "CreateOneProfile");
  EXPECT_EQ(Driver::Boxes()[0].buttons, forms::vbInformation);
  EXPECT_EQ(Driver::Boxes()[0].title, "Profiles");
  EXPECT_EQ(entries, 0);
  EXPECT_FALSE(chooseOn);
  EXPECT_FALSE(removeOn);
}

}  // namespace
}  // namespace qor::pellory::test
