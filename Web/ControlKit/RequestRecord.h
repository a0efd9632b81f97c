#pragma once
// RequestRecord: one request's record as a host sees it without the control's headers: its
// fields by name, as text. A control hands its host a RecordOf its own record.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::kit {

class RequestRecord {
 public:
  virtual ~RequestRecord() = default;
  // The fields not empty, zero or no, in the record's order, each with its value as text.
  virtual std::vector<std::pair<std::string, std::string>> Filled() const = 0;
  // The value of the field named name as text; error 5 when the record has no such field.
  virtual std::string Text(std::string_view name) const = 0;
  // Sets the field named name from text; error 5 for an unknown field, 13 for a number
  // field given no number.
  virtual void SetText(std::string_view name, const std::string& text) = 0;
  // Sets the field named name to a byte array of bytes; error 5 for an unknown field or one
  // that holds no Variant.
  virtual void SetBytes(std::string_view name, const std::string& bytes);
};

}  // namespace qor::kit
