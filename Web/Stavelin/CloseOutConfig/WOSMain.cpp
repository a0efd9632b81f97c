// WOSMain: the start of a close-out (master data once per key, the order's tables every time),
// the modal window, and its submit kinds turned into update events.
#include "Web/Stavelin/CloseOutConfig/WOSMain.h"

#include <array>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Common/SVParams.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

const char* const WOSMain::kCloseOutTables =
    ",PaymentCategory,PaymentType,EquipmentType,EquipmentLocation,ProcessingCode"
    ",TaskReason,TaskStatus,Task,TaskUpsell"
    ",EquipmentOwnerShip"
    ",CommentType,Rate,Package,Campaign,Reason,ReturnReason,SurveyQuestion,SurveyJob,SurveyService,SurveyQuotaGroup,"
    "SurveyProcessingCode,SignalMeasure,SignalRequirement,SignalLocation,Material,MaterialCategory,MaterialClass,"
    "MaterialReturnReason";

WOSMain::WOSMain(std::shared_ptr<const kit::ControlContext> Context, std::function<Window()> NewWindow)
    : newWindow_(std::move(NewWindow)), config_(std::move(Context)) {}

void WOSMain::Initialize() {
  ++starts_;
  // A board that cannot give the SMS table leaves the map empty: every key is then the
  // order's own unit.
  TryStep([&] { GetTranslationTable.Raise(xlat_); });
  TryStep([&] {
    std::shared_ptr<QorWebData> sms;
    GetMasterData.Raise("#", "SMS", sms);
    if (sms) config_.CreateSMS(sms->Table(Variant("SMS")).get());
  });
}

std::string WOSMain::MasterKey(Workorder& WO) const {
  const std::string sms = WO.SMSID();
  if (config_.SMSColl().Exists(sms)) return config_.SMSColl().Item(sms);
  return WO.BUID();
}

std::shared_ptr<QorWebData> WOSMain::MasterData(const std::string& Key) {
  if (cache_.Exists(Variant(Key))) return cache_.item(Variant(Key))->MD();
  std::shared_ptr<QorWebData> md;
  GetMasterData.Raise(Key, config_.TableList() + kCloseOutTables, md);
  // An absent answer (the board has shown the host's error) counts as one with too few tables.
  if (!md || md->Count() < kMinTables) {
    static const kit::Translate kNoPhrases;
    const kit::Translate& xlat = xlat_ ? *xlat_ : kNoPhrases;
    forms::MsgBox(xlat.Phrase("WOS-NoMasterData", "The close-out data of business unit %0% could not be loaded", Key),
                  forms::vbExclamation + forms::vbApplicationModal, xlat.Phrase("WOS-CloseOut", "Close-out"));
    return nullptr;
  }
  cache_.AddBuid(Key, md);
  return md;
}

bool WOSMain::ChangeStatus(int16_t Status, std::shared_ptr<Workorder>& WO, std::shared_ptr<QorWebData> Config,
                           forms::Control* Owner) {
  // One close-out at a time: the board may hand a second one in while the first waits.
  if (running_) return false;
  running_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running_};
  ++calls_;
  lastStatus_ = Status;
  lastOwner_ = Owner;

  std::array<Table, 10> t{};  // codes, comments, material, expected, payments, services, equipment,
                              // survey, measures, tasks
  bool loaded = false;
  GetInformation.Raise(WO, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], loaded);
  workOrder_ = WO;
  settings_ = std::move(Config);
  if (!loaded) return false;
  if (!WO) Raise(err::ObjectVariableNotSet, "WOSMain.ChangeStatus");

  std::string key;
  TryStep([&] { key = MasterKey(*WO); });
  std::shared_ptr<QorWebData> md = MasterData(key);
  if (!md) return false;

  std::string kind = Status == 0 ? "CP" : Status == 1 ? "XO" : Status == 2 ? "ND" : "";
  if (!config_.Initialize(key, kind, "FMCP", cache_, xlat_, WO, t[6], t[2], t[3], t[4], t[5], t[1], t[0], t[7], t[8],
                          t[9]))
    return false;
  // A unit without return reasons counts none.
  int32_t reasons = md->Exists("ReturnReason") ? md->Table(Variant("ReturnReason"))->Count() : 0;

  if (!newWindow_) Raise(err::ObjectVariableNotSet, "WOSMain.ChangeStatus");
  Window window = newWindow_();
  if (!window) Raise(err::ObjectVariableNotSet, "WOSMain.ChangeStatus");
  mSubmit = window.get();
  struct Release {
    IWOSSubmitWindow*& held;
    ~Release() { held = nullptr; }
  } release{mSubmit};
  window->EventSubmit.Connect([this](SVParams& p, std::string& k) { mSubmit_EventSubmit(p, k); });
  window->StartForm(reasons, kind, config_, xlat_, Owner);
  return true;
}

int16_t WOSMain::CapacityFlag() const {
  if (!settings_) Raise(err::ObjectVariableNotSet, "WOSMain.mSubmit_EventSubmit");
  std::shared_ptr<QorWebTable> table = settings_->Table(Variant("FMConfiguration"));
  if (!table->Exists("CapacitySupport")) return -1;
  if (table->Count() < 1) Raise(err::SubscriptOutOfRange, "WOSMain.mSubmit_EventSubmit");
  return CInt(Variant(table->Row(1)->Field(Variant("CapacitySupport"))));
}

void WOSMain::mSubmit_EventSubmit(SVParams& Params, std::string& Kind) {
  std::shared_ptr<Workorder>& wo = workOrder_;
  if (Kind == "CP" || Kind == "JC") {
    WorkorderComplete.Raise(wo, Params);
  } else if (Kind == "ND") {
    StatusChange.Raise(wo, Params);
  } else if (Kind == "XO") {
    // The settings store an enabled capacity support as "0".
    if (CapacityFlag() == 0) {
      std::string action = "-", handle, accept;
      BookRequest.Raise(wo, action, handle, accept, wo);
    }
    StatusChange.Raise(wo, Params);
  } else if (Kind == "EquipmentUpdate" || Kind == "UpdateJobTaskList") {
    if (!wo) Raise(err::ObjectVariableNotSet, "WOSMain.mSubmit_EventSubmit");
    Params.JOBSTATUS = wo->JobType();
    EquipmentUpdate.Raise(wo, Params);
  } else if (Kind == "HouseCheck") {
    HouseCheck.Raise(wo, Params);
  }
}

}  // namespace qor::stavelin
