#include "Framework/QorRegistry/RegValueConversion.h"

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/System/Environment.h"

namespace qor::RegValueConversion {

namespace {

std::string TextOf(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
  return std::string(bytes);
}

int32_t Word(std::string_view bytes, bool bigEndian) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) {
    const uint32_t b = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0;
    v |= bigEndian ? b << (8 * (3 - i)) : b << (8 * i);
  }
  return static_cast<int32_t>(v);
}

std::string Text(const Variant& data) {
  if (data.IsMissing() || data.IsEmpty()) return {};
  return CStr(data);
}

void PutWord(std::vector<uint8_t>& out, uint32_t v, bool bigEndian) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bigEndian ? v >> (8 * (3 - i)) : v >> (8 * i)));
}

}  // namespace

Variant Read(std::string_view bytes, int32_t type) {
  switch (type) {
    case krvNone:
    case krvBinary:
    case krvSymbolicLink:
    case krvResourceList: {
      // Binary data comes with one spare zero element after its bytes.
      std::string held(bytes);
      held += '\0';
      return Variant(VariantArray::OfBytes(held));
    }
    case krvString: return Variant(TextOf(bytes));
    case krvStringExpand: return Variant(sys::ExpandEnvironmentStrings(TextOf(bytes)));
    case krvDWord: return Variant(Word(bytes, false));
    case krvDWordBig: return Variant(Word(bytes, true));
    case krvStringMulti: {
      std::vector<Variant> texts;
      size_t start = 0;
      while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos) end = bytes.size();
        if (end == start) break;
        texts.emplace_back(std::string(bytes.substr(start, end - start)));
        start = end + 1;
      }
      return Variant(VariantArray::FromList(std::move(texts), 0));
    }
    default: return Variant();
  }
}

std::vector<uint8_t> Bytes(const Variant& data, int32_t type) {
  if (data.IsNull()) Raise(err::InvalidUseOfNull);
  std::vector<uint8_t> out;
  switch (type) {
    case krvNone:
    case krvBinary:
    case krvSymbolicLink:
    case krvResourceList: {
      if (data.IsMissing() || data.IsEmpty()) return out;
      if (data.IsString()) return std::vector<uint8_t>(data.AsString().begin(), data.AsString().end());
      const VariantArray& array = data.AsArray();  // any other value raises 13
      const auto& items = array.Items();
      for (size_t i = 0; i + 1 < items.size(); ++i) out.push_back(CByte(items[i]));
      return out;
    }
    case krvString:
    case krvStringExpand: {
      const std::string text = Text(data);
      if (text.empty()) return out;
      out.assign(text.begin(), text.end());
      out.push_back(0);
      return out;
    }
    case krvDWord:
    case krvDWordBig: {
      int32_t n = 0;
      if (data.IsNumberValue()) n = CLng(data);
      else if (!data.IsMissing()) n = CLng(Val(Text(data)));
      PutWord(out, static_cast<uint32_t>(n), type == krvDWordBig);
      return out;
    }
    case krvStringMulti: {
      if (data.IsMissing()) return out;
      for (const Variant& item : data.AsArray().Items()) {
        const std::string text = CStr(item);
        out.insert(out.end(), text.begin(), text.end());
        out.push_back(0);
      }
      out.push_back(0);
      return out;
    }
    default: return out;
  }
}

int32_t Write(sys::HKey key, std::string_view name, const Variant& data, int32_t type) {
  const std::vector<uint8_t> bytes = Bytes(data, type);
  return sys::Registry::SetValueEx(key, name, static_cast<uint32_t>(type), bytes.data(),
                                   static_cast<uint32_t>(bytes.size()));
}

Date DateOfFileTime(sys::FileTime time) {
  sys::FileTime local = 0;
  sys::SystemTime st;
  if (!sys::FileTimeToLocalFileTime(time, local) || !sys::FileTimeToSystemTime(local, st)) return Date{0};
  const double day = DateSerial(st.wYear, st.wMonth, st.wDay).serial;
  const double clock = TimeSerial(st.wHour, st.wMinute, st.wSecond).serial;
  // Before 1899-12-30 the whole part is the day and the fraction still counts forward.
  return Date{day >= 0 ? day + clock : day - clock};
}

}  // namespace qor::RegValueConversion
