#include "Host/HostLib/Commands/BusTrace.h"

#include <chrono>

#include "Platform/Runtime/Error.h"

namespace qor::host {

BusTrace::BusTrace(const std::string& path) {
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) Raise(err::PathFileAccessError, "BusTrace", "Cannot open " + path);
}

BusTrace::~BusTrace() {
  if (file_) std::fclose(file_);
}

void BusTrace::Line(const std::string& kind, const std::string& id) {
  if (!file_) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
  std::fprintf(file_, "%lld %s %s\n", static_cast<long long>(ms), kind.c_str(), id.c_str());
  std::fflush(file_);
}

}  // namespace qor::host
