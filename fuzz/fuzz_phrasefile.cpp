// The translator's phrase-file reader on arbitrary file contents. Initialize never raises;
// it answers true exactly when the file has a header (its first two fields not both empty),
// at least one further line, at most 32,768 lines and no code twice (letter case ignored),
// and then every code translates to its text (its code when the text is empty). Language
// identifiers never lead outside the phrase folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Framework/QorUtility/FieldCodec.h"
#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"
#include "fuzz/FuzzFiles.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

struct Phrase {
  std::string code;
  std::string text;
};

// Whether the rules load the lines, and the phrases they give.
bool Expected(const std::vector<std::string_view>& lines, std::vector<Phrase>& phrases) {
  if (lines.size() < 2 || lines.size() > 32768) return false;
  std::set<std::string> seen;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> fields = qor::FieldCodec::Split(lines[i]);
    Phrase p{fields[0], fields.size() > 1 ? fields[1] : std::string()};
    if (i == 0) {
      if (p.code.empty() && p.text.empty()) return false;
      continue;
    }
    if (p.code.empty()) continue;
    if (!seen.insert(qor::FoldCase(p.code)).second) return false;
    phrases.push_back(std::move(p));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string root = qor::fuzz::Folder("fuzz_phrasefile");
  const std::string folder = root + "/~Translation";
  std::filesystem::create_directories(folder + "/de");
  const std::string path = folder + "/Demo_1_phr.csv";
  if (!qor::fuzz::WriteFile(path, text)) return 0;
  // A file outside the phrase folder that a path-like language would reach.
  if (!qor::fuzz::WriteFile(root + "/Demo_1_phr.csv", "Code,Text\r\nOutside,outside\r\n")) return 0;

  std::vector<Phrase> phrases;
  const bool expected = Expected(qor::TextFile::SplitLines(qor::fuzz::WithoutBom(text)), phrases);
  qor::QorTranslator t;
  Check(t.Initialize(path) == expected);
  if (expected) {
    for (const Phrase& p : phrases) {
      Check(t.Translate(p.code) == (p.text.empty() ? p.code : p.text));
      Check(t.TranslateWithDefault(p.code, "", "#") == (p.text.empty() ? "#" : p.text));
      Check(!t.Translate(p.code, "a%%b").empty());
    }
  }

  // The input as a language identifier: every way leads to the phrase folder's own file (the
  // de folder is empty), never to the file outside it.
  qor::QorTranslator u;
  Check(u.Initialize(path, text.substr(0, 32)) == expected);
  // A phrase of that code (letter case ignored) with an empty text answers the code as asked
  // ("Outside"), not as the file spells it.
  std::string outside = "Outside";
  for (const Phrase& p : phrases)
    if (qor::TextEquals(p.code, "Outside") && !p.text.empty()) outside = p.text;
  if (expected) Check(u.Translate("Outside") == outside);
  return 0;
}
