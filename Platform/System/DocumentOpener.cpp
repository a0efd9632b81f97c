#include "Platform/System/DocumentOpener.h"

#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "Platform/Runtime/Strings.h"
#include "Platform/System/ProgramStart.h"

namespace qor::sys {
namespace {

DocumentOpener::Opener& Current() {
  static DocumentOpener::Opener opener;
  return opener;
}

DocumentOpener::Opener& Keeper() {
  static DocumentOpener::Opener keeper;
  return keeper;
}

// The program of that name in the first folder of PATH that has it; the bare name when none
// does (StartProgram then reports it missing).
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  for (const std::string& dir : Split(path ? path : "", ":")) {
    if (dir.empty()) continue;
    const std::string file = dir + "/" + name;
    if (::access(file.c_str(), X_OK) == 0) return file;
  }
  return name;
}

}  // namespace

void DocumentOpener::Open(const std::string& file) {
  if (Current()) return Current()(file);
  StartProgram(OnPath("xdg-open"), {file});
}

DocumentOpener::Opener DocumentOpener::Set(Opener opener) { return std::exchange(Current(), std::move(opener)); }

void DocumentOpener::Saved(const std::string& file) {
  if (Keeper()) Keeper()(file);
}

DocumentOpener::Opener DocumentOpener::SetKeeper(Opener keeper) { return std::exchange(Keeper(), std::move(keeper)); }

}  // namespace qor::sys
