#pragma once
// The public enumerations of the bus client library and the numbers its clients raise.

#include <cstdint>

#include "Platform/Runtime/Error.h"

namespace qor {

enum QorBusDeliveryType : int32_t {
  Notification = 0,  // delivered to every subscribed subsystem
  Workflow = 1,      // delivered to one subsystem only
};

enum QorBusDeliveryOptions : int32_t {
  MustDeliver = 0,
  NeedNotDeliver = 1,
};

// Published as they stand; the clients raise the numbers of QorBusErrors.h instead.
enum QorBusClientErrorEnum : int32_t {
  QorBuscerrNotConnected = ObjectErrorBase + 400,
  QorBuscerrAlreadyConnected = ObjectErrorBase + 401,
  QorBuscerrInvalidSessionID = ObjectErrorBase + 402,
  QorBuscerrInvalidProfile = ObjectErrorBase + 403,
};

}  // namespace qor
