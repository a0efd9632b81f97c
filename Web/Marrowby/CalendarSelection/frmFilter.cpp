/*
 * Runs the dialog in which a user picks a calendar view for users or for business units.
 * SetMasterData brings in data and phrases and loads the window; loading then resets the options,
 * asks the host for data it lacks and enables what the privileges allow. From then on the visible
 * option frame says which member kind is meant, and tags_ remembers one mode, as text, for each
 * kind. OK turns the remembered mode into the result and raises DisplayCalendar before closing,
 * while Cancel just sets a flag and closes.
 */
#include "Web/Marrowby/CalendarSelection/frmFilter.h"

#include <string_view>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/Translate.h"

namespace qor::marrowby {
namespace {

struct OptionText {
  int Mode;
  const char* Code;
  const char* Text;
};

// Each Mode must be a key the constructor put into options_, since ApplyTranslations indexes the
// map and dereferences the result at once. Modes of the two member kinds may share a phrase code,
// as 0 and 6 do.
constexpr OptionText kOptionTexts[] = {
    {0, "frmFilter-optShift", "Shift"},
    {2, "frmFilter-optRoutShift", "Routing and Shift"},
    {15, "frmFilter-optPlantShift", "Plant and Shift"},
    {16, "frmFilter-optMarketShift", "Market and Shift"},
    {6, "frmFilter-optShift", "Shift"},
    {8, "frmFilter-optRoutShift", "Routing and Shift"},
    {10, "frmFilter-optQuotaShift", "Quota and Shift"},
    {11, "frmFilter-optQuotaGroup", "Quota Group and Shift"},
    {12, "frmFilter-optQuotaSource", "Quota Source and Shift"},
    {25, "frmFilter-optPlantShift", "Plant and Shift"},
    {26, "frmFilter-optMarketShift", "Market and Shift"},
};

// A privilege pair, the options it enables and the defaults of each member kind.
struct PrivilegePair {
  const char* Code;
  const char* Alternative;
  // Holds modes of both member kinds, so one held privilege can open options in either frame.
  std::array<int, 3> Options;  // -1 unused
  const char* UserDefault;
  const char* UnitDefault;
};

// The order matters: ApplyPrivileges fills a default only while the tag is empty, so the first
// held pair with a default wins. With SQ and SM held, users get "16", because the SQ pair has no
// user default and leaves the tag empty for SM.
constexpr PrivilegePair kPairs[] = {
    {"SS", "SSV", {0, 6, -1}, "0", "6"},       {"SR", "SRV", {2, 8, -1}, "2", "8"},
    {"SQ", "SQV", {10, 11, 12}, "", "10"},     {"SM", "SMV", {16, 26, -1}, "16", "26"},
    {"SP", "SPV", {15, 25, -1}, "15", "25"},
};

// The order in which MemberKindRule tries user modes. It is indexed up to the size of kUserModes,
// so the two must keep the same length.
constexpr int kFallbackUsers[] = {0, 2, 16, 15};

}  // namespace

frmFilter::frmFilter(ConfigGlobals& Globals) : Form("frmFilter", "frmFilter"), globals_(Globals) {
  for (int kind = 0; kind < 2; ++kind) {
    fraSelection[kind].SetBorderStyle(0);
    fraSelection[kind].SetIndex(kind);
    const int* modes = kind == 0 ? kUserModes.data() : kUnitModes.data();
    const size_t count = kind == 0 ? kUserModes.size() : kUnitModes.size();
    for (size_t i = 0; i < count; ++i) {
      const int mode = modes[i];
      auto option = std::make_unique<forms::OptionButton>(fraSelection[kind], "optSelection");
      option->SetIndex(mode);
      option->SetEnabled(false);
      // The mode is captured by value because the handler outlives this loop.
      option->Click.Connect([this, mode] { OptionClicked(mode); });
      options_[mode] = std::move(option);
    }
  }
  options_[0]->SetValue(true);
  options_[6]->SetValue(true);
  for (int i = 0; i < 4; ++i) {
    lstTechs[i].SetIndex(i);
    lstTechs[i].SetMultiSelect(true);
  }
  // An index other than 1, including no selection, counts as users.
  cboMember.Click.Connect([this] { MemberKindRule(cboMember.ListIndex() == 1 ? 1 : 0); });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { cmdCancel_Click(); });
  Load.Connect([this] { Loading(); });
  // Runs last because it dereferences the options created above.
  Layout();
}

