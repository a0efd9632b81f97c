#include "Framework/QorXMLMessage/Internal/MsgHeader.h"

#include <algorithm>
#include <array>

#include "Framework/QorXMLMessage/Internal/MsgFolders.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Platform/Dom/AttributeNames.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::MsgHeader {

namespace {

constexpr std::string_view kDeclaration = "xmlns=\"";
constexpr std::string_view kLegacyStart = "<KVRMessage";
constexpr std::string_view kLegacyEnd = "KVRMessage>";

bool StartsAt(const std::string& text, size_t at, std::string_view prefix) {
  return text.compare(at, prefix.size(), prefix) == 0;
}

// The one character before a rewritten declaration becomes a blank.
void BlankBefore(std::string& text, size_t at) {
  if (at > 0) text[at - 1] = ' ';
}

// The body element: the document element, or the envelope's first child element.
dom::Node BodyOf(const dom::Document& document) {
  dom::Node root = document.DocumentElement();
  if (root.IsNull() || root.LocalName() != kEnvelope) return root;
  for (dom::Node child = root.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
    if (child.Type() == dom::NodeType::Element) return child;
  }
  return {};
}

// Step 1 of the output form: text without a declaration gets "ref-schema:" on its body.
std::string AddRefNamespace(const std::string& text, std::string& location, const std::string& defaultSchema) {
  if (defaultSchema.empty()) RaiseMsgError(qorMsgErrorNoSchema);
  dom::Document document = dom::Document::Parse(text);
  if (document.Error().Failed()) RaiseMsgParseError(qorMsgErrorLoadingXML, document.Error());
  dom::Node body = BodyOf(document);
  if (body.IsNull()) RaiseMsgError(qorMsgErrorLoadingXML, {-1, "Required root element is missing.", 1, 1, text});
  body.SetAttribute("xmlns", kRefPrefix);
  location = MsgFolders::ResolveSchemaLocation(defaultSchema);
  // The platform writes an empty default declaration on the body's unqualified descendants;
  // they are to take the body's namespace.
  return Replace(document.Xml(), " xmlns=\"\"", "");
}

}  // namespace

std::string NowStamp() { return Format(Variant(Clock::Now()), "yyyy-mm-dd hh:nn:ss"); }

std::string RegionalStamp() {
  const Date now = Clock::Now();
  return ShortDateText(now) + " " + LongTimeText(now);
}

std::string NewUniqueID() { return NewGuidText(); }

void BuildHeader(dom::Document& document, const std::string& schemaName) {
  dom::Node root = document.DocumentElement();
  std::string typeName = kEnvelope;
  if (root.IsNull() || root.LocalName() != kEnvelope) {
    dom::Node envelope = document.CreateElement(kEnvelope);
    if (!root.IsNull()) {
      typeName = root.LocalName();
      document.RemoveChild(root);
      envelope.AppendChild(root);
    }
    document.AppendChild(envelope);
    root = envelope;
  }
  // The header's order with each fixed default; the others (null) are made only for a header
  // that lacks them: a loaded message has them all, and an identifier costs a draw of random
  // bytes.
  static constexpr std::array<std::pair<std::string_view, const char*>, 11> kDefaults = {{
      {"version", "1.0.0"},
      {"msgType", nullptr},
      {"uniqueID", nullptr},
      {"subType", ""},
      {"timeStamp", nullptr},
      {"schemaURL", nullptr},
      {"deliveryOptions", "0"},
      {"deliveryResult", "0"},
      {"tag", ""},
      {"class", nullptr},
      {"encoding", "iso-8859-1"},
  }};
  // The root's attributes are walked once for all the header's names, instead of once a name.
  static constexpr std::array<std::string_view, kDefaults.size()> kNames = [] {
    std::array<std::string_view, kDefaults.size()> names{};
    for (std::size_t k = 0; k < kDefaults.size(); ++k) names[k] = kDefaults[k].first;
    return names;
  }();
  std::array<bool, kDefaults.size()> present{};
  dom::AttributeNames::Present(root, kNames, present);
  for (std::size_t k = 0; k < kDefaults.size(); ++k) {
    if (present[k]) continue;
    const auto& [name, fixed] = kDefaults[k];
    const std::string value = fixed                  ? std::string(fixed)
                              : name == "uniqueID"   ? NewUniqueID()
                              : name == "timeStamp"  ? NowStamp()
                              : name == "schemaURL"  ? schemaName
                                                     : typeName;
    root.SetAttribute(name, value);
  }
}

void CheckHeader(const dom::Document& document) {
  const dom::Node root = document.DocumentElement();
  if (root.IsNull() || root.LocalName() != kEnvelope) RaiseMsgError(qorMsgErrorInvalidMessage);
  static const char* kRequired[] = {"version",   "msgType",         "uniqueID", "subType", "timeStamp",
                                    "schemaURL", "deliveryOptions", "tag",      "class",   "deliveryResult"};
  for (const char* name : kRequired) {
    if (!root.HasAttribute(name)) RaiseMsgError(qorMsgErrorInvalidMessage);
  }
}

