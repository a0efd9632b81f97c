#include "Framework/QorAppProtocol/QorAppProtBuffer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Framework/QorAppProtocol/QorAppProtErrors.h"
#include "Platform/Runtime/Error.h"

namespace qor {
namespace {

using namespace std::string_literals;

std::string FrameOf(const std::string& payload, const std::string& tag = {}) {
  return ProtPacket::Frame(Variant(payload), tag, 0, 0);
}

// What a run of extractions over the buffer gave: payloads, and the descriptions of errors.
struct Reader {
  QorAppProtBuffer buffer;
  std::vector<std::string> got;

  // Appends bytes and extracts until nothing more comes out.
  void Feed(const std::string& bytes) {
    buffer.ConcatBuffer(bytes);
    for (;;) {
      try {
        auto x = buffer.ExtractPacket();
        if (!x.found) return;
        got.push_back(x.packet.Data);
      } catch (const Error& e) {
        EXPECT_EQ(e.Number(), qoraperrBadPacket);
        got.push_back("! " + e.Description());
      }
    }
  }
};

TEST(QorAppProtBufferTest, JunkBeforeAMarkerIsDroppedWhenTheMarkerComes) {
  Reader r;
  r.Feed("ABC");
  EXPECT_TRUE(r.got.empty());
  EXPECT_EQ(r.buffer.Length(), 3);  // nothing removed yet
  r.Feed(FrameOf("abc", "T1"));
  EXPECT_EQ(r.got, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(r.buffer.Length(), 0);
}

TEST(QorAppProtBufferTest, AFrameByteByByteComesAfterItsLastTrailerByte) {
  const std::string frame = FrameOf("payload", "tag");
  QorAppProtBuffer buffer;
  for (size_t i = 0; i < frame.size(); ++i) {
    buffer.ConcatBuffer(frame.substr(i, 1));
    auto x = buffer.ExtractPacket();
    EXPECT_EQ(x.found, i + 1 == frame.size()) << i;
    if (x.found) {
      EXPECT_EQ(x.packet.Data, "payload");
      EXPECT_EQ(x.packet.Tag, "tag");
      EXPECT_EQ(x.packetLength, static_cast<int32_t>(frame.size()));
      EXPECT_EQ(x.dataLength, 7);
    }
  }
  // A single leftover byte behind a consumed packet survives the next append.
  buffer.ConcatBuffer(frame + "\x01");
  EXPECT_TRUE(buffer.ExtractPacket().found);
  EXPECT_EQ(buffer.Buffer(), "\x01");
  buffer.ConcatBuffer(frame.substr(1));
  auto x = buffer.ExtractPacket();
  ASSERT_TRUE(x.found);
  EXPECT_EQ(x.packet.Data, "payload");
}

TEST(QorAppProtBufferTest, TwoFramesInOneReadComeOutOneByOne) {
  Reader r;
  r.Feed(FrameOf("one") + FrameOf("two") + FrameOf("thr"));
  EXPECT_EQ(r.got, (std::vector<std::string>{"one", "two", "thr"}));
}

TEST(QorAppProtBufferTest, BadPacketsAreDroppedWholeWithTheirDetail) {
  const std::string good = FrameOf("ok");
  auto with = [](std::string frame, size_t at, const std::string& text) { return frame.replace(at, text.size(), text); };
  struct Case {
    std::string frame, error;
  } cases[] = {
      {with(FrameOf("abc"), 23, "5"), "Invalid packet detected:  Unknown encryption type 5"},
      {with(FrameOf("abc"), 24, "C"), "Invalid packet detected:  Unknown compression type 12"},
      // The header length 0 reads the payload length from the marker (0): 16 bytes go.
      {with(FrameOf("abc"), 14, "00000000").substr(0, 16), "Invalid packet detected:  Invalid header"},
      {with(FrameOf(""), 14, "00000020"), "Invalid packet detected:  Invalid header"},
      // A tag length that runs past the bytes held.
      {with(FrameOf("abc"), 25, "00000FFF"), "Invalid packet detected:  Insufficient data"},
  };
  for (const auto& c : cases) {
    Reader r;
    r.Feed(c.frame + good);
    EXPECT_EQ(r.got, (std::vector<std::string>{"! " + c.error, "ok"})) << c.error;
    EXPECT_EQ(r.buffer.Length(), 0) << c.error;
  }
  // A header length field of ZZZZZZZZ reads as 0.
  QorAppProtBuffer b;
  b.ConcatBuffer(with(FrameOf(""), 14, "ZZZZZZZZ"));
  int32_t v = -1;
  EXPECT_TRUE(b.ReadNumber(14, 8, v));
  EXPECT_EQ(v, 0);
}

// Lying lengths never make the reader wait for or hold more than its maximum: the marker is
// dropped at once and the next frame is read.
TEST(QorAppProtBufferTest, LengthsOutOfRangeAreRefusedAsSoonAsReadable) {
  auto with = [](std::string frame, size_t at, const std::string& text) { return frame.replace(at, text.size(), text); };
  const std::string good = FrameOf("ok");
  struct Case {
    std::string header, error;
  } cases[] = {
      {with(FrameOf("abc"), 14, "FFFFFFF0").substr(0, 22), "Invalid packet detected:  Invalid header"},  // negative
      {with(FrameOf("abc"), 14, "7FFFFFFF").substr(0, 22), "Invalid packet detected:  Invalid header"},
      {with(FrameOf("abc"), 33, "7FFFFFFF").substr(0, 41), "Invalid packet detected:  Invalid data"},
      {with(FrameOf("abc"), 33, "80000000").substr(0, 41), "Invalid packet detected:  Invalid data"},  // negative
      {with(FrameOf("abc"), 33, "00FFFFF0").substr(0, 41), "Invalid packet detected:  Invalid data"},  // over 16 MB
  };
  for (const auto& c : cases) {
    Reader r;
    r.Feed(c.header);
    EXPECT_EQ(r.got, (std::vector<std::string>{"! " + c.error})) << c.error;
    r.Feed(good);
    EXPECT_EQ(r.got.back(), "ok") << c.error;
    EXPECT_EQ(r.buffer.Length(), 0);
  }
  // The maximum is the buffer's setting.
  Reader r;
  r.buffer.SetMaxPacketSize(100);
  r.Feed(FrameOf(std::string(51, 'x')) + good);  // 100 bytes: taken
  r.Feed(FrameOf(std::string(52, 'x')) + good);  // 101 bytes: refused, its payload skipped
  EXPECT_EQ(r.got, (std::vector<std::string>{std::string(51, 'x'), "ok", "! Invalid packet detected:  Invalid data", "ok"}));
}

TEST(QorAppProtBufferTest, BytesWithoutAMarkerAreKeptOnlyWhereOneMayStart) {
  Reader r;
  r.Feed(std::string(100000, 'j') + "\x01PLWK_APP");
  EXPECT_TRUE(r.got.empty());
  EXPECT_EQ(r.buffer.Length(), 13);
  r.Feed("PROT\x01"s + FrameOf("x").substr(14));
  EXPECT_EQ(r.got, (std::vector<std::string>{"x"}));
}

TEST(QorAppProtBufferTest, BufferOperations) {
  QorAppProtBuffer b;
  EXPECT_EQ(b.InBuffer("a", 0), -1);  // empty
  b.ConcatBuffer("abcde");
  EXPECT_EQ(b.SubBuffer(2, 0), "cde");
  EXPECT_EQ(b.SubBuffer(2, 9), "cde");
  EXPECT_EQ(b.SubBuffer(1, 2), "bc");
  EXPECT_EQ(b.SubBuffer(7, 1), "");
  EXPECT_EQ(b.InBuffer("cd", 0), 2);
  EXPECT_EQ(b.InBuffer("cd", 3), -1);
  EXPECT_EQ(b.InBuffer("e", 5), -1);  // start behind the last byte
  EXPECT_EQ(b.InBuffer("abcdef", 0), -1);
  b.ConcatBuffer("xyz", 2);
  EXPECT_EQ(b.Buffer(), "abcdexy");
  b.RemoveBuffer(0);
  b.RemoveBuffer(3);
  EXPECT_EQ(b.Buffer(), "dexy");
  b.RemoveBuffer(4);
  EXPECT_EQ(b.Length(), 0);
  b.ConcatBuffer("q");
  EXPECT_EQ(b.Buffer(), "q");
  int32_t v = 0;
  QorAppProtBuffer n;
  n.ConcatBuffer("8000000a1Fz");
  EXPECT_TRUE(n.ReadNumber(0, 8, v));
  EXPECT_EQ(v, static_cast<int32_t>(0x8000000Au));
  EXPECT_TRUE(n.ReadNumber(8, 3, v));
  EXPECT_EQ(v, 0x1F);
  EXPECT_TRUE(n.ReadNumber(0, 0, v));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(n.ReadNumber(8, 8, v));
}

TEST(QorAppProtBufferTest, CreatePacketChecksWithoutChangingTheBuffer) {
  QorAppProtBuffer b;
  b.ConcatBuffer("xx" + FrameOf("abc"));
  try {
    b.CreatePacket();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Invalid packet detected:  ID not found");
  }
  EXPECT_EQ(b.Length(), 54);
  b.RemoveBuffer(2);
  int32_t length = 0;
  EXPECT_EQ(b.CreatePacket(&length).Data, "abc");
  EXPECT_EQ(length, 33 + 3 + 8);
  QorAppProtBuffer shortOne;
  shortOne.ConcatBuffer(FrameOf("abc").substr(0, 30));
  try {
    shortOne.CreatePacket();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Invalid packet detected:  Packet too short");
  }
  shortOne.ConcatBuffer(FrameOf("abc").substr(30, 10));
  try {
    shortOne.CreatePacket();
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "Invalid packet detected:  Insufficient data");
  }
}

// The header fields are read eight digits at a time: every field gives what reading it digit
// by digit gives, whatever byte stands at any of its places.
TEST(QorAppProtBufferTest, EightDigitFieldsReadAsDigitByDigit) {
  auto byDigits = [](const std::string& field) {
    uint32_t v = 0;
    for (char c : field) {
      const int d = std::isxdigit(static_cast<unsigned char>(c)) ? std::stoi(std::string(1, c), nullptr, 16) : -1;
      if (d < 0) break;
      v = (v << 4) | static_cast<uint32_t>(d);
    }
    return static_cast<int32_t>(v);
  };
  std::vector<std::string> fields = {"00000021", "0000012C", "89ABCDEF", "fedcba98", "FFFFFFFF", "7fffffff",
                                     "80000000", "01234567", "0000000a", "aBcDeF09"};
  for (const std::string base : {"00000000", "12345678", "ABCDEF12"})
    for (size_t at = 0; at < 8; ++at)
      for (int c = 0; c < 256; ++c) {
        std::string field = base;
        field[at] = static_cast<char>(c);
        fields.push_back(field);
      }
  for (const std::string& field : fields) {
    QorAppProtBuffer b;
    b.ConcatBuffer(field);
    int32_t v = 0;
    ASSERT_TRUE(b.ReadNumber(0, 8, v));
    EXPECT_EQ(v, byDigits(field)) << field;
  }
}

// Whole packets are found where they lie, without the buffer changing: what is found is what
// ExtractPacket then hands over, and a packet it would refuse or wait for is never found.
TEST(QorAppProtBufferTest, AWholePacketIsFoundAsExtractPacketHandsItOver) {
  auto with = [](std::string frame, size_t at, const std::string& text) { return frame.replace(at, text.size(), text); };
  struct Case {
    std::string bytes;
    bool whole;
  } cases[] = {
      {FrameOf("abc"), true},
      {FrameOf(""), true},
      {FrameOf("abc", "T1") + FrameOf("x"), true},
      {FrameOf(std::string(300, 'p'), "0123456789"), true},
      {with(FrameOf("abc"), 22, "7"), true},                    // the version digit is not read
      {with(FrameOf("abc", "0123456789"), 14, "0000002b"), true},   // lower case
      {FrameOf("abc").substr(0, 51), false},                    // the trailer is not all there
      {FrameOf("abc").substr(0, 40), false},
      {"x" + FrameOf("abc"), false},                            // junk in front
      {with(FrameOf("abc"), 23, "5"), false},                   // encryption
      {with(FrameOf("abc"), 24, "C"), false},                   // compression
      {with(FrameOf("abc"), 14, "00000020"), false},            // header too short
      {with(FrameOf("abc"), 14, "FFFFFFF0"), false},            // header length negative
      {with(FrameOf("abc"), 33, "80000000"), false},            // payload length negative
      {with(FrameOf("abc"), 33, "00FFFFF0"), false},            // over the maximum
      {with(FrameOf("abc"), 25, "00000FFF"), false},            // a tag running past the bytes
      {with(FrameOf("abc"), 33, "0000000z"), true},             // read up to the first other byte: 0
      {FrameOf(std::string(26, 'p')), true},                    // 0000001A
      {with(FrameOf(std::string(26, 'p')), 33, "0000001a"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    QorAppProtBuffer b;
    b.ConcatBuffer(c.bytes);
    QorAppProtBuffer::Whole whole;
    const bool found = b.PeekWhole(whole);
    EXPECT_EQ(found, c.whole);
    EXPECT_EQ(b.Buffer(), c.bytes);
    if (!found) continue;
    const std::string tag(whole.tag), data(whole.data);
    const int32_t packetLength = whole.packetLength, dataLength = whole.dataLength;
    auto x = b.ExtractPacket();
    ASSERT_TRUE(x.found);
    EXPECT_EQ(x.packet.Tag, tag);
    EXPECT_EQ(x.packet.Data, data);
    EXPECT_EQ(x.packetLength, packetLength);
    EXPECT_EQ(x.dataLength, dataLength);
  }
  // One buffer's packets one after the other, their lengths repeating, changing, coming back
  // and written in either case: each is found with its own length.
  QorAppProtBuffer stream;
  const std::vector<std::string> payloads = {"abc", "abc", std::string(26, 'p'), std::string(26, 'q'), "", "",
                                             std::string(300, 'r'), "xyz", std::string(26, 's'), "abc"};
  std::string bytes;
  for (const std::string& p : payloads) bytes += FrameOf(p);
  const size_t lower = bytes.rfind("0000001A");  // the last 26-byte payload's field, in lower case
  bytes.replace(lower, 8, "0000001a");
  stream.ConcatBuffer(bytes);
  for (const std::string& p : payloads) {
    QorAppProtBuffer::Whole found;
    ASSERT_TRUE(stream.PeekWhole(found)) << p;
    EXPECT_EQ(found.data, p);
    EXPECT_EQ(found.dataLength, static_cast<int32_t>(p.size()));
    EXPECT_EQ(found.packetLength, static_cast<int32_t>(49 + p.size()));
    stream.RemoveBuffer(found.packetLength);
  }
  EXPECT_EQ(stream.Length(), 0);

  // The maximum is the buffer's.
  QorAppProtBuffer small;
  small.SetMaxPacketSize(100);
  small.ConcatBuffer(FrameOf(std::string(52, 'x')));
  QorAppProtBuffer::Whole whole;
  EXPECT_FALSE(small.PeekWhole(whole));
}

}  // namespace
}  // namespace qor