frmFilter::~frmFilter() = default;

void frmFilter::Layout() {
  using L = kit::DialogLayout;
  SetBorderStyle(forms::vbFixedDialog);
  L::SetClientSizePx(*this, 760, 470);
  L::PlacePx(lblSelection, 8, 8, 220, 250);
  L::PlacePx(cboMember, 12, 22, 196, 21);
  for (int kind = 0; kind < 2; ++kind) {
    L::PlacePx(fraSelection[kind], 10, 54, 200, 190);
    const auto* modes = kind == 0 ? kUserModes.data() : kUnitModes.data();
    const size_t count = kind == 0 ? kUserModes.size() : kUnitModes.size();
    for (size_t i = 0; i < count; ++i) L::PlacePx(*options_[modes[i]], 6, 4 + static_cast<int>(i) * 26, 186, 22);
  }
  L::PlacePx(MyCal, 8, 268, 220, 160);
  // Places the lists two by two; list 3 lands at x = 240 + 260 = 500 and y = 8 + 210 = 218.
  for (int i = 0; i < 4; ++i) L::PlacePx(lstTechs[i], 240 + (i % 2) * 260, 8 + (i / 2) * 210, 250, 200);
  L::PlacePx(cmdOK, 580, 434, 80, 26);
  L::PlacePx(cmdCancel, 670, 434, 80, 26);
}

int32_t frmFilter::FilterWhat() const { return static_cast<int32_t>(Val(filterWhat_)); }

std::string frmFilter::Phrase(const std::string& Code, const std::string& Default) const {
  return translator_ ? translator_->Phrase(Code, Default) : Default;
}

// Keys are upper case to match the codes in kPairs, and a repeated code is skipped: "ss|SS" leaves
// one entry, key SS with the value "ss". Building a new dictionary leaves the entries of an
// earlier one intact for whoever still holds it.
void frmFilter::RebuildPrivileges() {
  privilegeSet_ = std::make_shared<PrivilegeDictionary>();
  for (const std::string& code : Split(privilegeList_, "|")) {
    const std::string key = UCase(code);
    if (!privilegeSet_->Exists(key)) privilegeSet_->Add(key, code);
  }
}

// The translator and the privileges must be ready before the form loads, because Loading reads
// both. A form that is already loaded only gets its captions renewed here; its options are not
// worked out again.
void frmFilter::SetMasterData(std::shared_ptr<QorWebData> Data) {
  masterData_ = std::move(Data);
  translator_ = std::make_shared<kit::Translate>();
  if (masterData_ && masterData_->Exists("TranslationTable")) translator_->Initialize(*masterData_);
  RebuildPrivileges();
  if (!Loaded()) forms::Load(*this);
  ApplyTranslations();
}

void frmFilter::ShowModal(forms::Control* Owner) { Show(forms::vbModal, Owner ? Owner->Parent() : nullptr); }

void frmFilter::ApplyTranslations() {
  TryStep([&] { SetCaption(Phrase("frmFilter-Caption", "Calendar Selection")); });
  TryStep([&] { lblSelection.SetCaption(Phrase("frmFilter-ListCaption", "ScheduleMode")); });
  for (const OptionText& o : kOptionTexts) TryStep([&] { options_[o.Mode]->SetCaption(Phrase(o.Code, o.Text)); });
  TryStep([&] { cmdOK.SetCaption(Phrase("OK", "OK")); });
  TryStep([&] { cmdCancel.SetCaption(Phrase("Cancel", "Cancel")); });
  for (int i = 0; i < 4; ++i) {
    TryStep([&] { lstTechs[i].SetButtons(*translator_); });
    TryStep([&] { lstTechs[i].SetCaption(Phrase("frmFilterClient-lstTechs" + std::to_string(i), "")); });
  }
  TryStep([&] {
    // Read before Clear, so that refilling the list in another language keeps the chosen member
    // kind.
    const int index = cboMember.ListIndex();
    cboMember.Clear();
    cboMember.AddItem(Phrase("frmFilter-cboMember1", "Users"));
    cboMember.AddItem(Phrase("frmFilter-cboMember2", "Business Units"));
    if (index >= 0) cboMember.SetListIndex(index);
  });
}

