#include "Host/HostLib/Common/TextTable.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Runtime/Utf8.h"

namespace qor::host {

TextTable::TextTable(std::vector<std::string> columns, size_t maxWidth)
    : columns_(std::move(columns)), maxWidth_(maxWidth) {
  for (auto& c : columns_) {
    c = Printable(c);
    widths_.push_back(Width(c));
  }
}

void TextTable::Measure(const std::vector<std::string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) {
    if (c == widths_.size()) widths_.push_back(Width(Title(c)));
    widths_[c] = std::max(widths_[c], Width(Printable(cells[c])));
  }
  ++rows_;
}

std::string TextTable::Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b != 0x7F) {
      out.push_back(ch);
      continue;
    }
    switch (ch) {
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", b);
        out += hex;
      }
    }
  }
  return out;
}

size_t TextTable::Width(const std::string& text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i += utf8::Decode(text, i).length) ++n;
  return n;
}

std::string TextTable::Title(size_t column) const {
  if (column < columns_.size()) return columns_[column];
  std::string title = std::to_string(column + 1 - columns_.size());
  title.insert(title.begin(), '+');
  return title;
}

bool TextTable::SideBySide() const {
  size_t lineWidth = 0;
  for (size_t w : widths_) lineWidth += w + 2;
  return lineWidth <= maxWidth_;
}

void TextTable::WriteLine(std::ostream& out, const std::string& indent, const std::vector<std::string>& parts) const {
  size_t last = parts.size();
  while (last > 0 && parts[last - 1].empty()) --last;
  out << indent;
  for (size_t c = 0; c < last; ++c) {
    out << parts[c];
    if (c + 1 < last) out << std::string(widths_[c] + 2 - Width(parts[c]), ' ');
  }
  out << '\n';
}

void TextTable::WriteHead(std::ostream& out, const std::string& indent) const {
  if (widths_.empty() || !SideBySide()) return;
  std::vector<std::string> titles, rules;
  for (size_t c = 0; c < widths_.size(); ++c) {
    titles.push_back(Title(c));
    rules.emplace_back(widths_[c], '-');
  }
  WriteLine(out, indent, titles);
  WriteLine(out, indent, rules);
}

void TextTable::WriteRow(std::ostream& out, const std::string& indent, const std::vector<std::string>& cells) {
  ++written_;
  if (widths_.empty()) return;
  std::vector<std::string> parts(widths_.size());
  for (size_t c = 0; c < cells.size() && c < parts.size(); ++c) parts[c] = Printable(cells[c]);
  if (SideBySide()) {
    WriteLine(out, indent, parts);
    return;
  }
  size_t titleWidth = 0;
  for (size_t c = 0; c < widths_.size(); ++c) titleWidth = std::max(titleWidth, Width(Title(c)));
  out << indent << "row " << written_ << '\n';
  for (size_t c = 0; c < parts.size(); ++c) {
    const std::string title = Title(c);
    out << indent << "  " << title;
    if (!parts[c].empty()) out << std::string(titleWidth + 2 - Width(title), ' ') << parts[c];
    out << '\n';
  }
}

}  // namespace qor::host
