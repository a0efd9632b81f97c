#include "Platform/Forms/ColumnHeader.h"

#include "Platform/Forms/ListView.h"

namespace qor::forms {

void ColumnHeader::Changed() {
  if (owner_ && Index() > 0) owner_->Invalidate();
}

void ColumnHeader::SetText(std::string v) {
  if (text_ == v) return;
  text_ = std::move(v);
  Changed();
}

void ColumnHeader::SetWidth(double v) {
  if (v < 0) Raise(err::InvalidPropertyValue, "ColumnHeader.Width");
  if (width_ == v) return;
  width_ = v;
  Changed();
}

void ColumnHeader::SetAlignment(int v) {
  if (v < lvwColumnLeft || v > lvwColumnCenter) Raise(err::InvalidPropertyValue, "ColumnHeader.Alignment");
  if (alignment_ == v) return;
  alignment_ = v;
  Changed();
}

ColumnHeaders::Ptr ColumnHeaders::Add(int index, const std::string& key, const std::string& text, double width,
                                      int alignment) {
  if (alignment < lvwColumnLeft || alignment > lvwColumnCenter) Raise(err::InvalidPropertyValue, "ColumnHeaders.Add");
  auto column = std::make_shared<ColumnHeader>(&owner_);
  column->text_ = text;
  if (width >= 0) column->width_ = width;
  column->alignment_ = alignment;
  Insert(index, key, column);
  owner_.Invalidate();
  return column;
}

void ColumnHeaders::Removed(ColumnHeader& column) {
  column.owner_ = nullptr;
  owner_.Invalidate();
}

}  // namespace qor::forms
