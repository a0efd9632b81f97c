#pragma once
// One filled field of a request record as the host sees it: its name and its value as text.

#include <string>
#include <vector>

namespace qor::host {

struct RequestField {
  std::string Name;
  std::string Value;
};

// The filled fields of one request, in the record's order.
using RequestFields = std::vector<RequestField>;

// The value of the field named name; empty when the request did not fill it.
const std::string& FieldValue(const RequestFields& fields, const std::string& name);

}  // namespace qor::host
