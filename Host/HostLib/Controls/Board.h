#pragma once
// The host's "board" command, the control command (RunControl) of the dispatch board: makes
// the board through its plug-in, starts it (ResetControl) against a folder of answers, with the
// folder's scripted actions (actions.txt), and writes what a person would see (board.png, the
// board's picture) and what the host received (requests.log).

#include <ostream>
#include <string>

namespace qor::host {

// The board's size in pixels in the picture.
inline constexpr int kBoardWidthPx = 1280;
inline constexpr int kBoardHeightPx = 800;

// Runs the board against dataFolder and writes into outFolder (made when missing). Prints
// what it did to out and failures to err; answers 0 when both files were written, 1
// otherwise.
int RunBoard(const std::string& dataFolder, const std::string& outFolder, std::ostream& out, std::ostream& err);

}  // namespace qor::host
