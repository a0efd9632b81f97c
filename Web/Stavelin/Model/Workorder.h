#pragma once
// Workorder: the dispatch board's work order, a view on the one row of its own one-row web
// table "WorkOrder" (auto-create on, so a column the host did not send is added at its first
// read or write). Column properties read the row on every call; the route values (date,
// start, duration, time window) and the board's flags are kept in the object. A work order is
// a route entity of kind 1.
//
// The own table is made when first asked for (WORow, WOTable, the export and the clone): until
// then the order keeps a copy of its row (QorWebRowCopy) under the table's column set, and
// reads, writes and added columns change that copy as they would change the table. A board
// loads thousands of orders and asks few of them for their table. A row the copy cannot follow
// exactly (quoted fields, markup in the row, a field count other than the head's) gets its
// table at once.
//
// Conversions: a text property answers the field as stored; a whole-number property converts
// the whole field strictly (an empty or non-numeric field raises 13); a number property reads
// the field's leading number ("." decimal point, 0 when none) and rounds it to its width.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/QorWebData/ColumnPlaces.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRowCopy.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Stavelin/Model/IRouteEntity.h"

namespace qor::stavelin {

class ToolTipGenerator;

class Workorder final : public IRouteEntity {
 public:
  Workorder();
  std::string TypeName() const override { return "Workorder"; }

  // Reads a fixed run of plain text columns (as the properties that read one column by name
  // read them) from order after order; see below.
  class ColumnTexts;

  // The generator of the tool tip, shared with the other orders of the route.
  const std::shared_ptr<ToolTipGenerator>& TipGenerator() const { return tipGenerator_; }
  void SetTipGenerator(std::shared_ptr<ToolTipGenerator> generator) { tipGenerator_ = std::move(generator); }
  // The order's row and its one-row table (nullptr before initialisation).
  const std::shared_ptr<QorWebRow>& WORow() const {
    MakeTable();
    return row_;
  }
  const std::shared_ptr<QorWebTable>& WOTable() const {
    MakeTable();
    return table_;
  }

