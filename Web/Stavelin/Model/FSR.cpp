#include "Web/Stavelin/Model/FSR.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <typeinfo>

#include "Framework/QorWebData/ColumnPlaces.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/ChunkPool.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/Depot.h"
#include "Web/Stavelin/Model/Internal/RouteEntityAccess.h"
#include "Web/Stavelin/Model/ModelText.h"
#include "Web/Stavelin/Model/RuleValues.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/TimeTracks.h"
#include "Web/Stavelin/Model/ToolTipGenerator.h"
#include "Web/Stavelin/Model/UserStatuses.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

// A float as text with "." and as few digits as read back to the same float.
std::string InvariantFloat(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// Whether "." is the regional decimal point.
bool PointIsDot() { return RegionalSettings::Current().decimalSeparator == "."; }

// A coordinate's field read as IsNumeric and Val read it: into keeps its value when the text
// is no number. Where "." is the decimal point, a plain decimal (a sign, up to 15 digits with
// at most one point among them) is a number without the general scan.
void ReadCoordinate(std::string_view text, float& into) {
  double plain = 0;
  if (PointIsDot() && TryPlainDecimal(text, plain)) into = static_cast<float>(plain);
  else if (IsNumeric(Variant(std::string(text)))) into = static_cast<float>(Val(text));
}

// A depot's coordinate: the technician's position as its text shows it, read back
// (CDbl(SingleToText)). Where "." is the decimal point that text is the float's 7 digits in the
// general form, read back here without the regional scan.
double ShownCoordinate(float value) {
  if (value == 0) return 0;
  if (std::isfinite(value) && PointIsDot()) {
    char buffer[40];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 7).ptr;
    double shown = 0;
    std::from_chars(buffer, end, shown);
    return shown;
  }
  return CDbl(Variant(SingleToText(value)));
}

// The columns a technician's load reads, in the order it reads them.
enum FsrColumn : uint8_t {
  cUserUID, cLoginID, cFirstName, cLastName, cBUID, cBUIDDesc, cZIP, cTZ, cShiftRole, cKey1, cKey2,
  cShiftRoleDesc, cKey1Desc, cKey2Desc, cStatusHistory, cTruckID, cGPSUnitID, cHHStatusCode, cPhoneNumber,
  cLastLatitude, cLastLongitude, cExpiration, cGPSTrack, cGISTrack, cLatitude, cLongitude, cSkillList,
  cRoutingAreaList, cPrivilegeList, cShiftStart, cShiftStop, cScheduleDate, kFsrColumns
};
constexpr const char* kFsrColumnNames[] = {
    "UserUID", "LoginID", "FirstName", "LastName", "BUID", "BUIDDesc", "ZIP", "TZ", "ShiftRole", "Key1", "Key2",
    "ShiftRoleDesc", "Key1Desc", "Key2Desc", "StatusHistory", "TruckID", "GPSUnitID", "HHStatusCode", "PhoneNumber",
    "LastLatitude", "LastLongitude", "Expiration", "GPSTrack", "GISTrack", "Latitude", "Longitude", "SkillList",
    "RoutingAreaList", "PrivilegeList", "ShiftStartDateTime", "ShiftStopDateTime", "ScheduleDate"};
static_assert(std::size(kFsrColumnNames) == kFsrColumns);

// A technician row's fields read as Field(name, "") reads them: a column the row's set holds
// straight from the row's decoded copy, at a place found once per set (the rows of a load
// share one); any other name through Field, which adds the column or raises.
class FsrFields {
 public:
  explicit FsrFields(QorWebRow& row) : row_(row) {}
  std::string_view operator()(FsrColumn column) {
    // A read through Field can add a column, giving the row another set.
    if (!places_ || places_->set != row_.ColumnSet())
      places_ = ColumnPlaces<kFsrColumns>::Of<4>(row_.ColumnSet(), kFsrColumnNames);
    const int32_t pos = places_->pos[column];
    if (pos >= 0) {
      const uint32_t* block = row_.FieldBlock().get();
      if (block == nullptr || static_cast<size_t>(pos) >= block[0]) return {};
      return QorWebRow::BlockField(block, static_cast<size_t>(pos));
    }
    other_ = row_.Field(Variant(kFsrColumnNames[column]), "");
    return other_;
  }
  std::string Text(FsrColumn column) { return std::string((*this)(column)); }

