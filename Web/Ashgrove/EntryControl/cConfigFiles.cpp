#include "Web/Ashgrove/EntryControl/cConfigFiles.h"

#include <utility>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/ParseOptions.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"

#ifndef ASHGROVE_DATA_DIR
#define ASHGROVE_DATA_DIR "."
#endif

namespace qor::ashgrove {

namespace {

constexpr const char* kSource = "cConfigFiles.LoadConfigurations()";
constexpr std::string_view kSchemaPrefix = "x-schema:";

// The schema every reference of the text names: each "x-schema:" location and a
// "schemaURL" attribute must be the shipped schema's name exactly; anything else (another
// file, a folder, a URL) is refused before the text is parsed.
void CheckSchemaReferences(const std::string& text) {
  bool named = false;
  auto check = [&](size_t start) {
    const size_t end = text.find_first_of("\"'", start);
    const std::string location = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (location != cConfigFiles::kSchemaName) {
      Raise(ErrorIn(dom::kDomErrors, dom::err::SchemaUnavailable).From(kSource), location,
            "the screen configuration is validated only against AGVSchemas.xml of the control's data folder");
    }
    named = true;
  };
  for (size_t at = text.find(kSchemaPrefix); at != std::string::npos; at = text.find(kSchemaPrefix, at + 1)) {
    check(at + kSchemaPrefix.size());
  }
  constexpr std::string_view kSchemaUrl = "schemaURL=";
  for (size_t at = text.find(kSchemaUrl); at != std::string::npos; at = text.find(kSchemaUrl, at + 1)) {
    check(at + kSchemaUrl.size() + 1);
  }
  if (!named) {
    Raise(ErrorIn(dom::kDomErrors, dom::err::SchemaUnavailable).From(kSource), "",
          "the screen configuration names no schema");
  }
}

}  // namespace

std::string AshgroveDataFolder() { return ASHGROVE_DATA_DIR; }

cConfigFiles::cConfigFiles(std::string ProgramFolder) : folder_(std::move(ProgramFolder)) {}

std::string cConfigFiles::SchemaPath() const { return folder_ + "/" + kSchemaName; }

void cConfigFiles::Initialize(const std::string& data, bool& ok) { LoadConfigurations(data, ok); }

void cConfigFiles::LoadConfigurations(const std::string& data, bool& ok) {
  ok = false;
  try {
    CheckSchemaReferences(data);
    // The schema cache reads "x-schema:AGVSchemas.xml" from the data folder only.
    dom::ParseOptions options;
    options.validateOnParse = true;
    options.schemas = dom::SchemaCache(folder_);
    dom::Document document = dom::Document::Parse(data, options);
    document.Error().Raise();
    const dom::Node root = document.DocumentElement();
    dom::Node body;
    for (dom::Node n = root.IsNull() ? dom::Node() : root.FirstChild(); !n.IsNull(); n = n.NextSibling()) {
      if (n.Type() == dom::NodeType::Element) {
        body = n;
        break;
      }
    }
    if (root.LocalName() != "QorMessage" || body.IsNull() ||
        body.NamespaceURI() != std::string(kSchemaPrefix) + kSchemaName) {
      Raise(ErrorIn(dom::kDomErrors, dom::err::SchemaUnavailable).From(kSource), kSchemaName,
            "the screen configuration is no message of that schema");
    }
    screens_ = ScreenConfig(std::move(document), body);
    ok = true;
  } catch (const Error& e) {
    throw Error(e.Number(), e.Description(), kSource);
  }
}

}  // namespace qor::ashgrove
