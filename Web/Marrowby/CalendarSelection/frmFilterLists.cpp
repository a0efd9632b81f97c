// frmFilter's data side: the user's row of the profile table "RWFilterServer", the four
// pickers and their remembered selections, the month calendar and the calendar's formats.
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Marrowby/CalendarSelection/frmFilter.h"

namespace qor::marrowby {
namespace {

constexpr const char* kProfileTable = "RWFilterServer";

struct KeyList {
  const char* ConfigID;
  const char* Table;
};
constexpr KeyList kKeyLists[] = {{"role", "Role"}, {"key1", "UserKey1"}, {"key2", "UserKey2"}};

}  // namespace

void frmFilter::DisplayCalendarMonth() {
  MyCal.SetForeColor(0xFF0000);
  MyCal.SetBackColor(0xFFFFFF);
  const int32_t year = Year(globals_.Context().Now());
  MyCal.SetMinDate(Variant(DateSerial(year - 6, 1, 1)));
  MyCal.SetMaxDate(Variant(DateSerial(year + 6, 12, 31)));
}

void frmFilter::LoadSelectionProfile() {
  if (!configData_) configData_ = std::make_shared<QorWebData>();
  auto table = configData_->Exists(kProfileTable) ? configData_->Table(Variant(kProfileTable))
                                                  : configData_->AddTable(kProfileTable, "");
  table->SetAutoCreate(true);
  configRow_ = nullptr;
  if (table->Count() > 0) {
    for (int32_t i = 1; i <= table->Count(); ++i) {
      auto row = table->Row(i);
      if (row->Field(Variant("UserUID")) == uid_) {
        configRow_ = row;
        break;
      }
    }
  }
  if (configRow_) {
    const int kind = static_cast<int>(CLng(Variant(configRow_->Field(Variant("SelectMember")))));
    cboMember.SetListIndex(kind == 1 ? 1 : 0);
    MemberKindRule(cboMember.ListIndex());
    if (configRow_->Field(Variant("SelectMode")).empty()) configRow_->SetField(Variant("SelectMode"), "0");
    tags_[cboMember.ListIndex() == 1 ? 1 : 0] = configRow_->Field(Variant("SelectMode"));
  } else {
    configRow_ = table->AddRow();
    configRow_->SetField(Variant("UserUID"), uid_);
    for (const char* column : {"buid", "role", "key1", "key2", "ScheduledDate"})
      configRow_->SetField(Variant(column), "0");
    MemberKindRule(0);
  }
  if (configRow_->Field(Variant("SelectMode")).empty()) {
    configRow_->SetField(Variant("SelectMode"), "0");
    configRow_->SetField(Variant("SelectMember"), "0");
  }
}

void frmFilter::PutConfig() {
  configRow_->SetField(Variant("Buid"), lstTechs[0].selected());
  configRow_->SetField(Variant("Role"), lstTechs[1].selected());
  configRow_->SetField(Variant("Key1"), lstTechs[2].selected());
  configRow_->SetField(Variant("Key2"), lstTechs[3].selected());
  configRow_->SetField(Variant("SelectMode"), filterWhat_);
  configRow_->SetField(Variant("SelectMember"), std::to_string(member_));
  configRow_->SetField(Variant("ScheduledDate"),
                       std::to_string(DateDiff("d", globals_.Context().Now(), MyCal.Value())));
}

void frmFilter::GetBUIDDetails() {
  Dictionary<std::string, std::shared_ptr<QorWebRow>> narrowed;
  if (!buidList_.empty()) {
    const std::vector<std::string> permitted = Split(buidPermissionList_, "|");
    for (const std::string& key : Split(buidList_, "|")) {
      if (std::find(permitted.begin(), permitted.end(), key) == permitted.end()) continue;
      if (dicBUIDs_.Exists(key) && !narrowed.Exists(key)) narrowed.Add(key, dicBUIDs_.Item(key));
    }
  }
  dicBUIDs_ = std::move(narrowed);
}

void frmFilter::GetRegionalFormats() {
  std::string date, time = globals_.CalendarTimeFormat();
  if (masterData_ && masterData_->Exists("RegionalFormats")) {
    auto table = masterData_->Table(Variant("RegionalFormats"));
    for (int32_t i = 1; i <= table->Count(); ++i) {
      auto row = table->Row(i);
      const std::string language = row->Field(Variant("Languagecode"));
      if ((language == "EN" && date.empty()) || language == globals_.SessionLanguage()) {
        date = row->Field(Variant("DateFormat"));
        time = row->Field(Variant("TimeFormat"));
      }
    }
  }
  globals_.SetCalendarFormats(date, time);
}

void frmFilter::LoadBusinessUnitList() {
  // The units of the master data, by their UID.
  dicBUIDs_ = {};
  if (masterData_ && masterData_->Exists("BusinessUnit")) {
    auto units = masterData_->Table(Variant("BusinessUnit"));
    for (int32_t i = 1; i <= units->Count(); ++i) {
      auto row = units->Row(i);
      const std::string uid = row->Field(Variant("UID"));
      if (!dicBUIDs_.Exists(uid)) dicBUIDs_.Add(uid, row);
    }
  }
  auto list = std::make_shared<QorWebData>();
  auto table = list->AddTable("BUIDTable", "code,desc");
  GetBUIDDetails();
  std::string keys;
  for (const std::string& key : dicBUIDs_.Keys()) {
    auto unit = dicBUIDs_.Item(key);
    auto row = table->AddRow();
    row->SetField(Variant("code"), unit->Field(Variant("UID")));
    row->SetField(Variant("desc"), unit->Field(Variant("BusinessUnitDesc")));
    keys += "|" + key;
  }
  lstTechs[0].LoadList(*table, 1, 2);
  lstTechs[0].Setselected(!buidList_.empty() ? configRow_->Field(Variant("buid")) : "1" + keys);
}

void frmFilter::LoadKeyLists() {
  for (size_t i = 0; i < 3; ++i) {
    kit::Picker& picker = lstTechs[i + 1];
    picker.SetConfigID(kKeyLists[i].ConfigID);
    picker.SetConfigTable(kKeyLists[i].Table);
  }
  for (size_t i = 0; i < 3; ++i) {
    kit::Picker& picker = lstTechs[i + 1];
    auto table = masterData_->Table(Variant(kKeyLists[i].Table));
    picker.LoadList(*table, 1, 2);
    std::string chosen = configRow_->Field(Variant(kKeyLists[i].ConfigID));
    if (chosen.empty()) {
      chosen = "0";
      configRow_->SetField(Variant(kKeyLists[i].ConfigID), chosen);
    }
    picker.Setselected(chosen);
  }
  MyCal.SetValue(Variant(DateAdd("d", Val(configRow_->Field(Variant("ScheduledDate"))), globals_.Context().Now())));
}

}  // namespace qor::marrowby
