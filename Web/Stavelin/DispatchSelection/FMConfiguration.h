#pragma once
// FMConfiguration: the dispatcher's settings, a read-only typed view of the single row of the
// web-data table "FMConfiguration" that the control hands out (GetConfig). The table creates
// missing columns on use: reading a column the row lacks adds it with the reader's default;
// an empty value reads as the default without being stored.
//
// Text forms: numbers (16 or 32 bits, a fraction rounds half to even); rule flags ("1" on,
// "0" off, any number or "True"/"False"); option flags ("0" or "True" yes, any other text no,
// ConfigUtil::ConfigTextIsTrue); tip selections ("1|W1|W2", returned as they stand).
// The rules the model reads it answers as the model's RuleValues. Show opens the settings
// dialog (frmConfiguration) over the row.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"
#include "Web/Stavelin/Model/RuleValues.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

using kit::Translate;

class FMConfiguration : public RuleValues {
 public:
  // Tool-tip selections (defaults "1|B1", "1|T1|T2|T3", "1|W2|W4|W8", "1|W1|W2|W4|W8"). No
  // row raises 91.
  std::string BreakTips();
  std::string TechTips();
  std::string UnassignedTips();
  std::string AssignedTips();
  // Auto-scroll values (1500, 500, 25, 1). No row raises 91; a text that is no number 13; a
  // value outside 32 bits 6.
  int32_t ScrollInitial();
  int32_t ScrollDelay();
  int32_t ScrollThreshold();
  int32_t ScrollScroll();
  // The settings row (nullptr before Initialize or after a failed lookup).
  const std::shared_ptr<QorWebRow>& ConfigRow() const { return configRow_; }
  // Never fail: no row, a text that is no number or a value outside 16 bits reads 0.
  // Defaults: MinDispJobDuration 5, MinTravelMin 5, TipDelay -1, OptSpeed 5, MaxJobs 5,
  // MaxTravel 5, RefreshPeriod 10, NumberOfDays 0.
  int16_t MinDispJobDuration();
  int16_t MinTravelMin();
  int16_t TipDelay();
  int16_t OptSpeed();
  int16_t MaxJobs();
  int16_t MaxTravel();
  // "ComplianceType" (default 0); fails as the other 32-bit numbers.
  int32_t ComplianceType();
  int16_t RefreshPeriod();
  int16_t NumberOfDays();
  // "JeopThreshold" through ConfigUtil::GetConfigValue (default "30", written into an empty
  // field); the leading number of the text, rounded half to even. 0 without a row or leading
  // number; raises 6 outside 16 bits.
  int16_t JeopardyThreshold();
  // Rule flags (defaults: RulePastTime and RuleTimeSlot "1", the others "0"). No row raises
  // 91; a text that is neither a number nor "True"/"False" raises 13.
  bool RuleUnavailable();
  bool RulePastTime();
  bool RuleShift();
  bool RuleTimeSlot();
  bool RuleRoutingArea() override;
  bool RuleSkills() override;
  bool RuleInsert();
  bool RuleMaxJobs();
  bool RuleMaxTravel();
  bool RuleCompleteShift();
  bool RuleCompleteSlot();
  // "Sent" when the option flag "Confirm" (default "0") is yes, otherwise "Error".
  std::string Confirm();
  // Option flags: AutoAck "0", SkillDuration "0", PoolResched "-1", CapacitySupport "-1".
  bool AutoAck();
  bool SkillDuration();
  bool PoolResched();
  // No when the privilege list holds the code "EXTAVLSCHD" (the row is then not read).
  bool CapacitySupport();

  // Raises ConfigChanged.
  void ForceChanged();
  // Fetches the row when none is held and opens the settings dialog modally over Owner (may be
  // nullptr); after OK raises PutConfig, then ConfigChanged. True when OK was pressed. The
  // dialog's failures reach the caller.
  bool Show(forms::Control* Owner);
  // Whether the speed is shown in km/h (the control's regional formats).
  void SetSpeedInKMS(bool on) { speedInKms_ = on; }
  // Keeps the master data, translator and privilege list, fetches the row anew and builds the
  // tool-tip item tables ("TechTips" T1..T11, "WorkOrderTips" W1..W31, "BreakTips" B1..B3,
  // "StatusTips" S1..S7) into TipItemData.
  void Initialize(const std::shared_ptr<QorWebData>& masterData, const std::shared_ptr<Translate>& translator,
                  const std::string& privileges);
  // The tool-tip item tables (nullptr before Initialize).
  const std::shared_ptr<QorWebData>& TipItemData() const { return tipItemData_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  const std::shared_ptr<QorWebTable>& SettingsTable() const { return settingsTable_; }

  // 1: asks the control for the document that holds (or is to hold) the settings table.
  Event<std::shared_ptr<QorWebData>&> GetConfig;
  // 2: after the settings dialog's OK, with the settings table.
  Event<std::shared_ptr<QorWebTable>&> PutConfig;
  // 3: the settings changed.
  Event<> ConfigChanged;

 private:
  // While no row is held: raises GetConfig, takes (or adds) the table "FMConfiguration" with
  // auto-create on and its first row (adding one when it has none). A failure is reported
  // with the error dialog and leaves the row as far as it got.
  void GetConfigRow();
  std::string Text(const char* column, const char* defaultValue);
  bool RuleFlag(const char* column, const char* defaultValue);
  bool OptionFlag(const char* column, const char* defaultValue);
  int32_t Long(const char* column, const char* defaultValue);
  int16_t SafeInteger(const char* column, const char* defaultValue);

  std::shared_ptr<QorWebTable> settingsTable_;
  std::shared_ptr<QorWebRow> configRow_;
  std::shared_ptr<QorWebData> tipItemData_;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<Translate> translator_;
  std::string privileges_;
  bool speedInKms_ = false;
};

}  // namespace qor::stavelin
