#pragma once
// One subscription of a client: kept in insertion order under MsgType "_" SubType.

#include <cstdint>
#include <string>

namespace qor {

struct QorMsgInfo {
  int32_t DeliveryType = 0;
  std::string MsgType;
  std::string SubType;
  std::string Key() const { return MsgType + "_" + SubType; }
};

}  // namespace qor
