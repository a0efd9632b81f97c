/*
 * Gives typed access to the settings row of the dispatch board, each setting with its own default
 * text, and runs the dialog that edits it. GetConfigRow obtains the table through the GetConfig
 * event and keeps its first row; the readers take their text from that row through a few
 * converting helpers. Initialize has to come first, as most readers raise an error while there is
 * no row. Accepted edits leave through PutConfig and are then announced by ConfigChanged.
 */
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"

#include "Framework/QorUtility/Privileges.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchSelection/frmConfiguration.h"

namespace qor::stavelin {

void FMConfiguration::GetConfigRow() {
  // A row already held is used again, so GetConfig is raised once until Initialize drops it. After
  // a failure the row stays null, and the next call tries again.
  if (configRow_) return;
  try {
    std::shared_ptr<QorWebData> data;
    GetConfig.Raise(data);
    if (!data) Raise(err::ObjectVariableNotSet);
    settingsTable_ = data->Exists("FMConfiguration") ? data->Table(Variant("FMConfiguration"))
                                                     : data->AddTable("FMConfiguration", "");
    settingsTable_->SetAutoCreate(true);
    // An empty table gets a blank row, so that Row(1) below exists and every setting falls back on
    // its default.
    if (settingsTable_->Count() == 0) settingsTable_->AddRowQuick();
    configRow_ = settingsTable_->Row(1);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "FMConfiguration.GetConfigRow", translator_, nullptr);
  }
}

void FMConfiguration::Initialize(const std::shared_ptr<QorWebData>& masterData,
                                 const std::shared_ptr<Translate>& translator, const std::string& privileges) {
  // Dropped first, because GetConfigRow would otherwise keep the row of an earlier start.
  configRow_.reset();
  GetConfigRow();
  masterData_ = masterData;
  translator_ = translator;
  privileges_ = privileges;
  tipItemData_ = std::make_shared<QorWebData>();
  // Stands in when no translator was given, as the tip lists need a reference.
  const Translate none;
  const Translate& xlat = translator_ ? *translator_ : none;
  ConfigUtil::BuildTipItemList(xlat, *tipItemData_, "TechTips", 11, "T");
  ConfigUtil::BuildTipItemList(xlat, *tipItemData_, "WorkOrderTips", 31, "W");
  ConfigUtil::BuildTipItemList(xlat, *tipItemData_, "BreakTips", 3, "B");
  ConfigUtil::BuildTipItemList(xlat, *tipItemData_, "StatusTips", 7, "S");
}

void FMConfiguration::ForceChanged() { ConfigChanged.Raise(); }

bool FMConfiguration::Show(forms::Control* Owner) {
  GetConfigRow();
  bool ok = false;
  {
    frmConfiguration dialog;
    ok = dialog.GetConfig(configRow_, tipItemData_, masterData_, translator_, Owner, speedInKms_);
  }
  if (!ok) return false;
  // PutConfig comes before ConfigChanged, so the table has been handed over by the time listeners
  // react. A cancelled dialog raises neither.
  PutConfig.Raise(settingsTable_);
  ConfigChanged.Raise();
  return true;
}

std::string FMConfiguration::Text(const char* column, const char* defaultValue) {
  if (!configRow_) Raise(err::ObjectVariableNotSet);
  return configRow_->Field(Variant(column), defaultValue);
}

// Conversion errors reach the caller here, as they do in Long; SafeInteger is the helper that
// swallows them.
bool FMConfiguration::RuleFlag(const char* column, const char* defaultValue) {
  return CBool(Variant(Text(column, defaultValue)));
}

bool FMConfiguration::OptionFlag(const char* column, const char* defaultValue) {
  return ConfigUtil::ConfigTextIsTrue(Text(column, defaultValue));
}

int32_t FMConfiguration::Long(const char* column, const char* defaultValue) {
  return CLng(Variant(Text(column, defaultValue)));
}

int16_t FMConfiguration::SafeInteger(const char* column, const char* defaultValue) {
  try {
    return CInt(Variant(Text(column, defaultValue)));
  } catch (const Error&) {
    // Text that is no number, or one too large for 16 bits, gives 0 and not the setting's default:
    // MaxJobs "abc" is 0, not 5. A missing row ends here as well, since Text raises inside the
    // try.
    return 0;
  }
}

