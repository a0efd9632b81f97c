// The live page's message reader and the server's request rules on arbitrary bytes. A text
// read as a message is its one written form (Text gives it back byte for byte, and reads
// again as the same message); one refused says why in a short printable reason, as a close
// frame carries it. The same bytes as a request's target and Origin get a verdict of the
// rules' own, and a request let through carries the session's token and a path.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Host/Live/LiveMessage.h"
#include "Host/Live/RequestCheck.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

void ReadMessage(std::string_view text) {
  std::string reason;
  const auto m = qor::live::LiveMessage::Read(text, reason);
  if (!m) {
    Check(reason.rfind("malformed message: ", 0) == 0 && reason.size() <= 123);
    for (const char c : reason) Check(c >= 0x20 && c < 0x7F);
    return;
  }
  Check(reason.empty());
  const std::string written = m->Text();
  Check(written == text);
  const auto again = qor::live::LiveMessage::Read(written, reason);
  Check(again && *again == *m);
}

void CheckRequest(std::string_view bytes) {
  static const qor::live::RequestCheck check(kToken, "127.0.0.1", 8123, false);
  for (const bool upgrade : {false, true}) {
    qor::live::RequestCheck::Request r;
    r.Method = "GET";
    r.Target = bytes;
    r.Host = {"127.0.0.1:8123"};
    r.Upgrade = upgrade;
    if (upgrade) r.Origin = {"http://localhost:8123"};
    const auto v = check.Check(r);
    Check(v.Status == 200 || v.Status == 400 || v.Status == 403 || v.Status == 404 || v.Status == 426);
    if (v.Status != 200) {
      Check(!v.Reason.empty());
      continue;
    }
    Check(v.Query.at("token") == kToken && !v.Path.empty() && v.Path[0] == '/');
    Check(v.Path.find('\0') == std::string::npos);
    Check(upgrade == (v.Where == qor::live::RequestCheck::Route::Socket));

    // As an Origin the bytes pass only when they name one of our own hosts.
    r.Origin = {bytes};
    r.Upgrade = false;
    Check(check.Check(r).Status != 200 || check.OriginAllowed(bytes));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadMessage(bytes);
  CheckRequest(bytes);
  return 0;
}
