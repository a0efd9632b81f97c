#include "Framework/QorAppProtocol/ProtPacket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Framework/QorAppProtocol/Internal/HexField.h"
#include "Framework/QorAppProtocol/QorAppProtBuffer.h"
#include "Framework/QorAppProtocol/modASProt.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Platform/Runtime/Error.h"
#include "testing/ScopedEnv.h"

namespace qor {
namespace {

using namespace std::string_literals;

const std::string kMarker = "\x01PLWK_APPPROT\x01"s;
const std::string kTrailer(8, '\0');

// The golden frames: every byte a peer must see.
TEST(ProtPacketTest, FramesAreByteExact) {
  struct Case {
    std::string tag, payload, frame;
  } cases[] = {
      {"", "", kMarker + "00000021" "100" "00000000" "00000000" + kTrailer},
      {"", "abc", kMarker + "00000021" "100" "00000000" "00000003" "abc" + kTrailer},
      {"T1", "abc", kMarker + "00000023" "100" "00000002" "T1" "00000003" "abc" + kTrailer},
      {"0123456789", "", kMarker + "0000002B" "100" "0000000A" "0123456789" "00000000" + kTrailer},
      {"", std::string(300, 'p'), kMarker + "00000021" "100" "00000000" "0000012C" + std::string(300, 'p') + kTrailer},
  };
  // A sender that gathers frames appends each after those before it, and a value that has no
  // payload form leaves what was gathered as it was.
  std::string gathered, expected;
  for (const auto& c : cases) {
    const std::string frame = ProtPacket::Frame(Variant(c.payload), c.tag, 0, 0);
    EXPECT_EQ(frame, c.frame) << c.tag;
    EXPECT_EQ(frame.size(), 49 + c.tag.size() + c.payload.size());
    ProtPacket::AppendFrame(gathered, Variant(c.payload), c.tag, 0, 0);
    expected += c.frame;
    EXPECT_THROW(ProtPacket::AppendFrame(gathered, Variant(int32_t{7}), c.tag, 0, 0), Error);
    EXPECT_EQ(gathered, expected) << c.tag;
  }
  EXPECT_EQ(ProtPacket::Frame(Variant(""), "", 0, 0).size(), 49u);
  EXPECT_EQ(ProtPacket::Frame(Variant("abc"), "", 0, 0).size(), 52u);
  EXPECT_EQ(ProtPacket::Frame(Variant("abc"), "T1", 0, 0).size(), 54u);
}

// The length fields of frames of many sizes, against the eight upper-case digits printf writes.
TEST(ProtPacketTest, LengthFieldsAreEightUpperCaseDigits) {
  auto hex8 = [](size_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08zX", v);
    return std::string(text);
  };
  std::vector<std::pair<size_t, size_t>> sizes;  // tag, payload
  for (size_t t = 0; t < 40; t += 3)
    for (size_t d = 0; d < 300; d += 7) sizes.emplace_back(t, d);
  sizes.emplace_back(0x1ABCD, 0x12345);
  sizes.emplace_back(5, 0xFEDC);
  for (const auto& [t, d] : sizes) {
    const std::string frame = ProtPacket::Frame(Variant(std::string(d, 'p')), std::string(t, 'T'), 0, 0);
    ASSERT_EQ(frame.size(), 49 + t + d);
    EXPECT_EQ(frame.substr(14, 8), hex8(33 + t)) << t << " " << d;
    EXPECT_EQ(frame.substr(25, 8), hex8(t)) << t << " " << d;
    EXPECT_EQ(frame.substr(33 + t, 8), hex8(d)) << t << " " << d;
  }
}

// Each digit of an eight-digit field, in every position, against printf's.
TEST(ProtPacketTest, EightDigitFieldsHoldEveryDigitInEveryPlace) {
  for (uint32_t v : {0u, 1u, 0xAu, 0xFFu, 0x100u, 0x12345678u, 0x89ABCDEFu, 0xFEDCBA98u, 0x7FFFFFFFu, 0x80000000u,
                     0xFFFFFFFFu, 0x0F0F0F0Fu, 0xF0F0F0F0u}) {
    char text[16], field[8];
    std::snprintf(text, sizeof text, "%08X", v);
    HexField::Write8(field, v);
    EXPECT_EQ(std::string(field, 8), text);
  }
}

// A sender's memo of its last length field: each value written through it, in a stream that
// repeats, changes and comes back to values, is written as without it.
TEST(ProtPacketTest, EightDigitFieldsThroughAMemoAreWrittenAsWithout) {
  HexField::Memo memo;
  for (uint32_t v : {0u, 0u, 100u, 100u, 0x1Au, 100u, 0x89ABCDEFu, 0u, 0x7FFFFFFFu, 0x7FFFFFFFu, 3u}) {
    char plain[8], through[8];
    HexField::Write8(plain, v);
    HexField::Write8(through, v, memo);
    EXPECT_EQ(std::string(through, 8), std::string(plain, 8)) << v;
  }
}

TEST(ProtPacketTest, CodesKeepTheirLowestDigitAndTheVersionIsAlwaysOne) {
  ProtPacket p;
  p.Version = 7;
  for (int32_t code : {0, 128}) {
    p.Compression = p.Encryption = code;
    const std::string frame = p.ToBytes();
    EXPECT_EQ(frame.substr(22, 3), "100") << code;
  }
  p.Encryption = 0x1F;
  p.Compression = 0xA3;
  EXPECT_EQ(p.ToBytes().substr(22, 3), "1F3");
}

TEST(ProtPacketTest, PayloadOfEachKindOfData) {
  VariantArray bytes(0, 2);
  bytes[0] = Variant(uint8_t{0});
  bytes[1] = Variant(uint8_t{1});
  bytes[2] = Variant(uint8_t{255});
  EXPECT_EQ(ProtPacket::PayloadOf(Variant(bytes)), "\x00\x01\xFF"s);
  EXPECT_EQ(ProtPacket::PayloadOf(Variant("h\xC3\xA9")), "h\xC3\xA9");  // UTF-8 bytes as they are
  auto message = std::make_shared<QorWebMessage>();
  message->SetName("Ping");
  EXPECT_EQ(ProtPacket::PayloadOf(Variant(message)), message->XML());

  struct Bad {
    Variant data;
    const char* description;
  } bad[] = {
      {Variant(int32_t{5}), "Unknown data type: Long"},
      {Variant(), "Unknown data type: Empty"},
      {Variant(nullptr), "Unknown data type: Nothing"},
      {Variant(VariantArray::FromList({Variant("x")})), "Unknown data type: Variant()"},
  };
  for (const auto& b : bad) {
    try {
      ProtPacket::PayloadOf(b.data);
      ADD_FAILURE() << b.description;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), qoraperrBadData);
      EXPECT_EQ(e.Number(), -2147218960);
      EXPECT_EQ(e.Description(), b.description);
      EXPECT_EQ(e.Source(), "QorAppProtLib");
    }
  }
  // A failed SetBuffer leaves the buffer as it was.
  QorAppProtBuffer buffer;
  buffer.ConcatBuffer("kept");
  EXPECT_THROW(buffer.SetBuffer(Variant(1.5), "", 0, 0), Error);
  EXPECT_EQ(buffer.Buffer(), "kept");
  EXPECT_EQ(buffer.SetBuffer(Variant("abc"), "", 0, 0).size(), 52u);
  EXPECT_EQ(buffer.Length(), 52);
}

