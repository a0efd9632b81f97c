#pragma once
// The definitions editor over a small master document of shift definitions, with a
// recording stand-in for the change procedures and a host that answers the time-out
// question. Message boxes nobody queued an answer for are answered OK (No for a question).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/tests/TranslateTesting.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/IAreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/IDefinitionChanges.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/tests/MasterDataTesting.h"
#include "testing/HeadlessUi.h"

namespace qor::marrowby::test {

// Every call as "name tab", the name box of the tab's kind as it stood ("AddShift 3 D8/Day").
struct RecordingChanges : IDefinitionChanges {
  std::vector<std::string> calls;
  bool answer = true;
  // What the removal of a model's code list answers.
  bool codesAnswer = true;

  bool Record(FrmDefinitions& e, const std::string& name, int16_t tab) {
    std::string fields;
    if (name == "AddShift" && tab == 3) fields = " " + e.txtShifts(1).Text() + "/" + e.txtShifts(2).Text();
    calls.push_back(name + " " + std::to_string(tab) + fields);
    return answer;
  }
  bool AddShift(FrmDefinitions& e, int16_t t) override { return Record(e, "AddShift", t); }
  bool AddRouting(FrmDefinitions& e, int16_t t) override { return Record(e, "AddRouting", t); }
  bool AddQuota(FrmDefinitions& e, int16_t t) override { return Record(e, "AddQuota", t); }
  bool AddPlant(FrmDefinitions& e, int16_t t) override { return Record(e, "AddPlant", t); }
  bool AddMarket(FrmDefinitions& e, int16_t t) override { return Record(e, "AddMarket", t); }
  bool DeleteDefinition(FrmDefinitions& e, int16_t t) override { return Record(e, "Delete", t); }
  bool VerifyModelDeletion(FrmDefinitions& e, int16_t t, const std::string& code) override {
    return Record(e, "Verify " + code, t);
  }
  bool DeleteModelCodes(FrmDefinitions& e, const std::string& code) override {
    Record(e, "DeleteCodes " + code, e.SelectedTab());
    return codesAnswer;
  }
  bool DeleteModel(FrmDefinitions& e, int16_t t) override { return Record(e, "DeleteModel", t); }
  void ClearFieldSched(FrmDefinitions& e) override { Record(e, "ClearFieldSched", e.SelectedTab()); }
  void ClearFieldRout(FrmDefinitions& e) override { Record(e, "ClearFieldRout", e.SelectedTab()); }
  void ClearFieldQuota(FrmDefinitions& e) override { Record(e, "ClearFieldQuota", e.SelectedTab()); }
  void ClearFieldPlant(FrmDefinitions& e) override { Record(e, "ClearFieldPlant", e.SelectedTab()); }
  void ClearFieldMarket(FrmDefinitions& e) override { Record(e, "ClearFieldMarket", e.SelectedTab()); }
};

// The item checks the code lists hand on, as "family:text".
struct RecordingAreas : IAreaDefinitions {
  std::vector<std::string> calls;
  void FillAreaTab(FrmDefinitions&, int16_t t) override { calls.push_back("Fill " + std::to_string(t)); }
  void ShowAreaDefinition(FrmDefinitions&, int16_t t) override { calls.push_back("Show " + std::to_string(t)); }
  void CodeChecked(FrmDefinitions&, CodeFamily f, forms::ListItem& item) override {
    calls.push_back("Checked " + std::to_string(static_cast<int>(f)) + ":" + item.Text());
  }
  void HideCodesDetails(FrmDefinitions&, CodeFamily f) override { calls.push_back("Hide " + std::to_string(static_cast<int>(f))); }
  void SelectedCodesOnly(FrmDefinitions&, CodeFamily f) override { calls.push_back("Only " + std::to_string(static_cast<int>(f))); }
};

class DefinitionsTest : public qor::test::HeadlessUiTest {
 protected:
  DefinitionsTest() {
    AddTable(*doc, "BreakType", "Code,Desc,PTORelated", {"MEAL,Meal,", "PTO,Time off,1"}, false);
    AddTable(*doc, "Break", "Code,Desc,StartTime,Duration,Variance,BreakType",
             {"LUN,Lunch,12:00,30,15,MEAL", "COF,Coffee,10:00,15,10,", "TEA,Tea,15:00,15,10,PTO"}, false);
    AddTable(*doc, "Shift", "Code,Desc,StartTime,StopTime,Breaks,Role,PTORelated,NotAtWork",
             {"D8,Day,08:00,17:00,COF|LUN,TECH,,1", "E1,Evening,14:00,22:00,,,1,0", "N1,Night,22:00,06:00,LUN|,LEAD,0,"},
             false);
    AddTable(*doc, "Role", "RoleCode,Desc", {"TECH,Technician", "LEAD,Crew lead"}, false);
    AddTable(*doc, "WeeklyShift", "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday",
             {"W1,Week one,,D8,D8,,D8,D8,", "W2,Week two,E1,XX,,,,,E1"}, false);
    AddTable(*doc, "ShiftPattern", "Code,Desc,Weekly", {"P1,Rota,W1|W2|W1", "P2,Empty,"}, false);
    controller->MasterData->Initialize("", doc);
    controller->MasterData->LoadMasterData(doc);
    globals.SetPrivileges(ConfigGlobals::PrivilegesOf("SC"));
    forms::Driver::OnMsgBox([](const forms::BoxRecord& box) {
      return (box.buttons & 7) == forms::vbYesNo ? forms::vbNo : forms::vbOK;
    });
  }

