#include "Framework/QorXMLMessage/QorMessage.h"

#include <unistd.h>

#include <cstdlib>

#include "Framework/QorXMLMessage/Internal/FolderSettingsHold.h"
#include "Framework/QorXMLMessage/Internal/MsgFolders.h"
#include "Framework/QorXMLMessage/Internal/MsgHeader.h"
#include "Framework/QorXMLMessage/Internal/MsgIndexCache.h"
#include "Framework/QorXMLMessage/Internal/MsgSchema.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "Platform/System/Folders.h"

namespace qor {

namespace {

// The first element child of node; null when none.
dom::Node FirstElement(const dom::Node& node) {
  for (dom::Node child = node.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
    if (child.Type() == dom::NodeType::Element) return child;
  }
  return {};
}

// A temporary file made safely (mode 0600, a name no one else holds), removed when it goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& contents) {
    // The platform's name form (prefix "MSG", extension ".tmp") with a random part.
    std::string name = sys::Folders::GetTempPath() + "MSGXXXXXX.tmp";
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) Raise(err::PathFileAccessError);
    close(fd);
    path_ = name;
    TextFile::WriteAllText(path_, contents);
  }
  ~TemporaryFile() { unlink(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Refuses what file names may not hold; the header stays as it was.
void CheckNameCharacters(const std::string& value, const char* label) {
  for (unsigned char c : value) {
    if (c < 32 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos)
      RaiseMsgError(qorMsgErrorInvalidMsgType, {label});
  }
}

}  // namespace

void QorMessage::CheckInitialized() const {
  if (!initialized_) RaiseMsgError(qorMsgErrorNotInitialized);
}

std::shared_ptr<const MsgContext> QorMessage::Context() const {
  if (context_) return context_;
  static const std::shared_ptr<const MsgContext> empty = std::make_shared<const MsgContext>();
  return empty;
}

void QorMessage::Adopt(const dom::Document& document, const dom::Node& body) {
  rootNode_ = document.DocumentElement();
  // A body without its schema leaves the message holding the document without a schema, as
  // it stood when the failure was found.
  auto unschemed = [&] {
    auto context = std::make_shared<MsgContext>();
    context->message = document;
    context_ = context;
  };
  // The body's schema is in the document's cache once validation has read it.
  try {
    document.Schemas().Resolve(body.NamespaceURI());
  } catch (const Error& e) {
    unschemed();
    RaiseMsgError(qorMsgErrorLoadingSchema, {e.Number(), e.Description(), 0, 0, body.NamespaceURI()});
  }
  bodyDefinition_ = dom::XdrNode(body).Definition();
  if (bodyDefinition_.IsNull()) {
    unschemed();
    RaiseMsgError(qorMsgErrorNoSchema);
  }
  const dom::Document schema = bodyDefinition_.OwnerDocument();
  MsgSchema::IndexRef index;
  try {
    index = indexCache_ ? indexCache_->IndexOf(schema) : MsgSchema::BuildElementTypeIndex(schema);
  } catch (const Error&) {
    unschemed();
    context_->schema = schema;
    throw;
  }
  auto context = std::make_shared<MsgContext>(std::move(index));
  context->message = document;
  context->schema = schema;
  context_ = context;
  rootElement_ = QorMsgElement::Make(body, bodyDefinition_, context_);
}

void QorMessage::InitMessage(const std::string& SchemaURL, const std::string& RootElementName) {
  const std::string location = MsgFolders::ResolveSchemaLocation(SchemaURL);
  // The caller names its schema; one of the schema folder is found without regard to case.
  std::string path = location;
  try {
    path = dom::SchemaCache::LocateSchemaFile(MsgFolders::SchemaCacheFolder(), location);
  } catch (const Error&) {
  }
  const dom::Document schema = dom::Document::Load(path);
  if (schema.Error().Failed()) RaiseMsgParseError(qorMsgErrorLoadingSchema, schema.Error());
  auto context = std::make_shared<MsgContext>(MsgSchema::BuildElementTypeIndex(schema));
  context->schema = schema;
  context_ = context;
  const dom::Node bodyType = MsgSchema::ChooseBodyType(*context->index, schema, RootElementName);

  dom::Document built;
  built.AppendChild(MsgSchema::BuildMinimalElement(built, {}, bodyType, *context->index, location));
  MsgHeader::BuildHeader(built, SchemaURL);

  // Read back from its own text with validation, against the schema just read (which need not
  // lie in the schema folder: the caller named it).
  const std::string ns = MsgHeader::kSchemaPrefix + LCase(location);
  dom::ParseOptions options;
  options.validateOnParse = true;
  options.schemas = dom::SchemaCache(MsgFolders::SchemaCacheFolder());
  try {
    options.schemas.Add(ns, schema);
  } catch (const Error& e) {
    RaiseMsgError(qorMsgErrorLoadingSchema, {e.Number(), e.Description(), 0, 0, location});
  }
  const dom::Document document = dom::Document::Parse(built.Xml(), options);
  if (document.Error().Failed()) RaiseMsgParseError(qorMsgErrorLoadingSchema, document.Error());
  Adopt(document, FirstElement(document.DocumentElement()));
  initialized_ = true;
}

void QorMessage::InitMessageFromString(const std::string& SchemaString, const std::string& RootElementName) {
  const TemporaryFile file(SchemaString + "\r\n");
  InitMessage(file.Path(), RootElementName);
}

void QorMessage::LoadPrepared(const std::string& text, const std::string& schemaName) {
  dom::ParseOptions options;
  options.validateOnParse = true;
  options.schemas = schemaCache_.IsNull() ? dom::SchemaCache(MsgFolders::SchemaCacheFolder()) : schemaCache_;
  dom::Document document = dom::Document::Parse(text, options);
  if (document.Error().Failed()) RaiseMsgParseError(qorMsgErrorLoadingXML, document.Error());
  // The header made whole holds every attribute a message's header must have (CheckHeader
  // would find nothing missing).
  MsgHeader::BuildHeader(document, schemaName);
  const dom::Node body = FirstElement(document.DocumentElement());
  if (body.IsNull() || body.NamespaceURI().find(MsgHeader::kSchemaPrefix) == std::string::npos)
    RaiseMsgError(qorMsgErrorNoSchema);
  Adopt(document, body);
  initialized_ = true;
}

void QorMessage::LoadMessage(const std::string& MsgURL) {
  const MsgFolders::FolderSettingsHold hold;  // one reading of the folders for the whole load
  std::string text;
  const std::string schemaName =
      MsgHeader::PrepareMessageText(MsgFolders::ResolveMessageLocation(MsgURL), text, false, defaultSchema_, &schemaCache_);
  LoadPrepared(text, schemaName);
}

void QorMessage::LoadMessageFromString(const std::string& MsgString) {
  const MsgFolders::FolderSettingsHold hold;  // one reading of the folders for the whole load
  std::string text;
  const std::string schemaName = MsgHeader::PrepareMessageText(MsgString, text, true, defaultSchema_, &schemaCache_);
  LoadPrepared(text, schemaName);
}

void QorMessage::LoadMessageFromElement(const QorMsgElement& Element) {
  const dom::Document document(Element.Node().OwnerDocument().CloneNode(true));
  const dom::Node root = document.DocumentElement();
  if (root.IsNull() || root.LocalName() != MsgHeader::kEnvelope) RaiseMsgError(qorMsgErrorInvalidMessage);
  const dom::Node body = Element.Node().CloneNode(true);
  const dom::Node old = FirstElement(root);
  if (!old.IsNull()) root.RemoveChild(old);
  root.AppendChild(body);
  root.SetAttribute("uniqueID", MsgHeader::NewUniqueID());
  root.SetAttribute("timeStamp", MsgHeader::RegionalStamp());
  root.SetAttribute("msgType", body.LocalName());
  root.SetAttribute("subType", "");
  Adopt(document, body);
  initialized_ = true;
}

std::string QorMessage::XML() const {
  CheckInitialized();
  std::string location;
  return "<?xml version=\"1.0\" encoding=\"" + Encoding() + "\"?>" +
         MsgHeader::NamespacesToRefForm(rootNode_.Xml(), location, "");
}

void QorMessage::SaveMessage(const std::string& Destination) {
  const std::string text = XML();
  TextFile::WriteAllText(MsgFolders::ResolveMessageLocation(Destination), text + "\r\n");
}

std::shared_ptr<QorMessage> QorMessage::CloneMessage() const {
  CheckInitialized();
  auto clone = std::make_shared<QorMessage>();
  const dom::Document document(context_->message.CloneNode(true));
  clone->Adopt(document, FirstElement(document.DocumentElement()));
  clone->initialized_ = true;
  return clone;
}

std::shared_ptr<QorMsgElement> QorMessage::RootElement() const {
  CheckInitialized();
  return rootElement_;
}

std::string QorMessage::RootNamespace() const {
  CheckInitialized();
  return FirstElement(rootNode_).NamespaceURI();
}

std::string QorMessage::RootSchemaURL() const { return RootNamespace().substr(std::string_view(MsgHeader::kSchemaPrefix).size()); }

std::string QorMessage::Header(const char* name) const {
  CheckInitialized();
  return rootNode_.GetAttribute(name);
}

void QorMessage::SetHeader(const char* name, const std::string& value) {
  CheckInitialized();
  if (rootNode_.HasAttribute(name)) rootNode_.SetAttribute(name, value);
}

std::string QorMessage::Version() const { return Header("version"); }
void QorMessage::SetVersion(const std::string& value) { SetHeader("version", value); }
std::string QorMessage::MsgType() const { return Header("msgType"); }
void QorMessage::SetMsgType(const std::string& value) {
  CheckInitialized();
  CheckNameCharacters(value, "MsgType");
  SetHeader("msgType", value);
}
std::string QorMessage::SubType() const { return Header("subType"); }
void QorMessage::SetSubType(const std::string& value) {
  CheckInitialized();
  CheckNameCharacters(value, "SubType");
  SetHeader("subType", value);
}
Date QorMessage::TimeStamp() const {
  Date stamp;
  return TryParseDate(Header("timeStamp"), stamp) ? stamp : Clock::Now();
}
std::string QorMessage::UniqueID() const { return Header("uniqueID"); }
std::string QorMessage::SchemaFile() const { return Header("schemaURL"); }
std::string QorMessage::SchemaPath() const { return MsgFolders::ResolveSchemaLocation(""); }
std::string QorMessage::MsgPath() const { return MsgFolders::ResolveMessageLocation(""); }
int32_t QorMessage::DeliveryOptions() const { return CLng(Variant(Header("deliveryOptions"))); }
void QorMessage::SetDeliveryOptions(int32_t value) { SetHeader("deliveryOptions", std::to_string(value)); }
int32_t QorMessage::DeliveryResult() const { return CLng(Variant(Header("deliveryResult"))); }
void QorMessage::SetDeliveryResult(int32_t value) { SetHeader("deliveryResult", std::to_string(value)); }
std::string QorMessage::Tag() const { return Header("tag"); }
void QorMessage::SetTag(const std::string& value) { SetHeader("tag", value); }
std::string QorMessage::Class() const { return Header("class"); }
void QorMessage::SetClass(const std::string& value) { SetHeader("class", value); }
std::string QorMessage::Encoding() const { return Header("encoding"); }
void QorMessage::SetEncoding(const std::string& value) { SetHeader("encoding", value); }

}  // namespace qor
