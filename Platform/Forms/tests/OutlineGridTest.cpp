#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Forms/OutlineGrid.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/tests/ControlsFixture.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Printer.h"
#include "testing/QorFixtures.h"

namespace qor::forms::test {
namespace {

class OutlineGridTest : public ControlsTest {
 protected:
  OutlineGridTest() {
    f.SetBorderStyle(vbBSNone);
    f.SetClientSize(640 * 15, 320 * 15);
    g.Move(0, 0, 640 * 15, 320 * 15);
  }
  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    for (int r = g.FixedRowCount(); r < g.RowCount(); ++r)
      out.push_back(g.RowKey(r) + (g.IsNodeRow(r) ? "@" + std::to_string(g.RowLevel(r)) : ""));
    return out;
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (int r = g.FixedRowCount(); r < g.RowCount(); ++r)
      if (g.RowIsVisible(r)) out.push_back(r);
    return out;
  }
  // The job-type summary's way: rows sorted by type and class, a node above each type
  // with the sums of its classes.
  void FillSummary() {
    g.SetColCount(5);
    g.SetFixedColCount(0);
    g.SetRowCount(1);
    g.SetCellText(0, 0, "");
    g.SetCellText(0, 1, "Type");
    g.SetCellText(0, 2, "Class");
    g.SetCellText(0, 3, "Open");
    g.SetCellText(0, 4, "Done");
    const char* rows[] = {"\tRepair\tNew\t3\t0", "\tInstall\tMeter\t2\t1", "\tRepair\tLeak\t4\t0",
                          "\tInstall\tLine\t5\t2", "\tAudit\tYearly\t0\t0"};
    for (const char* r : rows) g.AddRow(r);
    g.SelectRange(1, 1, 1, 2);
    g.SortSelection(flexSortStringAscending);
    g.Group(flexSTNone, 1, gfx::RGB(224, 224, 224), true);
    for (int c = 3; c <= 4; ++c) g.Group(flexSTSum, 1, c, "#", true);
    for (int r = 1; r < g.RowCount(); ++r)
      if (!g.IsNodeRow(r)) g.SetRowKey(r, g.CellText(r, 1) + "|" + g.CellText(r, 2));
      else g.SetRowKey(r, g.CellText(r, 1));
  }
  Form f{"frmScore"};
  OutlineGrid g{f, "vsFlex"};
};

TEST_F(OutlineGridTest, NodesBuildATreeThatMovesSortsAndDeletesWithTheirSubtrees) {
  g.SetColCount(3);
  g.SetFixedColCount(0);
  g.SetRowCount(2);
  g.SetFixedRowCount(2);
  g.AddRow("All units");
  g.SetIsNodeRow(2, true);
  g.SetRowLevel(2, 0);
  OutlineNode root = g.NodeAt(2);
  g.SetRowKey(2, "#");
  for (const char* id : {"N", "S", "N2", "N1", "X"}) {
    OutlineNode n = root.AddChildNode(flexNTLastChild, std::string("Unit ") + id);
    g.SetRowKey(n.NodeRow(), id);
  }
  EXPECT_EQ(Keys(), (std::vector<std::string>{"#@0", "N@1", "S@1", "N2@1", "N1@1", "X@1"}));
  // Units under their parents: the moved node takes its subtree along, one level down.
  g.NodeAt("N1").MoveUnder(flexNMChildOf, g.NodeAt("N"));
  g.NodeAt("N2").MoveUnder(flexNMChildOf, g.NodeAt("N"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"#@0", "N@1", "N1@2", "N2@2", "S@1", "X@1"}));
  g.NodeAt("N").MoveUnder(flexNMChildOf, g.NodeAt("S"));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"#@0", "S@1", "N@2", "N1@3", "N2@3", "X@1"}));
  EXPECT_EQ(g.NodeAt("#").ChildCount(), 2);
  EXPECT_EQ(g.NodeAt("S").ChildCount(), 1);
  EXPECT_EQ(g.NodeAt("N").ChildCount(), 2);
  EXPECT_EQ(g.NodeAt("X").ChildCount(), 0);
  // A node cannot go under its own descendant.
  EXPECT_EQ(ErrorOf([&] { g.NodeAt("N").MoveUnder(flexNMChildOf, g.NodeAt("N1")); }), err::InvalidProcedureCall);

  g.NodeAt("N").SortChildren(flexSortGenericDescending);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"#@0", "S@1", "N@2", "N2@3", "N1@3", "X@1"}));
  g.NodeAt("X").MoveUnder(flexNMChildOf, g.NodeAt("#"));  // already last: stays
  g.NodeAt("#").SortChildren(flexSortGenericDescending);  // X with its subtree before S with its
  EXPECT_EQ(Keys(), (std::vector<std::string>{"#@0", "X@1", "S@1", "N@2", "N2@3", "N1@3"}));
  EXPECT_EQ(g.FindRowByKey("N1"), 7);
  OutlineNode n = g.NodeAt("N");
  n.DeleteNode();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"#@0", "X@1", "S@1"}));
  EXPECT_EQ(ErrorOf([&] { (void)n.NodeRow(); }), err::InvalidProcedureCall);
  EXPECT_EQ(g.FindRowByKey("N1"), -1);
  EXPECT_EQ(ErrorOf([&] { (void)g.NodeAt("N1"); }), err::InvalidProcedureCall);
  EXPECT_EQ(g.NodeAt("S").Caption(), "Unit S");
}

