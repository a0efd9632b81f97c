#pragma once
// EntryHost: the host stand-in for the work-order entry control, a ControlHost of the
// control's kind. It loads the plug-in Ashgrove, makes the control by its name
// ("Ashgrove.Ashgrove"), starts it (language, translation table, Initialize) and delivers
// the screen configuration unasked; every request is logged with its filled fields and
// answered from the folder after its handler has returned (posted to the event loop):
//
//   MasterData      MasterData.xml ("AGVMDResponse") as it stands
//   EmptyWorkOrder  EmptyWorkOrder.xml ("AGVEmptyWOResponse") as it stands
//   WorkOrder       "AGVWOResponse": the rows of WorkOrders.xml whose "WorkorderUID" is the
//                   request's MatchWorkOrderUID
//   WorkOrderList   "AGVWOListResponse": the orders of WorkOrders.xml the request's filters
//                   take (due day between StartDueDate and EndDueDate, FilterJobType,
//                   FilterJobClass, FilterWorkSite on the plant area, MatchWorkOrderID), in
//                   their list columns
//   NewWorkOrder    the stored order's new id as plain text, tag "WOId"; the order's row is
//                   kept (uid 268001 for WO-268001), so later searches and opens find it
//   PutMasterData   "AGVMDUpdateResponse" with the whole changed table: MasterData.xml with
//                   every change logged so far applied ("+" adds, "*" replaces, "-" removes
//                   the row of its key); a change of the code "REFUSED" gets an error answer
//
// WorkOrders.xml is read once, at the first request that needs it, into a copy the stand-in
// keeps with the orders submitted since; the folder's file never changes.
//
// The person's steps after the start come from the folder's steps.txt, then from its
// sites.txt (the work-site windows), both in the script language of ScriptedActions.h.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "Host/HostLib/Controls/ControlHost.h"
#include "Web/Ashgrove/IAshgrove.h"

namespace qor::host {

class EntryHost {
 public:
  // The entry control as qorhost runs it: plug-in, class name, 1000 x 650 pixels, the start,
  // the answers given later and the steps after the start.
  static const ControlKind& Kind();
  // Answers from dataFolder (error 76 when it is not a folder); the plug-in's errors pass on.
  explicit EntryHost(const std::string& dataFolder);
  ashgrove::IAshgrove& Entry() { return *entry_; }
  RequestLog& Log() { return host_.Log(); }
  ControlHost& Host() { return host_; }

  // Starts the control in the language (Translation-<Language>.xml) and delivers the
  // configuration; returns once every answer posted meanwhile has been delivered.
  static void Start(ControlHost& host, const std::string& language = "EN");
  // Answers the logged request entry later (posted).
  static void Answer(ControlHost& host, size_t entry);
  // Delivers the stored work order uid as the search's "WorkOrder" answer does, and lets it
  // run; false when the folder holds no such order.
  static bool Open(ControlHost& host, const std::string& uid);
  // The stored orders a "WorkOrderList" request finds, in the list's columns (the answer's
  // table).
  static std::shared_ptr<QorWebTable> WorkOrderList(ControlHost& host, const RequestFields& request);
  // Runs posted answers until none is left.
  static void Settle();
  // Plays the script at path (ScriptedActions.h) on the started control: the answers posted
  // meanwhile are delivered after each step at the top, `open ID` opens a stored order (error
  // 5 when the folder holds none), pictures go to outFolder and are named on out. A step that
  // fails, in a block too, raises 5 with its line once the script has run.
  static void Play(ControlHost& host, const std::string& path, const std::string& outFolder, std::ostream& out);

 private:
  ControlHost host_;
  ashgrove::IAshgrove* entry_;  // held by host_
};

}  // namespace qor::host
