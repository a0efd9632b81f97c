#pragma once
// The callback interface of a protocol server's events; this class does nothing in each
// method, a host overrides those it wants. Server is the reporting server.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtClient;
class QorAppProtServer;

class IQorAppProtServerEvents {
 public:
  using ClientRef = std::shared_ptr<QorAppProtClient>;
  virtual ~IQorAppProtServerEvents() = default;
  virtual void NewConnection(QorAppProtServer& /*Server*/, const ClientRef& /*Client*/) {}
  virtual void Count(QorAppProtServer& /*Server*/) {}
  virtual void Error(QorAppProtServer& /*Server*/, int32_t /*Number*/, const std::string& /*Description*/) {}
  virtual void Connected(QorAppProtServer& /*Server*/, const ClientRef& /*Client*/) {}
  virtual void Disconnected(QorAppProtServer& /*Server*/, const ClientRef& /*Client*/) {}
  virtual void Receive(QorAppProtServer& /*Server*/, const ClientRef& /*Client*/, const Variant& /*Data*/,
                       int32_t /*DataType*/, const std::string& /*Tag*/) {}
  virtual void ClientError(QorAppProtServer& /*Server*/, const ClientRef& /*Client*/, int32_t /*Number*/,
                           const std::string& /*Description*/) {}
  virtual void Progress(QorAppProtServer& /*Server*/, const ClientRef& /*Client*/, int32_t /*BytesReceived*/,
                        int32_t /*BytesSoFar*/, int32_t /*TotalBytes*/) {}
};

}  // namespace qor
