#pragma once
// StavelinHost: the host stand-in for the dispatch board, a ControlHost of the board's kind:
// it loads the plug-in StavelinCtl, makes a board by its name ("StavelinCtl.Stavelin") and
// answers every request from a folder of answers ("ResultXML", and "CurrentTimeXML" when the
// request sets "GetCurrentTime"), logging each one first; the map's RetrieveMap is answered
// with a picture it draws (MapPicture) in "ResultBinary". The host keeps its own copy of the
// day (DayStore, in a temporary folder of the host's life): the board's assignments and status
// changes are applied to it, or refused with an "Error" table the board shows, and its work
// orders and technicians are answered from it, so what the board commits stays committed.

#include <string>

#include "Host/HostLib/Controls/ControlHost.h"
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
  // Keeps the day of the host's folder in a DayStore of a temporary folder that lives as long
  // as the host: GetWorkOrders and GetUsers answered from it, PutAssignment, PutStatusChange
  // and PutJobComplete applied to it (a refused one answered with the refusal's "Error" table and
  // logged with it; a taken one answered by the folder as before). hostErrDayStore, or the
  // web-data library's error for a sample that cannot be read, when the copy cannot be made.
  static void ServeDay(ControlHost& host);
  // What the board's host answers itself (both of the above), once per host: the kind's
  // start and the constructor call it.
  static void Serve(ControlHost& host);

 private:
  ControlHost host_;
  stavelin::IStavelin* board_;  // held by host_
};

}  // namespace qor::host
