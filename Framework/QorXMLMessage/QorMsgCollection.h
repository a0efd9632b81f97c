#pragma once
// QorMsgCollection: a list of messages for callers, in insertion order from position 1, with
// optional unique keys compared without regard to letter case.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMessage;

class QorMsgCollection : public Object {
 public:
  std::string TypeName() const override { return "QorMsgCollection"; }

  // Appends Msg, under Key when it is not empty; a key already used raises 457. Answers Msg.
  std::shared_ptr<QorMessage> Add(const std::shared_ptr<QorMessage>& Msg, const std::string& Key = {});
  // The message at a position or under a key (the collection's 5 and 9 when there is none).
  std::shared_ptr<QorMessage> Message(const Variant& IndexKey) const;
  int32_t Count() const { return messages_.Count(); }
  // Removes the entry at a position or under a key (5 or 9 when there is none).
  void Remove(const Variant& IndexKey);
  // The messages in order.
  std::vector<std::shared_ptr<QorMessage>> NewEnum() const;

 private:
  Collection<std::shared_ptr<QorMessage>> messages_;
};

}  // namespace qor
