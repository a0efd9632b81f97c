#include "Web/Stavelin/StavelinObject.h"

#include <cstdio>

#include "Platform/Runtime/Conversions.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

namespace {

// A field's value as text; empty while it holds its initial value.
std::string Text(const std::string& v) { return v; }
std::string Text(bool v) { return v ? "True" : ""; }
std::string Text(int32_t v) { return v != 0 ? std::to_string(v) : std::string(); }
std::string Text(int16_t v) { return v != 0 ? std::to_string(v) : std::string(); }
std::string Text(double v) {
  if (v == 0) return {};
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}
std::string Text(const Variant& v) {
  if (v.IsEmpty()) return {};
  if (v.IsObject()) return v.IsNothing() ? std::string("(Nothing)") : "(" + v.AsObject()->TypeName() + ")";
  return CStr(v);
}

struct Field {
  const char* name;
  std::string (*text)(const SVParams&);
};

#define F(name) \
  Field { #name, [](const SVParams& p) { return Text(p.name); } }

// Every field of the record, in its order (dispatch identifiers 1 to 192).
const Field kFields[] = {
    F(TableNames), F(WebDataXML), F(Action), F(Version), F(BUID), F(StartSchedDate),
    F(EndSchedDate), F(StartOrderDate), F(EndOrderDate), F(MaxCount), F(GetCurrentTime),
    F(CurrentTimeXML), F(GetSchedules), F(AtWorkOnly), F(Initial), F(WorkDate), F(JOBSTATUS),
    F(SubStatus), F(ReasonCode), F(PaymentsXML), F(FsrUserUID), F(DispatcherID), F(SchedDate),
    F(TimeSlotCode), F(Priority), F(EstSTDateTime), F(EstENDateTime), F(EstTravelDuration),
    F(LoginID), F(Expiration), F(MessageID), F(SenderID), F(RecipientID), F(Subject), F(Body),
    F(DateTime), F(SMSID), F(WorkOrderID), F(partitionID), F(VersionID), F(OperatorID),
    F(ReturnTag), F(UniqueID), F(FilterJobType), F(FilterJobClass), F(FilterJobStatus),
    F(FilterKey1), F(FilterKey2), F(FilterUser), F(FilterWorkOrder), F(FilterSMS), F(FilterTSCode),
    F(FilterBUID), F(FilterFsrBUID), F(FilterRole), F(FilterLanguage), F(FilterSkill),
    F(FilterRoutingArea), F(FilterPrivilege), F(MatchCustLastName), F(MatchCustFirstName),
    F(MatchCustPhone), F(MatchCustAcct), F(ResultXML), F(ProfileName), F(ProfilesXML),
    F(ApplicationID), F(UserID), F(MsgAck), F(AccountID), F(EquipmentID), F(ResultBinary),
    F(LanguageID), F(MapCenterLat), F(MapCenterLong), F(MapDegWidth), F(MapDegHeight),
    F(MapPixelWidth), F(MapPixelHeight), F(MapUseProjection), F(EquipmentStr), F(PayStr),
    F(CommStr), F(TaskStr), F(ServiceStr), F(FixStr), F(ProblemStr), F(FindingStr), F(FaultStr),
    F(ActSTDateTime), F(ActJobDuration), F(ActTravelDuration), F(ActWrapupDuration), F(MapGrid),
    F(TagID), F(CustomerPhone1), F(CustomerPhone2), F(CustomerID1), F(CustomerID2), F(Campaign),
    F(EquipmentXML), F(PayXML), F(CommXML), F(TaskXML), F(ServiceXML), F(FixXML), F(ProblemXML),
    F(FindingXML), F(FaultXML), F(ActENDateTime), F(ActCPDateTime), F(ActWUDateTime),
    F(CustFirstName), F(CustLastName), F(CustInfo1), F(CustInfo2), F(CustInfo3), F(CustInfo4),
    F(CustInfo5), F(LocInfo1), F(LocInfo2), F(LocInfo3), F(LocInfo4), F(LocInfo5), F(DetailExt1),
    F(DetailExt2), F(DetailExt3), F(DetailExt4), F(DetailExt5), F(ContactName), F(ContactPhone1),
    F(ContactPhone2), F(StreetName), F(StreetAddress), F(State), F(City), F(ZIP), F(DropType),
    F(DropLocation), F(HouseStatus), F(StartDueDate), F(EndDueDate), F(Confirm), F(AddlColumns),
    F(MapPanRange), F(CampaignCode), F(SurveyXML), F(TechList), F(UserList), F(SubscriptionID),
    F(IVRCallType), F(DISPWOFilterXML), F(DISPUserFilterXML), F(UserUID), F(BUIDList), F(TechCount),
    F(MaterialXML), F(SignalMeasureXML), F(JobTaskXML), F(Importance), F(MsgClass),
    F(ExpectedMaterialXML), F(QuotaArea), F(QuotaGroup), F(QuotaSource), F(QuotaRegion),
    F(StartSearchDate), F(JobDuration), F(NumberOfDays), F(OverrideHandle), F(AcceptBooking),
    F(BookAction), F(PrevSchedDate), F(PrevTimeSlotCode), F(LocationID), F(SMSFlags), F(JobType),
    F(JobPoints), F(RequestTimeOut), F(JobClass), F(JobClassDesc), F(JobTypeDesc), F(Key1), F(Key2),
    F(RoutingAreaCode), F(RequirementList), F(OrderDateTime), F(SMSDateTime), F(SMIBUID),
    F(StatusDesc), F(FSRLoginID), F(FSRBUID),
};

#undef F

static_assert(sizeof kFields / sizeof kFields[0] == SVParams::FieldCount);

}  // namespace

StavelinObject::StavelinObject() : board_(std::make_shared<Stavelin>()) {}

// The board goes first, so the events of its teardown still find this object whole.
StavelinObject::~StavelinObject() { board_.reset(); }

forms::UserControl& StavelinObject::Window() { return *board_; }
void StavelinObject::ResetControl() { board_->ResetControl(); }
void StavelinObject::StopControl() { board_->StopControl(); }
bool StavelinObject::IsStarted() const { return board_->IsStarted(); }
void StavelinObject::DoCommit() { board_->DoCommit(); }
void StavelinObject::DoEnable(bool& flag) { board_->DoEnable(flag); }
bool StavelinObject::CheckError(Variant& data, std::string location) {
  return board_->CheckError(data, std::move(location));
}
bool StavelinObject::StandAloneFlag() const { return board_->StandAloneFlag; }
void StavelinObject::SetStandAloneFlag(bool on) { board_->StandAloneFlag = on; }
void StavelinObject::ConnectEvents(EventHandler handler) { board_->ConnectAll(std::move(handler)); }
std::string StavelinObject::EventName(int id) const { return std::string(Stavelin::EventName(id)); }

std::vector<std::pair<std::string, std::string>> StavelinObject::FilledFields(const SVParams& params) const {
  std::vector<std::pair<std::string, std::string>> filled;
  for (const Field& f : kFields) {
    std::string value = f.text(params);
    if (!value.empty()) filled.emplace_back(f.name, std::move(value));
  }
  return filled;
}

}  // namespace qor::stavelin
