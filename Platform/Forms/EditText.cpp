#include "Platform/Forms/EditText.h"

#include <algorithm>
#include <cstdlib>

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

bool EditText::Replace(const std::string& text, int maxLength) {
  const int start = SelStart(), length = SelLength();
  std::string insert = text;
  if (maxLength > 0) {
    const int room = maxLength - (Length() - length);
    if (room <= 0 && !insert.empty()) return false;  // the platform refuses the key
    if (CharCount(insert) > room) insert = Chars(insert, 0, std::max(0, room));
  }
  std::string next = text_.substr(0, ByteAt(text_, start)) + insert + text_.substr(ByteAt(text_, start + length));
  anchor_ = caret_ = start + CharCount(insert);
  if (next == text_) return false;
  text_ = std::move(next);
  return true;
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
  return Replace(utf8::Encode(static_cast<char32_t>(keyAscii)), maxLength);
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
  constexpr int kSelectAll = 1, kCopy = 3, kPaste = 22, kCut = 24;
  switch (keyAscii) {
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