 private:
  std::shared_ptr<const ColumnPlaces<kFsrColumns>> places_;
  QorWebRow& row_;
  std::string other_;
};

// One criterion of GetWO, both sides in lower case: kind 0 contains, kind 1 a telephone number
// without "()-#" and blanks, any other kind equality. An empty criterion matches.
bool MatchCriterion(const std::string& field, const std::string& criterion, int kind) {
  if (criterion.empty()) return true;
  std::string value = LCase(field);
  const std::string wanted = LCase(criterion);
  if (kind == 0) return value.find(wanted) != std::string::npos;
  if (kind == 1) {
    std::erase_if(value, [](char c) { return c == '(' || c == ')' || c == '-' || c == '#' || c == ' '; });
  }
  return value == wanted;
}

// The code of a list entry: the text before its first "~".
std::string_view EntryCode(std::string_view entry) { return entry.substr(0, entry.find('~')); }

// A day's route at most, so what is fetched ahead is still at hand when the walk reaches it.
constexpr size_t kPrefetchedEntities = 48;

}  // namespace

namespace {

// The technician's three generators, made in one piece.
struct TipGenerators {
  ToolTipGenerator tech, breaks, orders;
};

}  // namespace

FSR::FSR() {
  const auto tips = std::make_shared<TipGenerators>();
  techTips_ = std::shared_ptr<ToolTipGenerator>(tips, &tips->tech);
  breakTips_ = std::shared_ptr<ToolTipGenerator>(tips, &tips->breaks);
  workOrderTips_ = std::shared_ptr<ToolTipGenerator>(tips, &tips->orders);
}

// --- the technician -------------------------------------------------------------------------

std::shared_ptr<UserStatuses> FSR::UserStatuses() {
  if (!statuses_) statuses_ = std::make_shared<stavelin::UserStatuses>();
  return statuses_;
}

std::shared_ptr<TimeTracks> FSR::GPSTracks() {
  if (!gpsTracks_) gpsTracks_ = std::make_shared<TimeTracks>();
  return gpsTracks_;
}

std::shared_ptr<TimeTracks> FSR::GISTracks() {
  if (!gisTracks_) gisTracks_ = std::make_shared<TimeTracks>();
  return gisTracks_;
}

std::shared_ptr<SmartGaps> FSR::SmartGaps() {
  if (!smartGaps_) smartGaps_ = std::make_shared<stavelin::SmartGaps>();
  return smartGaps_;
}

int32_t FSR::HHStatusCode() const {
  if (hhStatusCode_ == "OK") return 1;
  if (hhStatusCode_ == "WARN") return 2;
  if (hhStatusCode_ == "FAIL") return 3;
  return 0;
}

std::string FSR::Latitude() const { return SingleToText(latitude_); }
std::string FSR::Longitude() const { return SingleToText(longitude_); }

