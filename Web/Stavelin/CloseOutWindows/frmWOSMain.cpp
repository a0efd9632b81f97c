// frmWOSMain: the close-out main window: its start and end, the two trees and the rule walk,
// the event-time grid, Submit, Save, Reset all, Exit and the splitter. The frame buttons and
// the list's events are in frmWOSMainFrame.cpp.
#include "Web/Stavelin/CloseOutWindows/frmWOSMain.h"

#include <cmath>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Node.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/Internal/MainSteps.h"
#include "Web/Stavelin/Common/frmError.h"

namespace qor::stavelin {

using closeoutwindows::Step;

namespace {

// The rule pictures: 1 to be done (a red ring), 2 done (a green tick), 3 not applicable (a
// grey bar); the activity picture a sheet.
gfx::Picture MainRulePicture(int Kind) {
  // The surface starts in this colour and the picture is made with it as the key, so no pen or
  // brush below may use it.
  const gfx::Color key = gfx::RGB(255, 0, 255);
  gfx::Surface s(16, 16, key);
  gfx::DeviceContext dc(s);
  if (Kind == 1) {
    dc.SelectPen(gfx::Pen::Solid(gfx::RGB(200, 0, 0), 2));
    dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(255, 255, 255)));
    dc.Ellipse({3, 3, 13, 13});
  } else if (Kind == 2) {
    dc.SelectPen(gfx::Pen::Solid(gfx::RGB(0, 140, 0), 2));
    const gfx::Point tick[] = {{3, 8}, {6, 12}, {13, 3}};
    dc.Polyline(tick);
  } else if (Kind == 3) {
    dc.SelectPen(gfx::Pen::Solid(gfx::RGB(128, 128, 128)));
    dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(160, 160, 160)));
    dc.Rectangle({3, 7, 13, 10});
  } else {
    dc.SelectPen(gfx::Pen::Solid(gfx::RGB(0, 0, 128)));
    dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(255, 255, 224)));
    dc.Rectangle({3, 2, 13, 14});
    // Three text lines, at heights 5, 8 and 11, inside the sheet.
    for (int y = 5; y <= 11; y += 3) {
      const gfx::Point line[] = {{5, y}, {11, y}};
      dc.Polyline(line);
    }
  }
  return gfx::Picture::FromSurface(s, key);
}

}  // namespace