TEST_F(OutlineGridTest, GroupingMakesNodesWithSubtotalsThatCollapse) {
  FillSummary();
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Audit@1", "Audit|Yearly", "Install@1", "Install|Line",
                                              "Install|Meter", "Repair@1", "Repair|Leak", "Repair|New"}));
  const int install = g.FindRowByKey("Install");
  EXPECT_EQ(g.CellText(install, 3), "7");
  EXPECT_EQ(g.CellText(install, 4), "3");
  EXPECT_EQ(g.CellText(g.FindRowByKey("Audit"), 3), "");  // a zero sum under "#"
  g.SelectRange(install, 3, install, 3);
  EXPECT_TRUE(g.CellFontBold());
  EXPECT_EQ(g.CellBackColor(), gfx::RGB(224, 224, 224));

  f.Show();
  g.SetNodeState(install, flexOutlineCollapsed);
  EXPECT_EQ(g.NodeState(install), flexOutlineCollapsed);
  EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 6, 7, 8}));
  g.AddRow("\tInstall\tPump\t1\t1", install + 1);  // a row added inside a collapsed node
  EXPECT_FALSE(g.RowIsVisible(install + 1));
  g.RemoveRow(install + 1);
  // A click on a node's box expands it again.
  g.SelectRange(install, 0, install, 0);
  // The box of a level 1 node: 3 + 12 pixels into the cell, 9 pixels wide.
  const float x = g.CellLeft() + 19 * 15, y = g.CellTop() + g.CellHeight() / 2;
  UserInput::ClickAt(g, x, y);
  EXPECT_EQ(g.NodeState(install), flexOutlineExpanded);
  EXPECT_EQ(Shown().size(), 8u);
  // NodeBoxRect names that box; a plain row has none.
  const gfx::Rect box = g.NodeBoxRect(install);
  EXPECT_EQ(box.Width(), 9);
  EXPECT_TRUE(box.Contains(static_cast<int>(x / 15), static_cast<int>(y / 15)));
  EXPECT_EQ(g.NodeBoxRect(install + 1).Width(), 0);
  UserInput::ClickAt(g, static_cast<float>((box.Left + 4) * 15), static_cast<float>((box.Top + 4) * 15));
  EXPECT_EQ(g.NodeState(install), flexOutlineCollapsed);
  g.SetNodeState(install, flexOutlineExpanded);

  // Collapsed nodes hide nested ones too; clearing the groups leaves the plain rows.
  g.SetNodeState(1, flexOutlineCollapsed);
  g.Group(flexSTClear);
  EXPECT_EQ(Keys(), (std::vector<std::string>{"Audit|Yearly", "Install|Line", "Install|Meter", "Repair|Leak",
                                              "Repair|New"}));
  EXPECT_EQ(Shown().size(), 5u);
  EXPECT_EQ(ErrorOf([&] { g.Group(flexSTSum); }), err::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { g.SetNodeState(1, 1); }), err::InvalidPropertyValue);
  EXPECT_EQ(ErrorOf([&] { g.CellRange(flexcpText, 0, 0, 9, 0, Variant("x")); }),
            err::InvalidPropertyArrayIndex);
  g.CellRange(flexcpText, 2, 3, 1, 4, Variant("0"));
  EXPECT_EQ(g.CellText(1, 4), "0");
  EXPECT_EQ(g.CellText(2, 3), "0");
}

