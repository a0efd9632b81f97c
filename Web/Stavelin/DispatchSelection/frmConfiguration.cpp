#include "Web/Stavelin/DispatchSelection/frmConfiguration.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/Stavelin/DispatchSelection/CriterionText.h"
#include "Web/Stavelin/DispatchSelection/DialogTabs.h"

namespace qor::stavelin {

namespace {

// The number boxes saved with their text as typed, in loading and saving order: column, the
// default held in the box's tag, the longest input, the largest and the smallest value (0:
// none). A scroll setting or a travel speed of 0 would stop the board's auto-scroll or make
// every route endless, so those start at 1.
struct ConfigNumberBox {
  forms::TextBox frmConfiguration::*box;
  const char* column;
  const char* tag;
  int longest;
  int largest;
  int smallest;
};
constexpr ConfigNumberBox kConfigNumbers[] = {
    {&frmConfiguration::txtRefreshPeriod, "RefreshPeriod", "10", 3, 120, 0},
    // Four places, so the largest value can be typed and shown.
    {&frmConfiguration::txtJeopThresh, "JeopThreshold", "30", 4, 1440, 0},
    {&frmConfiguration::txtMinDur, "MinDispJobDuration", "0", 3, 60, 0},
    {&frmConfiguration::txtMinTravel, "MinTravelMin", "5", 3, 0, 0},
    {&frmConfiguration::txtOptSpeed, "OptSpeed", "30", 3, 0, 1},
    {&frmConfiguration::txtMaxJobs, "MaxJobs", "5", 3, 0, 0},
    {&frmConfiguration::txtMaxTravel, "MaxTravel", "15", 3, 0, 0},
    {&frmConfiguration::txtScrollInitial, "ScrollInitial", "1500", 4, 0, 1},
    {&frmConfiguration::txtScrollDelay, "ScrollDelay", "500", 4, 0, 1},
    {&frmConfiguration::txtScrollThreshold, "ScrollThreshold", "15", 2, 100, 1},
    {&frmConfiguration::txtScrollScroll, "ScrollScroll", "1", 1, 9, 1},
};
constexpr int kTipDelayLargest = 10000;

// The rule boxes: column and design caption.
struct ConfigRuleBox {
  const char* column;
  const char* caption;
};
constexpr ConfigRuleBox kConfigRules[11] = {
    {"RulePastTime", "Cannot Assign to Past"},   {"RuleTimeSlot", "Start in Time Slot"},
    {"RuleRoutingArea", "Routing Areas"},        {"RuleSkills", "Skills"},
    {"RuleInsert", "Disallow Overbooking"},      {"RuleMaxJobs", "Max # Jobs:"},
    {"RuleMaxTravel", "Max Travel from Start"},  {"RuleCompleteShift", "Complete in Shift"},
    {"RuleCompleteSlot", "Complete in Time Slot"}, {"RuleShift", "Start in Shift"},
    {"RuleUnavailable", "Disallow Unavailable"},
};

// The tip lists: item table and column.
struct ConfigTipList {
  const char* table;
  const char* column;
};
constexpr ConfigTipList kConfigTips[4] = {{"WorkOrderTips", "AssignedTips"},
                              {"WorkOrderTips", "UnassignedTips"},
                              {"TechTips", "TechTips"},
                              {"BreakTips", "BreakTips"}};

// The option flags: "0" yes, "-1" no.
struct ConfigOptionFlag {
  forms::CheckBox frmConfiguration::*box;
  const char* column;
  const char* defaultValue;
};
constexpr ConfigOptionFlag kConfigOptions[] = {
    {&frmConfiguration::chkConfirm, "Confirm", "0"},
    {&frmConfiguration::chkAutoAck, "AutoAck", "0"},
    {&frmConfiguration::chkReschedule, "PoolResched", "-1"},
    {&frmConfiguration::chkSkillDuration, "SkillDuration", "0"},
};

// The digits of Text in order, at most Largest (0: no limit) written in digits.
std::string ConfigDigits(const std::string& text, int largest) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (largest > 0 && !digits.empty() && Val(digits) > largest) digits = std::to_string(largest);
  return digits;
}

// The field of a column the row holds, without adding the column ("" when it has none).
std::string StoredConfigText(QorWebRow& row, const std::string& column) {
  for (const std::string& name : Split(row.RawHead(), ","))
    if (UCase(name) == UCase(column)) return row.Field(Variant(column));
  return {};
}

// A stored number the window takes as a number: text that is no number raises 13.
void CheckStoredNumber(const std::string& text, const char* column) {
  if (!text.empty() && !IsNumeric(Variant(text)))
    Raise(err::TypeMismatch, "frmConfiguration", std::string("Type mismatch (") + column + ")");
}

}  // namespace

