// frmFilterClient: loading from the profile row, the pickers and the filters OK hands over.
#include "Web/Marrowby/ControlShell/frmFilterClient.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/CalendarErrors.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"

namespace qor::marrowby {
namespace {

// Fills four pickers from a stored profile row and turns the user's picks into the controller's
// filters. The setters and a GetConfig handler must be in place before LoadDialog, which checks
// its data, chooses the row and then loads the pickers. The picker methods rely on those checks
// and use controller_ and configRow_ without testing them. Selections travel as text, a leading
// flag and then codes, each after a "|". listedKeys_, built with the unit table, later stands for
// "all listed units", both when preselecting and on OK.
constexpr const char* kProfileTable = "RWFilter";
// Position ties a column to its picker: cmdOK_Click stores lstTechs[2] under "Key1". Reordering
// either side would save picks in the wrong column.
constexpr const char* kColumns[] = {"Buid", "Role", "Key1", "Key2"};

// configID names both the picker's setting and the profile column read for it; table is the master
// table that supplies its entries.
struct KeyList {
  const char* configID;
  const char* table;
};
// Pickers 1 to 3.
constexpr KeyList kKeyLists[] = {{"role", "Role"}, {"Key1", "UserKey1"}, {"Key2", "UserKey2"}};

// The picked codes of a selection text: none when picking is off, nothing is picked or the
// text lacks its leading flag.
std::string Picked(const std::string& Selection) {
  // "1|A|B" gives "A|B". "1|" is too short to hold a code and "0" has picking off, so both give an
  // empty text.
  if (Selection.size() < 3 || Selection[0] != '1') return "";
  return Selection.substr(2);
}

}  // namespace

frmFilterClient::frmFilterClient(ConfigGlobals& Globals) : forms::Form("frmFilterClient"), globals_(Globals) {
  // The four pickers share one name, so the index tells them apart.
  for (size_t i = 0; i < lstTechs.size(); ++i) lstTechs[i].SetIndex(static_cast<int>(i));
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] {
    cancel_ = true;
    forms::Unload(*this);
  });
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  using L = kit::DialogLayout;
  SetBorderStyle(forms::vbFixedDialog);
  L::SetClientSizePx(*this, 530, 470);
  constexpr int kPlaces[4][2] = {{8, 8}, {268, 8}, {8, 218}, {268, 218}};
  for (size_t i = 0; i < lstTechs.size(); ++i) L::PlacePx(lstTechs[i], kPlaces[i][0], kPlaces[i][1], 250, 200);
  L::PlacePx(cmdOK, 350, 434, 80, 26);
  L::PlacePx(cmdCancel, 440, 434, 80, 26);
}

frmFilterClient::~frmFilterClient() = default;

void frmFilterClient::SetBUIDList(const std::string& List) { buidList_ = Replace(List, "|", ","); }

std::string frmFilterClient::Phrase(const std::string& Code, const std::string& Default) const {
  return translator_ ? translator_->Phrase(Code, Default) : Default;
}

void frmFilterClient::ApplyTranslations() {
  SetCaption(Phrase("frmFilterClient-Caption", "Filter"));
  cmdOK.SetCaption(Phrase("OK", "OK"));
  cmdCancel.SetCaption(Phrase("Cancel", "Cancel"));
  // The phrase codes run from "frmFilterClient-lstTechs0" to "frmFilterClient-lstTechs3"; without
  // a translator the captions are empty.
  for (size_t i = 0; i < lstTechs.size(); ++i) {
    if (translator_) lstTechs[i].SetButtons(*translator_);
    lstTechs[i].SetCaption(Phrase("frmFilterClient-lstTechs" + std::to_string(i), ""));
  }
}

void frmFilterClient::LoadDialog() {
  cancel_ = false;
  ApplyTranslations();
  // Both results are cleared before the event, so data from an earlier load can't pass for an
  // answer when no handler fills them.
  configData_.reset();
  dicBUIDS_.reset();
  GetConfig.Raise(configData_, dicBUIDS_);
  if (!configData_) Raise(kErrClientFilterData, "the profile data");
  const std::shared_ptr<QorWebData> master = controller_ ? controller_->m_MasterData() : nullptr;
  // All three master tables are checked before any picker is loaded. A missing controller also
  // fails here, which is why LoadBusinessUnitList and LoadKeyLists can use it directly.
  for (const KeyList& list : kKeyLists)
    if (!master || !master->Exists(list.table)) Raise(kErrClientFilterData, std::string("the master table ") + list.table);
  LoadFilterProfile();
  LoadBusinessUnitList();
  LoadKeyLists();
}

