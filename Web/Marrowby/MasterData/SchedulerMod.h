#pragma once
// SchedulerMod: lists of schedule records built from the master data, for the member record
// and the editors. A list is indexed from 0 with entry 0 always empty; entries 1 to N hold
// the records in the order built, so the number of records is the list's upper bound
// (size - 1). Store failures reach the caller, a definition table the document lacks too.

#include <string>
#include <vector>

#include "Web/Marrowby/MasterData/IShiftEditor.h"
#include "Web/Marrowby/MasterData/cTableColumns.h"

namespace qor {
class QorWebTable;
}  // namespace qor

namespace qor::marrowby {

class MasterDataController;

namespace SchedulerMod {

using RecordList = std::vector<cTableColumns>;

// Definitions: one record per row of "Shift", "RoutingAreaModel" (none when "RAMList" has
// no rows), "ShiftPattern" and "RoutingAreaPattern", with their weeks. A pattern whose
// "Weekly" is empty is left out; the patterns after it are listed.
RecordList ListShifts(const MasterDataController& Store);
RecordList ListRoutingAreaModels(const MasterDataController& Store);
RecordList ListShiftPatterns(const MasterDataController& Store);
RecordList ListRoutingAreaPatterns(const MasterDataController& Store);

// A member's own assignments (Key the member's key, "~" and the row's date, for break
// exceptions also "~" and the start time). A technician's lists are empty unless the
// technician is active on the store clock's today; business units have no such test.
RecordList ListUserShiftPatterns(const MasterDataController& Store, const std::string& Key);
RecordList ListBusinessUnitShiftPatterns(const MasterDataController& Store, const std::string& Key);
RecordList ListUserRoutingPatterns(const MasterDataController& Store, const std::string& Key);
RecordList ListBusinessUnitRoutingPatterns(const MasterDataController& Store, const std::string& Key);
RecordList ListUserShiftExceptions(const MasterDataController& Store, const std::string& Key);
RecordList ListBusinessUnitShiftExceptions(const MasterDataController& Store, const std::string& Key);
RecordList ListUserRoutingExceptions(const MasterDataController& Store, const std::string& Key);
RecordList ListBusinessUnitRoutingExceptions(const MasterDataController& Store, const std::string& Key);
RecordList ListUserBreakExceptions(const MasterDataController& Store, const std::string& Key);
RecordList ListBusinessUnitBreakExceptions(const MasterDataController& Store, const std::string& Key);

// The shift dialog set-up: hands one member (or the selected members) to the assignment
// editor before the grid shows it. Unless the caption is "Business Unit", the editor gets,
// in this order, the date, the member (only when set), the controller (only when set), the
// mode, the member kind and the translator. The multiple form converts its date text as the
// regional profile reads dates first; a text that is not a date raises 13 before any
// setter runs. A setter's failure reaches the caller.
// The day-by-day "UserSchedule" rows of a technician (UID) or a business unit (BUID), built by
// the controller's ScheduleBuilder with its business-unit member set.
void BuildMemberSchedule(QIMController& Controller, QorWebTable& Table, const std::string& UID, int16_t Days,
                         Date Start, int32_t Mode);
void BuildBusinessUnitSchedule(QIMController& Controller, QorWebTable& Table, int16_t Days, Date Start, int32_t Mode,
                               const std::string& BUID);
// The store's Add and Remove with the arguments unchanged.
void MasterAdd(MasterDataController& Store, const std::string& TableName, const std::string& RowValues);
void MasterRemove(MasterDataController& Store, const std::string& TableName, std::string& KeyColumns,
                  std::string& KeyValues);

void SetupShiftForm(int32_t Mode, int32_t MemberKind, Date Day, const std::string& Caption, IShiftEditor& Dialog,
                    const std::shared_ptr<Scheduler>& Member, QIMController* Controller,
                    const std::shared_ptr<const kit::Translate>& Translator);
void SetupShiftFormMulti(int32_t Mode, int32_t MemberKind, const std::string& Day, const std::string& Caption,
                         IShiftEditor& Dialog, const std::shared_ptr<Scheduler::Members>& Members,
                         QIMController* Controller, const std::shared_ptr<const kit::Translate>& Translator);

}  // namespace SchedulerMod
}  // namespace qor::marrowby
