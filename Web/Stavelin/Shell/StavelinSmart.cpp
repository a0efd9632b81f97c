// Stavelin: smart assignment. While the switch is on, a dragged or singly selected order
// narrows the technician board to the qualified technicians with a gap it fits, and a
// selected technician narrows the pool to the orders that fit one of his gaps; the boards
// show their filtered lists again when the drag ends or the selection goes. Also the boards'
// selection and drag events that start and end it, and the optimizer's events.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Web/Stavelin/Common/StateLabel.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/AssignmentRules.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/Mail/Messages.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {
using Orders = std::shared_ptr<WorkOrders>;
constexpr int kSmartOn = 2;
double Round2(double v) { return std::round(v * 100) / 100; }
}  // namespace

bool Stavelin::SmartOn() const { return stlSmartAssign_.CurrentState() == kSmartOn; }

std::shared_ptr<FSRList> Stavelin::FilteredTechs() {
  FMFilter& filter = Need(Filter_);
  return filter.TechFiltering() ? filter.LastFilteredFsrs() : filter.AllFsrs();
}

void Stavelin::ConnectSmartAssign() {
  stlSmartAssign_.Click.Connect([this] { stlSmartAssign_Click(); });
  poolScheds1_.WOSelected.Connect([this](Orders& o) { PoolScheds1_WOSelected(o); });
  gantScheds1_.FSRSelected.Connect([this](std::shared_ptr<FSR>& t) { GantScheds1_FSRSelected(t); });
  gantScheds1_.WODragStart.Connect([this](Orders& o) { GantScheds1_WODragStart(o); });
  poolScheds1_.WODragStart.Connect([this](Orders& o) { PoolScheds1_WODragStart(o); });
  gantScheds1_.WODragComplete.Connect([this](Orders& o, bool) { GantScheds1_WODragComplete(o); });
  poolScheds1_.WODragComplete.Connect([this](Orders&, bool) {
    RestoreTechBoard();
    mPoolDragging = false;
  });
  for (GantScheds* board : {&gantScheds1_, &poolScheds1_}) {
    board->GetMasterData.Connect([this](const std::string& list, const std::string& tables,
                                        std::shared_ptr<QorWebData>& data, std::string& user) {
      Scheds_GetMasterData(list, tables, data, user);
    });
    // Both boards pass on the one menu controller's requests, the technician board first: the
    // pool board answers only what is still unanswered, so the host is asked once.
    const bool pool = board == &poolScheds1_;
    board->GetMasterDataAnyBUID.Connect(
        [this, pool](const std::string& buid, const std::string& tables, std::shared_ptr<QorWebData>& data) {
          if (pool && data) return;
          EndQuietlyOnError([&] { data = UpdateMasterDataBUID(buid, tables); });
        });
  }
  for (GantScheds* board : {&gantScheds1_, &poolScheds1_})
    board->FSRSendMessage.Connect([this](const std::string& to, const std::string& subject) {
      // The compose window's answer is not used.
      EndQuietlyOnError([&] {
        std::string about = subject, recipients = to, body;
        int16_t importance = 3;
        bool sent = false;
        Need(Messages_).NewMessage(about, recipients, body, importance, this, sent);
      });
    });
}

// A board's master data: the tables asked for brought up to date, then the control's document
// and the user's id.
void Stavelin::Scheds_GetMasterData(const std::string& List, const std::string& Tables,
                                    std::shared_ptr<QorWebData>& Data, std::string& User) {
  EndQuietlyOnError([&] {
    // A stopped control (its boards emptied after its master data) has nothing to bring up
    // to date; a started one asks for the tables it lacks.
    if (Need(MasterData()).Count() > 0) UpdateMasterData(List, Tables);
    Data = MasterData();
    User = std::to_string(mUserUID);
  });
}