  std::string SMSError() { return Text("SMSError"); }
  int32_t EstTravelDuration() { return Whole("EstTravelDuration"); }
  int32_t EstWrapUpDuration() { return Whole("EstWrapUpDuration"); }
  int32_t EstSTDateTime() { return copy_.Kept(kKeptEstimates) ? estStart_ : Whole("EstSTDateTime"); }
  int32_t ActWUDateTime() { return Whole("ActWUDateTime"); }
  int32_t ActJobDuration() { return Whole("ActJobDuration"); }
  int32_t OrgJobDuration() { return Whole("OrgJobDuration"); }
  int32_t ActTravelDuration() { return Whole("ActTravelDuration"); }
  int32_t ActWrapupDuration() { return Whole("ActWrapUpDuration"); }
  int32_t ActENDateTime() { return Whole("ActENDateTime"); }
  int32_t ActSTDateTime() { return Whole("ActSTDateTime"); }
  std::string TagID() { return Text("TagID"); }
  std::string CampaignCode() { return Text("CampaignCode"); }
  std::string CampaignCodeDesc() { return Text("CampaignCodeDesc"); }
  std::string CustomerID1() { return Text("CustomerID1"); }
  std::string CustomerID2() { return Text("CustomerID2"); }
  std::string MapGrid() { return Text("MapGrid"); }
  std::string OrderingOperatorID() { return Text("OrderingOperatorID"); }
  std::string CustStatus() { return Text("CustStatus"); }
  std::string BuildingType() { return Text("BuildingType"); }
  std::string BuildingTypeDesc() { return Text("BuildingTypeDesc"); }
  std::string CODAmount() { return Text("CODAmount"); }
  std::string JobPoints() { return Text("JobPoints"); }
  std::string FSRLoginID() { return Text("FsrLoginID"); }
  std::string SMSFlags() { return Text("SMSFlags"); }
  std::string LocationID() { return Text("LocationID"); }
  // "EstJobDuration": an empty field reads 0, else the whole number.
  int32_t EstJobDuration();
  // "StdJobDuration" as a number; when it reads 0, "EstJobDuration" as a number.
  int32_t StdJobDuration();
  std::string BUID() { return Text("BUID"); }
  // "BUIDDesc", or the "BUID" field when it is empty.
  std::string BUIDDesc();
  std::string TimeSlotDesc() { return Text("TimeSlotDesc"); }
  void SetTimeSlotDesc(const std::string& value) { Write("TimeSlotDesc", value); }
  std::string FSRID() { return Text("FSRID"); }
  void SetFSRID(const std::string& value) { Write("FSRID", value); }
  std::string AccountID() { return Text("AccountID"); }
  std::string SMSJobNumber() { return Text("SMSJobNumber"); }
  // "ReworkCount" as a 16-bit number.
  int16_t ReworkCount();
  std::string ReworkFlag() { return Text("ReworkFlag"); }
  // The reason code last set (directly or through Reschedule); "" until then, whatever the row
  // holds. The set keeps the value and writes it to "ReasonCode".
  const std::string& ReasonCode() const { return seldom_ ? seldom_->reasonCode : Empty(); }
  void SetReasonCode(const std::string& value);
  // "ReasonCodeDesc", or the "ReasonCode" field when it is empty.
  std::string ReasonCodeDesc();
  std::string JobID() { return Text("JobID"); }
  std::string State() { return Text("State"); }
  std::string RequirementList() { return Text("RequirementList"); }
  std::string TimeSlotCode() { return Text("TimeSlotCode"); }
  // "Priority" as a 32-bit number.
  int32_t Priority();
  // "OrderDateTime" / "DueDateTime" in the regional date-and-time form (no time at midnight)
  // when the field holds more than 9 characters; else "".
  std::string OrderDate();
  std::string DueDate();
  // A date-and-time field as OrderDate and DueDate show it: "" for 9 characters or fewer.
  // Raises as CDate does for a text that is no date.
  static std::string RegionalDateTimeText(const std::string& text);
  std::string IVRCallType() { return Text("IVRCallType"); }
  void SetIVRCallType(const std::string& value) { Write("IVRCallType", value); }
  std::string IVRCallTypeDesc() { return Text("IVRCallTypeDesc"); }
  std::string IVRCallStatus() { return Text("IVRCallStatus"); }
  void SetIVRCallStatus(const std::string& value) { Write("IVRCallStatus", value); }
  std::string IVRCallStatusDesc() { return Text("IVRCallStatusDesc"); }
  std::string CallOutComeCode() { return Text("CallOutComeCode"); }
  std::string CallOutComeDesc() { return Text("CallOutComeDesc"); }
  std::string JobType() { return Text("JobType"); }
  std::string JobClass() { return Text("JobClass"); }
  std::string JOBSTATUS() { return copy_.Kept(kKeptStatus) ? std::string(KeptStatus()) : Text("JobStatus"); }
  // Whether JOBSTATUS is status (read as JOBSTATUS reads it, without making its text).
  bool StatusIs(std::string_view status);
  void SetJOBSTATUS(const std::string& value) { Write("JobStatus", value); }
  std::string SubStatus() { return Text("SubStatus"); }
  void SetSubStatus(const std::string& value) { Write("SubStatus", value); }
  std::string StatusDesc() { return Text("StatusDesc"); }
  void SetStatusDesc(const std::string& value) { Write("StatusDesc", value); }
  std::string WorkOrderID();
  std::string UniqueID();  // "WorkOrderUID"
  std::string Address() { return Text("StreetAddress"); }
  std::string City() { return Text("City"); }
  std::string ZIP() { return Text("ZIP"); }
  std::string FirstName() { return Text("CustFirstName"); }
  std::string LastName() { return Text("CustLastName"); }
  std::string RoutingArea() { return Text("RoutingAreaCode"); }
  std::string Key1() { return Text("Key1"); }
  std::string Key2() { return Text("Key2"); }
  std::string JobTypeDesc() { return Text("JobTypeDesc"); }
  std::string JobClassDesc() { return Text("JobClassDesc"); }
  std::string RoutingAreaDesc() { return Text("RoutingAreaCodeDesc"); }
  std::string Key1Desc() { return Text("Key1Desc"); }
  std::string Key2Desc() { return Text("Key2Desc"); }
  std::string SMSID();
  // Whether one of references is SMSID + "-" + WorkOrderID (read in that order); false
  // without reading when there are none.
  bool ReferenceIn(const std::vector<std::string>& references);
  std::string partitionID() { return Text("PartitionID"); }
  std::string VersionID() { return Text("VersionID"); }
  // "FsrUserUID" as a 32-bit number.
  int32_t FsrUserUID();
  std::string FSRBUID() { return Text("FSRBUID"); }
  std::string Phone1() { return Text("CustomerPhone1"); }
  std::string Phone2() { return Text("CustomerPhone2"); }
  std::string QuotaArea() { return Text("QuotaArea"); }
  std::string QuotaGroup() { return Text("QuotaGroup"); }
  std::string QuotaSource() { return Text("QuotaSource"); }
  std::string QuotaRegion() { return Text("QuotaRegion"); }

