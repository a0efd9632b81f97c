// frmWOSMain: the frame buttons under the activity's list and the list's own events: which rows
// may be changed, the buttons a selection allows, confirming tasks and equipment by their
// check boxes, and the frame updates that end the close-out early.
#include <array>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/Internal/MainSteps.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSMain.h"

namespace qor::stavelin {

using closeoutwindows::Step;

namespace {

// Text colour of an equipment row whose check mark led to its dialog or its deletion instead of a
// confirmation. ConfirmRow sets the text to black.
constexpr gfx::Color kActionMagenta = gfx::RGB(128, 0, 128);

// The match is exact and case-sensitive. A name in this set makes every row protected, keeps
// Modify off, and makes a deletion ask first when the row has dependent codes.
bool IsCodeList(const std::string& Name) {
  static const std::array<const char*, 5> kCodeLists = {"TasksList", "FaultsList", "FindingsList", "FixesList",
                                                        "ProblemsList"};
  for (const char* list : kCodeLists)
    if (Name == list) return true;
  return false;
}

// tag is compared with cmdFrameUpdate's Tag to find the entry; key and question go to Phrase as
// the code and its default text.
struct FrameUpdate {
  const char* tag;
  const char* key;
  const char* question;
};

constexpr std::array<FrameUpdate, 3> kFrameUpdates = {
    FrameUpdate{"Update", "WOS-UpdateMsg", "Do you really want to Update Equipments and Exit?"},
    FrameUpdate{"HouseCheck", "WOS-HouseCheckMsg", "Do you want to House Check and Exit?"},
    FrameUpdate{"UpdateJobTaskList", "WOS-JobTaskUpdateMsg", "Do you really want to Update Tasks and Exit?"}};

}  // namespace

// KeyPress shares the click handler, so the buttons also follow a selection made from the
// keyboard. Multiple selection is switched on because the delete handler and the button rules walk
// all selected rows.
void frmWOSMain::ConnectFrameActions() {
  cmdFrameAdd.Click.Connect([this] { OpenActivityScreen(0, 0, nullptr, nullptr); });
  cmdFrameModify.Click.Connect([this] { cmdFrameModify_Click(); });
  cmdFrameDelete.Click.Connect([this] { cmdFrameDelete_Click(); });
  cmdFrameReset.Click.Connect([this] { cmdFrameReset_Click(); });
  cmdFrameMove.Click.Connect([this] { cmdFrameMove_Click(); });
  cmdFrameUpdate.Click.Connect([this] { cmdFrameUpdate_Click(); });
  lvFrame.SetMultiSelect(true);
  lvFrame.Click.Connect([this] { lvFrame_Click(); });
  lvFrame.KeyPress.Connect([this](int&) { lvFrame_Click(); });
  lvFrame.DblClick.Connect([this] { lvFrame_DblClick(); });
  lvFrame.ItemCheck.Connect([this](forms::ListItem& item) { lvFrame_ItemCheck(item); });
}

// Tells whether a row must stay as it is. Code lists are tested before the data, so they are
// protected even when the activity has none; any other activity without data, or with a name not
// listed here, is unprotected. For JobTaskList the row plays no part: only the close-out kind "CP"
// opens it.
bool frmWOSMain::RowProtected(const WOSActivity& Activity, int32_t Row) const {
  const std::string& name = Activity.Name();
  if (IsCodeList(name)) return true;
  if (!Activity.data()) return false;
  const WOSData& data = *Activity.data();
  if (name == "Survey") return data.IsOriginalSurvey(Row);
  if (name == "SignalMeasureList") return data.NoManualEntry(Row) || data.IsOriginalMeasure(Row);
  if (name == "PaymentsList") return data.DonotAllowPaymentChange(Row);
  if (name == "MaterialList") return data.DonotAllowMaterialEdit(Row);
  if (name == "JobTaskList") return kind_ != "CP";
  if (name == "CommentsList") {
    // The call needs a place for the level, which is not used here; lvFrame_Click uses it to
    // decide on Delete.
    int16_t level = 0;
    return !data.AllowCommentEdit(Row, level);
  }
  return false;
}

void frmWOSMain::cmdFrameModify_Click() {
  const auto activity = CurrentActivity();
  if (!activity) return;
  // These two are checked again because lvFrame_Click leaves Modify on for them even when the row
  // is protected. For the other protected lists it has already switched the button off.
  if (activity->Name() == "SignalMeasureList" || activity->Name() == "Survey") {
    const auto item = lvFrame.SelectedItem();
    if (item && RowProtected(*activity, RowOf(*item))) {
      item->SetSelected(false);
      return;
    }
  }
  OpenSelectedRow(1);
}

void frmWOSMain::lvFrame_DblClick() {
  const auto item = lvFrame.SelectedItem();
  if (!item) return;
  // Any failure ends the double click quietly.
  Step([&] {
    const auto activity = CurrentActivity();
    if (!activity) return;
    if (!RowProtected(*activity, RowOf(*item))) OpenSelectedRow(1);
  });
  item->SetSelected(false);
}

// Deletes the selected rows from the bottom up, so the positions still to be visited do not shift
// when a row disappears. Display rebuilds the list after each deletion, which is why items and
// their rows are read afresh on every turn.
void frmWOSMain::cmdFrameDelete_Click() {
  const auto activity = CurrentActivity();
  if (!activity || !activity->data()) return;
  WOSData& data = *activity->data();
  const std::string& name = activity->Name();
  const std::string& table = activity->tableName();
  const bool equipment = name == "EquipmentList";
  int deletedAt = 0;
  auto& items = lvFrame.ListItems();
  for (int i = items.Count(); i >= 1; --i) {
    // Each deletion refills the list: an item selected further up is no longer selected.
    if (i > items.Count()) continue;
    const auto item = items.Item(i);
    if (!item->Selected()) continue;
    const int32_t row = RowOf(*item);
    if (equipment && returnReasons_ >= 1) {
      std::string action;
      // If the action cannot be read it stays empty, and the row takes the ordinary deletion
      // below.
      TryStep([&] { action = data.GetTable("Equipment")->Row(row)->Field(Variant("Action")); });
      if (action == "*") {
        // Equipment the host asks to take out: its return reason is picked in the dialog.
        OpenActivityScreen(2, row, nullptr, nullptr);
        cmdFrameDelete.SetEnabled(false);
        return;
      }
    }
    // Only a code with dependents asks first. Answering No skips that row and the loop goes on
    // with the next selected one; a code without dependents takes the other branch.
    if (IsCodeList(name) && data.ProcChildExists(table, row)) {
      if (forms::MsgBox(Phrase("WOS-Dependency", "One or more dependent codes will be deleted. Do you want to continue?"),
                        forms::vbYesNo + forms::vbQuestion + forms::vbApplicationModal,
                        Phrase("AGV-Confirm", "Confirm")) == forms::vbNo)
        continue;
      data.DeleteRow(table, row);
    } else {
      data.UpdateTransaction(table, WOSNameValues{}, 2, row, {});
    }
    Display(*activity);
    // The loop runs downwards, so this ends as the topmost deleted place. With five items,
    // deleting the third leaves four and selects the new third; deleting the fifth leaves four,
    // and since 5 is past the end the fourth is selected.
    deletedAt = i;
    if (equipment) break;
  }
  // The row now at the deleted place is selected, else the last.
  if (deletedAt > 0 && items.Count() > 0) items.Item(deletedAt <= items.Count() ? deletedAt : items.Count())->SetSelected(true);
  cmdFrameDelete.SetEnabled(false);
  Evaluate();
}

void frmWOSMain::cmdFrameReset_Click() {
  const auto activity = CurrentActivity();
  if (!activity || !activity->data()) return;
  // Three separate steps, so that a failed reset still redraws the list and a failed redraw still
  // re-evaluates the rules.
  Step([&] { activity->data()->ResetTable(activity->tableName(), activity->ListScreen().get()); });
  Step([&] { Display(*activity); });
  Step([&] { Evaluate(); });
}

void frmWOSMain::cmdFrameMove_Click() {
  const auto activity = CurrentActivity();
  if (!activity || !activity->data()) return;
  std::string outlet;
  // With no selection, or when the field cannot be read, the step ends with outlet still empty,
  // and the move dialog is shown with that.
  Step([&] {
    const auto item = lvFrame.SelectedItem();
    if (!item) Raise(err::ObjectVariableNotSet, "frmWOSMain.cmdFrameMove_Click");
    outlet = activity->data()->FindRightTable(activity->tableName())->Row(RowOf(*item))->Field(Variant("OutletNum"));
  });
  Step([&] { move_.Show(outlet, this); });
  Step([&] { Display(*activity); });
}

// The button's Tag picks the update. A Tag without an entry does nothing, and any answer but Yes
// leaves the window open with nothing sent.
void frmWOSMain::cmdFrameUpdate_Click() {
  const FrameUpdate* update = nullptr;
  for (const FrameUpdate& u : kFrameUpdates)
    if (cmdFrameUpdate.Tag() == u.tag) update = &u;
  if (!update) return;
  if (forms::MsgBox(Phrase(update->key, update->question), forms::vbYesNo + forms::vbQuestion + forms::vbApplicationModal,
                    Phrase("WOS-Confirm", "Confirm")) != forms::vbYes)
    return;
  // The request is the close-out kind's; the event names the update.
  std::string failure;
  // A failure arrives in two ways, as a returned text or as a raised error; both end up in
  // failure, and an empty text means success.
  if (!TryStep([&] { failure = config_->data()->SendStatusUpdate(kind_, request_); })) failure = Err().Description;
  if (!failure.empty()) {
    forms::MsgBox(Phrase("WOS-ErrSendStatus", "Error in SendStatusUpdate %0%", {Variant(failure)}),
                  forms::vbCritical + forms::vbApplicationModal, "Error");
  } else {
    // Only "Update" is renamed for the event; "HouseCheck", for example, is raised under its own
    // tag.
    std::string kind = update->tag == std::string("Update") ? "EquipmentUpdate" : update->tag;
    EventSubmit.Raise(request_, kind);
  }
  // The Tag has to be set before unloading, since it is what lets the window close without the
  // exit question. This point is reached after a failed send too, but then no event was raised.
  SetTag("Unload");
  forms::Unload(*this);
}

// Sets the buttons for the current selection. Delete and Modify are switched on first and then
// taken away by the rules of the activity, so the order of these parts matters.
void frmWOSMain::lvFrame_Click() {
  const auto activity = CurrentActivity();
  if (!activity) return;
  if (lvFrame.ListItems().Count() == 0) {
    for (forms::CommandButton* b : {&cmdFrameDelete, &cmdFrameModify, &cmdFrameUpdate, &cmdFrameMove}) b->SetEnabled(false);
    return;
  }
  cmdFrameDelete.SetEnabled(true);
  cmdFrameModify.SetEnabled(true);
  const std::string& name = activity->Name();
  if (name == "ServicesList" || !activity->data()) return;
  WOSData& data = *activity->data();
  const auto selected = lvFrame.SelectedItem();
  if (IsCodeList(name)) {
    cmdFrameModify.SetEnabled(false);
  } else if (name == "CommentsList") {
    // Level counts only for a comment that may be edited: at 2 it can still be modified but not
    // deleted.
    Step([&] {
      int16_t level = 0;
      if (!selected) return;
      if (!data.AllowCommentEdit(RowOf(*selected), level)) {
        cmdFrameModify.SetEnabled(false);
        cmdFrameDelete.SetEnabled(false);
      } else if (level == 2) {
        cmdFrameDelete.SetEnabled(false);
      }
    });
  } else if (name == "JobTaskList") {
    if (kind_ == "CP") {
      cmdFrameUpdate.SetEnabled(true);
      Step([&] {
        // Without a selected item the test stops before the row is read, and Delete goes off.
        cmdFrameDelete.SetEnabled(selected && data.EnableDeleteForJobTask(activity->tableName(), RowOf(*selected)));
      });
    } else {
      cmdFrameModify.SetEnabled(false);
      cmdFrameDelete.SetEnabled(false);
    }
  } else if (name == "Survey") {
    cmdFrameModify.SetEnabled(true);
    cmdFrameDelete.SetEnabled(false);
  }
  // One locked payment or material turns both buttons off for the whole selection: with rows 1 and
  // 2 selected and only row 2 locked, row 1 changes nothing and row 2 ends the loop.
  for (const auto& item : lvFrame.ListItems()) {
    if (!item->Selected()) continue;
    const int32_t row = RowOf(*item);
    // The lambda cannot break out of the loop itself, so it reports through this flag.
    bool stop = false;
    Step([&] {
      if ((name == "PaymentsList" && data.DonotAllowPaymentChange(row)) ||
          (name == "MaterialList" && data.DonotAllowMaterialEdit(row))) {
        cmdFrameModify.SetEnabled(false);
        cmdFrameDelete.SetEnabled(false);
        stop = true;
      } else if (name == "SignalMeasureList") {
        cmdFrameDelete.SetEnabled(false);
        cmdFrameModify.SetEnabled(true);
      }
    });
    if (stop) break;
  }
}

// The status is stored first, so if that raises an error the item keeps its old text. Evaluating
// in its own step lets the colour be set even when the evaluation fails.
void frmWOSMain::ConfirmRow(forms::ListItem& Item, const std::string& Table, int32_t Row) {
  config_->data()->UpdateStatus(Table, Row, true);
  Item.SetText(Phrase("WOS-Confirmed", "Confirmed"));
  Step([&] { Evaluate(); });
  Item.SetForeColor(gfx::RGB(0, 0, 0));
}

void frmWOSMain::lvFrame_ItemCheck(forms::ListItem& Item) {
  // A confirmation is not taken back here.
  if (!Item.Checked()) {
    Item.SetChecked(true);
    return;
  }
  const int32_t row = RowOf(Item);
  const auto activity = CurrentActivity();
  // Row 0 marks an item that is no data row, so there is nothing to confirm.
  if (row == 0 || !activity || !activity->data()) return;
  WOSData& data = *activity->data();
  Step([&] {
    if (activity->Name() == "TasksList") {
      ConfirmRow(Item, "Tasks", row);
    } else if (activity->Name() == "EquipmentList") {
      const bool removal = data.EquipRowToBeDeleted(row);
      if (data.EquipRecIdx() == 0 && !removal) {
        ConfirmRow(Item, "Equipment", row);
        // Leaves only the lambda, which is enough because nothing follows the step.
        return;
      }
      // Another device waits, or this one goes: the row is opened (or deleted) instead.
      Item.SetForeColor(kActionMagenta);
      Item.SetChecked(false);
      // Both handlers below take their row from the list's selection, not from a parameter, so the
      // checked item must be selected first.
      lvFrame.SetSelectedItem(lvFrame.ListItems().Item(Item.Index()));
      if (removal)
        cmdFrameDelete_Click();
      else
        lvFrame_DblClick();
    }
  });
}

}  // namespace qor::stavelin