void FSR::SetTips(const std::string& breakTips, const std::string& techTips, const std::string& workOrderTips,
                  const std::shared_ptr<const kit::ControlContext>& context) {
  breakTips_->Initialize(breakTips, context);
  techTips_->Initialize(techTips, context);
  workOrderTips_->Initialize(workOrderTips, context);
  const std::shared_ptr<Translate> translator = context ? context->Translator() : nullptr;
  const Translate none;
  const Translate& phrases = translator ? *translator : none;
  const std::string depotText = phrases.Phrase("Depot-Short", "DPT");
  const std::string breakText = phrases.Phrase("Break-Short", "BRK");
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) {
    switch (e->EntityID()) {
      case reBreak: {
        auto brk = std::static_pointer_cast<Break>(e);
        brk->SetTipGenerator(breakTips_);
        brk->SetBreakDesc(breakText);
        break;
      }
      case reWorkOrder: std::static_pointer_cast<Workorder>(e)->SetTipGenerator(workOrderTips_); break;
      case reDepot: std::static_pointer_cast<Depot>(e)->SetDepotDesc(depotText); break;
      default: break;
    }
  }
}

void FSR::InitFSR(int32_t uniqueID, const std::string& loginID, const std::string& firstName,
                  const std::string& lastName, const std::string& buid, const std::string& shiftStart,
                  const std::string& shiftStop, const std::string& schedDate, const std::string& zip,
                  const std::string& tz, const std::string& role, const std::string& key1, const std::string& key2,
                  const std::string& buidDesc, const std::string& roleDesc, const std::string& key1Desc,
                  const std::string& key2Desc, float latitude, float longitude, const std::string& skillList,
                  const std::string& routingList, const std::string& privList) {
  uniqueID_ = uniqueID;
  loginID_ = loginID;
  firstName_ = firstName;
  lastName_ = lastName;
  buid_ = buid;
  zip_ = zip;
  tz_ = tz;
  role_ = role;
  key1_ = key1;
  key2_ = key2;
  buidDesc_ = buidDesc;
  roleDesc_ = roleDesc;
  key1Desc_ = key1Desc;
  key2Desc_ = key2Desc;
  latitude_ = latitude;
  longitude_ = longitude;
  skillList_ = skillList;
  routingList_ = routingList;
  privList_ = privList;
  InitRoute(kit::modTimeLine::TimeToMinutes(shiftStart), kit::modTimeLine::TimeToMinutes(shiftStop),
            CDate(Variant(schedDate)));
}

void FSR::ReadIdentity(QorWebRow& row) {
  FsrFields field(row);
  uniqueID_ = ModelText::StrictLong(field(cUserUID));
  loginID_ = field(cLoginID);
  firstName_ = field(cFirstName);
  lastName_ = field(cLastName);
  buid_ = field(cBUID);
  buidDesc_ = field(cBUIDDesc);
  zip_ = field(cZIP);
  tz_ = field(cTZ);
  role_ = field(cShiftRole);
  key1_ = field(cKey1);
  key2_ = field(cKey2);
  roleDesc_ = field(cShiftRoleDesc);
  key1Desc_ = field(cKey1Desc);
  key2Desc_ = field(cKey2Desc);
  statusHistory_ = field(cStatusHistory);
  truckID_ = field(cTruckID);
  gpsUnitID_ = field(cGPSUnitID);
  hhStatusCode_ = field(cHHStatusCode);
  phoneNumber_ = field(cPhoneNumber);
  lastLatitude_ = static_cast<float>(Val(field(cLastLatitude)));
  lastLongitude_ = static_cast<float>(Val(field(cLastLongitude)));
  expiration_ = field(cExpiration);
}

