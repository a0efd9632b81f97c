// Stavelin: creation, stop and teardown and the context's members.
// The rest of the class is spread by what it does: StavelinStartUp (ResetControl and the
// session), StavelinAnswerCheck (the answer check), StavelinMasterData (master data, language,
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
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Platform/Gfx/Picture.h"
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
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/Stavelin/Common/StateLabel.h"

namespace qor::stavelin {

namespace {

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

// --- creation ----------------------------------------------------------------------------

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

std::string Stavelin::Phrase(const char* code, const char* text) const { return mContext->Phrase(code, text); }

const std::shared_ptr<QorWebData>& Stavelin::MasterData() const { return mContext->MasterData(); }
const std::shared_ptr<Translate>& Stavelin::Translator() const { return mContext->Translator(); }
const std::string& Stavelin::LoginID() const { return mContext->LoginID(); }
const std::string& Stavelin::OperatorID() const { return mContext->OperatorID(); }
const std::string& Stavelin::Language() const { return mContext->Language(); }
const std::string& Stavelin::PrivilegeList() const { return mContext->PrivilegeList(); }
const Stavelin::RegionalSettings& Stavelin::Regional() const { return mContext->Regional(); }

}  // namespace qor::stavelin
