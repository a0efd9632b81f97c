// ScriptedActions: reading a script's lines into its steps and blocks.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Host/HostLib/Script/ScriptLine.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

using Step = ScriptedActions::Step;

// Five digits at most, so std::stoi cannot overflow: 99999 passes, 100000 does not. An empty word
// or one with a sign fails too.
bool Number(const std::string& s) {
  return !s.empty() && s.size() < 6 && s.find_first_not_of("0123456789") == std::string::npos;
}

// One leading minus is taken off before the digits are checked, so -40 passes while a lone minus
// or --4 does not.
bool SignedNumber(const std::string& s) { return Number(!s.empty() && s[0] == '-' ? s.substr(1) : s); }

// A file of the output folder: one name, no folder of its own.
bool FileName(const std::string& s) { return !s.empty() && s.find('/') == std::string::npos; }

[[noreturn]] void Bad(int line, const std::string& text) {
  Raise(err::InvalidProcedureCall, "ScriptedActions", "Line " + std::to_string(line) + " is not a step: " + text);
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}


// Reads one step (verb, words and the text after the verb); false when the line is none.
bool ReadStep(const std::vector<std::string>& w, const std::string& afterVerb, Step& s) {
  // The verb is stored before anything is checked, since Parse tests it with IsHostVerb once this
  // has answered true.
  const std::string& verb = s.verb = w[0];
  const size_t n = w.size();
  // ScriptTargets::Parse answers how many words the target took, so target and verb together must
  // use up the line. The n > 1 turns away a bare verb, where 0 + 1 == 1 would otherwise hold.
  if (verb == "click" || verb == "rclick" || verb == "dblclick")
    return ScriptTargets::Parse(w, 1, s.target) + 1 == n && n > 1;
  if (verb == "drag") {
    const size_t a = ScriptTargets::Parse(w, 1, s.target);
    // With a target of a words the line needs the verb, those words, "to" and at least one more,
    // hence a + 3; the size is checked before w[1 + a] is read.
    if (a == 0 || n < a + 3 || w[1 + a] != "to") return false;
    const size_t b = ScriptTargets::Parse(w, 2 + a, s.target2);
    return b > 0 && n == 2 + a + b;
  }
  if (verb == "wheel" || verb == "hold" || verb == "slide") {
    const size_t numbers = verb == "slide" ? 2 : 1;
    if (n < 2 + numbers) return false;
    // The target takes the words before the numbers at the end.
    std::vector<std::string> targetWords(w.begin(), w.end() - static_cast<long>(numbers));
    // Every word between the verb and the closing numbers must belong to the target. A target that
    // cannot be read gives 0, which fails here as well, because at least two words are left.
    if (ScriptTargets::Parse(targetWords, 1, s.target) + 1 != targetWords.size()) return false;
    for (size_t i = n - numbers; i < n; ++i)
      if (!SignedNumber(w[i])) return false;
    if (verb == "hold") {
      s.ms = std::stoll(w.back());
      return s.ms >= 0;
    }
    // For "slide picBar 0 -40" the word at n - 2 gives number 0 and the last gives number2 -40;
    // for wheel both positions are the same single word.
    s.number = std::stoi(w[n - numbers]);
    if (verb == "slide") s.number2 = std::stoi(w.back());
    return true;
  }
  if (verb == "type" || verb == "retype" || verb == "choose") {
    s.text = afterVerb;
    return !s.text.empty();
  }
  if (verb == "key") {
    if (n < 2 || n > 3 || !Number(w[1]) || (n == 3 && !Number(w[2]))) return false;
    s.code = std::stoi(w[1]);
    s.shift = n == 3 ? std::stoi(w[2]) : 0;
    return true;
  }
  // What follows the second word, cut from the line itself rather than joined from words, so
  // spaces inside a text stay as written. afterVerb begins with w[1], so the first match is the
  // right one.
  const std::string rest = n > 2 ? Trim(afterVerb.substr(afterVerb.find(w[1]) + w[1].size())) : std::string();
  if (n >= 2) s.name = w[1];
  if (verb == "menu") {
    s.text = rest;
    return n >= 3;
  }
  if (verb == "option") return n == 2;
  if (verb == "tab") {
    if (n != 3 || !Number(w[2])) return false;
    s.number = std::stoi(w[2]);
    return true;
  }
  if (verb == "date") {
    s.text = rest;
    return n == 3 || n == 4;
  }
  // No text is allowed here: it clears the pick list's box or empties the text box.
  if (verb == "pick" || verb == "text") {
    s.text = rest;
    return n >= 2;
  }
  if (verb == "check") {
    s.text = rest;
    return n == 3 && (rest == "0" || rest == "1");
  }
  if (verb == "scroll") {
    if (n != 3 || !Number(w[2])) return false;
    s.number = std::stoi(w[2]);
    return true;
  }
  if (verb == "picture" || verb == "printto" || verb == "clipboard" || verb == "message" || verb == "open")
    return n == 2 && FileName(w[1]);
  if (verb == "wait") {
    if (n != 2 || !Number(w[1])) return false;
    s.ms = std::stoll(w[1]);
    return true;
  }
  if (verb == "deliver") return n == 2 && w[1] == "answers";
  if (verb == "start" || verb == "stopped") return n == 1;
  if (verb == "language") return n == 2;
  if (verb == "units") {
    s.name.clear();
    s.text = afterVerb;
    return true;
  }
  if (verb == "clock") {
    s.name.clear();
    s.text = afterVerb;
    return !afterVerb.empty();
  }
  return false;
}

}  // namespace

