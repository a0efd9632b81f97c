#pragma once
// The protocol library's numbered errors with their fixed texts, and the packet reader's
// detail texts. Raising goes through modASProt::RaiseProtocolError.

#include <cstdint>
#include <string>

#include "Platform/Runtime/Error.h"

namespace qor {

enum QorAppProtErrorEnum : int32_t {
  qoraperrNotConnected = ObjectErrorBase + 2541,
  qoraperrBadPacket = ObjectErrorBase + 2542,
  qoraperrCantManage = ObjectErrorBase + 2543,
  qoraperrBadData = ObjectErrorBase + 2544,
  qoraperrBadWebData = ObjectErrorBase + 2545,
  // The server's own bounds: a connection refused over the cap, a connection closed after
  // too many bad packets, a client event dropped after its deliveries kept failing.
  qoraperrTooManyConnections = ObjectErrorBase + 2546,
  qoraperrTooManyBadPackets = ObjectErrorBase + 2547,
  qoraperrEventDropped = ObjectErrorBase + 2548,
};

// The packet reader's detail texts (the parameter of qoraperrBadPacket), by string id.
enum QorAppProtReaderDetail : int32_t {
  qoraprdIDNotFound = 150,
  qoraprdInvalidHeader = 151,
  qoraprdPacketTooShort = 152,
  qoraprdUnknownEncryption = 153,
  qoraprdUnknownCompression = 154,
  qoraprdInvalidData = 155,
  qoraprdInsufficientData = 156,
};

namespace AppProtErrors {

// The fixed text of a number ("%0%" unfilled); "" for a number that is not the library's.
std::string Text(int32_t number);
// The reader's detail text of an id ("%0%" unfilled); "" for another id.
std::string DetailText(QorAppProtReaderDetail id);

}  // namespace AppProtErrors

}  // namespace qor
