#pragma once
// `qorhost serve CONTROL DATA-FOLDER [options]`: the host as a web page, for several people at
// once. The command is a front (live::SessionFront) that prints its entry address and gives
// each browser session a worker process of its own: the same command again (/proc/self/exe)
// with the hidden option --worker FOLDER. A worker starts the control as `qorhost CONTROL`
// does, against the folder's answers, but for a person: the modal windows wait for them, the
// clock runs in real time (from the folder's `clock` line, when its actions.txt has one), and
// the control's windows are served on the session's page (LiveSession) through the front. It
// runs until SIGINT or SIGTERM, or its time runs out; a worker also when it is idle.

#include <iosfwd>
#include <string>
#include <vector>

namespace qor::host {

struct ControlKind;

// The options' help text.
std::string ServeUsage();
// Runs the command (args after "serve") for the controls it may serve; 0 after a clean stop, 1
// when the control or the server could not start, 2 for bad options.
int RunServe(const std::vector<std::string>& args, const std::vector<const ControlKind*>& kinds, std::ostream& out,
             std::ostream& err);

}  // namespace qor::host