std::string NamespacesToRefForm(std::string text, std::string& location, const std::string& defaultSchema) {
  size_t at = text.find(kDeclaration);
  if (at == std::string::npos) return AddRefNamespace(text, location, defaultSchema);
  bool first = true;
  while (at != std::string::npos) {
    const size_t value = at + kDeclaration.size();
    if (StartsAt(text, value, kRefPrefix)) {
      // Already in the ref form.
    } else if (StartsAt(text, value, kSchemaPrefix)) {
      const size_t start = value + std::string_view(kSchemaPrefix).size();
      const size_t quote = text.find('"', start);
      if (quote == std::string::npos) RaiseMsgError(qorMsgErrorNoSchema);
      const std::string found = text.substr(start, quote - start);
      if (!found.empty()) {
        if (first) {
          location = found;
          text.replace(value, quote - value, kRefPrefix);
          BlankBefore(text, at);
        } else {
          const bool sameFolder =
              TextEquals(MsgFolders::FolderOfLocation(found), MsgFolders::FolderOfLocation(location));
          const std::string fileName = MsgFolders::FileNameOfLocation(found);
          if (sameFolder && TextEquals(fileName, MsgFolders::FileNameOfLocation(location))) {
            // The schema of the message itself: the declaration goes with the blank before it.
            const size_t from = at > 0 ? at - 1 : at;
            text.erase(from, quote + 1 - from);
          } else {
            text.replace(value, quote - value, std::string(kRefPrefix) + (sameFolder ? fileName : found));
            BlankBefore(text, at);
          }
        }
      }
    } else if (StartsAt(text, value, "\"")) {
      text.insert(value, kRefPrefix);
      BlankBefore(text, at);
      location = defaultSchema;
    } else {
      RaiseMsgError(qorMsgErrorNoSchema);
    }
    first = false;
    at = text.find(kDeclaration, at + 1);
  }
  if (location.empty()) location = defaultSchema;
  return text;
}

namespace {

// True when the text declares namespaces and every declaration is of the ref form, so that
// NamespacesToRefForm leaves it as it is.
bool InRefForm(const std::string& text) {
  size_t at = text.find(kDeclaration);
  if (at == std::string::npos) return false;
  for (; at != std::string::npos; at = text.find(kDeclaration, at + 1)) {
    if (!StartsAt(text, at + kDeclaration.size(), kRefPrefix)) return false;
  }
  return true;
}

// True when held (a factory's cache, filled only by loads that passed the folder check below)
// already keeps the schema at location, checked against the schema folder in use now.
bool HeldInFolder(const dom::SchemaCache* held, const std::string& location) {
  if (!held || held->IsNull() || held->SchemaFolder().empty()) return false;
  return held->SchemaFolder() == MsgFolders::SchemaCacheFolder() &&
         !held->Get(std::string(kSchemaPrefix) + location).IsNull();
}

// The schema form of the bus's own texts, kept from one load to the next on a thread: each
// declaration a bare "ref-schema:" in a text whose header names its schema, which
// NamespacesToSchemaForm would make "x-schema:" with the schema's location resolved and
// lower-cased. That location depends on the schema folder's setting and the schema's name
// alone, so it is resolved again only when either differs from the last load's; the setting is
// still read at every load (a change shows at the next message), and whether the location
// may be read (held in the cache, or a file inside the schema folder) is still asked each
// time, as NamespacesToSchemaForm asks it.
struct KeptSchemaForm {
  bool made = false;
  std::string setting;      // the schema folder's setting it was resolved under
  std::string schemaName;   // the header's schema name
  std::string location;     // the schema name resolved
  std::string cacheFolder;  // the folder the cache may load from under that setting
  std::string declaration;  // "x-schema:" and the location lower-cased
  bool plain = false;       // the declaration holds no quote (so no declaration can start in it)
};

// True, with the text in the schema form, for a text in the ref form (as InRefForm found)
// whose every declaration is a bare "ref-schema:", outside a legacy envelope; false (and
// nothing done) for any other, which NamespacesToSchemaForm then rewrites.
bool BareRefToSchemaForm(const std::string& read, const std::string& schemaName, const dom::SchemaCache* held,
                         std::string& text) {
  if (StartsAt(read, 0, kLegacyStart)) return false;
  const std::size_t refSize = std::string_view(kRefPrefix).size();
  std::size_t count = 0;
  for (size_t at = read.find(kDeclaration); at != std::string::npos; at = read.find(kDeclaration, at + 1)) {
    const size_t value = at + kDeclaration.size();
    if (!StartsAt(read, value, kRefPrefix) || value + refSize >= read.size() || read[value + refSize] != '"')
      return false;
    ++count;
  }
  if (count == 0) return false;
  thread_local KeptSchemaForm kept;
  const std::string setting = MsgFolders::SchemaFolderSetting();
  if (!kept.made || kept.setting != setting || kept.schemaName != schemaName) {
    kept.made = false;
    kept.location = MsgFolders::ResolveSchemaLocation(schemaName);
    kept.cacheFolder = MsgFolders::SchemaCacheFolder();
    kept.declaration = kSchemaPrefix + LCase(kept.location);
    kept.plain = kept.declaration.find('"') == std::string::npos;
    kept.setting = setting;
    kept.schemaName = schemaName;
    kept.made = true;
  }
  if (!kept.plain) return false;
  const bool inCache = held != nullptr && !held->IsNull() && !held->SchemaFolder().empty() &&
                       held->SchemaFolder() == kept.cacheFolder && !held->Get(kept.declaration).IsNull();
  if (!inCache) MsgFolders::SchemaFileInFolder(kept.location);
  text.clear();
  text.reserve(read.size() + count * (kept.declaration.size() - std::min(kept.declaration.size(), refSize)));
  size_t from = 0;
  for (size_t at = read.find(kDeclaration); at != std::string::npos; at = read.find(kDeclaration, at + 1)) {
    const size_t value = at + kDeclaration.size();
    text.append(read, from, value - from);
    text += kept.declaration;
    from = value + refSize;
  }
  text.append(read, from, std::string::npos);
  return true;
}

}  // namespace

