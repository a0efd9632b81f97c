// A manager at the scorecard, through the platform's input routing: selects units, presses
// View, switches to the hierarchy and chooses points.
#include <gtest/gtest.h>

#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Tab.h"
#include "Web/Pellory/Scorecard/tests/ScorecardTesting.h"

namespace qor::pellory::test {
namespace {

void ClickPart(forms::Control& control, const gfx::Rect& part, int shift = 0) {
  forms::UserInput::ClickAt(control, static_cast<float>((part.Left + part.Width() / 2) * 15),
                            static_cast<float>((part.Top + part.Height() / 2) * 15), shift);
}

void ClickUnit(Pellory& sc, const std::string& id, int shift) {
  for (const auto& item : sc.lvBU.ListItems())
    if (item->Key() == "_" + id) ClickPart(sc.lvBU, sc.lvBU.ItemRect(*item), shift);
}

TEST_F(ScorecardTest, AManagerChoosesUnitsViewsAndSwitchesToPoints) {
  Start();
  Push(Sample());
  int fills = 0;
  sc->Controller()->FillSingleBUGrid.Connect([&](BusinessUnits&) { ++fills; });

  ClickUnit(*sc, "N2", 0);
  ClickUnit(*sc, "S", 2);  // Ctrl adds it
  forms::UserInput::Click(sc->cmdView);
  EXPECT_EQ(fills, 1);
  EXPECT_EQ(sc->SummaryBUs().Keys(), (std::vector<std::string>{"N2", "S"}));
  EXPECT_EQ(sc->lblTechCount(1).Caption(), "5");
  forms::UserInput::Click(sc->cmdView);  // nothing changed: no refill
  EXPECT_EQ(fills, 1);
  forms::UserInput::Click(sc->optBU(1));  // the option alone refills nothing...
  EXPECT_EQ(fills, 1);
  forms::UserInput::Click(sc->cmdView);  // ...until View
  EXPECT_EQ(fills, 2);
  EXPECT_EQ(sc->SummaryBUs().Keys(), (std::vector<std::string>{"N2", "N2a", "S"}));
  ClickUnit(*sc, "N", 0);  // another unit in place of the two
  forms::UserInput::Click(sc->cmdView);
  EXPECT_EQ(fills, 3);
  EXPECT_EQ(sc->lblTechCount(1).Caption(), "7");

  EXPECT_EQ(sc->ViewIndex(), 0);
  ClickPart(sc->Tabs, sc->Tabs.TabRect(*sc->Tabs.Tabs().Item(2)));
  EXPECT_TRUE(sc->fraBU(1).Visible());
  EXPECT_FALSE(sc->fraBU(0).Visible());
  EXPECT_EQ(sc->ViewIndex(), 1);
  EXPECT_TRUE(sc->vsFlex(1).Visible());
  forms::UserInput::Click(sc->optDisplay(1));
  EXPECT_EQ(sc->ViewIndex(), 2);
  EXPECT_TRUE(sc->vsFlex(2).Visible());
  EXPECT_FALSE(sc->vsFlex(1).Visible());
  forms::UserInput::Click(sc->optDisplay(0));
  EXPECT_TRUE(sc->vsFlex(1).Visible());
  EXPECT_FALSE(sc->vsFlex(2).Visible());
  EXPECT_EQ(fills, 3);  // switching views asks for nothing

}

}  // namespace
}  // namespace qor::pellory::test
