#pragma once
// `qorhost login [options]`: runs the session library's login road without a user against
// the stand-in login and application servers of a private StandInSession, and prints what
// the servers received (passwords masked) and what the road left or raised.

#include <iosfwd>
#include <string>
#include <vector>

namespace qor::host {

// The options' help text.
std::string LoginUsage();
// Runs the command (args without "login"); 0 when the login (and a registration asked for)
// succeeded, 1 when it failed, 2 for bad options.
int RunLogin(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qor::host