  // Plain flags of the board's change and error handling.
  bool Error() const { return error_; }
  void SetError(bool v) { error_ = v; }
  const std::string& ErrorMessage() const { return seldom_ ? seldom_->errorMessage : Empty(); }
  void SetErrorMessage(const std::string& v) {
    if (seldom_ || !v.empty()) Seldom().errorMessage = v;  // an order without texts reads "" already
  }
  bool Pending() const { return pending_; }
  void SetPending(bool v) { pending_ = v; }
  bool Submitted() const { return submitted_; }
  void SetSubmitted(bool v) { submitted_ = v; }

  // 1 when the order is fixed in its route, else 0 (from the job status and sub-status).
  int32_t Scheduling();
  // Builds the order from a row and an optional template table: the order's table is a copy
  // of the template (or a new "WorkOrder" table with the row's columns), with a copy of the row
  // appended; the order's row is that table's first row. The route values are computed from
  // the row; flags reset. An empty or non-numeric slot start or end, or a schedule date that is
  // no date, raises 13.
  void InitWorkOrderFromWebData(const std::shared_ptr<QorWebRow>& row,
                                const std::shared_ptr<QorWebTable>& table = nullptr);
  // Writes "EstJobDuration" and takes the minutes as the duration, unless the order is fixed
  // and has a non-zero actual duration.
  void SetEstJobDuration(int32_t minutes);
  // A new order from a copy of this order's table: own row, route values recomputed, no links,
  // no generator, no kept reason code.
  std::shared_ptr<Workorder> CloneWorkorder();
  // Writes the technician's user id, login and business unit.
  void AssignWorkOrder(int32_t userID, const std::string& loginID, const std::string& buid);
  // Writes time slot code, priority and reason code; a priority that is no whole number raises
  // 13 before anything is written.
  void Reschedule(const std::string& timeSlotCode, const std::string& priority, const std::string& reasonCode);
  // A detached copy of the order's table.
  std::shared_ptr<QorWebTable> ExportWorkOrder();

