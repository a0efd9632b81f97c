#pragma once
// The protocol's byte buffer. Sending, it holds the one frame a send builds (SetBuffer).
// Receiving, each connection's buffer collects what its socket delivers; ExtractPacket finds
// the marker, drops what lies in front of it, and hands over each whole packet, reporting a
// malformed one with qoraperrBadPacket and its detail text after dropping it whole.
//
// The buffer never trusts a header for memory: a header length or payload length that is
// negative or would make the frame longer than MaxPacketSize is refused as soon as it is
// readable (the marker is dropped and the reader goes on with the next one), so no input
// makes a connection wait for bytes that cannot come or hold more than MaxPacketSize; and
// of bytes without a marker only the last 13 are kept (a marker may be starting there).
// Positions count from 0; a count or position outside the valid bytes is clipped as each
// member says.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "Framework/QorAppProtocol/Internal/HexField.h"
#include "Framework/QorAppProtocol/ProtPacket.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtBuffer {
 public:
  // The largest frame the reader takes unless told otherwise: 16 MB.
  static constexpr int64_t kDefaultMaxPacketSize = 16 << 20;

  // Builds the frame of data (see ProtPacket::Frame), holds exactly it and answers a copy;
  // unsupported data raises qoraperrBadData and leaves the buffer as it was.
  std::string SetBuffer(const Variant& data, const std::string& tag, int32_t compression, int32_t encryption);

  // Valid bytes held.
  int32_t Length() const { return static_cast<int32_t>(store_.size() - start_); }
  // The valid bytes, as bytes and as text.
  std::string Buffer() const { return std::string(View()); }
  std::string BufferStr() const { return Buffer(); }
  std::string_view View() const { return std::string_view(store_).substr(start_); }
  // First position at or after start where sequence occurs within the valid bytes; -1 when
  // the buffer is empty, the sequence longer than the bytes, or start behind the last place
  // it could begin.
  int32_t InBuffer(std::string_view sequence, int32_t start) const;
  // Removes count bytes from the front (all of them when count is Length or more; nothing
  // for count below 1).
  [[gnu::always_inline]] void RemoveBuffer(int32_t count) {
    if (count < 1) return;
    if (static_cast<size_t>(count) < store_.size() - start_) {
      start_ += static_cast<size_t>(count);
    } else if (Length() > 0) {
      Empty();
    }
  }
  // Empties the buffer and hands over its block (for a reader that fills it again).
  std::string TakeStore() {
    start_ = 0;
    return std::exchange(store_, std::string());
  }
  // Appends the first count bytes (all for 0 or a count beyond them).
  void ConcatBuffer(std::string_view bytes, int32_t count = 0);
  // Appends all of bytes as ConcatBuffer does, taking over their memory when the buffer
  // holds nothing (a socket's read lands here without a copy).
  void TakeBytes(std::string bytes);
  // count bytes from start; count 0, or one running past the end, gives the bytes to the
  // end; a start behind the end gives none.
  std::string SubBuffer(int32_t start, int32_t count = 0) const;
  // Makes room for size bytes of data in all (growing only).
  void ResizeBuffer(int32_t size);
  // True when a whole packet starts at position 0: packetLength is then H + D + 16 and
  // dataLength D. Out values are set as far as the header could be read (14 first). Never
  // raises.
  bool CompleteBuffer(int32_t& packetLength, int32_t& dataLength);
  // Position of the first marker, -1 when there is none.
  int32_t GetHeaderStart() const { return InBuffer(ProtPacket::kMarker, 0); }
  // Checks and reads the packet at position 0 without changing the buffer; a failed check
  // raises qoraperrBadPacket with the reader's detail. length, when given, receives
  // H + D + 8.
  ProtPacket CreatePacket(int32_t* length = nullptr) const;

  // The header field of width bytes at offset as a 32-bit hexadecimal number (either case,
  // up to the first other character, none giving 0, eight digits from 8 up negative); false
  // when the field runs past the valid bytes.
  bool ReadNumber(int64_t offset, int32_t width, int32_t& value) const;
  // The detail a readable header at position 0 deserves for lengths out of range (0 when
  // they are in range or not readable yet).
  int32_t HeaderFault() const;

  // What one extraction came to.
  struct Extraction {
    bool found = false;
    int32_t bytesHeld = 0;
    int32_t packetLength = -1;
    int32_t dataLength = -1;
    ProtPacket packet;
  };
  // Takes the next packet off the front: junk before a marker is dropped, an incomplete
  // packet waits, a whole one is removed and handed over. A malformed packet is removed
  // (whole, or its marker when its lengths are out of range) before qoraperrBadPacket is
  // raised. The packet's payload is read into room's storage.
  Extraction ExtractPacket(std::string room = {});

  // Where the parts of the packet at position 0 lie, when ExtractPacket would hand it over
  // (and remove packetLength bytes): the views stay valid until the buffer is changed. False
  // for anything else (no marker at 0, an incomplete or a bad packet), which ExtractPacket
  // then takes; the buffer is not changed either way.
  struct Whole {
    std::string_view tag, data;
    int32_t packetLength = 0, dataLength = 0;
  };
  bool PeekWhole(Whole& whole) const {
    // A packet without tag and codes (most) is read here, on the path of every packet; any
    // other takes PeekOther. The smallest whole frame has 49 bytes.
    const size_t length = store_.size() - start_;
    if (length < static_cast<size_t>(ProtPacket::kOverhead)) return false;
    const char* bytes = store_.data() + start_;
    if (!IsPlainStart(bytes)) {
      // Read into a Whole of its own, so that the caller's need not live in memory.
      Whole other;
      if (!PeekOther(other)) return false;
      whole = other;
      return true;
    }
    // Only the payload length is left to read (most often the last packet's).
    const int32_t d = HexField::Read8(bytes + 33, lengthMemo_);
    const int64_t total = int64_t{ProtPacket::kOverhead} + d;
    if (d < 0 || total > maxPacketSize_ || total > static_cast<int64_t>(std::min<size_t>(length, INT32_MAX)))
      return false;
    whole.tag = std::string_view();
    whole.data = std::string_view(bytes + 41, static_cast<size_t>(d));
    whole.packetLength = static_cast<int32_t>(total);
    whole.dataLength = d;
    return true;
  }

  int64_t MaxPacketSize() const { return maxPacketSize_; }
  void SetMaxPacketSize(int64_t bytes) { maxPacketSize_ = bytes; }

 private:
  // The two lengths of the header at position 0, and whether the bytes held reach each.
  struct Lengths {
    bool header = false, data = false;
    int32_t h = 0, d = 0;
  };
  Lengths ReadLengths() const;
  int32_t FaultOf(const Lengths& lengths) const;
  bool CompleteOf(const Lengths& lengths, int32_t& packetLength, int32_t& dataLength);
  // Whether the 49 or more bytes at p start with the marker and a header without tag and
  // codes: header length 33, encryption and compression 0, tag length 0 (the version digit,
  // not read, aside).
  static bool IsPlainStart(const char* p) {
    const char* kPlain = ProtPacket::kPlainHead.data();
    uint64_t a, b, h, t, pa, pb, ph, pt;
    uint16_t codes, plainCodes;
    std::memcpy(&a, p, 8), std::memcpy(&pa, kPlain, 8);
    std::memcpy(&b, p + 6, 8), std::memcpy(&pb, kPlain + 6, 8);
    std::memcpy(&h, p + 14, 8), std::memcpy(&ph, kPlain + 14, 8);
    std::memcpy(&t, p + 25, 8), std::memcpy(&pt, kPlain + 25, 8);
    std::memcpy(&codes, p + 23, 2), std::memcpy(&plainCodes, kPlain + 23, 2);
    return ((a ^ pa) | (b ^ pb) | (h ^ ph) | (t ^ pt) | uint64_t{static_cast<uint16_t>(codes ^ plainCodes)}) == 0;
  }
  // Removes every byte. An empty store gives its memory back: a connection between packets
  // holds none, and the next read's block is one the allocator has just handed out (still in
  // the cache) rather than this connection's own, long untouched.
  void Empty();
  // PeekWhole of any other packet.
  bool PeekOther(Whole& whole) const;
  // CreatePacket's checks and reading into packet, the marker at position 0 already found.
  void ReadPacket(const Lengths& lengths, ProtPacket& packet, int32_t* length = nullptr) const;

  std::string store_;  // valid bytes from start_ on
  size_t start_ = 0;
  int64_t maxPacketSize_ = kDefaultMaxPacketSize;
  // The payload length field PeekWhole read last, and its value.
  mutable HexField::Memo lengthMemo_;
};

}  // namespace qor
