#pragma once
// StavelinHost: the host stand-in for the dispatch board, a ControlHost of the board's kind:
// it loads the plug-in StavelinCtl, makes a board by its name ("StavelinCtl.Stavelin") and
// answers every request from a folder of answers ("ResultXML", and "CurrentTimeXML" when the
// request sets "GetCurrentTime"), logging each one first; the map's RetrieveMap is answered
// with a picture it draws (MapPicture) in "ResultBinary".

#include <string>

#include "Host/HostLib/ControlHost.h"
#include "Web/Stavelin/IStavelin.h"

namespace qor::host {

class StavelinHost {
 public:
  // The board as qorhost runs it: plug-in, class name, 1280 x 800 pixels, answer fields.
  static const ControlKind& Kind();

  // Answers from dataFolder (error 76 when it is not a folder); the plug-in's errors (48,
  // 453, 429) are passed on.
  explicit StavelinHost(const std::string& dataFolder);

  stavelin::IStavelin& Board() { return *board_; }
  RequestLog& Log() { return host_.Log(); }
  const AnswerFolder& Answers() const { return host_.Answers(); }
  // The host itself (its Intercept, for a test's own answers).
  ControlHost& Host() { return host_; }
  // Answers the host's RetrieveMap requests with drawn pictures.
  static void ServeMaps(ControlHost& host);

 private:
  ControlHost host_;
  stavelin::IStavelin* board_;  // held by host_
};

}  // namespace qor::host