  // --- IRouteEntity ---------------------------------------------------------------------
  // Stores the route values and writes "ScheduleDate" (short date), "TimeSlotStart",
  // "TimeSlotEnd", "Latitude" and "Longitude" into the row; write failures are ignored.
  void InitRouteEntity(Date schedDate, int32_t slotStart, int32_t slotEnd, int32_t duration, int32_t startMin,
                       int32_t travelMin, double latitude, double longitude) override;
  // Stores date and start; writes "ScheduleDate" (failures ignored).
  void Reschedule(Date schedDate, int32_t startMin) override;
  int32_t GetJeopardy(int16_t currentMinute, int16_t threshold, int32_t complianceType) override;
  int32_t SlotStart() override { return slotStart_; }
  int32_t SlotEnd() override { return slotEnd_; }
  int32_t Duration() override { return duration_; }
  // "ActTravelDuration" when above 0 and the sub-status is not "ER", else
  // "EstTravelDuration" (both as numbers; never fails).
  int32_t TravelMin() override;
  void SetTravelMin(int32_t minutes) override;
  int32_t StartMin() override { return startMin_; }
  void SetStartMin(int32_t minutes) override { startMin_ = minutes; }
  Date SchedDate() override { return schedDate_; }
  bool HasLocation() override { return true; }
  int32_t EntityID() const override { return reWorkOrder; }
  // "JOBSTATUS-SubStatus".
  Variant EntityClass() override;
  int16_t DisplayClass() override;
  // The job type.
  std::string ShortDesc() override { return JobType(); }
  // The generator's text, or a fixed text without one.
  std::string LongDesc() override;
  double Latitude() override;
  double Longitude() override;
  // Latitude() (Longitude()) with, in invariant, the position's field where it is the
  // number's invariant text (its shortest fixed-point text: a field as it came when plain, up to
  // 15 digits, or the text of up to 17 the load wrote back), else empty. The view lasts until
  // the order's next change or until its row is handed out.
  double Latitude(std::string_view& invariant);
  double Longitude(std::string_view& invariant);
  double CoordX() override;
  void SetCoordX(double x) override;
  double CoordY() override;
  void SetCoordY(double y) override;
  // As SetCoordY then SetCoordX. With both columns in the copy the two numbers are kept and
  // their texts written only when the coordinates' columns are next reached or the table is
  // made: the map projects every order at every load, and almost nothing reads them back.
  void SetCoords(double x, double y) override;
  int32_t LastTardyMin() override;
  void SetLastTardyMin(int32_t minutes) override;
  int32_t LastLagMin() override;
  void SetLastLagMin(int32_t minutes) override;
  // Stores the value and writes its text into "Tag" (failures ignored).
  void SetTag(const Variant& value) override;
  int32_t GetProactJeopardy(int32_t complianceType) override;

