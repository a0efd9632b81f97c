// qorhost: the stand-in for the host application. It reads host answer files and shows what
// the controls would read from them, and runs each control against a folder of answers.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Host/HostLib/Commands/Inspect.h"
#include "Host/HostLib/Commands/LoginCommand.h"
#include "Host/HostLib/Commands/LoginServerCommand.h"
#include "Host/HostLib/Commands/NetClientsCommand.h"
#include "Host/HostLib/Commands/ServeCommand.h"
#include "Host/HostLib/Commands/SessionServerCommand.h"
#include "Host/HostLib/Controls/CalendarHost.h"
#include "Host/HostLib/Controls/ControlKind.h"
#include "Host/HostLib/Controls/EntryHost.h"
#include "Host/HostLib/Controls/RunControl.h"
#include "Host/HostLib/Controls/ScorecardHost.h"
#include "Host/HostLib/Controls/StavelinHost.h"

namespace {

// The controls qorhost runs, one command each: `qorhost COMMAND DATA-FOLDER [--out FOLDER]`
// (RunControl). A control is one row: its kind and what its command starts.
struct ControlCommand {
  // A function pointer rather than a reference to the kind, so building the table calls nothing in
  // the controls' own files; Usage and main ask for the kind when they reach the row.
  const qor::host::ControlKind& (*kind)();
  // A noun phrase that Usage puts into "starts ... against the answers of DATA-FOLDER", so it has
  // no capital or full stop; picture is likewise put before "as a person sees it".
  const char* starts;
  const char* picture;  // what the picture shows
  // How the command runs the control; the pictures it writes (none: CONTROL.png).
  int (*run)(const qor::host::ControlKind&, const std::string&, const std::string&, std::ostream&,
             std::ostream&) = &qor::host::RunControl;
  // Read by Usage alone: it changes the help text, not which files are written.
  const char* pictures = nullptr;
  bool plays = false;  // takes --play FILE (PlayControl)
};
// Rows are filled by position, so a row that sets a later field has to spell out those before it:
// the first gives RunControl and nullptr to reach plays, while the second stops early and takes
// the defaults. Help lists the controls in this order.
const ControlCommand kControls[] = {
    {&qor::host::StavelinHost::Kind, "the dispatch board", "the board", &qor::host::RunControl, nullptr, true},
    {&qor::host::EntryHost::Kind, "the work-order entry control", "the entry form"},
    {&qor::host::ScorecardHost::Kind, "the productivity scorecard (the folder's scorecard.txt)", "each tab",
     &qor::host::RunScorecard, "summary.png and hierarchy.png"},
    {&qor::host::CalendarHost::Kind, "the technician calendar", "the calendar and its selection dialog",
     &qor::host::RunControl, "calendar.png and selection.png (actions.txt)"},
};

void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: qorhost <command> [arguments]\n"
               "commands:\n"
               "  inspect FILE...   print the tables of WebData, web table, web profile and\n"
               "                    web message files; exit status 1 when a file cannot be read\n");
  for (const ControlCommand& c : kControls) {
    // Points into the string held by the kind. This relies on kind() returning a reference; with a
    // kind returned by value the pointer would dangle after this statement.
    const char* name = c.kind().Command.c_str();
    const std::string png = c.pictures ? c.pictures : c.kind().Command + ".png";
    std::fprintf(to,
                 "  %s DATA-FOLDER [--out FOLDER]\n"
                 "                    starts %s against the answers of DATA-FOLDER\n"
                 "                    and writes FOLDER/%s (%s as a person sees it)\n"
                 "                    and FOLDER/requests.log (what the host received); FOLDER is\n"
                 "                    the current folder unless given\n",
                 name, c.starts, png.c_str(), c.picture);
    if (c.plays)
      std::fprintf(to,
                   "  %s DATA-FOLDER --play FILE [--out FOLDER]\n"
                   "                    starts it the same way, then plays FILE's steps and writes\n"
                   "                    FOLDER/NN-step.png after each step (the window in front)\n",
                   name);
  }
  std::fprintf(to,
               "  serve CONTROL DATA-FOLDER [options]\n"
               "                    starts CONTROL (board, calendar, entry or scorecard) for a\n"
               "                    person on a web page and prints its address (serve --help)\n");
  std::fprintf(to,
               "  login [options]   run the login road against stand-in servers (login --help)\n"
               "  session-server [options]  run a session server on loopback (session-server --help)\n"
               "  login-server [options]    run the stand-in login server on a bus (login-server --help)\n"
               "  net-clients [options]     many session clients at once (net-clients --help)\n");
}

}  // namespace

