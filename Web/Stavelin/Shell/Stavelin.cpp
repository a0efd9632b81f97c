#include "Web/Stavelin/Shell/Stavelin.h"

#include <array>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/QorTimer.h"
#include "Web/Stavelin/Common/StateLabel.h"

namespace qor::stavelin {

namespace {

constexpr std::array<std::string_view, Stavelin::EventCount + 1> kEventNames = {
    "",
    "GetWorkOrders",
    "GetUsers",
    "GetMasterData",
    "PutMasterData",
    "PutStatusChange",
    "PutAssignment",
    "GetSessionInfo",
    "GetWOMResponses",
    "SubscribeMessages",
    "GetMessages",
    "RemoveMessage",
    "ReadMessage",
    "SendMessage",
    "WorkOrderInfo",
    "FSRInfo",
    "Status",
    "GetProfiles",
    "PutProfiles",
    "BoxHit",
    "GetTranslationTable",
    "RetrieveMap",
    "GetProcessingCode",
    "Getcomments",
    "GetPayment",
    "GetService",
    "GetEquipment",
    "PutJobComplete",
    "GetAllInformation",
    "GetMGWConfirmation",
    "PutEquipmentUpdate",
    "PutIVRCall",
    "DispatcherSubscription",
    "GetSMISignalResponse",
    "PutHouseCheck",
    "PutUpdateJobTask",
    "GetQuotaRequest",
    "PutBookRequest",
    "GetBookResponse",
};

}  // namespace

std::string_view Stavelin::EventName(int id) {
  if (id < 1 || id > EventCount) return {};
  return kEventNames[static_cast<size_t>(id)];
}

int Stavelin::EventId(std::string_view name) {
  for (int id = 1; id <= EventCount; ++id)
    if (kEventNames[static_cast<size_t>(id)] == name) return id;
  return 0;
}

Event<SVParams&>* Stavelin::RequestEvent(int id) {
  switch (id) {
    case evGetWorkOrders: return &GetWorkOrders;
    case evGetUsers: return &GetUsers;
    case evGetMasterData: return &GetMasterData;
    case evPutMasterData: return &PutMasterData;
    case evPutStatusChange: return &PutStatusChange;
    case evPutAssignment: return &PutAssignment;
    case evGetSessionInfo: return &GetSessionInfo;
    case evGetWOMResponses: return &GetWOMResponses;
    case evSubscribeMessages: return &SubscribeMessages;
    case evGetMessages: return &GetMessages;
    case evRemoveMessage: return &RemoveMessage;
    case evReadMessage: return &ReadMessage;
    case evSendMessage: return &SendMessage;
    case evWorkOrderInfo: return &WorkOrderInfo;
    case evFSRInfo: return &FSRInfo;
    case evGetProfiles: return &GetProfiles;
    case evPutProfiles: return &PutProfiles;
    case evBoxHit: return &BoxHit;
    case evGetTranslationTable: return &GetTranslationTable;
    case evRetrieveMap: return &RetrieveMap;
    case evGetProcessingCode: return &GetProcessingCode;
    case evGetcomments: return &Getcomments;
    case evGetPayment: return &GetPayment;
    case evGetService: return &GetService;
    case evGetEquipment: return &GetEquipment;
    case evPutJobComplete: return &PutJobComplete;
    case evGetAllInformation: return &GetAllInformation;
    case evGetMGWConfirmation: return &GetMGWConfirmation;
    case evPutEquipmentUpdate: return &PutEquipmentUpdate;
    case evPutIVRCall: return &PutIVRCall;
    case evDispatcherSubscription: return &DispatcherSubscription;
    case evGetSMISignalResponse: return &GetSMISignalResponse;
    case evPutHouseCheck: return &PutHouseCheck;
    case evPutUpdateJobTask: return &PutUpdateJobTask;
    case evGetQuotaRequest: return &GetQuotaRequest;
    case evPutBookRequest: return &PutBookRequest;
    case evGetBookResponse: return &GetBookResponse;
    default: return nullptr;
  }
}

Event<SVParams&>* Stavelin::RequestEvent(std::string_view name) { return RequestEvent(EventId(name)); }

Connection Stavelin::ConnectRequest(int id, std::function<void(SVParams&)> handler) {
  Event<SVParams&>* event = RequestEvent(id);
  if (!event) throw Error(5, "Invalid procedure call or argument", "Stavelin.ConnectRequest");
  return event->Connect(std::move(handler));
}

Connection Stavelin::ConnectRequest(std::string_view name, std::function<void(SVParams&)> handler) {
  return ConnectRequest(EventId(name), std::move(handler));
}

void Stavelin::ConnectAll(AnyEventHandler handler) {
  auto shared = std::make_shared<AnyEventHandler>(std::move(handler));
  for (int id = 1; id <= EventCount; ++id) {
    if (id == evStatus) {
      Status.Connect([shared](const std::string& text) { (*shared)(evStatus, nullptr, &text); });
    } else {
      RequestEvent(id)->Connect([shared, id](SVParams& params) { (*shared)(id, &params, nullptr); });
    }
  }
}

void Stavelin::Raise(int id, SVParams& params) { RequestEvent(id)->Raise(params); }

Stavelin::Stavelin(std::string name) : forms::UserControl(std::move(name), "Stavelin") { Construct(); }

Stavelin::Stavelin(forms::Control& container, std::string name)
    : forms::UserControl(container, std::move(name), "Stavelin") {
  Construct();
}

Stavelin::~Stavelin() = default;

void Stavelin::Construct() {
  tbMain_ = std::make_unique<forms::Toolbar>(*this, "tbMain");
  auto label = [this](const char* name) { return std::make_unique<StateLabel>(*this, name); };
  stlOptimize_ = label("stlOptimize");
  stlRefresh_ = label("stlRefresh");
  stlRules_ = label("stlRules");
  stlSmartAssign_ = label("stlSmartAssign");
  stlStatusDisplay_ = label("stlStatusDisplay");
  stlTechFiltered_ = label("stlTechFiltered");
  stlUnaFiltered_ = label("stlUnaFiltered");
  auto picture = [this](const char* name) { return std::make_unique<forms::PictureBox>(*this, name); };
  picStretch_ = picture("picStretch");
  picMail_ = picture("picMail");
  picMailPic_ = picture("picMailPic");
  picHighImpPic_ = picture("picHighImpPic");
  picResponse_ = picture("picResponse");
  picRespPic_ = picture("picRespPic");
  cmbSortBy_ = std::make_unique<forms::ComboBox>(*this, "cmbSortBy");
  lblSortBy_ = std::make_unique<forms::Label>(*this, "lblSortBy");
  chkJeop_ = std::make_unique<forms::CheckBox>(*this, "chkJeop");
  imgFM_ = std::make_unique<forms::Image>(*this, "imgFM");
}

void Stavelin::CenterToNow(Date&) {}
void Stavelin::CenterToNow(Date&, bool&) {}
void Stavelin::ResetControl() {}
std::string Stavelin::URIEscape(std::string&) { return {}; }
void Stavelin::StopControl() {}
bool Stavelin::CheckError(Variant&, std::string) { return false; }
void Stavelin::DoCommit() {}
void Stavelin::DoEnable(bool&) {}
void Stavelin::GetRegionalFormats() {}
std::string Stavelin::GetSMIBU(std::string&) { return {}; }
void Stavelin::ClearError() {
  mLastErrorNumber = 0;
  mLastErrorDescription.clear();
}
void Stavelin::WriteTextFile(const std::string&, const std::string&) {}
void Stavelin::UpdateControlStates(int) {}
void Stavelin::ArrangeControls(bool) {}
void Stavelin::SwitchToGanttView() {}
void Stavelin::SwitchToMapView() {}
void Stavelin::EnableStatusLabels(bool) {}
void Stavelin::UserControl_KeyDown(int16_t, int16_t) {}
void Stavelin::RefreshAll(bool) {}

}  // namespace qor::stavelin
