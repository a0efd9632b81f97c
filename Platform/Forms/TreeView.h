#pragma once
// The tree view: nodes in a hierarchy, each with text, images, check box and colour,
// expanded or collapsed, one selected.
//
// A person's left press on a node's plus or minus box expands or collapses it (Expand
// or Collapse); on its check box toggles Checked and raises NodeCheck after MouseUp; on
// the node selects it and raises NodeClick(node) after MouseUp, then Click. A double
// click on a node also expands or collapses it. Code and keys that select a node raise no
// NodeClick; setting Expanded raises Expand or Collapse as a person's action does.
// Removing the selected node (or a node above it) selects the removed node's next
// sibling, else its previous one, else its parent, without events.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/Node.h"

namespace qor::forms {

class ImageList;

class TreeView : public Control {
 public:
  TreeView(Control& container, std::string name);
  ~TreeView() override;

  std::string TypeName() const override { return "TreeView"; }

  forms::Nodes& Nodes() { return nodes_; }
  const forms::Nodes& Nodes() const { return nodes_; }
  forms::ImageList* ImageList() const { return imageList_; }
  void SetImageList(forms::ImageList* list) { SetShown(imageList_, list); }
  bool Checkboxes() const { return checkboxes_; }
  void SetCheckboxes(bool v) { SetShown(checkboxes_, v); }
  // The root nodes kept in text order (see Node::Sorted).
  bool Sorted() const { return sorted_; }
  void SetSorted(bool v);
  // tvwTreeLines (no lines or buttons before the roots) or tvwRootLines.
  int LineStyle() const { return lineStyle_; }
  void SetLineStyle(int v) { SetShown(lineStyle_, v); }
  // What each node shows (tvwTextOnly .. tvwTreelinesPlusMinusPictureText); kept, every
  // part is drawn.
  int Style() const { return style_; }
  void SetStyle(int v) { style_ = v; }
  // The indentation of each level in twips (default 285, 19 pixels); negative raises 380.
  double Indentation() const { return indent_ * kTwipsPerPixel; }
  void SetIndentation(double twips);
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v) { SetShown(hideSelection_, v); }
  const std::string& PathSeparator() const { return separator_; }
  void SetPathSeparator(std::string v) { separator_ = std::move(v); }
  int LabelEdit() const { return labelEdit_; }
  void SetLabelEdit(int v) { labelEdit_ = v; }

  // The selected node; nullptr when none.
  std::shared_ptr<Node> SelectedItem() const;
  // Selects a node of this tree (no NodeClick); nullptr selects none.
  void SetSelectedItem(const std::shared_ptr<Node>& node);
  // The node on the row at a point of the control (twips); nullptr on no row.
  std::shared_ptr<Node> HitTest(float x, float y) const;
  // The shown nodes top to bottom (below expanded parents), from the first shown row.
  std::vector<Node*> ShownNodes() const;
  // Where a shown node's row, plus/minus box and check box are, in the control's pixels
  // (empty when not shown or absent).
  gfx::Rect NodeRect(const Node& node) const;
  gfx::Rect ButtonRect(const Node& node) const;
  gfx::Rect CheckBoxRect(const Node& node) const;

  Event<Node&> NodeClick;
  Event<Node&> Expand;
  Event<Node&> Collapse;
  Event<Node&> NodeCheck;

  bool DrawsFocus() const override { return true; }
  void Draw(const PaintContext& pc) override;

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  void UserClicked() override;
  // Up, Down, Home and End move the selection over the shown nodes; Right expands the
  // selected node (or goes to its first child), Left collapses it (or goes to its
  // parent). No NodeClick: that is a click's, as on the platform.
  void KeyDownAction(int keyCode, int shift) override;

 private:
  friend class Node;
  friend class forms::Nodes;
  std::vector<Node*>& SiblingsOf(Node* parent) { return parent ? parent->children_ : roots_; }
  bool SortsChildren(const Node* parent) const { return parent ? parent->sorted_ : sorted_; }
  void SortChildren(Node* parent);
  void Place(Node* node, Node* parent, size_t at);
  void Unlink(Node& node);
  void SetExpanded(Node& node, bool v);
  int Level(const Node& node) const;
  int RowHeight() const;
  int RowsShown() const;
  int Row(const Node& node) const;  // the shown row (0 at the top), -1 when not shown
  void ScrollTo(const Node& node);
  void Flatten(const std::vector<Node*>& level, std::vector<Node*>& out) const;
  void PersonPressed(int px, int py);

  forms::Nodes nodes_{*this};
  std::vector<Node*> roots_;
  forms::ImageList* imageList_ = nullptr;
  Node* selected_ = nullptr;
  bool checkboxes_ = false;
  bool sorted_ = false;
  int lineStyle_ = tvwTreeLines;
  int style_ = tvwTreelinesPlusMinusPictureText;
  int indent_ = 19;
  bool hideSelection_ = true;
  std::string separator_ = "\\";
  int labelEdit_ = 0;
  int top_ = 0;
  std::weak_ptr<Node> pressed_;
  bool pressedCheck_ = false;
};

}  // namespace qor::forms
