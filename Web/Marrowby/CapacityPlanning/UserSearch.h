#pragma once
// UserSearch: the calendar's capacity search. As the shared controller's member search it
// collects the technicians under the business units it is given; as the capacity run of the
// report it builds one capacity area per selected area code, computes every date for every
// area, checks and writes the plans as report records, and groups them into report rows.
//
// The run works on the user-interface thread: before each step it lets pending messages run
// and raises Status ("calc" or "write", the area, a spare, the date, two spares, Cancel);
// a Cancel set by the handler ends the run. Failures of the master data, of an area or of
// the rows reach the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Event.h"
#include "Web/Marrowby/CapacityPlanning/MemberDay.h"
#include "Web/Marrowby/CapacityPlanning/QuotaArea.h"
#include "Web/Marrowby/CapacityPlanning/QuotaSlotTemplate.h"
#include "Web/Marrowby/CapacityPlanning/cRptDetails.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::gfx {
class DeviceContext;
class Font;
}  // namespace qor::gfx

namespace qor::marrowby {

class QIMController;
class codelist;

// The report data: date, then two keys (area and unit, or unit and area), code and slot.
using ReportRows = Dictionary<std::string, std::shared_ptr<cRptDetails>>;
using ReportCodes = Dictionary<std::string, std::shared_ptr<ReportRows>>;
using ReportInner = Dictionary<std::string, std::shared_ptr<ReportCodes>>;
using ReportOuter = Dictionary<std::string, std::shared_ptr<ReportInner>>;
using ReportData = Dictionary<std::string, std::shared_ptr<ReportOuter>>;

class UserSearch {
 public:
  using StatusEvent = Event<std::string&, std::string&, std::string&, std::string&, std::string&, std::string&, bool&>;

  Collection<std::shared_ptr<QuotaSlotTemplate>> QuotaSlotTemplates;
  int32_t BUDescWidth = 0;
  int32_t QADescWidth = 0;
  int32_t QGDescWidth = 0;
  int32_t maxPlanMins = 0;
  std::shared_ptr<codelist> QuotaGroups;
  std::shared_ptr<codelist> QuotaSources;

  StatusEvent Status;
  // A model's member positions in the run's code list, by model (held while the run is).
  using CodePositions =
      std::unordered_map<const void*, std::pair<std::shared_ptr<const void>, std::vector<int16_t>>>;

  // Computes every area for Days dates from StartDate ("yyyy-mm-dd") and writes the records.
  void Replan(const std::string& StartDate, int16_t Days);
  void Rebook();
  // The member search: the units (ids joined by "|" or ",", which become ",") and the
  // technicians under them. A unit listed twice is taken once; the caller's text is kept.
  void Initialize(QIMController& Controller, const std::string& BusinessUnits);
  // The capacity run: templates, areas (an area code listed twice is taken once), then
  // Replan. Nothing happens without a controller.
  void InitializeQuota(QIMController* Controller, const std::vector<std::string>& AreaCodes,
                       const std::string& StartDate, int16_t Days);
  // The column and value lists of a user search by units, role and the two user keys.
  void GetFilterParms(std::string BusinessUnits, std::vector<std::string>& Names, std::vector<std::string>& Values) const;
  // Ends the areas and lets go of the controller; harmless to call again.
  void Terminate();
  // The template of a time-slot code; none (and the code noted once in UnknownTimeSlots)
  // when there is no template.
  std::shared_ptr<QuotaSlotTemplate> GetQuotaSlotTemplate(const std::string& SlotCode);
  QuotaArea& Add(QorWebRow& Row);
  std::shared_ptr<Scheduler> item(const Collection<std::shared_ptr<Scheduler>>::Index& Index) const {
    return Members.Item(Index);
  }
  int32_t Count() const { return Members.Count(); }
  const Collection<std::shared_ptr<Scheduler>>& NewEnum() const { return Members; }
  void Remove(int32_t) {}
  // Books a job against the computed capacity of an area (codes "@" or unknown are 0).
  void BookJob(const std::string& AreaCode, const std::string& Day, const std::string& SlotCode,
               const std::string& GroupCode, const std::string& SourceCode, int16_t Minutes);
  // Groups the records of the last completed run into Data (GroupBy 1 by unit, 2 by area;
  // ReportBy 1 groups, 2 slots); the dates go to Dates ascending and Rows counts the rows.
  std::string GetData(int32_t GroupBy, int32_t ReportBy, const std::string& TSCodes, const std::string& TSDescs,
                      const std::string& QACodes, const std::string& QADescs, const std::string& BUCodes,
                      const std::string& BUDescs, const std::string& QGCodes, const std::string& QGDescs,
                      const std::string& StartDate, int16_t Days, std::vector<std::string>& Dates, ReportData& Data,
                      int32_t& Rows, gfx::DeviceContext* Dc, const gfx::Font* Font);

  // The controller bound by Initialize; nullptr before it and after Terminate.
  QIMController* Controller() const { return controller_; }
  const std::vector<std::string>& BusinessUnits() const { return businessUnits_; }
  // The capacity areas of the run in selection order.
  const Collection<std::shared_ptr<QuotaArea>>& AreaList() const { return Areas; }
  // The records of the last completed run.
  const DetailRecords& DetailList() const { return *Details; }
  // Time-slot codes asked for without a template, each once.
  const std::vector<std::string>& UnknownTimeSlots() const { return unknownSlots_; }

  // The report selection's rebuild of the controller's user tree: the technicians of the
  // user tables, linked into the business-unit tree (the calculation counts every one).
  static void RebuildUserTree(QIMController& Controller);

  // What each member of the user tree brings to the date (read once per date).
  std::vector<MemberDay>& MemberDays(const std::string& Day);
  // Fills the facts of a member day when they are not read yet.
  void ReadFacts(MemberDay& Member, const std::string& Day);

 private:
  bool RaiseStatus(const std::string& Phase, const std::string& Area, const std::string& Day);

  QIMController* controller_ = nullptr;
  std::vector<std::string> businessUnits_;
  Collection<std::shared_ptr<QuotaArea>> Areas;
  Collection<std::shared_ptr<Scheduler>> Members;
  std::shared_ptr<DetailRecords> Details = std::make_shared<DetailRecords>();
  std::vector<std::string> unknownSlots_;
  CodePositions groupPositions_, sourcePositions_;  // of the run's code lists
  std::string memberDay_;  // the date MemberDays holds
  std::vector<MemberDay> memberDays_;
};

}  // namespace qor::marrowby
