#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/TreeView.h"
#include "Platform/Forms/tests/CommonControlsFixture.h"

namespace qor::forms::test {
namespace {

class frmTree : public Form {
 public:
  frmTree() : Form("frmTree") {
    SetClientSize(6000, 4000);
    tv.Move(0, 0, 4000, 3000);
  }
  TreeView tv{*this, "tv"};
};

class TreeViewTest : public ControlsTest {};

// The key of a node, "-" for none.
std::string K(const std::shared_ptr<Node>& n) { return n ? n->Key() : "-"; }

// Root "R" with children a, b, c (b with children b1, b2) and a second root "S".
void Build(TreeView& tv) {
  auto& n = tv.Nodes();
  n.Add({}, tvwLast, "R", "Root");
  n.Add(ItemRef("R"), tvwChild, "b", "b");
  n.Add(ItemRef("b"), tvwPrevious, "a", "a");
  n.Add(ItemRef("b"), tvwNext, "c", "c");
  n.Add(ItemRef("b"), tvwChild, "b2", "b2");
  n.Add(ItemRef("b2"), tvwFirst, "b1", "b1");
  n.Add({}, tvwLast, "S", "Second");
}

TEST_F(TreeViewTest, NodesStandWhereTheirRelationshipsPutThem) {
  frmTree f;
  Build(f.tv);
  auto& n = f.tv.Nodes();
  EXPECT_EQ(n.Count(), 7);
  EXPECT_EQ(n(3)->Key(), "a") << "numbered in the order added";
  struct Case {
    const char* node;
    const char *parent, *child, *first, *last, *next, *previous, *root;
    int children;
  };
  const Case cases[] = {
      {"R", "-", "a", "R", "S", "S", "-", "R", 3},
      {"a", "R", "-", "a", "c", "b", "-", "R", 0},
      {"b", "R", "b1", "a", "c", "c", "a", "R", 2},
      {"b2", "b", "-", "b1", "b2", "-", "b1", "R", 0},
      {"S", "-", "-", "R", "S", "-", "R", "S", 0},
  };
  for (const auto& c : cases) {
    auto node = n(c.node);
    EXPECT_EQ(K(node->Parent()), c.parent) << c.node;
    EXPECT_EQ(K(node->Child()), c.child) << c.node;
    EXPECT_EQ(K(node->FirstSibling()), c.first) << c.node;
    EXPECT_EQ(K(node->LastSibling()), c.last) << c.node;
    EXPECT_EQ(K(node->Next()), c.next) << c.node;
    EXPECT_EQ(K(node->Previous()), c.previous) << c.node;
    EXPECT_EQ(K(node->Root()), c.root) << c.node;
    EXPECT_EQ(node->Children(), c.children) << c.node;
  }
  EXPECT_EQ(n("b1")->FullPath(), "Root\\b\\b1");
}

TEST_F(TreeViewTest, RelationshipsAfterRemovals) {
  struct Case {
    const char* removed;
    int count;
    const char* node;
    const char *next, *previous, *child, *selected;
  };
  // b1 is selected before each removal.
  const Case cases[] = {
      {"b", 4, "a", "c", "-", "-", "c"},     // b goes with b1 and b2; the next sibling is selected
      {"c", 6, "b", "-", "a", "b1", "b1"},   // the last child goes; b is now last
      {"b1", 6, "b2", "-", "-", "-", "b2"},  // the selection moves to the next sibling
      {"b2", 6, "b1", "-", "-", "-", "b1"},
      {"R", 1, "S", "-", "-", "-", "S"},     // a root with its subtree; the next root is selected
  };
  for (const auto& c : cases) {
    frmTree f;
    Build(f.tv);
    auto& n = f.tv.Nodes();
    auto removed = n(c.removed);
    n("b1")->SetSelected(true);
    n.Remove(c.removed);
    EXPECT_EQ(n.Count(), c.count) << c.removed;
    EXPECT_FALSE(n.Exists(c.removed));
    EXPECT_EQ(removed->Index(), 0);
    EXPECT_EQ(removed->Owner(), nullptr);
    auto node = n(c.node);
    EXPECT_EQ(K(node->Next()), c.next) << c.removed;
    EXPECT_EQ(K(node->Previous()), c.previous) << c.removed;
    EXPECT_EQ(K(node->Child()), c.child) << c.removed;
    EXPECT_EQ(K(f.tv.SelectedItem()), c.selected) << c.removed;
    // The positions close up.
    for (int i = 1; i <= n.Count(); ++i) EXPECT_EQ(n(i)->Index(), i);
  }
  frmTree f;
  Build(f.tv);
  auto keep = f.tv.Nodes()("b1");
  f.tv.Nodes().Clear();
  EXPECT_EQ(f.tv.Nodes().Count(), 0);
  EXPECT_EQ(f.tv.SelectedItem(), nullptr);
  EXPECT_EQ(keep->Parent(), nullptr);
}

TEST_F(TreeViewTest, SortedChildrenAndTheErrors) {
  frmTree f;
  auto& n = f.tv.Nodes();
  n.Add({}, tvwLast, "P", "P");
  n.Add(ItemRef("P"), tvwChild, "x", "beta");
  n.Add(ItemRef("P"), tvwChild, "y", "Alpha");
  n("P")->SetSorted(true);
  EXPECT_EQ(K(n("P")->Child()), "y");
  n.Add(ItemRef("P"), tvwChild, "z", "alpha");  // equal to "Alpha": after it
  n.Add(ItemRef("y"), tvwFirst, "w", "gamma");  // a sorted parent ignores first/last
  std::vector<std::string> order;
  for (auto c = n("P")->Child(); c; c = c->Next()) order.push_back(c->Key());
  EXPECT_EQ(order, (std::vector<std::string>{"y", "z", "x", "w"}));

  EXPECT_EQ(ErrorOf([&] { n.Add(ItemRef("nope"), tvwChild, "q"); }), 35601);
  EXPECT_EQ(ErrorOf([&] { n.Add(ItemRef(9), tvwChild, "q"); }), 35600);
  EXPECT_EQ(ErrorOf([&] { n.Add({}, tvwLast, "x"); }), 35602);
  EXPECT_EQ(ErrorOf([&] { n.Add({}, 7, "q"); }), 5);
  EXPECT_EQ(n.Count(), 5);
}

TEST_F(TreeViewTest, AClearedScrolledTreeShowsItsNewNodesFromTheTop) {
  frmTree f;
  auto& n = f.tv.Nodes();
  for (int i = 1; i <= 60; ++i) n.Add({}, tvwLast, "k" + std::to_string(i), "node " + std::to_string(i));
  n("k60")->EnsureVisible();
  ASSERT_NE(f.tv.ShownNodes().front()->Key(), "k1");
  n.Clear();
  for (int i = 1; i <= 3; ++i) n.Add({}, tvwLast, "m" + std::to_string(i), "m");
  ASSERT_EQ(f.tv.ShownNodes().size(), 3u);
  EXPECT_EQ(f.tv.ShownNodes().front()->Key(), "m1");
}

TEST_F(TreeViewTest, ExpandCollapseAndNodeClick) {
  frmTree f;
  Build(f.tv);
  f.tv.SetLineStyle(tvwRootLines);
  auto& n = f.tv.Nodes();
  Log log;
  f.tv.NodeClick.Connect([&](Node& x) { log.push_back("NodeClick " + x.Key()); });
  f.tv.Expand.Connect([&](Node& x) { log.push_back("Expand " + x.Key()); });
  f.tv.Collapse.Connect([&](Node& x) { log.push_back("Collapse " + x.Key()); });
  f.tv.Click.Connect([&] { log.push_back("Click"); });

  // Code: Expanded raises Expand/Collapse (ignored on a node without children);
  // selecting raises nothing; EnsureVisible opens every branch above.
  n("a")->SetExpanded(true);
  EXPECT_FALSE(n("a")->Expanded());
  n("b1")->EnsureVisible();
  n("b1")->SetSelected(true);
  EXPECT_EQ(log, (Log{"Expand R", "Expand b"}));
  EXPECT_TRUE(n("b1")->Visible());
  n("R")->SetExpanded(false);
  EXPECT_EQ(K(f.tv.SelectedItem()), "R") << "a hidden selection moves up to the collapsed node";

  f.Show();
  log.clear();
  // A person: the plus box expands; a click on a node selects it and raises NodeClick.
  ASSERT_TRUE(ClickPart(f.tv, f.tv.ButtonRect(*n("R"))));
  EXPECT_EQ(log, (Log{"Expand R", "Click"}));
  log.clear();
  gfx::Rect row = f.tv.NodeRect(*n("c"));
  row.Left += 60;
  ASSERT_TRUE(ClickPart(f.tv, row));
  EXPECT_EQ(log, (Log{"NodeClick c", "Click"}));
  EXPECT_EQ(K(f.tv.SelectedItem()), "c");
  EXPECT_EQ(K(f.tv.HitTest(static_cast<float>((row.Left + 2) * kTwipsPerPixel),
                           static_cast<float>((row.Top + 2) * kTwipsPerPixel))), "c");
  EXPECT_EQ(f.tv.HitTest(100, 2900), nullptr);

  // Keys move the selection without NodeClick; Left and Right close and open.
  log.clear();
  const struct {
    int key;
    const char* selected;
  } keys[] = {{vbKeyUp, "b2"}, {vbKeyHome, "R"}, {vbKeyLeft, "R"}, {vbKeyDown, "S"}, {vbKeyUp, "R"},
              {vbKeyRight, "R"}, {vbKeyRight, "a"}, {vbKeyLeft, "R"}};
  for (const auto& k : keys) {
    UserInput::PressKey(k.key);
    EXPECT_EQ(K(f.tv.SelectedItem()), k.selected) << k.key;
  }
  EXPECT_EQ(log, (Log{"Collapse R", "Expand R"}));
}

}  // namespace
}  // namespace qor::forms::test