frmConfiguration::frmConfiguration() : Form("frmConfiguration", "frmConfiguration") {
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  SetCaption("Configuration");
  for (const char* caption : {"General", "Tool Tips", "Routing"}) ConfigTabs.Tabs().Add(0, "", caption);
  for (int i = 0; i <= 10; ++i) {
    cchkRule(i).SetConfigID(kConfigRules[i].column);
    cchkRule(i).SetCaption(kConfigRules[i].caption);
  }
  cchkOther(0).SetConfigID("AudibleAlarm");
  cchkOther(0).SetCaption("Audible Alarm");
  for (int i = 0; i < 4; ++i) {
    listTips(i).SetConfigTable(kConfigTips[i].table);
    listTips(i).SetConfigID(kConfigTips[i].column);
    // The tip shows its items in the list's order: the items' own.
    listTips(i).SetSorted(false);
  }
  for (const ConfigNumberBox& n : kConfigNumbers) {
    forms::TextBox& box = this->*n.box;
    box.SetTag(n.tag);
    box.SetMaxLength(n.longest);
    box.Change.Connect([this, &box, largest = n.largest] { KeepDigits(box, largest); });
    if (n.smallest > 0) box.LostFocus.Connect([this, &box, smallest = n.smallest] { KeepSmallest(box, smallest); });
  }
  txtTipDelay.SetText("");
  txtTipDelay.SetMaxLength(5);
  txtTipDelay.Change.Connect([this] { KeepDigits(txtTipDelay, kTipDelayLargest); });
  txtNumberOfDays.SetTag("0");
  txtNumberOfDays.Change.Connect([this] { KeepDigits(txtNumberOfDays, 0); });
  chkCapacitySupport.Click.Connect([this] { chkCapacitySupport_Click(); });
  ConfigTabs.Click.Connect([this] { DialogTabs::ShowSelectedTab(ConfigTabs, configFrame); });
  cmdOK.Click.Connect([this] { cmdOK_Click(); });
  cmdCancel.Click.Connect([this] { Hide(); });
  cmdOK.SetDefault(true);
  cmdCancel.SetCancel(true);
  Layout();
}

