#include "Platform/Forms/Node.h"

#include <algorithm>

#include "Platform/Forms/TreeView.h"

namespace qor::forms {

namespace {
std::shared_ptr<Node> Shared(Node* node) { return node ? node->shared_from_this() : nullptr; }
}  // namespace

void Node::Changed() {
  if (owner_) owner_->Invalidate();
}

void Node::SetText(std::string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  Changed();
}

void Node::SetImage(ItemRef v) {
  if (image_ == v) return;
  image_ = std::move(v);
  Changed();
}

void Node::SetSelectedImage(ItemRef v) {
  if (selectedImage_ == v) return;
  selectedImage_ = std::move(v);
  Changed();
}

gfx::Color Node::ForeColor() const {
  if (foreColor_) return *foreColor_;
  return owner_ ? owner_->ForeColor() : gfx::vbWindowText;
}

void Node::SetForeColor(gfx::Color c) {
  if (foreColor_ == c) return;
  foreColor_ = c;
  Changed();
}

void Node::SetBold(bool v) {
  if (bold_ == v) return;
  bold_ = v;
  Changed();
}

void Node::SetChecked(bool v) {
  if (checked_ == v) return;
  checked_ = v;
  Changed();
}

void Node::SetExpanded(bool v) {
  if (owner_) owner_->SetExpanded(*this, v);
  else expanded_ = v && !children_.empty();
}

bool Node::Selected() const { return owner_ && owner_->selected_ == this; }

void Node::SetSelected(bool v) {
  if (!owner_) return;
  if (v) owner_->SetSelectedItem(shared_from_this());
  else if (Selected()) owner_->SetSelectedItem(nullptr);
}

void Node::SetSorted(bool v) {
  sorted_ = v;
  if (v && owner_) owner_->SortChildren(this);
}

const std::vector<Node*>& Node::Siblings() const {
  static const std::vector<Node*> none;
  if (parent_) return parent_->children_;
  return owner_ ? owner_->roots_ : none;
}

std::shared_ptr<Node> Node::Parent() const { return Shared(parent_); }
std::shared_ptr<Node> Node::Child() const { return children_.empty() ? nullptr : Shared(children_.front()); }

std::shared_ptr<Node> Node::FirstSibling() const {
  const auto& s = Siblings();
  return s.empty() ? nullptr : Shared(s.front());
}

std::shared_ptr<Node> Node::LastSibling() const {
  const auto& s = Siblings();
  return s.empty() ? nullptr : Shared(s.back());
}

std::shared_ptr<Node> Node::Next() const {
  const auto& s = Siblings();
  auto at = std::find(s.begin(), s.end(), this);
  return at == s.end() || at + 1 == s.end() ? nullptr : Shared(*(at + 1));
}

std::shared_ptr<Node> Node::Previous() const {
  const auto& s = Siblings();
  auto at = std::find(s.begin(), s.end(), this);
  return at == s.end() || at == s.begin() ? nullptr : Shared(*(at - 1));
}

std::shared_ptr<Node> Node::Root() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return Shared(const_cast<Node*>(n));
}

std::string Node::FullPath() const {
  std::string path = text_;
  const std::string sep = owner_ ? owner_->PathSeparator() : "\\";
  for (const Node* n = parent_; n; n = n->parent_) path = n->text_ + sep + path;
  return path;
}

void Node::EnsureVisible() {
  std::vector<Node*> above;
  for (Node* n = parent_; n; n = n->parent_) above.push_back(n);
  for (auto it = above.rbegin(); it != above.rend(); ++it) (*it)->SetExpanded(true);
  if (owner_) owner_->ScrollTo(*this);
}

bool Node::Visible() const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (!n->expanded_) return false;
  return owner_ != nullptr;
}

Nodes::Ptr Nodes::Add(std::optional<ItemRef> relative, int relationship, const std::string& key,
                      const std::string& text, ItemRef image, ItemRef selectedImage) {
  if (relationship < tvwFirst || relationship > tvwChild) Raise(err::InvalidProcedureCall, "Nodes.Add");
  Node* rel = relative ? Item(*relative).get() : nullptr;
  CheckInsert(0, key);
  auto node = std::make_shared<Node>(&owner_);
  node->text_ = text;
  node->image_ = std::move(image);
  node->selectedImage_ = std::move(selectedImage);
  Node* parent = nullptr;
  size_t at = owner_.roots_.size();
  if (rel && relationship == tvwChild) {
    parent = rel;
    at = rel->children_.size();
  } else if (rel) {
    parent = rel->parent_;
    const auto& siblings = owner_.SiblingsOf(parent);
    const size_t pos = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), rel) - siblings.begin());
    at = relationship == tvwFirst ? 0 : relationship == tvwLast ? siblings.size()
         : relationship == tvwNext ? pos + 1 : pos;
  } else if (relationship == tvwFirst) {
    at = 0;
  }
  Insert(0, key, node);
  owner_.Place(node.get(), parent, at);
  return node;
}

void Nodes::Removed(Node& node) {
  if (clearing_) return;
  if (Count() == 0) {  // Clear: every node has gone
    owner_.roots_.clear();
    owner_.selected_ = nullptr;
    owner_.top_ = 0;  // a refilled tree shows its first node at the top
    node.owner_ = nullptr;
    node.parent_ = nullptr;
    node.children_.clear();
    owner_.Invalidate();
    return;
  }
  // The subtree goes with the node: its descendants leave the collection too.
  std::vector<Node*> below;
  std::vector<Node*> walk = node.children_;
  while (!walk.empty()) {
    Node* n = walk.back();
    walk.pop_back();
    below.push_back(n);
    walk.insert(walk.end(), n->children_.begin(), n->children_.end());
  }
  owner_.Unlink(node);
  node.owner_ = nullptr;
  node.children_.clear();
  std::vector<Ptr> keep;  // alive until every link to them is cut
  for (Node* n : below) {
    keep.push_back(n->shared_from_this());
    n->owner_ = nullptr;
    n->parent_ = nullptr;
    n->children_.clear();
  }
  clearing_ = true;
  for (Node* n : below) Remove(n->Index());
  clearing_ = false;
  owner_.Invalidate();
}

}  // namespace qor::forms
