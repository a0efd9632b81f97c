#pragma once
// `qorhost net-clients [options]`: many session clients at once against one or more session
// servers, for the network test (scripts/testnet.sh). Each client logs in ("ASLoginRequest"),
// registers with the SessionID it got ("ASRegisterRequest") and leaves (closes), over TLS
// trusting `--authority`, then pauses and starts again, until `--seconds` have passed. A
// login counts as
//   ok        both answers came without error and the login answer was the asker's own
//             (every LoginID it carries is the one this client sent);
//   error     an answer with an error number, or the connection failed or closed first;
//   timeout   no answer within `--timeout-ms`: the client gives up and closes;
//   wrong     an answer for another client (its LoginID is not the asker's);
// and an answer arriving when the client asked nothing more is counted as doubled. Every
// login is one line of `--log`: "START END OUTCOME SERVER DETAIL" (wall-clock milliseconds),
// which the test matches with the times of its faults. At the end it prints the counts and
// the ok logins' median and 99th-percentile times. Every loop is bounded: the run stops
// starting logins at its end and waits at most one time-out for those under way.

#include <iosfwd>
#include <string>
#include <vector>

namespace qor::host {

// The options' help text.
std::string NetClientsUsage();
// Runs the command (args without "net-clients"): 0 when every login was answered to its own
// client and nothing came twice (errors and time-outs are counted, not failures), 1 when a
// wrong or doubled answer came, 2 for bad options.
int RunNetClients(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qor::host
