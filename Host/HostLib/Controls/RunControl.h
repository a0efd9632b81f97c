#pragma once
// The host's control commands (`qorhost board DATA-FOLDER --out FOLDER`, one per ControlKind):
// makes the control through its plug-in, sizes it, plays the folder's script (actions.txt,
// ScriptedActions.h), which starts it (at its start line, or before its first step: the kind's
// Start, else ResetControl) against the folder's answers, and writes what a person would see (FOLDER/<command>.png, the control's picture) and what the host received
// (FOLDER/requests.log).

#include <functional>
#include <ostream>
#include <string>

#include "Host/HostLib/Controls/ControlKind.h"

namespace qor::host {

// Runs the control of kind against dataFolder and writes into outFolder (made when missing).
// Prints what it did to out and failures to err; answers 0 when both files were written, 1
// otherwise.
int RunControl(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
               std::ostream& out, std::ostream& err);
// RunControl with a play file (`--play FILE`; empty: none): the folder's script answers the
// start-up's dialogs only (its steps after its start line give way), and the play file's
// steps, which may not answer for the person or the host (when, msgbox, clock, start,
// message, ...), are played after the start
// (ScriptedActions::Play): after each step outFolder/NN-step.png shows the window in front, and
// requests.log marks each request with the step that caused it. A failed step answers 1.
int PlayControl(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
                const std::string& playFile, std::ostream& out, std::ostream& err);

// Runs a control command's body: answers what the body answers (0 when all went as asked), 1
// after printing its failure to err ("qorhost <command>: error <number>: <description>").
int RunCommand(const ControlKind& kind, std::ostream& err, const std::function<int()>& body);

}  // namespace qor::host
