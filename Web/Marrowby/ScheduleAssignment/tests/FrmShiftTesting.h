#pragma once
// The assignment editor over the schedule document's member tree (T1 and T2 in the unit MID),
// bound as the grid binds it: a controller whose privileges a test sets, a translator, and a
// host that answers the time-out question. Message boxes are answered OK. Every editor gets a
// schedule item dialog that records the calls it receives.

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
#include "Web/Marrowby/ScheduleAssignment/IScheduleItemDialog.h"
#include "Web/Marrowby/ScheduleModel/tests/MemberTreeTesting.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {

// The calls in order, one text each: the setter's name and its value ("SetUser(T1)",
// "SetDate(2026-03-10)", "Show(editor)"); the records handed over are kept whole.
class RecordingItemDialog : public IScheduleItemDialog {
 public:
  void SetShift(std::string Code) override { calls.push_back("SetShift(" + Code + ")"); }
  void SetDate(Date Day) override { calls.push_back("SetDate(" + modFormats::FormatIsoDate(Day) + ")"); }
  void SetRotationOffset(int16_t Offset) override { calls.push_back("SetRotationOffset(" + std::to_string(Offset) + ")"); }
  void SetBreakException(std::optional<cTableColumns> Row) override {
    calls.push_back(Row ? "SetBreakException(row)" : "SetBreakException()");
    breakException = std::move(Row);
  }
  void SetException(std::optional<cTableColumns> Row) override {
    calls.push_back(Row ? "SetException(row)" : "SetException()");
    exception = std::move(Row);
  }
  void SetSkills(std::optional<cTableColumns> Row) override {
    calls.push_back(Row ? "SetSkills(row)" : "SetSkills()");
    skills = std::move(Row);
  }
  void SetUser(std::shared_ptr<Scheduler> Member) override { calls.push_back("SetUser(" + (Member ? Member->UID : "") + ")"); }
  void BUID(std::string Unit) override { calls.push_back("BUID(" + Unit + ")"); }
  void SetTranslate(std::shared_ptr<const kit::Translate> Translator) override {
    calls.push_back(Translator ? "SetTranslate(set)" : "SetTranslate()");
  }
  void Controller(QIMController* Shared) override { calls.push_back(Shared ? "Controller(set)" : "Controller()"); }
  void Owner(FrmShift* Editor) override { calls.push_back(Editor ? "Owner(editor)" : "Owner()"); }
  void SetUsers(std::shared_ptr<Scheduler::Members> Members) override {
    calls.push_back("SetUsers(" + std::to_string(Members ? Members->Count() : 0) + ")");
  }
  void SetScheduleItem(int32_t ItemClass) override { calls.push_back("SetScheduleItem(" + std::to_string(ItemClass) + ")"); }
  void FormMode(int32_t Mode) override { calls.push_back("FormMode(" + std::to_string(Mode) + ")"); }
  void FormMember(int32_t MemberKind) override { calls.push_back("FormMember(" + std::to_string(MemberKind) + ")"); }
  void Show(forms::Form* OwnerForm) override { calls.push_back(OwnerForm ? "Show(editor)" : "Show()"); }
  bool ItemSaved() const override { return saved; }

  std::vector<std::string> calls;
  std::optional<cTableColumns> exception, breakException, skills;
  bool saved = false;
};

class FrmShiftFixture : public qor::test::HeadlessUiTest {
 protected:
  FrmShiftFixture() { Answer(); }
  // Over a tree of other units and technicians (MemberTree's rows).
  FrmShiftFixture(std::vector<std::string> Units, std::vector<std::string> Users)
      : tree(std::move(Units), std::move(Users)) {
    Answer();
  }
  void Answer() {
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
    editor->ItemDialog(&dialog);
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
  RecordingItemDialog dialog;
  std::unique_ptr<FrmShift> editor;
};

}  // namespace qor::marrowby::test
