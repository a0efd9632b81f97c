#include "Framework/QorXMLBusClient/QorBusErrors.h"

namespace qor {

std::string BusErrors::Text(int32_t number) {
  switch (number) {
    case NotConnected: return "You must be connected to the XML Bus before performing this action.";
    case AlreadyConnected: return "You cannot be connected to the XML Bus when performing this action.";
    case InvalidSessionID: return "The passed sessionID is null.";
    case InvalidProfile: return "The passed profile is invalid.  Please configure the profile correctly.";
    default: return {};
  }
}

void RaiseBusError(int32_t number, const std::string& source) { throw Error(number, BusErrors::Text(number), source); }

}  // namespace qor