int main(int argc, char** argv) {
  // No command at all counts as a request for help: usage goes to stdout with status 0. Wrong
  // arguments further down send it to stderr with status 2.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
    Usage(stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "inspect") == 0) {
    if (argc < 3) {
      Usage(stderr);
      return 2;
    }
    // Skips the program and command names: "qorhost inspect a b" has argc 4 and gives {a, b}.
    const std::vector<std::string> files(argv + 2, argv + argc);
    return qor::host::Inspect(files, std::cout, std::cerr);
  }
  if (std::strcmp(argv[1], "login") == 0) {
    const std::vector<std::string> args(argv + 2, argv + argc);
    // The comma operator prints the text and then yields 0 as the exit status. Only a leading
    // --help is caught here; in a later place it is passed on with the other arguments.
    if (!args.empty() && args[0] == "--help") return std::cout << qor::host::LoginUsage(), 0;
    return qor::host::RunLogin(args, std::cin, std::cout, std::cerr);
  }
  // These two share a branch because both run functions take the same arguments and neither reads
  // stdin, unlike RunLogin.
  if (std::strcmp(argv[1], "login-server") == 0 || std::strcmp(argv[1], "net-clients") == 0) {
    const bool login = std::strcmp(argv[1], "login-server") == 0;
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (!args.empty() && args[0] == "--help")
      return std::cout << (login ? qor::host::LoginServerUsage() : qor::host::NetClientsUsage()), 0;
    return login ? qor::host::RunLoginServer(args, std::cout, std::cerr) : qor::host::RunNetClients(args, std::cout, std::cerr);
  }
  if (std::strcmp(argv[1], "session-server") == 0) {
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (!args.empty() && args[0] == "--help") return std::cout << qor::host::SessionServerUsage(), 0;
    return qor::host::RunSessionServer(args, std::cout, std::cerr);
  }
  if (std::strcmp(argv[1], "serve") == 0) {
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Answered before the list of kinds is built, so asking for help does not call any Kind
    // function.
    if (!args.empty() && args[0] == "--help") return std::cout << qor::host::ServeUsage(), 0;
    // The controls a person can use on the page: each started as its own command starts it.
    const std::vector<const qor::host::ControlKind*> served = {
        &qor::host::StavelinHost::Kind(), &qor::host::CalendarHost::Kind(), &qor::host::EntryHost::Kind(),
        &qor::host::ScorecardHost::Kind()};
    // The list is separate from kControls: a control added to that table gets its own command but
    // is not offered by serve until it is added above as well. The pointers refer to what the Kind
    // functions return, so those kinds must last as long as RunServe uses them.
    return qor::host::RunServe(args, served, std::cout, std::cerr);
  }
  // Reached only when no fixed command matched, so a control whose Command equalled one of those
  // names, such as "serve", could not be started from here.
  for (const ControlCommand& c : kControls) {
    const qor::host::ControlKind& kind = c.kind();
    if (kind.Command != argv[1]) continue;
    std::string out = ".", play;
    // Program, command and folder make three arguments and each option adds a name and a value, so
    // a well-formed argc is odd. "COMMAND DATA --out" has argc 4 and is refused for its missing
    // value; adding the value makes it 5.
    bool usage = argc < 3 || argc % 2 == 0;
    // Steps over name and value together, and stops at the first pair that is not understood. A
    // repeated --out keeps the last folder, while a second --play is refused because play is
    // already filled.
    for (int i = 3; !usage && i + 1 < argc; i += 2) {
      if (std::strcmp(argv[i], "--out") == 0) {
        out = argv[i + 1];
      } else if (std::strcmp(argv[i], "--play") == 0 && c.plays && play.empty()) {
        play = argv[i + 1];
      } else {
        // Also the end for --play on a control whose row does not set plays.
        usage = true;
      }
    }
    if (usage) {
      Usage(stderr);
      return 2;
    }
    // Playing bypasses the row's own run function, so a row that sets plays must be one
    // PlayControl can drive from its kind alone.
    if (!play.empty()) return qor::host::PlayControl(kind, argv[2], out, play, std::cout, std::cerr);
    return c.run(kind, argv[2], out, std::cout, std::cerr);
  }
  // No row matched either. The message names the word that was typed before the full usage
  // follows, and the status is 2 as for other wrong usage.
  std::fprintf(stderr, "qorhost: unknown command '%s'\n", argv[1]);
  Usage(stderr);
  return 2;
}
