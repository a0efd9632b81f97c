#include "Web/Stavelin/DispatchSelection/FMFilter.h"

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/CriterionText.h"
#include "Web/Stavelin/DispatchSelection/frmFilter.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

constexpr const char* kFilterConfigColumns = "buid,buids,role,key1,key2,techs,jobtype,jobclass,routingarea,wkey1,wkey2";
constexpr const char* kFilterConfigDefault = "0,0,0,0,0,0,0,0,0,0,0";
// A layout of an earlier release, replaced by the current one.
constexpr int32_t kOutdatedColumnCount = 10;

// The criteria of each table kind, in the order they are examined: criteria column, row field.
struct FilterCriterion {
  const char* column;
  const char* field;
};
constexpr FilterCriterion kTechCriteria[] = {
    {"buids", "buid"}, {"role", "role"}, {"key1", "key1"}, {"key2", "key2"}, {"techs", "login"}};
constexpr FilterCriterion kJobCriteria[] = {{"buid", "buids"},       {"jobtype", "jobtype"}, {"jobclass", "jobclass"},
                                      {"routingarea", "routingarea"}, {"wkey1", "key1"},  {"wkey2", "key2"}};

// A table of FilterData made anew: an older one of the same name goes first, so a lookup by
// name finds the new one.
std::shared_ptr<QorWebTable> NewFilterTable(QorWebData& data, const std::string& name, const std::string& columns) {
  if (data.Exists(name)) data.RemoveTable(Variant(name));
  return data.AddTable(name, columns);
}

// Appends a row of the values in column order, encoded as a row's field writes encode them
// (a value holding a comma or markup stays one value): the same row text, written once rather
// than again at every field. A filter table is new and nobody listens for its rows, so no row
// object is made. The line is the filter's, kept as the optional the table takes, so that no
// copy of it is made to pass it and its room serves the next row.
void FillFilterRow(QorWebTable& table, std::optional<std::string>& line,
                   std::initializer_list<std::string_view> values) {
  line->clear();
  for (const std::string_view& value : values) {
    if (&value != values.begin()) line->push_back(',');
    FieldCodec::AppendField(*line, value);
  }
  table.AddRowQuick(line);
}

// One code table ("code,desc"): each code once, with the description of its first appearance.
class FilterCodeTable {
 public:
  FilterCodeTable(QorWebData& data, const char* name, bool keepEmpty, std::optional<std::string>& line)
      : table_(NewFilterTable(data, name, "code,desc")), keepEmpty_(keepEmpty), line_(line) {}
  void Add(const std::string& code, const std::string& desc) {
    Add(code, [&desc] { return desc; });
  }
  // The description is read only for a code the table does not hold yet: the orders of a
  // load share a few codes.
  template <std::invocable Desc>
  void Add(const std::string& code, Desc&& desc) {
    if ((code.empty() && !keepEmpty_) || !CriterionText::CodeAllowed(code) || seen_.contains(code)) return;
    const std::string text = desc();
    seen_.insert(code);
    FillFilterRow(*table_, line_, {code, text});
  }

 private:
  std::shared_ptr<QorWebTable> table_;
  bool keepEmpty_;
  std::optional<std::string>& line_;
  std::unordered_set<std::string> seen_;
};

// Runs each step of building one row in its own try: a step that fails is skipped. A template,
// so that each row's steps are called in place rather than each wrapped in a function object.
template <std::invocable Step>
void FilterRowStep(Step&& step) {
  try {
    step();
  } catch (const Error&) {
    // The row keeps the fields gathered so far; the next step goes on.
  }
}

void MarkFilterTable(QorWebTable& table, QorWebRow& criteria, const FilterCriterion* begin, const FilterCriterion* end,
                 int32_t& count) {
  struct Active {
    std::string field;
    std::vector<std::string> parts;
  };
  std::vector<Active> active;
  for (const FilterCriterion* c = begin; c != end; ++c) {
    std::vector<std::string> parts = Split(criteria.Field(Variant(c->column)), "|");
    // An empty criterion text has no check state to read.
    if (parts.empty()) Raise(err::SubscriptOutOfRange, "FMFilter");
    if (CriterionText::Active(parts)) active.push_back({c->field, std::move(parts)});
  }
  // One row object serves the walk, bound to each row in turn as the table's Row binds a new
  // one: the walk keeps no row, and nothing listens for the rows of a filter table.
  QorWebRow row;
  static const Variant kHide("hide");
  const std::shared_ptr<TableWrapper>& wrapper = table.Wrapper();
  for (int32_t i = 1; i <= table.Count(); ++i) {
    const dom::Node element = wrapper->RowAt(i);
    if (!element) Raise(kWebDataErrors, qorwderrTableInvalidRow);
    row.BindRow(element, wrapper, i);
    bool hidden = false;
    for (const Active& a : active) {
      if (hidden) break;
      hidden = !CriterionText::Allows(a.parts, row.Field(Variant(a.field)));
    }
    row.SetField(kHide, hidden ? "1" : "");
    if (!hidden) ++count;
  }
}

}  // namespace

