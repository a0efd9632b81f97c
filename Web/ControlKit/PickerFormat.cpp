#include "Web/ControlKit/PickerFormat.h"

#include <algorithm>
#include <cctype>

#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/RegionalSettings.h"

namespace qor::kit {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool At(std::string_view s, size_t i, std::string_view word) {
  if (s.size() - i < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (Lower(s[i + k]) != word[k]) return false;
  return true;
}

// The length of the designator at i ("am/pm", "ampm", "a/p" in any case), 0 for none.
size_t DesignatorAt(std::string_view s, size_t i) {
  if (At(s, i, "am/pm")) return 5;
  if (At(s, i, "ampm")) return 4;
  if (At(s, i, "a/p")) return 3;
  return 0;
}

// c shown as it stands: quoted where the picker would read it as a field or a quote.
void Literal(std::string& out, char c) {
  if (c == '\'') {
    out += "''";
  } else if (std::string_view("dMyhHmstg").find(c) != std::string_view::npos) {
    out += '\'';
    out += c;
    out += '\'';
  } else {
    out += c;
  }
}

}  // namespace

std::string PickerFormat(std::string_view p) {
  const RegionalSettings& rs = RegionalSettings::Current();
  const bool twelve = DatePatternHasDesignator(p);  // as Format decides it for the whole pattern
  std::string out;
  bool afterHour = false;  // the last field was an hour: "m" and "mm" are its minutes
  size_t i = 0;
  while (i < p.size()) {
    const char c = p[i];
    if (c == '"') {
      size_t close = p.find('"', i + 1);
      if (close == std::string_view::npos) close = p.size();
      for (size_t k = i + 1; k < close; ++k) Literal(out, p[k]);
      i = close + 1;
      continue;
    }
    if (c == '\\') {
      if (i + 1 < p.size()) Literal(out, p[i + 1]);
      i += 2;
      continue;
    }
    const char lc = Lower(c);
    size_t run = 1;
    while (i + run < p.size() && Lower(p[i + run]) == lc) ++run;
    size_t used = std::min<size_t>(run, 2);
    bool field = true;
    switch (lc) {
      case 'd':
        used = std::min<size_t>(run, 6);
        out += used == 5 ? rs.shortDate : used == 6 ? rs.longDate : std::string(used, 'd');
        break;
      case 'm':
        used = std::min<size_t>(run, 4);
        out += std::string(used, used <= 2 && afterHour ? 'm' : 'M');
        break;
      case 'y':
        used = run >= 4 ? 4 : run >= 2 ? 2 : 1;
        if (used == 1) Literal(out, c);  // the day of the year: no field of the picker
        else out += std::string(used, 'y');
        break;
      case 'h': out += std::string(used, twelve ? 'h' : 'H'); break;
      case 'n': out += std::string(used, 'm'); break;
      case 's': out += std::string(used, 's'); break;
      case 't':
        used = run >= 5 ? 5 : run;
        if (used == 5) out += rs.timeFormat;
        else for (size_t k = 0; k < used; ++k) Literal(out, p[i + k]);
        field = used == 5;
        break;
      case 'a':
        used = DesignatorAt(p, i);
        if (used > 0) {
          out += used == 3 ? "t" : "tt";
        } else {
          used = 1;
          out += c;
          field = false;
        }
        break;
      case 'w': case 'q': case 'c':
        used = 1;
        out += c;
        break;
      default:
        used = 1;
        Literal(out, c);
        field = false;
        break;
    }
    if (field) afterHour = lc == 'h';
    i += used;
  }
  return out;
}

}  // namespace qor::kit
