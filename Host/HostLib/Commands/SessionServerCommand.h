#pragma once
// `qorhost session-server [options]`: runs a session server (QorAppSessServer) on loopback
// for real: it listens for session clients, relays their login requests over the message
// bus (an embedded queue in its settings folder, or the queue `--bus` names: a broker for
// several machines) to a login server, by default the stand-in
// of StandInBusLoginServer in the same process, and prints what happens until it is stopped
// (SIGINT or SIGTERM) or its time runs out.

#include <iosfwd>
#include <string>
#include <vector>

namespace qor::host {

// The options' help text.
std::string SessionServerUsage();
// Runs the command (args without "session-server"); 0 after a clean stop, 1 when the server
// could not start, 2 for bad options.
int RunSessionServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qor::host
