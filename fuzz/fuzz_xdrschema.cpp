// Loads arbitrary bytes as an XDR schema and validates small fixed documents against it: one
// with fixed names, and for the schema's own element types one document each whose root holds
// one element of every type. What validation accepts must read as typed values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Dom/XdrSchema.h"
#include "Platform/Dom/XdrValidator.h"
#include "Platform/Runtime/Error.h"

namespace {

using qor::dom::Document;
using qor::dom::Node;
using qor::dom::NodeType;
using qor::dom::XdrNode;

constexpr const char* kNs = "x-schema:fuzz.xml";

// Every element and attribute of a valid document has a readable typed value.
void CheckTypedValues(const Node& n) {
  if (n.Type() == NodeType::Element) {
    for (std::size_t i = 0; i < n.AttributeCount(); ++i) {
      try {
        (void)XdrNode(n.AttributeAt(i)).TypedValue();
      } catch (const qor::Error&) {
        std::abort();  // validation accepted a value that does not read
      }
    }
    try {
      (void)XdrNode(n).TypedValue();
    } catch (const qor::Error&) {
      std::abort();
    }
  }
  for (Node c = n.FirstChild(); c; c = c.NextSibling()) CheckTypedValues(c);
}

void Validate(const std::string& text, const qor::dom::SchemaCache& cache) {
  Document doc = Document::Parse(text, qor::dom::ParseOptions{true, cache});
  Document plain = Document::Parse(text, qor::dom::ParseOptions{false, cache});
  if (plain.Error().Failed()) return;
  // Validation on parse and explicit validation agree.
  if (qor::dom::XdrValidator::Validate(plain).errorCode != doc.Error().errorCode) std::abort();
  if (!doc.Error().Failed()) CheckTypedValues(doc.DocumentElement());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Document schemaDoc = Document::Parse(text);
  if (schemaDoc.Error().Failed()) return 0;
  qor::dom::XdrSchema schema;
  try {
    schema = qor::dom::XdrSchema::Compile(schemaDoc);
  } catch (const qor::Error&) {
    return 0;
  }
  qor::dom::SchemaCache cache;
  cache.Add(kNs, schema);
  Validate("<r xmlns=\"x-schema:fuzz.xml\" a=\"1\" e=\"x\" i=\"k\" f=\"k\">\n<a>1</a><b>x</b><c a=\"2\"/>text<a/></r>", cache);
  std::vector<std::string> names = schema.ElementTypeNames();
  if (names.size() > 12) names.resize(12);
  std::string children;
  for (const std::string& n : names) children += "<" + n + ">1</" + n + ">";
  for (const std::string& n : names) {
    Validate("<" + n + " xmlns=\"x-schema:fuzz.xml\">" + children + "</" + n + ">", cache);
    Validate("<" + n + " xmlns=\"x-schema:fuzz.xml\"/>", cache);
  }
  return 0;
}
