#pragma once
// IShiftEditor: the setters of the schedule assignment editor that the shift dialog set-up
// (SchedulerMod::SetupShiftForm) calls before the editor opens. Each only stores its value;
// the editor reads them when it loads. The editor form implements it
// (ScheduleAssignment/FrmShift), so the set-up reaches the editor without knowing the form.

#include <cstdint>
#include <memory>

#include "Platform/Runtime/DateTime.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class QIMController;

class IShiftEditor {
 public:
  virtual ~IShiftEditor() = default;
  // The date the editor opens on.
  virtual void SetDate(Date Day) = 0;
  // The member being edited.
  virtual void SetUser(std::shared_ptr<Scheduler> Member) = 0;
  // The selected members, keyed by UID.
  virtual void SetUsers(std::shared_ptr<Scheduler::Members> Members) = 0;
  // The calendar's shared controller (an observer).
  virtual void Controller(QIMController* Shared) = 0;
  // The editor mode, a display-mode value.
  virtual void FormMode(int32_t Mode) = 0;
  // The member kind: 0 technicians, 1 business units.
  virtual void FormMember(int32_t MemberKind) = 0;
  // The control's translator (none is handed on as none).
  virtual void SetTranslate(std::shared_ptr<const kit::Translate> Translator) = 0;
};

}  // namespace qor::marrowby