 private:
  // A route judges its orders against one reading of today's date, taken when the first of
  // them needs it (a clock read per order would cost more than the judgement).
  friend class FSR;
  int32_t JeopardyOn(std::optional<Date>& today, int16_t currentMinute, int16_t threshold, int32_t complianceType);
  // InitRouteEntity, knowing which of the window's fields already hold the texts written back.
  enum : uint8_t { kHeldSlotStart = 1, kHeldSlotEnd = 2 };
  void SetRoute(Date schedDate, int32_t slotStart, int32_t slotEnd, int32_t duration, int32_t startMin,
                double latitude, double longitude, uint8_t held);
  // The columns the load, the jeopardy and the route read and write most, found once per
  // column set (every order of a load has the same set).
  enum Slot : uint8_t;
  // A column as the order reaches it: its place in the copy (-1 without a copy, or when the
  // copy made the table for it) and its name.
  struct Col {
    int32_t pos;
    const char* name;
  };
  // The column by name or slot; a column the copy lacks is added as the table's auto-create
  // adds it.
  Col At(const char* name) { return {copied_ ? CopyColumn(name) : -1, name}; }
  Col At(Slot slot);
  // The places of the slots' columns in the copy's present column set (-1 where missing).
  static constexpr size_t kSlots = 24;  // the slots' columns found by place
  // What the orders on one set find there beside the slots (Internal/WorkorderParts.h).
  struct SetFinds;
  using Places = ColumnPlaces<kSlots, SetFinds>;
  static std::shared_ptr<const Places> PlacesOf(std::shared_ptr<const TableWrapper::Columns> set);
  const int32_t* SlotPositions() const;
  std::string Text(const char* column) { return Text(At(column)); }
  std::string Text(Col column);
  // The field as Text reads it, good until the next read or write of the order.
  std::string_view View(Col column);
  // The field handed to use as a view (no text made while the order has no table).
  template <class F>
  decltype(auto) Read(Col column, F&& use);
  // The field as a view that stays good while the order is built from its row: held in held
  // when the order has a table.
  std::string_view Held(Col column, std::string& held);
  // Scheduling for the job status read.
  int32_t SchedulingOf(std::string_view status);
  // Reads the status facts the jeopardy asks for (kept while the order has no table).
  void ReadStatus();
  // Keeps TravelMin from the copy at the load, where it reads without adding a column or
  // failing (the break check asks for it once the row has gone cold).
  void KeepTravel();
  int32_t Whole(const char* column) { return Whole(At(column)); }
  int32_t Whole(Col column);
  double Number(const char* column) { return Number(At(column)); }
  double Number(Col column);
  void Write(const char* column, std::string_view value) { Write(At(column), value); }
  void Write(Col column, std::string_view value);
  // A write whose failure is ignored, made only where the field differs; true when it did
  // not fail.
  bool WriteQuietly(Col column, std::string_view value);
  // The same with a whole number's decimal text and a number's invariant text.
  bool WriteWholeQuietly(Col column, int64_t value);
  // readFromColumn: value is what the column's text reads as.
  void WriteNumberQuietly(Col column, double value, bool readFromColumn);
  // Writes the schedule date's short date text, known to be there while the copy holds it
  // under the same regional profile.
  void WriteScheduleDate();
  // Writes a number's invariant text.
  void WriteNumber(Col column, double value);
  // Takes the schedule date (the date's text is no longer known there when it changes).
  void SetSchedDate(Date schedDate);
  std::string RegionalDateTime(const char* column);

  // Takes the copy of a row that can be followed without a table; false (nothing kept) for
  // any other.
  bool TakeCopy(const std::shared_ptr<QorWebRow>& row);
  // The 0-based column of a name in the copy, added as the table's auto-create adds it; -1
  // when the copy cannot take the name (the table is made then).
  int32_t CopyColumn(const char* name);
  std::string_view CopyField(size_t pos) const { return copy_.Field(pos); }
  // Writes a field of the copy as the row writes it; false when the copy cannot hold the value
  // (the table is made then).
  bool CopyWrite(size_t pos, std::string_view value);
  // Makes the own table from the copy, as loading and the changes since would have made it.
  void MakeTable() const;
  // Writes the coordinates SetCoords kept, as SetCoordY then SetCoordX write them.
  void WriteCoords() const;
  // Forgets the decoded copy of the source row, once the order holds its own table.
  void DropCopy() const;

  // Values read from the copy and kept until its next change: the jeopardy asks for the status
  // facts and the estimates at every call and the map for the position, and only the order's
  // own writes change the copy. An order with a table reads its row every time (others may
  // write the row). kPlainLatitude and kPlainLongitude: the kept position's field is its
  // invariant text.
  enum : uint8_t { kKeptStatus = 1, kKeptLatitude = 2, kKeptLongitude = 4, kKeptEstimates = 8, kKeptTravel = 16,
                 kKeptDate = 32, kPlainLatitude = 64, kPlainLongitude = 128 };
  // A number column's value, kept under bit while the order has no table (with plainBit where
  // the field is the number's invariant text).
  double KeptNumber(uint8_t bit, uint8_t plainBit, double& kept, Slot column);
  // The field of a number kept with plainBit (its invariant text); empty for any other.
  std::string_view PlainNumberText(uint8_t plainBit, Slot column);
  // The kept values a write to the copy's field at pos changes.
  uint8_t KeptFrom(size_t pos) const;
  // The kept job status (kKeptStatus).
  std::string_view KeptStatus() const { return {status_, statusSize_}; }