void FSR::InitFSRFromWebData(const ObjectRef& data, const std::shared_ptr<Translate>& translator) {
  ListsChanged();
  std::shared_ptr<QorWebRow> row;
  std::shared_ptr<QorWebTable> breaks;
  std::shared_ptr<QorWebTable> orders;
  try {
    if (auto r = std::dynamic_pointer_cast<QorWebRow>(data)) {
      row = r;
    } else if (auto t = std::dynamic_pointer_cast<QorWebTable>(data)) {
      row = t->Row(1);
    } else if (auto d = std::dynamic_pointer_cast<QorWebData>(data)) {
      row = d->Table(Variant("FSR"))->Row(1);
      if (d->Exists("WorkOrder")) orders = d->Table(Variant("WorkOrder"));
      if (d->Exists("Break")) breaks = d->Table(Variant("Break"));
    }
    if (!row) Raise(err::ObjectVariableNotSet);
    ReadIdentity(*row);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Source() + " " + e.Description(), "RefreshAll",
                             std::make_shared<Translate>(), nullptr);
    return;
  }
  FsrFields field(*row);
  TryStep([&] { gpsTrack_ = field(cGPSTrack); });
  TryStep([&] { gisTrack_ = field(cGISTrack); });
  ReadCoordinate(field(cLatitude), latitude_);
  ReadCoordinate(field(cLongitude), longitude_);
  skillList_ = field(cSkillList);
  routingList_ = field(cRoutingAreaList);
  privList_ = field(cPrivilegeList);
  const int32_t shiftStart = ModelText::LenientLong(field(cShiftStart));
  const int32_t shiftStop = ModelText::LenientLong(field(cShiftStop));
  const Date schedDate = CDate(Variant(field.Text(cScheduleDate)));
  InitRoute(shiftStart, shiftStop, schedDate);

  // The depots stand at the home position as the technician shows it.
  const double depotLatitude = ShownCoordinate(latitude_);
  const double depotLongitude = ShownCoordinate(longitude_);
  auto startDepot = MakePooled<Depot>();
  startDepot->Initialize(depotLatitude, depotLongitude, *this, true, translator);
  auto endDepot = MakePooled<Depot>();
  endDepot->Initialize(depotLatitude, depotLongitude, *this, false, translator);

  first_.reset();
  last_.reset();
  sortFirst_.reset();
  sortLast_.reset();
  owned_.Clear();
  InsertBefore(startDepot, first_);
  if (breaks) {
    for (const auto& breakRow : breaks->NewEnum()) {
      auto brk = MakePooled<Break>();
      brk->InitBreakFromWebData(breakRow);
      InsertTime(brk, brk->StartMin());
    }
  }
  if (orders) {
    for (const auto& orderRow : orders->NewEnum()) {
      auto order = MakePooled<Workorder>();
      order->InitWorkOrderFromWebData(orderRow);
      InsertTime(order, order->StartMin());
    }
  }
  InsertAfter(endDepot, last_);
}

std::shared_ptr<QorWebData> FSR::ExportFSR(bool excludeBreaks) {
  auto data = std::make_shared<QorWebData>();
  auto table = data->AddTable("FSR", "");
  table->SetAutoCreate(true);
  table->AddRowQuick();
  auto row = table->Row(1);
  auto put = [&](const char* column, const std::string& value) { row->SetField(Variant(column), value); };
  put("UserUID", UniqueID());
  put("LoginID", loginID_);
  put("FirstName", firstName_);
  put("LastName", lastName_);
  put("BUID", buid_);
  put("BUIDDesc", buidDesc_);
  put("ZIP", zip_);
  put("TZ", tz_);
  put("Role", role_);
  put("ShiftRole", role_);
  put("Key1", key1_);
  put("Key2", key2_);
  put("RoleDesc", roleDesc_);
  put("ShiftRoleDesc", roleDesc_);
  put("Key1Desc", key1Desc_);
  put("Key2Desc", key2Desc_);
  // Coordinates go out with "." as the decimal point, the form the load reads them in.
  put("Latitude", InvariantFloat(latitude_));
  put("Longitude", InvariantFloat(longitude_));
  put("SkillList", skillList_);
  put("RoutingAreaList", routingList_);
  put("PrivilegeList", privList_);
  put("ShiftStartDateTime", ModelText::WholeNumber(startMin_));
  put("ShiftStopDateTime", ModelText::WholeNumber(stopMin_));
  put("ScheduleDate", DateToText(schedDate_));
  put("StatusHistory", statusHistory_);
  put("TruckID", truckID_);
  put("GPSUnitID", gpsUnitID_);
  put("HHStatusCode", hhStatusCode_);
  put("PhoneNumber", phoneNumber_);
  put("LastLatitude", InvariantFloat(lastLatitude_));
  put("LastLongitude", InvariantFloat(lastLongitude_));
  put("Expiration", expiration_);
  put("GPSTrack", gpsTrack_);
  put("GISTrack", gisTrack_);

  for (RouteEntityRef e = first_; e; e = e->RouteNext()) {
    std::shared_ptr<QorWebTable> exported;
    if (e->EntityID() == reWorkOrder) {
      exported = std::static_pointer_cast<Workorder>(e)->ExportWorkOrder();
    } else if (e->EntityID() == reBreak && !excludeBreaks) {
      exported = std::static_pointer_cast<Break>(e)->ExportBreak();
    }
    if (!exported) continue;
    if (data->Exists(exported->Name())) {
      data->Table(Variant(exported->Name()))->InsertRow(exported->Row(1));
    } else {
      data->InsertTable(exported);
    }
  }
  return data;
}

