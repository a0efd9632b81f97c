#include "Platform/Forms/EditText.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Platform/Forms/Clipboard.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Utf8.h"

namespace qor::forms {

namespace {

std::string Chars(const std::string& s, int start, int count) {
  const size_t a = EditText::ByteAt(s, start);
  return s.substr(a, EditText::ByteAt(s, start + count) - a);
}

int CharCount(const std::string& s) { return static_cast<int>(utf8::Count(s)); }

}  // namespace

size_t EditText::ByteAt(const std::string& s, int i) {
  size_t pos = 0;
  for (int n = 0; n < i && pos < s.size(); ++n) pos += utf8::Decode(s, pos).length;
  return pos;
}

bool EditText::Set(std::string text, int maxLength) {
  if (maxLength > 0 && CharCount(text) > maxLength) text = Chars(text, 0, maxLength);
  anchor_ = caret_ = 0;
  undo_.reset();
  typedTo_ = -1;
  if (text == text_) return false;
  text_ = std::move(text);
  return true;
}

int EditText::Length() const { return CharCount(text_); }
int EditText::SelStart() const { return std::min(anchor_, caret_); }
int EditText::SelLength() const { return std::abs(caret_ - anchor_); }
std::string EditText::SelText() const { return Chars(text_, SelStart(), SelLength()); }

void EditText::SetSelStart(int start) { anchor_ = caret_ = std::clamp(start, 0, Length()); }

void EditText::SetSelLength(int length) {
  const int start = SelStart();
  anchor_ = start;
  caret_ = std::clamp(start + length, start, Length());
}

void EditText::Select(int start, int end) {
  anchor_ = std::clamp(start, 0, Length());
  caret_ = std::clamp(end, 0, Length());
}

bool EditText::Replace(const std::string& text, int maxLength) { return Edit(text, maxLength, false); }

bool EditText::Edit(const std::string& text, int maxLength, bool typed) {
  const int start = SelStart(), length = SelLength();
  std::string insert = text;
  if (maxLength > 0) {
    const int room = maxLength - (Length() - length);
    if (room <= 0 && !insert.empty()) return false;  // the platform refuses the key
    if (CharCount(insert) > room) insert = Chars(insert, 0, std::max(0, room));
  }
  std::string next = text_.substr(0, ByteAt(text_, start)) + insert + text_.substr(ByteAt(text_, start + length));
  const State before{text_, anchor_, caret_};
  anchor_ = caret_ = start + CharCount(insert);
  if (next == text_) return false;
  // A character typed where the run before it ended joins that run's edit.
  if (!(typed && length == 0 && start == typedTo_ && undo_)) undo_ = before;
  typedTo_ = typed ? caret_ : -1;
  text_ = std::move(next);
  return true;
}

bool EditText::Undo() {
  if (!undo_) return false;
  State now{text_, anchor_, caret_};
  text_ = std::move(undo_->text);
  anchor_ = undo_->anchor;
  caret_ = undo_->caret;
  const bool changed = text_ != now.text;
  undo_ = std::move(now);
  typedTo_ = -1;
  return changed;
}

namespace {
// The text's own lines in characters: where each starts and how long it is, its break left out.
struct LineSpan {
  int start, length;
};
std::vector<LineSpan> LinesOf(const std::string& s) {
  std::vector<LineSpan> out;
  int i = 0, start = 0;
  for (size_t pos = 0; pos < s.size();) {
    if (s[pos] == '\r' || s[pos] == '\n') {
      out.push_back({start, i - start});
      const int n = s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n' ? 2 : 1;
      pos += static_cast<size_t>(n);
      start = i += n;
      continue;
    }
    pos += utf8::Decode(s, pos).length;
    ++i;
  }
  out.push_back({start, i - start});
  return out;
}
}  // namespace

void EditText::MoveLine(int delta, int shift) {
  const std::vector<LineSpan> lines = LinesOf(text_);
  size_t at = 0;
  while (at + 1 < lines.size() && lines[at + 1].start <= caret_) ++at;
  if (caret_ != lineCaret_) lineGoal_ = caret_ - lines[at].start;
  const auto to = static_cast<std::ptrdiff_t>(at) + delta;
  if (to < 0 || to >= static_cast<std::ptrdiff_t>(lines.size())) return;
  const LineSpan& line = lines[static_cast<size_t>(to)];
  caret_ = line.start + std::min(lineGoal_, line.length);
  if (!(shift & vbShiftMask)) anchor_ = caret_;
  lineCaret_ = caret_;
}

bool EditText::Type(int keyAscii, bool multiLine, int maxLength) {
  if (keyAscii == vbKeyBack) {
    if (SelLength() == 0) {
      if (caret_ == 0) return false;
      anchor_ = caret_ - 1;
    }
    return Replace("");
  }
  if (keyAscii == vbKeyReturn) return multiLine && Replace("\r\n", maxLength);
  if (keyAscii < 32 || !utf8::IsScalar(static_cast<char32_t>(keyAscii))) return false;
  return Edit(utf8::Encode(static_cast<char32_t>(keyAscii)), maxLength, true);
}

bool EditText::Key(int keyCode, int shift, bool canEdit) {
  const bool extend = (shift & vbShiftMask) != 0;
  auto moveTo = [&](int pos) {
    caret_ = std::clamp(pos, 0, Length());
    if (!extend) anchor_ = caret_;
    return false;
  };
  switch (keyCode) {
    case vbKeyDelete:
      if (!canEdit) return false;
      if (SelLength() == 0) {
        if (caret_ >= Length()) return false;
        caret_ = caret_ + 1;
      }
      return Replace("");
    case vbKeyLeft:
      if (!extend && SelLength() > 0) return moveTo(SelStart());
      return moveTo(caret_ - 1);
    case vbKeyRight:
      if (!extend && SelLength() > 0) return moveTo(SelStart() + SelLength());
      return moveTo(caret_ + 1);
    case vbKeyHome:
      return moveTo(0);
    case vbKeyEnd:
      return moveTo(Length());
    default:
      return false;
  }
}

int EditText::ClipboardKeyOf(int keyCode, int shift) {
  const bool ctrl = (shift & vbCtrlMask) != 0, shifted = (shift & vbShiftMask) != 0;
  if (keyCode == vbKeyInsert && ctrl && !shifted) return 3;
  if (keyCode == vbKeyInsert && shifted && !ctrl) return 22;
  if (keyCode == vbKeyDelete && shifted && !ctrl) return 24;
  return 0;
}

std::optional<bool> EditText::ClipboardKey(int keyAscii, bool canEdit, bool canCopy, bool multiLine, int maxLength) {
  constexpr int kSelectAll = 1, kCopy = 3, kPaste = 22, kCut = 24, kUndo = 26;
  switch (keyAscii) {
    case kUndo:
      return canEdit && Undo();
    case kSelectAll:
      Select(0, Length());
      return false;
    case kCopy:
      // A password field keeps what it hides off the clipboard, as the platform's does.
      if (canCopy && SelLength() > 0) Clipboard::SetText(SelText());
      return false;
    case kCut:
      if (!canCopy || !canEdit || SelLength() == 0) return false;
      Clipboard::SetText(SelText());
      return Replace("");
    case kPaste: {
      if (!canEdit || !Clipboard::GetFormat(vbCFText)) return false;
      std::string text = Clipboard::GetText(vbCFText);
      if (!multiLine) text = text.substr(0, text.find_first_of("\r\n"));
      if (text.empty()) return false;
      return Replace(text, maxLength);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace qor::forms
