#include "Platform/Forms/OutlineNode.h"

#include "Platform/Forms/OutlineGrid.h"

namespace qor::forms {

int OutlineNode::NodeRow() const { return grid_->RowOfId(rowId_); }

std::string OutlineNode::Caption() const { return grid_->CellText(NodeRow(), grid_->OutlineCol()); }

int OutlineNode::ChildCount() const { return static_cast<int>(grid_->ChildRows(NodeRow()).size()); }

OutlineNode OutlineNode::AddChildNode(int relation, const std::string& caption) {
  return grid_->AddChild(NodeRow(), relation, caption);
}

void OutlineNode::MoveUnder(int relation, const OutlineNode& parent) {
  grid_->MoveUnder(NodeRow(), relation, parent.NodeRow());
}

void OutlineNode::SortChildren(int order) { grid_->SortChildren(NodeRow(), order); }

void OutlineNode::DeleteNode() { grid_->DeleteSubtree(NodeRow()); }

}  // namespace qor::forms