void FMFilter::Report(const std::string& step, int32_t number, const std::string& description) const {
  frmError::ReportError(number, description, "FMFilter." + step, translator_, nullptr);
}

void FMFilter::Initialize(std::shared_ptr<FSR>& Pool, std::shared_ptr<FSRList>& FSRs, bool& Full,
                          std::shared_ptr<QorWebData>& ProfileData, std::shared_ptr<QorWebData>& MasterData,
                          std::shared_ptr<Translate>& Translator, bool Reloading) {
  const char* note = "";
  try {
    filterData_ = std::make_shared<QorWebData>();
    pool_ = Pool;
    allFsrs_ = FSRs;
    profileData_ = ProfileData;
    masterData_ = MasterData;
    translator_ = Translator;
    if (Full) {
      if (pool_) LoadJobs(*pool_);
      InitFilterConfig();
      poolFiltering_ = false;
      techFiltering_ = false;
      if (allFsrs_) FilterFsrs(*allFsrs_, lastFiltered_);
    } else {
      // A refresh before any first load has no criteria yet: they start as on a first load.
      if (!appliedRow_) InitFilterConfig();
      if (pool_) FilterPool(*pool_);
      if (allFsrs_) FilterFsrs(*allFsrs_, lastFiltered_);
      RaiseChanged(Reloading);
    }
    if (!appliedRow_) return;
    note = " Debug Before FilterForm";
    {
      frmFilter form;
      Connect(form);
      form.GetCurrentFilters(*filterData_, *appliedRow_);
    }
    note = " Debug After FilterForm";
  } catch (const Error& e) {
    Report("Initialize", e.Number(), e.Description() + note);
  }
}

void FMFilter::InitFilterConfig() {
  // A load without a settings profile keeps its criteria in a document of its own.
  if (!profileData_) profileData_ = std::make_shared<QorWebData>();
  QorWebData& profile = *profileData_;
  if (profile.Exists("FilterConfig")) {
    auto table = profile.Table(Variant("FilterConfig"));
    // An outdated layout, or one without both rows, is made anew.
    if (table->ColumnCount() != kOutdatedColumnCount && table->Count() >= 2) {
      filterConfig_ = table;
      appliedRow_ = table->Row(1);
      workingRow_ = table->Row(2);
      return;
    }
    profile.RemoveTable(Variant("FilterConfig"));
  }
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew("FilterConfig", kFilterConfigColumns);
  table->AddRow(Variant(kFilterConfigDefault));
  table->AddRow(Variant(kFilterConfigDefault));
  filterConfig_ = profile.InsertTable(table);
  appliedRow_ = filterConfig_->Row(1);
  workingRow_ = filterConfig_->Row(2);
}

std::shared_ptr<FSRList> FMFilter::LastFilteredFsrs() const { return techFiltering_ ? lastFiltered_ : allFsrs_; }

void FMFilter::SetTechFiltering(bool on) {
  if (on == techFiltering_) return;
  techFiltering_ = on;
  RaiseChanged(false);
}

void FMFilter::SetPoolFiltering(bool on) {
  if (on == poolFiltering_) return;
  poolFiltering_ = on;
  if (pool_) UnloadJobs(*pool_);
  RaiseChanged(false);
}

void FMFilter::ForceRefilter() { RaiseChanged(false); }

void FMFilter::RaiseChanged(bool reloading) { FilterChanged.Raise(reloading); }

void FMFilter::Show(forms::Control* Owner, bool& OK) {
  OK = false;
  if (!filterData_ || !appliedRow_) Raise(err::ObjectVariableNotSet, "FMFilter");
  {
    frmFilter form;
    Connect(form);
    form.GetFilters(Owner, *filterData_, *appliedRow_, poolFiltering_, techFiltering_, translator_, OK);
  }
  if (!OK) return;
  if (allFsrs_) FilterFsrs(*allFsrs_, lastFiltered_);
  if (pool_) UnloadJobs(*pool_);
  RaiseChanged(false);
}

