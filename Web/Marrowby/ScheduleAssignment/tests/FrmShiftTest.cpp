/*
 * Checks that the set-up call hands its arguments to the editor unchanged, that the editor opens
 * modally, and that its result and its session question reach the owner. The controller is null
 * here, so this covers an editor without one.
 */
#include <gtest/gtest.h>

#include "Platform/Forms/FormConstants.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/SchedulerMod.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {
namespace {

class FrmShiftTest : public qor::test::HeadlessUiTest {};

TEST_F(FrmShiftTest, TheSetUpFillsTheEditorWhichOpensModallyAndAnswersItsOwner) {
  auto member = std::make_shared<Scheduler>();
  member->UID = "T1";
  auto translator = std::make_shared<const kit::Translate>();
  FrmShift editor;
  EXPECT_EQ(editor.User(), nullptr);
  SchedulerMod::SetupShiftForm(5, 0, DateSerial(2026, 3, 10), "", editor, member, nullptr, translator);
  bool opened = false;
  // Registered before the modal Show, which returns only once the callback has unloaded the form.
  // The opened flag proves that the expectations inside ran.
  forms::Driver::OnForm<FrmShift>("FrmShift", [&](FrmShift& d) {
    opened = true;
    EXPECT_TRUE(d.IsModal());
    EXPECT_EQ(d.User(), member);
    EXPECT_EQ(d.Users(), nullptr);
    EXPECT_EQ(d.SharedController(), nullptr);
    EXPECT_EQ(d.Mode(), 5);
    EXPECT_EQ(d.MemberKind(), 0);
    EXPECT_EQ(d.EditDate().serial, DateSerial(2026, 3, 10).serial);
    EXPECT_EQ(d.Translator(), translator);
    d.ScheduleChanged = true;
    forms::Unload(d);
  });
  editor.Show(forms::vbModal);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(editor.ScheduleChanged);

  // The editor asks its owner whether the session has timed out.
  EXPECT_FALSE(editor.SessionTimedOut());
  // With no handler the answer is false; a handler answers through the reference.
  editor.TimeOut.Connect([](bool& timedOut) { timedOut = true; });
  EXPECT_TRUE(editor.SessionTimedOut());
}

}  // namespace
}  // namespace qor::marrowby::test
