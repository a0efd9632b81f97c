// The plant-area tree: nodes with their keys, texts, colours, tags and expansion built from
// the rows; bad host data (an orphan, a cycle, no "#") still gives every area one node;
// IsChild, preselection, node removal and forgetting an area.
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Ashgrove/Screens/cPlantAreaTree.h"
#include "testing/HeadlessUi.h"
#include "testing/QorTesting.h"

namespace qor::ashgrove::test {
namespace {

class PlantAreaTreeTest : public qor::test::HeadlessUiTest {
 protected:
  // Rows "Code,Desc,Type,Predecessor"; codes in wsCodes have a work site.
  void Build(const std::vector<std::string>& rows, const std::vector<std::string>& wsCodes = {}) {
    table = std::make_shared<QorWebTable>();
    table->InitializeNew("PlantArea", "Code,Desc,PlantAreaType,Predecessor");
    for (const std::string& r : rows) table->AddRowQuick(r);
    tree.Initialize(tv);
    for (int32_t i = 1; i <= table->Count(); ++i) {
      auto row = table->Row(i);
      const std::string code = row->Field(Variant("Code"));
      bool ws = false;
      for (const std::string& c : wsCodes) ws = ws || c == code;
      tree.AddPArea(*row, ws);
    }
    tree.LinkTree();
  }
  // Every node depth first as "key@level" (level 0 at the top).
  std::vector<std::string> Shape() const {
    std::vector<std::string> out;
    std::vector<std::pair<std::shared_ptr<forms::Node>, int>> todo;
    std::vector<std::shared_ptr<forms::Node>> roots;
    for (const auto& n : tv.Nodes())
      if (!n->Parent()) roots.push_back(n);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) todo.push_back({*it, 0});
    while (!todo.empty()) {
      auto [n, level] = todo.back();
      todo.pop_back();
      out.push_back(n->Key() + "@" + std::to_string(level));
      std::vector<std::shared_ptr<forms::Node>> kids;
      for (auto c = n->Child(); c; c = c->Next()) kids.push_back(c);
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back({*it, level + 1});
    }
    return out;
  }

