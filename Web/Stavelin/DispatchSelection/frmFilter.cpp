#include "Web/Stavelin/DispatchSelection/frmFilter.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/DispatchSelection/CriterionText.h"
#include "Web/Stavelin/DispatchSelection/DialogTabs.h"

namespace qor::stavelin {

namespace {

// The pickers' bindings: "FilterConfig" column and code table.
struct FilterBinding {
  const char* column;
  const char* table;
};
constexpr FilterBinding kFilterTechLists[] = {{"buids", "BUID"}, {"role", "Role"}, {"key1", "UserKey1"}, {"key2", "UserKey2"}};
constexpr FilterBinding kFilterJobLists[] = {{"jobtype", "JobType"},           {"jobclass", "JobClass"},
                                 {"routingarea", "RoutingArea"},   {"wkey1", "WorkOrderKey1"},
                                 {"wkey2", "WorkOrderKey2"},       {"buid", "Buids"}};

}  // namespace

frmFilter::frmFilter() : Form("frmFilter", "frmFilter") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption("Filters");
  FilterTabs.Tabs().Add(0, "", "Techs");
  FilterTabs.Tabs().Add(0, "", "Pool Jobs");
  for (int i = 0; i < 4; ++i) {
    listTechs(i).SetConfigID(kFilterTechLists[i].column);
    listTechs(i).SetConfigTable(kFilterTechLists[i].table);
  }
  listTechnician.SetConfigID("Techs");
  listTechnician.SetConfigTable("Techs");
  listTechnician.SetDoubleColumn(true);
  listTechnician.SetFirstColumnRatio(0.4f);
  for (int i = 0; i < 6; ++i) {
    listJobs(i).SetConfigID(kFilterJobLists[i].column);
    listJobs(i).SetConfigTable(kFilterJobLists[i].table);
  }
  Layout();
  listTechs.Connect(&kit::Picker::SelectionChanged, [this](int) { lblCount2.SetCaption(CStr(RefreshTechCount())); });
  listJobs.Connect(&kit::Picker::SelectionChanged, [this](int) { lblCount.SetCaption(CStr(RefreshJobCount())); });
  chkTechs.Click.Connect([this] { chkTechs_Click(); });
  chkUna.Click.Connect([this] { chkUna_Click(); });
  FilterTabs.Click.Connect([this] { DialogTabs::ShowSelectedTab(FilterTabs, FilterFrame); });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { Hide(); });
  Unload.Connect([this](int& cancel) { Form_Unload(cancel); });
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
}

void frmFilter::Layout() {
  using L = kit::DialogLayout;
  L::PlacePx(FilterTabs, 8, 8, 640, 428);
  L::PlacePx(cmdOK, 476, 446, 80, 25);
  L::PlacePx(cmdCancel, 568, 446, 80, 25);
  for (int i = 1; i <= 2; ++i) FilterFrame(i).SetBorderStyle(forms::vbBSNone);
  // Technicians: the four criteria two by two, the technicians beside them.
  for (int i = 0; i < 4; ++i) L::PlacePx(listTechs(i), 8 + (i % 2) * 206, 8 + (i / 2) * 172, 198, 164);
  L::PlacePx(listTechnician, 420, 8, 208, 336);
  // Pool jobs: three by two.
  for (int i = 0; i < 6; ++i) L::PlacePx(listJobs(i), 8 + (i % 3) * 208, 8 + (i / 3) * 172, 200, 164);
  for (forms::CheckBox* box : {&chkTechs, &chkUna}) L::PlacePx(*box, 8, 362, 180, 20);
  for (forms::Frame* frame : {&fraCount2, &fraCount}) L::PlacePx(*frame, 214, 350, 120, 40);
  for (forms::Label* label : {&lblCount2, &lblCount}) L::PlacePx(*label, 10, 16, 100, 18);
  for (forms::TextBox* notice : {&txtTechs, &txtUna}) {
    L::PlacePx(*notice, 8, 362, 420, 22);
    notice->SetLocked(true);
    notice->SetVisible(false);
  }
  DialogTabs::SizeForm(*this, FilterTabs, cmdOK);
  DialogTabs::ShowSelectedTab(FilterTabs, FilterFrame);
}

