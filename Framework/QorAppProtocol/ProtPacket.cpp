#include "Framework/QorAppProtocol/ProtPacket.h"

#include <algorithm>

#include "Framework/QorAppProtocol/modASProt.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"

namespace qor {

namespace {

// Writes value's rightmost width upper-case hexadecimal digits, "0"-padded, at out.
template <int width>
void WriteDigits(char* out, uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = width - 1; i >= 0; --i) {
    out[i] = kDigits[value & 0xF];
    value >>= 4;
  }
}

}  // namespace

void ProtPacket::WriteNumber(std::string& out, size_t offset, uint32_t value, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int i = width - 1; i >= 0; --i) {
    out[offset + static_cast<size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
}

std::string ProtPacket::ToBytes() const { return FrameOf(Data, Tag, Compression, Encryption); }

void ProtPacket::AppendFrameOf(std::string& out, std::string_view payload, std::string_view tag, int32_t compression,
                             int32_t encryption) {
  const size_t t = tag.size();
  const size_t d = payload.size();
  const size_t at = out.size();
  out.resize(at + kOverhead + t + d);
  char* frame = out.data() + at;
  kMarker.copy(frame, kMarker.size());
  WriteDigits<8>(frame + 14, static_cast<uint32_t>(33 + t));
  frame[22] = '1';
  WriteDigits<1>(frame + 23, static_cast<uint32_t>(encryption));
  WriteDigits<1>(frame + 24, static_cast<uint32_t>(compression));
  WriteDigits<8>(frame + 25, static_cast<uint32_t>(t));
  tag.copy(frame + 33, t);
  WriteDigits<8>(frame + 33 + t, static_cast<uint32_t>(d));
  payload.copy(frame + 41 + t, d);
  std::fill_n(frame + 41 + t + d, 8, '\0');
}

std::string ProtPacket::FrameOf(std::string_view payload, std::string_view tag, int32_t compression,
                                int32_t encryption) {
  std::string frame;
  AppendFrameOf(frame, payload, tag, compression, encryption);
  return frame;
}

std::string ProtPacket::PayloadOf(const Variant& data) {
  if (data.IsString()) return data.AsString();
  if (data.IsArray()) {
    const VariantArray& array = data.AsArray();
    if (array.HoldsBytes()) return std::string(array.Bytes());
    const auto items = array.Items();
    std::string bytes;
    bytes.reserve(items.size());
    for (const auto& item : items) {
      const auto* b = std::get_if<uint8_t>(&item.storage());
      if (!b) modASProt::RaiseProtocolError(qoraperrBadData, {Variant(data.TypeName())});
      bytes.push_back(static_cast<char>(*b));
    }
    return bytes;
  }
  if (auto m = data.AsObjectOf<QorWebMessage>()) return m->XML();
  if (auto p = data.AsObjectOf<QorWebProfiles>()) return p->XML();
  if (auto w = data.AsObjectOf<QorWebData>()) return w->XML();
  if (auto t = data.AsObjectOf<QorWebTable>()) return t->XML();
  modASProt::RaiseProtocolError(qoraperrBadData, {Variant(data.TypeName())});
}

std::string ProtPacket::Frame(const Variant& data, const std::string& tag, int32_t compression, int32_t encryption) {
  std::string frame;
  AppendFrame(frame, data, tag, compression, encryption);
  return frame;
}

void ProtPacket::AppendFrame(std::string& out, const Variant& data, std::string_view tag, int32_t compression,
                             int32_t encryption) {
  // A text or a byte array held as bytes goes into the frame straight from the value.
  if (data.IsString()) return AppendFrameOf(out, data.AsString(), tag, compression, encryption);
  if (data.IsArray() && data.AsArray().HoldsBytes())
    return AppendFrameOf(out, data.AsArray().Bytes(), tag, compression, encryption);
  AppendFrameOf(out, PayloadOf(data), tag, compression, encryption);
}

}  // namespace qor