  forms::Form form{"frmTree", "frmTree"};
  forms::TreeView tv{form, "tv"};
  std::shared_ptr<QorWebTable> table;
  cPlantAreaTree tree;
};

TEST_F(PlantAreaTreeTest, RowsBecomeNodesUnderTheirParentsInRowOrder) {
  Build({"#,Top,HE,#", "A,Alpha,BLD,#", "B,Beta,LEAF,A", "C,,ND,#"}, {"B"});
  EXPECT_EQ(Shape(), (std::vector<std::string>{"'#'@0", "'A'@1", "'B'@2", "'C'@1"}));
  struct Expect {
    const char* key;
    const char* text;
    gfx::Color color;
    int32_t tag;
    bool expanded;
  };
  for (const Expect& e : {Expect{"'#'", "# Top HE", cPlantAreaTree::kPlainColor, 1, true},
                          Expect{"'A'", "A Alpha BLD", cPlantAreaTree::kPlainColor, 2, false},
                          Expect{"'B'", "B Beta LEAF", cPlantAreaTree::kWorkSiteColor, 3, false},
                          Expect{"'C'", "C  ND", cPlantAreaTree::kPlainColor, 4, false}}) {
    SCOPED_TRACE(e.key);
    auto node = tv.Nodes().Item(forms::ItemRef(e.key));
    EXPECT_EQ(node->Text(), e.text);
    EXPECT_EQ(node->ForeColor(), e.color);
    EXPECT_EQ(CLng(node->Tag()), e.tag);
    EXPECT_EQ(node->Expanded(), e.expanded);
    EXPECT_EQ(node->Image().Key(), "Wire");
  }
  EXPECT_EQ(tree.Item("B")->Predecessor, tree.Item("A"));
  EXPECT_EQ(tree.Item("#")->Predecessor, nullptr);
}

TEST_F(PlantAreaTreeTest, BadHostDataStillShowsEveryAreaOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::string> shape;
  };
  const Case cases[] = {
      {"orphan", {"#,Top,HE,#", "A,Alpha,BLD,Z", "B,Beta,LEAF,A"}, {"'#'@0", "'A'@0", "'B'@1"}},
      {"cycle", {"#,Top,HE,#", "X,Ex,BLD,Y", "Y,Why,BLD,X", "W,Dub,BLD,X"}, {"'#'@0", "'Y'@0", "'X'@1", "'W'@2"}},
      {"self and no top", {"A,Alpha,BLD,A", "B,Beta,LEAF,A"}, {"'A'@0", "'B'@1"}},
      {"padded code", {" # ,Top,HE,#", "A,Alpha,BLD,#"}, {"'#'@0", "'A'@1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.rows);
    EXPECT_EQ(Shape(), c.shape);
    EXPECT_EQ(tv.Nodes().Count(), static_cast<int>(c.rows.size()));
  }
  // A cycle ends IsChild instead of walking on.
  Build(cases[1].rows);
  EXPECT_TRUE(tree.IsChild("Y", "W"));
  EXPECT_FALSE(tree.IsChild("Y", "#"));
}

TEST_F(PlantAreaTreeTest, IsChildAnswersForTheSubtreeOnly) {
  Build({"#,Top,HE,#", "A,Alpha,BLD,#", "B,Beta,BLD,A", "D,Delta,LEAF,B", "C,Gamma,ND,#"});
  struct Case {
    const char* paid;
    const char* pred;
    bool answer;
  } cases[] = {{"A", "D", true},  {"A", "B", true},  {"A", "A", true}, {"B", "A", false},
               {"A", "C", false}, {"Z", "Z", false}, {"#", "D", true}, {"D", "#", false}};
  for (const Case& c : cases) EXPECT_EQ(tree.IsChild(c.paid, c.pred), c.answer) << c.paid << " " << c.pred;
}

TEST_F(PlantAreaTreeTest, NodeOperations) {
  tree.Initialize(tv);
  tree.PreSelectNode("A");  // not displayed yet: nothing
  Build({"#,Top,HE,#", "A,Alpha,BLD,#", "B,Beta,LEAF,A", "C,Gamma,ND,#"});
  tree.PreSelectNode("C");
  EXPECT_EQ(tv.SelectedItem()->Key(), "'C'");
  EXPECT_EQ(qor::test::ErrorOf([&] { tree.PreSelectNode("Q"); }), err::CtlElementNotFound);
  // The duplicate is refused and the first area stays.
  auto again = table->Row(2);
  EXPECT_EQ(qor::test::ErrorOf([&] { tree.AddPArea(*again, true); }), err::KeyAlreadyAssociated);
  EXPECT_FALSE(tree.Item("A")->WSExists);
  EXPECT_EQ(tree.Item("Q"), nullptr);
  EXPECT_EQ(tree.Areas().size(), 4u);
  tree.DeleteNode("A");
  EXPECT_EQ(Shape(), (std::vector<std::string>{"'#'@0", "'C'@1"}));
  EXPECT_EQ(tree.Areas().size(), 4u);
  tree.RemoveFromTree("A");
  tree.RemoveFromTree("nothing");
  EXPECT_EQ(tree.Item("A"), nullptr);
  EXPECT_EQ(tree.Item("B")->Predecessor->Code, "A");  // its neighbours keep their links
  // The tool tip is the row position of the node under the pointer; empty space keeps it.
  tv.Move(0, 0, 3000, 3000);
  const gfx::Rect r = tv.NodeRect(*tv.Nodes().Item(forms::ItemRef("'C'")));
  tree.tvMouseMove(0, 0, float((r.Left + 2) * 15), float((r.Top + 2) * 15));
  EXPECT_EQ(tv.ToolTipText(), "4");
  tree.tvMouseMove(0, 0, 100, 2900);
  EXPECT_EQ(tv.ToolTipText(), "4");
  tree.ClearTree();
  EXPECT_EQ(tv.Nodes().Count(), 0);
  EXPECT_TRUE(tree.Areas().empty());
}

}  // namespace
}  // namespace qor::ashgrove::test