void Stavelin::stlSmartAssign_Click() {
  EndQuietlyOnError([&] {
    if (SmartOn()) {
      RestoreTechBoard();
      bool force = false;
      RestorePoolBoard(force);
    } else {
      std::shared_ptr<FSR> tech = gantScheds1_.SelectedFSR();
      bool force = true;
      SmartAssignForTech(tech, force);
    }
    stlSmartAssign_.SetCurrentState(stlSmartAssign_.CurrentState() == 0 ? kSmartOn : 0);
  });
}

// --- the boards' events ------------------------------------------------------------------

void Stavelin::PoolScheds1_WOSelected(Orders& Selected) {
  if (Selected && Selected->Count() == 1) {
    mPoolSelecting = true;
    bool prepare = false;
    SmartAssignForOrders(Selected, prepare);
    mPoolSelecting = false;
  } else {
    RestoreTechBoard();
  }
}

void Stavelin::GantScheds1_WODragStart(Orders& Dragged) {
  EndQuietlyOnError([&] {
    bool prepare = false;
    SmartAssignForOrders(Dragged, prepare);
  });
}

void Stavelin::PoolScheds1_WODragStart(Orders& Dragged) {
  mPoolDragging = true;
  bool prepare = false;
  SmartAssignForOrders(Dragged, prepare);
}

void Stavelin::GantScheds1_WODragComplete(Orders& Dragged) {
  RestoreTechBoard();
  // The order lies on the technician board when it came from there.
  TryStep([&] {
    if (Dragged && Dragged->Count() > 0) poolScheds1_.MakeVisiblePool(Dragged->item(1));
  });
}

void Stavelin::GantScheds1_FSRSelected(std::shared_ptr<FSR>& Tech) {
  // The board's own narrowing selects too: that is no choice of the dispatcher.
  if (mPoolDragging || mPoolSelecting) return;
  EndQuietlyOnError([&] {
    if (mMapMode) {
      mapCtl1_.ClearSelectedFSRs();
      if (!Tech) {
        mapCtl1_.Refresh();
      } else {
        mapCtl1_.AddSelectedFSR(Tech);
        mapCtl1_.CenterOnFSR(Tech);
      }
    }
    bool force = false;
    if (!Tech)
      RestorePoolBoard(force);
    else
      SmartAssignForTech(Tech, force);
  });
}

// --- narrowing the technician board ------------------------------------------------------

void Stavelin::SmartAssignForOrders(Orders& Given, bool& Prepare) {
  EndQuietlyOnError([&] {
    if (!SmartOn() && !Prepare) return;
    if (!Given || Given->Count() == 0) return;
    mFSRShowList = std::shared_ptr<FSRList>(Need(FilteredTechs()).Clone());
    if (stlRules_.CurrentState() == 0) {
      std::vector<std::string> unqualified;
      for (const auto& tech : *mFSRShowList)
        for (const auto& wo : *Given) {
          bool qualified = true;
          TryStep([&] { qualified = tech->QualifiedForWO(*wo, Need(Config_)); });
          if (!qualified) {
            unqualified.push_back(tech->UniqueID());
            break;
          }
        }
      for (const auto& id : unqualified) TryStep([&] { mFSRShowList->Remove(id); });
    }
    std::shared_ptr<Workorder> first = Given->item(1);
    FindSmartGaps(*first);
    if (Prepare) return;
    ShowOnlyIfQualified(first);
    std::shared_ptr<FSR> selected = gantScheds1_.SelectedFSR();
    mSmartFirstTech = gantScheds1_.FirstDisplayedFSR();
    gantScheds1_.InitGantSched(mFSRShowList);
    gantScheds1_.SetSelectedFSR(selected);
  });
}

