#pragma once
// CalendarHost: the host stand-in for the technician calendar, a ControlHost of the calendar's
// kind: it loads the plug-in Marrowby51, makes the calendar by its name ("Marrowby51.Quenby")
// and answers every request from a folder of answers before the event returns, logging each
// one first. The stand-in keeps a copy of the folder's GetMasterData.xml (AnswerFolder::Kept)
// and applies each master-data update (PutMasterData) to it: every table of the update's
// ResultXML, named as the master table, with its marker of Action ("#": each row replaces the
// stored row of its key or is added; "-": the stored row of its key is deleted). Keys are the
// calendar's own (CalendarHost.cpp). The update is answered with the master data the request
// names, and every later GetMasterData too, from that copy; an update that cannot be applied
// changes nothing and is answered with an "Error" table of its error. A folder holding
// PutMasterData.xml answers the updates from that file instead and keeps nothing; a refusal
// queued with RefuseNextUpdate, or by a line of the folder's calendar.txt, answers the next
// update with an "Error" table and changes nothing:
//
//   # comments and blank lines are skipped
//   refuse-update 7001 The master data is locked by another user
//   session GetSessionInfo-ViewOnly.xml
//
// A session line answers GetSessionInfo with that file of the folder (another scheduler's
// privileges) instead of GetSessionInfo.xml; a file the folder lacks is an error of the line.

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "Host/HostLib/Controls/ControlHost.h"
#include "Web/Marrowby/IQuenby.h"

namespace qor::host {

class CalendarHost {
 public:
  // The calendar as qorhost runs it: plug-in, class name, 1280 x 800 pixels, "ResultXML",
  // and a start that serves the updates as above before ResetControl.
  static const ControlKind& Kind();

  // Answers from dataFolder (error 76 when it is not a folder); the plug-in's errors (48,
  // 453, 429) are passed on.
  explicit CalendarHost(const std::string& dataFolder);

  marrowby::IQuenby& Calendar() { return *calendar_; }
  RequestLog& Log() { return host_.Log(); }
  ControlHost& Host() { return host_; }

  // The next master-data update is answered with an "Error" table of that number and text.
  void RefuseNextUpdate(int number, std::string text);

  // Serves the updates of host as above, with the refusals of its folder's calendar.txt
  // (error 5 naming the line for a line it does not know).
  struct Refusals;
  static std::shared_ptr<Refusals> Serve(ControlHost& host);

 private:
  ControlHost host_;
  marrowby::IQuenby* calendar_;  // held by host_
  std::shared_ptr<Refusals> refusals_;
};

}  // namespace qor::host
