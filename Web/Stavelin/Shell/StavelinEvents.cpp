// Stavelin: the board's event wiring and its handlers (keys, timers, settings, undo).
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cstdint>
#include <utility>

#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/DispatchActions/ScheduleHelper.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/Stavelin/Common/StateLabel.h"

namespace qor::stavelin {

// --- wiring ----------------------------------------------------------------------------

// The window's own events and its child controls' (the contained objects' come with Initialize).
void Stavelin::ConnectChildControls() {
  picResponse_.Click.Connect([this] { picResponse_Click(); });
  Initialize.Connect([this] { UserControl_Initialize(); });
  Terminate.Connect([this] { UserControl_Terminate(); });
  ReadProperties.Connect([this](forms::PropertyBag&) { UserControl_ReadProperties(); });
  InitProperties.Connect([this] { UserControl_ReadProperties(); });
  Resize.Connect([this] { UserControl_Resize(); });
  KeyDown.Connect([this](int& key, int shift) {
    UserControl_KeyDown(static_cast<int16_t>(key), static_cast<int16_t>(shift));
  });
  tbMain_.ButtonClick.Connect([this](forms::Button& button) { tbMain_ButtonClick(button.Key()); });
  ConnectViewHandlers();
  ConnectPendingHandlers();
  ConnectBoardHandlers();
  ConnectMap();
}

// The events of the selection, filter and settings objects.
void Stavelin::ConnectContainedObjects() {
  Config_->GetConfig.Connect([this](std::shared_ptr<QorWebData>& doc) { Config_GetConfig(doc); });
  Config_->ConfigChanged.Connect([this] { Config_ConfigChanged(); });
  Filter_->FilterChanged.Connect([this](bool& flag) { Filter_FilterChanged(flag); });
  Selector_->GetMasterData.Connect(
      [this](std::string& buid, std::string& tables, std::shared_ptr<QorWebData>& data, std::string& user) {
        Selector_GetMasterData(buid, tables, data, user);
      });
  Selector_->PutMasterData.Connect([this](const std::string& buid, const std::string& xml,
                                          const std::string& action, const std::string& version) {
    Selector_PutMasterData(buid, xml, action, version);
  });
  Selector_->SettingsChanged.Connect([this] { Selector_SettingsChanged(); });
  Selector_->GetConfig.Connect([this](std::shared_ptr<QorWebData>& doc) { Config_GetConfig(doc); });
  Selector_->GetTranslation.Connect([this](std::shared_ptr<Translate>& xlat) { xlat = Translator(); });
  ConnectCloseOut(*mWOSMain);
}

void Stavelin::ConnectScheduleHelper(ScheduleHelper& helper, bool overrides) {
  // The available-slot search asks without an override handle.
  helper.QuotaRequest.Connect([this, overrides](std::shared_ptr<Workorder>& wo, std::string& start, int16_t& days,
                                                std::string& handle, std::shared_ptr<QorWebTable>& result) {
    if (wo) SendQuotaRequest(*wo, start, days, overrides ? handle : std::string(), result);
  });
  helper.GetTranslationTable.Connect([this](std::shared_ptr<Translate>& xlat) { xlat = Translator(); });
  helper.GetMasterData.Connect([this](std::shared_ptr<QorWebData>& data) { data = MasterData(); });
  helper.SetContext(mContext);
}

void Stavelin::UserControl_KeyDown(int16_t KeyCode, int16_t) {
  if (KeyCode != 116) return;
  EndQuietlyOnError([&] {
    SetMousePointer(kHourglass);
    RefreshAll(false);
    SetMousePointer(kDefaultPointer);
  });
}

// --- refresh timers ------------------------------------------------------------------

void Stavelin::timRefresh_Tick() {
  EndQuietlyOnError([&] {
    // A drop's dialogs hold the model's orders: the reload waits for the next tick.
    if (mPoolDragging || mDropping) return;
    if (!stlRefresh_.Enabled() || stlRefresh_.CurrentState() != 0) return;
    SetMousePointer(kHourglass);
    RefreshAll(false);
    gantScheds1_.Redraw();
    SetMousePointer(kDefaultPointer);
  });
}

void Stavelin::timResponse_Tick() {
  if (timResponse_) timResponse_->SetEnabled(false);
}

// --- the dispatcher's settings -------------------------------------------------------

void Stavelin::Config_ConfigChanged() {
  if (!Config_) return;
  int32_t interval = 0;
  TryStep([&] { interval = static_cast<int32_t>(Config_->RefreshPeriod()) * 60000; });
  TryStep([&] {
    timRefresh_->SetEnabled(false);
    timRefresh_->SetInterval(interval);
    timRefresh_->SetEnabled(true);
  });
  TryStep([&] {
    if (mFirstPoll) return;
    timMsg_->SetEnabled(false);
    timMsg_->SetInterval(interval);
    timMsg_->SetEnabled(true);
  });
  TryStep([&] { SetConfigurations(); });
  TryStep([&] { gantScheds1_.SetAdjustDuration(Config_->RuleSkills() && Config_->SkillDuration()); });
  TryStep([&] {
    std::string breaks = Config_->BreakTips(), techs = Config_->TechTips(), orders = Config_->UnassignedTips();
    Need(mPoolList).SetTips(breaks, techs, orders, mContext);
  });
  TryStep([&] {
    const std::string breaks = Config_->BreakTips(), techs = Config_->TechTips(), orders = Config_->AssignedTips();
    for (const auto& tech : Need(mFSRList)) tech->SetTips(breaks, techs, orders, mContext);
  });
  TryStep([&] {
    int32_t minTravel = Config_->MinTravelMin();
    bool enabled = false;
    Need(mOpt).Initialize(mMap, minTravel, enabled);
    mOpt->SetMPH(Config_->OptSpeed());
  });
  TryStep([&] {
    gantScheds1_.SetAutoScroll(Config_->ScrollInitial(), Config_->ScrollDelay(), Config_->ScrollThreshold(),
                                Config_->ScrollScroll());
  });
}

void Stavelin::Config_GetConfig(std::shared_ptr<QorWebData>& doc) {
  EndQuietlyOnError([&] {
    doc = Need(mProfiles).Profile(Variant(int32_t{1}))->WebData();
  });
}

void Stavelin::Filter_FilterChanged(bool& flag) {
  EndQuietlyOnError([&] {
    Need(Filter_);
    Need(mFSRList);
    stlTechFiltered_.SetCurrentState(Filter_->TechFiltering() ? 2 : 0);
    stlUnaFiltered_.SetCurrentState(Filter_->PoolFiltering() ? 2 : 0);
    if (Filter_->TechFiltering())
      mFSRShowList = std::shared_ptr<FSRList>(Filter_->LastFilteredFsrs()->Clone());
    else
      mFSRShowList = std::shared_ptr<FSRList>(mFSRList->Clone());
    if (flag) return;
    gantScheds1_.InitGantSched(mFSRShowList);
    std::shared_ptr<QorWebData> noProfile;
    poolScheds1_.InitGantUNA(mPoolList, noProfile, 0, "", true, mFSRShowList);
    if (!mMap) return;
    mMap->Initialize(mPoolList, mFSRShowList);
    std::shared_ptr<Translate> translator = Translator();
    mapCtl1_.InitMap(mMap, false, nullptr, nullptr, translator);
    mapCtl1_.Refresh();
  });
}

void Stavelin::Selector_GetMasterData(std::string& BUID, std::string& TableNames, std::shared_ptr<QorWebData>& data,
                                      std::string& UserUID) {
  EndQuietlyOnError([&] {
    Need(MasterData());
    UpdateMasterData(BUID, TableNames);
    data = MasterData();
    UserUID = std::to_string(mUserUID);
  });
}

void Stavelin::Selector_PutMasterData(const std::string& BUID, const std::string& WebDataXML,
                                      const std::string& Action, const std::string& Version) {
  SVParams params;
  params.Action = Action;
  params.BUID = BUID;
  params.Version = Version;
  params.WebDataXML = WebDataXML;
  requests_.Ask("PutMasterData", params, "PutMasterData");
}

void Stavelin::Selector_SettingsChanged() {
  EndQuietlyOnError([&] {
    RefreshAll(true);
  });
}

void Stavelin::ConnectTechnicianList(FSRList& list) {
  list.GetMasterData.Connect(
      [this](const std::string& BUID, const std::string& TableNames, std::shared_ptr<QorWebData>& data) {
        TryStep([&] {
          UpdateMasterData(BUID, TableNames);
          data = MasterData();
        });
      });
}

// --- the undo handling's use of the loaders ----------------------------------------------

void Stavelin::Undo_UpdateWorkOrder(const std::shared_ptr<Workorder>& Order) {
  EndQuietlyOnError([&] {
    if (!Order) return;
    const std::string key = Order->UniqueID();
    const auto place = mPoolPlaces.Take(key);
    RemoveWOFromRoutes(*Order);
    // A table of its own, reading as an answer does (no missing column made on asking).
    auto table = Order->WOTable()->Clone();
    table->SetAutoCreate(false);
    mPoolRefresh = SetWorkOrders2("", false, "", false, std::move(table));
    // Placed as a load places it, at the end of the pool: back where it stood instead.
    if (place && mPoolList) mPoolPlaces.PutBack(*mPoolList, key, *place);
  });
}

void Stavelin::Undo_Cleared() {
  mPoolPlaces.ForgetAll();
  ShowPending(false);
  TryStep([&] { gantScheds1_.Redraw(); });
  if (mPoolRefresh) TryStep([&] { poolScheds1_.Refresh(); });
  TryStep([&] { poolScheds1_.UpdateContent(); });
  TryStep([&] { mapCtl1_.Refresh(); });
  mPoolRefresh = false;
  TryStep([&] { Status.Raise(Phrase("SV-UndoCleared", "All pending assignments have been cleared.")); });
}

}  // namespace qor::stavelin
