// Arbitrary text loaded as a bus message against a fixed schema. A load either fails with a
// numbered error or gives a message whose schema lies in the schema folder, whose text loads
// again to the same text, and whose elements and attributes can all be read (reads may fail
// with numbered errors only).

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Framework/QorRegistry/QorRegistry.h"
#include "Framework/QorXMLMessage/QorMessage.h"
#include "Framework/QorXMLMessage/QorMsgAttribute.h"
#include "Framework/QorXMLMessage/QorMsgAttributes.h"
#include "Framework/QorXMLMessage/QorMsgElement.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/System/Folders.h"
#include "fuzz/FuzzFiles.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* kSchema = R"(<?xml version="1.0"?>
<Schema name="Fuzz" xmlns="urn:schemas-microsoft-com:xml-data" xmlns:dt="urn:schemas-microsoft-com:datatypes">
  <AttributeType name="status" dt:type="enumeration" dt:values="red green blue"/>
  <AttributeType name="count" dt:type="int"/>
  <ElementType name="Id" content="textOnly" dt:type="int"/>
  <ElementType name="Name" content="textOnly" dt:maxLength="20"/>
  <ElementType name="Blob" content="textOnly" dt:type="bin.base64"/>
  <ElementType name="When" content="textOnly" dt:type="dateTime"/>
  <ElementType name="Cash" content="textOnly"/>
  <ElementType name="Card" content="textOnly"/>
  <ElementType name="Line" content="eltOnly" order="seq">
    <attribute type="count"/>
    <element type="Id"/>
    <element type="Name" minOccurs="0"/>
  </ElementType>
  <ElementType name="Note" content="mixed">
    <element type="Name" minOccurs="0" maxOccurs="*"/>
  </ElementType>
  <ElementType name="Order" content="eltOnly" order="many">
    <attribute type="status" default="green"/>
    <element type="Id"/>
    <element type="Line" minOccurs="0" maxOccurs="*"/>
    <element type="Note" minOccurs="0"/>
    <element type="Blob" minOccurs="0"/>
    <element type="When" minOccurs="0"/>
    <group order="one" minOccurs="0">
      <element type="Cash"/>
      <element type="Card"/>
    </group>
  </ElementType>
</Schema>
)";

// The process's settings folder, whose schema folder holds the fixed schema.
const std::string& SchemaFolder() {
  static const std::string folder = [] {
    const std::string root = qor::fuzz::Folder("fuzz_xmlmessage");
    qor::sys::Folders::SetSettingsFolder(root + "/settings");
    const std::string schemas = root + "/schemas/";
    std::filesystem::create_directories(schemas);
    qor::fuzz::WriteFile(schemas + "Fuzz.xml", kSchema);
    // A file beside the folder that a location leading out of it would reach.
    qor::fuzz::WriteFile(root + "/Outside.xml", kSchema);
    qor::QorRegistry reg;
    reg.SetApplicationID("QorXMLMessageLib");
    reg.PutSetting("", "SchemaPath", qor::Variant(schemas));
    return schemas;
  }();
  return folder;
}

// An encoding name as an XML declaration may carry it.
bool IsEncodingName(const std::string& name) {
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

// Reads everything a caller can read of an element; numbered errors are answers.
void Walk(qor::QorMsgElement& element, int depth) {
  if (depth > 64) return;
  auto info = element.Info();
  info->Name();
  info->DataType();
  try {
    info->MaxOccurrences();
    if (info->CanHaveValue()) {
      element.Value();
      element.TextValue();
    }
  } catch (const qor::Error&) {
  }
  try {
    element.CurrentGroup();
    element.GroupNumber();
    auto attributes = element.Attributes();
    for (int32_t i = 1; i <= attributes->Count(); ++i) {
      try {
        attributes->Attrib(qor::Variant(i))->Value();
      } catch (const qor::Error&) {
      }
    }
  } catch (const qor::Error&) {
  }
  for (int32_t i = 1; i <= element.Count(); ++i) Walk(*element.ChildElements(qor::Variant(i)), depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = SchemaFolder();
  const std::string text(reinterpret_cast<const char*>(data), size);
  qor::QorMessage msg;
  msg.SetDefaultSchemaURL("Fuzz");
  try {
    msg.LoadMessageFromString(text);
  } catch (const qor::Error&) {
    return 0;
  }
  // The schema came from the schema folder, whatever the text named.
  const std::string location = msg.RootSchemaURL();
  Check(qor::TextEquals(location.substr(0, folder.size()), folder));
  Check(location.find('/', folder.size()) == std::string::npos);
  Walk(*msg.RootElement(), 0);
  // The message's own text loads again to itself, when its declaration can name its encoding
  // (the header's "encoding" is free text, which the declaration carries as it stands).
  if (!IsEncodingName(msg.Encoding())) return 0;
  const std::string xml = msg.XML();
  qor::QorMessage again;
  again.LoadMessageFromString(xml);
  Check(again.XML() == xml);
  return 0;
}
