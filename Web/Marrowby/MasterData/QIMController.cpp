#include "Web/Marrowby/MasterData/QIMController.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/ControlKit/TraceLog.h"
#include "Web/Marrowby/CapacityPlanning/UserSearch.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/ICallBack.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/ScheduleBuilder.h"
#include "Web/Marrowby/ScheduleModel/Archetypes.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"

namespace qor::marrowby {

namespace {

// The failures Register hands to its listener: 7000 to 7050 above the object error base.
bool Reportable(int32_t Number) { return Number >= ObjectErrorBase + 7000 && Number <= ObjectErrorBase + 7050; }

// The flag value both archetype sets are loaded with.
constexpr int32_t kArchetypeFlags = 6;

}  // namespace

QIMController::QIMController(ConfigGlobals& Globals)
    : MasterData(std::make_shared<MasterDataController>(Globals.SharedContext())),
      BUArchetypes(std::make_shared<Archetypes>()),
      UserArchetypes(std::make_shared<Archetypes>()),
      BUMembers(std::make_shared<MemberSet>()),
      UserMembers(std::make_shared<MemberSet>()),
      globals_(Globals) {}

QIMController::~QIMController() {
  if (CapacitySearch) CapacitySearch->Terminate();
}

const std::string& QIMController::UserScheduleHead() {
  static const std::string head =
      "ScheduleDate,AtWork,ShiftStartDateTime,ShiftStopDateTime,BreakList,BreakExceptionList,Latitude,Longitude,"
      "RoutingAreaList,RoutingAreaModel,IsBUShift,IsBUShiftException,IsBUBreakException,IsShiftException,"
      "IsBURoutingArea,IsRoutingAreaException,IsBURoutingAreaException";
  return head;
}

ScheduleBuilder& QIMController::Builder() {
  if (!builder_) builder_ = std::make_unique<ScheduleBuilder>(*MasterData);
  return *builder_;
}

std::shared_ptr<QorWebTable> QIMController::UserScheduleNew() {
  if (!MasterDocument) Raise(err::ObjectVariableNotSet, "QIMController.UserScheduleNew");
  if (MasterDocument->Exists("UserSchedule")) MasterDocument->RemoveTable(Variant("UserSchedule"));
  return MasterDocument->AddTable("UserSchedule", UserScheduleHead());
}

void QIMController::Reinitialize(int16_t Days) {
  ScheduleDays = Days;
  UserScheduleNew();
}

void QIMController::Initialize(std::shared_ptr<QorWebData> Document, std::string& BusinessUnits, std::string& Role,
                               std::string& Key1, std::string& Key2) {
  MasterDocument = std::move(Document);
  Reinitialize(globals_.ScheduleDays);
  businessUnits_ = BusinessUnits;
  FilterRole = Role;
  FilterKey1 = Key1;
  FilterKey2 = Key2;
  MasterData->Initialize(businessUnits_, MasterDocument);
  MasterData->LoadMasterData(MasterDocument);
  Register();
}

std::string QIMController::KindsText() const {
  // Before a selection set the privileges none is held.
  auto holds = [this](const char* Code, const char* Viewer) {
    return globals_.Privileges() && (globals_.HoldsPrivilege(Code) || globals_.HoldsPrivilege(Viewer));
  };
  std::string kinds = "1";
  if (holds("SR", "SRV")) kinds += "|2";
  if (holds("SQ", "SQV")) kinds += "|3";
  if (holds("SP", "SPV")) kinds += "|4";
  if (holds("SM", "SMV")) kinds += "|5";
  if (holds("PTOV", "PTOV")) kinds += "|6";
  return kinds;
}

void QIMController::Report(const Error& Failure) {
  if (listener_) {
    int32_t number = Failure.Number();
    std::string description = Failure.Description();
    std::string source = Failure.Source();
    listener_->Error(number, description, source);
    return;
  }
  globals_.Context().Trace().Write(kit::TraceLog::ErrorText(Failure, "QIMController.Register"));
}

template <class F>
void QIMController::RegisterStep(F&& Step) {
  try {
    Step();
  } catch (const Error& e) {
    if (!Reportable(e.Number()) || !listener_) throw;
    Report(e);
  }
}

void QIMController::Register() {
  const std::string kinds = KindsText();
  RegisterStep([&] { BUArchetypes->Initialize(*MasterData, 1, kinds, kArchetypeFlags); });
  RegisterStep([&] {
    // A second registration loads the units into a new set; the old members are unlinked.
    if (BUMembers->Count() > 0) {
      BUMembers->Reset();
      BUMembers = std::make_shared<MemberSet>();
    }
    BUMembers->Initialize(1, BUArchetypes);
    BUMembers->Load(false);
    for (const Error& report : BUMembers->LinkTheTree(*BUMembers)) Report(report);
  });
  RegisterStep([&] { UserArchetypes->Initialize(*MasterData, 0, kinds, kArchetypeFlags); });
  RegisterStep([&] {
    if (CapacitySearch) CapacitySearch->Terminate();
    CapacitySearch = std::make_shared<UserSearch>();
    CapacitySearch->Initialize(*this, businessUnits_);
  });
  RegisterStep([&] { SetUserCache.Raise(CapacitySearch); });
}

void QIMController::Terminate() {
  BUArchetypes->Terminate();
  BUMembers->Terminate();
  UserArchetypes->Terminate();
  UserMembers->Terminate();
}

}  // namespace qor::marrowby
