#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/Translate.h"
#include "Web/Stavelin/Common/modTimeLine.h"

namespace qor::stavelin {

void FMConfiguration::GetConfigRow() {
  if (configRow_) return;
  try {
    std::shared_ptr<QorWebData> data;
    GetConfig.Raise(data);
    if (!data) Raise(err::ObjectVariableNotSet);
    settingsTable_ = data->Exists("FMConfiguration") ? data->Table(Variant("FMConfiguration"))
                                                     : data->AddTable("FMConfiguration", "");
    settingsTable_->SetAutoCreate(true);
    if (settingsTable_->Count() == 0) settingsTable_->AddRowQuick();
    configRow_ = settingsTable_->Row(1);
  } catch (const Error& e) {
    modTimeLine::ReportError(e.Number(), e.Description(), "FMConfiguration.GetConfigRow", translator_, nullptr);
  }
}

void FMConfiguration::Initialize(const std::shared_ptr<QorWebData>& masterData,
                                 const std::shared_ptr<Translate>& translator, const std::string& privileges) {
  configRow_.reset();
  GetConfigRow();
  masterData_ = masterData;
  translator_ = translator;
  privileges_ = privileges;
}

bool FMConfiguration::RuleFlag(const char* column, const char* defaultValue) {
  if (!configRow_) Raise(err::ObjectVariableNotSet);
  return CBool(Variant(configRow_->Field(Variant(column), defaultValue)));
}

bool FMConfiguration::RuleRoutingArea() { return RuleFlag("RuleRoutingArea", "0"); }

bool FMConfiguration::RuleSkills() { return RuleFlag("RuleSkills", "0"); }

}  // namespace qor::stavelin