void frmFilter::SetCaptions() {
  const kit::DialogCaptions x(translator_);
  x.Caption(*this, "frmFilter-Caption", "Filters");
  x.Caption(cmdOK, "OK", "OK");
  x.Caption(cmdCancel, "Cancel", "Cancel");
  for (int n = 1; n <= FilterTabs.Tabs().Count(); ++n)
    x.Set("frmFilter-FilterTabs" + std::to_string(n), "",
          [&](const std::string& t) { FilterTabs.Tabs()(n)->SetCaption(t); });
  const Translate none;
  const Translate& xlat = translator_ ? *translator_ : none;
  for (int i = 0; i < 6; ++i) {
    CriterionText::BoardPicker(listJobs(i), xlat);
    x.Caption(listJobs(i), "frmFilter-listJobs" + std::to_string(i), "");
  }
  for (int i = 0; i < 4; ++i) {
    CriterionText::BoardPicker(listTechs(i), xlat);
    x.Caption(listTechs(i), "frmFilter-listTechs" + std::to_string(i), "");
  }
  CriterionText::BoardPicker(listTechnician, xlat);
  x.Caption(listTechnician, "frmFilter-listTechs", "");
  x.Set("frmFilter-TechCode", "LoginID", [&](const std::string& t) { listTechnician.SetColumnCodeValue(t); });
  x.Set("frmFilter-TechDesc", "Name", [&](const std::string& t) { listTechnician.SetColumnDescValue(t); });
  x.Caption(fraCount, "frmFilter-Count", "Count");
  x.Caption(fraCount2, "frmFilter-Count", "Count");
  x.Caption(chkUna, "frmFilter-ApplyFiltering", "Apply Filtering");
  x.Caption(chkTechs, "frmFilter-ApplyFiltering", "Apply Filtering");
  x.Set("frmFilter-NoTechs", "There are currently no technicians available.",
        [&](const std::string& t) { txtTechs.SetText(t); });
  x.Set("frmFilter-NoPoolJobs", "There are currently no pool jobs available.",
        [&](const std::string& t) { txtUna.SetText(t); });
}

void frmFilter::GetFilters(forms::Control* Owner, QorWebData& Data, QorWebRow& Criteria, bool& PoolOn,
                           bool& TechOn, const std::shared_ptr<Translate>& Translator, bool& OK) {
  translator_ = Translator;
  SetCaptions();
  LoadLists(Data, Criteria, false);
  DialogTabs::ShowSelectedTab(FilterTabs, FilterFrame);
  ShowEmptyNotices(Data);
  chkUna.SetValue(PoolOn ? forms::vbChecked : forms::vbUnchecked);
  chkTechs.SetValue(TechOn ? forms::vbChecked : forms::vbUnchecked);
  chkTechs_Click();
  chkUna_Click();
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  if (OKPressed) SaveLists(Criteria, PoolOn, TechOn);
  SetTag("Unload");
  forms::Unload(*this);
  OK = OKPressed;
}

void frmFilter::GetCurrentFilters(QorWebData& Data, QorWebRow& Criteria) {
  chkTechs.SetValue(forms::vbChecked);
  chkUna.SetValue(forms::vbChecked);
  LoadLists(Data, Criteria, true);
  bool poolOn = false, techOn = false;
  SaveLists(Criteria, poolOn, techOn);
  SetTag("Unload");
  forms::Unload(*this);
}

void frmFilter::LoadLists(QorWebData& Data, QorWebRow& Criteria, bool Headless) {
  const auto load = [&](kit::Picker& list, int code, int text) {
    CriterionText::LoadPicker(list, Data.Table(Variant(list.ConfigTable())), code, text);
    list.Setselected(ConfigUtil::GetConfigValue(&Criteria, list.ConfigID(), "0", false));
  };
  for (int i = 0; i < 4; ++i) load(listTechs(i), 1, 2);
  techListFor_.clear();
  headless_ = Headless;
  if (Headless) {
    // The selection loading every technician and applying the criterion would leave: the same
    // rows read in the same order, failing alike.
    const kit::Picker::Listing listing =
        CriterionText::ListingOf(listTechnician, Data.Table(Variant(listTechnician.ConfigTable())), 2, 2);
    techSelected_ = listTechnician.SelectedIn(
        listing, ConfigUtil::GetConfigValue(&Criteria, listTechnician.ConfigID(), "0", false));
  } else {
    load(listTechnician, 2, 2);
  }
  for (int i = 0; i < 6; ++i) load(listJobs(i), 1, 2);
  lblCount.SetCaption(CStr(RefreshJobCount()));
  lblCount2.SetCaption(CStr(RefreshTechCount()));
}

