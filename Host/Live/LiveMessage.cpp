#include "Host/Live/LiveMessage.h"

#include <array>
#include <vector>

namespace qor::live {

namespace {

// How a field's value is checked beyond its range.
enum class Rule { Range, Button, NoSurrogate };

struct Field {
  const char* Name;
  int LiveMessage::*Member;
  int Min, Max;
  Rule Check = Rule::Range;
};

constexpr int kCoordinate = 1000000;

constexpr Field kX{"x", &LiveMessage::X, -kCoordinate, kCoordinate};
constexpr Field kY{"y", &LiveMessage::Y, -kCoordinate, kCoordinate};
constexpr Field kShift{"shift", &LiveMessage::Shift, 0, 7};
constexpr Field kButton{"button", &LiveMessage::Button, 1, 4, Rule::Button};

// One message of the page: its word and its integers in the order the page writes them.
struct Grammar {
  const char* Word;
  LiveMessage::Kind What;
  size_t Count;
  std::array<Field, 4> Fields;
};

using K = LiveMessage::Kind;
const Grammar kGrammar[] = {
    {"size", K::Size, 2, {{{"width", &LiveMessage::X, 1, 32767}, {"height", &LiveMessage::Y, 1, 32767}}}},
    {"move", K::Move, 4, {{kX, kY, {"buttons", &LiveMessage::Button, 0, 7}, kShift}}},
    {"down", K::Down, 4, {{kX, kY, kButton, kShift}}},
    {"up", K::Up, 4, {{kX, kY, kButton, kShift}}},
    {"dblclick", K::DoubleClick, 4, {{kX, kY, kButton, kShift}}},
    {"wheel", K::Wheel, 4, {{kX, kY, {"delta", &LiveMessage::Delta, -kCoordinate, kCoordinate}, kShift}}},
    {"leave", K::Leave, 0, {}},
    {"keydown", K::KeyDown, 2, {{{"key", &LiveMessage::Key, 1, 255}, kShift}}},
    {"keyup", K::KeyUp, 2, {{{"key", &LiveMessage::Key, 1, 255}, kShift}}},
    {"char", K::Char, 2, {{{"code", &LiveMessage::Key, 1, 0x10FFFF, Rule::NoSurrogate}, kShift}}},
    {"refresh", K::Refresh, 0, {}},
};

// A part of the text as a reason can show it: printable ASCII as it is, other bytes as \xNN,
// cut short so that a reason stays within the 123 bytes a close frame carries.
std::string Shown(std::string_view part) {
  constexpr size_t kMost = 24;
  std::string out;
  size_t i = 0;
  for (; i < part.size() && out.size() < kMost; ++i) {
    const auto c = static_cast<unsigned char>(part[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  if (i < part.size()) out += "...";
  return "'" + out + "'";
}

std::optional<LiveMessage> Refuse(std::string& reason, const std::string& why) {
  reason = "malformed message: " + why;
  return std::nullopt;
}

// The integer a part writes in its one form (an optional '-', then digits without a leading
// zero; "0" but not "-0"), or why it is not one. Values far past every range read as out of
// range rather than overflow.
bool ReadInteger(std::string_view part, long long& value, std::string& why) {
  const bool negative = !part.empty() && part[0] == '-';
  const std::string_view digits = negative ? part.substr(1) : part;
  if (!part.empty() && part[0] == '+') return why = Shown(part) + " has a '+'", false;
  if (digits.empty()) return why = Shown(part) + " is not an integer", false;
  for (char c : digits)
    if (c < '0' || c > '9') return why = Shown(part) + " is not an integer", false;
  if (digits[0] == '0' && (digits.size() > 1 || negative)) return why = Shown(part) + " has a leading zero", false;
  value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > 100000000) break;
  }
  if (negative) value = -value;
  return true;
}

}  // namespace

std::optional<LiveMessage> LiveMessage::Read(std::string_view text, std::string& reason) {
  if (text.empty()) return Refuse(reason, "empty");
  if (text.front() == ' ') return Refuse(reason, "a space before the word");
  if (text.back() == ' ') return Refuse(reason, "a space at the end");
  if (text.find("  ") != std::string_view::npos) return Refuse(reason, "two spaces together");

  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    const size_t space = text.find(' ', at);
    parts.push_back(text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
    if (space == std::string_view::npos) break;
    at = space + 1;
  }

  const Grammar* grammar = nullptr;
  for (const Grammar& g : kGrammar)
    if (parts[0] == g.Word) grammar = &g;
  if (!grammar) return Refuse(reason, "unknown word " + Shown(parts[0]));
  if (parts.size() - 1 != grammar->Count)
    return Refuse(reason, "'" + std::string(grammar->Word) + "' takes " + std::to_string(grammar->Count) +
                              " integers, not " + std::to_string(parts.size() - 1));

  LiveMessage m;
  m.What = grammar->What;
  for (size_t i = 0; i < grammar->Count; ++i) {
    const Field& f = grammar->Fields[i];
    long long value = 0;
    std::string why;
    if (!ReadInteger(parts[i + 1], value, why)) return Refuse(reason, std::string(f.Name) + " " + why);
    // Only digits and a sign are left, but maybe many of them.
    const std::string_view written = parts[i + 1];
    const std::string said = std::string(f.Name) + " " +
                             (written.size() <= 24 ? std::string(written) : std::string(written.substr(0, 24)) + "...");
    if (f.Check == Rule::Button && value != 1 && value != 2 && value != 4)
      return Refuse(reason, said + " is not 1, 2 or 4");
    if (value < f.Min || value > f.Max)
      return Refuse(reason, said + " is out of range " + std::to_string(f.Min) + " to " + std::to_string(f.Max));
    if (f.Check == Rule::NoSurrogate && value >= 0xD800 && value <= 0xDFFF)
      return Refuse(reason, said + " is a surrogate");
    m.*f.Member = static_cast<int>(value);
  }
  reason.clear();
  return m;
}

std::string LiveMessage::Text() const {
  for (const Grammar& g : kGrammar) {
    if (g.What != What) continue;
    std::string text = g.Word;
    for (size_t i = 0; i < g.Count; ++i) text += " " + std::to_string(this->*g.Fields[i].Member);
    return text;
  }
  return {};
}

}  // namespace qor::live
