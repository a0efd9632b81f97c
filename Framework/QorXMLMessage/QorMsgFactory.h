#pragma once
// QorMsgFactory: makes messages for callers that make many. Loaded messages share one schema
// cache (a schema is read once per namespace), and new messages are copies of one template per
// schema and body type, each with a fresh uniqueID and timeStamp.

#include <memory>
#include <string>

#include "Platform/Dom/SchemaCache.h"
#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMessage;
class MsgIndexCache;

class QorMsgFactory : public Object {
 public:
  QorMsgFactory();
  std::string TypeName() const override { return "QorMsgFactory"; }

  // A message loaded from a file (QorMessage::LoadMessage) with the cached schemas.
  std::shared_ptr<QorMessage> GenerateMessage(const std::string& MsgURL);
  // A copy of the template of SchemaURL and RootElementName (built on first use with
  // QorMessage::InitMessage) with a new uniqueID and the current time in the regional form.
  std::shared_ptr<QorMessage> GenerateNewMsg(const std::string& SchemaURL, const std::string& RootElementName = {});
  // A message loaded from text (QorMessage::LoadMessageFromString) with the cached schemas.
  std::shared_ptr<QorMessage> GenerateMessageFromString(const std::string& MsgString);
  // Forgets every cached schema and template; messages made before keep working.
  void ClearCache();

  // --- library-internal -----------------------------------------------------------------
  const dom::SchemaCache& SchemaCache() const { return cache_; }
  int32_t TemplateCount() const { return templates_.Count(); }

 private:
  std::shared_ptr<QorMessage> Generated(const std::shared_ptr<QorMessage>& message);

  dom::SchemaCache cache_ = dom::SchemaCache::Null();
  Collection<std::shared_ptr<QorMessage>> templates_;
  // The ElementType indexes of the cached schemas, shared by the messages loaded here.
  std::shared_ptr<MsgIndexCache> indexes_;
};

}  // namespace qor
