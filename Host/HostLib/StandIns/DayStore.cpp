/*
 * Keeps a run's own copy of the sample's work orders and technicians in an SQLite file, so that
 * requests can change orders and later reads show the change. The constructor copies the sample
 * files in, and Table builds a web table from the rows as they stand. Apply picks the handler for
 * an event; it finds the order, collects column changes, checks them and writes them in one update
 * inside a transaction. A refusal is raised as an error and leaves the copy unchanged. All columns
 * are stored as text, and the rowid both identifies a row and keeps the file's order.
 */
#include "Host/HostLib/StandIns/DayStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/StandIns/HostErrors.h"
#include "Platform/Dom/Document.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/System/Folders.h"

namespace qor::host {

namespace {

// The kind's name serves three times: as the sample file's name without ".xml", as the SQL table's
// name and as the key in kept_.
constexpr const char* kOrders = "GetWorkOrders";
constexpr const char* kTechnicians = "GetUsers";
constexpr const char* kKeptKinds[] = {kOrders, kTechnicians};

// The job statuses the host knows, with the text it gives each ("StatusDesc").
constexpr std::pair<std::string_view, std::string_view> kJobStatuses[] = {
    {"UN", "Unassigned"}, {"AS", "Assigned"}, {"IP", "In progress"}, {"CP", "Completed"},
    {"JC", "Job closed"}, {"ND", "Not done"}, {"XO", "Cancelled"}};
// "Next status" walks a technician's job: assigned, in progress, completed.
constexpr std::pair<std::string_view, std::string_view> kNextStatus[] = {{"AS", "IP"}, {"IP", "CP"}};

[[noreturn]] void Refuse(HostErrors number, const auto&... values) { Raise(kHostErrors, number, values...); }

// The message is copied into a string before the raise, because unwinding may close the connection
// that owns it.
[[noreturn]] void StoreFailed(sqlite3* db) { Refuse(hostErrDayStore, std::string(sqlite3_errmsg(db))); }

// An identifier in SQL: the sample's column names and the store's fixed table names only.
std::string SqlName(std::string_view name) {
  // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier early.
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

// For statements without values to bind or rows to read; those go through DayStatement.
void ExecuteSql(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) StoreFailed(db);
}

// One statement for one use; its values are bound, never written into its text.
class DayStatement {
 public:
  // When preparing fails the destructor does not run, but SQLite then leaves the statement null,
  // so nothing is left to finalize.
  DayStatement(sqlite3* db, const std::string& sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) StoreFailed(db);
  }
  ~DayStatement() { sqlite3_finalize(stmt_); }
  DayStatement(const DayStatement&) = delete;
  DayStatement& operator=(const DayStatement&) = delete;

