// Stavelin: master data, business units, translations, regional settings and the settings profile.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <algorithm>
#include <cstdint>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/Stavelin/Common/ConfigUtil.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/ModelText.h"

namespace qor::stavelin {

// --- master data, business units, translations, regional settings --------------------

std::string Stavelin::MissingTables(const std::string& List) {
  std::string result;
  EndQuietlyOnError([&] {
    for (const auto& name : Split(List, ",")) {
      if (!MasterData()->Exists(name)) result += name + ",";
    }
  });
  if (!result.empty()) result.pop_back();
  return result;
}

void Stavelin::UpdateMasterData(const std::string& BUID, const std::string& TableNames) {
  EndQuietlyOnError([&] {
    Need(MasterData());
    std::string missing = MissingTables(TableNames);
    if (missing.empty()) return;
    SVParams params;
    params.BUID = BUID;
    params.TableNames = Variant(missing);
    CheckedAnswer answer = requests_.Ask("GetMasterData", params, "UpdateMasterData");
    if (answer) return;
    if (params.ResultXML.empty()) return;
    // The document the answer check read from this text is the one a new read would make.
    std::shared_ptr<QorWebData> doc = std::move(answer.Data);
    if (!doc) {
      doc = std::make_shared<QorWebData>();
      doc->LoadXMLString(params.ResultXML);
    }
    Variant docData(doc);
    if (CheckError(docData, "GetMasterData")) return;
    // The tables are copied out first: inserting moves nothing out of the answer's list. A
    // table the master data holds already (a host may answer with more than was asked for) is
    // not inserted again: every reading by name finds the first copy, so a second one would
    // never be read, and the document would grow at every request.
    std::vector<std::shared_ptr<QorWebTable>> tables;
    for (const auto& table : doc->NewEnum()) tables.push_back(table);
    for (const auto& table : tables)
      if (!MasterData()->Exists(table->Name())) MasterData()->InsertTable(table);
  });
}

std::shared_ptr<QorWebData> Stavelin::UpdateMasterDataBUID(const std::string& BUID, const std::string& TableNames) {
  SVParams params;
  params.BUID = BUID;
  params.TableNames = Variant(TableNames);
  if (requests_.Ask("GetMasterData", params, "UpdateMasterDataBUID")) return nullptr;
  if (params.ResultXML.empty()) return nullptr;
  auto doc = std::make_shared<QorWebData>();
  doc->LoadXMLString(params.ResultXML);
  return doc;
}

void Stavelin::GetLanguage() {
  EndQuietlyOnError([&] {
    SVParams params;
    params.ApplicationID = "FM";
    params.LanguageID = Language();
    Need(MasterData());
    if (!requests_.Ask("GetTranslationTable", params, "GetLanguage")) {
      if (MasterData()->Exists("TranslationTable")) MasterData()->RemoveTable(Variant("TranslationTable"));
      auto table = std::make_shared<QorWebTable>();
      table->LoadXMLString(params.ResultXML);
      MasterData()->InsertTable(table);
    }
    auto translate = std::make_shared<Translate>();
    mContext->SetTranslator(translate);
    translate->Initialize(*MasterData());
    std::shared_ptr<QorWebData> masterData = MasterData();
    gantScheds1_.SetMasterData(masterData);
    poolScheds1_.SetMasterData(masterData);
    gantScheds1_.SetXlat(translate);
    poolScheds1_.SetXlat(translate);
  });
}

void Stavelin::GetRegionalFormats() {
  kit::RegionalFormats regional = mContext->Regional();
  bool none = false;
  EndQuietlyOnError([&] {
    regional.DateFormat.clear();
    if (!MasterData() || !MasterData()->Exists("RegionalFormats")) {
      none = true;
      return;
    }
    auto table = MasterData()->Table(Variant("RegionalFormats"));
    for (const auto& row : table->NewEnum()) {
      std::string language = row->Field(Variant("Languagecode"));
      if (!((language == "EN" && regional.DateFormat.empty()) || language == Language())) continue;
      regional.DateFormat = row->Field(Variant("DateFormat"));
      regional.TimeFormat = row->Field(Variant("TimeFormat"));
      regional.DecimalSeparator = row->Field(Variant("DecimalSeparator"));
      regional.CurrencySymbol = row->Field(Variant("CurrencySymbol"));
      regional.GroupSeparator = row->Field(Variant("GroupSeparator"));
      regional.DecimalDigits = CInt(Variant(row->Field(Variant("DecimalDigits"))));
      std::string perGroup = row->Field(Variant("DigitsPerGroup"));
      regional.DigitsPerGroup = IsNumeric(Variant(perGroup)) ? CInt(Variant(perGroup)) : int16_t{0};
      regional.LeadingZero = CBool(Variant(row->Field(Variant("LeadingZero"))));
      regional.SpeedInKMS = CBool(Variant(row->Field(Variant("SpeedInKMS"))));
    }
    regional.DateTimeFormat = regional.DateFormat + " " + regional.TimeFormat;
  });
  // What was read before a failure stays, as the settings were read in place.
  mContext->SetRegional(regional);
  // Both boards write their dates in the same formats.
  for (GantScheds* board : {&gantScheds1_, &poolScheds1_}) board->SetRegionalFormats(regional.DateFormat, regional.DateTimeFormat);
  if (none) return;
  TryStep([&] {
    if (mOpt) mOpt->SetSpeedInKMS(regional.SpeedInKMS);
  });
}

bool Stavelin::ListContains(const std::string& List, const std::string& Item) {
  if (List.empty()) return false;
  for (const auto& code : Split(List, "|"))
    if (UCase(code) == UCase(Item)) return true;
  return false;
}

void Stavelin::BuildBusinessUnitList(QorWebData& MasterData) {
  mBusinessUnits = Collection<std::shared_ptr<BUItem>>();
  auto table = MasterData.Table(Variant("OriginalBusinessUnit"));
  for (const auto& row : table->NewEnum()) {
    auto item = std::make_shared<BUItem>();
    item->BUID = row->Field(Variant("BUID"));
    item->ParentBUID = row->Field(Variant("ParentBUID"));
    item->HasSMI = ListContains(row->Field(Variant("Partition")), "SMI");
    mBusinessUnits.Add(item, item->BUID);
  }
  for (const auto& item : mBusinessUnits) {
    auto parent = mBusinessUnits.Item(item->ParentBUID);
    item->Parent = parent == item ? std::weak_ptr<BUItem>() : std::weak_ptr<BUItem>(parent);
  }
  for (const auto& item : mBusinessUnits) {
    // The walk stops at a unit met before, so cyclic parent data ends it.
    std::vector<const BUItem*> seen;
    std::shared_ptr<BUItem> at = item;
    item->SMIBU.clear();
    while (at) {
      if (std::find(seen.begin(), seen.end(), at.get()) != seen.end()) break;
      seen.push_back(at.get());
      if (at->HasSMI) {
        item->SMIBU = at->BUID;
        break;
      }
      at = at->Parent.lock();
    }
  }
}

std::string Stavelin::GetSMIBU(std::string& BUID) {
  // An unknown unit's lookup fails; that is skipped and the answer stays empty.
  std::string unit;
  TryStep([&] { unit = mBusinessUnits.Item(BUID)->SMIBU; });
  return unit;
}

std::string Stavelin::URIEscape(std::string& URI) {
  std::string escaped;
  TryStep([&] { escaped = kit::modTimeLine::EscapeUri(URI); });
  return escaped;
}

void Stavelin::WriteTextFile(const std::string& Path, const std::string& Text) {
  TextFile::WriteAllUnicodeText(Path, Text);
}

// --- settings profile ----------------------------------------------------------------

std::shared_ptr<QorWebData> Stavelin::FirstProfileData() const {
  if (!mProfiles || mProfiles->Count() < 1) return nullptr;
  return mProfiles->Profile(Variant(int32_t{1}))->WebData();
}

void Stavelin::GetConfig() {
  EndQuietlyOnError([&] {
    if (Need(mProfiles).Count() >= 1) return;
    SVParams params;
    params.ProfileName = "Default";
    if (!requests_.Ask("GetProfiles", params, "GetConfig")) mProfiles->LoadXMLString(params.ResultXML);
    if (mProfiles->Count() == 0) mProfiles->AddProfile("Default");
    auto doc = FirstProfileData();
    mConfigTable = doc->Exists("SVConfig") ? doc->Table(Variant("SVConfig")) : doc->AddTable("SVConfig", "");
    mConfigTable->SetAutoCreate(true);
    if (mConfigTable->Count() == 0) mConfigTable->AddRow();
    auto row = mConfigTable->Row(1);
    // A stored share or zoom out of range (or no number) is brought into range here; each
    // setting is read on its own.
    TryStep([&] {
      const double share = Val(ConfigUtil::GetConfigValue(row.get(), "UnaRatio", SingleToText(mUnaRatio), true));
      mUnaRatio = static_cast<float>(std::clamp(share, kLeastPoolShare, kMostPoolShare));
    });
    TryStep([&] {
      timeLine1_.SetZoomLevel(static_cast<int16_t>(std::clamp<int32_t>(
          CLng(Variant(ConfigUtil::GetConfigValue(row.get(), "ZoomLevel", std::to_string(timeLine1_.ZoomLevel()),
                                                  false))),
          1, 9)));
    });
    TryStep([&] {
      gantScheds1_.SetStretchRatio(static_cast<float>(Val(ConfigUtil::GetConfigValue(
          row.get(), "GantStretchRatio", SingleToText(gantScheds1_.StretchRatio()), true))));
      poolScheds1_.SetStretchRatio(gantScheds1_.StretchRatio());
    });
    // The map's zoom is read before the layout, which writes it.
    TryStep([&] {
      mapCtl1_.SetZoomLevel(ModelText::StrictLong(
          ConfigUtil::GetConfigValue(row.get(), "ZoomLevelMap", std::to_string(mapCtl1_.ZoomLevel()), false)));
    });
    ArrangeControls(false);
    std::string mapMode =
        ConfigUtil::GetConfigValue(row.get(), "MapMode", ConfigUtil::BoolToConfigText(mMapMode), false);
    mMapMode = mapMode == "0" || mapMode == "True";
  });
}

void Stavelin::SetConfigurations() {
  EndQuietlyOnError([&] {
    Need(mFSRList).SetJeopardyThreshold(Need(Config_).JeopardyThreshold());
    mFSRList->SetComplianceType(Config_->ComplianceType());
    if (mFSRShowList) {
      mFSRShowList->SetJeopardyThreshold(Config_->JeopardyThreshold());
      mFSRShowList->SetComplianceType(Config_->ComplianceType());
    }
    gantScheds1_.SetJeopardyThreshold(Config_->JeopardyThreshold());
    bool refresh = Config_->ComplianceType() != -1;
    gantScheds1_.SetComplianceType(Config_->ComplianceType());
    gantScheds1_.SetMinDispJobDuration(Config_->MinDispJobDuration());
    gantScheds1_.SetTipDelay(Config_->TipDelay());
    if (refresh) gantScheds1_.Refresh();
    bool poolRefresh = poolScheds1_.JeopardyThreshold() != Config_->JeopardyThreshold() ||
                       poolScheds1_.ComplianceType() != Config_->ComplianceType();
    poolScheds1_.SetJeopardyThreshold(Config_->JeopardyThreshold());
    poolScheds1_.SetComplianceType(Config_->ComplianceType());
    poolScheds1_.SetMinDispJobDuration(Config_->MinDispJobDuration());
    poolScheds1_.SetTipDelay(Config_->TipDelay());
    mapCtl1_.SetJeopardyThreshold(Config_->JeopardyThreshold());
    mapCtl1_.SetComplianceType(Config_->ComplianceType());
    mapCtl1_.SetTipDelay(Config_->TipDelay());
    if (poolRefresh) poolScheds1_.Refresh();
  });
}

}  // namespace qor::stavelin
