#pragma once
// cNameValue: one field value of a record to store: the field (column) name and the value.
// A record is a collection of them keyed by the field name.

#include <string>

#include "Platform/Runtime/Collection.h"

namespace qor::ashgrove {

struct cNameValue {
  std::string Name;
  std::string Value;
};

using NameValueRecord = Collection<cNameValue>;

}  // namespace qor::ashgrove
