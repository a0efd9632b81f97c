#pragma once
// The data carried by a drag and drop session (and what the clipboard holds): one
// value per format, formats being the standard numbers (vbCFText) or numbers
// registered by name (Clipboard::RegisterFormat). A format may be declared without
// data; asking for its data then raises the drag source's OLESetData first, so the
// source can render it late.

#include <map>
#include <optional>
#include <vector>

#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class Control;

// Error 461 "Specified format doesn't match format of data": GetData of a format the
// object does not hold.

class DataObject {
 public:
  DataObject() = default;
  // Removes every format and its data.
  void Clear();
  // Stores data under format (vbCFText when omitted). Empty data only declares the
  // format. A format of 0 is error 5.
  void SetData(const Variant& data = {}, std::optional<int> format = {});
  // The data stored under format; a declared format is rendered by the source's
  // OLESetData first. Error 461 when the format is absent or still has no data.
  Variant GetData(int format);
  // True when the format is held (with data or declared).
  bool GetFormat(int format) const;
  // The held formats in the order they were first set.
  std::vector<int> Formats() const { return order_; }

  // The drag source whose OLESetData renders declared formats (nullptr: none).
  void SetSource(Control* source) { source_ = source; }
  Control* Source() const { return source_; }
  // Whether a drag and drop session of this program made the object (data from elsewhere
  // is not).
  bool Own() const { return own_; }

 private:
  std::map<int, Variant> data_;
  std::vector<int> order_;
  Control* source_ = nullptr;
  bool own_ = false;

  friend class UserInput;
  void MarkOwn() { own_ = true; }
};

}  // namespace qor::forms
