#pragma once
// FMFilter: which of the loaded technicians and pool orders the board shows. The criteria live
// in the table "FilterConfig" of the settings profile (eleven columns, row 1 applied to the
// board, row 2 what the open dialog counts with); each value is a criterion text, the picker's
// check state then its codes joined by "|" ("1|PV|PVN"). A criterion is active when it starts
// "1" and names at least one code; a row passes when its field equals one of the codes exactly
// (letter case counts), for every active criterion.
//
// FilterData holds the filter tables of the load: "Techs" (uid,login,name,buid,role,key1,key2,
// hide), "Jobs" (uid,buids,jobtype,jobclass,routingarea,key1,key2,hide), row i for technician i
// of the list or pool order i of the route, and the code tables ("code,desc", one row per
// distinct code in order of first appearance): "BUID", "Role", "UserKey1", "UserKey2" of the
// technicians, "Buids", "JobType", "JobClass", "RoutingArea", "WorkOrderKey1", "WorkOrderKey2"
// of the pool. They are written field by field, so a value holding ",", "<" or "&" stays one
// value. A code holding "|" is not listed: a criterion text could not tell it from two codes.
//
// Failures inside the filtering are shown with the board's error dialog ("FMFilter.<step>")
// and end that step; the caller goes on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Runtime/Event.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

class FSR;
class FSRList;
class IRoute;
class frmFilter;
using kit::Translate;

class FMFilter {
 public:
  // Takes over the load. Full (a first load after a new selection): builds "Jobs", reads or
  // makes "FilterConfig" in ProfileData, switches both filters off and filters the technicians;
  // the pool's sort list is left as it is and no event is raised. Otherwise filters the pool and
  // the technicians with the criteria held and raises FilterChanged with Reloading. Then brings
  // the applied criteria in line with what the lists can show (frmFilter::GetCurrentFilters).
  void Initialize(std::shared_ptr<FSR>& Pool, std::shared_ptr<FSRList>& FSRs, bool& Full,
                  std::shared_ptr<QorWebData>& ProfileData, std::shared_ptr<QorWebData>& MasterData,
                  std::shared_ptr<Translate>& Translator, bool Reloading);

  const std::shared_ptr<FSR>& Pool() const { return pool_; }
  const std::shared_ptr<FSRList>& AllFsrs() const { return allFsrs_; }
  // The technicians the last FilterFsrs let through while technician filtering is on, else all.
  std::shared_ptr<FSRList> LastFilteredFsrs() const;
  bool TechFiltering() const { return techFiltering_; }
  // A change raises FilterChanged (no).
  void SetTechFiltering(bool on);
  bool PoolFiltering() const { return poolFiltering_; }
  // A change rebuilds the pool's sort list and raises FilterChanged (no).
  void SetPoolFiltering(bool on);
  // Raises FilterChanged (no).
  void ForceRefilter();
  // Opens the filter dialog modally over Owner (may be nullptr). OK: the chosen criteria and
  // switches are applied, the technicians filtered, the pool rows rebuilt and FilterChanged
  // (no) raised. Cancel changes nothing. The dialog's failures reach the caller.
  void Show(forms::Control* Owner, bool& OK);

  // Result := a new list of the technicians of List that pass the applied criteria (nullptr
  // after a failure).
  void FilterFsrs(FSRList& List, std::shared_ptr<FSRList>& Result);
  // Rebuilds "Jobs" from Route, marks it with the applied criteria and rebuilds the route's
  // sort list from the rows that pass (every row while pool filtering is off).
  void FilterPool(IRoute& Route);
  // Sets the hide marks of "Techs" ("Jobs") for Criteria; Count := the rows left visible
  // (0 after a failure).
  void FilterTechTable(QorWebTable& Table, QorWebRow& Criteria, int32_t& Count);
  void FilterJobTable(QorWebTable& Table, QorWebRow& Criteria, int32_t& Count);

  const std::shared_ptr<QorWebData>& FilterData() const { return filterData_; }
  const std::shared_ptr<QorWebData>& ProfileData() const { return profileData_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  const std::shared_ptr<QorWebRow>& AppliedRow() const { return appliedRow_; }
  const std::shared_ptr<QorWebRow>& WorkingRow() const { return workingRow_; }

  // 1: the filters changed; the flag says whether a reload is running.
  Event<bool&> FilterChanged;

 private:
  void RaiseChanged(bool reloading);
  void InitFilterConfig();
  void LoadFsrs(FSRList& list);
  void LoadJobs(IRoute& route);
  void UnloadJobs(IRoute& route);
  void UnloadFsrs(FSRList& list, std::shared_ptr<FSRList>& result);
  void Connect(frmFilter& form);
  void FilterForm_ApplyTechFilter(std::string& buid, std::string& role, std::string& key1, std::string& key2,
                                  int32_t& count);
  void FilterForm_ApplyTechListFiter(std::string& buid, std::string& role, std::string& key1, std::string& key2,
                                     std::string& techs, int32_t& count, std::shared_ptr<QorWebTable>& table);
  void FilterForm_ApplyPoolFilter(std::string& jobType, std::string& jobClass, std::string& area,
                                  std::string& key1, std::string& key2, std::string& buid, int32_t& count);
  // Shows a failure of Step with the board's error dialog.
  void Report(const std::string& step, int32_t number, const std::string& description) const;

  std::shared_ptr<QorWebData> filterData_;
  std::shared_ptr<QorWebData> profileData_;
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<QorWebTable> filterConfig_;
  std::shared_ptr<QorWebRow> appliedRow_;
  std::shared_ptr<QorWebRow> workingRow_;
  bool poolFiltering_ = false;
  bool techFiltering_ = false;
  std::shared_ptr<FSRList> lastFiltered_;
  std::shared_ptr<FSRList> allFsrs_;
  std::shared_ptr<FSR> pool_;
  std::shared_ptr<Translate> translator_;
  // The line of the filter table's row being written (FillFilterRow), its room kept for the next.
  std::optional<std::string> rowLine_{std::in_place};
};

}  // namespace qor::stavelin
