#pragma once
// `qorhost serve CONTROL DATA-FOLDER [options]`: the host as a web page. It starts the control
// as `qorhost CONTROL` does, against the folder's answers, but for a person: the modal windows
// wait for them, the clock runs in real time (from the folder's `clock` line, when its
// actions.txt has one), and the control's windows are served on a page (LiveSession) whose
// address, with its token, is printed. It runs until SIGINT or SIGTERM, or its time runs out.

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