std::string FSR::LongDesc() { return techTips_->GetToolTip(*this); }

void FSR::ShowOrder() {
  for (IRouteEntity* e = sortFirst_.get(); e; e = e->SortNextPeek()) {
  }
}

// --- work-order lookups ---------------------------------------------------------------------

void FSR::PrefetchHeld() const {
  const std::vector<RouteEntityRef>& held = owned_.Held();
  const size_t n = std::min(held.size(), kPrefetchedEntities);
  for (size_t i = 0; i < n; ++i) PrefetchEntity(held[i].get());
}

bool FSR::AnswersQuietly(const IRouteEntity& e) {
  // The kinds known by their type's identity alone (a copy of it elsewhere only costs the hold).
  const std::type_info& type = typeid(e);
  if (&type == &typeid(Workorder)) return !static_cast<const Workorder&>(e).table_;
  return &type == &typeid(Break) || &type == &typeid(Depot);
}

bool FSR::WOExists(const std::string& uniqueID) {
  bool held = false;
  TryStep([&] { held = index_.Find(uniqueID) != nullptr; });
  if (held) return true;
  PrefetchHeld();
  bool found = false;
  AskEach([&](IRouteEntity* e) {
    if (Workorder* wo = WorkOrderOf(e); wo && wo->UniqueID() == uniqueID) found = true;
    return !found;
  });
  return found;
}

bool FSR::WORemove(const std::string& uniqueID) {
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) {
    if (auto wo = AsWorkOrder(e); wo && wo->UniqueID() == uniqueID) {
      Remove(e);
      return true;
    }
  }
  return false;
}

std::shared_ptr<Workorder> FSR::WORetrieve(const std::string& uniqueID, const std::string& workOrderID,
                                           const std::string& smsid) {
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) {
    auto wo = AsWorkOrder(e);
    if (!wo) continue;
    if (!uniqueID.empty() && uniqueID == wo->UniqueID()) return wo;
    if (wo->WorkOrderID() == workOrderID && wo->SMSID() == smsid) return wo;
  }
  return nullptr;
}

std::shared_ptr<Workorder> FSR::GetWO(const std::string& workOrderID, const std::string& accountID,
                                      const std::string& smsJobNumber, const std::string& address,
                                      const std::string& city, const std::string& firstName,
                                      const std::string& lastName, const std::string& phone) {
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) {
    auto wo = AsWorkOrder(e);
    if (!wo) continue;
    if (MatchCriterion(wo->WorkOrderID(), workOrderID, 0) && MatchCriterion(wo->AccountID(), accountID, 0) &&
        MatchCriterion(wo->SMSJobNumber(), smsJobNumber, 0) && MatchCriterion(wo->FirstName(), firstName, 0) &&
        MatchCriterion(wo->LastName(), lastName, 0) && MatchCriterion(wo->Address(), address, 0) &&
        MatchCriterion(wo->City(), city, 0) &&
        (MatchCriterion(wo->Phone1(), phone, 1) || MatchCriterion(wo->Phone2(), phone, 1))) {
      return wo;
    }
  }
  return nullptr;
}

