#pragma once
// FMSelect: the dispatcher's data selection (which technicians and work orders the board
// loads), kept per user in the web-data table "FMSelect" of the control's profile data: one
// row per user ("UserUID"), flags as decimal text, dates as day offsets from the day the
// row was written (a selection keeps its distance from today), criteria as "1|code|code".
//
// Show opens the selection dialog (frmSelect) modally; on OK the row is written and
// SettingsChanged raised. ValidateWO decides whether a loaded work order belongs to the
// selection. Nothing is trapped: failures reach the caller.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/Model/Workorder.h"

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

using kit::Translate;

class FMSelect {
 public:
  // Every date today ("yyyy-mm-dd") except DueDate (empty); techs 1, unassigned 1, others 0.
  FMSelect();

  // True when the dialog was closed with OK.
  bool Accepted = false;
  std::string WorkDate;
  // 1 all technicians, 2 only those at work.
  int32_t ScheduledTechs = 1;
  std::string AssignedDateStart;
  std::string AssignedDateEnd;
  int32_t AssignedJobs = 0;
  std::string UnassignedDateStart;
  std::string UnassignedDateEnd;
  int32_t UnassignedJobs = 1;
  std::string UnscheduledDate;
  int32_t UnscheduledJobs = 0;
  std::string DueDate;
  int32_t DueDateJobs = 0;
  std::shared_ptr<QorWebData> MasterData;
  std::shared_ptr<QorWebTable> SelectTable;
  std::shared_ptr<QorWebRow> SelectRow;
  std::shared_ptr<Translate> Translator;

  // Asks for master data (once), the translator (once) and the profile data (every time),
  // finds or adds the user's row, reads it, shows frmSelect modally over Owner (may be
  // nullptr); on OK writes the row and raises SettingsChanged. Answers Accepted.
  bool Show(forms::Control* Owner);
  // Forgets the master data (the next Show asks again) and raises SelectionReset.
  void Reset();
  // Whether Order belongs to the selection: its status, its dates and the per-list criteria.
  bool ValidateWO(Workorder& Order);

  // The user id the master-data answer gave.
  const std::string& UserUID() const { return userUID_; }

  // 1: BUID "#", the master-table names, the master data and the user id to set.
  Event<std::string&, std::string&, std::shared_ptr<QorWebData>&, std::string&> GetMasterData;
  // 2: declared for the control's relay; never raised here.
  Event<const std::string&, const std::string&, const std::string&, const std::string&> PutMasterData;
  // 3: the translator to set.
  Event<std::shared_ptr<Translate>&> GetTranslation;
  // 4: after OK, once the row is written.
  Event<> SettingsChanged;
  // 5: raised by Reset.
  Event<> SelectionReset;
  // 6: the profile data that holds (or is to hold) the table "FMSelect".
  Event<std::shared_ptr<QorWebData>&> GetConfig;

 private:
  void ReadSelectionRow();
  void WriteSelectionRow();
  bool CriteriaAllow(const std::string& prefix, Workorder& order);

  // One list's six criteria split at "|", as last read from the selection row: good while the
  // row and its decoded fields and column set are the very ones they were read from (a write
  // or an added column gives the row new ones; the old are held here, so none is mistaken
  // for a new one).
  struct ListCriteria {
    std::shared_ptr<QorWebRow> row;
    std::shared_ptr<const void> fields, columns;
    std::array<std::vector<std::string>, 6> parts;
  };
  std::array<ListCriteria, 4> criteria_;
  // The six codes as BUID(), JobType(), JobClass(), RoutingArea(), Key1() and Key2() read
  // them, in that order, as one run: the orders of a load share their columns.
  Workorder::ColumnTexts codeColumns_{"BUID", "JobType", "JobClass", "RoutingAreaCode", "Key1", "Key2"};
  // The "yyyy-mm-dd" text of the last schedule date judged (the orders of a load mostly
  // share their day), with the date and the regional profile it was made under.
  const std::string& DayText(Date date);
  std::string dayText_;
  double daySerial_ = -1e300;
  unsigned long dayGeneration_ = 0;
  std::string userUID_;
};

}  // namespace qor::stavelin
