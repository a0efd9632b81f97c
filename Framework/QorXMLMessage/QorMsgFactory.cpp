#include "Framework/QorXMLMessage/QorMsgFactory.h"

#include "Framework/QorXMLMessage/Internal/MsgFolders.h"
#include "Framework/QorXMLMessage/Internal/MsgHeader.h"
#include "Framework/QorXMLMessage/Internal/MsgIndexCache.h"
#include "Framework/QorXMLMessage/QorMessage.h"

namespace qor {

QorMsgFactory::QorMsgFactory() { ClearCache(); }

void QorMsgFactory::ClearCache() {
  cache_ = dom::SchemaCache(MsgFolders::SchemaCacheFolder());
  templates_ = Collection<std::shared_ptr<QorMessage>>();
  indexes_ = std::make_shared<MsgIndexCache>();
}

std::shared_ptr<QorMessage> QorMsgFactory::Generated(const std::shared_ptr<QorMessage>& message) {
  const std::string ns = message->RootNamespace();
  if (cache_.Get(ns).IsNull()) cache_.Add(ns, message->RootSchemaURL());
  return message;
}

std::shared_ptr<QorMessage> QorMsgFactory::GenerateMessage(const std::string& MsgURL) {
  auto message = std::make_shared<QorMessage>();
  message->SetSchemaCache(cache_);
  message->SetIndexCache(indexes_);
  message->LoadMessage(MsgURL);
  return Generated(message);
}

std::shared_ptr<QorMessage> QorMsgFactory::GenerateMessageFromString(const std::string& MsgString) {
  auto message = std::make_shared<QorMessage>();
  message->SetSchemaCache(cache_);
  message->SetIndexCache(indexes_);
  message->LoadMessageFromString(MsgString);
  return Generated(message);
}

std::shared_ptr<QorMessage> QorMsgFactory::GenerateNewMsg(const std::string& SchemaURL,
                                                          const std::string& RootElementName) {
  const std::string key = SchemaURL + "\\\\\\\\" + RootElementName;
  if (!templates_.Exists(key)) {
    auto made = std::make_shared<QorMessage>();
    made->InitMessage(SchemaURL, RootElementName);
    templates_.Add(made, key);
  }
  std::shared_ptr<QorMessage> copy = templates_.Item(key)->CloneMessage();
  copy->RootNode().SetAttribute("timeStamp", MsgHeader::RegionalStamp());
  copy->RootNode().SetAttribute("uniqueID", MsgHeader::NewUniqueID());
  return copy;
}

}  // namespace qor