void frmFilter::Loading() {
  okBusy_ = false;
  // The window's controls as designed: every option disabled, the first of each frame
  // selected, no remembered option.
  cmdOK.SetEnabled(true);
  for (auto& [mode, option] : options_) option->SetEnabled(false);
  options_[0]->SetValue(true);
  options_[6]->SetValue(true);
  // Empty tags let ApplyPrivileges put in its defaults unless a later step fills them first.
  tags_ = {};
  TryStep([&] { DisplayCalendarMonth(); });
  TryStep([&] {
    cboMember.Clear();
    cboMember.AddItem(Phrase("frmFilter-cboMember1", "Users"));
    cboMember.AddItem(Phrase("frmFilter-cboMember2", "Business Units"));
    cboMember.SetListIndex(0);
  });
  if (!masterData_ || !masterData_->Exists("BusinessUnit")) {
    // The handler receives masterData_ itself and may replace it, so the earlier document is held
    // here to carry its translations over.
    std::shared_ptr<QorWebData> before = masterData_;
    bool empty = false;
    TryStep([&] {
      std::string bu = "#", tables = "BusinessUnit,Role,UserKey1,UserKey2,RegionalFormats";
      GetMasterData.Raise(bu, tables, masterData_);
      if (!masterData_ || masterData_->Count() == 0) {
        empty = true;
        return;
      }
      if (!masterData_->Exists("TranslationTable") && before && before->Exists("TranslationTable"))
        masterData_->InsertTable(before->Table(Variant("TranslationTable"))->Clone());
    });
    // The return inside the step leaves only the lambda; this one ends the loading, with every
    // option still disabled.
    if (empty) return;
  }
  TryStep([&] { GetConfig.Raise(configData_); });
  TryStep([&] { LoadSelectionProfile(); });
  TryStep([&] { GetRegionalFormats(); });
  TryStep([&] { LoadBusinessUnitList(); });
  TryStep([&] { LoadKeyLists(); });
  TryStep([&] {
    if (fraSelection[0].Enabled()) {
      // The kind not shown gets a preset mode, which need not be enabled. With only SR held, users
      // start on "2"; on switching to units, MemberKindRule finds 6 disabled and moves to 8.
      tags_[1] = "6";
      ApplyPrivileges(0);
      DisplayOptSelection(0);
    } else {
      tags_[0] = "0";
      ApplyPrivileges(1);
      DisplayOptSelection(1);
    }
  });
}

// Both properties change together: Loading asks which frame is enabled, while OptionClicked and
// cmdOK_Click ask which is visible.
void frmFilter::SetFraSelection(int Show, int Hide) {
  fraSelection[Show].SetEnabled(true);
  fraSelection[Show].SetVisible(true);
  fraSelection[Hide].SetEnabled(false);
  fraSelection[Hide].SetVisible(false);
}

void frmFilter::MemberKindRule(int Kind) {
  // The frames switch first, because OptionClicked files the mode under the visible one.
  SetFraSelection(Kind, 1 - Kind);
  const auto* modes = Kind == 0 ? kUserModes.data() : kUnitModes.data();
  const size_t count = Kind == 0 ? kUserModes.size() : kUnitModes.size();
  for (size_t i = 0; i < count; ++i) {
    // The remembered mode wins while it is enabled; otherwise the first enabled one in fallback
    // order is taken. With none enabled, the selection and the tag stay as they were.
    if (options_[modes[i]]->Enabled() && std::to_string(modes[i]) == tags_[Kind]) return OptionClicked(modes[i]);
  }
  const int* fallback = Kind == 0 ? kFallbackUsers : kUnitModes.data();
  for (size_t i = 0; i < count; ++i)
    if (options_[fallback[i]]->Enabled()) return OptionClicked(fallback[i]);
}