// The tip defaults are a check state followed by item codes, so "1|T1|T2|T3" selects three tips.
std::string FMConfiguration::BreakTips() { return Text("BreakTips", "1|B1"); }
std::string FMConfiguration::TechTips() { return Text("TechTips", "1|T1|T2|T3"); }
std::string FMConfiguration::UnassignedTips() { return Text("UnassignedTips", "1|W2|W4|W8"); }
std::string FMConfiguration::AssignedTips() { return Text("AssignedTips", "1|W1|W2|W4|W8"); }

int32_t FMConfiguration::ScrollInitial() { return Long("ScrollInitial", "1500"); }
int32_t FMConfiguration::ScrollDelay() { return Long("ScrollDelay", "500"); }
int32_t FMConfiguration::ScrollThreshold() { return Long("ScrollThreshold", "25"); }
int32_t FMConfiguration::ScrollScroll() { return Long("ScrollScroll", "1"); }

int16_t FMConfiguration::MinDispJobDuration() { return SafeInteger("MinDispJobDuration", "5"); }
int16_t FMConfiguration::MinTravelMin() { return SafeInteger("MinTravelMin", "5"); }
int16_t FMConfiguration::TipDelay() { return SafeInteger("TipDelay", "-1"); }
int16_t FMConfiguration::OptSpeed() { return SafeInteger("OptSpeed", "5"); }
int16_t FMConfiguration::MaxJobs() { return SafeInteger("MaxJobs", "5"); }
int16_t FMConfiguration::MaxTravel() { return SafeInteger("MaxTravel", "5"); }
int32_t FMConfiguration::ComplianceType() { return Long("ComplianceType", "0"); }
int16_t FMConfiguration::RefreshPeriod() { return SafeInteger("RefreshPeriod", "10"); }
int16_t FMConfiguration::NumberOfDays() { return SafeInteger("NumberOfDays", "0"); }

int16_t FMConfiguration::JeopardyThreshold() {
  // Without a row the result is 0, where Text would raise.
  if (!configRow_) return 0;
  const std::string text = ConfigUtil::GetConfigValue(configRow_.get(), "JeopThreshold", "30", false);
  // Val reads the leading number ("45 minutes" is 45, "abc" 0); CInt rounds half to even and
  // raises 6 outside 16 bits.
  return CInt(Val(text));
}

bool FMConfiguration::RuleUnavailable() { return RuleFlag("RuleUnavailable", "0"); }
bool FMConfiguration::RulePastTime() { return RuleFlag("RulePastTime", "1"); }
bool FMConfiguration::RuleShift() { return RuleFlag("RuleShift", "0"); }
bool FMConfiguration::RuleTimeSlot() { return RuleFlag("RuleTimeSlot", "1"); }
bool FMConfiguration::RuleRoutingArea() { return RuleFlag("RuleRoutingArea", "0"); }
bool FMConfiguration::RuleSkills() { return RuleFlag("RuleSkills", "0"); }
bool FMConfiguration::RuleInsert() { return RuleFlag("RuleInsert", "0"); }
bool FMConfiguration::RuleMaxJobs() { return RuleFlag("RuleMaxJobs", "0"); }
bool FMConfiguration::RuleMaxTravel() { return RuleFlag("RuleMaxTravel", "0"); }
bool FMConfiguration::RuleCompleteShift() { return RuleFlag("RuleCompleteShift", "0"); }
bool FMConfiguration::RuleCompleteSlot() { return RuleFlag("RuleCompleteSlot", "0"); }

// Callers get a word and not a flag: "Sent" when the option is on, otherwise "Error", which is
// also the default.
std::string FMConfiguration::Confirm() { return OptionFlag("Confirm", "0") ? "Sent" : "Error"; }
bool FMConfiguration::AutoAck() { return OptionFlag("AutoAck", "0"); }
bool FMConfiguration::SkillDuration() { return OptionFlag("SkillDuration", "0"); }
bool FMConfiguration::PoolResched() { return OptionFlag("PoolResched", "-1"); }

// The privilege is tested before the row is read, so with EXTAVLSCHD the answer is false even when
// no settings were loaded.
bool FMConfiguration::CapacitySupport() {
  // The available-schedule search and quota rescheduling are never active together.
  if (HasPrivilege(privileges_, "EXTAVLSCHD")) return false;
  return OptionFlag("CapacitySupport", "-1");
}

}  // namespace qor::stavelin
