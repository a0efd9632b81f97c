#pragma once
// The assignment editor over the schedule document's member tree (T1 and T2 in the unit MID),
// bound as the grid binds it: a controller whose privileges a test sets, a translator, and a
// host that answers the time-out question. Message boxes are answered OK.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/SchedulerMod.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleModel/tests/MemberTreeTesting.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {

class FrmShiftFixture : public qor::test::HeadlessUiTest {
 protected:
  FrmShiftFixture() {
    forms::Driver::OnMsgBox([](const forms::BoxRecord&) { return forms::vbOK; });
    globals.SetPrivileges(ConfigGlobals::PrivilegesOf(kEveryEditCode));
  }

  static constexpr const char* kEveryEditCode = "SS|SR|SQ|SK|SKE|SP|SM";

  // Loads the tree (after a test added its rows) and gives the controller its document.
  void LoadTree() {
    tree.Load();
    controller->MasterData->Initialize("", tree.doc);
    controller->MasterData->LoadMasterData(tree.doc);
  }
  // Opens the editor on Day for one member (or several, or none), non-modally.
  FrmShift& Open(int32_t Mode, std::vector<std::string> Members, const std::string& Day = "2026-03-10") {
    editor = std::make_unique<FrmShift>();
    editor->TimeOut.Connect([this](bool& answer) {
      ++timeOutQuestions;
      answer = timedOut;
    });
    Date day{};
    modFormats::ReadIsoDate(Day, day);
    if (Members.size() == 1) {
      SchedulerMod::SetupShiftForm(Mode, 0, day, "", *editor, tree.Member(Members[0]), controller.get(), translator);
    } else {
      auto set = std::make_shared<Scheduler::Members>();
      for (const std::string& uid : Members) set->TryAdd(tree.Member(uid), uid);
      SchedulerMod::SetupShiftFormMulti(Mode, 0, Day, "", *editor, Members.empty() ? nullptr : set, controller.get(),
                                        translator);
    }
    editor->Open(nullptr, false);
    return *editor;
  }
  void ChooseTab(int n) { editor->TabSched.SetSelectedItem(editor->TabSched.Tabs()(n)); }
  static std::vector<std::string> Prompts() {
    std::vector<std::string> prompts;
    for (const auto& box : forms::Driver::Boxes()) prompts.push_back(box.prompt);
    return prompts;
  }

  MemberTree tree;
  ConfigGlobals globals{PinnedContext()};
  std::shared_ptr<QIMController> controller = std::make_shared<QIMController>(globals);
  std::shared_ptr<const kit::Translate> translator = kit::test::MakeTranslate();
  bool timedOut = false;
  int timeOutQuestions = 0;
  std::unique_ptr<FrmShift> editor;
};

}  // namespace qor::marrowby::test
