// Stavelin: creation, start-up, stop and teardown, the answer check and the public members.
// The rest of the class is spread by what it does: StavelinMasterData (master data, language,
// regional settings, the settings profile), StavelinLoad (the full and quick reload),
// StavelinDay (technicians, work orders, the pool), StavelinResponses, StavelinLayout
// (captions, enabling, layout) and StavelinEvents (the board's event wiring and handlers).
#include "Web/Stavelin/Shell/Stavelin.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSMain.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/Common/frmGenAbout.h"
#include "Web/Stavelin/DispatchActions/WOAvailableSlots.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/DispatchActions/WOHouseCheck.h"
#include "Web/Stavelin/DispatchActions/WOQuotaReschedule.h"
#include "Web/Stavelin/DispatchActions/frmGotoTech.h"
#include "Web/Stavelin/DispatchActions/frmGotoWO.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/DispatchSelection/FMSelect.h"
#include "Web/Stavelin/Mail/Messages.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/GanttBoard/ScrollSide.h"
#include "Web/Stavelin/GanttBoard/TimeLine.h"
#include "Web/Stavelin/MapView/MapControl.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/MapView/Optimizer.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/ModelText.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/Stavelin/Common/StateLabel.h"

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

// The toolbar's buttons in order: key and the short caption drawn on the button.
struct ToolButton {
  const char* key;
  const char* caption;
};
// A key starting with "-" is a separator between groups.
constexpr ToolButton kToolButtons[] = {
    {"Select", "Select"}, {"Filter", "Filter"},   {"Config", "Config"},   {"-", ""},
    {"Menu1", "Orders"},  {"Menu2", "Techs"},     {"-", ""},              {"Refresh", "Refresh"},
    {"Profile", "Save"},  {"-", ""},              {"Reset", "Undo"},      {"Commit", "Commit"},
    {"-", ""},            {"ZoomIn", "Zoom+"},   {"ZoomOut", "Zoom-"},  {"Center", "Now"},
    {"-", ""},            {"Mail", "Mail"},       {"-", ""},              {"Gantt", "Gantt"},
    {"Map", "Map"},       {"-", ""},              {"GotoTech", "Tech"}, {"GoToWO", "Order"},
    {"-", ""},            {"Help", "About"},
};

}  // namespace

Stavelin::Stavelin(std::string name) : forms::UserControl(std::move(name), "Stavelin") { Construct(); }

Stavelin::Stavelin(forms::Control& container, std::string name)
    : forms::UserControl(container, std::move(name), "Stavelin") {
  Construct();
}

Stavelin::~Stavelin() {
  // The host's release ends the control (once; DoCommit before it runs the teardown too).
  TryStep([&] { End(); });
}

// The window's child controls and the connections of their events; the contained objects
// come with Initialize.
void Stavelin::Construct() {
  mContext = std::make_shared<kit::ControlContext>("stavelin/FM.log");
  SetScaleMode(gfx::vbTwips);
  SetBackColor(gfx::vbButtonFace);
  tbMain_.SetStyle(forms::tbrFlat);
  tbMain_.SetButtonWidth(50 * 15);
  for (const auto& b : kToolButtons) {
    if (b.key[0] == '-') {
      tbMain_.Buttons().Add(0, "", "", forms::tbrSeparator);
      continue;
    }
    bool group = std::string_view(b.key) == "Gantt" || std::string_view(b.key) == "Map";
    auto button = tbMain_.Buttons().Add(0, b.key, b.caption, group ? forms::tbrButtonGroup : forms::tbrDefault);
    // Nothing is pending yet.
    if (std::string_view(b.key) == "Reset" || std::string_view(b.key) == "Commit") button->SetEnabled(false);
  }
  SetDesignSizes();
  timeLine1_.SetTrace(&mContext->Trace());
  for (auto* pic : {&picStretch_, &picMail_, &picMailPic_, &picHighImpPic_, &picResponse_,
                    &picRespPic_})
    pic->SetBorderStyle(forms::vbBSNone);
  // The mail and response indicators show only while there is mail or a response.
  for (auto* pic : {&picMail_, &picMailPic_, &picHighImpPic_, &picResponse_, &picRespPic_})
    pic->SetVisible(false);
  lblSortBy_.SetCaption("Sort By");
  cmbSortBy_.SetText("");
  chkJeop_.SetCaption("Jeopardy");
  mapCtl1_.SetVisible(false);
  {
    // The responses indicator's image: a red square with a white mark.
    gfx::Surface icon(16, 16, 0x000000C0);
    for (int y = 3; y < 10; ++y)
      for (int x = 7; x < 9; ++x) icon.SetPixel(x, y, 0x00FFFFFF);
    for (int y = 11; y < 13; ++y)
      for (int x = 7; x < 9; ++x) icon.SetPixel(x, y, 0x00FFFFFF);
    picRespPic_.SetPicture(gfx::Picture::FromSurface(icon));
  }
  ConnectChildControls();
  // F5 reloads wherever the focus is on the board, the lists of the Gantt boards included.
  SetKeyPreview(true);
  ArrangeControls(true);
}

