#include "Web/Ashgrove/AshgroveObject.h"

#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Ashgrove/EntryControl/Ashgrove.h"

namespace qor::ashgrove {

AshgroveObject::AshgroveObject() : control_(std::make_unique<Ashgrove>()) {}
AshgroveObject::~AshgroveObject() = default;

forms::UserControl& AshgroveObject::Window() { return *control_; }
void AshgroveObject::ResetControl() {
  QorWebTable none;
  none.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  control_->Initialize(none);
}
bool AshgroveObject::IsStarted() const { return control_->IsStarted(); }
kit::EventTable AshgroveObject::HostEvents() const { return AshgroveRequests::Events; }
void AshgroveObject::ConnectHost(HostHandler handler) { control_->ConnectHost(std::move(handler)); }

std::shared_ptr<QorWebData> AshgroveObject::MasterData() const { return control_->MasterData(); }
void AshgroveObject::SetMasterData(std::shared_ptr<QorWebData> data) { control_->SetMasterData(std::move(data)); }
void AshgroveObject::DisableControl() { control_->DisableControl(); }
void AshgroveObject::ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) {
  control_->ReceiveMessage(data, DataType, Tag);
}
void AshgroveObject::Initialize(QorWebTable& Trans) { control_->Initialize(Trans); }
void AshgroveObject::StopControl() { control_->StopControl(); }
bool AshgroveObject::SaveChanges() { return control_->SaveChanges(); }
void AshgroveObject::EnableControl() { control_->EnableControl(); }
void AshgroveObject::SetRegionalFormatInfo(const std::string& LangID) { control_->SetRegionalFormatInfo(LangID); }
void AshgroveObject::ConnectEvents(EventHandler handler) { control_->HostEvents().ConnectAll(std::move(handler)); }
std::vector<std::pair<std::string, std::string>> AshgroveObject::FilledFields(const cParams& params) const {
  return AshgroveRequests::Fields.Filled(params);
}

}  // namespace qor::ashgrove
