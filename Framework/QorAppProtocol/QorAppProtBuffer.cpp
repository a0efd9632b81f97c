#include "Framework/QorAppProtocol/QorAppProtBuffer.h"

#include <algorithm>
#include <cstring>

#include "Framework/QorAppProtocol/Internal/HexField.h"
#include "Framework/QorAppProtocol/modASProt.h"

namespace qor {

namespace {

// Room made ahead for an announced packet at most; a larger one grows as its bytes come, so
// a header that announces much and sends little costs little.
constexpr int64_t kAheadLimit = 1 << 20;

// The header field of width digits at p (see HexField).
int32_t HexNumber(const char* p, int32_t width) {
  return width == 8 ? HexField::Read8(p) : HexField::ReadDigits(p, width);
}

// Whether the 14 bytes at p are the marker: two overlapping words compared.
bool IsMarker(const char* p) {
  static_assert(ProtPacket::kMarker.size() == 14);
  uint64_t a = 0, b = 0, ma = 0, mb = 0;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 6, 8);
  std::memcpy(&ma, ProtPacket::kMarker.data(), 8);
  std::memcpy(&mb, ProtPacket::kMarker.data() + 6, 8);
  return ((a ^ ma) | (b ^ mb)) == 0;
}

}  // namespace

std::string QorAppProtBuffer::SetBuffer(const Variant& data, const std::string& tag, int32_t compression,
                                        int32_t encryption) {
  std::string frame = ProtPacket::Frame(data, tag, compression, encryption);
  store_ = frame;
  start_ = 0;
  return frame;
}

int32_t QorAppProtBuffer::InBuffer(std::string_view sequence, int32_t start) const {
  const int64_t length = Length();
  const int64_t n = static_cast<int64_t>(sequence.size());
  if (length == 0 || n > length || start < 0 || start > length - 1 || start > length - n) return -1;
  const size_t at = View().find(sequence, static_cast<size_t>(start));
  return at == std::string_view::npos ? -1 : static_cast<int32_t>(at);
}

void QorAppProtBuffer::Empty() {
  std::string().swap(store_);
  start_ = 0;
}

void QorAppProtBuffer::TakeBytes(std::string bytes) {
  if (Length() > 0) return ConcatBuffer(std::string_view(bytes));
  store_ = std::move(bytes);
  start_ = 0;
}

void QorAppProtBuffer::ConcatBuffer(std::string_view bytes, int32_t count) {
  if (count > 0 && static_cast<size_t>(count) < bytes.size()) bytes = bytes.substr(0, static_cast<size_t>(count));
  if (bytes.empty()) return;
  // Consumed bytes are given back when they outweigh those held, so each byte moves a
  // bounded number of times however packets and reads are cut.
  if (start_ > 0 && start_ >= store_.size() - start_) {
    store_.erase(0, start_);
    start_ = 0;
  }
  store_.append(bytes);
}

std::string QorAppProtBuffer::SubBuffer(int32_t start, int32_t count) const {
  if (start < 0 || start >= Length()) return {};
  const std::string_view rest = View().substr(static_cast<size_t>(start));
  if (count <= 0 || static_cast<size_t>(count) > rest.size()) return std::string(rest);
  return std::string(rest.substr(0, static_cast<size_t>(count)));
}

void QorAppProtBuffer::ResizeBuffer(int32_t size) {
  if (size <= 0) return;
  const size_t want = start_ + static_cast<size_t>(size) + 1;
  if (want > store_.capacity()) store_.reserve(want);
}

bool QorAppProtBuffer::ReadNumber(int64_t offset, int32_t width, int32_t& value) const {
  value = 0;
  if (width <= 0) return true;
  if (offset < 0 || offset + width > Length()) return false;
  value = HexNumber(store_.data() + start_ + static_cast<size_t>(offset), width);
  return true;
}

QorAppProtBuffer::Lengths QorAppProtBuffer::ReadLengths() const {
  Lengths l;
  const int64_t length = Length();
  const char* bytes = store_.data() + start_;
  l.header = length >= 22;
  if (l.header) l.h = HexNumber(bytes + 14, 8);
  l.data = l.header && l.h >= 0 && int64_t{l.h} + 8 <= length;
  if (l.data) l.d = HexNumber(bytes + l.h, 8);
  return l;
}

int32_t QorAppProtBuffer::FaultOf(const Lengths& l) const {
  if (!l.header) return 0;
  if (l.h < 0 || l.h > maxPacketSize_ - 16) return qoraprdInvalidHeader;
  if (!l.data) return 0;
  if (l.d < 0 || int64_t{l.h} + l.d + 16 > maxPacketSize_) return qoraprdInvalidData;
  return 0;
}

int32_t QorAppProtBuffer::HeaderFault() const { return FaultOf(ReadLengths()); }

bool QorAppProtBuffer::CompleteOf(const Lengths& l, int32_t& packetLength, int32_t& dataLength) {
  packetLength = 14;
  if (!l.data) return false;
  const int64_t total = int64_t{l.h} + l.d + 16;
  if (l.h < 0 || l.d < 0 || total > INT32_MAX) return false;
  dataLength = l.d;
  packetLength = static_cast<int32_t>(total);
  ResizeBuffer(static_cast<int32_t>(std::min(total, kAheadLimit)));
  return packetLength <= Length();
}

