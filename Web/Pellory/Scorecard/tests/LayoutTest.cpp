// The scorecard's layout by width, before Initialize and after StopControl, and its captions
// with and without a translation table.
#include <gtest/gtest.h>

#include "Platform/Forms/Button.h"
#include "Platform/Forms/Tab.h"
#include "Web/Pellory/Scorecard/tests/ScorecardTesting.h"

namespace qor::pellory::test {
namespace {

int Sum(forms::OutlineGrid& g) {
  int sum = 0;
  for (int c = 0; c < g.ColCount(); ++c) sum += g.ColumnWidth(c);
  return sum;
}

TEST_F(ScorecardTest, BelowTheMinimumTheSummaryIsLaidOutAt856Pixels) {
  Start();
  for (int widthPx : {600, 856}) {
    sc->Move(0, 0, widthPx * 15, 800 * 15);
    if (widthPx == 600) {
      // W = 856 px = 12840 twips, whatever the frame.
      EXPECT_EQ(Sum(sc->vsFlex(0)), 12810);
      EXPECT_EQ(Sum(sc->vsFlex(1)), 12644);
      EXPECT_NEAR(sc->optBU(0).Left(), 0.45 * 12840, 15);
      EXPECT_NEAR(sc->cmdView.Left(), 0.67 * 12840, 15);
      EXPECT_NEAR(sc->lblPtsPerHrReq.Left(), 0.87 * 12840, 15);
    }
    EXPECT_EQ(sc->vsFlex(0).ColumnWidth(1), 0);  // the job type column stays hidden
  }
  sc->Move(0, 0, 1600 * 15, 800 * 15);
  const double W = sc->fraBU(0).Width();
  // Wider than 856 px the columns keep the shares of their divisors, over the grid's cells.
  EXPECT_NEAR(sc->vsFlex(0).ColumnWidth(2) * 7.71, sc->vsFlex(0).ColumnWidth(3) * 16.46, 2 * 16.46);
  EXPECT_NEAR(sc->vsFlex(2).ColumnWidth(0) * 5.71, sc->vsFlex(2).ColumnWidth(1) * 13.59, 2 * 13.59);
  EXPECT_LT(Sum(sc->vsFlex(0)), W);
  EXPECT_NEAR(sc->lblToday.Left(), 0.8 * W, 15);
  EXPECT_EQ(sc->vsFlex(0).ColumnWidth(1), 0);
  // The visible frame covers the tab strip's client area.
  EXPECT_DOUBLE_EQ(sc->fraBU(0).Top(), sc->Tabs.ClientTop());
  EXPECT_DOUBLE_EQ(sc->fraBU(0).Width(), sc->Tabs.ClientWidth());
}

// A fill with more rows than the grids show brings their vertical scroll bars; every column
// still stands beside the bar (the grid has nothing to scroll sideways to) and the columns
// fill the row to within a column's width. Below 856 px the columns run past the edge.
TEST_F(ScorecardTest, EveryColumnStandsBesideTheScrollBarTheRowsBring) {
  Start({}, {"N", "N1", "N2", "N2a", "S"});
  Message m = Sample();
  for (int t = 0; t < 40; ++t) {
    const std::string type = "T" + std::to_string(t);
    m.types.push_back(type + ",Type " + std::to_string(t));
    m.details.push_back("N1," + type + ",RES,1,0,0,0,2,0,0,4,0,0,0,8,0,0");
    m.units.push_back("U" + std::to_string(t) + ",Unit " + std::to_string(t) + ",N1");
    m.general.push_back("U" + std::to_string(t) + ",Unit " + std::to_string(t) + ",1,1,1");
  }
  Push(m);
  SelectUnits({"N"});
  sc->optBU(1).SetValue(true);
  sc->cmdView_Click();
  ASSERT_GT(sc->vsFlex(0).RowCount(), 80);
  struct Case {
    int widthPx;
    bool fits;
  };
  for (const Case& c : {Case{1280, true}, Case{1000, true}, Case{900, true}, Case{700, false}}) {
    SCOPED_TRACE(c.widthPx);
    sc->Move(0, 0, c.widthPx * 15, 800 * 15);
    for (int g : {0, 1}) {
      forms::OutlineGrid& grid = sc->vsFlex(g);
      ASSERT_LT(grid.Height(), grid.RowCount() * grid.RowHeightAt(2)) << g;  // the rows need the bar
      grid.SetLeftCol(grid.ColCount() - 1);
      EXPECT_EQ(grid.LeftCol() == 0, c.fits) << g;
      grid.SetLeftCol(0);
      if (c.fits) {
        EXPECT_GT(Sum(grid) + grid.ColumnWidth(grid.ColCount() - 1), grid.Width()) << g;
      }
    }
  }
}

TEST_F(ScorecardTest, BeforeInitializeAndAfterStopAResizeChangesNothing) {
  sc->Move(0, 0, 900 * 15, 500 * 15);
  EXPECT_DOUBLE_EQ(sc->cmdView.Left(), 11160);
  EXPECT_DOUBLE_EQ(sc->Tabs.Width(), 12870);
  Start();
  Push(Sample());
  const int rows = sc->vsFlex(1).RowCount();
  sc->Move(0, 0, 1000 * 15, 700 * 15);
  EXPECT_EQ(sc->vsFlex(1).RowCount(), rows);  // the grids were set up once
  sc->StopControl();
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(sc->tbMain.Buttons().Item(i)->Visible() && i != 3 && i != 5) << i;
  EXPECT_FALSE(sc->cmdView.Enabled());
  EXPECT_EQ(sc->Controller(), nullptr);
  EXPECT_EQ(sc->SessionBUs().Count(), 0);
  const double left = sc->cmdView.Left();
  sc->Move(0, 0, 1200 * 15, 800 * 15);
  EXPECT_DOUBLE_EQ(sc->cmdView.Left(), left);
  Push(Sample());  // nothing left to take it
}

TEST_F(ScorecardTest, CaptionsAreTheTablesTextsOrTheCodes) {
  Start();
  EXPECT_EQ(sc->cmdView.Caption(), "View");
  EXPECT_EQ(sc->fraSelection.Caption(), "SelectionCriteria");
  EXPECT_EQ(sc->lblBUName.Caption(), "BusinessUnits :");
  EXPECT_EQ(sc->lblProfile.Caption(), "CurrentProfile : ");
  EXPECT_EQ(sc->Tabs.Tabs().Item(2)->Caption(), "BUHierarchy");
  EXPECT_EQ(sc->vsFlex(0).CellText(1, 2), "JobTypesAndJobClasses");
  EXPECT_EQ(sc->vsFlex(0).CellText(1, 16), "NotDone");
  EXPECT_EQ(sc->vsFlex(0).CellText(0, 9), "WorkOrders");
  EXPECT_EQ(sc->vsFlex(0).CellText(0, 10), "Points");
  EXPECT_EQ(sc->tbMain.Buttons().Item(1)->Caption(), "Save");  // captions stay; tips are translated
  EXPECT_EQ(sc->tbMain.Buttons().Item(1)->ToolTipText(), "SaveGrid");

  auto other = std::make_unique<Pellory>();
  sc.swap(other);
  other.reset();
  Start({"View,Ver", "BusinessUnits,Unidades", "CurrentProfile,Perfil", "BUSummary,Resumen", "Points,Puntos",
         "WOsPerHour,", "Productivity,Productividad"});
  EXPECT_EQ(sc->cmdView.Caption(), "Ver");
  EXPECT_EQ(sc->lblBUName.Caption(), "Unidades :");
  EXPECT_EQ(sc->lblProfile.Caption(), "Perfil : ");
  EXPECT_EQ(sc->Tabs.Tabs().Item(1)->Caption(), "Resumen");
  EXPECT_EQ(sc->Tabs.Tabs().Item(1)->ToolTipText(), "Resumen");
  EXPECT_EQ(sc->vsFlex(2).CellText(0, 4), "Puntos");
  EXPECT_EQ(sc->vsFlex(1).CellText(1, 11), "WOsPerHour");  // an empty text shows the code
  EXPECT_EQ(sc->vsFlex(1).CellText(0, 11), "Productividad");
}

}  // namespace
}  // namespace qor::pellory::test
