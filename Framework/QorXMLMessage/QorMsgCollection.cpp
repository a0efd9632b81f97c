#include "Framework/QorXMLMessage/QorMsgCollection.h"

#include "Framework/QorXMLMessage/QorMessage.h"
#include "Platform/Runtime/Conversions.h"

namespace qor {

namespace {

// The collection's own reading of an index: a number is a position, anything else a key.
template <class F>
auto WithIndex(const Variant& indexKey, F&& use) {
  if (indexKey.IsNumberValue()) return use(Collection<std::shared_ptr<QorMessage>>::Index(CLng(indexKey)));
  const std::string key = CStr(indexKey);
  return use(Collection<std::shared_ptr<QorMessage>>::Index(key));
}

}  // namespace

std::shared_ptr<QorMessage> QorMsgCollection::Add(const std::shared_ptr<QorMessage>& Msg, const std::string& Key) {
  if (Key.empty()) {
    messages_.Add(Msg);
  } else {
    messages_.Add(Msg, Key);
  }
  return Msg;
}

std::shared_ptr<QorMessage> QorMsgCollection::Message(const Variant& IndexKey) const {
  return WithIndex(IndexKey, [&](const auto& index) { return messages_.Item(index); });
}

void QorMsgCollection::Remove(const Variant& IndexKey) {
  WithIndex(IndexKey, [&](const auto& index) {
    messages_.Remove(index);
    return 0;
  });
}

std::vector<std::shared_ptr<QorMessage>> QorMsgCollection::NewEnum() const {
  std::vector<std::shared_ptr<QorMessage>> out;
  for (const auto& message : messages_) out.push_back(message);
  return out;
}

}  // namespace qor