void Stavelin::FindSmartGaps(Workorder& WO) {
  EndQuietlyOnError([&] {
    AssignmentRules rules = Rules();
    const bool rulesOn = stlRules_.CurrentState() == 0;
    FMConfiguration& config = Need(Config_);
    const int32_t now = gantScheds1_.CurrentMinute();
    std::vector<std::string> gapless;
    for (const auto& tech : Need(mFSRShowList)) {
      FSR& t = *tech;
      const int32_t duration = rules.JobDurationForRoute(t, WO);
      t.SetMinSmartDistKms(-1);
      t.SetMinSmartDistMiles(-1);
      t.SmartGaps()->Clear();
      for (RouteEntityRef e = t.First(); e; e = e->RouteNext()) {
        auto order = std::dynamic_pointer_cast<Workorder>(e);
        // No gap starts at the end of an order not done or cancelled.
        if (order && (order->JOBSTATUS() == "ND" || order->JOBSTATUS() == "XO")) continue;
        int32_t start = e->StartMin() + e->Duration();
        int32_t end = 0;
        RouteEntityRef after, before = e;
        if (RouteEntityRef next = e->RouteNext()) {
          end = next->StartMin();
          after = next;
          // A gap ending at a break is measured on to the first entity after the breaks.
          if (next->EntityID() == 0) {
            for (RouteEntityRef n = next->RouteNext(); n; n = n->RouteNext())
              if (n->EntityID() != 0) {
                after = n;
                break;
              }
          }
        } else {
          end = t.StopMin();
          after = e;
        }
        if (e->EntityID() == 0) {
          for (RouteEntityRef p = e->RoutePrev(); p; p = p->RoutePrev())
            if (p->EntityID() != 0) {
              before = p;
              break;
            }
        }
        if (rulesOn) {
          if (config.RuleTimeSlot() && WO.SlotStart() > start) start = WO.SlotStart();
          if (config.RuleCompleteSlot() && WO.SlotEnd() < end) end = WO.SlotEnd();
          if (config.RulePastTime() && now > start) start = now;
        }
        if (end - start >= duration) {
          std::shared_ptr<SmartGap> gap;
          RecordSmartGap(t, WO, before, after, start, end, duration, gap);
        }
      }
      if (t.SmartGaps()->Count() == 0) gapless.push_back(t.UniqueID());
    }
    for (const auto& id : gapless) TryStep([&] { mFSRShowList->Remove(id); });
  });
}

void Stavelin::RecordSmartGap(FSR& Tech, Workorder& WO, const RouteEntityRef& Before, const RouteEntityRef& After,
                              int32_t Start, int32_t End, int32_t Duration, std::shared_ptr<SmartGap>& Gap) {
  TryStep([&] {
    if (!Before || !After) return;
    if (Before->Latitude() == 0 || Before->Longitude() == 0 || After->Latitude() == 0 || After->Longitude() == 0)
      return;
    double kms = 0;
    const double a = EntityDistance(*Before, WO, kms);
    const double b = EntityDistance(WO, *After, kms);
    const double c = EntityDistance(*Before, *After, kms);
    // A leg that cannot be measured (the order without coordinates) leaves the detour unknown:
    // the gap is kept, never ranked the smallest.
    const bool known = a >= 0 && b >= 0 && c >= 0;
    const double miles = known ? Round2(a + b - c) : -1;
    const double detourKms = known ? Round2((a + b - c) * 1.609344) : -1;
    Gap = Tech.SmartGaps()->Add(Start, End, miles, detourKms, Duration, Before, After);
    if (!known) return;
    if (Tech.MinSmartDistKms() == -1 || Tech.MinSmartDistKms() > detourKms) Tech.SetMinSmartDistKms(detourKms);
    if (Tech.MinSmartDistMiles() == -1 || Tech.MinSmartDistMiles() > miles) Tech.SetMinSmartDistMiles(miles);
  });
}