TEST_F(OutlineGridTest, SaveToFileWritesEveryRowAsCommaSeparatedText) {
  FillSummary();
  g.SetCellText(2, 2, "Yearly, \"full\"");
  g.SetNodeState(1, flexOutlineCollapsed);  // hidden rows are written too
  const std::string file = (std::filesystem::temp_directory_path() / "qor-outline-grid.csv").string();
  g.SaveToFile(file, flexFileCommaText, 7);
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().substr(0, 80),
            std::string(",Type,Class,Open,Done\r\n,Audit,,,\r\n,Audit,\"Yearly, \"\"full\"\"\",0,0\r\n,Install,,7,3\r\n")
                .substr(0, 80));
  int lines = 0;
  for (char c : text.str()) lines += c == '\n';
  EXPECT_EQ(lines, g.RowCount());
  std::filesystem::remove(file);
  EXPECT_EQ(ErrorOf([&] { g.SaveToFile("/nonexistent-dir/x.csv"); }), err::PathFileAccessError);
  EXPECT_EQ(ErrorOf([&] { g.SaveToFile(file, 1); }), err::InvalidProcedureCall);
}

// Pages in the PDF file the printer wrote.
int PdfPages(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  const std::string pdf = s.str();
  int n = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
    n += pdf.compare(at, 12, "/Type /Pages") != 0;
  return n;
}

TEST_F(OutlineGridTest, PrintingRepeatsTheHeadingsAndLeavesCollapsedRowsOut) {
  g.SetColCount(4);
  g.SetRowCount(2);
  g.SetFixedRowCount(2);
  g.SetCellText(0, 1, "Work orders");
  for (int i = 0; i < 10; ++i) {
    g.AddRow("Unit " + std::to_string(i));
    g.SetIsNodeRow(g.RowCount() - 1, true);
    for (int j = 0; j < 9; ++j) g.AddRow("\tTech " + std::to_string(i) + "." + std::to_string(j) + "\t3\t4");
  }
  ASSERT_EQ(g.RowCount(), 102);
  const int rowHeight = g.RowHeightAt(0);
  // Landscape letter, 1200 twips margins: (12240 - 2400) / row height rows a page, two of
  // them the headings.
  const int perPage = (12240 - 2400) / rowHeight - 2;
  const std::string file = (std::filesystem::temp_directory_path() / "qor-outline-grid.pdf").string();
  gfx::Printer printer(file);
  const int pages = g.PrintContents(printer, "Scorecard", false, gfx::vbPRORLandscape, 1200, 1200, 1200, 1200);
  EXPECT_EQ(pages, (100 + perPage - 1) / perPage);
  EXPECT_EQ(PdfPages(file), pages);
  for (int r = 2; r < g.RowCount(); ++r)
    if (g.IsNodeRow(r)) g.SetNodeState(r, flexOutlineCollapsed);
  EXPECT_EQ(g.PrintContents(printer, "Scorecard", false, gfx::vbPRORLandscape, 1200, 1200, 1200, 1200), 1);
  EXPECT_EQ(PdfPages(file), 1);
  std::filesystem::remove(file);
}

// A text wider than its cell is broken onto more lines and its row printed taller, and a
// heading above the grid takes its lines from every page: both leave fewer rows a page.
TEST_F(OutlineGridTest, PrintingBreaksLongTextsAndPutsTheHeadingOnEveryPage) {
  g.SetColCount(3);
  g.SetRowCount(2);
  g.SetFixedRowCount(2);
  g.SetColumnWidth(1, 1500);
  struct Case {
    const char* what;
    std::string name;
    std::vector<std::string> heading;
  };
  const std::string file = (std::filesystem::temp_directory_path() / "qor-outline-wrap.pdf").string();
  gfx::Printer printer(file);
  auto pages = [&](const Case& c) {
    g.SetRowCount(2);
    for (int i = 0; i < 60; ++i) g.AddRow("\t" + c.name + "\t" + std::to_string(i));
    return g.PrintContents(printer, "Scorecard", false, gfx::vbPRORLandscape, 1200, 1200, 1200, 1200, c.heading);
  };
  const int plain = pages({"short", "Repair", {}});
  const int wrapped = pages({"long", "Preventive maintenance of street cabinets", {}});
  std::vector<std::string> heading(20, "Business Unit Summary");
  const int headed = pages({"heading", "Repair", heading});
  EXPECT_GE(wrapped, 2 * plain);
  EXPECT_GT(headed, plain);
  EXPECT_EQ(PdfPages(file), headed);
  std::filesystem::remove(file);
}

