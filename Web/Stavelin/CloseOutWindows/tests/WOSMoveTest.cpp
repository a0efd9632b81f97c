// The outlet move dialog: its lists from the unit's options, the refusals that keep it open, and
// the moves and swaps it makes on an order of the sample day (700003: services VID, HSD, VOI on
// outlets 1, 2, 3; equipment STB, MDM, ONT, RMT on outlets 1, 2, 2, 1).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserInput.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "Web/Stavelin/CloseOutWindows/WOSMove.h"

// The configuration's test helpers (the sample day's order and master data) serve these too.
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.cpp"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::UserInput;

// Drives the outlet move dialog as a person would and reads the result from the order's tables.
// Configure closes the order out afresh with the given limits and creates the move object, so it
// has to run before Show. Show hands the open dialog to a callback, where Choose makes the
// selections and presses Save, and reports whether the dialog stayed open. Outlets then gives
// services and equipment as one string, while Entries does the same for a list and its selection.
class WOSMoveTest : public ConfigTest {
 protected:
  // Closes 700003 out with the unit's "OutletZero", "MaxOutletList" and "MaxEquipmentCount"
  // as given (nullptr: the unit has none).
  void Configure(const char* zero, const char* maxOutlets, const char* maxEquipment = "4") {
    Prepare("700003");
    // The options are changed between Prepare and Run, so that the close-out is made with them.
    Set("MCAOption", "OutletZero", "Enabled", zero);
    Set("MCAParameter", "MaxOutletList", "Value", maxOutlets);
    Set("MCAParameter", "MaxEquipmentCount", "Value", maxEquipment);
    // The counter gives each close-out of a test its own number. A failed ASSERT leaves only
    // Configure, not the test that called it.
    ASSERT_TRUE(Run("CP", "PVN-" + std::to_string(++closes)));
    move = std::make_unique<WOSMove>();
    move->Initialize(translator, config.get());
  }
  void Set(const char* table, const char* code, const char* column, const char* value) {
    auto t = master->Table(Variant(table));
    // Rows count from 1 and are walked backwards, because removing one shifts those after it.
    for (int32_t i = t->Count(); i >= 1; --i) {
      if (t->Row(i)->Field(Variant("Code")) != code) continue;
      if (value)
        t->Row(i)->SetField(Variant(column), value);
      else
        t->RemoveRow(i);
    }
  }
  // Shows the dialog on the source outlet; act is what the person does in it. True when the
  // dialog was still open after act (it then is cancelled).
  bool Show(const std::string& source, const std::function<void(frmWOSMove&)>& act) {
    bool open = false;
    // The handler has to be in place before move->Show opens the dialog. Visible is read before
    // Cancel, which would itself close the dialog and hide whether Save was refused.
    Driver::OnForm<frmWOSMove>("frmWOSMove", [&](frmWOSMove& d) {
      act(d);
      open = d.Visible();
      if (open) UserInput::Click(d.cmdCancel);
    });
    move->Show(source);
    return open;
  }
  // Chooses the kind (0 services, 1 equipment, 2 both), swap, the outlets and presses Save.
  static void Choose(frmWOSMove& d, int kind, bool swap, const std::string& source, const std::string& target) {
    // kind is an index here, so it must be 0 to 2; a case without a kind has to bypass Choose.
    forms::OptionButton* kinds[] = {&d.optServices, &d.optEquipment, &d.optBoth};
    UserInput::Click(*kinds[kind]);
    // A click toggles the box, so this relies on it being clear, as on a fresh or reset dialog.
    if (swap) UserInput::Click(d.chkSwap);
    for (auto [list, outlet] : {std::pair{&d.cmbOutletSource, source}, std::pair{&d.cmbOutletTarget, target}})
      for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == outlet) list->SetListIndex(i);
    UserInput::Click(d.cmdSave);
  }
  static std::string Entries(forms::ComboBox& list) {
    std::string out;
    for (int i = 0; i < list.ListCount(); ++i) out += (i ? "," : "") + list.List(i);
    // The part after the bar is the selected outlet, "-" for none; an empty list gives "|-".
    return out + "|" + (list.ListIndex() >= 0 ? list.List(list.ListIndex()) : "-");
  }
  // Each service as code:outlet:count, then the equipment's outlets.
  std::string Outlets() {
    std::string out;
    auto services = data->FindRightTable("Services");
    // Services keep their table order, so a row added by a move shows up last.
    for (int32_t i = 1; i <= services->Count(); ++i)
      out += Fields(*services->Row(i), {"ServiceCode", "OutletNum", "InstallCnt"}) + " ";
    return out + "/ " + Column(*data->FindRightTable("Equipment"), "OutletNum");
  }

  std::unique_ptr<WOSMove> move;
  int closes = 0;
};

