/*
 * Lays out a modal entry dialog and runs it from showing to unloading. The builder loads copies of
 * the hidden templates, ShowScreen switches the owner off, and OK passes through ValidateEntries
 * to UpdateRecord before the window may unload. Close unloads at once without raising that event.
 * Either way Form_Unload does the cleaning up: it switches the owner on again and drops the
 * copies, leaving the templates for the next showing.
 */
#include "Web/Ashgrove/Screens/frmDialog.h"

#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/frmError.h"
#include "Web/Ashgrove/Screens/cDialogHelper.h"

namespace qor::ashgrove {
namespace {

constexpr gfx::Color kErrorRed = gfx::RGB(192, 0, 0);

// The copies a builder loaded (index above 0), in index order.
template <class T>
std::vector<T*> Copies(const forms::ControlArray<T>& array) {
  std::vector<T*> out;
  // Index 0 is the hidden template, which holds no entry and must not take part in the check for
  // empty fields.
  for (int index : array.Indexes())
    if (index > 0) out.push_back(&array(index));
  return out;
}

template <class T>
void UnloadCopies(forms::ControlArray<T>& array) {
  for (int index : array.Indexes())
    if (index > 0) array.Unload(index);
}

// A combo box with no tag, or tagged "Status", may stay empty; one with another tag must hold a
// value.
bool Checked(const std::string& tag) { return !tag.empty() && tag != "Status"; }

}  // namespace

frmDialog::frmDialog() : Form("frmDialog", "frmDialog") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetClientSize(5985, 2790);
  fraDlg.Move(120, 120, 5775, 2535);
  fraDlg.SetCaption("");
  txtText(0).Move(0, 0, 1395, 315);
  cmbComboBox(0).Move(0, 0, 1695, 315);
  lblLabel(0).Move(0, 0, 1932, 312);
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtText(0), &cmbComboBox(0), &lblLabel(0)})
    c->SetVisible(false);
  lblErr.Move(0, 0, 5355, 315);
  lblErr.SetForeColor(kErrorRed);
  lblErr.Font().SetBold(true);
  lblErr.SetVisible(false);
  cmdOK.Move(0, 0, 855, 315);
  cmdCancel.Move(0, 0, 855, 315);
  cmdOK.SetCaption("OK");
  cmdCancel.SetCaption("Close");
  Load.Connect([this] { Form_Load(); });
  Unload.Connect([this](int&) { Form_Unload(); });
  cmdOK.Click.Connect([this] { Guarded("frmDialog.cmdOK_Click", [this] { cmdOK_Click(); }); });
  cmdCancel.Click.Connect([this] { Guarded("frmDialog.cmdCancel_Click", [this] { forms::Unload(*this); }); });
  cmbComboBox.Connect(&forms::ComboBox::Change, [this](int index) {
    Guarded("frmDialog.cmbComboBox_Change", [this, index] { AutoCompleteCombo(cmbComboBox(index)); });
  });
}

template <class F>
void frmDialog::Guarded(const char* location, F&& body) {
  ReportFailures(location, translator_, DialogOwner{this, {}}, std::forward<F>(body));
}

std::string frmDialog::T(const std::string& key) const { return translator_ ? translator_->Translate(key) : key; }

void frmDialog::Initialize(std::shared_ptr<const QorTranslator> Translator) {
  translator_ = std::move(Translator);
  cmdOK.SetCaption(T("OK"));
  cmdCancel.SetCaption(T("Close"));
}

// Without a Builder the translator is null, and T then returns the key itself as the caption.
void frmDialog::Form_Load() { Initialize(Builder ? Builder->Translator() : nullptr); }

void frmDialog::ShowScreen(const DialogOwner& Owner) {
  owner_ = Owner;
  if (owner_.Switch) owner_.Switch(false);
  Show(forms::vbModal, owner_.Window ? owner_.Window->Parent() : nullptr);
}

void frmDialog::Form_Unload() {
  if (owner_.Switch) owner_.Switch(true);
  // Emptied so that a further unload cannot switch the same owner on twice.
  owner_ = DialogOwner{};
  UnloadCopies(txtText);
  UnloadCopies(cmbComboBox);
  UnloadCopies(lblLabel);
  lblErr.SetVisible(false);
}

void frmDialog::cmdOK_Click() {
  if (ValidateEntries()) forms::Unload(*this);
}

// The first empty entry ends the check, so the handler of UpdateRecord sees only complete entries.
// valid starts false: with no handler attached the dialog stays open.
bool frmDialog::ValidateEntries() {
  for (forms::TextBox* t : Copies(txtText))
    if (t->Text().empty()) {
      ShowInvalidData();
      return false;
    }
  for (forms::ComboBox* c : Copies(cmbComboBox))
    if (Checked(CStr(c->Tag())) && c->Text().empty()) {
      ShowInvalidData();
      return false;
    }
  bool valid = false;
  UpdateRecord.Raise(valid);
  if (valid) return true;
  // Only the position is set here; the caption and visibility of lblErr stay as the handler left
  // them.
  PlaceError();
  return false;
}

void frmDialog::ShowInvalidData() {
  lblErr.SetCaption(T("InvalidData"));
  lblErr.SetVisible(true);
  PlaceError();
}

void frmDialog::PlaceError() {
  lblErr.Move(fraDlg.Left() + 50, cmdOK.Top() - 300, fraDlg.Width() - 200);
}

void frmDialog::AutoCompleteCombo(forms::ComboBox& Combo) {
  const int p = Combo.SelStart();
  // SetText below can raise Change again; completing_ stops that second call, and Done clears the
  // flag on every way out, exceptions included.
  if (p <= 0 || completing_) return;
  completing_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{completing_};
  const std::string text = Combo.Text();
  const std::string typed = qor::Left(text, p);
  for (int i = 0; i < Combo.ListCount(); ++i) {
    const std::string entry = Combo.List(i);
    if (TextEquals(qor::Left(entry, p), typed)) {
      Combo.SetText(entry);
      Combo.SetSelStart(p);
      return;
    }
  }
  // Example with "North" in the list: "no" with the caret at 2 becomes "North", caret still 2.
  // Typing x gives "Noxrth" with the caret at 3; no entry begins with "Nox", so "No" + "rth"
  // restores "North" with the caret at 2.
  Combo.SetText(qor::Left(text, p - 1) + Mid(text, p + 1));
  Combo.SetSelStart(p - 1);
}

}  // namespace qor::ashgrove
