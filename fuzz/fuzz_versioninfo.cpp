// A version block ("<file>.version") on arbitrary contents, read as the session server reads
// its installer's: Initialize never raises and initializes exactly when the block file is not
// empty; then every string entry of every code page (and of the indices just outside the
// table) reads without raising, as the text of an entry of the block or empty, and Language
// and CodePage are 0 outside the table. FileVersion reads each of three parts as Val does, so
// a part whose number lies beyond a double's range raises 6 (Overflow), as Val raises it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Framework/QorAppSession/VersionInfo.h"
#include "Platform/Runtime/Error.h"
#include "fuzz/FuzzFiles.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Code pages read in full; a block may list thousands, and each read parses the block again.
constexpr int32_t kPagesRead = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = qor::fuzz::Folder("fuzz_versioninfo") + "/Setup.exe";
  if (!qor::fuzz::WriteFile(file + ".version", text)) return 0;
  qor::VersionInfo info;
  info.Initialize(file);
  Check(info.Initialized() == !text.empty());
  if (!info.Initialized()) return 0;
  const int32_t count = info.CodePageCount();
  // Each entry is eight hexadecimal digits and a separator at least.
  Check(count >= 0 && static_cast<size_t>(count) * 8 <= text.size());
  Check(info.Language(0) == 0 && info.CodePage(0) == 0 && info.Language(count + 1) == 0 &&
        info.CodePage(count + 1) == 0);
  for (int32_t page : {-1, 0, count + 1}) Check(info.FileVersion(page).empty() && info.ProductName(page).empty());
  for (int32_t page = 1; page <= count && page <= kPagesRead; ++page) {
    for (const std::string& value :
         {info.ProductName(page), info.Comments(page), info.InternalName(page), info.CompanyName(page),
          info.LegalCopyright(page), info.ProductVersion(page), info.FileDescription(page),
          info.LegalTrademarks(page), info.PrivateBuild(page), info.OriginalFilename(page), info.SpecialBuild(page)}) {
      Check(value.empty() || text.find(value) != std::string::npos);
    }
    try {
      info.FileVersion(page);
    } catch (const qor::Error& e) {
      Check(e.Number() == qor::err::Overflow);
    }
  }
  return 0;
}
