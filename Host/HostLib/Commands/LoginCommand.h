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
// succeeded, 1 when it failed, 2 for bad options or a password that cannot be read. The
// password comes from the first line of in (--password-stdin) or of a file (--password-file),
// so it never shows in the process list; --password TEXT is for tests and warns on err.
int RunLogin(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace qor::host
