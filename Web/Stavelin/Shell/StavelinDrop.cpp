// Stavelin: the boards' drag-and-drop assignment and their other events. A drop is a pending
// change: the model changes at once, the order is marked pending and its unchanged copy goes
// onto the undo stack.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/DispatchActions/AssignmentRules.h"
#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

using kit::modTimeLine::MinutesToHHMM;
using Orders = std::shared_ptr<WorkOrders>;

// Marks a drop under way for as long as its handler runs (its dialogs included).
class DropUnderWay {
 public:
  explicit DropUnderWay(bool& mark) : mark_(mark), was_(mark) { mark_ = true; }
  ~DropUnderWay() { mark_ = was_; }
  DropUnderWay(const DropUnderWay&) = delete;
  DropUnderWay& operator=(const DropUnderWay&) = delete;

 private:
  bool& mark_;
  bool was_;
};

}  // namespace

AssignmentRules Stavelin::Rules() {
  AssignmentRules::Settings s;
  FMConfiguration& c = Need(Config_);
  s.Unavailable = c.RuleUnavailable();
  s.PastTime = c.RulePastTime();
  s.TimeSlot = c.RuleTimeSlot();
  s.RoutingArea = c.RuleRoutingArea();
  s.Skills = c.RuleSkills();
  s.Insert = c.RuleInsert();
  s.MaxJobs = c.RuleMaxJobs();
  s.MaxTravel = c.RuleMaxTravel();
  s.CompleteShift = c.RuleCompleteShift();
  s.CompleteSlot = c.RuleCompleteSlot();
  s.Shift = c.RuleShift();
  s.SkillDuration = c.SkillDuration();
  s.MaxJobCount = c.MaxJobs();
  s.MaxTravelMinutes = c.MaxTravel();
  s.Speed = c.OptSpeed();
  s.SpeedInKms = mContext->Regional().SpeedInKMS;
  s.WorkDate = Need(Selector_).WorkDate;
  s.CurrentMinute = gantScheds1_.CurrentMinute();
  s.RulesOn = stlRules_.CurrentState() == 0;
  s.SmartAssignOn = stlSmartAssign_.CurrentState() != 0;
  return AssignmentRules(std::move(s), Translator(), [this](const std::string& text) { Status.Raise(text); });
}

bool Stavelin::ApplyRules(const std::shared_ptr<Workorder>& WO, FSR* Tech, int32_t StartMinute,
                          const std::string& Leading, bool Silent) {
  bool allowed = true;
  // A check that cannot be set up refuses nothing more than its fixed-order rule would.
  if (!TryStep([&] { allowed = Rules().ApplyRules(WO, Tech, StartMinute, Leading, Silent); })) allowed = true;
  return allowed;
}

void Stavelin::ConnectBoardHandlers() {
  gantScheds1_.WODragOver.Connect([this](Orders& o, std::shared_ptr<FSR>& t, int16_t m, bool& ok, RouteEntityRef& e) {
    GantScheds1_WODragOver(o, t, m, ok, e);
  });
  gantScheds1_.WODragDrop.Connect(
      [this](Orders& o, std::shared_ptr<FSR>& t, int16_t m) { GantScheds1_WODragDrop(o, t, m); });
  poolScheds1_.PoolDragOver.Connect([this](Orders& o, bool& ok) { PoolScheds1_PoolDragOver(o, ok); });
  poolScheds1_.PoolDragDrop.Connect([this](Orders& o) { PoolScheds1_PoolDragDrop(o); });
  gantScheds1_.FSRDragOver.Connect(
      [this](std::shared_ptr<FSR>& s, std::shared_ptr<FSR>& t, bool&) { GantScheds1_FSRDragOver(s, t); });
  gantScheds1_.FSRDragDrop.Connect(
      [this](std::shared_ptr<FSR>& s, std::shared_ptr<FSR>& t) { GantScheds1_FSRDragDrop(s, t); });
  ConnectSmartAssign();
  for (GantScheds* board : {&gantScheds1_, &poolScheds1_}) {
    const bool pool = board == &poolScheds1_;
    board->StatusChange.Connect([this, pool](std::shared_ptr<Workorder>& wo, std::string& status, std::string& sub,
                                             std::string& reason) { Scheds_StatusChange(wo, status, sub, reason, pool); });
  }
  gantScheds1_.BoxHit.Connect([this](std::shared_ptr<Workorder>& wo) { GantScheds1_BoxHit(wo); });
  gantScheds1_.ForceFSRSort.Connect([this] {
    EndQuietlyOnError([&] { Need(mFSRShowList).SetSort(cmbSortBy_.ListIndex()); });
  });
  gantScheds1_.Optimize.Connect([this](std::shared_ptr<FSR>& tech) { GantScheds1_Optimize(tech); });
}