void Stavelin::EnsureCreated() {
  if (!created_) InitNew();
}

// --- creation, start-up ------------------------------------------------------------------

void Stavelin::UserControl_Initialize() {
  created_ = true;
  // The creation ends quietly at its first failing step.
  EndQuietlyOnError([&] {
    mUnaRatio = 0.2f;
    mPoolList = std::make_shared<FSR>();
    mFSRList = std::make_shared<FSRList>();
    ConnectTechnicianList(*mFSRList);
    Filter_ = std::make_shared<FMFilter>();
    Selector_ = std::make_shared<FMSelect>();
    Config_ = std::make_shared<FMConfiguration>();
    mContext->SetMasterData(std::make_shared<QorWebData>());
    // Every close-out gets a new main window.
    mWOSMain = std::make_shared<WOSMain>(mContext, [context = mContext]() -> WOSMain::Window {
      return std::make_unique<frmWOSMain>(context);
    });
    NewQuotaReschedule();
    NewAvailableSlots();
    InitResponseTables();
    Undo = std::make_shared<UndoStack>();
    timRefresh_ = std::make_shared<QorTimer>();
    timMsg_ = std::make_shared<QorTimer>();
    timResponse_ = std::make_shared<QorTimer>();
    RespTim_ = std::make_shared<QorTimer>();
    RespTim_->SetInterval(750);
    RespTim_->Tick.Connect([this] { RespTim_Timer(); });
    ConnectUndo(*Undo);
    timRefresh_->Tick.Connect([this] { timRefresh_Tick(); });
    timResponse_->Tick.Connect([this] { timResponse_Tick(); });
    ConnectMail();
    // The splitter window's transparency of the original window system has no counterpart
    // here: the splitter is a plain strip between the boards.
    UpdateControlStates(0);
    mProfiles = std::make_shared<QorWebProfiles>();
    mOpt = std::make_shared<Optimizer>();
    mOpt->Optimizing.Connect([this](bool& restrict_, int32_t& minute) { mOpt_Optimizing(restrict_, minute); });
    mHouseCheck1 = std::make_shared<WOHouseCheck>();
    mHouseCheck2 = std::make_shared<WOHouseCheck>();
    mAbout = std::make_shared<frmGenAbout>();
    mAbout->SetParent(*this, [this](bool on) { DoEnable(on); });
    mGotoWO = std::make_shared<frmGotoWO>();
    mGotoWO->SetParent(*this);
    mGotoTech = std::make_shared<frmGotoTech>();
    mGotoTech->SetParent(*this);

    ConnectContainedObjects();
  });
}

void Stavelin::NewQuotaReschedule() {
  WOQReschedule = std::make_shared<WOQuotaReschedule>();
  ConnectScheduleHelper(*WOQReschedule, true);
  WOQReschedule->GetConfigDays.Connect([this](int16_t& days) {
    try {
      days = Need(Config_).NumberOfDays();
    } catch (const Error& e) {
      frmError::ReportError(e.Number(), e.Description(), "Stavelin.WOQReschedule.GetConfigDays", Translator(), this);
    }
  });
  WOQReschedule->BookRequest.Connect([this](std::shared_ptr<Workorder>& wo, std::string& action, std::string& handle,
                                            std::string& accept, std::shared_ptr<Workorder>& old) {
    WOQReschedule_BookRequest(wo, action, handle, accept, old);
  });
}

void Stavelin::NewAvailableSlots() {
  WASchedule = std::make_shared<WOAvailableSlots>();
  ConnectScheduleHelper(*WASchedule, false);
}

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

void Stavelin::UserControl_ReadProperties() { TryStep([&] { ArrangeControls(true); }); }

void Stavelin::UserControl_Resize() { TryStep([&] { ArrangeControls(false); }); }

void Stavelin::DoEvents() { EventLoop::Current().DoEvents(); }

// --- stop and teardown -------------------------------------------------------------------

