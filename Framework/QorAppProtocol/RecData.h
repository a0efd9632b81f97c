#pragma once
// One client event a managed server holds until its timer delivers it. A record fills only
// the fields of its kind.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtClient;

struct RecData {
  enum : int32_t { kConnected = 0, kDisconnected = 1, kReceive = 2, kProgress = 3, kError = 4 };

  int32_t Kind = 0;
  std::shared_ptr<QorAppProtClient> Client;
  Variant Data;
  int32_t DataType = 0;
  std::string Tag;
  int32_t BytesReceived = 0;
  int32_t BytesSoFar = 0;
  int32_t TotalBytes = 0;
  int32_t Number = 0;
  std::string Description;
  // Deliveries that failed in the host's handler so far.
  int32_t Failures = 0;
};

}  // namespace qor
