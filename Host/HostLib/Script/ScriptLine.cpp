/*
 * Turns a script's text into its meaningful lines, each split into first word, second word and the
 * untouched remainder.
 */
#include "Host/HostLib/Script/ScriptLine.h"

#include <sstream>

#include "Platform/Runtime/Strings.h"

namespace qor::host {

std::vector<ScriptLine> ScriptLine::Read(const std::string& text) {
  std::vector<ScriptLine> out;
  std::istringstream lines(text);
  std::string raw;
  for (int number = 1; std::getline(lines, raw); ++number) {
    ScriptLine l;
    l.number = number;
    l.line = Trim(raw);
    if (l.line.empty() || l.line[0] == '#') continue;
    // Read from raw, since trimming has removed the indentation; the empty check above guarantees
    // that raw has a first character.
    l.indented = raw[0] == ' ' || raw[0] == '\t';
    std::istringstream words(l.line);
    words >> l.verb >> l.name;
    std::getline(words, l.rest);
    l.rest = Trim(l.rest);
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace qor::host