  // The copy, while there is no table: the row's fields with the changes since and the kept
  // values' bits, and the places of the slots' columns in its present column set. An order
  // that changes more fields than the copy holds, or writes a field or value beyond it, gets
  // its table.
  mutable std::shared_ptr<const Places> places_;
  mutable QorWebRowCopy copy_;

  // The own table and its row (made from the copy when first needed).
  mutable std::shared_ptr<QorWebRow> row_;
  mutable std::shared_ptr<QorWebTable> table_;
  std::shared_ptr<ToolTipGenerator> tipGenerator_;
  // Texts few orders ever hold, made when first set: what View answers for an order with a
  // table, the error message and the reason code.
  struct SeldomTexts {
    std::string viewed, errorMessage, reasonCode;
  };
  std::unique_ptr<SeldomTexts> seldom_;
  SeldomTexts& Seldom() {
    if (!seldom_) seldom_ = std::make_unique<SeldomTexts>();
    return *seldom_;
  }
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  unsigned long dateGeneration_ = 0;  // the regional profile "ScheduleDate" was written under
  // The coordinates SetCoords kept, not yet written (coordsKept_; only while the copy is held).
  // Their columns are reached through their slots alone, which write them first.
  double coordX_ = 0;
  double coordY_ = 0;
  mutable bool coordsKept_ = false;
  // What the route's walks and the jeopardy read of every order, side by side (and last: in
  // front of them the measured walks ran slower).
  mutable bool copied_ = false;  // the order keeps the copy (and has no table)
  int8_t scheduling_ = 0;
  bool notDone_ = false;  // the status is "ND"
  bool error_ = false;
  bool pending_ = false;
  bool submitted_ = false;
  uint8_t statusSize_ = 0;
  // "JobStatus" while kept: statuses are codes of a few letters, and a longer one is not kept.
  char status_[8];
  Date schedDate_;
  int32_t startMin_ = 0;
  int32_t duration_ = 0;
  int32_t slotStart_ = 0;
  int32_t slotEnd_ = 0;
  int32_t estStart_ = 0;     // "EstSTDateTime" as a whole number
  int32_t estDuration_ = 0;  // EstJobDuration()
  int32_t travel_ = 0;       // TravelMin()
  double latitude_ = 0;
  double longitude_ = 0;
};

// The texts of a fixed run of columns, read from an order as Text reads them one after the
// other (a column the order lacks is added then, as the table's auto-create adds it). The
// places found in one order's column set, and the set the run leaves it with, serve the next
// order holding that same set: the orders of a load share their set, so each run is looked up
// once per load instead of once per column of every order. An order with its own table, or a
// set the run has not met last, is read column by column.
class Workorder::ColumnTexts {
 public:
  ColumnTexts(std::initializer_list<const char*> names) : names_(names) {}
  size_t Count() const { return names_.size(); }
  // Writes the run's texts to out[0] .. out[Count() - 1], in the run's order. A column that
  // fails leaves the texts after it unread, as the reads one by one would.
  void Read(Workorder& order, std::string* out);
  // The same reads as views: good until the next read of the run or read or write of order.
  void ReadViews(Workorder& order, std::string_view* out);

 private:
  // True when order stands on the set the run was last read from; it is then moved to the set
  // those reads left it on, as the reads one by one would move it.
  bool OnKnownSet(Workorder& order) const;

  std::vector<const char*> names_;
  // The set the run was last read from (kept alive, so that no other set takes its address),
  // the set it left, and each column's place in that set.
  std::shared_ptr<const Places> from_, to_;
  std::vector<int32_t> pos_;
  // The texts ReadViews read one by one, which its views point into.
  std::vector<std::string> held_;
};

}  // namespace qor::stavelin