// --- drag over and drop on a technician's row --------------------------------------------

void Stavelin::GantScheds1_WODragOver(Orders& Orders_, std::shared_ptr<FSR>& Tech, int16_t Minute, bool& Allowed,
                                      RouteEntityRef& Entity) {
  if (!Orders_ || Orders_->Count() == 0 || !Tech) return;
  std::shared_ptr<Workorder> first;
  TryStep([&] { first = Orders_->item(1); });
  if (!first) return;
  auto entityOrder = std::dynamic_pointer_cast<Workorder>(Entity);
  if (entityOrder && entityOrder->WorkOrderID() == first->WorkOrderID()) return;
  std::string note;
  TryStep([&] {
    if (!Entity) return;
    double kms = 0;
    const double miles = EntityDistance(*first, *Entity, kms);
    if (miles < 0) return;
    note = Translator()->Phrase("SV-WODragOver1", "(Distance between WO %0% and %1% = %2% m, %3% km)",
                                first->WorkOrderID(), entityOrder ? entityOrder->WorkOrderID() : std::string(),
                                std::round(miles * 100) / 100, std::round(kms * 100) / 100) +
           " ";
  });
  const std::string when = MinutesToHHMM(Minute);
  bool capacity = false;
  TryStep([&] { capacity = Need(Config_).CapacitySupport(); });
  if (Orders_->Count() >= 2 && capacity) {
    std::string message;
    const std::string work = Selector_ ? Selector_->WorkDate : std::string();
    for (const auto& wo : *Orders_) {
      if (DayText(wo->SchedDate()) != work) {
        Allowed = false;
        message = Phrase("SV-WODragOver4",
                         "Cannot assign multiple WOs with Capacity Support and ScheduleDate is different from WorkDate");
      }
    }
    Status.Raise(message);
    return;
  }
  for (const auto& wo : *Orders_) {
    Allowed = ApplyRules(wo, Tech.get(), Minute, note, false);
    if (!Allowed) return;
  }
  if (Orders_->Count() == 1)
    Status.Raise(note + Translator()->Phrase("SV-WODragOver2", "Assign WO %0% to Tech %1% %2% at %3%",
                                             first->WorkOrderID(), Tech->FirstName(), Tech->LastName(), when));
  else
    Status.Raise(note + Translator()->Phrase("SV-WODragOver3", "Assign multiple WO's to Tech %0% %1% at %2%",
                                             Tech->FirstName(), Tech->LastName(), when));
}

void Stavelin::GantScheds1_WODragDrop(Orders& Orders_, std::shared_ptr<FSR>& Tech, int16_t Minute) {
  const DropUnderWay dropping(mDropping);
  EndQuietlyOnError([&] {
    if (!mContext->HasPrivilege("AS")) return;
    FSR& tech = Need(Tech);
    std::vector<std::shared_ptr<FSR>> previous;
    FMConfiguration& config = Need(Config_);
    const std::string work = Need(Selector_).WorkDate;
    Date workDate{};
    if (!TryParseDate(work, workDate)) Raise(err::TypeMismatch, "Stavelin.GantScheds1_WODragDrop");
    const bool laterDay = std::floor(workDate.serial) > std::floor(mContext->Now().serial);
    for (const auto& listed : Need(Orders_)) {
      // The model's own order, found by its UniqueID.
      std::shared_ptr<Workorder> wo = ModelOrder(listed);
      if (!wo) continue;
      if (wo->FsrUserUID() != 0) {
        auto before = Need(mFSRList).FindUID(wo->FsrUserUID());
        if (before && before.get() != &tech) previous.push_back(before);
      }
      gantScheds1_.HideDragImage();
      poolScheds1_.HideDragImage();
      const bool booked = !wo->FSRLoginID().empty() && DayText(wo->SchedDate()) == work;
      const bool future = laterDay && !booked;
      if (config.CapacitySupport()) {
        if (future) {
          // Booked: shown and drawn, and the drop ends with this order.
          if (!DropByCapacity(wo, Tech, Minute, workDate)) return;
          Status.Raise(Translator()->Phrase("SV-WODragDrop", "Just dropped WO %0% onto Tech %1% %2% at %3% (Queue = %4%)",
                                            wo->WorkOrderID(), Tech->FirstName(), Tech->LastName(),
                                            MinutesToHHMM(Minute), Need(Undo).Size()));
          gantScheds1_.Redraw();
          gantScheds1_.MakeVisibleSched(Tech);
          poolScheds1_.Refresh();
          mLastAssigned = Tech;
          return;
        }
      } else if (!mContext->HasPrivilege("EXTAVLSCHD")) {
        const std::string day = DayText(wo->SchedDate());
        if (config.PoolResched() && day != work && day != "9999-01-01") {
          if (!AskTimeSlot(*wo, work)) return;
          if (!ApplyRules(wo, Tech.get(), Minute, "", false)) return;
        }
      } else if (future && !DropBySlotSearch(wo, Tech, workDate)) {
        return;
      }
      PlaceOrder(wo, Tech, Minute, workDate);
    }
    if (stlOptimize_.CurrentState() == 0) {
      std::vector<std::shared_ptr<Workorder>> changed;
      bool ok = false;
      Need(mOpt).FullOptimize(tech, false, changed, ok);
      if (!ok) Status.Raise(Phrase("SV-OptimizeNote", "Optimize not allowed if Tech is in Enrooted/in-progress status"));
      RecordOptimizedRoute(tech, changed);
    } else {
      bool no = false;
      Need(mOpt).CheckBreaks(tech, no);
    }
    // Every technician the orders came from gets his breaks checked again.
    for (const auto& before : previous) {
      bool no = false;
      TryStep([&] { mOpt->CheckBreaks(*before, no); });
    }
    gantScheds1_.Redraw();
    gantScheds1_.MakeVisibleSched(Tech);
    poolScheds1_.Refresh();
    mLastAssigned = Tech;
  });
}