void FMFilter::Connect(frmFilter& form) {
  form.ApplyTechFilter.Connect(
      [this](std::string& a, std::string& b, std::string& c, std::string& d, int32_t& n) {
        FilterForm_ApplyTechFilter(a, b, c, d, n);
      });
  form.ApplyTechListFiter.Connect([this](std::string& a, std::string& b, std::string& c, std::string& d,
                                         std::string& t, int32_t& n, std::shared_ptr<QorWebTable>& table) {
    FilterForm_ApplyTechListFiter(a, b, c, d, t, n, table);
  });
  form.ApplyPoolFilter.Connect([this](std::string& a, std::string& b, std::string& c, std::string& d,
                                      std::string& e, std::string& f, int32_t& n) {
    FilterForm_ApplyPoolFilter(a, b, c, d, e, f, n);
  });
}

void FMFilter::FilterForm_ApplyTechFilter(std::string& buid, std::string& role, std::string& key1, std::string& key2,
                                          int32_t& count) {
  QorWebRow& row = *workingRow_;
  row.SetField(Variant("buids"), buid);
  row.SetField(Variant("role"), role);
  row.SetField(Variant("key1"), key1);
  row.SetField(Variant("key2"), key2);
  FilterTechTable(*filterData_->Table(Variant("Techs")), row, count);
}

void FMFilter::FilterForm_ApplyTechListFiter(std::string& buid, std::string& role, std::string& key1,
                                             std::string& key2, std::string& techs, int32_t& count,
                                             std::shared_ptr<QorWebTable>& table) {
  workingRow_->SetField(Variant("techs"), techs);
  FilterForm_ApplyTechFilter(buid, role, key1, key2, count);
  table = filterData_->Table(Variant("Techs"));
}

void FMFilter::FilterForm_ApplyPoolFilter(std::string& jobType, std::string& jobClass, std::string& area,
                                          std::string& key1, std::string& key2, std::string& buid, int32_t& count) {
  QorWebRow& row = *workingRow_;
  row.SetField(Variant("jobtype"), jobType);
  row.SetField(Variant("jobclass"), jobClass);
  row.SetField(Variant("routingarea"), area);
  row.SetField(Variant("wkey1"), key1);
  row.SetField(Variant("wkey2"), key2);
  row.SetField(Variant("buid"), buid);
  FilterJobTable(*filterData_->Table(Variant("Jobs")), row, count);
}

void FMFilter::FilterTechTable(QorWebTable& Table, QorWebRow& Criteria, int32_t& Count) {
  Count = 0;
  try {
    MarkFilterTable(Table, Criteria, std::begin(kTechCriteria), std::end(kTechCriteria), Count);
  } catch (const Error& e) {
    Count = 0;
    Report("FilterTechTable", e.Number(), e.Description());
  }
}

void FMFilter::FilterJobTable(QorWebTable& Table, QorWebRow& Criteria, int32_t& Count) {
  Count = 0;
  try {
    MarkFilterTable(Table, Criteria, std::begin(kJobCriteria), std::end(kJobCriteria), Count);
  } catch (const Error& e) {
    Count = 0;
    Report("FilterJobTable", e.Number(), e.Description());
  }
}

void FMFilter::FilterFsrs(FSRList& List, std::shared_ptr<FSRList>& Result) {
  Result.reset();
  try {
    LoadFsrs(List);
    if (!appliedRow_) Raise(err::ObjectVariableNotSet, "FMFilter");
    int32_t count = 0;
    FilterTechTable(*filterData_->Table(Variant("Techs")), *appliedRow_, count);
    UnloadFsrs(List, Result);
  } catch (const Error& e) {
    Report("FilterFsrs", e.Number(), e.Description());
  }
}

void FMFilter::FilterPool(IRoute& Route) {
  try {
    LoadJobs(Route);
    if (!appliedRow_) Raise(err::ObjectVariableNotSet, "FMFilter");
    int32_t count = 0;
    FilterJobTable(*filterData_->Table(Variant("Jobs")), *appliedRow_, count);
    UnloadJobs(Route);
  } catch (const Error& e) {
    Report("FilterPool", e.Number(), e.Description());
  }
}

void FMFilter::LoadFsrs(FSRList& list) {
  auto techs = NewFilterTable(*filterData_, "Techs", "uid,login,name,buid,role,key1,key2,hide");
  try {
    FilterCodeTable buid(*filterData_, "BUID", true, rowLine_), role(*filterData_, "Role", false, rowLine_),
        key1(*filterData_, "UserKey1", false, rowLine_), key2(*filterData_, "UserKey2", false, rowLine_);
    for (int32_t i = 1; i <= list.Count(); ++i) {
      std::shared_ptr<FSR> fsr = list.item(i);
      FillFilterRow(*techs, rowLine_,
                    {fsr->UniqueID(), fsr->LoginID(), fsr->FirstName() + " " + fsr->LastName(), fsr->BUID(),
                     fsr->Role(), fsr->Key1(), fsr->Key2(), ""});
      FilterRowStep([&] { buid.Add(fsr->BUID(), fsr->BUID().empty() ? "" : fsr->BUIDDesc()); });
      FilterRowStep([&] { role.Add(fsr->Role(), fsr->RoleDesc()); });
      FilterRowStep([&] { key1.Add(fsr->Key1(), fsr->Key1Desc()); });
      FilterRowStep([&] { key2.Add(fsr->Key2(), fsr->Key2Desc()); });
    }
  } catch (const Error& e) {
    Report("LoadFsrs", e.Number(), e.Description());
  }
}