bool QorAppProtBuffer::CompleteBuffer(int32_t& packetLength, int32_t& dataLength) {
  packetLength = 14;
  if (!View().starts_with(ProtPacket::kMarker)) return false;
  return CompleteOf(ReadLengths(), packetLength, dataLength);
}

ProtPacket QorAppProtBuffer::CreatePacket(int32_t* length) const {
  if (!View().starts_with(ProtPacket::kMarker)) modASProt::RaiseBadPacket(qoraprdIDNotFound);
  ProtPacket packet;
  ReadPacket(ReadLengths(), packet, length);
  return packet;
}

void QorAppProtBuffer::ReadPacket(const Lengths& l, ProtPacket& packet, int32_t* length) const {
  using modASProt::RaiseBadPacket;
  const int32_t h = l.h;
  if (!l.header) RaiseBadPacket(qoraprdInsufficientData);
  if (h < 33) RaiseBadPacket(qoraprdInvalidHeader);
  if (h > Length()) RaiseBadPacket(qoraprdPacketTooShort);
  // The fixed fields, up to the tag, lie within the h bytes held.
  const char* bytes = store_.data() + start_;
  packet.Version = static_cast<uint8_t>(HexNumber(bytes + 22, 1));
  packet.Encryption = HexNumber(bytes + 23, 1);
  if (packet.Encryption != 0) RaiseBadPacket(qoraprdUnknownEncryption, {Variant(packet.Encryption)});
  packet.Compression = HexNumber(bytes + 24, 1);
  if (packet.Compression != 0) RaiseBadPacket(qoraprdUnknownCompression, {Variant(packet.Compression)});
  const int32_t t = HexNumber(bytes + 25, 8);
  if (t < 0 || 33 + int64_t{t} > Length()) RaiseBadPacket(qoraprdInsufficientData);
  packet.Tag.assign(bytes + 33, static_cast<size_t>(t));
  const int32_t d = l.d;
  if (!l.data) RaiseBadPacket(qoraprdInsufficientData);
  const int64_t total = int64_t{h} + d + 8;
  if (d < 0 || total > Length()) RaiseBadPacket(qoraprdInvalidData);
  packet.Data.assign(bytes + h + 8, static_cast<size_t>(d));
  if (length) *length = static_cast<int32_t>(total);
}

bool QorAppProtBuffer::PeekOther(Whole& whole) const {
  // The checks of ExtractPacket, in its order, for a packet at position 0 that it would hand
  // over; any other outcome is left to it. PeekWhole took the packets without tag and codes.
  const int64_t length = static_cast<int64_t>(store_.size() - start_);
  const char* bytes = store_.data() + start_;
  if (!IsMarker(bytes)) return false;
  const int32_t h = HexField::Read8(bytes + 14);
  if (h < 33 || h > maxPacketSize_ - 16 || int64_t{h} + 8 > length) return false;
  const int32_t d = HexField::Read8(bytes + h);
  const int64_t total = int64_t{h} + d + 16;
  if (d < 0 || total > maxPacketSize_ || total > length || total > INT32_MAX) return false;
  if (HexField::ReadDigits(bytes + 23, 1) != 0 || HexField::ReadDigits(bytes + 24, 1) != 0) return false;
  const int32_t t = HexField::Read8(bytes + 25);
  if (t < 0 || 33 + int64_t{t} > length) return false;
  whole.tag = std::string_view(bytes + 33, static_cast<size_t>(t));
  whole.data = std::string_view(bytes + h + 8, static_cast<size_t>(d));
  whole.packetLength = static_cast<int32_t>(total);
  whole.dataLength = d;
  return true;
}

QorAppProtBuffer::Extraction QorAppProtBuffer::ExtractPacket(std::string room) {
  Extraction r;
  r.packet.Data = std::move(room);
  r.bytesHeld = Length();
  // A packet usually starts the bytes held (the one before it ended there).
  const int32_t p = View().starts_with(ProtPacket::kMarker) ? 0 : GetHeaderStart();
  if (p == -1) {
    constexpr int32_t keep = static_cast<int32_t>(ProtPacket::kMarker.size()) - 1;
    if (Length() > keep) RemoveBuffer(Length() - keep);
    r.bytesHeld = Length();
    return r;
  }
  if (p > 0) {
    RemoveBuffer(p);
    r.bytesHeld = Length();
  }
  // The lengths are read once, for the bounds, the completeness and the packet.
  const Lengths lengths = ReadLengths();
  if (const int32_t fault = FaultOf(lengths)) {
    RemoveBuffer(static_cast<int32_t>(ProtPacket::kMarker.size()));
    modASProt::RaiseBadPacket(static_cast<QorAppProtReaderDetail>(fault));
  }
  if (!CompleteOf(lengths, r.packetLength, r.dataLength)) return r;
  try {
    ReadPacket(lengths, r.packet);
  } catch (...) {
    if (r.packetLength > 0) RemoveBuffer(r.packetLength);
    throw;
  }
  r.found = true;
  RemoveBuffer(r.packetLength);
  r.bytesHeld = r.packetLength;
  return r;
}

}  // namespace qor