  // Bind positions count from 1, while the columns read by Text and Int count from 0.
  // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may end before Step.
  void Bind(int at, std::string_view text) {
    if (sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
      StoreFailed(db_);
  }
  void Bind(int at, int64_t value) {
    if (sqlite3_bind_int64(stmt_, at, value) != SQLITE_OK) StoreFailed(db_);
  }
  // True with a row to read, false when done.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) StoreFailed(db_);
    return false;
  }
  // A statement that has been stepped takes no new values until it is reset, so a loop must call
  // this before it binds the next row.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  int Columns() const { return sqlite3_column_count(stmt_); }
  // The text is fetched before its byte count, since fetching may convert the value and change its
  // length. NULL reads as an empty string.
  std::string Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Rolls back whatever it began unless committed, so a refusal halfway leaves the copy as it was.
class DayTransaction {
 public:
  // IMMEDIATE takes the write lock at the start, so the row a handler reads cannot be changed by
  // another connection before it is written.
  explicit DayTransaction(sqlite3* db) : db_(db) { ExecuteSql(db_, "BEGIN IMMEDIATE"); }
  ~DayTransaction() {
    // The result is ignored because a destructor that runs during another error must not raise.
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  DayTransaction(const DayTransaction&) = delete;
  DayTransaction& operator=(const DayTransaction&) = delete;
  void Commit() {
    ExecuteSql(db_, "COMMIT");
    // Set only after COMMIT succeeded; a failed commit raises and the destructor still rolls back.
    done_ = true;
  }

 private:
  sqlite3* db_;
  bool done_ = false;
};

// The minutes of "hh:mm" with minutes 00 to 59 and two or more digits of hours; -1 when it is
// not written so.
int32_t MinutesOf(std::string_view text) {
  // "08:30" has its colon at 2 and a length of 5, which passes and gives 8 * 60 + 30 = 510; "8:30"
  // is refused for its single hour digit.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon < 2 || text.size() != colon + 3) return -1;
  int32_t hours = 0;
  for (char c : text.substr(0, colon)) {
    // The limit is tested before the next digit is added, so hours stay at 99999 or less and the
    // minutes fit in 32 bits.
    if (c < '0' || c > '9' || hours > 9999) return -1;
    hours = hours * 10 + (c - '0');
  }
  const char m1 = text[colon + 1], m2 = text[colon + 2];
  if (m1 < '0' || m1 > '5' || m2 < '0' || m2 > '9') return -1;
  return hours * 60 + (m1 - '0') * 10 + (m2 - '0');
}

// Whether text is a day written yyyy-mm-dd (the unscheduled orders' 9999-01-01 among them).
bool IsDay(std::string_view text) {
  // The length is checked first, so the fixed positions read here and below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int32_t parts[3] = {0, 0, 0};
  // Start and length of the year, the month and the day in the text.
  const std::pair<size_t, size_t> spans[] = {{0, 4}, {5, 2}, {8, 2}};
  for (int i = 0; i < 3; ++i) {
    for (char c : text.substr(spans[i].first, spans[i].second)) {
      if (c < '0' || c > '9') return false;
      parts[i] = parts[i] * 10 + (c - '0');
    }
  }
  if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return false;
  // DateSerial carries a day past the month's end into the next month: a real day reads back.
  const Date day = DateSerial(parts[0], parts[1], parts[2]);
  // 2023-02-30 would come back as 2023-03-02, whose month 3 is not the 2 that was written, so it
  // is refused.
  return Year(day) == parts[0] && Month(day) == parts[1] && Day(day) == parts[2];
}

const std::string& CheckedDay(const RequestFields& fields, const char* field) {
  const std::string& text = FieldValue(fields, field);
  if (!IsDay(text)) Refuse(hostErrBadDate, field, text);
  return text;
}

// The minutes of the day of a "yyyy-mm-dd hh:mm" field.
int32_t CheckedMinutes(const RequestFields& fields, const char* field) {
  const std::string& text = FieldValue(fields, field);
  // The day must be valid but does not enter the result: "2024-05-06 08:30" gives 510. The length
  // test comes first, so position 10 can be read and at least one character follows it.
  const int32_t minutes = text.size() > 11 && text[10] == ' ' && IsDay(text.substr(0, 10))
                              ? MinutesOf(std::string_view(text).substr(11))
                              : -1;
  if (minutes < 0) Refuse(hostErrBadDateTime, field, text);
  return minutes;
}

// An empty identifier and "0" both stand for no technician.
bool IsTechnician(const std::string& uid) { return !uid.empty() && uid != "0"; }

// A web table file of the folder, or nothing when it is missing or has another root.
std::shared_ptr<QorWebTable> WebTableFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  const dom::Document document = LoadedDocument(path, false);
  const dom::Node root = document.DocumentElement();
  if (!root || root.LocalName() != "WebTable") return nullptr;
  auto table = std::make_shared<QorWebTable>();
  table->LoadDocument(document);
  return table;
}

}  // namespace

// Closes the connection with the store. Statements must be finalized before that, because
// sqlite3_close refuses while one is open; here they are locals of the methods that use them.
// Closing a null handle does nothing.
struct DayStore::Db {
  sqlite3* handle = nullptr;
  ~Db() { sqlite3_close(handle); }
};

// A kept kind: its web table's name and head, and its columns in order.
struct DayStore::Kept {
  std::string name;
  std::string head;
  std::vector<std::string> columns;
  bool Has(std::string_view column) const {
    for (const std::string& c : columns)
      if (c == column) return true;
    return false;
  }
  // The column as SQL selects it: its value, or an empty text when the table lacks it.
  std::string Select(std::string_view column) const { return Has(column) ? SqlName(column) : "''"; }
};

// What the handlers need of an order before they change it; row is the SQLite rowid the update is
// aimed at.
struct DayStore::Order {
  int64_t row = 0;
  std::string workOrderID;
  std::string jobStatus;
  std::string technician;  // "FsrUserUID"
};

DayStore::DayStore(const std::string& sampleFolder, const std::string& folder)
    : path_((std::filesystem::path(folder) / "day.sqlite").string()), db_(std::make_unique<Db>()) {
  std::error_code ec;
  std::filesystem::remove(path_, ec);  // a copy left by an earlier run is not this run's day
  // SQLite usually gives a handle even when opening fails. StoreFailed reads the message from it,
  // and db_ closes it as the constructor unwinds.
  if (sqlite3_open_v2(path_.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    StoreFailed(db_->handle);
  for (const char* kind : kKeptKinds) {
    const auto file = WebTableFile((std::filesystem::path(sampleFolder) / (std::string(kind) + ".xml")).string());
    // A kind without a usable file stays out of kept_: Keeps then returns false for it and Table
    // refuses it.
    if (!file) continue;
    auto kept = std::make_unique<Kept>();
    kept->name = file->Name();
    kept->head = file->RawHead();
    std::string columns, marks;
    // Column definitions and placeholders grow together. Columns A and B give "A" TEXT,"B" TEXT
    // and ?,? so each value meets its column by position.
    for (int32_t c = 1; c <= file->ColumnCount(); ++c) {
      kept->columns.push_back(file->ColumnName(c));
      columns += (c > 1 ? "," : "") + SqlName(kept->columns.back()) + " TEXT";
      marks += c > 1 ? ",?" : "?";
    }
    // The table and its rows appear together or not at all, and the kind enters kept_ only after
    // the commit. The insert statement is declared later, so it is finalized before a rollback.
    DayTransaction fill(db_->handle);
    ExecuteSql(db_->handle, "CREATE TABLE " + SqlName(kind) + " (" + columns + ")");
    DayStatement insert(db_->handle, "INSERT INTO " + SqlName(kind) + " VALUES (" + marks + ")");
    for (const auto& row : file->NewEnum()) {
      const std::vector<std::string> fields = row->Fields();
      // A row with fewer fields than the head has columns gets NULL for the rest, which Text reads
      // back as empty; surplus fields are dropped.
      for (size_t c = 0; c < kept->columns.size(); ++c)
        insert.Bind(static_cast<int>(c + 1), c < fields.size() ? std::string_view(fields[c]) : std::string_view());
      insert.Step();
      insert.Reset();
    }
    fill.Commit();
    kept_[kind] = std::move(kept);
  }
  ReadTimeSlots(sampleFolder);
}

std::shared_ptr<DayStore> DayStore::InTemporaryFolder(const std::string& sampleFolder) {
  const std::string folder = sys::Folders::MakeTempFolder("qorhost-day-");
  if (folder.empty()) Refuse(hostErrDayStore, "no temporary folder in " + sys::Folders::GetTempPath());
  // If the constructor raises an Error, there is no store to clean up, so the new folder is
  // removed here. ownedFolder_ is set only once the store exists.
  try {
    auto store = std::make_shared<DayStore>(sampleFolder, folder);
    store->ownedFolder_ = folder;
    return store;
  } catch (const Error&) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    throw;
  }
}

DayStore::~DayStore() {
  db_.reset();  // closed before its folder goes
  // In a folder that the caller passed in, nothing is removed and day.sqlite stays.
  if (ownedFolder_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(ownedFolder_, ec);
}

// Each early return leaves slotsKnown_ false, and Assign then accepts a time slot code without
// looking it up.
void DayStore::ReadTimeSlots(const std::string& sampleFolder) {
  const std::string path = (std::filesystem::path(sampleFolder) / "GetMasterData.xml").string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  const dom::Document document = LoadedDocument(path, false);
  const dom::Node root = document.DocumentElement();
  if (!root || root.LocalName() != "WebData") return;
  QorWebData master;
  master.LoadDocument(document);
  if (!master.Exists("TimeSlot")) return;
  auto slots = master.Table(Variant("TimeSlot"));
  if (!slots->Exists("TimeSlotCode")) return;
  // Set before the rows are read, so a TimeSlot table without rows counts as known and every code
  // is refused.
  slotsKnown_ = true;
  for (const auto& row : slots->NewEnum()) {
    // When a code occurs twice, the later row wins.
    slots_[row->Field(Variant("TimeSlotCode"))] = {row->Field(Variant("TimeSlotDesc")),
                                                   row->Field(Variant("TimeSlotStart")),
                                                   row->Field(Variant("TimeSlotEnd"))};
  }
}

bool DayStore::Keeps(const std::string& kind) const { return kept_.count(kind) > 0; }

// Each call builds a new table from the current rows, so a table handed out earlier does not
// follow later updates.
std::shared_ptr<QorWebTable> DayStore::Table(const std::string& kind) const {
  const auto kept = kept_.find(kind);
  if (kept == kept_.end()) Refuse(hostErrDayStore, kind + " is not kept");
  auto table = std::make_shared<QorWebTable>();
  table->InitializeNew(kept->second->name, kept->second->head);
  // Rows keep the place they had in the file: an update changes a row where it stands.
  DayStatement rows(db_->handle, "SELECT * FROM " + SqlName(kept->first) + " ORDER BY rowid");
  std::vector<std::string> fields(static_cast<size_t>(rows.Columns()));
  while (rows.Step()) {
    for (size_t c = 0; c < fields.size(); ++c) fields[c] = rows.Text(static_cast<int>(c));
    // SELECT * delivers the columns in the order they were created, which is the order of the
    // head, so the joined fields line up with it.
    table->AddRowQuick(FieldCodec::Join(fields));
  }
  return table;
}

// False means the event is not handled here or no orders are kept. True comes only after the
// change is committed; a refused request raises instead.
bool DayStore::Apply(const std::string& event, const RequestFields& fields) {
  if (!Keeps(kOrders)) return false;
  if (event == "PutAssignment") {
    Assign(fields);
    return true;
  }
  // The close-out's completion sends the status it closed the order with, among its tables.
  if (event == "PutStatusChange" || event == "PutJobComplete") {
    ChangeStatus(fields);
    return true;
  }
  return false;
}

// Needs the orders to be kept, which Apply has checked. If several rows match, the one that came
// first in the file is taken.
DayStore::Order DayStore::FindOrder(const RequestFields& fields) const {
  const Kept& orders = *kept_.at(kOrders);
  const std::string& sms = FieldValue(fields, "SMSID");
  const std::string& id = FieldValue(fields, "WorkOrderID");
  if (!orders.Has("WorkOrderID")) Refuse(hostErrNoWorkOrder, sms, id);
  // Select puts '' in for a missing column, so the rowid, status and technician are at 0, 1 and 2
  // whatever columns the sample has.
  std::string sql = "SELECT rowid, " + orders.Select("JobStatus") + ", " + orders.Select("FsrUserUID") + " FROM " +
                    SqlName(kOrders) + " WHERE " + SqlName("WorkOrderID") + " = ?1";
  if (orders.Has("SMSID")) sql += " AND " + SqlName("SMSID") + " = ?2";
  DayStatement find(db_->handle, sql + " ORDER BY rowid LIMIT 1");
  find.Bind(1, id);
  // Under the same condition as the SQL above: without ?2 in the text, binding a second value
  // would fail.
  if (orders.Has("SMSID")) find.Bind(2, sms);
  if (!find.Step()) Refuse(hostErrNoWorkOrder, sms, id);
  return {find.Int(0), id, find.Text(1), find.Text(2)};
}

namespace {

using RowChanges = std::vector<std::pair<std::string, std::string>>;

// Writes the changes the table has columns for into the order's row.
void WriteOrderRow(sqlite3* db, const std::string& kind, const std::vector<std::string>& columns, int64_t row,
           const RowChanges& changes) {
  // The SQL text and the list of values skip the same columns, so they stay in step. JobStatus and
  // StatusDesc on a table without StatusDesc give SET "JobStatus" = ? WHERE rowid = ?, with the
  // status at 1 and the row at 2.
  std::string sets;
  RowChanges written;
  for (const auto& [column, value] : changes) {
    bool has = false;
    for (const std::string& c : columns) has = has || c == column;
    if (!has) continue;
    sets += (written.empty() ? "" : ", ") + SqlName(column) + " = ?";
    written.emplace_back(column, value);
  }
  // An UPDATE with nothing to set is not valid SQL, so a request that touches no existing column
  // ends here without an error.
  if (written.empty()) return;
  DayStatement update(db, "UPDATE " + SqlName(kind) + " SET " + sets + " WHERE rowid = ?");
  int at = 1;
  for (const auto& change : written) update.Bind(at++, change.second);
  update.Bind(at, row);
  update.Step();
}

// Adds the code and its text together so the two columns agree; a code missing from kJobStatuses
// would add only JobStatus.
void SetStatus(RowChanges& changes, std::string_view status) {
  changes.emplace_back("JobStatus", std::string(status));
  for (const auto& [code, text] : kJobStatuses)
    if (code == status) changes.emplace_back("StatusDesc", std::string(text));
}

}  // namespace

// Gives an order to a technician or takes it from one, and applies the schedule fields that are
// filled. The changes are only collected until every check has passed.
void DayStore::Assign(const RequestFields& fields) {
  DayTransaction change(db_->handle);
  const Order order = FindOrder(fields);
  RowChanges changes;
  const std::string& uid = FieldValue(fields, "FsrUserUID");
  if (IsTechnician(uid)) {
    const auto technicians = kept_.find(kTechnicians);
    // Without a technicians table that has identifiers, no technician can be confirmed, so every
    // one is refused.
    if (technicians == kept_.end() || !technicians->second->Has("UserUID")) Refuse(hostErrNoTechnician, uid);
    const Kept& kept = *technicians->second;
    DayStatement find(db_->handle, "SELECT " + kept.Select("LoginID") + ", " + kept.Select("BUID") + " FROM " +
                                    SqlName(kTechnicians) + " WHERE " + SqlName("UserUID") + " = ? LIMIT 1");
    find.Bind(1, uid);
    if (!find.Step()) Refuse(hostErrNoTechnician, uid);
    // The order's row repeats the technician's login and business unit, so they are replaced along
    // with the identifier.
    changes = {{"FsrUserUID", uid}, {"FsrLoginID", find.Text(0)}, {"FSRBUID", find.Text(1)}};
    // Only an unassigned order moves to "AS"; one in progress that goes to another technician
    // stays "IP".
    if (order.jobStatus == "UN" || order.jobStatus.empty()) SetStatus(changes, "AS");
  } else {
    changes = {{"FsrUserUID", ""}, {"FsrLoginID", ""}, {"FSRBUID", ""}};
    // An order that had a technician becomes "UN" whatever its status was. One that had none keeps
    // its status unless the request's ReturnTag is "UN", so a mere change of date does not reset
    // it.
    if (IsTechnician(order.technician) || FieldValue(fields, "ReturnTag") == "UN") SetStatus(changes, "UN");
  }
  if (!FieldValue(fields, "SchedDate").empty()) changes.emplace_back("ScheduleDate", CheckedDay(fields, "SchedDate"));
  if (const std::string& code = FieldValue(fields, "TimeSlotCode"); !code.empty()) {
    changes.emplace_back("TimeSlotCode", code);
    // With the slots known, the description and times are written with the code, so the row does
    // not keep those of its former slot; otherwise only the code is written.
    if (slotsKnown_) {
      const auto slot = slots_.find(code);
      if (slot == slots_.end()) Refuse(hostErrBadTimeSlot, code);
      changes.insert(changes.end(), {{"TimeSlotDesc", slot->second.desc},
                                     {"TimeSlotStart", slot->second.start},
                                     {"TimeSlotEnd", slot->second.end}});
    }
  }
  // An empty field means no change, so the row keeps its value.
  for (const char* field : {"Priority", "ReasonCode"})
    if (!FieldValue(fields, field).empty()) changes.emplace_back(field, FieldValue(fields, field));
  // The en-route time is the start less the travel, which the row keeps: checked only.
  if (!FieldValue(fields, "EstENDateTime").empty()) CheckedMinutes(fields, "EstENDateTime");
  if (!FieldValue(fields, "EstSTDateTime").empty()) {
    // Stored as minutes of the day, not as the text received: "2024-05-06 08:30" is written as
    // "510".
    changes.emplace_back("EstSTDateTime", std::to_string(CheckedMinutes(fields, "EstSTDateTime")));
    const std::string& travel = FieldValue(fields, "EstTravelDuration");
    changes.emplace_back("EstTravelDuration", travel.empty() ? "0" : travel);
  }
  // The single write comes after the last check, and the commit after the write.
  WriteOrderRow(db_->handle, kOrders, kept_.at(kOrders)->columns, order.row, changes);
  change.Commit();
}

// Sets an order's status, either the one named in the request or the next one in its course.
void DayStore::ChangeStatus(const RequestFields& fields) {
  DayTransaction change(db_->handle);
  const Order order = FindOrder(fields);
  std::string status = FieldValue(fields, "JOBSTATUS");
  // "NX" asks for the step after the current status: "AS" gives "IP" and "IP" gives "CP". Any
  // other status has no next step and is refused.
  if (status == "NX") {
    std::string next;
    for (const auto& [from, to] : kNextStatus)
      if (from == order.jobStatus) next = to;
    if (next.empty()) Refuse(hostErrNoNextStatus, order.workOrderID, order.jobStatus);
    status = next;
  }
  bool known = false;
  // Compared by exact code, so "ip" is refused although "IP" is known.
  for (const auto& entry : kJobStatuses) known = known || entry.first == status;
  if (!known) Refuse(hostErrBadJobStatus, status);
  RowChanges changes;
  SetStatus(changes, status);
  // SubStatus is written each time, with "CF" when the request leaves it empty; an empty
  // ReasonCode leaves the row's reason alone.
  const std::string& sub = FieldValue(fields, "SubStatus");
  changes.emplace_back("SubStatus", sub.empty() ? "CF" : sub);
  if (!FieldValue(fields, "ReasonCode").empty()) changes.emplace_back("ReasonCode", FieldValue(fields, "ReasonCode"));
  WriteOrderRow(db_->handle, kOrders, kept_.at(kOrders)->columns, order.row, changes);
  change.Commit();
}

}  // namespace qor::host
