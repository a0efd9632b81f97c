/*
 * Drives a modal dialog that shows, saves and deletes the time-off policy of the business unit
 * picked in a combo box. Fill checks the privilege, fills cmbBU and entries_ together and reloads
 * the controller's policy table; after that GetBUID turns the shown text back into an identifier,
 * which finds the policy row. Saving and deleting both ask first, send one change row through
 * SendPolicyChange and touch the master table once the change is accepted. Both controllers must
 * be set before Fill, because MayChange answers false without them.
 */
#include "Web/Marrowby/TimeOff/frmPTOPolicy.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"
#include "Web/Marrowby/TimeOff/PTOController.h"

namespace qor::marrowby {

frmPTOPolicy::frmPTOPolicy() : forms::Form("frmPTOPolicy") {
  Move(0, 0, 4800, 3300);
  SetBorderStyle(3);
  lblBU.Move(120, 150, 1500, 255);
  cmbBU.Move(1680, 120, 2880, 315);
  // Sorting moves entries away from the order in which they were added, so a list position says
  // nothing about entries_; GetBUID therefore matches by text.
  cmbBU.SetSorted(true);
  txtPercentage.Move(120, 600, 4440, 315);
  txtPercentage.SetIsNumber(true);
  // Three characters are enough for "100" but also let "999" through, so ValidateFields still
  // checks the range.
  txtPercentage.SetMaxLength(3);
  txtAdvDays.Move(120, 1020, 4440, 315);
  txtAdvDays.SetIsNumber(true);
  lblOverrideComments.Move(120, 1470, 3600, 255);
  chkOverrideComments.Move(4320, 1440, 240, 255);
  lblIgnoreBreaks.Move(120, 1860, 3600, 255);
  chkIgnoreBreaks.Move(4320, 1830, 240, 255);
  cmdSave.Move(120, 2400, 1380, 375);
  cmdDelete.Move(1650, 2400, 1380, 375);
  cmdClose.Move(3180, 2400, 1380, 375);
  cmbBU.Click.Connect([this] { cmbBU_Click(); });
  cmdSave.Click.Connect([this] { cmdSave_Click(); });
  cmdDelete.Click.Connect([this] { cmdDelete_Click(); });
  cmdClose.Click.Connect([this] { cmdClose_Click(); });
}

frmPTOPolicy::~frmPTOPolicy() = default;

// Without a translator the built-in English text is used. The translator is not owned and has to
// stay alive while the window is in use.
std::string frmPTOPolicy::Phrase(const char* Code, const char* Default) const {
  return translator_ ? translator_->Phrase(Code, Default) : std::string(Default);
}

QorWebTable& frmPTOPolicy::Policies() {
  // Without a table of its own the controller takes the master table (which raises when the
  // master data lacks it).
  if (!timeOff_->PTOPolicy) timeOff_->PTOPolicy = shared_->Enterprise().Table("PTOPolicy");
  // The reference belongs to the table the controller holds at this moment; it must not be kept
  // across ReloadPolicies or a save, which put another table there.
  return *timeOff_->PTOPolicy;
}

// The pointers are tested first, so this can be called before the controllers are set and after
// cmdClose_Click has dropped them; the answer is then false.
bool frmPTOPolicy::MayChange() const { return shared_ && timeOff_ && shared_->Globals().HoldsPrivilege("PTOP"); }

// --- opening -------------------------------------------------------------------------------------

void frmPTOPolicy::LoadPTOPolicy(MemberSet& Units, const kit::Translate* Translator, const std::string& BUList,
                                 forms::Control* Owner) {
  if (!Fill(Units, Translator, BUList)) return;
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
}

bool frmPTOPolicy::Fill(MemberSet& Units, const kit::Translate* Translator, const std::string& BUList) {
  // Set before the privilege check, because the refusal message already goes through Phrase.
  translator_ = Translator;
  if (!MayChange()) {
    forms::MsgBox(Phrase("msg-ViewOnlyPrivilege",
                         "Please contact System Administrator for privileges to Add/Edit/Delete schedule."),
                  forms::vbOKOnly);
    return false;
  }
  // Has to be emptied together with cmbBU: an identifier left over from an earlier Fill would make
  // AddBusinessUnits skip that unit, and it would be missing from the list.
  entries_.RemoveAll();
  TranslateCaptions();
  cmbBU.Clear();
  AddBusinessUnits(Units, BUList.empty() ? std::vector<std::string>{} : ParseBUList(BUList));
  search_.SetClient(&cmbBU);
  if (cmbBU.ListCount() > 0) cmbBU.SetListIndex(0);
  ReloadPolicies();
  forms::Screen::SetMousePointer(forms::vbDefault);
  return true;
}

// Runs on opening and after a delete. A save does without it, since AddPTOPolicy points the
// controller at the master table itself.
void frmPTOPolicy::ReloadPolicies() {
  try {
    timeOff_->RefreshUserPTOPolicy();
  } catch (const Error& e) {
    // The master data's own table serves when the reload fails.
    forms::MsgBox(e.Description(), forms::vbOKOnly);
    timeOff_->PTOPolicy = shared_->Enterprise().Table("PTOPolicy");
  }
}

void frmPTOPolicy::TranslateCaptions() {
  SetCaption(Phrase("frmPTOPolicy-Caption", "PTO Policy"));
  cmdSave.SetCaption(Phrase("frmPTOPolicy-cmdSave", "Save"));
  cmdDelete.SetCaption(Phrase("frmPTOPolicy-cmdDelete", "Delete"));
  cmdClose.SetCaption(Phrase("frmPTOPolicy-cmdClose", "Close"));
  lblBU.SetCaption(Phrase("frmPTOPolicy-lblBU", "Business Unit"));
  txtPercentage.SetCaption(Phrase("frmPTOPolicy-lblpercentage", "Maximum Resources off (%)"));
  txtAdvDays.SetCaption(Phrase("frmPTOPolicy-lblAdvDays", "Advance Days"));
  lblOverrideComments.SetCaption(Phrase("frmPTOPolicy-chkOverrideComments", "Override Comments Required"));
  lblIgnoreBreaks.SetCaption(Phrase("frmPTOPolicy-chkIgnoreBreaks", "Ignore Breaks"));
  msgSaved_ = Phrase("msg-RecordSaved", "Record has been saved");
  msgDeleted_ = Phrase("msg-RecordDeleted", "Record has been Deleted");
}

std::vector<std::string> frmPTOPolicy::ParseBUList(const std::string& List) {
  // Both separators become commas first, so one prefix test and one split serve either form.
  // "1|N1|N2" turns into "1,N1,N2", then "N1,N2", and gives two identifiers; "10|20" does not
  // start with "1," and keeps both.
  std::string text = Replace(List, "|", ",");
  if (text.size() > 1 && (text.rfind("0,", 0) == 0 || text.rfind("1,", 0) == 0)) text = text.substr(2);
  return Split(text, ",");
}

void frmPTOPolicy::AddBusinessUnits(MemberSet& Units, const std::vector<std::string>& Identifiers) {
  for (const std::string& id : Identifiers) {
    // A repeated identifier would otherwise give the same unit a second line in the combo box.
    if (entries_.Exists(id)) continue;
    std::shared_ptr<Scheduler> unit = Units.item(id);
    if (!unit) continue;
    std::string text = unit->BUIDDesc;
    // A unit "Install" under a parent "North" is listed as "Install (North)"; with BUID "#" or
    // without a parent the description stands alone.
    if (unit->BUID != "#" && unit->Parent) text += " (" + unit->Parent->BUIDDesc + ")";
    cmbBU.AddItem(text);
    // The text must be exactly the one given to cmbBU, as GetBUID compares the two. The UID kept
    // here is what the policy lookups later use as "BUID".
    entries_.Add(unit->UID, text);
  }
}

// --- showing a policy ----------------------------------------------------------------------------

std::string frmPTOPolicy::GetBUID() const {
  // Searches the entries for the shown text and returns the first match, or an empty string when
  // the text names no unit; callers take the empty result as no unit selected.
  const std::string text = cmbBU.Text();
  for (const auto& [id, entry] : entries_)
    if (entry == text) return id;
  return {};
}

// Gives the plain description from the master data, without the parent's name that the combo text
// may carry; it is empty when the unit has no row there.
std::string frmPTOPolicy::GetBUDescription(const std::string& BUID) const {
  MasterDataController::RowPtr row = shared_->Enterprise().Find("BusinessUnit", "UID", BUID);
  return row ? row->Field(Variant("BusinessUnitDesc")) : std::string();
}

void frmPTOPolicy::cmbBU_Click() {
  // Each step may fail on its own; the next one still runs.
  TryStep([&] { txtPercentage.SetText(""); });
  TryStep([&] { txtAdvDays.SetText(""); });
  std::string id;
  TryStep([&] { id = GetBUID(); });
  // Stays null when the controller, its table or the unit's row is missing, or when the lookup
  // fails; each of these cases ends in the zero defaults below.
  std::shared_ptr<QorWebRow> row;
  TryStep([&] {
    if (!timeOff_ || !timeOff_->PTOPolicy) return;
    const std::shared_ptr<QorWebRows> found = timeOff_->PTOPolicy->Find("BUID", id);
    // Rows are counted from 1, so the count has to be checked before the first one is taken.
    if (found && found->Count() > 0) row = found->Row(1);
  });
  // A unit without a policy shows zeros and cleared boxes. These values pass ValidateFields, so a
  // new policy can be saved straight from them.
  if (!row) {
    TryStep([&] { txtPercentage.SetText("0"); });
    TryStep([&] { txtAdvDays.SetText("0"); });
    TryStep([&] { chkOverrideComments.SetValue(0); });
    TryStep([&] { chkIgnoreBreaks.SetValue(0); });
    return;
  }
  TryStep([&] { txtPercentage.SetText(row->Field(Variant("ValidationPercentage"))); });
  TryStep([&] { txtAdvDays.SetText(row->Field(Variant("AdvanceDays"))); });
  auto flag = [&](forms::CheckBox& box, const char* column) {
    TryStep([&] {
      // Val gives 0 for an empty text, which clears the box. The states 0, 1 and 2 are unchecked,
      // checked and grayed; another number, such as 3, leaves the box as it is.
      const double state = Round(Val(row->Field(Variant(column))));
      if (state == 0 || state == 1 || state == 2) box.SetValue(static_cast<int>(state));
    });
  };
  flag(chkOverrideComments, "OverrideCommentsRequired");
  flag(chkIgnoreBreaks, "IgnoreBreaks");
}

// --- validation ----------------------------------------------------------------------------------

bool frmPTOPolicy::Refuse(const std::string& Message, forms::Control& Focus) {
  // The constant false lets ValidateFields show the message, move the focus and leave in a single
  // return statement.
  forms::MsgBox(Message, forms::vbOKOnly);
  Focus.SetFocus();
  return false;
}

// Checks run from empty to numeric to range to regional form, and the first failure ends them. The
// numeric tests must precede regionalDiffers, because CDbl raises an error on a text that is no
// number.
bool frmPTOPolicy::ValidateFields() {
  const std::string field = Phrase("msg-Field", "Field"), required = Phrase("msg-Required", "is required.");
  auto isNumber = [](const std::string& text) { return IsNumeric(Variant(text)); };
  // Val stops at a comma while CDbl follows the regional settings: "1,000" is 1 for Val but 1000
  // where the comma separates thousands. Such a text is refused, as its meaning would depend on
  // the reader.
  auto regionalDiffers = [](const std::string& text) { return CDbl(Variant(text)) != Val(text); };
  // A text that names no entry is refused as an empty one.
  if (cmbBU.Text().empty() || GetBUID().empty())
    return Refuse(lblBU.Caption() + " " + field + " " + required, cmbBU);
  if (txtPercentage.Text().empty()) return Refuse(txtPercentage.Caption() + " " + field + " " + required, txtPercentage);
  if (txtAdvDays.Text().empty()) return Refuse(txtAdvDays.Caption() + " " + field + " " + required, txtAdvDays);
  if (!isNumber(txtAdvDays.Text()))
    return Refuse(field + " " + txtAdvDays.Caption() + " " + Phrase("msg-NotValid", "is not valid"), txtAdvDays);
  if (!isNumber(txtPercentage.Text()))
    return Refuse(field + " " + txtPercentage.Caption() + " " + Phrase("msg-Numeric", "requires numeric value"),
                  txtPercentage);
  const double percent = Val(txtPercentage.Text());
  // Both ends are allowed, so 0 and 100 pass. Val may have read just the start of the text; the
  // regional check below catches that.
  if (percent < 0 || percent > 100)
    return Refuse(txtPercentage.Caption() + " " + Phrase("msg-OutOfRange", " is out of range"), txtPercentage);
  if (regionalDiffers(txtAdvDays.Text()))
    return Refuse(txtAdvDays.Caption() + " " + field + " " + txtAdvDays.Tag() + " " + required, txtAdvDays);
  if (regionalDiffers(txtPercentage.Text()))
    return Refuse(txtPercentage.Caption() + " " + field + " " + txtPercentage.Tag() + " " + required, txtPercentage);
  return true;
}

// --- save and delete -----------------------------------------------------------------------------

bool frmPTOPolicy::SendPolicyChange(const std::vector<std::pair<std::string, std::string>>& Values,
                                    const std::string& Action) {
  forms::Screen::SetMousePointer(forms::vbHourglass);
  // Kept in a variable because Status passes its text by non-const reference, which a temporary
  // cannot bind to.
  std::string text = Phrase("Status-PutMasterData", "Updating Data...");
  Status.Raise(text);
  QorWebTable change;
  change.InitializeNew(Policies().Name(), Policies().RawHead());
  std::shared_ptr<QorWebRow> row = change.AddRow();
  for (const auto& [column, value] : Values) row->SetField(Variant(column), value);
  CalParams params;
  // Action is empty when AddPTOPolicy calls and "-" when DeletePTOPolicy does.
  const bool accepted = timeOff_->UpdatePTOPolicy(params, *row, Action);
  forms::Screen::SetMousePointer(forms::vbDefault);
  text = Phrase("Status-Done", "Done");
  Status.Raise(text);
  return accepted;
}

bool frmPTOPolicy::AddPTOPolicy() {
  if (!MayChange() || !ValidateFields()) return false;
  const std::string id = GetBUID(), description = GetBUDescription(id);
  // Read from the controls once and used twice, for the change that is sent and for the master
  // row, so the two cannot differ.
  const std::vector<std::pair<std::string, std::string>> values = {
      {"BUID", id},
      {"BusinessUnitDesc", description},
      {"ValidationPercentage", txtPercentage.Text()},
      {"AdvanceDays", txtAdvDays.Text()},
      {"OverrideCommentsRequired", std::to_string(chkOverrideComments.Value())},
      {"IgnoreBreaks", std::to_string(chkIgnoreBreaks.Value())}};
  // The lookup decides just the wording of the question; creating and overwriting go the same way
  // afterwards.
  const std::shared_ptr<QorWebRows> existing = Policies().FindwClause("BUID", id);
  const std::string question = existing && existing->Count() > 0
                                   ? Phrase("frmPTOPolicy-Overwrite", "Do You want to Overwrite PTO Policy of Business Unit-")
                                   : Phrase("frmPTOPolicy-New", "Do You want to create new PTO Policy for Business Unit-");
  if (forms::MsgBox(question + " " + cmbBU.Text() + "?", forms::vbYesNo) != forms::vbYes) return false;
  if (!SendPolicyChange(values, "")) return false;
  // The master table's row, in the master table's columns.
  MasterDataController& store = shared_->Enterprise();
  const std::shared_ptr<QorWebTable> master = store.Table("PTOPolicy");
  QorWebTable stored;
  stored.InitializeNew(master->Name(), master->RawHead());
  std::shared_ptr<QorWebRow> row = stored.AddRow();
  for (const auto& [column, value] : values) row->SetField(Variant(column), value);
  std::string column = "BUID", key = id;
  // Removing before adding makes this a replacement; without it a second save would leave two rows
  // for one unit.
  store.Remove("PTOPolicy", column, key);
  store.Add("PTOPolicy", row->RawText());
  // Must come before cmbBU_Click, which reads the policy back from the controller's table and
  // would otherwise show the earlier values.
  timeOff_->PTOPolicy = store.Table("PTOPolicy");
  cmbBU_Click();
  return true;
}

// The percentage and days on screen play no part in a delete, so ValidateFields is not called; an
// empty unit is handled as a policy that does not exist.
bool frmPTOPolicy::DeletePTOPolicy() {
  if (!MayChange()) return false;
  const std::string id = GetBUID(), description = GetBUDescription(id);
  const std::shared_ptr<QorWebRows> existing =
      id.empty() ? nullptr : Policies().FindwClause("BUID", id);
  if (!existing || existing->Count() == 0) {
    forms::MsgBox(Phrase("frmPTOPolicy-Can'tDelete", "Record does not exists. Cannot delete the record."),
                  forms::vbOKOnly);
    return false;
  }
  const std::string question = Phrase("frmPTOPolicy-Delete", "Do You want to Delete PTO Policy for Business Unit-");
  if (forms::MsgBox(question + " " + cmbBU.Text() + "?", forms::vbYesNo) != forms::vbYes) return false;
  if (!SendPolicyChange({{"BUID", id}, {"BusinessUnitDesc", description}}, "-")) return false;
  // The master row has to go before the reload: if that fails, ReloadPolicies falls back to the
  // master table, which would still hold the deleted policy.
  PTOController::Remove(*shared_->Enterprise().Table("PTOPolicy"), "BUID", id);
  ReloadPolicies();
  return true;
}

void frmPTOPolicy::cmdSave_Click() {
  // Close stays disabled while the save and its message boxes run, because closing drops the two
  // controllers the save works with.
  cmdClose.SetEnabled(false);
  if (AddPTOPolicy()) forms::MsgBox(msgSaved_, forms::vbOKOnly);
  cmdClose.SetEnabled(true);
}

void frmPTOPolicy::cmdDelete_Click() {
  cmdClose.SetEnabled(false);
  if (DeletePTOPolicy()) forms::MsgBox(msgDeleted_, forms::vbOKOnly);
  cmdClose.SetEnabled(true);
}

void frmPTOPolicy::cmdClose_Click() {
  // The dialog gives up its share of the controller and forgets shared_, which it does not own.
  // Both have to be set again before another Fill.
  timeOff_.reset();
  shared_ = nullptr;
  forms::Unload(*this);
}

}  // namespace qor::marrowby
