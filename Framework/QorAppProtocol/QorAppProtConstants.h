#pragma once
// The protocol library's enumerations.

#include <cstdint>

namespace qor {

// Compression and encryption codes of a packet; both end in the digit 0 on the wire.
enum QorAppProtCompressionEnum : int32_t {
  qorapctTypeNone = 0,
  qorapctConfigNone = 128,
};
enum QorAppProtEncryptionEnum : int32_t {
  qorapetTypeNone = 0,
  qorapetConfigNone = 128,
};

// How a client hands over received payloads.
enum QorAppProtDataReturnEnum : int32_t {
  qorapdrByteArray = 0,
  qorapdrString = 1,
  qoraprdAutomatic = 64,  // a web object, else text, else bytes
  qorapdrWebData = 128,
};

// What a received value is.
enum QorAppProtReturnedDataEnum : int32_t {
  qoraprdByteArray = 0,
  qoraprdString = 1,
  qoraprdWebMessage = 128,
  qoraprdWebProfiles = 129,
  qoraprdWebData = 130,
  qoraprdWebTable = 131,
};

}  // namespace qor