void FMFilter::LoadJobs(IRoute& route) {
  auto jobs = NewFilterTable(*filterData_, "Jobs", "uid,buids,jobtype,jobclass,routingarea,key1,key2,hide");
  try {
    FilterCodeTable buids(*filterData_, "Buids", false, rowLine_), type(*filterData_, "JobType", false, rowLine_),
        cls(*filterData_, "JobClass", false, rowLine_), area(*filterData_, "RoutingArea", false, rowLine_),
        key1(*filterData_, "WorkOrderKey1", false, rowLine_), key2(*filterData_, "WorkOrderKey2", false, rowLine_);
    // The six codes as BUID(), JobType(), JobClass(), RoutingArea(), Key1() and Key2() read
    // them, in that order, as one run (the orders of a load share their columns).
    Workorder::ColumnTexts codeColumns{"BUID", "JobType", "JobClass", "RoutingAreaCode", "Key1", "Key2"};
    std::string codes[6];
    for (RouteEntityRef e = route.First(); e; e = e->RouteNext()) {
      Workorder* const order = dynamic_cast<Workorder*>(e.get());
      if (!order) Raise(err::TypeMismatch, "FMFilter");
      // Each code is read once, for the row and for its code table; a description only when
      // its code table asks for it.
      codeColumns.Read(*order, codes);
      const std::string &buid = codes[0], &jobType = codes[1], &jobClass = codes[2], &routingArea = codes[3],
                        &orderKey1 = codes[4], &orderKey2 = codes[5];
      FillFilterRow(*jobs, rowLine_, {order->UniqueID(), buid, jobType, jobClass, routingArea, orderKey1, orderKey2, ""});
      FilterRowStep([&] { buids.Add(buid, [&] { return order->BUIDDesc(); }); });
      FilterRowStep([&] { type.Add(jobType, [&] { return order->JobTypeDesc(); }); });
      FilterRowStep([&] { cls.Add(jobClass, [&] { return order->JobClassDesc(); }); });
      FilterRowStep([&] { area.Add(routingArea, [&] { return order->RoutingAreaDesc(); }); });
      FilterRowStep([&] { key1.Add(orderKey1, [&] { return order->Key1Desc(); }); });
      FilterRowStep([&] { key2.Add(orderKey2, [&] { return order->Key2Desc(); }); });
    }
  } catch (const Error& e) {
    Report("LoadJobs", e.Number(), e.Description());
  }
}

void FMFilter::UnloadJobs(IRoute& route) {
  try {
    route.SortClear();
    auto jobs = filterData_ && filterData_->Exists("Jobs") ? filterData_->Table(Variant("Jobs")) : nullptr;
    int32_t i = 1;
    for (RouteEntityRef e = route.First(); e; e = e->RouteNext(), ++i) {
      // Without filter tables (before the first load) every order is listed.
      const bool hidden = poolFiltering_ && jobs && i <= jobs->Count() && jobs->Row(i)->Field(Variant("hide")) == "1";
      if (!hidden) route.SortAdd(e);
    }
  } catch (const Error& e) {
    Report("UnloadJobs", e.Number(), e.Description());
  }
}

void FMFilter::UnloadFsrs(FSRList& list, std::shared_ptr<FSRList>& result) {
  try {
    auto techs = filterData_->Table(Variant("Techs"));
    auto visible = std::make_shared<FSRList>();
    // One row object serves the walk, bound to each row in turn as the table's Row binds a new
    // one: the walk only reads.
    QorWebRow row;
    static const Variant kHide("hide");
    const std::shared_ptr<TableWrapper>& wrapper = techs->Wrapper();
    for (int32_t i = 1; i <= techs->Count() && i <= list.Count(); ++i) {
      const dom::Node element = wrapper->RowAt(i);
      if (!element) Raise(kWebDataErrors, qorwderrTableInvalidRow);
      row.BindRow(element, wrapper, i);
      if (row.Field(kHide) != "1") visible->Add(list.item(i));
    }
    result = visible;
  } catch (const Error& e) {
    result.reset();
    Report("UnloadFsrs", e.Number(), e.Description());
  }
}

}  // namespace qor::stavelin
