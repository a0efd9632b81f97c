/*
 * Runs one control from a data folder to a picture and a request log in the output folder.
 * RunControl applies the optional script, starts the control, presses the script's keys, then
 * takes the picture and writes the log. It does this inside RunCommand, which turns errors into a
 * message and exit code 1.
 */
#include "Host/HostLib/RunControl.h"

#include <filesystem>

#include "Host/HostLib/ControlHost.h"
#include "Host/HostLib/ScriptedActions.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

// Returns the body's own code when nothing is thrown. An exception that is neither an Error nor a
// std::exception passes through to the caller.
int RunCommand(const ControlKind& kind, std::ostream& err, const std::function<int()>& body) {
  try {
    return body();
  } catch (const Error& e) {
    err << "qorhost " << kind.Command << ": error " << e.Number() << ": " << e.Description() << '\n';
  } catch (const std::exception& e) {
    err << "qorhost " << kind.Command << ": " << e.what() << '\n';
  }
  return 1;
}

int RunControl(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
               std::ostream& out, std::ostream& err) {
  return RunCommand(kind, err, [&] {
    std::filesystem::create_directories(outFolder);
    const std::string actions = (std::filesystem::path(dataFolder) / "actions.txt").string();
    std::error_code ec;
    ScriptedActions script;
    // The script is optional: with no actions.txt, or one that cannot be looked up, it stays
    // empty.
    if (std::filesystem::is_regular_file(actions, ec)) script = ScriptedActions::Load(actions);
    script.Apply(outFolder);

    ControlHost host(kind, dataFolder);
    forms::UserControl& window = host.Control().Window();
    // Move takes twips, while the kind gives its size in pixels.
    window.Move(0, 0, kind.WidthPx * forms::Screen::TwipsPerPixelX(), kind.HeightPx * forms::Screen::TwipsPerPixelY());
    if (kind.Start) {
      kind.Start(host);
    } else {
      host.Control().ResetControl();
    }
    script.PressKeys(window);
    script.NoteFormsNotOpened();

    const std::string picture = (std::filesystem::path(outFolder) / (kind.Command + ".png")).string();
    const std::string log = (std::filesystem::path(outFolder) / "requests.log").string();
    forms::Snapshot(window, picture);
    if (kind.AfterStart) kind.AfterStart(host, outFolder, out);
    host.Log().WriteFile(log);
    out << kind.Command << ": " << (host.Control().IsStarted() ? "started" : "not started") << ", "
        << host.Log().Events().size() << " requests, " << host.Log().Entries().size() - host.Log().Events().size()
        << " progress texts\n"
        << "wrote " << picture << "\nwrote " << log << "\n";
    for (const std::string& failure : script.Failures()) err << "qorhost " << kind.Command << ": script: " << failure << '\n';
    // A script failure gives 1 although the picture and log have been written.
    return script.Failures().empty() ? 0 : 1;
  });
}

}  // namespace qor::host
