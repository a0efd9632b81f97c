#pragma once
// The callback interface of a protocol client's events; this class does nothing in each
// method, a host overrides those it wants. Client is the reporting client.

#include <cstdint>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtClient;

class IQorAppProtClientEvents {
 public:
  virtual ~IQorAppProtClientEvents() = default;
  virtual void Connected(QorAppProtClient& /*Client*/) {}
  virtual void Disconnected(QorAppProtClient& /*Client*/) {}
  virtual void Receive(QorAppProtClient& /*Client*/, const Variant& /*Data*/, int32_t /*DataType*/,
                       const std::string& /*Tag*/) {}
  virtual void Error(QorAppProtClient& /*Client*/, int32_t /*Number*/, const std::string& /*Description*/) {}
  virtual void Progress(QorAppProtClient& /*Client*/, int32_t /*BytesReceived*/, int32_t /*BytesSoFar*/,
                        int32_t /*TotalBytes*/) {}
};

}  // namespace qor
