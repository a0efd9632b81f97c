#pragma once
// A node of a tree view (TreeView.Nodes) and the collection of them. A node knows its
// parent and its children in order; the collection numbers the nodes in the order they
// were added. Relationships answer nullptr where the platform answers Nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"
#include "Platform/Gfx/Color.h"

namespace qor::forms {

class TreeView;

class Node : public KeyedItem, public std::enable_shared_from_this<Node> {
 public:
  explicit Node(TreeView* owner) : owner_(owner) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  // Images by position or key in the tree view's ImageList (0: none); the selected
  // image shows while the node is selected (the normal one when none is given).
  const ItemRef& Image() const { return image_; }
  void SetImage(ItemRef v);
  const ItemRef& SelectedImage() const { return selectedImage_; }
  void SetSelectedImage(ItemRef v);
  // The text colour; the tree view's ForeColor until set.
  gfx::Color ForeColor() const;
  void SetForeColor(gfx::Color c);
  bool Bold() const { return bold_; }
  void SetBold(bool v);
  bool Checked() const { return checked_; }
  void SetChecked(bool v);
  // Setting True on a node with children shows them and raises the tree's Expand
  // event, False hides them and raises Collapse; a node without children ignores it.
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool v);
  bool Selected() const;
  // Selects the node (no NodeClick); False on the selected node leaves none selected.
  void SetSelected(bool v);
  // Children kept in text order (letter case ignored): setting True sorts them, and
  // children added later go into their place.
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);

  std::shared_ptr<Node> Parent() const;
  std::shared_ptr<Node> Child() const;  // the first child
  std::shared_ptr<Node> FirstSibling() const;
  std::shared_ptr<Node> LastSibling() const;
  std::shared_ptr<Node> Next() const;
  std::shared_ptr<Node> Previous() const;
  std::shared_ptr<Node> Root() const;
  int Children() const { return static_cast<int>(children_.size()); }
  // The texts from the root down, joined by the tree's PathSeparator.
  std::string FullPath() const;
  // Expands every node above (raising Expand for each that opens) and scrolls to it.
  void EnsureVisible();
  // True when every node above is expanded.
  bool Visible() const;
  TreeView* Owner() const { return owner_; }

 private:
  friend class TreeView;
  friend class Nodes;
  const std::vector<Node*>& Siblings() const;
  void Changed();

  TreeView* owner_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  std::string text_;
  Variant tag_;
  ItemRef image_ = 0;
  ItemRef selectedImage_ = 0;
  std::optional<gfx::Color> foreColor_;
  bool bold_ = false;
  bool checked_ = false;
  bool expanded_ = false;
  bool sorted_ = false;
};

class Nodes : public KeyedItems<Node> {
 public:
  explicit Nodes(TreeView& owner) : owner_(owner) {}
  // Adds a node with key and text next to relative (a position or key; none: a root):
  // tvwFirst / tvwLast as the first / last of relative's siblings, tvwNext / tvwPrevious
  // just after / before it, tvwChild as its last child (a sorted parent puts it in text
  // order instead). The node is numbered last in the collection. A relative that is
  // not there raises 35600 or 35601, another relationship 5.
  Ptr Add(std::optional<ItemRef> relative = {}, int relationship = tvwLast, const std::string& key = "",
          const std::string& text = "", ItemRef image = 0, ItemRef selectedImage = 0);

 protected:
  // Removing a node removes its subtree.
  void Removed(Node& node) override;

 private:
  friend class TreeView;
  bool clearing_ = false;
  TreeView& owner_;
};

}  // namespace qor::forms
