#include "Web/Ashgrove/EntryControl/Ashgrove.h"

#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Ashgrove/EntryControl/cAGVController.h"
#include "Web/Ashgrove/EntryControl/cConfigFiles.h"

namespace qor::ashgrove {

Ashgrove::Ashgrove(std::string name)
    : forms::UserControl(std::move(name), "Ashgrove"), requests_("Ashgrove", [](cParams&, const std::string&) {}) {
  Construct();
}

Ashgrove::Ashgrove(forms::Control& container, std::string name)
    : forms::UserControl(container, std::move(name), "Ashgrove"),
      requests_("Ashgrove", [](cParams&, const std::string&) {}) {
  Construct();
}

Ashgrove::~Ashgrove() {
  tabClickArmed_ = false;
  controller_.reset();
}

void Ashgrove::Construct() {
  context_ = std::make_shared<kit::ControlContext>("ashgrove/AGV.log");
  LayoutForm();
  controller_ = std::make_unique<cAGVController>(*this, AshgroveDataFolder());
  controller_->PostRequest.Connect([this](cParams& params) { requests_.Raise("PostRequest", params); });
  controller_->ResetInitialLoad.Connect([this](bool flag) { OnResetInitialLoad(flag); });
  controller_->StateChanged.Connect([this](int32_t state, const std::string& table) { OnStateChanged(state, table); });
  masterData_ = std::make_shared<QorWebData>();
  tbMain.SetEnabled(false);
  changed_ = false;
  initialLoad_ = true;
  for (forms::DateTimePicker* p : {&dpWhenReported, &dpWhenChecked, &dpScheduleDate}) p->SetValue(Variant::Null());
  WireEvents();
}

bool Ashgrove::IsStarted() const { return controller_ && controller_->Readiness().IsStarted(); }

DialogOwner Ashgrove::AsOwner() {
  return DialogOwner{this, [this](bool on) { on ? EnableControl() : DisableControl(); }};
}

DetailControls Ashgrove::Detail() {
  return DetailControls{tsCommon, lvCommon, fgCommon, fraMisc, cmdAdd, cmdEdit, cmdDelete, cmdReset, cbWOAddEdit};
}

void Ashgrove::DisableControl() { SetEnabled(false); }

void Ashgrove::EnableControl() { SetEnabled(true); }

void Ashgrove::ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) {
  const int32_t type = DataType.IsEmpty() ? 0 : CLng(DataType);
  const std::string tag = CStr(Tag);
  if (controller_) controller_->ReceiveMessage(data, type, tag);
}

void Ashgrove::Initialize(QorWebTable& Trans) {
  SetMousePointer(forms::vbHourglass);
  auto translator = std::make_shared<QorTranslator>();
  translator->InitializeFromWD(Trans);
  translator_ = translator;
  controller_->Translator = translator_;
  controller_->Initialize();
  SetMousePointer(forms::vbDefault);
}

void Ashgrove::SetRegionalFormatInfo(const std::string& LangID) { context_->SetLanguage(LangID); }

void Ashgrove::StopControl() {
  masterData_.reset();
  translator_.reset();
  controller_.reset();
}

bool Ashgrove::SaveChanges() {
  if (forms::Control* focused = FocusedControl()) {
    bool cancel = false;
    focused->Validate.Raise(cancel);
  }
  return changed_;
}

void Ashgrove::OnResetInitialLoad(bool flag) {
  if (flag && initialLoad_) changed_ = false;
  initialLoad_ = flag;
}

void Ashgrove::OnStateChanged(int32_t state, const std::string& table) {
  lblStatus.SetForeColor(gfx::RGB(0, 0, 255));
  if (state == 1) {
    lblStatus.SetCaption("Initializing");
  } else if (state == 5) {
    lblStatus.SetCaption((translator_ ? translator_->Translate(table) : table) + " table changed; Refresh");
    lblStatus.SetForeColor(gfx::RGB(255, 0, 0));
  }
}

}  // namespace qor::ashgrove