// Serves as click handler and is also called directly, hence the test before setting the value. An
// unknown mode makes at() throw.
void frmFilter::OptionClicked(int Mode) {
  auto& option = *options_.at(Mode);
  if (!option.Value()) option.SetValue(true);
  if (fraSelection[0].Visible()) {
    tags_[0] = std::to_string(Mode);
  } else if (fraSelection[1].Visible()) {
    tags_[1] = std::to_string(Mode);
  }
}

void frmFilter::DisplayOptSelection(int Kind) {
  const int mode = static_cast<int>(Val(tags_[Kind]));
  // The text is tested too, so an empty tag is not taken for a mode number.
  if (!tags_[Kind].empty() && options_.count(mode)) OptionClicked(mode);
}

void frmFilter::ApplyPrivileges(int Kind) {
  if (!privilegeSet_) RebuildPrivileges();
  for (const PrivilegePair& pair : kPairs) {
    // Either code of the pair is enough. Options are only ever enabled here, so Loading has to
    // disable them all beforehand.
    if (!privilegeSet_->Exists(pair.Code) && !privilegeSet_->Exists(pair.Alternative)) continue;
    for (int option : pair.Options)
      if (option >= 0) options_[option]->SetEnabled(true);
    if (tags_[Kind].empty()) tags_[Kind] = Kind == 0 ? pair.UserDefault : pair.UnitDefault;
  }
}

void frmFilter::cmdOK_Click() {
  // The flag stays set after a refusal as well as a success, until Loading clears it, so a second
  // click cannot raise DisplayCalendar again.
  if (okBusy_) return;
  okBusy_ = true;
  TryStep([] { forms::Screen::SetMousePointer(forms::vbHourglass); });
  const int kind = fraSelection[0].Visible() ? 0 : 1;
  filterWhat_ = tags_[kind];
  member_ = kind;
  const int mode = static_cast<int>(Val(filterWhat_));
  // The count test comes before the lookup, because indexing an unknown mode would insert an empty
  // pointer and dereference it.
  bool refused = filterWhat_.empty() || !options_.count(mode) || !options_[mode]->Enabled();
  // Viewing time off alone still opens the users' shifts.
  if (refused && privilegeSet_ && privilegeSet_->Exists("PTOV") && !options_[0]->Enabled()) {
    // Tag, result, member kind and frame all move to users together, so that the window agrees
    // with what is handed over, even if units were showing.
    tags_[0] = "0";
    filterWhat_ = "0";
    member_ = 0;
    SetFraSelection(0, 1);
    refused = false;
  }
  if (refused) {
    forms::MsgBox(Phrase("msg-SetPrivileges", "Contact Admin for Privileges"), forms::vbOKOnly);
    TryStep([] { forms::Screen::SetMousePointer(0); });
    cmdOK.SetEnabled(false);
    return;
  }
  TryStep([&] { PutConfig(); });
  // The shared state is set before DisplayCalendar is raised, so its handlers already find the new
  // selection and privileges.
  globals_.SetSelectionMade(true);
  globals_.ClientFilterApplied = false;
  globals_.SetPrivilegeSet(privilegeSet_);
  mCancel = false;
  // Handlers get copies, so whatever they do with these values leaves filterWhat_ and member_
  // unchanged.
  std::string text = filterWhat_;
  int32_t member = member_;
  DisplayCalendar.Raise(text, member, configRow_);
  TryStep([] { forms::Screen::SetMousePointer(0); });
  Close();
}

void frmFilter::cmdCancel_Click() {
  mCancel = true;
  dicBUIDs_ = {};
  Close();
}

// Closing hides the window at once (the start asks whether it is open) and unloads it.
void frmFilter::Close() {
  Hide();
  forms::Unload(*this);
}

}  // namespace qor::marrowby
