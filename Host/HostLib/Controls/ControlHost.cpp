/*
 * Runs one control from a folder of answers. The constructor makes the control and connects it,
 * and from then on its events arrive in OnEvent, which logs each one, offers requests to
 * Intercept, then to the kind's AnswerLater, and otherwise fills the record from the folder. The
 * log entry ties these steps together, since it takes the note of the answer or the error.
 */
#include "Host/HostLib/Controls/ControlHost.h"

#include <utility>

#include "Platform/Com/ClassRegistry.h"
#include "Platform/Com/Module.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

ControlHost::ControlHost(const ControlKind& kind, const std::string& dataFolder)
    : kind_(kind), answers_(dataFolder) {
  // Loading comes first so that the plug-in's class can be found by name.
  if (!kind_.Module.empty()) com::Module::Load(kind_.Module);
  object_ = com::ClassRegistry::Instance().CreateObject(kind_.ClassName);
  control_ = kind_.Take(object_);
  if (!control_) {
    Raise(err::CantCreateObject, "ControlHost", kind_.ClassName + " is not a " + kind_.Command);
  }
  // Read before connecting, because OnEvent names each event from this table.
  events_ = control_->HostEvents();
  control_->ConnectHost([this](int id, kit::RequestRecord* record, const std::string* text) {
    OnEvent(id, record, text);
  });
}

ControlHost::~ControlHost() {
  // Released here, while events_ still exists: as the last member declared, it would be destroyed
  // before control_.
  control_.reset();
  object_ = {};
}

void ControlHost::OnEvent(int id, kit::RequestRecord* record, const std::string* text) {
  // Whatever way the entry is answered (or fails to be), it is shown once that is done.
  struct Shown {
    ControlHost& host;
    size_t before;
    // Runs on every return path. With 3 entries before, it shows entry 3 even if a hook has logged
    // more since.
    ~Shown() {
      if (host.Logged && host.log_.Entries().size() > before) host.Logged(host.log_.Entries()[before]);
    }
  } shown{*this, log_.Entries().size()};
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
    // Any text in the flag counts, even "0".
    if (!kind_.TimeFlag.empty() && !record->Text(kind_.TimeFlag).empty())
      record->SetText(kind_.TimeField, answers_.CurrentTime());
    NoteAnswer(log_.Entry(index), answer);
  } catch (const Error& e) {
    NoteError(log_.Entry(index), e);
  }
}

void ControlHost::AddIntercept(Hook hook) {
  if (!Intercept) {
    Intercept = std::move(hook);
    return;
  }
  // The || stops at the first hook that returns true, so later hooks never see that request.
  Intercept = [first = std::move(Intercept), then = std::move(hook)](const LoggedRequest& request,
                                                                     kit::RequestRecord& record) {
    return first(request, record) || then(request, record);
  };
}

LoggedRequest* ControlHost::Answering(const LoggedRequest& request) {
  const auto& entries = log_.Entries();
  // Compares addresses, so a copy of the last entry gives nullptr.
  return !entries.empty() && &entries.back() == &request ? &log_.Entry(entries.size() - 1) : nullptr;
}

void ControlHost::NoteAnswer(LoggedRequest& entry, const Answer& answer) {
  entry.AnswerFile = answer.File;
  entry.AnswerTables = answer.Tables;
  entry.AnswerRows = answer.Rows;
  entry.AnswerAsItStands = answer.AsItStands;
}

void ControlHost::NoteError(LoggedRequest& entry, const Error& error) {
  entry.AnswerError = "error " + std::to_string(error.Number()) + ": " + error.Description();
}

}  // namespace qor::host
