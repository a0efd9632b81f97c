#pragma once
// What every element, attribute and information object of one message shares (library
// internal): the message document, the schema document and the message's ElementType index.

#include <memory>

#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Collection.h"

namespace qor {

struct MsgContext {
  dom::Document message;
  dom::Document schema;
  // "ElementType" nodes of the schema by name, letter case aside; never null.
  std::shared_ptr<Collection<dom::Node>> index = std::make_shared<Collection<dom::Node>>();
};

}  // namespace qor