// Sets out the window and connects its events, but reads no configuration; that waits for
// StartForm. The context is copied into the earlier members and moved into dialog_. Members are
// initialised in the order of their declaration, so dialog_ must stay declared after the others
// that take the context.
frmWOSMain::frmWOSMain(std::shared_ptr<const kit::ControlContext> Context)
    : forms::Form("frmWOSMain", "frmWOSMain"),
      context_(Context),
      frame_(Context),
      validate_(Context),
      dialog_(std::move(Context)) {
  SetShowInTaskbar(false);
  // The design layout; the frame side is arranged by the frame when the window loads.
  Move(0, 0, 13000, 9000);
  fraTreeView.Move(60, 60, 3300, 8340);
  fraTreeView.SetBorderStyle(0);
  for (forms::Frame* f : {&fraTreeView, &fraFrame, &fraFrameCmd, &fraSubmit}) f->SetCaption("");
  lblRule.Move(60, 60, 3180, 255);
  tvRule_.Move(0, 330, 3300, 3600);
  picStretch.Move(0, 3930, 3300, 300);
  picStretch.SetBorderStyle(0);
  lblActivity.Move(60, 30, 2400, 240);
  tvActivity_.Move(0, 4230, 3300, 4110);
  // The pictures are added in the order 1, 2, 3, so a picture's place in the list equals its rule
  // state.
  for (int kind = 1; kind <= 3; ++kind) ilRule.ListImages().Add(0, "", MainRulePicture(kind));
  ilActivity.ListImages().Add(0, "", MainRulePicture(0));
  tvRule_.SetImageList(&ilRule);
  tvActivity_.SetImageList(&ilActivity);
  tvRule_.SetHideSelection(false);
  tvActivity_.SetHideSelection(false);
  fraFrameCmd.Move(0, 0, 1000, 700);
  fraFrameCmd.SetVisible(false);
  lblFrameName.Move(120, 300, 4000, 300);
  lblFrameName.Font().SetBold(true);
  lblJobID.Move(0, 300, 2400, 255);
  lblJobID.SetAlignment(1);
  lblMisc.Move(0, 560, 4800, 255);
  lblMisc.SetAlignment(1);
  lblTotalAmount.Move(60, 0, 2200, 255);
  lblTotalAmount.SetVisible(false);
  lvFrame.SetView(forms::lvwReport);
  lvFrame.SetFullRowSelect(true);
  lvFrame.SetHideSelection(false);
  lvFrame.SetGridLines(true);
  lvFrame.SetLabelEdit(forms::lvwManual);
  fgWO.SetCols(2);
  fgWO.SetFixedCols(0);  // the label cells are clicked to edit their field
  fgWO.SetVisible(false);
  // Buttons are 1100 wide and set 1160 apart, which leaves a gap of 60: the first starts at 2460,
  // the second at 3620.
  int left = 2460;
  for (forms::CommandButton* b : {&cmdFrameAdd, &cmdFrameModify, &cmdFrameDelete, &cmdFrameReset, &cmdFrameMove,
                                  &cmdFrameUpdate}) {
    b->Move(left, 0, 1100, 360);
    left += 1160;
  }
  left = 4500;
  for (forms::CommandButton* b : {&cmdSubmit_, &cmdSave, &cmdReset, &cmdCancel}) {
    b->Move(left, 180, 1100, 400);
    left += 1160;
  }
  cmdCancel.SetCancel(true);

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  QueryUnload.Connect([this](int& cancel, int) { Form_QueryUnload(cancel); });
  tvActivity_.NodeClick.Connect([this](forms::Node& node) { tvActivity_NodeClick(node); });
  tvActivity_.KeyUp.Connect([this](int&, int) {  // after the key moved the selection
    if (const auto node = tvActivity_.SelectedItem()) tvActivity_NodeClick(*node);
  });
  tvRule_.NodeClick.Connect([this](forms::Node& node) { tvRule_NodeClick(node); });
  // Any key pressed on a selected rule starts the walk just as a click does.
  tvRule_.KeyPress.Connect([this](int&) {
    if (const auto node = tvRule_.SelectedItem()) tvRule_NodeClick(*node);
  });
  lvFrame.ColumnClick.Connect([this](forms::ColumnHeader& column) { lvFrame_ColumnClick(column); });
  fgWO.Click.Connect([this] { fgWO_Click(); });
  fgWO.KeyPress.Connect([this](int&) { fgWO_Click(); });
  cmdSubmit_.Click.Connect([this] { cmdSubmit_Click(); });
  cmdSave.Click.Connect([this] { cmdSave_Click(); });
  cmdReset.Click.Connect([this] { cmdReset_Click(); });
  // This goes through the unload query, so the user is asked before the window closes.
  cmdCancel.Click.Connect([this] { forms::Unload(*this); });
  picStretch.MouseDown.Connect([this](int, int, float, float) { stretching_ = true; });
  picStretch.MouseUp.Connect([this](int, int, float, float) { stretching_ = false; });
  picStretch.MouseMove.Connect([this](int, int, float, float y) { picStretch_MouseMove(y); });
  ConnectFrameActions();
}

std::string frmWOSMain::Phrase(const std::string& Code, const std::string& Default,
                               const std::vector<Variant>& Values) const {
  // Without a translator one shared empty translator is used, so callers need no null check of
  // their own.
  static const kit::Translate kNoPhrases;
  return (translator_ ? *translator_ : kNoPhrases).Phrase(Code, Default, Values);
}

// Runs while StartForm loads the window. The translator, configuration and kind must already be
// stored by then, because they are handed on here to the frame, the validator and both dialogs.
void frmWOSMain::Form_Load() {
  frame_.Initialize(*this, translator_, kind_);
  validate_.Initialize(translator_);
  dialog_.Initialize(translator_, &validate_);
  move_.Initialize(translator_, config_);
  SetWidth(13000);
}

void frmWOSMain::Form_Activate() { Step([&] { Evaluate(); }); }

void frmWOSMain::Evaluate() { ruleValidate_.RuleValidate(*this); }

