#include "Web/Ashgrove/EntryControl/cConfigFiles.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Platform/Dom/DomErrors.h"
#include "Platform/Dom/ParseOptions.h"
#include "Platform/Dom/SchemaCache.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"

// The build tree and the source tree's data folder: a control running from the build tree
// (a test program linking the control's library) finds the schema there when none stands
// beside it. An installed or moved control never looks at either.
#ifndef ASHGROVE_BUILD_DIR
#define ASHGROVE_BUILD_DIR ""
#endif
#ifndef ASHGROVE_DATA_DIR
#define ASHGROVE_DATA_DIR ""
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

// The folder of the file this code was loaded from: the plug-in, or the program the
// control's library is linked into. "" when the loader cannot say.
std::filesystem::path OwnFolder() {
  Dl_info info{};
  std::error_code ec;
  if (dladdr(reinterpret_cast<void*>(&OwnFolder), &info) != 0 && info.dli_fname && *info.dli_fname == '/') {
    return std::filesystem::weakly_canonical(info.dli_fname, ec).parent_path();
  }
  // The main program is named as it was started; the kernel knows its full path.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

bool Within(const std::filesystem::path& folder, const std::string& tree) {
  if (tree.empty() || folder.empty()) return false;
  std::error_code ec;
  const std::filesystem::path root = std::filesystem::weakly_canonical(tree, ec);
  if (ec) return false;
  const auto mismatch = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
  return mismatch.first == root.end();
}

}  // namespace

std::string AshgroveDataFolder() {
  const std::filesystem::path own = OwnFolder();
  std::error_code ec;
  if (!own.empty() && std::filesystem::is_regular_file(own / cConfigFiles::kSchemaName, ec)) return own.string();
  if (Within(own, ASHGROVE_BUILD_DIR)) return ASHGROVE_DATA_DIR;
  // Beside the control all the same: a configuration is then refused for the missing file.
  return own.string();
}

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