void frmConfiguration::Layout() {
  using L = kit::DialogLayout;
  L::PlacePx(ConfigTabs, 8, 8, 604, 404);
  L::PlacePx(cmdOK, 440, 422, 80, 25);
  L::PlacePx(cmdCancel, 532, 422, 80, 25);
  for (int i = 1; i <= 3; ++i) configFrame(i).SetBorderStyle(forms::vbBSNone);
  const auto row = [](forms::Label& label, forms::TextBox& box, int y, int boxLeft, int boxWidth) {
    L::PlacePx(label, 10, y + 3, boxLeft - 16, 18);
    L::PlacePx(box, boxLeft, y, boxWidth, 22);
  };
  // General.
  L::PlacePx(fraTime, 8, 6, 290, 104);
  row(lblRefreshPeriod, txtRefreshPeriod, 20, 222, 56);
  row(lblJeopThresh, txtJeopThresh, 48, 222, 56);
  row(lblMinDur, txtMinDur, 76, 222, 56);
  L::PlacePx(fraScroll, 306, 6, 282, 132);
  row(lblScrollInitial, txtScrollInitial, 20, 214, 56);
  row(lblScrollDelay, txtScrollDelay, 48, 214, 56);
  row(lblScrollThreshold, txtScrollThreshold, 76, 214, 56);
  row(lblScrollScroll, txtScrollScroll, 104, 214, 56);
  L::PlacePx(fraCompliance, 8, 118, 290, 52);
  L::PlacePx(optStartTime, 10, 22, 130, 20);
  L::PlacePx(optCompletionTime, 146, 22, 136, 20);
  L::PlacePx(fraToolTip, 306, 146, 282, 78);
  L::PlacePx(optTipDelay(0), 10, 22, 260, 20);
  L::PlacePx(optTipDelay(1), 10, 48, 120, 20);
  L::PlacePx(txtTipDelay, 134, 47, 60, 22);
  L::PlacePx(lblMs, 200, 50, 60, 18);
  L::PlacePx(fraMisc, 8, 178, 290, 104);
  L::PlacePx(chkConfirm, 10, 22, 270, 20);
  L::PlacePx(chkAutoAck, 10, 48, 270, 20);
  L::PlacePx(chkReschedule, 10, 74, 270, 20);
  L::PlacePx(fraCapacityManagement, 306, 232, 282, 80);
  L::PlacePx(chkCapacitySupport, 10, 22, 262, 20);
  L::PlacePx(lblNumberOfDays, 10, 51, 190, 18);
  L::PlacePx(txtNumberOfDays, 214, 48, 56, 22);
  L::PlacePx(cchkOther(0), 16, 294, 200, 20);
  // Tool Tips: two by two.
  for (int i = 0; i < 4; ++i) L::PlacePx(listTips(i), 8 + (i % 2) * 294, 6 + (i / 2) * 180, 286, 172);
  // Routing: the rule boxes over their frames.
  L::PlacePx(fraTimeRules, 8, 6, 290, 190);
  L::PlacePx(fraRoutingRules, 306, 6, 282, 190);
  const int timeRules[] = {0, 1, 9, 8, 7};
  for (int k = 0; k < 5; ++k) L::PlacePx(cchkRule(timeRules[k]), 18, 28 + 26 * k, 270, 20);
  L::PlacePx(cchkRule(6), 18, 158, 160, 20);
  L::PlacePx(txtMaxTravel, 172, 151, 40, 22);
  L::PlacePx(lblMaxTravelMins, 218, 155, 64, 18);
  const int routingRules[] = {2, 3, 4};
  for (int k = 0; k < 3; ++k) L::PlacePx(cchkRule(routingRules[k]), 316, 28 + 26 * k, 262, 20);
  L::PlacePx(cchkRule(5), 316, 106, 150, 20);
  L::PlacePx(txtMaxJobs, 162, 99, 40, 22);
  L::PlacePx(cchkRule(10), 316, 132, 262, 20);
  L::PlacePx(chkSkillDuration, 10, 152, 262, 20);
  L::PlacePx(fraOtherRules, 8, 204, 580, 84);
  row(lblMinTravel, txtMinTravel, 22, 222, 50);
  row(lblOptSpeed, txtOptSpeed, 50, 222, 50);
  DialogTabs::SizeForm(*this, ConfigTabs, cmdOK);
}

bool frmConfiguration::GetConfig(const std::shared_ptr<QorWebRow>& ConfigRow_,
                                 const std::shared_ptr<QorWebData>& TipItemData_,
                                 const std::shared_ptr<QorWebData>& MasterData_,
                                 const std::shared_ptr<Translate>& Translator_, forms::Control* Owner,
                                 bool SpeedInKMS) {
  if (!ConfigRow_ || !TipItemData_) Raise(err::ObjectVariableNotSet, "frmConfiguration");
  ConfigRow = ConfigRow_;
  TipItemData = TipItemData_;
  MasterData = MasterData_;
  Translator = Translator_;
  SetCaptions(SpeedInKMS);
  Result = false;
  CheckStoredValues();
  LoadSettings();
  DialogTabs::ShowSelectedTab(ConfigTabs, configFrame);
  Show(forms::vbModal, Owner ? Owner->Parent() : nullptr);
  return Result;
}

