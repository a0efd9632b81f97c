// The host stand-in's copy of the board's day: the board's updates, as it sends them, change
// what the later answers show; a refused one changes nothing and answers the error the board
// shows; the sample files are only read.
#include "Host/HostLib/StandIns/DayStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/StandIns/AnswerFolder.h"
#include "Host/HostLib/StandIns/HostErrors.h"
#include "Host/HostLib/tests/PluginTesting.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Runtime/TextFile.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/ControlKit/RequestRecord.h"
#include "testing/ErrorTableWalk.h"
#include "testing/HeadlessUi.h"
#include "testing/QorFixtures.h"
#include "testing/QorTesting.h"

namespace qor::host {
namespace {

// Five orders of 18 and 19 March: VCN/WO-1 on Ada Lee's route (11), VCN/WO-2 and another
// billing system's XYZ/WO-1 in the pool, VCN/WO-3 unscheduled, VCN/WO-4 in progress on Bo
// Sørensen's route (12); two technicians; the four time slots.
const std::string kStoreDay = std::string(QOR_FIXTURES) + "/day-store";

// One request as the board sends it: the event's name, and the fields as name and text pairs in
// sending order. The same pair goes straight into DayStore::Apply or, through the log, into the
// board host's Intercept.
struct DayUpdate {
  std::string event;
  RequestFields fields;
};

// The board's commit of an order (the fields it fills), with the order's schedule in more.
DayUpdate Assignment(const std::string& sms, const std::string& id, const std::string& uid, RequestFields more) {
  // Fields that more leaves out are not sent at all, not even empty. An unscheduled order assigned
  // without EstTravelDuration ends with a travel of 0.
  RequestFields fields = {{"FsrUserUID", uid}, {"DispatcherID", "kbrandt"}};
  fields.insert(fields.end(), more.begin(), more.end());
  // ReturnTag stays AS even for uid 0. With that uid an order in the pool takes its new day and
  // slot but keeps status UN, so the tag alone does not make it assigned.
  fields.insert(fields.end(), {{"SMSID", sms}, {"WorkOrderID", id}, {"VersionID", "3"}, {"OperatorID", "OP-4471"},
                               {"ReturnTag", "AS"}, {"Confirm", "Sent"}});
  return {"PutAssignment", fields};
}

// The board's unassignment of an order ("UN" from a menu or the status dialog).
DayUpdate Unassignment(const std::string& id, const std::string& day) {
  // The technician is sent as 0 and the tag as UN, with no slot or times. The store is expected to
  // empty the three technician columns and set the status, leaving the day, slot and start time as
  // they were.
  return {"PutAssignment",
          {{"FsrUserUID", "0"}, {"DispatcherID", "kbrandt"}, {"SchedDate", day}, {"SMSID", "VCN"}, {"WorkOrderID", id},
           {"VersionID", "3"}, {"OperatorID", "OP-4471"}, {"ReturnTag", "UN"}, {"Confirm", "Sent"}}};
}

// A status change for an order of VCN. The status may be a job status such as ND, or NX, which
// asks the store to move the order on from the status it has.
DayUpdate StatusChange(const std::string& id, const std::string& status, const std::string& reason = "") {
  RequestFields fields = {{"SMSID", "VCN"}, {"WorkOrderID", id}, {"OperatorID", "OP-4471"}, {"JOBSTATUS", status}};
  // Without a reason the request has no ReasonCode field, so a case that sends none also expects
  // no change in that column.
  if (!reason.empty()) fields.push_back({"ReasonCode", reason});
  fields.insert(fields.end(), {{"ReturnTag", status}, {"Confirm", "Sent"}});
  return {"PutStatusChange", fields};
}

// "SMS/ID" of each row of a single-table answer, in order.
std::string StoreIds(const std::string& xml) {
  // Rows count from 1, and an answer without rows gives an empty text. That is why a technician
  // with no orders shows as "11: " in the expected lists.
  QorWebTable table;
  table.LoadXMLString(xml);
  std::string ids;
  for (int32_t i = 1; i <= table.Count(); ++i)
    ids += (i > 1 ? " " : "") + table.Row(i)->Field(Variant("SMSID")) + "/" + table.Row(i)->Field(Variant("WorkOrderID"));
  return ids;
}

// The lists the board asks for, as the folder matches them: each technician's route of 18
// March, the unassigned orders of 18 and 19 March, the unscheduled ones.
std::string StoreLists(const AnswerFolder& answers) {
  // The route's filter takes completed, cancelled and not done orders too, so an order marked ND
  // or CP stays on its technician's route. UN is not in it: an unassigned order shows in the pool
  // or among the unscheduled ones.
  const std::string route = "1|AS|IP|CP|JC|XO|ND";
  // Each list is asked for anew through the folder, so the texts show what the board would be
  // answered after an update, not what the store holds inside.
  auto find = [&](RequestFields fields) { return StoreIds(answers.Find("GetWorkOrders", fields).Xml); };
  // The date ranges decide where an order can turn up. Routes cover 18 March alone, so an assigned
  // order moved to 19 March leaves all four lists, while the pool covers both days and keeps an
  // order moved between them. Unscheduled orders carry the date 9999-01-01, which no other range
  // reaches.
  return "11: " + find({{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-18"}, {"FilterJobStatus", route},
                        {"FsrUserUID", "11"}}) +
         "; 12: " + find({{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-18"},
                          {"FilterJobStatus", route}, {"FsrUserUID", "12"}}) +
         "; pool: " + find({{"StartSchedDate", "2025-03-18"}, {"EndSchedDate", "2025-03-19"}, {"FilterJobStatus", "1|UN"}}) +
         "; unscheduled: " +
         find({{"StartSchedDate", "9999-01-01"}, {"EndSchedDate", "9999-01-01"}, {"FilterJobStatus", "1|UN"}});
}

// What differs between two tables of the same rows: "SMS/ID column=value ..." per changed row.
std::string StoreChanges(QorWebTable& before, QorWebTable& after) {
  // Rows and columns are paired by position, so both tables must have the same rows in the same
  // order. An update that added, removed or reordered rows would give wrong differences here.
  std::string changes;
  for (int32_t r = 1; r <= after.Count(); ++r) {
    auto was = before.Row(r), now = after.Row(r);
    std::string row;
    // Columns are walked in the table's order, which is therefore the order of the expected texts,
    // and the new value alone is written. A column that was emptied shows as its name and a bare
    // equals sign, as in "FsrUserUID=".
    for (int32_t c = 1; c <= after.ColumnCount(); ++c)
      if (was->Field(Variant(c)) != now->Field(Variant(c)))
        row += " " + after.ColumnName(c) + "=" + now->Field(Variant(c));
    if (!row.empty())
      changes += (changes.empty() ? "" : "; ") + now->Field(Variant("SMSID")) + "/" + now->Field(Variant("WorkOrderID")) + row;
  }
  return changes;
}

// A store of the fixture's day in a folder of the test, its work orders served to a folder.
struct StoreRun {
  // The folder is declared before the store because the database lies in it: members are made in
  // this order and destroyed in reverse, so the folder outlives the store.
  qor::test::TempFolder folder;
  DayStore store{kStoreDay, folder.path().string()};
  AnswerFolder answers{kStoreDay};
  StoreRun() {
    // The function given to Serve holds this and reads the store when the folder needs the table,
    // so later answers show the updates. A StoreRun must therefore stay where it was made and not
    // be copied.
    answers.Serve("GetWorkOrders", "GetWorkOrders.xml as kept", [this] { return store.Table("GetWorkOrders"); });
  }
};

// The lists before any update. They are checked at the start of each case, and serve as the
// expected result where an update changes an order's columns without moving it to another list.
const char* const kUnchangedLists = "11: VCN/WO-1; 12: VCN/WO-4; pool: VCN/WO-2 XYZ/WO-1; unscheduled: VCN/WO-3";

// Each case checks two things: where the orders show up in the board's lists, and exactly which
// columns changed. The second also catches an update that touches a column or an order it should
// leave alone.
TEST(DayStoreTest, UpdatesChangeWhatTheLaterAnswersShow) {
  struct Case {
    const char* what;
    // Applied in order to one store, so a later update starts from what the earlier one left.
    std::vector<DayUpdate> updates;
    const char* lists;
    // The net change after the last update, in the form StoreChanges writes. A column sent with
    // the value it already had does not appear.
    const char* changed;
  };
  // Start times are kept as minutes from midnight of the scheduled day: 13:15 becomes 13 * 60 + 15
  // = 795, and 24:30, past midnight, becomes 1470 and does not wrap to 30. EstENDateTime comes
  // before the start by the travel time (13:00 plus 15 minutes is 13:15), and no expected change
  // has a column for it. A slot code brings its description and bounds along, a technician's
  // number his login and FSRBUID.
  const Case cases[] = {
      {"an order from the pool onto a route",
       {Assignment("VCN", "WO-2", "11",
                   {{"SchedDate", "2025-03-18"}, {"TimeSlotCode", "PM"}, {"Priority", "5"},
                    {"EstENDateTime", "2025-03-18 13:00"}, {"EstSTDateTime", "2025-03-18 13:15"},
                    {"EstTravelDuration", "15"}})},
       "11: VCN/WO-1 VCN/WO-2; 12: VCN/WO-4; pool: XYZ/WO-1; unscheduled: VCN/WO-3",
       "VCN/WO-2 JobStatus=AS StatusDesc=Assigned EstSTDateTime=795 Priority=5 FsrUserUID=11 FsrLoginID=alee FSRBUID=N"},
      {"an unscheduled order onto a route in another slot, no travel sent",
       {Assignment("VCN", "WO-3", "12",
                   {{"SchedDate", "2025-03-18"}, {"TimeSlotCode", "AM"}, {"Priority", "4"},
                    {"EstENDateTime", "2025-03-18 09:00"}, {"EstSTDateTime", "2025-03-18 09:00"}})},
       "11: VCN/WO-1; 12: VCN/WO-3 VCN/WO-4; pool: VCN/WO-2 XYZ/WO-1; unscheduled: ",
       "VCN/WO-3 JobStatus=AS StatusDesc=Assigned ScheduleDate=2025-03-18 TimeSlotCode=AM TimeSlotDesc=8-12 "
       "TimeSlotEnd=720 EstTravelDuration=0 EstSTDateTime=540 FsrUserUID=12 FsrLoginID=bsørensen FSRBUID=S"},
      {"moved to another technician's route and re-timed, still assigned",
       {Assignment("VCN", "WO-1", "12",
                   {{"SchedDate", "2025-03-18"}, {"TimeSlotCode", "AM"}, {"Priority", "3"},
                    {"EstENDateTime", "2025-03-18 10:30"}, {"EstSTDateTime", "2025-03-18 10:45"},
                    {"EstTravelDuration", "15"}})},
       "11: ; 12: VCN/WO-1 VCN/WO-4; pool: VCN/WO-2 XYZ/WO-1; unscheduled: VCN/WO-3",
       "VCN/WO-1 EstTravelDuration=15 EstSTDateTime=645 FsrUserUID=12 FsrLoginID=bsørensen FSRBUID=S"},
      {"unassigned from his route back to the pool",
       {Unassignment("WO-1", "2025-03-18")},
       "11: ; 12: VCN/WO-4; pool: VCN/WO-1 VCN/WO-2 XYZ/WO-1; unscheduled: VCN/WO-3",
       "VCN/WO-1 JobStatus=UN StatusDesc=Unassigned FsrUserUID= FsrLoginID= FSRBUID="},
      {"a pool order given another day and slot stays in the pool",
       {Assignment("VCN", "WO-2", "0",
                   {{"SchedDate", "2025-03-19"}, {"TimeSlotCode", "AM"}, {"Priority", "1"},
                    {"EstENDateTime", "2025-03-19 07:45"}, {"EstSTDateTime", "2025-03-19 08:00"},
                    {"EstTravelDuration", "15"}})},
       kUnchangedLists,
       "VCN/WO-2 ScheduleDate=2025-03-19 TimeSlotCode=AM TimeSlotDesc=8-12 TimeSlotStart=480 TimeSlotEnd=720 "
       "EstSTDateTime=480 Priority=1"},
      {"rescheduled to the next evening, with a reason: off today's route",
       {Assignment("VCN", "WO-1", "11",
                   {{"SchedDate", "2025-03-19"}, {"TimeSlotCode", "EV"}, {"Priority", "3"}, {"ReasonCode", "CUST"},
                    {"EstENDateTime", "2025-03-19 17:20"}, {"EstSTDateTime", "2025-03-19 17:30"},
                    {"EstTravelDuration", "10"}})},
       "11: ; 12: VCN/WO-4; pool: VCN/WO-2 XYZ/WO-1; unscheduled: VCN/WO-3",
       "VCN/WO-1 ScheduleDate=2025-03-19 TimeSlotCode=EV TimeSlotDesc=17-20 TimeSlotStart=1020 TimeSlotEnd=1200 "
       "EstSTDateTime=1050 ReasonCode=CUST"},
      {"an in-progress order re-timed past midnight keeps its status and the minutes",
       {Assignment("VCN", "WO-4", "12",
                   {{"SchedDate", "2025-03-18"}, {"TimeSlotCode", "AM"}, {"Priority", "1"},
                    {"EstENDateTime", "2025-03-18 24:18"}, {"EstSTDateTime", "2025-03-18 24:30"},
                    {"EstTravelDuration", "12"}})},
       kUnchangedLists, "VCN/WO-4 EstSTDateTime=1470"},
      {"the same order number of another billing system is another order",
       {Assignment("XYZ", "WO-1", "11",
                   {{"SchedDate", "2025-03-18"}, {"TimeSlotCode", "AM"}, {"Priority", "3"},
                    {"EstENDateTime", "2025-03-18 11:50"}, {"EstSTDateTime", "2025-03-18 12:00"},
                    {"EstTravelDuration", "10"}})},
       "11: VCN/WO-1 XYZ/WO-1; 12: VCN/WO-4; pool: VCN/WO-2; unscheduled: VCN/WO-3",
       "XYZ/WO-1 JobStatus=AS StatusDesc=Assigned ScheduleDate=2025-03-18 EstSTDateTime=720 FsrUserUID=11 "
       "FsrLoginID=alee FSRBUID=N"},
      {"not done, with its reason: still on the route", {StatusChange("WO-1", "ND", "NOAC")}, kUnchangedLists,
       "VCN/WO-1 JobStatus=ND StatusDesc=Not done ReasonCode=NOAC"},
      {"next status twice: in progress, then completed", {StatusChange("WO-1", "NX"), StatusChange("WO-1", "NX")},
       kUnchangedLists, "VCN/WO-1 JobStatus=CP StatusDesc=Completed"},
      {"a close-out's completion: its status and reason",
       {{"PutJobComplete",
         {{"BUID", "N"}, {"JOBSTATUS", "CP"}, {"ReasonCode", "INOK"}, {"FsrUserUID", "11"},
          {"EstSTDateTime", "2025-03-18 08:50:00"}, {"SMSID", "VCN"}, {"WorkOrderID", "WO-1"},
          {"ReturnTag", "CP"}, {"ActSTDateTime", "2025-03-18 08:50:00"}, {"ActJobDuration", "40"},
          {"EquipmentXML", "<WebTable><Name>Equipment</Name><Head>WorkOrderUID</Head><Rows/></WebTable>"}}}},
       kUnchangedLists, "VCN/WO-1 JobStatus=CP StatusDesc=Completed ReasonCode=INOK"},
      {"a pool order cancelled leaves the pool's list", {StatusChange("WO-2", "XO", "CUST")},
       "11: VCN/WO-1; 12: VCN/WO-4; pool: XYZ/WO-1; unscheduled: VCN/WO-3",
       "VCN/WO-2 JobStatus=XO StatusDesc=Cancelled ReasonCode=CUST"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new store and folder for each case, so no case sees another's updates.
    StoreRun run;
    ASSERT_EQ(StoreLists(run.answers), kUnchangedLists);
    // This has to be a table of its own, not a view of the store. If both calls gave the same
    // table, before and after would agree and no change would ever be found.
    const auto before = run.store.Table("GetWorkOrders");
    // Apply answers true for an update it took. In the case with NX twice the first call takes
    // WO-1 from AS to IP and the second from IP to CP, so the net change shows CP alone.
    for (const DayUpdate& u : c.updates) EXPECT_TRUE(run.store.Apply(u.event, u.fields));
    EXPECT_EQ(StoreLists(run.answers), c.lists);
    const auto after = run.store.Table("GetWorkOrders");
    EXPECT_EQ(StoreChanges(*before, *after), c.changed);
  }
}

// Each refusal names what the host does not take; the copy stays as it was, even when the
// fields before the refused one were good.
TEST(DayStoreTest, RefusedUpdatesChangeNothing) {
  // A good day and slot, so that in the cases using it the order or the technician is the one
  // thing wrong.
  const RequestFields slot = {{"SchedDate", "2025-03-18"}, {"TimeSlotCode", "AM"}};
  struct Case {
    DayUpdate update;
    int32_t error;
    const char* text;
  };
  // The dates and times mark the edges of what is taken. 2025-02-29 has the right form but is no
  // day of that year, 9:05 lacks the hour's second digit, and 10:60 has too many minutes, although
  // hours past 23 are accepted, as 24:18 is above. NX is refused for WO-2 because an unassigned
  // order has no status to move on to.
  const Case cases[] = {
      {Assignment("VCN", "WO-9", "11", slot), hostErrNoWorkOrder, "Work order WO-9 of VCN does not exist."},
      {Assignment("ABC", "WO-2", "11", slot), hostErrNoWorkOrder, "Work order WO-2 of ABC does not exist."},
      {Assignment("VCN", "WO-2", "99", slot), hostErrNoTechnician, "Technician 99 does not exist."},
      {Assignment("VCN", "WO-2", "11", {{"SchedDate", "2025-02-29"}}), hostErrBadDate,
       "SchedDate '2025-02-29' is not a date (yyyy-mm-dd)."},
      {Assignment("VCN", "WO-2", "11", {{"SchedDate", "3/18/2025"}}), hostErrBadDate,
       "SchedDate '3/18/2025' is not a date (yyyy-mm-dd)."},
      {Assignment("VCN", "WO-2", "11", {{"SchedDate", "2025-03-18"}, {"EstSTDateTime", "2025-03-18 9:05"}}),
       hostErrBadDateTime, "EstSTDateTime '2025-03-18 9:05' is not a date and time (yyyy-mm-dd hh:mm)."},
      {Assignment("VCN", "WO-2", "11", {{"SchedDate", "2025-03-18"}, {"EstSTDateTime", "2025-03-18 10:60"}}),
       hostErrBadDateTime, "EstSTDateTime '2025-03-18 10:60' is not a date and time (yyyy-mm-dd hh:mm)."},
      {Assignment("VCN", "WO-2", "11", {{"SchedDate", "2025-03-18"}, {"EstENDateTime", "2025-03-18"}}),
       hostErrBadDateTime, "EstENDateTime '2025-03-18' is not a date and time (yyyy-mm-dd hh:mm)."},
      {Assignment("VCN", "WO-2", "11", {{"SchedDate", "2025-03-18"}, {"TimeSlotCode", "XX"}}), hostErrBadTimeSlot,
       "Time slot 'XX' is not known."},
      {StatusChange("WO-1", "ZZ"), hostErrBadJobStatus, "Job status 'ZZ' is not known."},
      {StatusChange("WO-1", ""), hostErrBadJobStatus, "Job status '' is not known."},
      {StatusChange("WO-2", "NX"), hostErrNoNextStatus, "Work order WO-2 in status UN has no next status."},
  };
  // One store serves all the refusals, so anything a refused update left behind would also show in
  // the cases after it.
  StoreRun run;
  const std::string before = run.store.Table("GetWorkOrders")->XML();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text;
    // The error number and its text are both compared, since the board shows both to the
    // dispatcher.
    EXPECT_EQ(qor::test::ErrorOf([&] { run.store.Apply(c.update.event, c.update.fields); }, &text), c.error);
    EXPECT_EQ(text, c.text);
    // The whole table is compared as text. An update that wrote a good SchedDate before failing on
    // its TimeSlotCode would show here.
    EXPECT_EQ(run.store.Table("GetWorkOrders")->XML(), before);
  }
  // What is not an update of the day passes by.
  EXPECT_FALSE(run.store.Apply("PutBookRequest", {{"SMSID", "VCN"}, {"WorkOrderID", "WO-2"}}));
  // A request that reads is answered with false and raises no error, even without fields, so a
  // host can offer every request to Apply first.
  EXPECT_FALSE(run.store.Apply("GetWorkOrders", {}));
}

// The copy answers what the files would, row for row (quoted fields and all), until changed;
// the sample files themselves are never written, and the database goes with the store.
TEST(DayStoreTest, TheCopyStartsAsTheSampleAndLeavesItAsItWas) {
  // The bytes are read before the store is made, so they show the sample as it was before anything
  // could touch it.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kStoreDay))
    files[entry.path().string()] = TextFile::ReadAllBytes(entry.path().string());
  std::string database;
  {
    // The block ends the store's life, so that the removal of its temporary folder can be checked
    // afterwards. The path is copied out first because the store is gone by then.
    auto store = DayStore::InTemporaryFolder(kStoreDay);
    database = store->Path();
    EXPECT_TRUE(std::filesystem::is_regular_file(database));
    for (const std::string kind : {"GetWorkOrders", "GetUsers"}) {
      SCOPED_TRACE(kind);
      // Asserted because Table raises hostErrDayStore for a kind the store does not keep.
      ASSERT_TRUE(store->Keeps(kind));
      QorWebTable file;
      file.LoadXMLFile(kStoreDay + "/" + kind + ".xml");
      const auto kept = store->Table(kind);
      EXPECT_EQ(kept->Name(), file.Name());
      EXPECT_EQ(kept->RawHead(), file.RawHead());
      // The row loop runs to the file's count, so a kept table with fewer rows must stop the test
      // here.
      ASSERT_EQ(kept->Count(), file.Count());
      // The raw text of the rows is compared, not their field values, so a difference in quoting
      // counts as well.
      for (int32_t r = 1; r <= file.Count(); ++r) EXPECT_EQ(kept->Row(r)->RawText(), file.Row(r)->RawText());
    }
    EXPECT_FALSE(store->Keeps("GetMasterData"));
    // A real change, so that the check of the files below covers a store that was written to and
    // not just read.
    store->Apply("PutAssignment", Assignment("VCN", "WO-2", "11", {{"SchedDate", "2025-03-18"}}).fields);
  }
  // The database's folder must go too, not just the file in it.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(database).parent_path()));
  for (const auto& [path, text] : files) EXPECT_EQ(TextFile::ReadAllBytes(path), text) << path;
  // The loop above notices files that changed; the count notices one that was added.
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(kStoreDay)) ++count;
  EXPECT_EQ(count, files.size());
}

// A folder without the day's files keeps nothing and takes no updates: the folder answers as
// it always has. A folder that is not there cannot hold the database.
TEST(DayStoreTest, WhatTheFolderLacksIsNotKept) {
  qor::test::TempFolder empty;
  // The same empty folder is the sample and the place of the database: having no day to keep is no
  // error when the store is made.
  DayStore store(empty.path().string(), empty.path().string());
  EXPECT_FALSE(store.Keeps("GetWorkOrders"));
  // This update names a known order and technician of the fixture, yet it is passed by and not
  // refused, because there is no table to look them up in.
  EXPECT_FALSE(store.Apply("PutAssignment", Assignment("VCN", "WO-2", "11", {}).fields));
  EXPECT_EQ(qor::test::ErrorOf([&] { store.Table("GetUsers"); }), hostErrDayStore);
  // The sample folder is the good one here, so the error can come only from the database's missing
  // folder.
  EXPECT_EQ(qor::test::ErrorOf([&] { DayStore(kStoreDay, empty / "no-such-folder"); }), hostErrDayStore);
}

TEST(DayStoreTest, HostErrorsHaveOneTextPerSourceAndFillTheirPlaceholders) {
  // The lists hold values for the placeholders of the error texts, in the order they are raised
  // with: the billing system comes before the order number, although the text "Work order WO-9 of
  // VCN" names them the other way round.
  const qor::test::ErrorLibrary host{"QorHost",
                                kHostErrors,
                                qor::test::PlainRaise,
                                {{"VCN", "WO-9"}, {"99"}, {"SchedDate", "x"}, {"EstSTDateTime", "x"}, {"ZZ"},
                                 {"WO-2", "UN"}, {"XX"}, {"disk I/O error"}}};
  qor::test::ExpectOneTextPerSource(host);
  qor::test::ExpectEveryRaiseFillsEveryPlaceholder(host);
}

// A record of the fields a host reads and writes, for a request handed to the host's hooks.
class DayRecord : public kit::RequestRecord {
 public:
  // Empty because the update's fields reach the host through the logged request; this record is
  // there to receive the answer.
  std::vector<std::pair<std::string, std::string>> Filled() const override { return {}; }
  // A field that was never set reads as empty text, as does one set to nothing.
  std::string Text(std::string_view name) const override {
    const auto at = fields_.find(std::string(name));
    return at == fields_.end() ? std::string() : at->second;
  }
  void SetText(std::string_view name, const std::string& text) override { fields_[std::string(name)] = text; }

 private:
  std::map<std::string, std::string> fields_;
};

class DayStoreHostTest : public qor::test::HeadlessUiTest {
 protected:
  PluginSearchPath plugins_;
};

// The board's host refuses an update with the "Error" table the board's answer check reads:
// its error dialog shows the host's number and text under the request's location, and the
// log says why. A taken update is answered by the folder (here: nothing) and kept.
TEST_F(DayStoreHostTest, TheBoardsHostAnswersARefusalAsTheBoardShowsIt) {
  StavelinHost host(kStoreDay);
  auto send = [&](const DayUpdate& update) {
    // Held by reference, since Intercept writes the refusal into this log entry, where the test
    // reads it back as AnswerError.
    LoggedRequest& logged = host.Log().Add(6, update.event, update.fields);
    DayRecord record;
    // False means the host gives no answer of its own and leaves it to the folder. It does not
    // mean the update was dropped: a taken one has already changed the store by then.
    if (!host.Host().Intercept(logged, record)) return std::string("(the folder's)");
    return record.Text("ResultXML");
  };
  const std::string refused = send(Assignment("VCN", "WO-2", "99", {{"SchedDate", "2025-03-18"}}));
  QorWebTable error;
  error.LoadXMLString(refused);
  EXPECT_EQ(error.Name(), "Error");
  EXPECT_EQ(host.Log().Entries().back().AnswerError,
            "error " + std::to_string(hostErrNoTechnician) + ": Technician 99 does not exist.");

  std::string number, text, location;
  // The handler must be set before CheckError opens the dialog. It copies the texts out while the
  // form is still loaded, then unloads it so that the call can return.
  forms::Driver::OnForm<kit::ErrorDialog>("frmError", [&](kit::ErrorDialog& d) {
    number = d.lblErrNum.Caption();
    text = d.lblErrStr.Text();
    location = d.lblErrLoc.Caption();
    forms::Unload(d);
  });
  Variant answer(refused);
  // The refusal is handed to the board's own check, which answers true for an error. The second
  // argument is what the dialog shows as the location.
  EXPECT_TRUE(host.Board().CheckError(answer, "PutAssignment"));
  EXPECT_EQ(number, std::to_string(hostErrNoTechnician));
  EXPECT_EQ(text, "Technician 99 does not exist.");
  EXPECT_EQ(location, "PutAssignment");

  // The same order with a technician who exists is taken, so the refusal before it left nothing
  // that blocks a later update.
  EXPECT_EQ(send(Assignment("VCN", "WO-2", "11", {{"SchedDate", "2025-03-18"}})), "(the folder's)");
  // With neither dates nor a status filter, the technician alone selects the rows: WO-1, his from
  // the start, and WO-2, just assigned.
  const std::string route = host.Answers().Find("GetWorkOrders", {{"FsrUserUID", "11"}}).Xml;
  EXPECT_EQ(StoreIds(route), "VCN/WO-1 VCN/WO-2");
  // The name given for the source shows that the host answers work orders from its store and not
  // from the sample file.
  EXPECT_EQ(host.Answers().Find("GetWorkOrders", {}).File, "GetWorkOrders.xml as kept");
  EXPECT_EQ(host.Answers().Find("GetUsers", {}).Rows, 2);
}

}  // namespace
}  // namespace qor::host