void Stavelin::PlaceOrder(const std::shared_ptr<Workorder>& wo, const std::shared_ptr<FSR>& Tech, int32_t Minute,
                          Date workDate) {
  auto copy = wo->CloneWorkorder();
  RemoveWOFromRoutes(*wo);
  Tech->InsertTime(wo, Minute);
  wo->SetPending(true);
  wo->Reschedule(workDate, Minute);
  Need(Undo).AddWorkOrder(copy, wo);
  Status.Raise(Translator()->Phrase("SV-WODragDrop", "Just dropped WO %0% onto Tech %1% %2% at %3% (Queue = %4%)",
                                    wo->WorkOrderID(), Tech->FirstName(), Tech->LastName(), MinutesToHHMM(Minute),
                                    Undo->Size()));
}

std::shared_ptr<QorWebData> Stavelin::ReasonsOf(Workorder& WO) {
  SetMousePointer(kHourglass);
  std::shared_ptr<QorWebData> reasons;
  TryStep([&] { reasons = UpdateMasterDataBUID(WO.BUID(), "Reason"); });
  SetMousePointer(kDefaultPointer);
  return reasons;
}

bool Stavelin::DropByCapacity(const std::shared_ptr<Workorder>& wo, const std::shared_ptr<FSR>& Tech, int32_t Minute,
                              Date workDate) {
  WOQuotaReschedule& quota = Need(WOQReschedule);
  std::shared_ptr<QorWebData> reasons = ReasonsOf(*wo);
  if (!reasons) return false;
  int32_t insertAt = Minute + (Need(Config_).ComplianceType() == 1 ? wo->Duration() : 0);
  // The dialog puts the order on the technician's route: it leaves its own first (an
  // entity stands in one route), and comes back there when nothing was booked.
  RemoveWOFromRoutes(*wo);
  mBookConfirmed = false;
  std::shared_ptr<Workorder> order = wo;
  Date start = workDate;
  quota.StartReschedule(order, start, reasons, Tech.get(), this, insertAt);
  if (mBookConfirmed) return true;
  if (!ModelOrder(wo)) Undo_UpdateWorkOrder(wo);
  return false;
}

bool Stavelin::DropBySlotSearch(const std::shared_ptr<Workorder>& wo, const std::shared_ptr<FSR>& Tech,
                                Date workDate) {
  std::shared_ptr<QorWebData> reasons = ReasonsOf(*wo);
  if (!reasons) return false;
  std::shared_ptr<Workorder> order = wo;
  Date start = workDate;
  bool ok = false;
  Need(WASchedule).StartReschedule(order, start, reasons, Tech.get(), this, ok);
  return ok;
}

std::shared_ptr<Workorder> Stavelin::ModelOrder(const std::shared_ptr<Workorder>& listed) {
  if (!listed) return nullptr;
  const std::string key = listed->UniqueID();
  if (mPoolList && mPoolList->WOExists(key)) return mPoolList->WORetrieve(key, "", "");
  if (mFSRList)
    for (const auto& tech : *mFSRList)
      if (tech->WOExists(key)) return tech->WORetrieve(key, "", "");
  return nullptr;
}

void Stavelin::RecordOptimizedRoute(FSR& Tech, const std::vector<std::shared_ptr<Workorder>>& Changed) {
  EndQuietlyOnError([&] {
    for (const auto& before : Changed) {
      auto copy = before->CloneWorkorder();
      const std::string key = before->UniqueID();
      if (!Tech.WOExists(key)) continue;
      auto now = Tech.WORetrieve(key, "", "");
      now->SetPending(true);
      Need(Undo).AddWorkOrder(copy, now);
    }
  });
}

// --- the pool -------------------------------------------------------------------------------