void Stavelin::StopControl() {
  TryStep([&] { mProfiles = std::make_shared<QorWebProfiles>(); });
  TryStep([&] { mContext->SetMasterData(std::make_shared<QorWebData>()); });
  // The settings table lived in the dropped profiles: a profile save must not write into it.
  mConfigTable = nullptr;
  TryStep([&] { Need(timRefresh_).SetEnabled(false); });
  TryStep([&] { Need(timMsg_).SetEnabled(false); });
  TryStep([&] { UpdateControlStates(2); });
  TryStep([&] {
    std::shared_ptr<FSRList> none;
    gantScheds1_.InitGantSched(none);
  });
  TryStep([&] {
    std::shared_ptr<FSR> none;
    poolScheds1_.InitGantUNA(none);
  });
  TryStep([&] {
    std::shared_ptr<FSR> pool;
    std::shared_ptr<FSRList> list;
    if (!mMap) Raise(err::ObjectVariableNotSet, "Stavelin.StopControl");
    mMap->Initialize(pool, list);
  });
  TryStep([&] {
    std::shared_ptr<MapControl> none;
    mapCtl1_.InitMap(none);
  });
  TryStep([&] { Need(RClickMenus).Terminate(); });
  TryStep([&] { Need(WOQReschedule).Terminate(); });
  TryStep([&] { Need(WASchedule).Terminate(); });
  mStarted = false;
  TryStep([&] { InitResponseTables(); });
  ShowResponseIndicator();
}

void Stavelin::DoCommit() { UserControl_Terminate(); }

void Stavelin::UserControl_Terminate() {
  auto off = [](const std::shared_ptr<QorTimer>& timer) {
    TryStep([&] {
      if (timer) timer->SetEnabled(false);
    });
  };
  off(timRefresh_);
  off(timMsg_);
  off(timResponse_);
  off(RespTim_);
  off(MailTim_);
  TryStep([&] {
    if (Messages_) Messages_->Unload();
  });
  TryStep([&] {
    SVParams params;
    params.LoginID = LoginID();
    params.OperatorID = OperatorID();
    params.Expiration = "";
    params.UserList = LoginID() + (mDispatchMail ? ",#DISPATCH" : "");
    params.TechList = "";
    requests_.Raise("SubscribeMessages", params);
  });
  TryStep([&] {
    if (RClickMenus) RClickMenus->Terminate();
  });
  TryStep([&] {
    if (WOQReschedule) WOQReschedule->Terminate();
  });
  TryStep([&] {
    if (WASchedule) WASchedule->Terminate();
  });
  mPoolList = nullptr;
  mFSRList = nullptr;
  Filter_ = nullptr;
  Selector_ = nullptr;
  Config_ = nullptr;
  mContext->SetMasterData(nullptr);
  mWOMResponse = nullptr;
  mBookResponse = nullptr;
  mSMIResponse = nullptr;
  mWOSMain = nullptr;
  Undo = nullptr;
  timRefresh_ = nullptr;
  timMsg_ = nullptr;
  timResponse_ = nullptr;
  RespTim_ = nullptr;
  Messages_ = nullptr;
  MailTim_ = nullptr;
  mProfiles = nullptr;
  mConfigTable = nullptr;
  mOpt = nullptr;
  mAbout = nullptr;
  mGotoWO = nullptr;
  mGotoTech = nullptr;
  mHouseCheck1 = nullptr;
  mHouseCheck2 = nullptr;
}

// --- answer check ------------------------------------------------------------------------

bool Stavelin::CheckError(Variant& data, std::string location) {
  return data.IsString() ? CheckAnswer(data.AsString(), location, nullptr) : CheckAnswer(nullptr, data, location, nullptr);
}

bool Stavelin::CheckAnswer(const std::string& text, const std::string& location,
                           std::shared_ptr<QorWebTable>* read, std::shared_ptr<QorWebData>* readData) {
  static const Variant none;
  return CheckAnswer(&text, none, location, read, readData);
}

Stavelin::CheckedAnswer Stavelin::CheckRequest(SVParams& params, const std::string& location) {
  CheckedAnswer answer;
  answer.Error = CheckAnswer(params.ResultXML, location, &answer.Table, &answer.Data);
  return answer;
}

namespace {
constexpr std::string_view kWebTag = "<Web";
}  // namespace

