#pragma once
// FrmShift: the schedule assignment editor, for now what the calendar grid relies on: the
// setters the shift dialog set-up calls before it opens (each only stores its value), the
// changed flag IsRefresh the grid reads after it closes, and the TimeOut event by which the
// editor asks whether the session has timed out. The grid shows it modally with itself as
// owner. The editor's lists, time line and item dialog come later in this class.

#include <cstdint>
#include <memory>

#include "Platform/Forms/Form.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Event.h"
#include "Web/Marrowby/MasterData/IShiftEditor.h"

namespace qor::marrowby {

class FrmShift : public forms::Form, public IShiftEditor {
 public:
  FrmShift();

  void SetDate(Date Day) override { date_ = Day; }
  void SetUser(std::shared_ptr<Scheduler> Member) override { user_ = std::move(Member); }
  void SetUsers(std::shared_ptr<Scheduler::Members> Members) override { users_ = std::move(Members); }
  void Controller(QIMController* Shared) override { controller_ = Shared; }
  void FormMode(int32_t Mode) override { mode_ = Mode; }
  void FormMember(int32_t MemberKind) override { memberKind_ = MemberKind; }
  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) override { translator_ = std::move(Translator); }

  // What the setters stored (none, 0 or nullptr until set).
  const Date& EditDate() const { return date_; }
  const std::shared_ptr<Scheduler>& User() const { return user_; }
  const std::shared_ptr<Scheduler::Members>& Users() const { return users_; }
  QIMController* SharedController() const { return controller_; }
  int32_t Mode() const { return mode_; }
  int32_t MemberKind() const { return memberKind_; }
  const std::shared_ptr<const kit::Translate>& Translator() const { return translator_; }

  // True when the editor saved a change; the grid then refreshes.
  bool IsRefresh = false;

  // Asks the owner whether the session has timed out; the handler sets the flag.
  Event<bool&> TimeOut;
  // Raises TimeOut and answers the flag the owner set (false when nobody answers).
  bool SessionTimedOut();

 private:
  Date date_{};
  std::shared_ptr<Scheduler> user_;
  std::shared_ptr<Scheduler::Members> users_;
  QIMController* controller_ = nullptr;
  int32_t mode_ = 0;
  int32_t memberKind_ = 0;
  std::shared_ptr<const kit::Translate> translator_;
};

}  // namespace qor::marrowby