// Answers true when the frame was filled. On a failure it empties the frame, reports the error and
// answers false, which the rule walk uses to stop.
bool frmWOSMain::Display(const WOSActivity& Activity) {
  try {
    if (!config_) Raise(err::ObjectVariableNotSet, "frmWOSMain.DisplayFrame");
    frame_.DisplayFrame(Activity, config_->RuleFlds());
    return true;
  } catch (const Error& e) {
    // This one error goes on to the caller, and the frame is not emptied for it.
    if (e.Number() == err::NoModalDriver) throw;
    // A frame that stopped part-way would show one activity's rows under another's name: it
    // shows and names none, and its buttons are off, so nothing done in it reaches a table.
    fraFrame.SetTag("");
    lvFrame.ListItems().Clear();
    fgWO.SetRows(1);
    for (forms::Label* l : {&lblFrameName, &lblJobID, &lblMisc}) l->SetCaption("");
    lblTotalAmount.SetVisible(false);
    for (forms::CommandButton* b : {&cmdFrameAdd, &cmdFrameModify, &cmdFrameDelete, &cmdFrameReset, &cmdFrameMove,
                                    &cmdFrameUpdate})
      b->SetEnabled(false);
    frmError::ReportError(e.Number(), e.Description(), "frmWOSMain.DisplayFrame", translator_, this);
    return false;
  }
}

// The frame's Tag names the activity on show. An emptied frame or an unknown name gives null, so
// callers must check the answer.
std::shared_ptr<WOSActivity> frmWOSMain::CurrentActivity() const {
  if (!config_ || !config_->ActivityList().Exists(Variant(fraFrame.Tag()))) return nullptr;
  return config_->ActivityList().item(Variant(fraFrame.Tag()));
}

// A list item carries its table row number in its Tag; 0 stands for an item without one.
int32_t frmWOSMain::RowOf(const forms::ListItem& Item) {
  const Variant& tag = Item.Tag();
  if (tag.IsEmpty() || CStr(tag).empty()) return 0;
  return CLng(tag);
}

// Runs the whole close-out: it stores the settings, loads the window, fills both trees, shows the
// first activity and then waits in the modal display. When that ends, the status request is built,
// and a submitted one is raised to the caller. Config is kept by address, so it must outlive the
// use of the window.
void frmWOSMain::StartForm(int32_t& ReturnReasons, std::string& Kind, WOSConfig& Config,
                           std::shared_ptr<kit::Translate>& Translator, forms::Control* Owner) {
  config_ = &Config;
  Step([&] {
    useOutlet_ = Config.OptionColl().Exists("UseOutlet") && Config.OptionColl().Item("UseOutlet");
  });
  kind_ = Kind;
  translator_ = Translator;
  // State left by an earlier run is cleared. An old "Submit" or "Unload" in the Tag would
  // otherwise let the window close without the question.
  request_ = SVParams{};
  submitted_ = false;
  SetTag("");
  forms::Load(*this);
  SetCaption(Phrase("WOS-" + kind_, kind_));
  returnReasons_ = ReturnReasons;
  Step([&] { FillRuleTree(); });
  // The count stays 0 if filling the tree fails, so that case ends in the same message as a
  // configuration without activities.
  int32_t activities = 0;
  Step([&] { activities = FillActivityTree(); });
  // The final unload closes without the exit question.
  auto close = [this] {
    SetTag("Unload");
    forms::Unload(*this);
  };
  if (activities == 0) {
    forms::MsgBox(Phrase("WOS-InvalidConfig", "Invalid Configuration. Please contact System Administrator"),
                  forms::vbCritical + forms::vbApplicationModal, Phrase("WOS-Error", "Error"));
    close();
    return;
  }
  Step([&] {
    // Setting the selection is followed by a direct call of the click handler, so the first
    // activity's frame is filled before the window appears.
    const auto first = tvActivity_.Nodes().Item(1);
    tvActivity_.SetSelectedItem(first);
    tvActivity_NodeClick(*first);
  });
  forms::Form* owner = nullptr;
  // An owner that is itself a form is used directly; for any other control its parent is taken.
  if (Owner) owner = dynamic_cast<forms::Form*>(Owner) ? dynamic_cast<forms::Form*>(Owner) : Owner->Parent();
  try {
    Show(forms::vbModal, owner);
  } catch (const Error&) {
    // The window is unloaded without a question before the error goes on, so a failed display does
    // not leave it loaded.
    close();
    throw;
  }
  // The request is built whatever ended the display; only a passing Submit sends it.
  std::string failure;
  // A thrown error and a returned message end up in the same text, so one test below covers both.
  if (!TryStep([&] { failure = Config.data()->SendStatusUpdate(kind_, request_); })) failure = Err().Description;
  if (submitted_) {
    if (!failure.empty()) {
      forms::MsgBox(Phrase("WOS-ErrSendStatus", "Error in SendStatusUpdate %0%", {Variant(failure)}),
                    forms::vbCritical + forms::vbApplicationModal, "Error");
    } else {
      // The event is raised only for a submitted request that was built without a failure, and
      // while the window is still loaded.
      EventSubmit.Raise(request_, Kind);
    }
  }
  // After Submit the window is only hidden, so this is the unload that really ends it.
  close();
}