bool Stavelin::CheckAnswer(const std::string* answerText, const Variant& data, const std::string& location,
                           std::shared_ptr<QorWebTable>* read, std::shared_ptr<QorWebData>* readData) {
  ClearError();
  bool found = false;
  std::shared_ptr<QorWebTable> errorTable;
  TryStep([&] {
    auto documentError = [](const std::shared_ptr<QorWebData>& doc) -> std::shared_ptr<QorWebTable> {
      if (!doc || !doc->Exists("Error")) return nullptr;
      return doc->Table(Variant("Error"));
    };
    auto profileError = [&](const std::shared_ptr<QorWebProfile>& profile) -> std::shared_ptr<QorWebTable> {
      return profile ? documentError(profile->WebData()) : nullptr;
    };
    auto profilesError = [&](const std::shared_ptr<QorWebProfiles>& profiles) -> std::shared_ptr<QorWebTable> {
      if (!profiles || profiles->Count() < 1) return nullptr;
      return profileError(profiles->Profile(Variant(int32_t{1})));
    };
    auto tableError = [](const std::shared_ptr<QorWebTable>& table) -> std::shared_ptr<QorWebTable> {
      return table && table->Name() == "Error" ? table : nullptr;
    };
    if (answerText) {
      const std::string& text = *answerText;
      // Which of the three documents' tags the text holds anywhere, in one pass over it.
      bool hasProfiles = false, hasProfile = false, hasData = false;
      for (size_t at = text.find(kWebTag); at != std::string::npos; at = text.find(kWebTag, at + 1)) {
        const std::string_view rest = std::string_view(text).substr(at + kWebTag.size());
        hasProfiles = hasProfiles || rest.starts_with("Profiles>");
        hasProfile = hasProfile || rest.starts_with("Profile>");
        hasData = hasData || rest.starts_with("Data>");
      }
      if (hasProfiles) {
        auto profiles = std::make_shared<QorWebProfiles>();
        profiles->LoadXMLString(text);
        errorTable = profilesError(profiles);
      } else if (hasProfile) {
        auto profile = std::make_shared<QorWebProfile>();
        profile->LoadXMLString(text);
        errorTable = profileError(profile);
      } else if (hasData) {
        auto doc = std::make_shared<QorWebData>();
        doc->LoadXMLString(text);
        errorTable = documentError(doc);
        if (readData) *readData = doc;
      } else {
        auto table = std::make_shared<QorWebTable>();
        table->LoadXMLString(text);
        errorTable = tableError(table);
        // The loader that reads this answer next takes the table instead of reading it again.
        if (read) *read = table;
      }
    } else if (data.IsObject()) {
      if (auto table = data.AsObjectOf<QorWebTable>())
        errorTable = tableError(table);
      else if (auto doc = data.AsObjectOf<QorWebData>())
        errorTable = documentError(doc);
      else if (auto profiles = data.AsObjectOf<QorWebProfiles>())
        errorTable = profilesError(profiles);
      else if (auto profile = data.AsObjectOf<QorWebProfile>())
        errorTable = profileError(profile);
    }
  });
  if (errorTable) {
    found = true;
    std::string numberText;
    double number = 0;
    bool readable = false;
    TryStep([&] {
      auto row = errorTable->Row(1);
      numberText = row->Field(Variant("ErrorNumber"));
      number = Val(numberText);
      mLastErrorDescription = row->Field(Variant("ErrorDescription"));
      readable = true;
    });
    if (!readable || number != 0) {
      TryStep([&] { forms::Screen::SetMousePointer(kDefaultPointer); });
    }
    if (readable && number != 0) {
      // The leading number decides: "12abc" is error 12 and is shown like any other.
      double whole = RoundHalfEven(number);
      if (whole > INT32_MAX) whole = INT32_MAX;
      if (whole < INT32_MIN) whole = INT32_MIN;
      mLastErrorNumber = static_cast<int32_t>(whole);
      TryStep([&] {
        frmError::Shared()->ShowError(mLastErrorNumber, mLastErrorDescription, location, Translator(), this);
      });
    } else {
      mLastErrorDescription.clear();
    }
  }
  TryStep([&] { DoEvents(); });
  return found;
}

void Stavelin::ClearError() {
  mLastErrorNumber = 0;
  mLastErrorDescription.clear();
}

std::string Stavelin::Phrase(const char* code, const char* text) const { return mContext->Phrase(code, text); }

const std::shared_ptr<QorWebData>& Stavelin::MasterData() const { return mContext->MasterData(); }
const std::shared_ptr<Translate>& Stavelin::Translator() const { return mContext->Translator(); }
const std::string& Stavelin::LoginID() const { return mContext->LoginID(); }
const std::string& Stavelin::OperatorID() const { return mContext->OperatorID(); }
const std::string& Stavelin::Language() const { return mContext->Language(); }
const std::string& Stavelin::PrivilegeList() const { return mContext->PrivilegeList(); }
const Stavelin::RegionalSettings& Stavelin::Regional() const { return mContext->Regional(); }

}  // namespace qor::stavelin
