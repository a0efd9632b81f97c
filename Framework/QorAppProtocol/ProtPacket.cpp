#include "Framework/QorAppProtocol/ProtPacket.h"

#include <algorithm>
#include <cstring>

#include "Framework/QorAppProtocol/Internal/HexField.h"
#include "Framework/QorAppProtocol/modASProt.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"

namespace qor {

void ProtPacket::WriteNumber(std::string& out, size_t offset, uint32_t value, int width) {
  HexField::WriteDigits(out.data() + offset, value, width);
}

std::string ProtPacket::ToBytes() const { return FrameOf(Data, Tag, Compression, Encryption); }

void ProtPacket::AppendFrameOf(std::string& out, std::string_view payload, std::string_view tag, int32_t compression,
                             int32_t encryption) {
  const size_t at = out.size();
  out.resize(at + kOverhead + tag.size() + payload.size());
  WriteFrameOf(out.data() + at, payload, tag, compression, encryption);
}

void ProtPacket::WriteFullFrameOf(char* frame, std::string_view payload, std::string_view tag, int32_t compression,
                                  int32_t encryption) {
  const size_t t = tag.size();
  const size_t d = payload.size();
  kMarker.copy(frame, kMarker.size());
  HexField::Write8(frame + 14, static_cast<uint32_t>(33 + t));
  frame[22] = '1';
  HexField::WriteDigits(frame + 23, static_cast<uint32_t>(encryption), 1);
  HexField::WriteDigits(frame + 24, static_cast<uint32_t>(compression), 1);
  HexField::Write8(frame + 25, static_cast<uint32_t>(t));
  if (t > 0) std::memcpy(frame + 33, tag.data(), t);
  HexField::Write8(frame + 33 + t, static_cast<uint32_t>(d));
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
