#include "Host/HostLib/StavelinHost.h"

#include "Platform/Com/ClassRegistry.h"
#include "Platform/Com/Module.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

StavelinHost::StavelinHost(const std::string& dataFolder) : answers_(dataFolder) {
  com::Module::Load("StavelinCtl");
  board_ = com::ClassRegistry::Instance().CreateObject(stavelin::IStavelin::ClassName).As<stavelin::IStavelin>();
  if (!board_) {
    Raise(err::CantCreateObject, "StavelinHost", "StavelinCtl.Stavelin is not a dispatch board");
  }
  events_ = board_.get();
  board_->ConnectEvents([this](int id, stavelin::SVParams* params, const std::string* status) {
    OnEvent(id, params, status);
  });
}

StavelinHost::~StavelinHost() { board_.reset(); }

void StavelinHost::OnEvent(int id, stavelin::SVParams* params, const std::string* status) {
  const std::string name = events_->EventName(id);
  if (params == nullptr) {
    log_.Add(id, name, {{"Status", status ? *status : std::string()}});
    return;
  }
  RequestFields fields;
  for (auto& [field, value] : events_->FilledFields(*params)) fields.push_back({field, value});
  LoggedRequest& entry = log_.Add(id, name, std::move(fields));
  const size_t index = log_.Entries().size() - 1;
  if (Intercept && Intercept(entry, *params)) return;
  // An answer file that cannot be read leaves the request unanswered; the log says why.
  try {
    const Answer answer = answers_.Find(name, log_.Entries()[index].Fields);
    params->ResultXML = answer.Xml;
    if (params->GetCurrentTime) params->CurrentTimeXML = answers_.CurrentTime();
    LoggedRequest& logged = log_.Entry(index);
    logged.AnswerFile = answer.File;
    logged.AnswerTables = answer.Tables;
    logged.AnswerRows = answer.Rows;
    logged.AnswerAsItStands = answer.AsItStands;
  } catch (const Error& e) {
    LoggedRequest& logged = log_.Entry(index);
    logged.AnswerError = "error " + std::to_string(e.Number()) + ": " + e.Description();
  }
}

}  // namespace qor::host