bool ScriptedActions::IsHostVerb(const std::string& verb) {
  for (const char* v : {"start", "language", "units", "message", "stopped", "open", "clock"})
    if (verb == v) return true;
  return false;
}

ScriptedActions ScriptedActions::Load(const std::string& path) {
  std::error_code ec;
  // The error_code overload does not throw, so a folder or an unreadable path raises the same
  // error 53 as a missing file.
  if (!std::filesystem::is_regular_file(path, ec)) Raise(err::FileNotFound, "ScriptedActions", path);
  return Parse(TextFile::ReadAllBytes(path));
}

ScriptedActions ScriptedActions::Parse(const std::string& text) {
  ScriptedActions script;
  FormActions* form = nullptr;
  bool first = true;
  for (const ScriptLine& l : ScriptLine::Read(text)) {
    const std::vector<std::string> words = SplitWords(l.line);
    const std::string afterVerb = Trim(l.line.substr(l.verb.size()));
    // Only the first line that ScriptLine yields can be the head, whatever it holds; a clock line
    // after a when block is an ordinary step.
    const bool head = first;
    first = false;
    if (l.indented) {
      Step s;
      // The order matters: without an open block nothing is read, and IsHostVerb needs the verb
      // that ReadStep has just stored.
      if (!form || !ReadStep(words, afterVerb, s) || IsHostVerb(s.verb)) Bad(l.number, l.line);
      s.line = l.number;
      form->steps.push_back(s);
      continue;
    }
    form = nullptr;
    if (l.verb == "when" && words.size() == 2) {
      // The pointer into forms_ holds until the next emplace_back, which happens only here and
      // replaces it. A name met again adds another block instead of extending the first.
      form = &script.forms_.emplace_back(FormActions{l.name, {}});
    } else if (l.verb == "msgbox" && words.size() == 2 && Number(l.name)) {
      script.boxes_.push_back(std::stoi(l.name));
    } else {
      Step s;
      if (!ReadStep(words, afterVerb, s)) Bad(l.number, l.line);
      s.line = l.number;
      // The first line's clock stands before the control is made.
      if (s.verb == "clock" && head)
        script.clock_ = s.text;
      else
        script.steps_.push_back(s);
    }
  }
  return script;
}

}  // namespace qor::host
