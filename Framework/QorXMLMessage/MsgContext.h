#pragma once
// What every element, attribute and information object of one message shares (library
// internal): the message document, the schema document and the message's ElementType index.

#include <memory>

#include "Platform/Dom/Document.h"
#include "Platform/Runtime/Collection.h"

namespace qor {

struct MsgContext {
  // Null handles until the message is made: an empty document costs a tree of its own, and
  // every loaded message would make two only to replace them.
  dom::Document message{dom::Node()};
  dom::Document schema{dom::Node()};
  // "ElementType" nodes of the schema by name, letter case aside; never null.
  std::shared_ptr<Collection<dom::Node>> index;

  // An empty index.
  MsgContext() : index(std::make_shared<Collection<dom::Node>>()) {}
  // The index given (not null): a message made makes its own context with the index it takes,
  // without an empty one first.
  explicit MsgContext(std::shared_ptr<Collection<dom::Node>> given) : index(std::move(given)) {}
};

}  // namespace qor
