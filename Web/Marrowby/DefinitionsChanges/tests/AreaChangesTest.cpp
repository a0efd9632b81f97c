#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebDataErrors.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/UserInput.h"
#include "Web/ControlKit/ErrorDialog.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionChanges.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/tests/DefinitionsTesting.h"

namespace qor::marrowby::test {
namespace {

const char* const kWeek = "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";

// Area definitions in the column orders the editor writes, with the exceptions and
// assignments that name some of them.
class AreaChangesTest : public DefinitionsTest {
 protected:
  AreaChangesTest() {
    AddTable(*doc, "RoutingArea", "Code,Desc,TravelTime", {"A1,Harbour,15", "A10,Hill,20", "B2,Bay,10", "C3,City,5", "D4,Dock,"});
    AddTable(*doc, "RoutingAreaModel", "Code,Desc,ZIP,Latitude,Longitude", {"RM1,Model one,2511,52.07,4.30", "RM2,Model two,,,"});
    AddTable(*doc, "RAMList", "Model,Code,Priority", {"RM1,C3,3", "RM1,A1,1", "RM1,B2,2", "RM2,A10,1"});
    AddTable(*doc, "WeeklyRoutingArea", kWeek, {"WR1,Week,,RM1,,,,,", "WR2,Spare,,,,,,,"});
    AddTable(*doc, "RoutingAreaPattern", "Code,Desc,Weekly", {"PR1,Rota,WR3|WR1", "PR2,Used,WR2"});
    AddTable(*doc, "UserRoutingAreaException", "UID,RoutingArea,Model", {"U1,B2|X9,RMX"});
    AddTable(*doc, "BURoutingAreaException", "BUID,RoutingArea,Model", {});
    AddTable(*doc, "UserRoutingArea", "UID,EffectiveDate,Pattern", {"U1,2025-01-01,PR2"});
    AddTable(*doc, "BURoutingArea", "UID,EffectiveDate,Pattern", {"B1,2025-01-01,PR2"});
    AddTable(*doc, "MarketArea", "Code,Desc", {"M1,North"});
    AddTable(*doc, "MarketAreaModel", "Code,Desc", {"MM1,Markets"});
    AddTable(*doc, "MAMList", "Model,Code,Priority", {"MM1,M1,1"});
    AddTable(*doc, "WeeklyMarketArea", kWeek, {});
    AddTable(*doc, "MarketAreaPattern", "Code,Desc,Weekly", {});
    Reload();
  }
  // The store takes the document again (the fixture's tables added after it was loaded).
  void Reload() {
    controller->MasterData->Initialize("", doc);
    controller->MasterData->LoadMasterData(doc);
  }
  FrmDefinitions& OpenAt(DisplayMode Mode, int Tab) {
    FrmDefinitions& e = Open(Mode, nullptr, &areas);
    e.SetChanges(&real);
    if (Tab != 1) ChooseTab(Tab);
    return e;
  }
  std::vector<std::string> Since() const {
    const auto all = Prompts();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  void Mark() { mark = forms::Driver::Boxes().size(); }
  // Chooses the entry with Text in the tab's list (which shows it).
  void Choose(int Tab, const std::string& Text) {
    forms::ListBox& list = editor->lstTableData(static_cast<int16_t>(Tab));
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i) == Text) list.SetListIndex(i);
  }
  std::vector<std::string> ViewKeys() const {
    std::vector<std::string> keys;
    for (const auto& item : editor->lvTableData.ListItems()) keys.push_back(item->Key());
    return keys;
  }

