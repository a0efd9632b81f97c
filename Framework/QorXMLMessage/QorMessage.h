#pragma once
// QorMessage: a schema-validated XML message, the envelope "QorMessage" with its header
// attributes around one body element valid against an XDR schema. It starts a new message
// from a schema, loads one from a file, a text or another message's element, gives its body
// as a QorMsgElement, exposes the header as properties, writes itself as text or to a file and
// copies itself.
//
// Schemas: a message started from a schema reads that schema file (the caller names it);
// loaded text may name schemas of the schema folder only (SchemaPath), and loading reads them
// from there. Errors are the library's (QorMsgErrors.h) as each member says.

#include <cstdint>
#include <memory>
#include <string>

#include "Framework/QorXMLMessage/MsgContext.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorMsgElement;
class MsgIndexCache;

class QorMessage : public Object {
 public:
  std::string TypeName() const override { return "QorMessage"; }

  // Starts a new message from the schema SchemaURL names (a short name in the schema folder,
  // or a location) with a minimal body of the type RootElementName (the schema's last
  // top-level type when empty) and a new header. qorMsgErrorLoadingSchema when the schema does
  // not load or the built message does not validate; the schema reader's errors.
  void InitMessage(const std::string& SchemaURL, const std::string& RootElementName = {});
  // The same with the schema given as text (kept in a private temporary file while it runs).
  void InitMessageFromString(const std::string& SchemaString, const std::string& RootElementName = {});
  // Loads a message file (a short name in the message folder, or a location), validated.
  // qorMsgErrorLoadingXML when it does not parse or validate; qorMsgErrorNoSchema,
  // qorMsgErrorInvalidMessage and qorMsgErrorLoadingSchema of the text's rewriting and header.
  void LoadMessage(const std::string& MsgURL);
  // The same with the message given as text.
  void LoadMessageFromString(const std::string& MsgString);
  // A message whose body is a copy of Element, with a new identity: uniqueID, timeStamp (in
  // the regional form), msgType the element's name, subType empty; the rest of the header is
  // its message's.
  void LoadMessageFromElement(const QorMsgElement& Element);
  // Writes XML() and CR LF to the file Destination names in the message folder (or a location).
  void SaveMessage(const std::string& Destination);
  // A copy with its own documents and the same header.
  std::shared_ptr<QorMessage> CloneMessage() const;
  // The body; the same object until the next init or load.
  std::shared_ptr<QorMsgElement> RootElement() const;
  // The XML declaration with the message's encoding, then the envelope with its schema
  // namespaces in the ref form.
  std::string XML() const;

  // Header attributes (qorMsgErrorNotInitialized before an init or load).
  std::string Version() const;
  void SetVersion(const std::string& value);
  std::string MsgType() const;
  // Refuses the characters file names may not hold and codes 0 to 31 (qorMsgErrorInvalidMsgType).
  void SetMsgType(const std::string& value);
  std::string SubType() const;
  void SetSubType(const std::string& value);
  // "timeStamp" read as a date (builder's or regional form); the current time when it is empty
  // or not a date.
  Date TimeStamp() const;
  std::string UniqueID() const;
  std::string SchemaFile() const;
  // The schema and message folders with their closing separator (on any message).
  std::string SchemaPath() const;
  std::string MsgPath() const;
  // The schema of loaded text that names none (on any message).
  const std::string& DefaultSchemaURL() const { return defaultSchema_; }
  void SetDefaultSchemaURL(const std::string& value) { defaultSchema_ = value; }
  // The delivery attributes as numbers; 13 when the text is empty or not a number.
  int32_t DeliveryOptions() const;
  void SetDeliveryOptions(int32_t value);
  int32_t DeliveryResult() const;
  void SetDeliveryResult(int32_t value);
  std::string Tag() const;
  void SetTag(const std::string& value);
  std::string Class() const;
  void SetClass(const std::string& value);
  std::string Encoding() const;
  void SetEncoding(const std::string& value);

  // --- library-internal -----------------------------------------------------------------
  // The cache loaded messages take their schemas from (the factory's).
  void SetSchemaCache(const dom::SchemaCache& cache) { schemaCache_ = cache; }
  // Where the message finds its schema's ElementType index (the factory's); without one, it
  // builds the index itself.
  void SetIndexCache(std::shared_ptr<MsgIndexCache> cache) { indexCache_ = std::move(cache); }
  // The body's namespace, and that namespace without its "x-schema:" prefix.
  std::string RootNamespace() const;
  std::string RootSchemaURL() const;
  const dom::Node& RootNode() const { return rootNode_; }
  // What the message's objects share; before an init or load, an empty context.
  std::shared_ptr<const MsgContext> Context() const;

 private:
  void CheckInitialized() const;
  std::string Header(const char* name) const;
  void SetHeader(const char* name, const std::string& value);
  // Parses prepared message text and makes it this message (LoadMessage's steps 3 to 8).
  void LoadPrepared(const std::string& text, const std::string& schemaName);
  // Takes a document whose envelope holds a validated body as this message.
  void Adopt(const dom::Document& document, const dom::Node& body);

  std::shared_ptr<MsgContext> context_;  // made by an init or load (see Context())
  dom::Node rootNode_;
  dom::Node bodyDefinition_;
  std::shared_ptr<QorMsgElement> rootElement_;
  std::string defaultSchema_;
  dom::SchemaCache schemaCache_ = dom::SchemaCache::Null();
  std::shared_ptr<MsgIndexCache> indexCache_;
  bool initialized_ = false;
};

}  // namespace qor
