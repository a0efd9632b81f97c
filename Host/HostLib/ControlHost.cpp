#include "Host/HostLib/ControlHost.h"

#include "Platform/Com/ClassRegistry.h"
#include "Platform/Com/Module.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

ControlHost::ControlHost(const ControlKind& kind, const std::string& dataFolder)
    : kind_(kind), answers_(dataFolder) {
  if (!kind_.Module.empty()) com::Module::Load(kind_.Module);
  object_ = com::ClassRegistry::Instance().CreateObject(kind_.ClassName);
  control_ = kind_.Take(object_);
  if (!control_) {
    Raise(err::CantCreateObject, "ControlHost", kind_.ClassName + " is not a " + kind_.Command);
  }
  events_ = control_->HostEvents();
  control_->ConnectHost([this](int id, kit::RequestRecord* record, const std::string* text) {
    OnEvent(id, record, text);
  });
}

ControlHost::~ControlHost() {
  control_.reset();
  object_ = {};
}

void ControlHost::OnEvent(int id, kit::RequestRecord* record, const std::string* text) {
  const std::string name(events_.Name(id));
  if (record == nullptr) {
    log_.Add(id, name, {{name, text ? *text : std::string()}});
    return;
  }
  RequestFields fields;
  for (auto& [field, value] : record->Filled()) fields.push_back({field, value});
  LoggedRequest& entry = log_.Add(id, name, std::move(fields));
  const size_t index = log_.Entries().size() - 1;
  if (Intercept && Intercept(entry, *record)) return;
  if (kind_.AnswerLater) return kind_.AnswerLater(*this, index);
  // An answer file that cannot be read leaves the request unanswered; the log says why.
  try {
    const Answer answer = answers_.Find(name, log_.Entries()[index].Fields);
    record->SetText(kind_.AnswerField, answer.Xml);
    if (!kind_.TimeFlag.empty() && !record->Text(kind_.TimeFlag).empty())
      record->SetText(kind_.TimeField, answers_.CurrentTime());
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