std::string NamespacesToSchemaForm(std::string text, const std::string& schemaLocation,
                                   const dom::SchemaCache* held) {
  if (StartsAt(text, 0, kLegacyStart)) {
    const size_t end = text.rfind(kLegacyEnd);
    if (end == std::string::npos || end < kLegacyStart.size()) RaiseMsgError(qorMsgErrorInvalidMessage);
    text = std::string("<") + kEnvelope + text.substr(kLegacyStart.size(), end - kLegacyStart.size()) + kEnvelope +
           ">";
  }
  size_t at = text.find(kDeclaration);
  if (at == std::string::npos) RaiseMsgError(qorMsgErrorNoSchema);
  while (at != std::string::npos) {
    const size_t value = at + kDeclaration.size();
    std::string_view prefix;
    if (StartsAt(text, value, kRefPrefix)) prefix = kRefPrefix;
    if (StartsAt(text, value, kSchemaPrefix)) prefix = kSchemaPrefix;
    if (!prefix.empty()) {
      const size_t start = value + prefix.size();
      const size_t quote = text.find('"', start);
      if (quote == std::string::npos) RaiseMsgError(qorMsgErrorNoSchema);
      std::string resolved = quote > start ? MsgFolders::ResolveSchemaLocation(text.substr(start, quote - start))
                                           : schemaLocation;
      // Outside text names schemas of the schema folder only; nothing else is ever read. A
      // schema the cache already holds is not read again, so its file is not looked for.
      if (!HeldInFolder(held, resolved)) MsgFolders::SchemaFileInFolder(resolved);
      if (quote == start) resolved = LCase(resolved);
      text.replace(value, quote - value, kSchemaPrefix + resolved);
    }
    at = text.find(kDeclaration, value);
  }
  return text;
}

std::string PrepareMessageText(const std::string& source, std::string& text, bool isText,
                               const std::string& defaultSchema, const dom::SchemaCache* held) {
  std::string fromFile;
  if (!isText) {
    for (const std::string& line : TextFile::ReadLines(source)) fromFile += line + "\r\n";
  }
  const std::string& read = isText ? source : fromFile;
  std::string location;
  // Text the bus carries is in the ref form already, which NamespacesToRefForm would give back
  // unchanged: it is read as it stands, without a copy.
  const bool refForm = InRefForm(read);
  const std::string rewrittenText = refForm ? std::string() : NamespacesToRefForm(read, location, defaultSchema);
  if (refForm) location = defaultSchema;
  const std::string& rewritten = refForm ? read : rewrittenText;
  constexpr std::string_view kSchemaUrl = "schemaURL=\"";
  const size_t attribute = rewritten.find(kSchemaUrl);
  std::string schemaName;
  if (attribute == std::string::npos) {
    const std::string folder = MsgFolders::ResolveSchemaLocation("");
    schemaName = MsgFolders::FolderOfLocation(location) == folder ? MsgFolders::FileNameOfLocation(location) : location;
    text = NamespacesToSchemaForm(rewritten, MsgFolders::ResolveSchemaLocation(schemaName), held);
  } else {
    const size_t start = attribute + kSchemaUrl.size();
    const size_t quote = rewritten.find('"', start);
    if (quote == std::string::npos) RaiseMsgError(qorMsgErrorNoSchema);
    schemaName = rewritten.substr(start, quote - start);
    if (!refForm || !BareRefToSchemaForm(read, schemaName, held, text))
      text = NamespacesToSchemaForm(read, MsgFolders::ResolveSchemaLocation(schemaName), held);
  }
  return schemaName;
}

}  // namespace qor::MsgHeader