int32_t frmWOSMain::FillRuleTree() {
  tvRule_.Nodes().Clear();
  for (const auto& rule : config_->RuleList()) {
    const auto node = tvRule_.Nodes().Add({}, forms::tvwLast, rule->RuleName(), rule->Title(), 1, 1);
    // The node carries the rule object itself, which the click handler takes back out to start its
    // walk.
    node->SetTag(Variant(std::static_pointer_cast<Object>(rule)));
  }
  return tvRule_.Nodes().Count();
}

int32_t frmWOSMain::FillActivityTree() {
  tvActivity_.Nodes().Clear();
  // A node names its activity (its key and Tag); the activity is looked up by that name.
  for (const auto& activity : config_->ActivityList()) {
    const auto node = tvActivity_.Nodes().Add({}, forms::tvwLast, activity->Name(), activity->Title(), 1, 1);
    node->SetTag(Variant(activity->Name()));
  }
  return config_->ActivityList().Count();
}

void frmWOSMain::tvActivity_NodeClick(forms::Node& Node) {
  if (!config_) return;
  const auto activity = config_->ActivityList().item(Variant(Node.Key()));
  // The survey keeps the order in which its rows are added. Sorting is set before the list is
  // filled, so no other order is applied to it.
  lvFrame.SetSorted(activity->Name() != "Survey");
  Display(*activity);
}

void frmWOSMain::lvFrame_ColumnClick(forms::ColumnHeader& Column) {
  const auto activity = CurrentActivity();
  if (!activity || activity->Name() == "Survey") return;
  // The column the list is sorted by turns its order; another sorts ascending.
  const int key = Column.Index() - 1;
  if (lvFrame.SortKey() == key)
    lvFrame.SetSortOrder(lvFrame.SortOrder() == forms::lvwAscending ? forms::lvwDescending : forms::lvwAscending);
  else
    lvFrame.SetSortOrder(forms::lvwAscending);
  lvFrame.SetSortKey(key);
}

// Walks the rules from the clicked one, opening a dialog for each that is valid and not done. The
// dialog's answer steers the walk: Next and Skip go forward, Back goes to the previous rule, and
// OK or Cancel ends it. Next may also keep the walk on the same rule until its demand is met.
void frmWOSMain::tvRule_NodeClick(forms::Node& Node) {
  std::shared_ptr<WOSRule> rule = Node.Tag().AsObjectOf<WOSRule>();
  // Starting as Cancel means that clicking a rule which opens no dialog shows its frame, if the
  // rule is valid, and ends there.
  int32_t last = 2;
  // Rules passed without a dialog; a walk that meets no open rule in a whole round ends.
  int32_t quiet = 0;
  while (rule) {
    const auto& activity = rule->Activity();
    if (!activity || !activity->data()) Raise(err::ObjectVariableNotSet, "frmWOSMain.tvRule_NodeClick");
    WOSData& data = *activity->data();
    if (rule->RuleValid()) {
      lvFrame.SetSorted(activity->Name() != "Survey");
      // The rule's dialog belongs to its frame: without the frame the walk ends at its report.
      if (!Display(*activity)) break;
    }
    const bool opens = rule->RuleValid() && !rule->RuleDone();
    if (opens) {
      // Row 0 with mode 0 adds a new entry. If the data names an equipment or task row still to be
      // dealt with, say 2, that row is opened for change instead.
      int32_t mode = 0, row = 0;
      if (rule->RuleID() == "Equipment") row = data.EquipRecIdx();
      if (rule->RuleID() == "Tasks") row = data.TaskConfirmRecIdx();
      if (row >= 1) mode = 1;
      last = OpenActivityScreen(mode, row, rule->CargoField(), rule.get());
      Evaluate();
      quiet = 0;
    } else if (++quiet > config_->RuleList().Count()) {
      break;
    }
    // OK, Cancel and 0, the answer when no dialog ran, end the walk here. Rules passed without a
    // dialog keep the last answer, so the direction of travel holds across them.
    if (last == 2 || last == 1 || last == 0) break;
    bool stay = false;
    // Only Next can hold the walk on a rule; Back and Skip leave it even when its demand is unmet.
    if (last == 3 && opens) {
      const int32_t category = rule->Category();
      if (category == 2) {
        stay = data.EquipRecIdx() >= 1;
      } else if (category == 4) {
        stay = !data.CheckTotalPayment(rule->Param());
      } else if (category >= 7 && category <= 11) {
        // The parameter is the number of rows wanted. With "3" and two rows present the same rule
        // comes up again; at three rows the walk moves on. A parameter that is not a number
        // demands nothing.
        stay = IsNumeric(Variant(rule->Param())) && Val(rule->Param()) > data.GetCount(activity->tableName());
        if (category == 11 && data.TaskConfirmRecIdx() >= 1) stay = true;
      }
    }
    // The same rule is tested again from the top. If it has meanwhile become done it opens no
    // dialog, and the walk passes on in the last direction.
    if (stay) continue;
    bool open = false;
    // Moving on makes sense only while some rule is still open, so the states are looked through
    // after each answer.
    for (const auto& r : config_->RuleList()) open = open || (r->RuleValid() && !r->RuleDone());
    if (!open) break;
    rule = last == 4 ? rule->PreviousRule() : rule->NextRule();
  }
}

