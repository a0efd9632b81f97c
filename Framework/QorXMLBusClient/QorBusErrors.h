#pragma once
// The errors the bus clients raise: numbers and texts, raised with the caller's source.

#include <cstdint>
#include <string>

#include "Platform/Runtime/Error.h"

namespace qor {

namespace BusErrors {
inline constexpr int32_t NotConnected = ObjectErrorBase + 2420;
inline constexpr int32_t AlreadyConnected = ObjectErrorBase + 2421;
inline constexpr int32_t InvalidSessionID = ObjectErrorBase + 2422;
inline constexpr int32_t InvalidProfile = ObjectErrorBase + 2423;

// The fixed text of one of the four numbers; "" for any other.
std::string Text(int32_t number);
}  // namespace BusErrors

// Raises number with its text and source.
[[noreturn]] void RaiseBusError(int32_t number, const std::string& source);

}  // namespace qor