  AreaDefinitions areas;
  DefinitionChanges real{&areas};
  size_t mark = 0;
};

TEST_F(AreaChangesTest, ModelApplyWritesTheModelThenItsCodeRowsAndReportsTheSave) {
  FrmDefinitions& e = OpenAt(UsrRout, 2);
  Choose(2, "RM1");
  ASSERT_EQ(areas.ModelCodes.size(), 3u);
  EXPECT_EQ(e.routCodes.lblCode(0).Caption(), "A1");
  e.txtRoutAreaModels(2).SetText("Model one, renamed");
  e.routCodes.txtPriority(1).SetText("5");
  e.m_Edited = true;
  Mark();
  e.cmdApply_Click(2);
  EXPECT_EQ(Since(), (std::vector<std::string>{"Record has been saved"}));
  // The model row moves to the end; the old code rows go, the new ones follow in code order.
  EXPECT_EQ(Rows("RoutingAreaModel"),
            (std::vector<std::string>{"RM2,Model two,,,", "RM1,\"Model one, renamed\",2511,52.07,4.30"}));
  EXPECT_EQ(Rows("RAMList"), (std::vector<std::string>{"RM2,A10,1", "RM1,A1,1", "RM1,B2,5", "RM1,C3,3"}));
  EXPECT_EQ(Pending("RoutingAreaModel"), (std::vector<std::string>{"RM1,\"Model one, renamed\",2511,52.07,4.30"}));
  EXPECT_EQ(Pending("RAMList"), (std::vector<std::string>{"RM1,A1,1", "RM1,B2,5", "RM1,C3,3"}));
  EXPECT_EQ(e.cmdApply(2).Caption(), "Update");
  EXPECT_TRUE(e.cmdDelete(2).Enabled());
  // The model is shown again from what was written.
  EXPECT_EQ(e.txtRoutAreaModels(2).Text(), "Model one, renamed");
  ASSERT_EQ(areas.ModelCodes.size(), 3u);
  EXPECT_EQ(areas.ModelCodes[1].Priority, "5");
  EXPECT_EQ(e.routCodes.txtPriority(1).Text(), "5");
  EXPECT_TRUE(e.Changed);
}

TEST_F(AreaChangesTest, AWriteFailingAmidTheCodeRowsPutsEverythingBack) {
  // The change buffers know every table but the code lists, so the first code row's undo
  // record fails after the model row was written.
  auto buffers = std::make_shared<QorWebData>();
  for (const auto* name : {"RoutingArea", "RoutingAreaModel"}) {
    auto table = doc->Table(Variant(std::string(name)));
    std::string head;
    for (int c = 1; c <= table->ColumnCount(); ++c) head += (c > 1 ? "," : "") + table->ColumnName(c);
    AddTable(*buffers, name, head, {});
  }
  controller->MasterData->Initialize("", buffers);
  FrmDefinitions& e = OpenAt(UsrRout, 1);
  Choose(1, "D4");
  e.txtRoutAreas(2).SetText("Dockside");
  e.m_Edited = true;
  e.cmdApply_Click(1);
  const auto areasBefore = Pending("RoutingArea");
  ASSERT_EQ(areasBefore.size(), 1u);
  ChooseTab(2);
  Choose(2, "RM1");
  const auto models = Rows("RoutingAreaModel"), lists = Rows("RAMList");
  e.txtRoutAreaModels(2).SetText("Model one, renamed");
  e.m_Edited = true;
  std::string shown;
  forms::Driver::QueueForm([&](forms::Form& dialog) {
    auto& box = dynamic_cast<kit::ErrorDialog&>(dialog);
    shown = box.lblErrNum.Caption();
    forms::UserInput::Click(box.cmdCont);
  });
  Mark();
  e.cmdApply_Click(2);
  EXPECT_EQ(shown, std::to_string(qorwderrDataInvalidTable));
  EXPECT_TRUE(Since().empty());  // no saved notice
  EXPECT_EQ(Rows("RoutingAreaModel"), models);
  EXPECT_EQ(Rows("RAMList"), lists);
  EXPECT_EQ(Pending("RoutingArea"), areasBefore);
  EXPECT_TRUE(Pending("RoutingAreaModel").empty());
  EXPECT_EQ(Entries(e.lstTableData(2)), (std::vector<std::string>{"RM1", "RM2"}));
  ASSERT_EQ(areas.Collections.Models.size(), 2u);
  EXPECT_EQ(areas.Collections.Models[0].Desc, "Model one");
  EXPECT_EQ(areas.Collections.ListOf("RM1")->size(), 3u);
  EXPECT_EQ(e.txtRoutAreaModels(2).Text(), "Model one");
}

}  // namespace
}  // namespace qor::marrowby::test