void Stavelin::ShowOnlyIfQualified(const std::shared_ptr<Workorder>& WO) {
  try {
    std::vector<std::string> left;
    for (const auto& tech : Need(mFSRShowList)) {
      std::vector<std::string> failed;
      bool passed = false;
      for (const auto& gap : *tech->SmartGaps()) {
        if (ApplyRules(WO, tech.get(), gap->StartTime(), "", true)) {
          passed = true;
          break;
        }
        failed.push_back(std::to_string(gap->StartTime()));
      }
      for (const auto& key : failed) TryStep([&] { tech->SmartGaps()->Remove(key); });
      if (!passed && tech->SmartGaps()->Count() == 0) left.push_back(tech->UniqueID());
    }
    for (const auto& id : left) TryStep([&] { mFSRShowList->Remove(id); });
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.ShowOnlyIfQualified", Translator(), this);
  }
}

void Stavelin::RestoreTechBoard() {
  if (!SmartOn()) return;
  TryStep([&] {
    mFSRShowList = FilteredTechs();
    std::shared_ptr<FSR> selected = gantScheds1_.SelectedFSR();
    gantScheds1_.InitGantSched(mFSRShowList);
    gantScheds1_.SetSelectedFSR(selected);
    gantScheds1_.SetFirstDisplayedFSR(mSmartFirstTech);
  });
}

// --- narrowing the pool ------------------------------------------------------------------

void Stavelin::RefreshPoolList() {
  FMFilter& filter = Need(Filter_);
  FSR& pool = Need(mPoolList);
  if (filter.PoolFiltering())
    filter.FilterPool(pool);
  else
    pool.SortInitialize();
}

void Stavelin::SmartAssignForTech(std::shared_ptr<FSR>& Tech, bool& Force) {
  EndQuietlyOnError([&] {
    if (!Tech || (!SmartOn() && !Force)) return;
    RefreshPoolList();
    FSR& pool = *mPoolList;
    if (stlRules_.CurrentState() == 0) {
      for (RouteEntityRef e = pool.SortFirst(); e;) {
        RouteEntityRef next = e->SortNext();
        auto wo = std::dynamic_pointer_cast<Workorder>(e);
        bool qualified = true;
        if (wo) TryStep([&] { qualified = Tech->QualifiedForWO(*wo, Need(Config_)); });
        if (!qualified) TryStep([&] { pool.SortRemove(e); });
        e = next;
      }
    }
    mFSRShowList = std::make_shared<FSRList>();
    for (RouteEntityRef e = pool.SortFirst(); e;) {
      RouteEntityRef next = e->SortNext();
      auto wo = std::dynamic_pointer_cast<Workorder>(e);
      if (wo) {
        // The previous order may have left the technician without a gap.
        if (mFSRShowList->Count() == 0) mFSRShowList->Add(Tech);
        FindSmartGaps(*wo);
        bool fits = false;
        for (const auto& gap : *Tech->SmartGaps())
          if (ApplyRules(wo, Tech.get(), gap->StartTime(), "", true)) {
            fits = true;
            break;
          }
        if (!fits) TryStep([&] { pool.SortRemove(e); });
      }
      e = next;
    }
    mSmartFirstOrder = poolScheds1_.FirstDisplayedWO();
    mSmartSelectedOrders = poolScheds1_.SelectedWOs();
    poolScheds1_.InitGantUNA(mPoolList);
  });
}

void Stavelin::RestorePoolBoard(bool& Force) {
  EndQuietlyOnError([&] {
    if (!SmartOn() && !Force) return;
    RefreshPoolList();
    poolScheds1_.InitGantUNA(mPoolList);
    if (mSmartSelectedOrders && mSmartSelectedOrders->Count() > 0) poolScheds1_.SetSelectedWOs(mSmartSelectedOrders);
    if (mSmartFirstOrder) poolScheds1_.SetFirstDisplayedWO(mSmartFirstOrder);
  });
}

// --- the optimizer's events --------------------------------------------------------------

void Stavelin::mOpt_Optimizing(bool& Restrict, int32_t& Minute) {
  EndQuietlyOnError([&] {
    if (stlRules_.CurrentState() != 0 || !Need(Config_).RulePastTime()) return;
    Restrict = true;
    Minute = gantScheds1_.CurrentMinute();
  });
}

}  // namespace qor::stavelin
