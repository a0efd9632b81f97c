#pragma once
// `qorhost login-server [options]`: the stand-in login server (StandInBusLoginServer) alone,
// on the bus `--bus` names, answering the session servers' requests until SIGINT, SIGTERM or
// `--seconds`. It prints when its bus fails and when it takes messages again, and at the end
// how many requests it answered and how many answers could not be sent.

#include <iosfwd>
#include <string>
#include <vector>

namespace qor::host {

// The options' help text.
std::string LoginServerUsage();
// Runs the command (args without "login-server"); 0 after a clean stop, 1 when it could not
// start, 2 for bad options.
int RunLoginServer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qor::host