// Rows built and nodes collapsed with drawing off hide and scroll as if drawing had been on
// all along, once it is switched on.
TEST_F(OutlineGridTest, DrawingOffDefersHidingAndScrollingUntilItIsOn) {
  f.Show();
  auto build = [&](bool drawing) {
    g.SetDrawingOn(drawing);
    g.SetColCount(2);
    g.SetFixedColCount(0);
    g.SetRowCount(1);
    g.SetFixedRowCount(1);
    for (int n = 0; n < 40; ++n) {
      g.AddRow("Unit " + std::to_string(n) + "\t" + std::to_string(n));
      const int node = g.RowCount() - 1;
      g.SetIsNodeRow(node, true);
      g.SetRowLevel(node, 0);
      for (int c = 0; c < 5; ++c) g.AddRow("\tclass " + std::to_string(c));
      if (n % 2 == 1) g.SetNodeState(node, flexOutlineCollapsed);
    }
    g.SetTopRow(g.RowCount() - 1);
    g.SetDrawingOn(true);
    return std::make_pair(Shown(), g.TopRow());
  };
  const auto on = build(true);
  const auto off = build(false);
  EXPECT_EQ(off.first, on.first);
  EXPECT_EQ(off.second, on.second);
  EXPECT_LT(on.second, g.RowCount() - 1);  // the last rows fill the grid's foot
  auto head = [&] {
    const std::vector<int> shown = Shown();
    return std::vector<int>(shown.begin(), shown.begin() + 9);
  };
  g.SetTopRow(1);
  EXPECT_EQ(head(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 13, 14}));  // unit 1 collapsed
  // Collapsing with drawing off hides the rows once drawing is on again.
  g.SetDrawingOn(false);
  g.SetNodeState(1, flexOutlineCollapsed);
  g.SetDrawingOn(true);
  EXPECT_EQ(head(), (std::vector<int>{1, 7, 13, 14, 15, 16, 17, 18, 19}));
}

// The scorecard's business-unit tree with its figures: written as OutlineGrid.png.
TEST_F(OutlineGridTest, ASnapshotShowsARealisticPage) {
  g.SetColCount(7);
  g.SetFixedColCount(0);
  g.SetRowCount(2);
  g.SetFixedRowCount(2);
  g.SetColumnWidth(0, 150 * 15);
  for (int c = 1; c < 7; ++c) g.SetColumnWidth(c, 63 * 15);
  g.SetMergeAcross(0, true);
  const char* heads[] = {"Business unit", "Techs", "Hours", "Worked", "Open", "Done", "WO/h"};
  for (int c = 0; c < 7; ++c) g.SetCellText(1, c, heads[c]);
  for (int c = 1; c < 4; ++c) g.SetCellText(0, c, "Resources");
  for (int c = 4; c < 7; ++c) g.SetCellText(0, c, "Work orders");
  g.CellRange(flexcpFontBold, 0, 0, 0, 6, Variant(true));
  g.CellRange(flexcpBackColor, 0, 4, 1, 6, Variant(static_cast<int32_t>(gfx::RGB(198, 253, 250))));
  g.AddRow("All units\t61\t402\t318\t140\t215\t0.68");
  g.SetIsNodeRow(2, true);
  g.SetRowKey(2, "#");
  OutlineNode root = g.NodeAt(2);
  const char* regions[] = {"North", "South", "East", "West"};
  int row = 0;
  for (const char* region : regions) {
    OutlineNode r = root.AddChildNode(flexNTLastChild, std::string(region) + " region");
    for (int c = 1; c < 7; ++c) g.SetCellText(r.NodeRow(), c, std::to_string(10 + (row * 7 + c * 3) % 40));
    for (int d = 1; d <= 4; ++d) {
      OutlineNode depot = r.AddChildNode(flexNTLastChild, std::string(region) + " depot " + std::to_string(d));
      ++row;
      for (int c = 1; c < 7; ++c) g.SetCellText(depot.NodeRow(), c, std::to_string((row * 5 + c * 7) % 30));
      if (d == 3) g.CellRange(flexcpBackColor, depot.NodeRow(), 0, depot.NodeRow(), 6,
                              Variant(static_cast<int32_t>(gfx::RGB(208, 208, 208))));
    }
  }
  g.CellRange(flexcpFontBold, 1, 0, g.RowCount() - 1, 0, Variant(true));
  g.SetNodeState(8, flexOutlineCollapsed);  // the South region
  g.SelectRange(4, 2, 4, 2);
  f.Show();
  const std::string file = std::string(QOR_OUTPUT) + "/OutlineGrid.png";
  Snapshot(f, file);
  gfx::Picture png = gfx::Picture::FromFile(file);
  EXPECT_EQ(png.WidthPixels(), 640);
  EXPECT_FALSE(g.RowIsVisible(9));  // a depot of the collapsed South region
}

}  // namespace
}  // namespace qor::forms::test