// Opens the add, change or delete dialog for the activity in the frame and answers how it was
// left. The answer is 0 when no activity is shown or the dialog could not be run, which the rule
// walk treats as an end.
int32_t frmWOSMain::OpenActivityScreen(int32_t Mode, int32_t RecordIndex, const std::shared_ptr<WOSField>& Cargo,
                                       const WOSRule* Rule) {
  int32_t result = 0;
  const auto activity = CurrentActivity();
  if (!activity) return result;
  Step([&] {
    // Mode 1 takes the edit screen and 2 the delete screen; any other value takes the add screen.
    const auto& screen = Mode == 1 ? activity->EditScreen() : Mode == 2 ? activity->DeleteScreen() : activity->Addscreen();
    if (!screen || !activity->data() || !activity->ListScreen()) Raise(err::ObjectVariableNotSet, "frmWOSMain.OpenActivityScreen");
    result = dialog_.GenerateScreen(screen, activity->tableName(), *activity->data(), Mode,
                                    activity->ListScreen()->ScreenType(), RecordIndex, Cargo, Rule, returnReasons_, kind_);
  });
  // The frame is filled again before the rules are evaluated, and this happens whatever the dialog
  // answered, Cancel included.
  Step([&] { Display(*activity); });
  Step([&] { Evaluate(); });
  return result;
}

// No cargo field and no rule are passed, since the row was picked in the list. Without a selection
// nothing opens and the answer is 0.
int32_t frmWOSMain::OpenSelectedRow(int32_t Mode) {
  const auto item = lvFrame.SelectedItem();
  if (!item) return 0;
  return OpenActivityScreen(Mode, RowOf(*item), nullptr, nullptr);
}

void frmWOSMain::fgWO_Click() {
  // A bold label marks a field that may be edited, so a click on any other cell is ignored.
  if (!config_ || !fgWO.CellFontBold()) return;
  std::shared_ptr<WOSActivity> activity;
  std::shared_ptr<WOSField> field;
  // The row is remembered here because the display can be filled again before it is needed.
  const int row = fgWO.Row();
  Step([&] {
    activity = config_->ActivityList().item(Variant(fgWO.Tag()));
    field = activity->Addscreen()->fields()->item(Variant(static_cast<int32_t>(row)));
  });
  // An activity or field that could not be found ends the click without a dialog.
  if (!activity || !field) return;
  Step([&] {
    // The add screen is used in change mode, with the clicked field passed along as the cargo.
    dialog_.GenerateScreen(activity->Addscreen(), activity->tableName(), *activity->data(), 1,
                           activity->ListScreen()->ScreenType(), row, field, nullptr, 0, kind_);
  });
  if (activity->Name() == "EventTimes" || activity->Name() == "NDXOEventTimes") {
    // The event times follow each other: the whole grid is filled again.
    Step([&] { Display(*activity); });
    Step([&] {
      // Refilling the grid can lose the current cell, so the selection is put back on the label of
      // the edited field.
      fgWO.SetRow(row);
      fgWO.SetCol(0);
    });
    return;
  }
  Step([&] {
    // For other activities only the edited value is rewritten, taken from the first row of the
    // "WO" table. An enciphered value is masked first, and an empty one stays empty.
    std::string value = activity->data()->GetTable("WO")->Row(1)->Field(Variant(field->DBField()));
    if (field->Encrypt() && !value.empty())
      value = WOSDialogHelper::Masked(value, activity->Addscreen()->fields()->EncryptKey());
    fgWO.SetTextMatrix(row, 1, value);
  });
}

