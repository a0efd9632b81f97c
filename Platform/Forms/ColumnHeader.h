#pragma once
// A column of a list view's report view (ListView.ColumnHeaders) and the collection of
// them. Column 1 shows the items' texts, column k their SubItems(k - 1). A column of
// width 0 is hidden. Changing what a column shows marks its list view.

#include <string>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class ListView;

class ColumnHeader : public KeyedItem {
 public:
  explicit ColumnHeader(ListView* owner) : owner_(owner) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  // Width in twips (default 1440); negative raises 380; 0 hides the column.
  double Width() const { return width_; }
  void SetWidth(double v);
  // lvwColumnLeft, lvwColumnRight or lvwColumnCenter (others raise 380); the first
  // column is always drawn left aligned, as on the platform.
  int Alignment() const { return alignment_; }
  void SetAlignment(int v);
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  // The sub-item the column shows (Index - 1; 0 for the items' own text).
  int SubItemIndex() const { return Index() - 1; }

 private:
  friend class ColumnHeaders;
  friend class ListView;
  void Changed();
  ListView* owner_;
  std::string text_;
  double width_ = 1440;
  int alignment_ = lvwColumnLeft;
  Variant tag_;
};

class ColumnHeaders : public KeyedItems<ColumnHeader> {
 public:
  explicit ColumnHeaders(ListView& owner) : owner_(owner) {}
  // Adds a column at index (0: the end) with key, caption, width in twips (negative: the
  // default 1440) and alignment.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& text = "", double width = -1,
          int alignment = lvwColumnLeft);

 protected:
  void Removed(ColumnHeader& column) override;

 private:
  ListView& owner_;
};

}  // namespace qor::forms
