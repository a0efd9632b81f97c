#pragma once
// A tab of a tab strip (TabStrip.Tabs) and the collection of them.

#include <memory>
#include <string>

#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class TabStrip;

class Tab : public KeyedItem, public std::enable_shared_from_this<Tab> {
 public:
  explicit Tab(TabStrip* owner) : owner_(owner) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string v);
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v) { toolTip_ = std::move(v); }
  // The image by position or key in the tab strip's ImageList (0: none).
  const ItemRef& Image() const { return image_; }
  void SetImage(ItemRef v);
  bool Selected() const;
  // True selects the tab and raises the tab strip's Click, also when it is selected
  // already (no BeforeClick: that is a person's click's); False does nothing.
  void SetSelected(bool v);
  // Where the tab is drawn, in twips from the tab strip's corner.
  double Left() const;
  double Top() const;
  double Width() const;
  double Height() const;
  TabStrip* Owner() const { return owner_; }

 private:
  friend class TabStrip;
  friend class Tabs;
  void Changed();
  TabStrip* owner_;
  std::string caption_;
  Variant tag_;
  std::string toolTip_;
  ItemRef image_ = 0;
};

class Tabs : public KeyedItems<Tab> {
 public:
  explicit Tabs(TabStrip& owner) : owner_(owner) {}
  // Adds a tab at index (0: the end) with key and caption. The first tab of an empty
  // strip becomes the selected one, without events.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& caption = "", ItemRef image = 0);

 protected:
  // Removing the selected tab selects the one now at its place (or the last), without events.
  void Removed(Tab& tab) override;

 private:
  TabStrip& owner_;
};

}  // namespace qor::forms
