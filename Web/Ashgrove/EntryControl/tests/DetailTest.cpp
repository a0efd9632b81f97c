// The detail lists: which record dialog a list's buttons open (names from the list's name),
// what the dialog is given, the list drawn again after it; deleting several items from the
// last, the reset, a grid field's edit and the view-only tabs. The dialog is a double that
// writes through the work-order data.
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Tab.h"
#include "Web/Ashgrove/EntryControl/tests/EntryDoubles.h"
#include "Web/Ashgrove/EntryControl/tests/EntryTesting.h"

namespace qor::ashgrove::test {
namespace {

class DetailTest : public EntryTest {
 protected:
  // The controller gets the double before any test body runs, so every record dialog opened later
  // is recorded. The test keeps the same object, to read its calls and to set what it writes.
  DetailTest() {
    dialog = std::make_shared<DialogDouble>();
    control->Controller().UseDialogHelper(dialog);
  }
  void ShowTab(const char* key) { control->tsCommon.Tabs().Item(key)->SetSelected(true); }
  // Reads the second subitem of each list item in display order; the items count from 1.
  std::vector<std::string> ListTexts() {
    std::vector<std::string> texts;
    auto& items = control->lvCommon.ListItems();
    for (int i = 1; i <= items.Count(); ++i) texts.push_back(items.Item(i)->SubItems(2));
    return texts;
  }
  std::shared_ptr<DialogDouble> dialog;
};

TEST_F(DetailTest, TheListsButtonsOpenTheDialogsNamedAfterTheList) {
  Start();
  Deliver(WorkOrderAnswer("7002"));  // two comments, one task
  control->cmbJobType.SetText("REP");
  control->cmbJobClass.SetText("COM - Commercial");
  // The dialog adds a comment, as the person does in it.
  dialog->write = [this](const DialogCall& call) {
    // The double calls this for each dialog it is asked to open. The filter lets only the
    // comment's add write, so TaskAdd leaves its list as it was.
    if (call.mode != 0 || call.table != "WorkComment") return;
    NameValueRecord record;
    record.Add(cNameValue{"CommentText", "Gate code changed"});
    bool accepted = false;
    C().Data().UpdateTransaction("WorkComment", record, cData::Add, 0, dom::Node(), accepted);
  };
  struct Case {
    const char* tab;
    const char* how;  // "add", "edit" or "double"
    const char* screen;  // "" no dialog
    int32_t mode, index;
    bool owned;
  };
  // An add passes index 0, since there is no row yet; an edit passes the selected row. A double
  // click opens the edit dialog without an owner, and on the task list it opens none.
  const Case cases[] = {{"CommentList", "add", "CommentAdd", 0, 0, true},
                        {"CommentList", "edit", "CommentEdit", 1, 2, true},
                        {"CommentList", "double", "CommentEdit", 1, 2, false},
                        {"TaskList", "add", "TaskAdd", 0, 0, true},
                        {"TaskList", "double", "", 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tab) + " " + c.how);
    ShowTab(c.tab);
    const int before = control->lvCommon.ListItems().Count();
    dialog->calls.clear();
    const std::string how = c.how;
    if (how == "add") {
      forms::UserInput::Click(control->cmdAdd);
    } else {
      // Takes the second item, or the only one in a shorter list: the single task gives min(2, 1)
      // = 1.
      auto item = control->lvCommon.ListItems().Item(std::min(2, before));
      item->SetSelected(true);
      control->lvCommon.Click.Raise();
      if (how == "edit") {
        forms::UserInput::Click(control->cmdEdit);
      } else {
        control->lvCommon.DblClick.Raise();
        EXPECT_FALSE(item->Selected());
      }
    }
    if (!*c.screen) {
      EXPECT_TRUE(dialog->calls.empty());
      continue;
    }
    ASSERT_EQ(dialog->calls.size(), 1u);
    const DialogCall& d = dialog->calls[0];
    EXPECT_EQ(d.screen, c.screen);
    EXPECT_EQ(d.mode, c.mode);
    EXPECT_EQ(d.index, c.index);
    EXPECT_EQ(d.owned, c.owned);
    EXPECT_EQ(d.fieldId, "");
    EXPECT_EQ(d.jobType, "REP");
    // The class box was set to "COM - Commercial"; the dialog is given just the code before the
    // dash.
    EXPECT_EQ(d.jobClass, "COM");
    // The list is drawn again: the added comment shows.
    const bool added = c.mode == 0 && std::string(c.tab) == "CommentList";
    // The count was taken before the click, so one more item shows that the list was redrawn from
    // the data after the dialog returned.
    EXPECT_EQ(control->lvCommon.ListItems().Count(), before + (added ? 1 : 0));
  }
}

TEST_F(DetailTest, DeletingRemovesTheSelectedRowsFromTheLastAndResetBringsThemBack) {
  Start();
  Deliver(WorkOrderAnswer("7003"));  // three comments
  ShowTab("CommentList");
  const std::vector<std::string> all = ListTexts();
  ASSERT_EQ(all.size(), 3u);
  // Items 1 and 3 leave a gap on purpose. Deleting row 1 first would move the third comment to row
  // 2, and the deletion of row 3 would then miss it.
  control->lvCommon.ListItems().Item(1)->SetSelected(true);
  control->lvCommon.ListItems().Item(3)->SetSelected(true);
  control->lvCommon.Click.Raise();
  // The deletion asks first, so the answer must be queued before the click.
  forms::Driver::QueueMsgBox(forms::vbYes);
  forms::UserInput::Click(control->cmdDelete);
  // Rows 3 and then 1: the middle comment is left.
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{all[1]}));
  EXPECT_FALSE(control->cmdDelete.Enabled());
  forms::UserInput::Click(control->cmdReset);
  // The reset brings back both rows in their old places, not just the same number of them.
  EXPECT_EQ(ListTexts(), all);
}

