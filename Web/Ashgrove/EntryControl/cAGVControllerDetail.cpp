// cAGVController: the detail lists between the form's buttons, the record dialogs and the
// frame, and the configured work-order fields of a request.
#include <cctype>
#include <string_view>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"
#include "Web/Ashgrove/EntryControl/AshgroveRequests.h"
#include "Web/Ashgrove/EntryControl/ScreenConfig.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"

namespace qor::ashgrove {

namespace {

// The request's fields a configuration may not set: its name and who asks.
constexpr std::string_view kNotConfigurable[] = {"RequestName", "LoginID",     "OperatorID",  "UserID",
                                                 "ApplicationID", "LanguageID", "ProfileName", "ProfilesXML",
                                                 "ResultXML",   "ResultBinary"};

// Letter case is folded byte by byte. The cast to unsigned char matters because std::tolower has
// undefined behaviour for negative values, which a plain char beyond ASCII can have.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The request field a configured FieldID sets (letter case ignored); nullptr for a name
// that is no field or one the configuration may not set.
const kit::RecordField<cParams>* ConfigurableField(const std::string& id) {
  // The barred names are tested first, so a configured "loginid" gives nullptr although the
  // request may well have that field. The caller gets the same nullptr for a barred name and an
  // unknown one.
  for (std::string_view barred : kNotConfigurable) {
    if (SameName(barred, id)) return nullptr;
  }
  for (const auto& f : AshgroveRequests::Fields.Fields()) {
    if (SameName(f.Name, id)) return &f;
  }
  return nullptr;
}

// The name of the screen on show is kept in the Tag of fraMisc; the edit, delete, reset and accept
// operations below find their configuration through it.
std::string CurrentScreenName(Ashgrove& f) { return CStr(f.fraMisc.Tag()); }

// With no tab selected the key is empty, and the frame is then asked for a list under an empty
// name.
std::string SelectedTabKey(Ashgrove& f) {
  auto tab = f.tsCommon.SelectedItem();
  return tab ? tab->Key() : std::string();
}

// The text of a combo up to its first "-", trimmed.
std::string UpToHyphen(const std::string& text) { return Trim(text.substr(0, text.find('-'))); }

}  // namespace

dom::Node cAGVController::GetScreen(const std::string& Name) const { return config_.Screens().FindScreen(Name); }

// ScreenType decides between the grid ("Tab") and the list (any other value). Add is disabled
// after the frame has drawn, so in mode 2 it ends up off whatever the drawing did to it.
void cAGVController::TabStripClick(const std::string& ScreenType, const std::string& ScreenName) {
  if (ScreenType == "Tab") {
    frame_.AddToFlexGrid(ScreenName);
  } else {
    frame_.AddToList(ScreenName);
  }
  if (FormMode == 2) owner_.cmdAdd.SetEnabled(false);
}

// The dialog's screen name is derived from the list's: "TasksList" becomes "TasksEdit" for Mode 1,
// "TasksDelete" for Mode 2 and "TasksAdd" for any other Mode. Without such a screen in the
// configuration nothing opens and the list is not redrawn.
void cAGVController::OpenDetailItemEditor(int32_t Mode, int32_t ItemTag, const DialogOwner& Owner) {
  Ashgrove& f = owner_;
  const std::string base = Replace(CurrentScreenName(f), "List", "");
  const std::string name = base + (Mode == 1 ? "Edit" : Mode == 2 ? "Delete" : "Add");
  const dom::Node screen = GetScreen(name);
  if (screen.IsNull()) return;
  std::string jobType, jobClass, table;
  // These values are read in separate steps, so one that fails stays empty and the dialog is still
  // generated. A job type shown as "12 - Install" is passed on as "12"; a text without a hyphen is
  // passed whole.
  TryStep([&] { jobType = UpToHyphen(f.cmbJobType.Text()); });
  TryStep([&] { jobClass = UpToHyphen(f.cmbJobClass.Text()); });
  TryStep([&] { table = ScreenConfig::Value(screen, "ScreenTable"); });
  TryStep([&] { dialogHelper_->GenerateScreen(screen, table, Mode, ItemTag, "", "", jobType, jobClass, Owner); });
  TryStep([&] { frame_.AddToList(SelectedTabKey(f)); });
}

void cAGVController::DeleteSelectedItems() {
  Ashgrove& f = owner_;
  auto& items = f.lvCommon.ListItems();
  // Positions start at 1. Counting down keeps the positions still to come valid even if a deletion
  // shortens the list.
  for (int i = items.Count(); i >= 1; --i) {
    auto item = items.Item(i);
    if (!item->Selected()) continue;
    const dom::Node screen = GetScreen(CurrentScreenName(f));
    // A missing screen leaves the method at once, so the redraw and the disabling of Delete below
    // are skipped as well.
    if (screen.IsNull()) return;
    bool accepted = false;
    // The item's Tag, as a whole number, tells which record goes. A deletion carries no field
    // values, hence the empty record and the null node.
    data_.UpdateTransaction(ScreenConfig::Value(screen, "ScreenTable"), NameValueRecord{}, cData::Delete,
                            CLng(item->Tag()), dom::Node(), accepted);
  }
  frame_.AddToList(SelectedTabKey(f));
  f.cmdDelete.SetEnabled(false);
}

void cAGVController::ResetCurrentScreen() {
  Ashgrove& f = owner_;
  const dom::Node screen = GetScreen(CurrentScreenName(f));
  if (screen.IsNull()) return;
  // The table has to be reset before the tab is selected, as the selection draws from it.
  TryStep([&] { data_.ResetTable(ScreenConfig::Value(screen, "ScreenTable"), screen); });
  // Selecting the tab again draws its screen anew.
  TryStep([&] { f.tsCommon.SelectedItem()->SetSelected(true); });
}

void cAGVController::AcceptValue() {
  Ashgrove& f = owner_;
  const int32_t row = f.fgCommon.RowSel();
  const dom::Node screen = GetScreen(CurrentScreenName(f));
  if (screen.IsNull()) return;
  TryStep([&] {
    const std::vector<dom::Node> fields = ScreenConfig::Fields(screen);
    // Grid row 1 belongs to fields[0], so row 3 reads fields[2]. Row 0 or a row past the last
    // field raises here; the enclosing step ends without a dialog, and the grid is still redrawn
    // below.
    if (row < 1 || row > static_cast<int32_t>(fields.size())) Raise(err::SubscriptOutOfRange, "AcceptValue");
    const std::string id = ScreenConfig::Value(fields[static_cast<size_t>(row) - 1], "FieldID");
    std::string value;
    // The inner step lets the dialog open with an empty value when the work order's field can't be
    // read.
    TryStep([&] { value = data_.GetTable("WorkOrder")->Row(1)->Field(Variant(id)); });
    const std::string table = ScreenConfig::Value(screen, "ScreenTable");
    dialogHelper_->GenerateScreen(screen, table, 1, row, id, value, "", "", owner_.AsOwner());
  });
  // The grid shows "Details" again; a configuration without that screen gets the edited one.
  TryStep([&] {
    if (!frame_.AddToFlexGrid("Details")) frame_.AddToFlexGrid(ScreenConfig::Value(screen, "ScreenName"));
  });
}

// Copies the work order's configured fields into the request by name. Without a screen for
// "WorkOrder" the request stays as the form filled it.
void cAGVController::GetWOFields(cParams& Target) {
  try {
    const std::vector<dom::Node> screens = config_.Screens().ScreensOfTable("WorkOrder");
    if (screens.empty()) return;
    auto row = data_.FindRightTable("WorkOrder")->Row(1);
    for (const dom::Node& screen : screens) {
      for (const dom::Node& field : ScreenConfig::Fields(screen)) {
        const std::string id = ScreenConfig::Value(field, "FieldID");
        const kit::RecordField<cParams>* target = ConfigurableField(id);
        // One unknown or barred FieldID stops the whole submit: the error passes through
        // NewWorkOrderRequest to SubmitWorkOrder, which shows it and posts nothing.
        if (!target) Raise(err::ObjectDoesNotSupport, "GetWOFields()", "The request has no field " + id);
        target->SetText(Target, row->Field(Variant(id)));
      }
    }
  } catch (const Error& e) {
    // Number and description are kept and the source becomes this method, so the submit's message
    // reads "cAGVController.SubmitWorkOrder()-> GetWOFields()".
    throw Error(e.Number(), e.Description(), "GetWOFields()");
  }
}

}  // namespace qor::ashgrove