// Finds or creates the table and makes sure it has a first row, so configRow_ can be read and
// written from here on.
void frmFilterClient::LoadFilterProfile() {
  std::shared_ptr<QorWebTable> table = configData_->Exists(kProfileTable) ? configData_->Table(Variant(kProfileTable))
                                                                          : configData_->AddTable(kProfileTable, "");
  table->SetAutoCreate(true);
  if (table->Count() == 0) table->AddRow();
  configRow_ = table->Row(1);
  // The selection's values replace the stored ones only while no client filter has been applied;
  // after OK sets ClientFilterApplied, the user's own picks are kept. The row is dropped either
  // way, so it serves a single load.
  if (serverConfigurations_ && !globals_.ClientFilterApplied)
    for (const char* column : kColumns)
      configRow_->SetField(Variant(column), serverConfigurations_->Field(Variant(column)));
  serverConfigurations_.reset();
}

std::shared_ptr<QorWebTable> frmFilterClient::CreateTblBUID() {
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("BUIDTable", "code,desc");
  listedKeys_.clear();
  for (const std::string& key : Split(buidList_, ",")) {
    const std::shared_ptr<QorWebRow>* unit = dicBUIDS_ ? dicBUIDS_->Find(key) : nullptr;
    // Keys without a unit row are left out of both the table and listedKeys_.
    if (!unit || !*unit) continue;
    const std::string uid = (*unit)->Field(Variant("UID"));
    auto row = table->AddRow();
    row->SetField(Variant("code"), uid);
    row->SetField(Variant("desc"), (*unit)->Field(Variant("BusinessUnitDesc")));
    // For the list "10,20,30" with 20 unknown and UIDs equal to the keys, the result is "|10|30".
    listedKeys_ += "|" + uid;
  }
  return table;
}

void frmFilterClient::LoadBusinessUnitList() {
  lstTechs[0].LoadList(*CreateTblBUID(), 1, 2);
  // A unit filter already in force restores the stored picks; otherwise chkBUIDs decides.
  if (!controller_->BUIDListFilter().empty()) {
    lstTechs[0].Setselected(configRow_->Field(Variant("Buid")));
    return;
  }
  switch (controller_->chkBUIDs()) {
    // State 0 turns picking on with nothing picked, "1|". State 1 picks every listed unit, for
    // example "1|10|30". Other states set no selection here.
    case 0: lstTechs[0].Setselected("1|"); break;
    case 1: lstTechs[0].Setselected("1" + listedKeys_); break;
    default: break;
  }
}

void frmFilterClient::LoadKeyLists() {
  for (size_t i = 1; i < lstTechs.size(); ++i) {
    // Picker 0 holds the units, so picker i takes its source from entry i - 1.
    const KeyList& list = kKeyLists[i - 1];
    lstTechs[i].SetConfigID(list.configID);
    lstTechs[i].SetConfigTable(list.table);
    lstTechs[i].LoadList(*controller_->m_MasterData()->Table(Variant(list.table)), 1, 2);
    const std::string stored = configRow_->Field(Variant(list.configID));
    // An empty column counts as picking off, and "0" is written back so that row and picker agree.
    if (stored.empty()) configRow_->SetField(Variant(list.configID), "0");
    lstTechs[i].Setselected(stored.empty() ? "0" : stored);
  }
}

void frmFilterClient::cmdOK_Click() {
  for (size_t i = 0; i < lstTechs.size(); ++i) configRow_->SetField(Variant(kColumns[i]), lstTechs[i].selected());
  globals_.ClientFilterApplied = true;
  const std::string units = lstTechs[0].selected();
  // No picked unit means all listed ones: "|10|30" loses its first bar and becomes the filter
  // "10|30", with state 1. Real picks are stored with state 2.
  if (Picked(units).empty()) {
    controller_->BUIDListFilter() = listedKeys_.empty() ? "" : listedKeys_.substr(1);
    controller_->SetchkBUIDs(1);
  } else {
    controller_->BUIDListFilter() = Picked(units);
    controller_->SetchkBUIDs(2);
  }
  // Unlike the units, an empty pick here leaves the filter empty.
  controller_->RoleFilter() = Picked(lstTechs[1].selected());
  controller_->Key1Filter() = Picked(lstTechs[2].selected());
  controller_->Key2Filter() = Picked(lstTechs[3].selected());
  forms::Unload(*this);
}

void frmFilterClient::ShowModal(forms::Form* Owner) { Show(forms::vbModal, Owner); }

}  // namespace qor::marrowby
