#include "Web/Stavelin/StavelinObject.h"

#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

StavelinObject::StavelinObject() : board_(std::make_shared<Stavelin>()) {}

// The board goes first, so the events of its teardown still find this object whole.
StavelinObject::~StavelinObject() { board_.reset(); }

forms::UserControl& StavelinObject::Window() { return *board_; }
void StavelinObject::ResetControl() { board_->ResetControl(); }
void StavelinObject::StopControl() { board_->StopControl(); }
bool StavelinObject::IsStarted() const { return board_->IsStarted(); }
void StavelinObject::DoCommit() { board_->DoCommit(); }
void StavelinObject::DoEnable(bool& flag) { board_->DoEnable(flag); }
bool StavelinObject::CheckError(Variant& data, std::string location) {
  return board_->CheckError(data, std::move(location));
}
bool StavelinObject::StandAloneFlag() const { return board_->StandAloneFlag; }
void StavelinObject::SetStandAloneFlag(bool on) { board_->StandAloneFlag = on; }
kit::EventTable StavelinObject::HostEvents() const { return Stavelin::Requests::Events; }
void StavelinObject::ConnectHost(HostHandler handler) { board_->ConnectHost(std::move(handler)); }
void StavelinObject::ConnectEvents(EventHandler handler) { board_->ConnectAll(std::move(handler)); }
std::string StavelinObject::EventName(int id) const { return std::string(Stavelin::EventName(id)); }

std::vector<std::pair<std::string, std::string>> StavelinObject::FilledFields(const SVParams& params) const {
  return Stavelin::Requests::Fields.Filled(params);
}

std::optional<IStavelin::Point> StavelinObject::Locate(const std::string& What, const std::string& Key,
                                                       int32_t Minute) const {
  const auto p = board_->Locate(What, Key, Minute);
  if (!p) return std::nullopt;
  return Point{p->first, p->second};
}

}  // namespace qor::stavelin