int32_t FSR::WOCount() const {
  int32_t count = 0;
  for (IRouteEntity* e = first_.get(); e; e = e->RouteNextPeek()) {
    if (e->EntityID() == reWorkOrder) ++count;
  }
  return count;
}

void FSR::ReloadOrder(Workorder& order, Workorder& newWO, bool withTable) {
  order.InitWorkOrderFromWebData(newWO.ExportWorkOrder()->Row(1), withTable ? newWO.WOTable() : nullptr);
  order.AssignWorkOrder(uniqueID_, loginID_, buid_);
  order.SetTipGenerator(workOrderTips_);
}

std::shared_ptr<Workorder> FSR::ReplaceWOData(Workorder& newWO) {
  std::shared_ptr<Workorder> result;
  TryStep([&] {
    const std::string key = newWO.UniqueID();
    auto held = index_.Find(key);
    if (!held) return;
    ReloadOrder(*held, newWO, true);
    result = held;
  });
  const std::string key = newWO.UniqueID();
  for (RouteEntityRef e = first_; e; e = e->RouteNext()) {
    if (auto wo = AsWorkOrder(e); wo && wo->UniqueID() == key) {
      ReloadOrder(*wo, newWO, false);
      result = wo;
      break;
    }
  }
  return result;
}

// --- qualification ---------------------------------------------------------------------------

void FSR::FindSkill(const std::string& code, int32_t& value, int16_t& position) const {
  position = -1;
  int16_t at = 0;
  for (const std::string& entry : Split(skillList_, "|")) {
    if (!entry.empty()) {
      const size_t tilde = entry.find('~');
      if (entry.substr(0, tilde) == code) {
        // An entry without a proficiency counts as the standard speed.
        value = tilde == std::string::npos ? 100 : ModelText::StrictLong(Split(entry, "~")[1]);
        position = at;
        return;
      }
    }
    ++at;
  }
}

int32_t FSR::RecalculateJobDuration(Workorder& wo) {
  int32_t sum = 0;
  int32_t count = 0;
  for (const std::string& code : Split(wo.RequirementList(), "|")) {
    int32_t value = 0;
    int16_t position = -1;
    FindSkill(code, value, position);
    if (position < 0) continue;
    sum += value;
    ++count;
  }
  const int32_t standard = wo.StdJobDuration();
  if (count == 0) return standard;
  const float average = static_cast<float>(sum) / static_cast<float>(count);
  if (average == 0) return standard;
  return CLng(static_cast<double>(100.0f / average * static_cast<float>(standard)));
}

bool FSR::QualifiedForWO(Workorder& wo, RuleValues& rules) {
  if (rules.RuleRoutingArea()) {
    if (routingList_.empty()) return false;
    const std::string area = wo.RoutingArea();
    bool served = false;
    for (const std::string& entry : Split(routingList_, "|")) {
      if (!entry.empty() && EntryCode(entry) == area) {
        served = true;
        break;
      }
    }
    if (!served) return false;
  }
  if (!rules.RuleSkills()) return true;
  const std::string requirements = wo.RequirementList();
  if (!requirements.empty() && skillList_.empty()) return false;
  // Whole codes: a requirement "B2" is not met by a skill "XB2".
  std::vector<std::string_view> codes;
  ForEachPiece(skillList_, '|', [&codes](std::string_view entry) {
    if (!entry.empty()) codes.push_back(EntryCode(entry));
  });
  for (const std::string& required : Split(requirements, "|")) {
    if (required.empty()) continue;
    if (std::find(codes.begin(), codes.end(), std::string_view(required)) == codes.end()) return false;
  }
  return true;
}

}  // namespace qor::stavelin