std::string frmFilter::TechnicianSelection() const { return headless_ ? techSelected_ : listTechnician.selected(); }

void frmFilter::SaveLists(QorWebRow& Criteria, bool& PoolOn, bool& TechOn) {
  TechOn = chkTechs.Value() == forms::vbChecked;
  if (TechOn) {
    for (int i = 0; i < 4; ++i) Criteria.SetField(Variant(listTechs(i).ConfigID()), listTechs(i).selected());
    Criteria.SetField(Variant(listTechnician.ConfigID()), TechnicianSelection());
  }
  PoolOn = chkUna.Value() == forms::vbChecked;
  if (PoolOn)
    for (int i = 0; i < 6; ++i) Criteria.SetField(Variant(listJobs(i).ConfigID()), listJobs(i).selected());
}

void frmFilter::ShowEmptyNotices(QorWebData& Data) {
  const bool noTechs = Data.Table(Variant("Techs"))->Count() == 0;
  fraCount2.SetVisible(!noTechs);
  chkTechs.SetVisible(!noTechs);
  txtTechs.SetVisible(noTechs);
  const bool noJobs = Data.Table(Variant("Jobs"))->Count() == 0;
  fraCount.SetVisible(!noJobs);
  chkUna.SetVisible(!noJobs);
  txtUna.SetVisible(noJobs);
}

int32_t frmFilter::RefreshJobCount() {
  std::string s[6];
  for (int i = 0; i < 6; ++i) s[i] = listJobs(i).selected();
  int32_t count = 0;
  ApplyPoolFilter.Raise(s[0], s[1], s[2], s[3], s[4], s[5], count);
  RefreshTechnicianList(true);
  return count;
}

int32_t frmFilter::RefreshTechCount() {
  std::string s[4];
  for (int i = 0; i < 4; ++i) s[i] = listTechs(i).selected();
  int32_t count = 0;
  ApplyTechFilter.Raise(s[0], s[1], s[2], s[3], count);
  RefreshTechnicianList(true);
  const std::vector<std::string> chosen = Split(TechnicianSelection(), "|");
  if (CriterionText::Active(chosen)) count = static_cast<int32_t>(chosen.size() - 1);
  return count;
}

int32_t frmFilter::RefreshTechnicianList(bool IgnoreChosen) {
  const std::string kept = TechnicianSelection();
  std::string s[4];
  for (int i = 0; i < 4; ++i) s[i] = listTechs(i).selected();
  std::string techs = IgnoreChosen ? "0" : kept;
  // The list answers the five criteria (the event's table is marked for them alone, and its
  // rows hold still while the dialog is open): asked again for the same five, as the counts
  // ask one after the other, it would be reloaded with the same rows and the same selection.
  // The count is used by no caller.
  std::vector<std::string> asked = {s[0], s[1], s[2], s[3], techs};
  if (asked == techListFor_) return 0;
  int32_t count = 0;
  std::shared_ptr<QorWebTable> table;
  ApplyTechListFiter.Raise(s[0], s[1], s[2], s[3], techs, count, table);
  techListFor_.clear();
  if (table) {
    if (headless_) {
      techSelected_ = listTechnician.SelectedIn(CriterionText::ListingOf(listTechnician, table, 2, 2, 3, 8), kept);
    } else {
      CriterionText::LoadPicker(listTechnician, table, 2, 2, 3, 8);
      listTechnician.Setselected(kept);
    }
    techListFor_ = std::move(asked);
  }
  return count;
}

void frmFilter::chkTechs_Click() {
  const bool on = chkTechs.Value() == forms::vbChecked;
  for (int i = 0; i < 4; ++i) listTechs(i).SetEnabled(on);
  listTechnician.SetEnabled(on);
}

void frmFilter::chkUna_Click() {
  const bool on = chkUna.Value() == forms::vbChecked;
  for (int i = 0; i < 6; ++i) listJobs(i).SetEnabled(on);
}

void frmFilter::cmdOK_Click() {
  OKPressed = true;
  RefreshTechnicianList(false);
  Hide();
}

void frmFilter::Form_Unload(int& Cancel) {
  if (Tag() == "Unload") return;
  Cancel = 1;
  Hide();
}

}  // namespace qor::stavelin
