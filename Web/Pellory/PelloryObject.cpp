/*
 * Forwards the host's calls to one scorecard, made in the constructor and held until the
 * destructor, which is why the calls use the pointer without a null check. ResetControl does more
 * than forward: it initializes the scorecard again from the translation table it already has.
 */
#include "Web/Pellory/PelloryObject.h"

#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

PelloryObject::PelloryObject() : scorecard_(std::make_shared<Pellory>()) {}

// The scorecard goes first, so the events of its teardown still find this object whole.
PelloryObject::~PelloryObject() { scorecard_.reset(); }

forms::UserControl& PelloryObject::Window() { return *scorecard_; }

void PelloryObject::ResetControl() {
  // The pointer held here keeps the table alive through Initialize, which replaces the scorecard's
  // mTrans before it has finished reading the table passed in.
  std::shared_ptr<QorWebTable> table = scorecard_->TranslationTable();
  // With no table yet, one with the two phrase columns and no rows is passed, since Initialize
  // takes a reference.
  if (!table) {
    table = std::make_shared<QorWebTable>();
    table->InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  }
  scorecard_->Initialize(*table);
}

bool PelloryObject::IsStarted() const { return scorecard_->ClientReadyPosted(); }
kit::EventTable PelloryObject::HostEvents() const { return Pellory::Requests::Events; }
void PelloryObject::ConnectHost(HostHandler handler) { scorecard_->Events().ConnectHost(std::move(handler)); }
void PelloryObject::ReceiveMessage(Variant& data, const Variant& DataType, const Variant& Tag) {
  scorecard_->ReceiveMessage(data, DataType, Tag);
}
void PelloryObject::Initialize(QorWebTable& Trans) { scorecard_->Initialize(Trans); }
void PelloryObject::StopControl() { scorecard_->StopControl(); }
void PelloryObject::ReceiveProfileResponse(std::string& ResultXML, std::string& FunctionName) {
  scorecard_->ReceiveProfileResponse(ResultXML, FunctionName);
}
void PelloryObject::ResizeControls() { scorecard_->ResizeControls(); }
void PelloryObject::SetSessionBUIDList(std::vector<std::string>& BUList) { scorecard_->SetSessionBUIDList(BUList); }
void PelloryObject::SetRegionalFormatInfo(std::string& LanguageID) { scorecard_->SetRegionalFormatInfo(LanguageID); }

}  // namespace qor::pellory
