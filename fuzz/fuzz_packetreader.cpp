// The protocol's packet reader on arbitrary byte streams, cut into reads at places the input
// chooses: every extraction ends (a bad packet always takes bytes with it), the buffer never
// holds more than the largest packet it accepts (nor more than 13 bytes without a marker),
// and every packet it hands over frames again to bytes that read back as the same packet.
//
// Input: the first byte chooses the read size (1 to 256 bytes), the rest is the stream.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Framework/QorAppProtocol/QorAppProtBuffer.h"
#include "Framework/QorAppProtocol/QorAppProtErrors.h"
#include "Platform/Runtime/Error.h"

namespace {

constexpr int64_t kMax = 4096;

void Check(bool ok) {
  if (!ok) std::abort();
}

// A packet handed over frames again to bytes that another buffer reads as the same packet.
void CheckRoundTrip(const qor::ProtPacket& packet) {
  qor::QorAppProtBuffer again;
  again.ConcatBuffer(packet.ToBytes());
  auto x = again.ExtractPacket();
  Check(x.found && x.packet.Data == packet.Data && x.packet.Tag == packet.Tag && again.Length() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t step = 1 + data[0];
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  qor::QorAppProtBuffer buffer;
  buffer.SetMaxPacketSize(kMax);
  for (size_t at = 0; at < stream.size(); at += step) {
    buffer.ConcatBuffer(stream.substr(at, step));
    for (;;) {
      const int32_t before = buffer.Length();
      try {
        auto x = buffer.ExtractPacket();
        if (!x.found) break;
        Check(x.packetLength <= kMax && buffer.Length() < before);
        CheckRoundTrip(x.packet);
      } catch (const qor::Error& e) {
        Check(e.Number() == qor::qoraperrBadPacket && buffer.Length() < before);
      }
    }
    // Waiting: an incomplete packet within the bound, or a possible start of a marker.
    Check(buffer.Length() <= kMax);
    if (buffer.GetHeaderStart() != 0) Check(buffer.Length() <= 13);
  }
  return 0;
}
