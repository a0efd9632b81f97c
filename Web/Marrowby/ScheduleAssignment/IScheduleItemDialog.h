#pragma once
// IScheduleItemDialog: the schedule item dialog as the assignment editor prepares and shows it
// to add or change one pattern, exception, break exception, area, proficiency or skill row.
// The calendar makes one dialog at its first use and keeps it while it is loaded, so every
// value a setter stores stays until it is set again. The editor calls the setters in a fixed
// order (the reset values, then per member SetUser ... FormMember), then Show; FormMode reads
// the member and item class set before it, and adds the current member to the dialog's list.
// The dialog form implements it (ScheduleItem/frmAddSchedule); the editor knows only this.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Runtime/DateTime.h"
#include "Web/Marrowby/MasterData/cTableColumns.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::forms {
class Form;
}  // namespace qor::forms

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class FrmShift;
class QIMController;

class IScheduleItemDialog {
 public:
  virtual ~IScheduleItemDialog() = default;

  // The code of the item being changed (pattern, shift or model); "" when adding, " " for a
  // change on the third list outside the shift modes.
  virtual void SetShift(std::string Code) = 0;
  // The date the item starts from.
  virtual void SetDate(Date Day) = 0;
  // The rotation offset of the pattern being changed (0 when adding).
  virtual void SetRotationOffset(int16_t Offset) = 0;
  // The row being changed, or none.
  virtual void SetBreakException(std::optional<cTableColumns> Row) = 0;
  virtual void SetException(std::optional<cTableColumns> Row) = 0;
  // The selected proficiency or skill row, or none.
  virtual void SetSkills(std::optional<cTableColumns> Row) = 0;

  // Per member, in this order.
  virtual void SetUser(std::shared_ptr<Scheduler> Member) = 0;
  virtual void BUID(std::string Unit) = 0;
  virtual void SetTranslate(std::shared_ptr<const kit::Translate> Translator) = 0;
  virtual void Controller(QIMController* Shared) = 0;
  virtual void Owner(FrmShift* Editor) = 0;
  // Only in the business-unit schedule modes.
  virtual void SetUsers(std::shared_ptr<Scheduler::Members> Members) = 0;
  // The item class: 1 patterns, 2 exceptions, 3 breaks, proficiencies or skills.
  virtual void SetScheduleItem(int32_t ItemClass) = 0;
  virtual void FormMode(int32_t Mode) = 0;
  virtual void FormMember(int32_t MemberKind) = 0;

  // Shows the dialog modally, owned by OwnerForm (none: no owner form); returns when it has
  // closed.
  virtual void Show(forms::Form* OwnerForm) = 0;
  // True when an item was written since the dialog last loaded.
  virtual bool ItemSaved() const = 0;
};

}  // namespace qor::marrowby
