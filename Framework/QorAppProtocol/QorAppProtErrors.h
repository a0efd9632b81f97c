#pragma once
// The protocol library's numbered errors with their fixed texts, and the packet reader's
// detail texts, in English and Spanish: the text of the user's table language
// (sys::UserTableLanguage), English for any other. Raising goes through
// modASProt::RaiseProtocolError.

#include <cstdint>
#include <string>

#include "Platform/Runtime/ErrorTable.h"
#include "Platform/System/Locale.h"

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
  // Connections the server closed: idle too long, a TLS handshake not completed in time, the
  // most bytes held when the server's connections together held too many.
  qoraperrIdleTimeOut = ObjectErrorBase + 2549,
  qoraperrHandshakeTimeOut = ObjectErrorBase + 2550,
  qoraperrTooManyBytesHeld = ObjectErrorBase + 2551,
};

// The source every error of the library carries.
inline constexpr const char* kAppProtSource = "QorAppProtLib";

// The library's errors in English; "%0%" as QorUtility.TextSubstitute fills it (a value without its
// placeholder is appended after a blank).
inline constexpr ErrorDef kAppProtErrors[] = {
    {qoraperrNotConnected, "qoraperrNotConnected", "Client Not Connected", kAppProtSource, &kSubstituted},
    {qoraperrBadPacket, "qoraperrBadPacket", "Invalid packet detected:  %0%", kAppProtSource, &kSubstituted},
    {qoraperrCantManage, "qoraperrCantManage",
     "Cannot change management option while listening", kAppProtSource, &kSubstituted},
    {qoraperrBadData, "qoraperrBadData", "Unknown data type: %0%", kAppProtSource, &kSubstituted},
    {qoraperrBadWebData, "qoraperrBadWebData",
     "Returned data not in proper WebData format", kAppProtSource, &kSubstituted},
    {qoraperrTooManyConnections, "qoraperrTooManyConnections",
     "Connection refused: the server already holds %0% connections", kAppProtSource, &kSubstituted},
    {qoraperrTooManyBadPackets, "qoraperrTooManyBadPackets",
     "Connection closed after %0% invalid packets", kAppProtSource, &kSubstituted},
    {qoraperrEventDropped, "qoraperrEventDropped",
     "Client event dropped after %0% failed deliveries", kAppProtSource, &kSubstituted},
    {qoraperrIdleTimeOut, "qoraperrIdleTimeOut",
     "Connection from %0% closed: idle for %1% seconds", kAppProtSource, &kSubstituted},
    {qoraperrHandshakeTimeOut, "qoraperrHandshakeTimeOut",
     "Connection from %0% closed: no TLS handshake within %1% seconds", kAppProtSource, &kSubstituted},
    {qoraperrTooManyBytesHeld, "qoraperrTooManyBytesHeld",
     "Connection from %0% closed: it held %1% bytes when the server's connections held more than %2%",
     kAppProtSource, &kSubstituted},
};
// Any other number raised by the library: "Unknown Error " and the number.
inline constexpr ErrorDef kAppProtUnknownError{0, "UnknownError", "Unknown Error %0%", kAppProtSource, &kSubstituted};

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

// The fixed text of a number in a language, or in the user's ("%0%" unfilled); "" for a
// number that is not the library's. Number 0 stands for the unknown number's text.
std::string Text(int32_t number, sys::TableLanguage language);
std::string Text(int32_t number);
// The reader's detail text of an id in a language, or in the user's ("%0%" unfilled); "" for
// another id.
std::string DetailText(QorAppProtReaderDetail id, sys::TableLanguage language);
std::string DetailText(QorAppProtReaderDetail id);

}  // namespace AppProtErrors

}  // namespace qor
