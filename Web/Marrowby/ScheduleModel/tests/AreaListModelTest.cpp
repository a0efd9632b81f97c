/*
 * Checks the models that hold a list of areas as text, written as "code~priority" entries joined
 * by "|". Definition rows and their member rows build such a list, and MergeList combines it with
 * another one. ExceptionModel uses the same merge rule to derive a new model from an exception
 * row, leaving the shared definition unchanged. The routing, plant and market kinds share this
 * behavior through AreaListModel and differ in the column their areas come from.
 */
#include <gtest/gtest.h>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/RegionalSettings.h"
#include "Web/Marrowby/ScheduleModel/ModelMarketArea.h"
#include "Web/Marrowby/ScheduleModel/ModelPlantArea.h"
#include "Web/Marrowby/ScheduleModel/ModelRoutingArea.h"
#include "Web/Marrowby/ScheduleModel/tests/ScheduleModelTesting.h"
#include "testing/QorTesting.h"

namespace qor::marrowby::test {
namespace {

using qor::test::ErrorOf;

// An area in both lists keeps its place and takes the lower number. With "A~2|B~1" and "A~1|D~1",
// A drops to 1 where it stands, B is untouched and D goes to the end.
TEST(AreaListModelTest, MergingKeepsTheLowerPriorityAndAddsNewAreasAtTheEnd) {
  struct Case {
    const char* own;
    const char* incoming;
    const char* merged;
  };
  // As text "10" sorts before "9", so the "A~9" case would fail under a text comparison. Incoming
  // entries are held against the model's own list and not against one another, which is why
  // "D~1|D~3" adds D twice.
  const Case cases[] = {
      {"A~2|B~1", "A~1|D~1", "A~1|B~1|D~1"},
      {"A~2|B~1", "A~4|D~4", "A~2|B~1|D~4"},
      {"A~9", "A~10", "A~9"},  // priorities compare as numbers
      {"A~2.5", "A~2", "A~2"},
      {"a~2", "A~1", "a~2|A~1"},  // codes compare exactly
      {"A~2", "D~1|D~3", "A~2|D~1|D~3"},
      {"", "", ""},
      {"", "B~3", "B~3"},
      {"A~2", "", "A~2"},
  };
  for (const Case& c : cases) {
    ModelPlantArea model;
    model.SetPlantAreaList(c.own);
    model.MergeList(c.incoming);
    EXPECT_EQ(model.PlantAreaList(), c.merged) << c.own << " + " << c.incoming;
  }
  ModelPlantArea bare;
  // The missing priority matters only when an incoming code matches "A". Merging "C~1" works, and
  // the failed merge before it has left the list as it was.
  bare.SetPlantAreaList("A|B~1");
  EXPECT_EQ(ErrorOf([&] { bare.MergeList("A~1"); }), err::SubscriptOutOfRange);  // a code without priority
  bare.MergeList("C~1");
  EXPECT_EQ(bare.PlantAreaList(), "A|B~1|C~1");
}

TEST(AreaListModelTest, AnExceptionRowMakesANewModelOfTheKind) {
  struct Case {
    const char* areas;
    const char* priority;
    const char* list;
  };
  // The row's single priority applies to each area it names. For "A|D" with 4, A stays at 2
  // because 4 is higher, and D joins as "D~4". Blanks around codes are dropped, and "2.50" is
  // written back as 2.5.
  const Case cases[] = {
      {"A|D", "1", "A~1|B~1|D~1"},
      {"A|D", "4", "A~2|B~1|D~4"},
      {"", "1", "A~2|B~1"},
      {" A | E ", "2.50", "A~2|B~1|E~2.5"},
  };
  struct Kind {
    std::function<std::shared_ptr<AreaListModel>()> make;
    const char* column;
  };
  const Kind kinds[] = {
      {[] { return std::make_shared<ModelRoutingArea>(); }, "RoutingArea"},
      {[] { return std::make_shared<ModelPlantArea>(); }, "PlantArea"},
      {[] { return std::make_shared<ModelMarketArea>(); }, "MarketArea"},
  };
  // With a comma as the decimal separator, "2.50" must still be read and written with a point,
  // because the lists are data and not display text.
  ScopedRegionalSettings comma([] {
    RegionalSettings s;
    s.decimalSeparator = ",";
    return s;
  }());
  for (const Kind& k : kinds) {
    for (const Case& c : cases) {
      // The areas are quoted as one field, and their column is named after the kind.
      auto table = MakeTable("Exception", std::string("UID,Model,Priority,") + k.column,
                             {std::string("U1,M,") + c.priority + ",\"" + c.areas + "\""});
      auto shared = k.make();
      shared->Code = "M";
      shared->Desc = "Shared";
      shared->SetAreaList("A~2|B~1");
      auto made = std::dynamic_pointer_cast<AreaListModel>(shared->ExceptionModel(*table->Row(1)));
      ASSERT_TRUE(made);
      EXPECT_EQ(made->TypeName(), shared->TypeName());
      EXPECT_EQ(made->AreaList(), c.list) << k.column << " " << c.areas;
      EXPECT_EQ(made->Code, "M");
      // The description is not carried over from the shared model.
      EXPECT_EQ(made->Desc, "");
      // The merge must work on the new model, as the shared one also serves days without an
      // exception.
      EXPECT_EQ(shared->AreaList(), "A~2|B~1");
    }
    // Without a column named after its kind, the model raises an error and does not take the row
    // as one without areas.
    auto wrong = MakeTable("Exception", "UID,Model,Priority,Other", {"U1,M,1,A"});
    EXPECT_EQ(ErrorOf([&] { k.make()->ExceptionModel(*wrong->Row(1)); }), qorwderrTableInvalidColumn);
  }
}

TEST(AreaListModelTest, DefinitionsLoadTheirMembersAndPosition) {
  // R1's rows are not adjacent; its list gathers them in table order and passes over R2.
  auto list = MakeTable("RAMList", "Model,Code,Priority", {"R1,A ,2", "R2,B,1", "R1,C,1.5"});
  // "51.5x" is read up to the first character that does not belong to the number, and an empty
  // latitude gives 0.
  auto defs = MakeTable("RoutingAreaModel", "Code,desc,Latitude,Longitude", {"R1,First,51.5x,-0.12", "R3,Empty,,"});
  ModelRoutingArea prototype;
  auto first = std::dynamic_pointer_cast<ModelRoutingArea>(prototype.Clone(defs->Row(1), nullptr, list, nullptr));
  EXPECT_EQ(first->RoutingAreaList(), "A ~2|C~1.5");  // member codes as they are
  EXPECT_EQ(first->Count(), 2);
  EXPECT_EQ(first->Desc, "First");
  EXPECT_FLOAT_EQ(first->latitude(), 51.5f);
  EXPECT_FLOAT_EQ(first->longitude(), -0.12f);
  auto empty = std::dynamic_pointer_cast<ModelRoutingArea>(prototype.Clone(defs->Row(2), nullptr, list, nullptr));
  EXPECT_EQ(empty->RoutingAreaList(), "");
  EXPECT_EQ(empty->Count(), 0);
  EXPECT_EQ(empty->latitude(), 0.0f);
  empty->MergeList("");
  EXPECT_EQ(empty->RoutingAreaList(), "");
  // The shared default model is empty.
  auto def = std::dynamic_pointer_cast<ModelRoutingArea>(prototype.Clone(nullptr, nullptr, nullptr, nullptr));
  // Without a definition row Clone hands out the same object again, so a change to it would reach
  // everyone who holds it.
  EXPECT_EQ(prototype.Clone(nullptr, nullptr, nullptr, nullptr), def);
  EXPECT_EQ(def->Code + def->Desc + def->RoutingAreaList(), "");
  // CopyCodeAndList takes the code and areas only.
  ModelRoutingArea copy;
  copy.CopyCodeAndList(*first);
  EXPECT_EQ(copy.Code + "/" + copy.Desc + "/" + copy.RoutingAreaList(), "R1//A ~2|C~1.5");
  EXPECT_EQ(copy.latitude(), 0.0f);
}

}  // namespace
}  // namespace qor::marrowby::test
