// Stavelin: the start-up (ResetControl: the session, master data, translations, captions,
// profiles, the settings table, regional settings, the helpers and the selection dialog) and
// the session's reading.
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/Model/ModelText.h"

namespace qor::stavelin {

namespace {

// The master tables the start-up asks for (46 names: "Reason" and "MCARule" twice).
constexpr const char* kStartTables =
    "SMS,TimeSlot,UserStatus,Reason,RegionalFormats,BusinessUnit,Role,UserKey1,UserKey2,JobType,JobClass,"
    "RoutingArea,WorkOrderKey1,WorkOrderKey2,Fsr,PaymentCategory,PaymentType,EquipmentType,EquipmentLocation,"
    "ProcessingCode,CommentType,Rate,Package,MCADisallowScreen,MCAFieldEdit,MCADataType,MCAOption,MCAParameter,"
    "MCARule,MCAScreen,Campaign,MCARule,MCARuleInvoke,Reason,MCAField,ReturnReason,IVRCallType,IVRCallStatus,"
    "Material,MaterialCategory,SignalMeasure,SignalRequirement,SignalLocation,MaterialClass,MaterialReturnReason,"
    "MessageImportance";

}  // namespace

void Stavelin::ResetControl() {
  EnsureCreated();
  // After DoCommit the contained objects are gone: a reset finds none and ends.
  if (!timRefresh_ || !timMsg_ || !timResponse_ || !Config_ || !Selector_ || !MasterData() || !mProfiles ||
      !mWOSMain)
    return;
  const bool done = TryStep([&] {
    mContext->Trace().SetEnabled(false);
    mContext->Trace().Write("FM Started");
    SetMousePointer(kHourglass);
    timRefresh_->SetEnabled(false);
    timMsg_->SetEnabled(false);
    DoEvents();
    {
      SVParams params;
      requests_.Raise("GetSessionInfo", params);
      SetSessionInfo(params.ResultXML);
    }
    UpdateMasterData("#", kStartTables);
    if (MasterData()) BuildBusinessUnitList(*MasterData());
    InitResponseTables();
    ShowResponseIndicator();
    GetLanguage();
    SetCaptions();
    GetConfig();
    UpdateMasterData(mUserBUID, "FMConfig");
    GetRegionalFormats();
    Config_->Initialize(MasterData(), Translator(), PrivilegeList());
    // The stored view is the one shown (the map view's toolbar button pressed too).
    if (!mMapMode)
      SwitchToGanttView();
    else
      SwitchToMapView();
    DoEvents();
    mWOSMain->Initialize();
    RClickMenus = std::make_shared<WOFSRMenus>();
    {
      std::shared_ptr<QorWebData> profileData = FirstProfileData();
      std::string privileges = PrivilegeList();
      std::string buid = "#";
      std::shared_ptr<QorWebData> masterData = MasterData();
      std::shared_ptr<Translate> translator = Translator();
      RClickMenus->Initialize(masterData, privileges, translator, profileData, buid);
    }
    RClickMenus->EnableControls.Connect([this](bool& flag) { DoEnable(flag); });
    ConnectMenuHandlers(*RClickMenus);
    if (Config_->CapacitySupport()) {
      NewQuotaReschedule();
      WOQReschedule->Initialize();
    }
    if (mContext->HasPrivilege("EXTAVLSCHD")) {
      NewAvailableSlots();
      WASchedule->Initialize();
    }
    gantScheds1_.SetMenus(RClickMenus);
    poolScheds1_.SetMenus(RClickMenus);
    // The charts' trace lines name technicians: they go to the user's own trace log only.
    gantScheds1_.SetTrace(&mContext->Trace());
    poolScheds1_.SetTrace(&mContext->Trace());
    mapCtl1_.SetMenus(RClickMenus);
    SetMousePointer(kHourglass);
    UpdateControlStates(0);
    if (Selector_->Show(this)) {
      Config_->ForceChanged();
      UpdateControlStates(1);
      mStarted = true;
    } else {
      tbMain_.SetEnabled(true);
      UpdateControlStates(mStarted ? 1 : 2);
    }
    timResponse_->SetInterval(10000);
    mRequestTimeout = 15;
    // A bad setting leaves the defaults, and the pointer is restored whatever happens.
    TryStep([&] {
      if (MasterData()->Exists("FMConfig")) {
        auto table = MasterData()->Table(Variant("FMConfig"));
        auto period = table->Find("Code", "ManualRefreshPeriod");
        if (period->Count() > 0) {
          int64_t ms = static_cast<int64_t>(ModelText::StrictLong(period->Row(1)->Field(Variant("Value")))) * 1000;
          if (ms > INT32_MAX || ms < INT32_MIN) Raise(err::Overflow, "Stavelin.ResetControl");
          timResponse_->SetInterval(ms);
        }
        auto timeout = table->Find("Code", "RequestTimeout");
        if (timeout->Count() > 0) mRequestTimeout = ModelText::StrictLong(timeout->Row(1)->Field(Variant("Value")));
      }
    });
    SetMousePointer(kDefaultPointer);
  });
  // The reset ends quietly at its first failing step (the error stays in Err()); the pointer is
  // not left on the hourglass.
  if (!done) {
    const ErrState failure = Err();
    TryStep([&] { SetMousePointer(kDefaultPointer); });
    Err() = failure;
  }
}

void Stavelin::SetSessionInfo(const std::string& SessionXML) {
  // Nothing of an earlier session survives: an unreadable session counts as none.
  kit::ControlContext& context = *mContext;
  context.SetLoginID("");
  mUserUID = 0;
  context.SetOperatorID("");
  mBUIDUnionList.clear();
  context.SetLanguage("");
  context.SetPrivilegeList("");
  mUserBUID.clear();
  mDispatchMail = false;
  mRulesOffAllowed = false;
  EndQuietlyOnError([&] {
    auto table = std::make_shared<QorWebTable>();
    if (!TryStep([&] { table->LoadXMLString(SessionXML); })) table = nullptr;
    if (table) {
      Variant data(table);
      if (CheckError(data, "SetSessionInfo")) table = nullptr;
    }
    if (table) {
      // The first missing column ends the reading there; the later members keep their values.
      TryStep([&] {
        auto row = table->Row(1);
        auto field = [&](const char* column) {
          if (!table->Exists(column)) Raise(err::InvalidProcedureCall, "SetSessionInfo");
          return row->Field(Variant(column));
        };
        context.SetLoginID(field("LoginID"));
        mUserUID = ModelText::StrictLong(field("UserUID"));
        field("EnterpriseID");
        context.SetOperatorID(field("OperatorID"));
        field("TZ");
        field("DST");
        field("DomainName");
        field("BUID");
        mBUIDUnionList = field("BUIDUnionList");
        field("BUIDPermissionList");
        context.SetLanguage(field("Language"));
        context.SetPrivilegeList(field("PrivilegeList"));
        field("LocalLanguageID");
        mUserBUID = field("UserBUID");
      });
    }
  });
  mDispatchMail = context.HasPrivilege("FMP");
  mRulesOffAllowed = context.HasPrivilege("RULESOFF");
  TryStep([&] { gantScheds1_.SetPrivilegeList(context.PrivilegeList()); });
  TryStep([&] { poolScheds1_.SetPrivilegeList(context.PrivilegeList()); });
}

}  // namespace qor::stavelin
