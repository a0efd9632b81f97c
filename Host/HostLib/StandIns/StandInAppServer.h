#pragma once
// StandInAppServer: the application server a session registers with, on loopback. Without a
// script it answers "ASRegisterRequest" with "ASRegisterResponse", "ErrorNum" 0 and an empty
// "ErrorDesc" (a request of another version: "ErrorNum" 1, "Unsupported version"); anything
// else with "ErrorNum" 1 "Unknown request". Scripts (StandInServer) choose other replies: a
// hang-up makes the client's next send or read fail with "not connected".

#include "Host/HostLib/StandIns/StandInServer.h"

namespace qor::host {

class StandInAppServer : public StandInServer {
 protected:
  StandInReply Answer(const StandInRequest& request, const QorWebMessage& message) override;
};

}  // namespace qor::host
