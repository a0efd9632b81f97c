#pragma once
// StavelinHost: the host stand-in for the dispatch board. It loads the plug-in StavelinCtl,
// makes a board by its name ("StavelinCtl.Stavelin"), connects to every host event and
// answers each request from a folder of answers (AnswerFolder) before the event returns,
// recording every request, update and progress text in order (RequestLog).

#include <functional>
#include <memory>
#include <string>

#include "Host/HostLib/AnswerFolder.h"
#include "Host/HostLib/RequestLog.h"
#include "Web/Stavelin/IStavelin.h"

namespace qor::host {

class StavelinHost {
 public:
  // Answers from dataFolder (error 76 when it is not a folder); the plug-in's errors (48,
  // 453, 429) are passed on.
  explicit StavelinHost(const std::string& dataFolder);
  // Releases the board; the requests of its teardown are logged and answered too.
  ~StavelinHost();
  StavelinHost(const StavelinHost&) = delete;
  StavelinHost& operator=(const StavelinHost&) = delete;

  stavelin::IStavelin& Board() { return *board_; }
  RequestLog& Log() { return log_; }
  const AnswerFolder& Answers() const { return answers_; }

  // Called with each request after it is logged and before the folder answers it; a hook
  // that answers true has answered it itself (tests put their own answers in this way).
  std::function<bool(const LoggedRequest& request, stavelin::SVParams& params)> Intercept;

 private:
  void OnEvent(int id, stavelin::SVParams* params, const std::string* status);

  AnswerFolder answers_;
  RequestLog log_;
  std::shared_ptr<stavelin::IStavelin> board_;
  stavelin::IStavelin* events_ = nullptr;  // the board as its events reach it, also in its teardown
};

}  // namespace qor::host
