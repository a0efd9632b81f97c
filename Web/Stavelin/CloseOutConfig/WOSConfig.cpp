#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"

#include <utility>

#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"

namespace qor::stavelin {

namespace {

// The close-out's built-in survey fields, added to the business unit's "MCAField" rows.
constexpr const char* kSurveyFields[][3] = {
    {"SurveyName", "SurvayName",
     "Application=FM|Required=0|Table=Survey|Size=0|Where=Survey:SurveyName|MasterTable=Survey|Key=SurveyName|"
     "Category=Regular"},
    {"SurveyText", "SurveyText",
     "Application=FM|Required=1|Table=Survey|Size=30|Where=Survey:SurveyName|MasterTable=Survey|Key=SurveyName|"
     "Category=Regular"},
    {"SurveyValue", "SurveyValue",
     "Application=FM|Required=1|Table=Survey|Size=30|Where=Survey:SurveyName|MasterTable=Survey|Key=SurveyName|"
     "Category=Combo"},
    {"SurveyExpectedValues", "SurveyExpectedValues",
     "Application=FM|Required=0|Table=Survey|Size=0|Where=Survey:SurveyName|MasterTable=Survey|Key=SurveyName|"
     "DBDisplay=Survey:SurveyText|Display=SurveyQuestion:Text|Category=Combo"},
};

// A collection of one master table: Item(row) added under Key(row), the first row of a key
// winning; a row that does not read is passed over, a missing table leaves it empty.
template <class T, class K, class I>
std::shared_ptr<Collection<T>> CodesOf(const std::shared_ptr<QorWebTable>& table, K key, I item) {
  auto codes = std::make_shared<Collection<T>>();
  if (!table) return codes;
  for (int32_t i = 1; i <= table->Count(); ++i) {
    TryStep([&] {
      auto row = table->Row(i);
      codes->TryAdd(item(row), key(*row));
    });
  }
  return codes;
}

std::shared_ptr<QorWebTable> TableOf(QorWebData& data, const char* name) {
  std::shared_ptr<QorWebTable> table;
  TryStep([&] { table = data.Table(Variant(name)); });
  return table;
}

}  // namespace

WOSConfig::WOSConfig(std::shared_ptr<const kit::ControlContext> Context)
    : context_(std::move(Context)),
      tableList_(
          "MCAOption,MCAParameter,MCARule,MCARuleInvoke,MCAField,MCAFieldEdit,MCADataType,MCAScreen,MCAScreenSetup,"
          "SurveyQuestions"),
      data_(std::make_shared<WOSData>(context_)) {
  for (const char* name : {"JobDetail", "JobSubscriber", "EventTimes", "NDXOEventTimes", "WorkOrderStatus"}) {
    activityTables_.Add("WO", name);
  }
  for (const auto& [name, table] : std::initializer_list<std::pair<const char*, const char*>>{
           {"JobTaskList", "Task"}, {"EquipmentList", "Equipment"}, {"MaterialList", "Material"},
           {"PaymentsList", "Payments"}, {"ServicesList", "Services"}, {"CommentsList", "Comments"},
           {"FaultsList", "Faults"}, {"FixesList", "Fixes"}, {"FindingsList", "Findings"}, {"TasksList", "Tasks"},
           {"ProblemsList", "Problems"}, {"Survey", "Survey"}, {"SignalMeasureList", "SignalMeasure"}}) {
    activityTables_.Add(table, name);
  }
  for (const auto& [name, category] : std::initializer_list<std::pair<const char*, int32_t>>{
           {"CargoDataDetail", 1}, {"CargoDataCustomer", 1}, {"EventTimes", 1}, {"NDXOEventTimes", 1},
           {"Materials", 3}, {"Payments", 4}, {"Equipment", 2}, {"Services", 5}, {"Comment", 6}, {"Survey", 13},
           {"Faults", 7}, {"Findings", 8}, {"Fixes", 9}, {"Problems", 10}, {"Tasks", 11}, {"SignalMeasure", 14}}) {
    cargoCategories_.Add(category, name);
  }
}

void WOSConfig::CreateSMS(QorWebTable* Table) {
  smsColl_.Clear();
  if (!Table) return;
  TryStep([&] {
    for (int32_t i = 1; i <= Table->Count(); ++i) {
      TryStep([&] {
        auto row = Table->Row(i);
        smsColl_.TryAdd(row->Field(Variant("BUID")), row->Field(Variant("SMSID")));
      });
    }
  });
}

bool WOSConfig::Initialize(const std::string& Key, const std::string& StatusCode, const std::string& AppCode,
                           WOSBuidMD& Cache, std::shared_ptr<kit::Translate> Translator,
                           std::shared_ptr<Workorder> WorkOrder, const std::shared_ptr<QorWebTable>& Equipment,
                           const std::shared_ptr<QorWebTable>& Material,
                           const std::shared_ptr<QorWebTable>& ExpectedMaterial,
                           const std::shared_ptr<QorWebTable>& Payments,
                           const std::shared_ptr<QorWebTable>& Services,
                           const std::shared_ptr<QorWebTable>& Comments,
                           const std::shared_ptr<QorWebTable>& ProcessingCodes,
                           const std::shared_ptr<QorWebTable>& Survey,
                           const std::shared_ptr<QorWebTable>& SignalMeasure,
                           const std::shared_ptr<QorWebTable>& Tasks) {
  // Without an order the close-out has no order's values (its data then fails to load).
  workOrder_ = WorkOrder ? std::move(WorkOrder) : std::make_shared<Workorder>();
  xlat_ = std::move(Translator);
  // The last close-out's own field copies belong to it (and maybe to another business unit).
  ownFields_.Clear();
  WOSCodeTexts procTableColl;
  if (!LoadMasterTables(Key, Cache, procTableColl)) return false;

  screenList_ = std::make_shared<WOSScreenList>();
  ruleList_ = std::make_shared<WOSRuleList>();
  activityList_ = std::make_shared<WOSActivityList>();
  ruleFlds_.Clear();
  const bool allowDuplicates = Option("AllowDuplicateProcCode", true);
  TryStep([&] {
    data_->Initialize(md_, workOrder_->WOTable(), Equipment, Material, ExpectedMaterial, Payments, Services, Comments,
                      ProcessingCodes, Survey, SignalMeasure, Tasks, StatusCode, procTableColl, allowDuplicates);
  });
  TryStep([&] { BuildScreens(StatusCode); });
  TryStep([&] { BuildActivities(); });
  TryStep([&] { BuildRules(StatusCode, AppCode); });
  const std::string times = StatusCode == "CP" ? "EventTimes" : "NDXOEventTimes";
  const bool prefill = Option("AllowPrefillAct", true);
  TryStep([&] {
    if (!activityList_->Exists(Variant(times))) return;
    const auto& screen = activityList_->item(Variant(times))->ListScreen();
    data_->calculateDateTime(StatusCode, *screen->fields(), prefill);
  });
  return true;
}

bool WOSConfig::LoadMasterTables(const std::string& Key, WOSBuidMD& Cache, WOSCodeTexts& ProcTableColl) {
  if (!Cache.Exists(Variant(Key))) return false;
  const std::shared_ptr<WOSBuid> entry = Cache.item(Variant(Key));
  const std::shared_ptr<QorWebData> master = entry->MD();
  if (!master) return false;
  bool failed = false;
  md_ = master;
  if (entry->MCAFlag()) {
    parameterColl_ = entry->ParameterColl();
    optionColl_ = entry->OptionColl();
    screenColl_ = entry->ScreenColl();
    ruleColl_ = entry->RuleColl();
    masterFieldList_ = entry->MasterFieldList();
    fieldEditColl_ = entry->FieldEditColl();
    dataTypeColl_ = entry->DataTypeColl();
    // The requirement follows the key's own option, also when its collections come from the cache.
    equipLocReqd_ = Option("EquipLocReqd", false);
  } else {
    FullLoad(Key, Cache, *master, failed);
  }
  if (!TryStep([&] { ruleInvoke_ = master->Table(Variant("MCARuleInvoke")); })) failed = true;
  if (!TryStep([&] { screenSetup_ = master->Table(Variant("MCAScreenSetup")); })) failed = true;
  ProcTableColl = entry->ProcTableColl();
  return !failed;
}

void WOSConfig::FullLoad(const std::string& Key, WOSBuidMD& Cache, QorWebData& MasterData, bool& Failed) {
  const auto options = TableOf(MasterData, "MCAOption");
  const auto parameters = TableOf(MasterData, "MCAParameter");
  const auto screens = TableOf(MasterData, "MCAScreen");
  const auto rules = TableOf(MasterData, "MCARule");
  const auto fields = TableOf(MasterData, "MCAField");
  const auto edits = TableOf(MasterData, "MCAFieldEdit");
  const auto dataTypes = TableOf(MasterData, "MCADataType");
  if (fields) TryStep([&] { AppendSurveyFields(*fields); });

  const auto text = [](const char* column) {
    return [column](const std::shared_ptr<QorWebRow>& r) { return r->Field(Variant(column)); };
  };
  const auto code = [](QorWebRow& r) { return r.Field(Variant("code")); };
  optionColl_ = CodesOf<bool>(options, code, [](const std::shared_ptr<QorWebRow>& r) {
    return r->Field(Variant("Enabled")) == "1";
  });
  parameterColl_ = CodesOf<std::string>(parameters, code, text("value"));
  ruleColl_ = CodesOf<std::string>(rules, code, text("Definition"));
  fieldEditColl_ = CodesOf<std::shared_ptr<QorWebRow>>(
      edits, [](QorWebRow& r) { return Trim(r.Field(Variant("code"))); },
      [](const std::shared_ptr<QorWebRow>& r) { return r; });
  dataTypeColl_ = CodesOf<std::string>(dataTypes, code, text("Definition"));
  // A load that fails part-way never relaxes the requirement: only a readable option sets it.
  if (options) equipLocReqd_ = Option("EquipLocReqd", false);
  try {
    CreateField(MasterData);
  } catch (const Error& e) {
    Err().Set(e);
    Failed = true;
  }
  WOSSplitDefinition definition;
  screenColl_ = std::make_shared<WOSCodeTexts>();
  if (screens) {
    for (int32_t i = 1; i <= screens->Count(); ++i) {
      TryStep([&] {
        auto row = screens->Row(i);
        const std::string text1 = row->Field(Variant("Definition1"));
        if (definition.ParseDefinition(text1)) screenColl_->TryAdd(text1, row->Field(Variant("code")));
      });
    }
  }
  if (!TryStep([&] {
        Cache.UpdateBuid(Key, xlat_, true, parameterColl_, optionColl_, ruleColl_, fieldEditColl_, screenColl_,
                         dataTypeColl_, masterFieldList_);
      })) {
    Failed = true;
  }
}

void WOSConfig::AppendSurveyFields(QorWebTable& Fields) const {
  for (const auto& survey : kSurveyFields) {
    auto row = Fields.AddRow();
    row->SetField(Variant("Code"), survey[0]);
    row->SetField(Variant("Desc"), survey[1]);
    row->SetField(Variant("Type"), "Regular");
    row->SetField(Variant("Definition1"), survey[2]);
  }
}

bool WOSConfig::Option(const std::string& Code, bool Absent) const {
  const bool* flag = optionColl_->Lookup(Code);
  return flag ? *flag : Absent;
}

std::string WOSConfig::Parameter(const std::string& Code) const {
  const std::string* value = parameterColl_->Lookup(Code);
  return value ? *value : std::string();
}

int32_t WOSConfig::MasterRows(const std::string& Table) const {
  int32_t rows = 0;
  TryStep([&] {
    if (md_ && md_->Exists(Table)) rows = md_->Table(Variant(Table))->Count();
  });
  return rows;
}

std::string WOSConfig::GetCaption(const std::string& Key) const {
  if (!xlat_) return Key.empty() ? "###UNKNOWN-WOS-###" : Key;
  return xlat_->Phrase("WOS-" + Key, Key);
}

}  // namespace qor::stavelin
