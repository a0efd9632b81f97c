#pragma once
// ScriptLine: one line of a host script as the script reader (ScriptedActions) takes it:
// comments and blank lines left out, the line trimmed, whether it was indented (a step of the
// block above), its first two words and the rest.

#include <string>
#include <vector>

namespace qor::host {

struct ScriptLine {
  int number = 0;  // counted from 1 in the text
  bool indented = false;
  std::string line, verb, name, rest;

  // The text's lines that say something, in order.
  static std::vector<ScriptLine> Read(const std::string& text);
};

}  // namespace qor::host
