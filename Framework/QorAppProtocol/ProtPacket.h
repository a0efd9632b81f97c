#pragma once
// One packet of the application protocol, and its frame on the wire:
//
//   offset  length  content
//   0       14      marker: 0x01, "PLWK_APPPROT", 0x01
//   14      8       header length H (the writer puts 33 + T)
//   22      1       version digit ("1")
//   23      1       encryption digit
//   24      1       compression digit
//   25      8       tag length T
//   33      T       the tag
//   33 + T  8       payload length D (a reader takes it at offset H)
//   41 + T  D       the payload
//   41+T+D  8       trailer: eight 0x00
//
// Numbers are upper-case hexadecimal digits padded with "0" to the field's width; a value
// with more digits keeps only its rightmost ones (the code 128 is written "0"). Texts are
// UTF-8, the system's single-byte code page here: lengths count bytes.
// The library's own class: its fields are read anywhere, written by the buffer.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Framework/QorAppProtocol/Internal/HexField.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class ProtPacket {
 public:
  // The 14 marker bytes that start every frame.
  static constexpr std::string_view kMarker{"\x01PLWK_APPPROT\x01", 14};
  // Bytes of a frame around the tag and the payload.
  static constexpr int32_t kOverhead = 49;

  uint8_t Version = 1;
  int32_t Compression = 0;
  int32_t Encryption = 0;
  std::string Tag;
  std::string Data;  // the payload's bytes

  // The payload as text, and its bytes from a text (the same bytes: UTF-8 either way).
  const std::string& DataString() const { return Data; }
  void SetDataString(std::string text) { Data = std::move(text); }

  // The frame of the current fields (the version digit is always "1").
  std::string ToBytes() const;

  // The payload of data: a text's bytes, a byte array's bytes (an array whose elements are all
  // Byte values), or the XML text of a QorWebMessage, QorWebProfiles, QorWebData or
  // QorWebTable. Any other value raises qoraperrBadData with its type's name.
  static std::string PayloadOf(const Variant& data);
  // The frame of data with tag and codes (an outgoing packet).
  static std::string Frame(const Variant& data, const std::string& tag, int32_t compression, int32_t encryption);
  // The frame of a payload's bytes with tag and codes.
  static std::string FrameOf(std::string_view payload, std::string_view tag, int32_t compression, int32_t encryption);
  // Frame and FrameOf written at the end of out (out keeps what it held; on a failure, as
  // Frame raises it, out is unchanged).
  static void AppendFrame(std::string& out, const Variant& data, std::string_view tag, int32_t compression,
                          int32_t encryption);
  static void AppendFrameOf(std::string& out, std::string_view payload, std::string_view tag, int32_t compression,
                          int32_t encryption);
  // The head of a frame without tag and codes, up to its payload length: the marker, header
  // length 33, version 1, encryption and compression 0, tag length 0.
  static constexpr std::string_view kPlainHead{"\x01PLWK_APPPROT\x01" "00000021" "100" "00000000", 33};
  // The frame of a payload written at out, which has room for its kOverhead + tag + payload
  // bytes.
  static void WriteFrameOf(char* out, std::string_view payload, std::string_view tag, int32_t compression,
                           int32_t encryption) {
    // Most packets have no tag and no codes: everything up to their payload length is the same.
    if (tag.empty() && ((encryption | compression) & 0xF) == 0) return WritePlainFrameOf(out, payload, nullptr);
    WriteFullFrameOf(out, payload, tag, compression, encryption);
  }
  // WriteFrameOf for one sender's stream of frames: length remembers the payload length the
  // sender's last frame without tag and codes wrote.
  static void WriteFrameOf(char* out, std::string_view payload, std::string_view tag, int32_t compression,
                           int32_t encryption, HexField::Memo& length) {
    if (tag.empty() && ((encryption | compression) & 0xF) == 0) return WritePlainFrameOf(out, payload, &length);
    WriteFullFrameOf(out, payload, tag, compression, encryption);
  }
  // Writes value's rightmost width upper-case hexadecimal digits, "0"-padded, at out[offset].
  static void WriteNumber(std::string& out, size_t offset, uint32_t value, int width);

  // WriteFrameOf of a frame without tag and codes (written in place, on the path of every
  // packet sent), the payload length through the sender's memo when given. The payload is
  // copied last, so that a caller's own work is done before the longest step.
  [[gnu::always_inline]] static void WritePlainFrameOf(char* out, std::string_view payload, HexField::Memo* length) {
    const size_t d = payload.size();
    std::memcpy(out, kPlainHead.data(), kPlainHead.size());
    if (length) {
      HexField::Write8(out + 33, static_cast<uint32_t>(d), *length);
    } else {
      HexField::Write8(out + 33, static_cast<uint32_t>(d));
    }
    std::memset(out + 41 + d, 0, 8);
    if (d > 0) std::memcpy(out + 41, payload.data(), d);
  }

 private:
  static void WriteFullFrameOf(char* out, std::string_view payload, std::string_view tag, int32_t compression,
                               int32_t encryption);
};

}  // namespace qor
