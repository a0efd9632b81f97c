#pragma once
// DayStore: the host stand-in's own copy of the board's day, an SQLite database made from a
// folder of sample answers when the store is made (the sample files are only read): the work
// orders of GetWorkOrders.xml and the technicians of GetUsers.xml (each a web table), one
// database table each with the file's own columns, rows in the file's order. The board's
// updates change the copy as a host would (Apply); the answers that read work orders and
// technicians are built from it (Table) and matched as the files would be (AnswerFolder::Serve),
// so what the board committed comes back with the next reload.
//
// An order is found by its "SMSID" and "WorkOrderID" (those of the two its table has), a
// technician by "UserUID". What each update does to the order's row:
//
//   PutAssignment, FsrUserUID a technician's   the order goes to him: "FsrUserUID", "FsrLoginID"
//     UserUID                                  and "FSRBUID" from his row; an unassigned order
//                                              ("UN") becomes assigned ("AS")
//   PutAssignment, FsrUserUID "0" (or none)    the order leaves its technician for the pool; it
//                                              becomes "UN" when it had one or ReturnTag is "UN"
//   PutAssignment, with either                 SchedDate -> "ScheduleDate"; TimeSlotCode with
//                                              "TimeSlotDesc", "TimeSlotStart", "TimeSlotEnd" of
//                                              its row of the master data's "TimeSlot"; Priority,
//                                              ReasonCode; EstSTDateTime -> "EstSTDateTime" as
//                                              minutes of the day with EstTravelDuration (0 when
//                                              not sent). A field not sent leaves its column.
//   PutStatusChange, PutJobComplete            JOBSTATUS -> "JobStatus" and "StatusDesc";
//                                              SubStatus, or "CF" (the host took it); ReasonCode
//                                              when sent. "NX": the next status, AS -> IP -> CP.
//                                              The close-out's other fields are not kept.
//
// Columns the table lacks are not written. Refused, the copy left as it was, with its entry of
// kHostErrors (HostErrors.h): an order or a technician the day lacks, a date that is not a day
// written yyyy-mm-dd, a date and time not written yyyy-mm-dd hh:mm (minutes 00 to 59; hours past
// 23 are the board's own notation of a route running past midnight, kept as minutes of the
// schedule date), a time slot the master data's "TimeSlot" lacks (unchecked without that
// table), a job status other than UN, AS, IP, CP, JC, ND, XO and NX, and "NX" of an order in
// another status than AS or IP.

#include <map>
#include <memory>
#include <string>

#include "Host/HostLib/Common/RequestField.h"

namespace qor {
class QorWebTable;
}

namespace qor::host {

class DayStore {
 public:
  // Makes folder/day.sqlite (replacing one there) from sampleFolder's GetWorkOrders.xml and
  // GetUsers.xml; a kind whose file is missing or is not a web table is not kept. The web-data
  // library's error for a file that cannot be read; hostErrDayStore with SQLite's text when the
  // database cannot be made (no such folder, a head SQLite refuses, such as a column twice).
  DayStore(const std::string& sampleFolder, const std::string& folder);
  // The same in a temporary folder of its own, removed with the store; hostErrDayStore when
  // no temporary folder can be made.
  static std::shared_ptr<DayStore> InTemporaryFolder(const std::string& sampleFolder);
  ~DayStore();
  DayStore(const DayStore&) = delete;
  DayStore& operator=(const DayStore&) = delete;

  // The database file.
  const std::string& Path() const { return path_; }
  // Whether kind's answers come from the copy ("GetWorkOrders", "GetUsers").
  bool Keeps(const std::string& kind) const;
  // kind's table as it stands now, named and headed as its file; hostErrDayStore when kind
  // is not kept or the database cannot be read.
  std::shared_ptr<QorWebTable> Table(const std::string& kind) const;
  // Applies the update event with its filled fields: true when it is an update the store
  // takes (PutAssignment, PutStatusChange, PutJobComplete, with the work orders kept), false
  // for any other request. A refusal raises (above) and changes nothing.
  bool Apply(const std::string& event, const RequestFields& fields);

 private:
  struct Db;
  struct Kept;
  struct Order;
  // The order the fields name; hostErrNoWorkOrder when the day lacks it.
  Order FindOrder(const RequestFields& fields) const;
  void Assign(const RequestFields& fields);
  void ChangeStatus(const RequestFields& fields);
  void ReadTimeSlots(const std::string& sampleFolder);

  std::string path_;
  std::string ownedFolder_;  // removed with the store; empty when the folder was given
  std::unique_ptr<Db> db_;
  std::map<std::string, std::unique_ptr<Kept>> kept_;  // by kind
  struct Slot {
    std::string desc, start, end;
  };
  std::map<std::string, Slot> slots_;  // the master data's time slots by code
  bool slotsKnown_ = false;            // whether the master data had a "TimeSlot" table
};

}  // namespace qor::host