void frmWOSMain::cmdSubmit_Click() {
  std::shared_ptr<WOSActivity> failed;
  std::string message;
  bool quiet = false;
  // The validator answers true when it found something. The failing activity, if one is named, is
  // displayed before the message, and quiet suppresses that message.
  if (validate_.ValidateBeforeSubmit(*this, config_->ActivityList(), failed, message, kind_, config_->RuleFlds(), quiet)) {
    if (failed) Step([&] { Display(*failed); });
    if (!quiet) forms::MsgBox(message, forms::vbCritical + forms::vbApplicationModal, "Error");
    return;
  }
  // The Tag must be set before the unload, because the query handler reads it to tell a submit
  // from an exit.
  SetTag("Submit");
  submitted_ = true;
  forms::Unload(*this);
}

void frmWOSMain::cmdSave_Click() {
  const std::string failure = config_->data()->SaveData();
  // An empty text means the save went well, so only a failure shows a message; the window stays
  // open either way.
  if (!failure.empty())
    forms::MsgBox("Error in SaveData " + failure, forms::vbCritical + forms::vbApplicationModal, "Error");
}

void frmWOSMain::cmdReset_Click() {
  // The activity on show is noted first, then displayed again after the reset so that the frame
  // holds the reset rows.
  const auto activity = CurrentActivity();
  Step([&] { config_->data()->ResetAll(config_->ActivityList()); });
  if (activity) Step([&] { Display(*activity); });
  Step([&] { Evaluate(); });
}

// The Tag decides how a close request is met: "Unload" passes at once, "Submit" is turned into
// hiding, and any other value asks the user.
void frmWOSMain::Form_QueryUnload(int& Cancel) {
  const std::string& reason = Tag();
  if (reason == "Unload") return;
  if (reason == "Submit") {
    // The first close after Submit only hides the window: StartForm goes on and builds the request.
    Cancel = 1;
    Hide();
    return;
  }
  // Every answer but Yes cancels the close.
  if (forms::MsgBox(Phrase("WOS-ExitMsg", "Do you really want to Exit?"),
                    forms::vbYesNo + forms::vbQuestion + forms::vbApplicationModal,
                    Phrase("WOS-Confirm", "Confirm")) != forms::vbYes)
    Cancel = 1;
}

void frmWOSMain::picStretch_MouseMove(float Y) {
  // Y is measured from the top of the bar, so the bar's own position is added to get a place in
  // the tree frame.
  if (stretching_) SetSplit(picStretch.Top() + Y);
}

// Places the bar and resizes both trees around it. Positions above the frame, or too near its
// bottom, are ignored: with a height of 8340 and a bar of 300 the limit is 7840.
void frmWOSMain::SetSplit(float Position) {
  const double height = fraTreeView.Height(), width = fraTreeView.Width();
  if (Position < 0 || Position >= height - picStretch.Height() - 200) return;
  // The ratio is kept in whole hundredths: 4200 of 8340 is 0.5036 and becomes 0.50. The rule tree
  // is then 8340 * 0.50 - 500 = 3670 high.
  splitRatio_ = static_cast<float>(std::nearbyint(Position / height * 100) / 100);
  Step([&] {
    tvRule_.Move(0, tvRule_.Top(), width, height * splitRatio_ - 500);
    tvRule_.Invalidate();
  });
  // The bar follows the rule tree's new lower edge, so the tree must be moved first: a top of 330
  // and a height of 3670 put it at 4000.
  Step([&] { picStretch.Move(0, tvRule_.Top() + tvRule_.Height(), width, picStretch.Height()); });
  Step([&] {
    // The activity tree takes what is left, worked out from the sizes just set. In the same
    // example that is 8340 - 3670 - 300 - 255 - 240 - 500 = 3375, starting at 4300.
    tvActivity_.Move(0, picStretch.Top() + picStretch.Height(), width,
                     height - tvRule_.Height() - picStretch.Height() - lblRule.Height() - lblActivity.Height() - 500);
    tvActivity_.Invalidate();
  });
}

}  // namespace qor::stavelin