void frmConfiguration::SetCaptions(bool speedInKms) {
  const kit::DialogCaptions x(Translator);
  x.Caption(*this, "frmConf-Caption", "Configuration");
  x.Caption(cmdOK, "OK", "OK");
  x.Caption(cmdCancel, "Cancel", "Cancel");
  const char* tabs[] = {"General", "Tool Tips", "Routing"};
  for (int n = 1; n <= 3; ++n)
    x.Set("frmConf-ConfigTabs" + std::to_string(n), tabs[n - 1],
          [&](const std::string& t) { ConfigTabs.Tabs()(n)->SetCaption(t); });
  const Translate none;
  const Translate& xlat = Translator ? *Translator : none;
  for (int i = 0; i < 4; ++i) {
    CriterionText::BoardPicker(listTips(i), xlat);
    x.Caption(listTips(i), "frmConf-listTips" + std::to_string(i), "");
  }
  x.Caption(optStartTime, "frmConf-optStartTime", "Start-Time");
  x.Caption(optCompletionTime, "frmConf-optCompletionTime", "Completion-Time");
  for (int i = 0; i <= 10; ++i) x.Caption(cchkRule(i), "frmConf-cchkRule" + std::to_string(i), "");
  for (int i = 0; i <= 1; ++i) x.Caption(optTipDelay(i), "frmConf-optTipDelay" + std::to_string(i), "");
  x.Caption(lblMs, "frmConf-lblMs", "ms");
  x.Caption(fraTime, "frmConf-fraTime", "Time Settings (in minutes)");
  x.Caption(fraRoutingRules, "frmConf-fraRoutingRules", "Routing Rules");
  x.Caption(fraTimeRules, "frmConf-fraTimeRules", "Time-Related Rules");
  x.Caption(fraOtherRules, "frmConf-fraOtherRules", "Other");
  x.Caption(fraToolTip, "frmConf-fraToolTip", "Tool Tip Delay");
  x.Caption(fraMisc, "frmConf-fraMisc", "Miscellaneous");
  x.Caption(fraCompliance, "frmConf-fraCompliance", "Compliance Method");
  x.Caption(fraScroll, "frmConf-fraScroll", "Auto-Scroll");
  x.Caption(fraCapacityManagement, "fraConf-fraCapacityManagement", "Capacity Management");
  x.Caption(lblRefreshPeriod, "frmConf-lblRefreshPeriod", "Refresh Period:");
  x.Caption(lblJeopThresh, "frmConf-lblJeopThresh", "Jeopardy Threshold:");
  x.Caption(lblMinDur, "frmConf-lblMinDur", "Min. Displayed Job Duration:");
  x.Caption(lblMinTravel, "frmConf-lblMinTravel", "Min. Travel Time:");
  if (speedInKms)
    x.Caption(lblOptSpeed, "frmConf-lblOptSpeedKMS", "Speed for Routing (kph):");
  else
    x.Caption(lblOptSpeed, "frmConf-lblOptSpeed", "Speed for Routing (mph):");
  x.Caption(lblMaxTravelMins, "frmConf-lblMaxTravelMins", "Minute(s)");
  x.Caption(lblScrollDelay, "frmConf-lblScrollDelay", "ScrollDelay (ms):");
  x.Caption(lblScrollInitial, "frmConf-lblScrollInitial", "Initial Delay (ms):");
  x.Caption(lblScrollThreshold, "frmConf-lblScrollThreshold", "Threshold (pixels):");
  x.Caption(lblScrollScroll, "frmConf-lblScrollScroll", "Scroll (units):");
  x.Caption(lblNumberOfDays, "frmConf-lblNumberOfDays", "Number of Days to query:");
  x.Caption(chkConfirm, "frmConf-chkConfirm", "Confirm Delivery");
  x.Caption(chkAutoAck, "frmConf-chkAutoAck", "Auto-Acknowledge Messages");
  x.Caption(chkReschedule, "frmConf-chkReschedule", "Prompt to Reschedule Pool Jobs");
  x.Caption(chkSkillDuration, "frmConf-chkSkillDuration", "Use Skills for Job Durations");
  x.Caption(chkCapacitySupport, "frmConf-chkCapacitySupport", "Capacity Management Support");
}

void frmConfiguration::CheckStoredValues() {
  // Everything loading takes as a number is looked at before loading writes any default, so
  // a window that cannot open leaves the row as it was.
  QorWebRow& row = *ConfigRow;
  for (int i = 0; i <= 10; ++i) CheckStoredNumber(StoredConfigText(row, kConfigRules[i].column), kConfigRules[i].column);
  CheckStoredNumber(StoredConfigText(row, "AudibleAlarm"), "AudibleAlarm");
  CheckStoredNumber(StoredConfigText(row, "TipDelay"), "TipDelay");
  CheckStoredNumber(StoredConfigText(row, "ComplianceType"), "ComplianceType");
  for (const ConfigTipList& t : kConfigTips)
    if (!TipItemData->Exists(t.table)) Raise(err::ObjectVariableNotSet, "frmConfiguration", t.table);
}