TEST(ProtPacketTest, RaiseProtocolErrorTextsInTheUsersLanguage) {
  struct Case {
    const char* locale;
    int32_t number;
    std::vector<Variant> params;
    const char* description;
  } cases[] = {
      {"en_US.UTF-8", qoraperrNotConnected, {}, "Client Not Connected"},
      {"en_US.UTF-8", qoraperrBadPacket, {Variant("ID not found")}, "Invalid packet detected:  ID not found"},
      {"en_US.UTF-8", qoraperrCantManage, {}, "Cannot change management option while listening"},
      {"en_US.UTF-8", qoraperrBadWebData, {}, "Returned data not in proper WebData format"},
      {"en_US.UTF-8", qoraperrNotConnected, {Variant("now")}, "Client Not Connected now"},  // no placeholder: appended
      {"en_US.UTF-8", 12345, {}, "Unknown Error 12345"},
      {"en_US.UTF-8", 12345, {Variant("x")}, "Unknown Error 12345 x"},
      {"es_MX.UTF-8", qoraperrNotConnected, {}, "Cliente no conectado"},
      {"es_AR", qoraperrBadData, {Variant("Double")}, "Tipo de datos desconocido: Double"},
      {"es_CO", qoraperrNotConnected, {Variant("ahora")}, "Cliente no conectado ahora"},
      {"es_PE", 12345, {Variant("x")}, "Error desconocido 12345 x"},
      {"pt_BR.UTF-8", qoraperrNotConnected, {}, "Client Not Connected"},  // no Portuguese table
      {"es_ES.UTF-8", qoraperrNotConnected, {}, "Client Not Connected"},  // no table registered there
      {"de_DE.UTF-8", 12345, {}, "Unknown Error 12345"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    test::ScopedEnv pinned("LC_ALL", c.locale);
    try {
      modASProt::RaiseProtocolError(c.number, c.params);
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Description(), c.description);
      EXPECT_EQ(e.Source(), "QorAppProtLib");
    }
  }
  // The reader's detail goes into the bad packet's text in the same language.
  test::ScopedEnv pinned("LC_ALL", "es_UY");
  try {
    modASProt::RaiseBadPacket(qoraprdUnknownEncryption, {Variant(7)});
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Se detectó un paquete no válido:  Tipo de cifrado desconocido 7");
  }
  EXPECT_EQ(qoraperrNotConnected, -2147218963);
  EXPECT_EQ(qoraperrBadWebData, -2147218959);
}

}  // namespace
}  // namespace qor
