#pragma once
// ControlHost: the host stand-in for any control. It loads the control's plug-in, makes the
// control by its name, connects to every event of its event table and answers each request
// from a folder of answers (AnswerFolder) before the event returns, recording every request,
// update and progress text in order (RequestLog).

#include <functional>
#include <memory>
#include <string>

#include "Host/HostLib/Common/RequestLog.h"
#include "Host/HostLib/Controls/ControlKind.h"
#include "Host/HostLib/StandIns/AnswerFolder.h"
#include "Platform/Com/Object.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/EventTable.h"
#include "Web/ControlKit/HostedControl.h"

namespace qor::host {

class ControlHost {
 public:
  // Answers from dataFolder (error 76 when it is not a folder); the plug-in's errors (48,
  // 453, 429) are passed on; error 429 when the class made is not the kind's control.
  ControlHost(const ControlKind& kind, const std::string& dataFolder);
  // Releases the control; the requests of its teardown are logged and answered too.
  ~ControlHost();
  ControlHost(const ControlHost&) = delete;
  ControlHost& operator=(const ControlHost&) = delete;

  kit::HostedControl& Control() { return *control_; }
  // The object the plug-in made, for a host that takes it as the control's own interface.
  const com::Object& Object() const { return object_; }
  RequestLog& Log() { return log_; }
  const AnswerFolder& Answers() const { return answers_; }
  AnswerFolder& Answers() { return answers_; }

  using Hook = std::function<bool(const LoggedRequest& request, kit::RequestRecord& record)>;
  // Called with each request after it is logged and before the folder answers it; a hook
  // that answers true has answered it itself (tests put their own answers in this way).
  Hook Intercept;
  // Puts hook after the Intercept already set: a request goes to each in turn until one
  // answers it, so a stand-in's answers of its own compose (the board's maps and its day).
  void AddIntercept(Hook hook);

  // The log's entry of the request a hook is answering, to note its answer in; nullptr for a
  // request the log does not hold as its last entry (one a test hands a hook itself).
  LoggedRequest* Answering(const LoggedRequest& request);
  // Notes in entry what answered it (file, tables, rows), or why it went unanswered.
  static void NoteAnswer(LoggedRequest& entry, const Answer& answer);
  static void NoteError(LoggedRequest& entry, const Error& error);
  // Called with each entry once the host has answered it (a progress text at once; a request
  // the kind answers later when it is logged), for a host that shows the log as it grows.
  std::function<void(const LoggedRequest& entry)> Logged;

 private:
  void OnEvent(int id, kit::RequestRecord* record, const std::string* text);

  ControlKind kind_;
  AnswerFolder answers_;
  RequestLog log_;
  com::Object object_;
  std::shared_ptr<kit::HostedControl> control_;
  kit::EventTable events_{{}};  // read once, so the teardown's events find their names
};

}  // namespace qor::host