void Stavelin::PoolScheds1_PoolDragOver(Orders& Orders_, bool& Allowed) {
  EndQuietlyOnError([&] {
    if (!Orders_) {
      Allowed = false;
      return;
    }
    for (const auto& wo : *Orders_) {
      Allowed = ApplyRules(wo, nullptr, -1, "", false);
      if (!Allowed) return;
    }
    if (Orders_->Count() == 1)
      Status.Raise(Translator()->Phrase("SV-PoolDragOver1", "Put WO %0% into Pool", Orders_->item(1)->WorkOrderID()));
    else
      Status.Raise(Phrase("SV-PoolDragOver2", "Put multiple WO's into Pool"));
  });
}

void Stavelin::PoolScheds1_PoolDragDrop(Orders& Orders_) {
  const DropUnderWay dropping(mDropping);
  EndQuietlyOnError([&] {
    if (!mContext->HasPrivilege("UN")) return;
    FMConfiguration& config = Need(Config_);
    for (const auto& listed : Need(Orders_)) {
      std::shared_ptr<Workorder> wo = ModelOrder(listed);
      if (!wo) continue;
      auto copy = wo->CloneWorkorder();
      if (config.PoolResched() && !config.CapacitySupport() && !AskTimeSlot(*wo, "")) continue;
      RemoveWOFromRoutes(*wo);
      Need(mPoolList).InsertTime(wo, 0);
      mPoolPlaces.Entered(wo->UniqueID());
      wo->SetPending(true);
      wo->AssignWorkOrder(0, "", "");
      Need(Undo).AddWorkOrder(copy, wo);
      Status.Raise(Translator()->Phrase("SV-PoolDragDrop", "Just dropped WO %0% into Pool", wo->WorkOrderID()));
    }
    gantScheds1_.Redraw();
    std::shared_ptr<QorWebData> none;
    poolScheds1_.InitGantUNA(mPoolList, none, 0, "", true);
  });
}

// --- a technician's route handed over ----------------------------------------------------

namespace {
std::vector<Variant> Both(FSR& a, FSR& b) {
  return {Variant(a.FirstName()), Variant(a.LastName()), Variant(a.LoginID()),
          Variant(b.FirstName()), Variant(b.LastName()), Variant(b.LoginID())};
}
}  // namespace

void Stavelin::GantScheds1_FSRDragOver(std::shared_ptr<FSR>& Source, std::shared_ptr<FSR>& Target) {
  EndQuietlyOnError([&] {
    Status.Raise(Translator()->Phrase("SV-FSRDragOver", "Reassign route of Tech %0% %1% (%2%) onto Tech %3% %4% (%5%)",
                                      Both(Need(Source), Need(Target))));
  });
}

void Stavelin::GantScheds1_FSRDragDrop(std::shared_ptr<FSR>& Source, std::shared_ptr<FSR>& Target) {
  EndQuietlyOnError([&] {
    if (!mContext->HasPrivilege("AS")) return;
    FSR& source = Need(Source);
    FSR& target = Need(Target);
    MoveRouteOrders(source, target);
    gantScheds1_.Redraw();
    Status.Raise(Translator()->Phrase("SV-FSRDragDrop", "Just reassigned route for Tech %0% %1% (%2%) onto Tech %3% %4% (%5%)",
                                      Both(source, target)));
  });
}

}  // namespace qor::stavelin

namespace qor::stavelin {

double Stavelin::EntityDistance(IRouteEntity& P, IRouteEntity& Q, double& Kms) {
  double miles = -1;
  TryStep([&] {
    const double lat1 = P.Latitude(), lon1 = P.Longitude(), lat2 = Q.Latitude(), lon2 = Q.Longitude();
    if (lat1 == 0 || lon1 == 0 || lat2 == 0 || lon2 == 0) return;
    miles = AssignmentRules::GreatCircleMilesUnrounded(lat1, lon1, lat2, lon2);
    Kms = miles * 1.609344;
  });
  return miles;
}

void Stavelin::MoveRouteOrders(FSR& Source, FSR& Destination) {
  EndQuietlyOnError([&] {
    RouteEntityRef e = Source.First();
    while (e) {
      RouteEntityRef next = e->RouteNext();
      auto wo = std::dynamic_pointer_cast<Workorder>(e);
      if (wo && wo->Scheduling() == 0 && Destination.CanInsert(wo, wo->StartMin(), 0)) {
        auto copy = wo->CloneWorkorder();
        RemoveWOFromRoutes(*wo);
        Destination.InsertTime(wo, wo->StartMin());
        wo->SetPending(true);
        Need(Undo).AddWorkOrder(copy, wo);
      }
      e = next;
    }
    Source.SortInitialize();
    Destination.SortInitialize();
  });
}

}  // namespace qor::stavelin
