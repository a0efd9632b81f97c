#include "Framework/QorAppProtocol/QorAppProtErrors.h"

namespace qor::AppProtErrors {

std::string Text(int32_t number) {
  switch (number) {
    case qoraperrNotConnected: return "Client Not Connected";
    case qoraperrBadPacket: return "Invalid packet detected:  %0%";
    case qoraperrCantManage: return "Cannot change management option while listening";
    case qoraperrBadData: return "Unknown data type: %0%";
    case qoraperrBadWebData: return "Returned data not in proper WebData format";
    case qoraperrTooManyConnections: return "Connection refused: the server already holds %0% connections";
    case qoraperrTooManyBadPackets: return "Connection closed after %0% invalid packets";
    case qoraperrEventDropped: return "Client event dropped after %0% failed deliveries";
    default: return {};
  }
}

std::string DetailText(QorAppProtReaderDetail id) {
  switch (id) {
    case qoraprdIDNotFound: return "ID not found";
    case qoraprdInvalidHeader: return "Invalid header";
    case qoraprdPacketTooShort: return "Packet too short";
    case qoraprdUnknownEncryption: return "Unknown encryption type %0%";
    case qoraprdUnknownCompression: return "Unknown compression type %0%";
    case qoraprdInvalidData: return "Invalid data";
    case qoraprdInsufficientData: return "Insufficient data";
  }
  return {};
}

}  // namespace qor::AppProtErrors