TEST_F(DetailTest, AGridFieldIsEditedInTheDialogAndTheGridIsDrawnAgain) {
  Start();
  Deliver(WorkOrderAnswer("7002"));
  ShowTab("WorkOrderGrid");
  EXPECT_TRUE(control->fgCommon.Visible());
  EXPECT_FALSE(control->lvCommon.Visible());
  // Stands for the person choosing another value: the field the dialog was opened for becomes EV
  // in the work order.
  dialog->write = [this](const DialogCall& call) { C().Data().UpdateWO(call.fieldId, "EV"); };
  struct Case {
    int row;
    const char* field;  // "" no dialog
  };
  for (const Case& c : {Case{2, "TimeSlotCode"}, Case{0, ""}}) {
    SCOPED_TRACE(c.row);
    dialog->calls.clear();
    // A false text is planted in the cell, so finding the proper one afterwards proves that the
    // grid was redrawn, even for row 0, where no dialog opens and the value stays PM.
    control->fgCommon.SetTextMatrix(2, 1, "stale");
    control->fgCommon.SetRowSel(c.row);
    C().AcceptValue();
    EXPECT_EQ(control->fgCommon.TextMatrix(2, 1), *c.field ? " EV - 17:00 - 20:00" : " PM - 12:00 - 17:00");  // drawn again either way
    if (!*c.field) {
      EXPECT_TRUE(dialog->calls.empty());
      continue;
    }
    ASSERT_EQ(dialog->calls.size(), 1u);
    const DialogCall& d = dialog->calls[0];
    EXPECT_EQ(d.screen, "WorkOrderGrid");
    EXPECT_EQ(d.table, "WorkOrder");
    EXPECT_EQ(d.mode, 1);
    EXPECT_EQ(d.index, c.row);
    EXPECT_EQ(d.fieldId, c.field);
    // The dialog is given the value held when it opened, PM, not the EV written during the call.
    EXPECT_EQ(d.value, "PM");
    EXPECT_EQ(d.jobType, "");
    EXPECT_TRUE(d.owned);
    // Puts the order back to PM and stops the writing, because the next case expects the PM text
    // in the grid.
    dialog->write = {};
    C().Data().UpdateWO("TimeSlotCode", "PM");
  }
}

TEST_F(DetailTest, AViewOnlyOrdersTabsNeverOfferAdd) {
  Start();
  Deliver(WorkOrderAnswer("7005"));
  // The test means nothing unless the order really opened in the view-only mode, so it stops here
  // otherwise.
  ASSERT_EQ(C().FormMode, 2);
  // CommentList comes twice, so returning to a list from the grid tab is covered too: switching
  // back must not enable Add again.
  for (const char* tab : {"CommentList", "TaskList", "WorkOrderGrid", "CommentList"}) {
    ShowTab(tab);
    EXPECT_FALSE(control->cmdAdd.Enabled()) << tab;
    // The frame's tag holds the key of the tab shown, which proves that the switch took place
    // before the button was checked.
    EXPECT_EQ(CStr(control->fraMisc.Tag()), tab);
  }
}

}  // namespace
}  // namespace qor::ashgrove::test