void frmConfiguration::LoadSettings() {
  QorWebRow* row = ConfigRow.get();
  for (int i = 0; i < 4; ++i) {
    kit::Picker& list = listTips(i);
    list.LoadList(*TipItemData->Table(Variant(list.ConfigTable())), 1, 2);
    list.Setselected(ConfigUtil::GetConfigValue(row, list.ConfigID(), "0", false));
  }
  for (const ConfigNumberBox& n : kConfigNumbers) {
    forms::TextBox& box = this->*n.box;
    const bool storesDefault = box.Name() == "txtRefreshPeriod" || box.Name() == "txtJeopThresh";
    const std::string text =
        storesDefault ? ConfigUtil::GetConfigValue(row, n.column, box.Tag(), false) : row->Field(Variant(n.column), box.Tag());
    box.SetText(ConfigDigits(text, n.largest));
    if (n.smallest > 0) KeepSmallest(box, n.smallest);
  }
  for (ConfigCheckBox* box : {&cchkOther(0)})
    box->SetValue(CInt(Variant(ConfigUtil::GetConfigValue(row, box->ConfigID(), "0", false))));
  for (int i = 0; i <= 10; ++i)
    cchkRule(i).SetValue(CInt(Variant(ConfigUtil::GetConfigValue(row, cchkRule(i).ConfigID(), "0", false))));
  for (const ConfigOptionFlag& o : kConfigOptions)
    (this->*o.box).SetValue(ConfigUtil::GetConfigBool(row, o.column, o.defaultValue) ? forms::vbChecked
                                                                                       : forms::vbUnchecked);
  chkCapacitySupport.SetValue(ConfigUtil::GetConfigBool(row, "CapacitySupport", "-1") ? forms::vbChecked
                                                                                       : forms::vbUnchecked);
  chkCapacitySupport_Click();
  txtNumberOfDays.SetText(ConfigDigits(row->Field(Variant("NumberOfDays"), txtNumberOfDays.Tag()), 0));
  const std::string compliance = row->Field(Variant("ComplianceType"), "0");
  (CDbl(Variant(compliance)) == 0 ? optStartTime : optCompletionTime).SetValue(true);
  const int32_t tipDelay = CLng(Variant(ConfigUtil::GetConfigValue(row, "TipDelay", "-1", false)));
  if (tipDelay == -1) {
    optTipDelay(0).SetValue(true);
  } else {
    optTipDelay(1).SetValue(true);
    txtTipDelay.SetText(ConfigDigits(std::to_string(tipDelay), kTipDelayLargest));
  }
}

void frmConfiguration::SaveSettings() {
  QorWebRow& row = *ConfigRow;
  for (int i = 0; i < 4; ++i) row.SetField(Variant(listTips(i).ConfigID()), listTips(i).selected());
  for (int i = 0; i <= 10; ++i) row.SetField(Variant(cchkRule(i).ConfigID()), std::to_string(cchkRule(i).Value()));
  row.SetField(Variant(cchkOther(0).ConfigID()), std::to_string(cchkOther(0).Value()));
  for (const ConfigNumberBox& n : kConfigNumbers) {
    forms::TextBox& box = this->*n.box;
    if (n.smallest > 0) KeepSmallest(box, n.smallest);
    row.SetField(Variant(n.column), box.Text());
  }
  for (const ConfigOptionFlag& o : kConfigOptions)
    row.SetField(Variant(o.column), ConfigUtil::BoolToConfigText((this->*o.box).Value() == forms::vbChecked));
  row.SetField(Variant("ComplianceType"), optStartTime.Value() ? "0" : "1");
  row.SetField(Variant("TipDelay"), optTipDelay(0).Value() ? "-1" : txtTipDelay.Text());
  row.SetField(Variant("CapacitySupport"),
               ConfigUtil::BoolToConfigText(chkCapacitySupport.Value() == forms::vbChecked));
  if (txtNumberOfDays.Enabled())
    row.SetField(Variant("NumberOfDays"), CStr(Variant(Val(txtNumberOfDays.Text()))));
}

void frmConfiguration::KeepDigits(forms::TextBox& box, int largest) {
  const std::string digits = ConfigDigits(box.Text(), largest);
  if (digits == box.Text()) return;
  // Setting the text is a change too; the filter then finds nothing more to do.
  box.SetText(digits);
  box.SetSelStart(static_cast<int>(digits.size()));
}

void frmConfiguration::KeepSmallest(forms::TextBox& box, int smallest) {
  if (!box.Text().empty() && Val(box.Text()) < smallest) box.SetText(std::to_string(smallest));
}

void frmConfiguration::chkCapacitySupport_Click() {
  txtNumberOfDays.SetEnabled(chkCapacitySupport.Value() == forms::vbChecked);
}

void frmConfiguration::cmdOK_Click() {
  Result = true;
  SaveSettings();
  Hide();
}

}  // namespace qor::stavelin