TEST_F(WOSMoveTest, TheListsRunFromTheFirstOutletToTheUnitsHighestWithTheSourcePreselected) {
  struct Case {
    const char* zero;
    const char* max;
    const char* source;
    const char* sourceList;
    const char* targetList;
  };
  // Outlet 0 is listed only with the option at "1", and a missing maximum counts as 0, which
  // leaves "0" or nothing. An empty source selects the first outlet, but one past the maximum,
  // such as 7 of 4, selects none. The target starts on the first entry.
  const std::vector<Case> cases = {{"1", "4", "3", "0,1,2,3,4|3", "0,1,2,3,4|0"},
                                   {"0", "4", "", "1,2,3,4|1", "1,2,3,4|1"},
                                   {nullptr, "4", "3", "1,2,3,4|3", "1,2,3,4|1"},
                                   {"1", nullptr, "", "0|0", "0|0"},
                                   {"0", nullptr, "2", "|-", "|-"},
                                   {"0", "4", "7", "1,2,3,4|-", "1,2,3,4|1"}};
  for (const auto& c : cases) {
    Configure(c.zero, c.max);
    std::string source, target, captions;
    Show(c.source, [&](frmWOSMove& d) {
      source = Entries(d.cmbOutletSource);
      target = Entries(d.cmbOutletTarget);
      captions = d.Caption() + "|" + d.optBoth.Caption() + "|" + d.chkSwap.Caption() + "|" + d.lblOutletSource.Caption();
    });
    EXPECT_EQ(source, c.sourceList) << c.source;
    EXPECT_EQ(target, c.targetList) << c.source;
    EXPECT_EQ(captions, "Move Outlet|Services and Equipment|Services / Equipment|Source Outlet");
  }
}

TEST_F(WOSMoveTest, SaveMovesOrSwapsAndARefusalKeepsTheDialogOpenWithItsMessage) {
  const std::string start = "VID,1,1 HSD,2,1 VOI,3,1 / 1,2,2,1";
  struct Case {
    const char* name;
    const char* maxEquipment;
    int kind;  // -1: none chosen
    bool swap;
    const char* source;
    const char* target;
    const char* message;  // "": closed
    std::string outlets;
  };
  // Moving a service leaves its row with count 0 and adds a row with count 1 on the target,
  // whereas a swap only exchanges outlet numbers. Two devices moved to outlet 2 join two others: 4
  // fits a limit of 4 but not 3. A swap under limit 3 passes, as both outlets keep two. When both
  // kinds are moved, the limit is checked before the services change.
  const std::vector<Case> cases = {
      {"same outlets", "4", 0, false, "2", "2", "Source and target outlets are same", start},
      {"no kind", "4", -1, false, "1", "2", "Select Move radio button", start},
      {"services moved", "4", 0, false, "1", "4", "", "VID,1,0 HSD,2,1 VOI,3,1 VID,4,1 / 1,2,2,1"},
      {"services swapped", "4", 0, true, "1", "3", "", "VID,3,1 HSD,2,1 VOI,1,1 / 1,2,2,1"},
      {"equipment moved", "4", 1, false, "1", "2", "", "VID,1,1 HSD,2,1 VOI,3,1 / 2,2,2,2"},
      {"equipment over the limit", "3", 1, false, "1", "2", "Maximum outlet count exceeded", start},
      {"equipment swapped", "3", 1, true, "1", "2", "", "VID,1,1 HSD,2,1 VOI,3,1 / 2,1,1,2"},
      {"both moved", "4", 2, false, "1", "2", "", "VID,1,0 HSD,2,1 VOI,3,1 VID,2,1 / 2,2,2,2"},
      {"both swapped", "4", 2, true, "1", "2", "", "VID,2,1 HSD,1,1 VOI,3,1 / 2,1,1,2"},
      {"both over the limit move nothing", "3", 2, false, "1", "2", "Maximum outlet count exceeded", start}};
  for (const auto& c : cases) {
    Configure("1", "6", c.maxEquipment);
    // Each case depends on an untouched order, so an earlier move must not show here.
    ASSERT_EQ(Outlets(), start);
    std::string message;
    const bool open = Show("", [&](frmWOSMove& d) {
      if (c.kind < 0) {
        // Index 2 is outlet 2, as the list starts at 0, and the source stays on 0. The outlets
        // differ, so only the missing kind can be refused.
        d.cmbOutletTarget.SetListIndex(2);
        UserInput::Click(d.cmdSave);
      } else {
        Choose(d, c.kind, c.swap, c.source, c.target);
      }
      message = d.lblErr.Caption();
    });
    EXPECT_EQ(open, c.message[0] != '\0') << c.name;
    EXPECT_EQ(message, c.message) << c.name;
    EXPECT_EQ(Outlets(), c.outlets) << c.name;
  }
}

TEST_F(WOSMoveTest, ResetAndAFreshShowingClearTheChoiceAndTheMessage) {
  Configure("1", "6", "3");
  std::vector<std::string> seen;
  // Each entry reads message, equipment and swap as digits, then source and target.
  auto state = [&](frmWOSMove& d) {
    seen.push_back(d.lblErr.Caption() + "|" + std::to_string(d.optEquipment.Value()) + std::to_string(d.chkSwap.Value()) +
                   "|" + d.cmbOutletSource.Text() + "," + d.cmbOutletTarget.Text());
  };
  Show("3", [&](frmWOSMove& d) {
    Choose(d, 1, false, "1", "2");
    state(d);
    forms::Render(d).WriteToPng(std::string(QOR_OUTPUT) + "/closeout-move.png");
    UserInput::Click(d.cmdReset);
    state(d);
    // Ticks swap on the same dialog, which now succeeds: two devices trade places with two, within
    // the limit of 3.
    Choose(d, 1, true, "1", "2");
  });
  Show("2", state);
  // Reset returns the source to the first outlet, 0, not to the 3 the dialog was opened with. The
  // second showing takes its own source 2 and keeps nothing of the saved swap.
  EXPECT_EQ(seen, (std::vector<std::string>{"Maximum outlet count exceeded|10|1,2", "|00|0,0", "|00|2,0"}));
  // The refused move left no trace; the equipment shows the one swap.
  EXPECT_EQ(Outlets(), "VID,1,1 HSD,2,1 VOI,3,1 / 2,1,1,2");
}

}  // namespace
}  // namespace qor::stavelin::test