  // Binds the editor as the calendar does and loads it in Mode.
  FrmDefinitions& Open(DisplayMode Mode, std::shared_ptr<const kit::Translate> Translator = nullptr,
                       IAreaDefinitions* Areas = nullptr) {
    editor = std::make_unique<FrmDefinitions>();
    editor->TimeOut.Connect([this](bool& answer) {
      ++timeOutQuestions;
      answer = timedOut;
    });
    editor->SetChanges(&changes);
    editor->SetAreaDefinitions(Areas ? Areas : &areas);
    editor->SetTranslate(Translator ? Translator : kit::test::MakeTranslate());
    editor->SetController(controller);
    editor->Mode = Mode;
    editor->Show();
    return *editor;
  }
  // Clicks tab n of the strip.
  void ChooseTab(int n) { editor->TabSched.SetSelectedItem(editor->TabSched.Tabs()(n)); }
  // The texts of a list's entries.
  template <class List>
  static std::vector<std::string> Entries(const List& list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list.ListCount(); ++i) texts.push_back(list.List(i));
    return texts;
  }
  // The rows of a master table as their texts, in table order.
  std::vector<std::string> Rows(const std::string& Table) const {
    std::vector<std::string> rows;
    auto table = doc->Table(Variant(Table));
    for (int i = 1; i <= table->Count(); ++i) rows.push_back(table->Row(i)->RawText());
    return rows;
  }
  // The rows of the change set waiting for the commit, of one table.
  std::vector<std::string> Pending(const std::string& Table) const {
    std::vector<std::string> rows;
    auto changes = controller->MasterData->UpdateMasterTable();
    if (!changes) return rows;
    for (const auto& table : changes->NewEnum())
      if (table->Name() == Table)
        for (int i = 1; i <= table->Count(); ++i) rows.push_back(table->Row(i)->RawText());
    return rows;
  }
  // The message boxes shown so far, their prompts.
  static std::vector<std::string> Prompts() {
    std::vector<std::string> prompts;
    for (const auto& box : forms::Driver::Boxes()) prompts.push_back(box.prompt);
    return prompts;
  }

  ConfigGlobals globals{PinnedContext()};
  std::shared_ptr<QIMController> controller = std::make_shared<QIMController>(globals);
  std::shared_ptr<QorWebData> doc = std::make_shared<QorWebData>();
  RecordingChanges changes;
  RecordingAreas areas;
  bool timedOut = false;
  int timeOutQuestions = 0;
  std::unique_ptr<FrmDefinitions> editor;
};

}  // namespace qor::marrowby::test
