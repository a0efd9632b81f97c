/*
 * Draws the selected activity in the main window's frame, either as a list with one line per table
 * row or as a two-column grid of one record's fields. Initialize must come first, as it stores the
 * window and translator the other methods use and sets captions and positions. DisplayFrame then
 * picks the view by screen type, fills it from the activity's close-out data, and sets the
 * buttons, heading and total. List columns and cells pass the same column test, which keeps them
 * aligned. Enciphered values are masked before they reach either view.
 */
#include "Web/Stavelin/CloseOutWindows/WOSFrame.h"

#include <cmath>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ColumnHeader.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/CloseOutConfig/WOSActivity.h"
#include "Web/Stavelin/CloseOutConfig/WOSField.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/CloseOutWindows/WOSDialogHelper.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSMain.h"
#include "Web/Stavelin/Common/ConfigUtil.h"

namespace qor::stavelin {

namespace {

// Magenta marks pending list rows and required or asked-for grid fields, blue the other editable
// fields, red the value of an SMS error.
constexpr gfx::Color kFrameMagenta = gfx::RGB(128, 0, 128);
constexpr gfx::Color kFrameBlue = gfx::RGB(0, 0, 255);
constexpr gfx::Color kFrameRed = gfx::RGB(255, 0, 0);
constexpr gfx::Color kFrameBlack = gfx::RGB(0, 0, 0);
// 1440 twips to the inch at 96 pixels to the inch.
constexpr double kFrameTwipsPerPixel = 15;

// A column a row may lack reads as empty.
std::string FrameFieldOr(QorWebRow& Row, const std::string& Column) {
  std::string value;
  TryStep([&] { value = Row.Field(Variant(Column)); });
  return value;
}

// These two screens get check boxes and a leading status column, which moves every field cell one
// column to the right.
bool IsStatusScreen(const std::string& Screen) { return Screen == "TasksList" || Screen == "EquipmentList"; }

}  // namespace

WOSFrame::WOSFrame(std::shared_ptr<const kit::ControlContext> Context) : context_(std::move(Context)) {}

// The window is kept as a plain pointer and not owned, so it must outlive this object's use of it.
void WOSFrame::Initialize(frmWOSMain& Window, std::shared_ptr<const kit::Translate> Translator,
                          const std::string& Kind) {
  window_ = &Window;
  translator_ = std::move(Translator);
  kind_ = Kind;
  SetFrameCaptions();
  ArrangeFrame();
}

// The key doubles as the default text: "Status" is looked up as "WOS-Status", and without a
// translator "Status" itself is shown.
std::string WOSFrame::FramePhrase(const std::string& Key) const {
  return translator_ ? translator_->Phrase("WOS-" + Key, Key) : Key;
}

// A screen type other than 1 or 2 leaves both views as they were, yet the buttons, frame tag and
// info fields still change to the new activity.
void WOSFrame::DisplayFrame(const WOSActivity& Activity, const WOSCodeTexts& RuleFlds) {
  if (!window_ || !Activity.ListScreen()) Raise(err::ObjectVariableNotSet, "WOSFrame.DisplayFrame");
  frmWOSMain& w = *window_;
  switch (Activity.ListScreen()->ScreenType()) {
    case 2:
      AddToList(Activity);
      ShowListView();
      break;
    case 1:
      AddToFlexGrid(Activity, RuleFlds);
      ShowGrid();
      break;
    default:
      break;
  }
  // Has to run after the view is filled and before the last test below, which takes back the
  // update button this call may have enabled for a signal measure list without rows.
  EnableFrameButtons(Activity);
  w.fraFrame.SetTag(Activity.Name());
  ShowInfoFields(Activity);
  if (Activity.Name() == "PaymentsList") {
    w.lblTotalAmount.SetCaption(FramePhrase("MoneyReceived") + " " +
                                (Activity.data() ? Activity.data()->CalculateMoneyReceived() : std::string()));
    w.lblTotalAmount.SetVisible(true);
  } else {
    w.lblTotalAmount.SetVisible(false);
  }
  if (Activity.Name() == "SignalMeasureList" && w.lvFrame.ListItems().Count() == 0) w.cmdFrameUpdate.SetEnabled(false);
}

// List and grid occupy the same rectangle, so showing one always hides the other.
void WOSFrame::ShowListView() {
  window_->fgWO.SetVisible(false);
  window_->lvFrame.SetVisible(true);
  window_->fraFrame.SetVisible(true);
}

void WOSFrame::ShowGrid() {
  window_->lvFrame.SetVisible(false);
  window_->fgWO.SetVisible(true);
  window_->fraFrame.SetVisible(true);
}

// Used for the headers and again for the cells of each row; a column left out in only one place
// would shift the values under the wrong headers. "Confirmed" gets no column on the equipment
// list, where the status column and check box show that state.
bool WOSFrame::HasColumn(const WOSScreen& Screen, const WOSField& Field) const {
  if (Field.Name() == "OutletNum" && !Screen.UseOutlet()) return false;
  return !(Screen.Name() == "EquipmentList" && Field.Name() == "Confirmed");
}

// A width is the character count times the font's points times 15: 10 characters at 8 points give
// 1200 twips. A field labelled "SurveyText" counts as 45 characters whatever its length, which
// gives 5400.
void WOSFrame::AddColumns(const WOSScreen& Screen) {
  forms::ListView& lv = window_->lvFrame;
  const double points = lv.Font().Size();
  const bool status = IsStatusScreen(Screen.Name());
  lv.SetCheckboxes(status);
  if (status) lv.ColumnHeaders().Add(0, "", FramePhrase("Status"), 1200);
  if (!Screen.fields()) return;
  for (const auto& field : *Screen.fields()) {
    if (!HasColumn(Screen, *field)) continue;
    const double characters = field->Label() == "SurveyText" ? 45 : field->Length();
    lv.ColumnHeaders().Add(0, "", field->Label(), characters * points * kFrameTwipsPerPixel);
  }
}

// Decides whether a table row appears in the list. An action of "-" hides it on every screen.
bool WOSFrame::Listed(const std::string& Screen, QorWebRow& Row) const {
  bool listed = true;
  // A row whose marks cannot be read stays.
  TryStep([&] {
    const std::string action = Row.Field(Variant("Action"));
    if (Screen == "EquipmentList") {
      const std::string original = Row.Field(Variant("OriginalState"));
      // Equipment with no action shows only if its original state is "#": empty with "=" is
      // hidden, empty with "#" or "*" with "=" is listed.
      listed = !(action == "-" || (action.empty() && original != "#"));
    } else {
      listed = action != "-";
    }
  });
  // Tried on its own, so a survey row without the response column stays listed; only a response of
  // "1" hides it.
  if (listed && Screen == "Survey") TryStep([&] { listed = Row.Field(Variant("CustomerResponse")) != "1"; });
  return listed;
}

// Both bounds belong to the passing range. With an empty minimum and a maximum of 10, readings of
// 0, 5 and 10 pass while 12 and -3 fail; an empty or non-numeric reading is unknown.
std::string WOSFrame::MeasureStatus(QorWebRow& Row) const {
  const std::string measured = FrameFieldOr(Row, "MeasuredValue");
  if (measured.empty() || !IsNumeric(Variant(measured))) return FramePhrase("SignalMeasureUnknown");
  // An empty bound counts 0, in the row itself.
  for (const char* bound : {"MinValue", "MaxValue"})
    if (FrameFieldOr(Row, bound).empty()) TryStep([&] { Row.SetField(Variant(bound), "0"); });
  const double value = Val(measured), low = Val(FrameFieldOr(Row, "MinValue")), high = Val(FrameFieldOr(Row, "MaxValue"));
  return FramePhrase(low <= value && value <= high ? "SignalMeasurePass" : "SignalMeasureFail");
}

// Gives the text of one cell. Most fields are read by name, with a missing column shown as empty;
// the names tested first are formatted, joined or derived from other columns.
std::string WOSFrame::Cell(const WOSActivity& Activity, const WOSField& Field, QorWebRow& Row) const {
  const std::string& name = Field.Name();
  if (name == "PaymentAmount") {
    // Read without a guard, so a missing amount column raises to the caller. A failure in the
    // regional formatting only leaves the stored text.
    std::string value = Row.Field(Variant(name));
    if (context_) TryStep([&] { value = ConfigUtil::GetRegionalNumberFormat(context_->RegionalNumbers(), value, context_->Language(), true); });
    return value;
  }
  if (name == "TASK_SUMMARY") {
    std::string joined;
    bool first = true;
    // DBField holds several column names here, separated by colons: "A:B" with the values "10" and
    // "Install" gives "10-Install".
    for (const std::string& column : Split(Field.DBField(), ":")) {
      joined += (first ? "" : "-") + Row.Field(Variant(column));
      first = false;
    }
    return joined;
  }
  if (name == "MeasureStatus") return MeasureStatus(Row);
  if (name == "MaterialUnits" || name == "MaterialClass") {
    const std::string materialClass = FrameFieldOr(Row, "MaterialClass");
    if (name == "MaterialClass") return materialClass;
    // The units are not read from the row but looked up from its material class, so they are empty
    // without a class or close-out data.
    return materialClass.empty() || !Activity.data() ? std::string() : Activity.data()->GetMaterialUnits(materialClass);
  }
  // The return reason's description stands in the row's "ReturnReasonDesc".
  std::string value = FrameFieldOr(Row, name == "MaterialReturnDesc" ? "ReturnReasonDesc" : name);
  // Empty values are left alone, so a blank cell shows that nothing is stored.
  if (Field.Encrypt() && !value.empty()) {
    const auto& fields = Activity.ListScreen()->fields();
    value = WOSDialogHelper::Masked(value, fields ? fields->EncryptKey() : std::string());
  }
  return value;
}

// Text, Ticked and Pending are outputs. Equipment with original "#" and no action is "Add", "="
// with "*" is "Delete", and any other action apart from "*" is "Confirm"; what remains is
// "Confirmed". A task is "Pending" with action "C" or "#" and otherwise "Confirmed".
void WOSFrame::SetStatus(const std::string& Screen, QorWebRow& Row, std::string& Text, bool& Ticked,
                         bool& Pending) const {
  const std::string action = FrameFieldOr(Row, "Action");
  const char* status = "Confirmed";
  if (Screen == "TasksList") {
    if (action == "C" || action == "#") status = "Pending";
  } else {
    const std::string original = FrameFieldOr(Row, "OriginalState");
    if (original == "#" && action.empty())
      status = "Add";
    else if (original == "=" && action == "*")
      status = "Delete";
    else if (!(action == "*" || action.empty()))
      status = "Confirm";
  }
  // Compared before translation, so the tick does not depend on the language. Pending is always
  // its opposite.
  Ticked = std::string(status) == "Confirmed";
  Pending = !Ticked;
  Text = FramePhrase(status);
}

// Rebuilds the list from nothing, headers included, since each screen has its own columns. Missing
// close-out data or a missing table raises an error after the headers are in place.
void WOSFrame::AddToList(const WOSActivity& Activity) {
  if (!window_ || !Activity.ListScreen()) Raise(err::ObjectVariableNotSet, "WOSFrame.AddToList");
  forms::ListView& lv = window_->lvFrame;
  lv.ListItems().Clear();
  lv.ColumnHeaders().Clear();
  const WOSScreen& screen = *Activity.ListScreen();
  AddColumns(screen);
  if (!Activity.data()) Raise(err::ObjectVariableNotSet, "WOSFrame.AddToList");
  const auto table = Activity.data()->GetTable(Activity.tableName());
  if (!table) Raise(err::ObjectRequired, "WOSFrame.AddToList");
  const bool status = IsStatusScreen(screen.Name());
  for (int32_t i = 1; i <= table->Count(); ++i) {
    const auto row = table->Row(i);
    if (!Listed(screen.Name(), *row)) continue;
    std::vector<std::string> cells;
    if (screen.fields())
      for (const auto& field : *screen.fields())
        if (HasColumn(screen, *field)) cells.push_back(Cell(Activity, *field, *row));
    std::string text;
    bool ticked = false, pending = false;
    // The first column of a list item is its own text and not a sub-item, so it takes either the
    // status or the first cell.
    if (status) SetStatus(screen.Name(), *row, text, ticked, pending);
    else if (!cells.empty()) text = cells.front();
    const auto item = lv.ListItems().Add(0, "", text);
    // Sub-items count from 1. With a status, cell 0 becomes sub-item 1; without one, cell 0 is
    // already the item's text and cell 1 becomes sub-item 1.
    const size_t from = status ? 0 : 1;
    for (size_t k = from; k < cells.size(); ++k) item->SetSubItems(static_cast<int>(k + 1 - from), cells[k]);
    if (status) {
      item->SetChecked(ticked);
      if (pending) item->SetForeColor(kFrameMagenta);
    }
    // The tag holds the row's number in the table, not its place in the list. The two part as soon
    // as a row is hidden: with row 2 left out, the second item carries 3.
    item->SetTag(Variant(i));
  }
}

// Only the named date fields are formatted. Without a context, or when the value cannot be
// formatted, the stored text is shown unchanged.
std::string WOSFrame::GridValue(const WOSField& Field, const std::string& Value) const {
  static const std::vector<std::string> kDateTimes = {"EstSTDateTime", "ActSTDateTime", "ActENDateTime",
                                                      "ActCPDateTime", "ActWUDateTime", "OrderDateTime"};
  if (!context_ || Value.empty()) return Value;
  std::string pattern;
  for (const std::string& name : kDateTimes)
    if (Field.Name() == name) pattern = context_->DateTimeFormat();
  if (Field.Name() == "ScheduleDate") pattern = context_->DateFormat();
  if (pattern.empty()) return Value;
  std::string shown = Value;
  TryStep([&] { shown = Format(Variant(Value), pattern); });
  return shown;
}

// Shows the first row of the table with one grid row per field, label left and value right.
void WOSFrame::AddToFlexGrid(const WOSActivity& Activity, const WOSCodeTexts& RuleFlds) {
  if (!window_ || !Activity.ListScreen() || !Activity.data()) Raise(err::ObjectVariableNotSet, "WOSFrame.AddToFlexGrid");
  forms::FlexGrid& g = window_->fgWO;
  // Cutting the grid to one row drops the previous record's fields and keeps the header.
  g.SetRows(1);
  g.SetTextMatrix(0, 0, Activity.FgHeader1());
  g.SetTextMatrix(0, 1, Activity.FgHeader2());
  const auto table = Activity.data()->GetTable(Activity.tableName());
  if (!table) Raise(err::ObjectRequired, "WOSFrame.AddToFlexGrid");
  const auto row = table->Row(1);
  const WOSScreen& screen = *Activity.ListScreen();
  const auto& add = Activity.Addscreen();
  // Fields count as editable only if the activity has an add screen that is not read-only.
  const bool editing = add && !add->ReadOnly();
  if (!screen.fields()) return;
  for (const auto& field : *screen.fields()) {
    std::string value;
    // A field whose column cannot be read is passed over before a grid row is added, so it leaves
    // no blank line.
    if (!TryStep([&] { value = row->Field(Variant(field->DBField())); })) continue;
    if (field->Encrypt() && !value.empty()) value = WOSDialogHelper::Masked(value, screen.fields()->EncryptKey());
    g.SetRows(g.Rows() + 1);
    // Text and colour calls act on the current cell, so row and column are set first: column 1 for
    // the value, then column 0 for the label.
    g.SetRow(g.Rows() - 1);
    g.SetCol(1);
    g.SetText(GridValue(*field, value));
    g.SetCellForeColor(field->Name() == "SMSError" ? kFrameRed : kFrameBlack);
    g.SetCol(0);
    std::string label = field->Label();
    if (field->Name() == "ActCPDateTime" && screen.Name() == "NDXOEventTimes")
      label = FramePhrase(kind_ == "ND" ? "NDDateTime" : "XODateTime");
    g.SetText(label);
    g.Font().SetSize(10);
    g.Font().SetBold(false);
    const bool asked = RuleFlds.Exists(field->Name());
    // Fields a rule asks for are bold even when the activity cannot be edited.
    const bool highlighted = asked || (editing && (field->Editable() || field->Required()));
    g.SetCellFontBold(highlighted);
    gfx::Color colour = kFrameBlack;
    if (highlighted) {
      // On "NDXOEventTimes" the line below turns every highlighted field except "ActCPDateTime"
      // back to blue, so only that one can stand out as required.
      colour = field->Required() || asked ? kFrameMagenta : kFrameBlue;
      if (screen.Name() == "NDXOEventTimes" && field->Name() != "ActCPDateTime") colour = kFrameBlue;
    }
    g.SetCellForeColor(colour);
  }
  // The value column is wider than the grid: the labels stay in view.
  g.SetLeftCol(0);
  g.SetTag(Activity.Name());
}

// The labels are emptied before anything can return early, so values of the previous activity
// never remain.
void WOSFrame::ShowInfoFields(const WOSActivity& Activity) {
  frmWOSMain& w = *window_;
  w.lblFrameName.SetCaption(FramePhrase(Activity.Name()));
  w.lblJobID.SetCaption("");
  w.lblMisc.SetCaption("");
  const auto& infos = Activity.ListScreen()->InfoFields();
  if (!infos || !Activity.data()) return;
  std::shared_ptr<QorWebRow> order;
  if (!TryStep([&] { order = Activity.data()->GetTable("WO")->Row(1); }) || !order) return;
  for (const auto& info : *infos) {
    if (!info->InfoFieldList()) continue;
    for (const auto& sub : *info->InfoFieldList()) {
      std::string value;
      // A sub-field without a database column is read by its own name; one that cannot be read is
      // skipped.
      const std::string& column = sub->DBField().empty() ? sub->Name() : sub->DBField();
      if (!TryStep([&] { value = order->Field(Variant(column)); })) continue;
      if (sub->Name() == "JobID")
        w.lblJobID.SetCaption(value);
      else
        w.lblMisc.SetCaption(w.lblMisc.Caption() + " " + value);
    }
  }
}

// Sets a common state first and then adjusts it by screen name, so the order matters. Modify and
// Delete are left disabled on every screen.
void WOSFrame::EnableFrameButtons(const WOSActivity& Activity) {
  frmWOSMain& w = *window_;
  const WOSScreen& screen = *Activity.ListScreen();
  w.cmdFrameMove.SetEnabled(false);
  w.cmdSave.SetEnabled(true);
  // Screen type 1 is the single-record grid, to which no row can be added.
  const bool readOnly = screen.ReadOnly(), info = screen.ScreenType() == 1;
  w.cmdFrameAdd.SetEnabled(!readOnly && !info);
  w.cmdFrameReset.SetEnabled(!readOnly);
  for (forms::CommandButton* b : {&w.cmdFrameUpdate, &w.cmdFrameModify, &w.cmdFrameDelete}) b->SetEnabled(false);
  // One button serves several actions: the tag tells them apart even where the caption is the
  // same, as with "Update" and "UpdateJobTaskList".
  auto update = [&](const char* caption, const char* tag) {
    w.cmdFrameUpdate.SetEnabled(true);
    w.cmdFrameUpdate.SetCaption(FramePhrase(caption));
    w.cmdFrameUpdate.SetTag(tag);
  };
  const std::string& name = screen.Name();
  if (name == "EquipmentList") {
    w.cmdFrameMove.SetEnabled(true);
    update("Update", "Update");
  } else if (name == "ServicesList") {
    w.cmdFrameMove.SetEnabled(true);
    w.cmdFrameDelete.SetEnabled(false);
  } else if (name == "Survey") {
    w.cmdFrameAdd.SetEnabled(false);
  } else if (name == "SignalMeasureList") {
    w.cmdFrameAdd.SetEnabled(false);
    update("HouseCheck", "HouseCheck");
    // The button keeps its "HouseCheck" caption and tag but is usable only when the data reports a
    // remote signal measure.
    if (!Activity.data() || !Activity.data()->IsRemoteSignalMeasure()) w.cmdFrameUpdate.SetEnabled(false);
    w.cmdFrameDelete.SetEnabled(false);
    w.cmdFrameMove.SetEnabled(false);
  } else if (name == "JobTaskList") {
    if (kind_ == "CP") update("Update", "UpdateJobTaskList");
  }
}

void WOSFrame::SetFrameCaptions() {
  frmWOSMain& w = *window_;
  // A caption need not match its button's name: cmdCancel reads "Exit" and cmdReset "ResetAll",
  // while the frame's own reset button reads "Reset".
  const std::vector<std::pair<forms::CommandButton*, const char*>> buttons = {
      {&w.cmdFrameAdd, "Add"},     {&w.cmdFrameUpdate, "Update"}, {&w.cmdFrameModify, "Modify"},
      {&w.cmdFrameDelete, "Delete"}, {&w.cmdFrameReset, "Reset"}, {&w.cmdFrameMove, "Move"},
      {&w.cmdSubmit_, "Submit"},   {&w.cmdSave, "Save"},          {&w.cmdCancel, "Exit"},
      {&w.cmdReset, "ResetAll"}};
  for (const auto& [button, text] : buttons) button->SetCaption(FramePhrase(text));
  w.lblActivity.SetCaption(FramePhrase("AllActivities"));
  w.lblRule.SetCaption(FramePhrase("Rules"));
}

// Works from the tree panel outwards: the frame is placed first, the submit area takes the height
// left under it, and the controls inside follow from the frame's size.
void WOSFrame::ArrangeFrame() {
  frmWOSMain& w = *window_;
  const double treeHeight = w.fraTreeView.Height();
  // The frame fills the window right of the trees, 60 twips inside its edge.
  w.fraFrame.Move(w.fraTreeView.Left() + w.fraTreeView.Width(), w.fraTreeView.Top(),
                  w.ScaleWidth() - w.fraTreeView.Left() - w.fraTreeView.Width() - 60,
                  treeHeight - w.fraFrameCmd.Height());
  const double frameWidth = w.fraFrame.Width(), frameHeight = w.fraFrame.Height();
  w.fraSubmit.Move(w.fraFrame.Left(), frameHeight + 60, frameWidth, treeHeight - frameHeight);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&w.lvFrame, &w.fgWO})
    c->Move(60, 800, frameWidth - 120, treeHeight - w.fraSubmit.Height() - 1500);
  w.fgWO.SetColAlignment(0, forms::flexAlignLeftCenter);
  w.fgWO.SetColAlignment(1, forms::flexAlignLeftCenter);
  // The label column takes a third of the frame and the value column the rest plus 4000 for long
  // values: a width of 9000 gives 3000 and 10000.
  const int first = static_cast<int>(std::lround(frameWidth / 3));
  w.fgWO.SetColWidth(0, first);
  w.fgWO.SetColWidth(1, static_cast<int>(frameWidth) - first + 4000);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&w.cmdFrameAdd, &w.cmdFrameUpdate, &w.cmdFrameModify,
                                                                  &w.cmdFrameDelete, &w.cmdFrameReset, &w.cmdFrameMove,
                                                                  &w.lblTotalAmount})
    c->SetTop(frameHeight - 500);
  w.lblTotalAmount.SetLeft(60);
  // Both labels end 120 inside the right edge, reckoned from the width they have at this moment.
  w.lblJobID.SetLeft(frameWidth - w.lblJobID.Width() - 120);
  w.lblMisc.SetLeft(frameWidth - w.lblMisc.Width() - 120);
  w.lblFrameName.SetLeft(120);
}

}  // namespace qor::stavelin
