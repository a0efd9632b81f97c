#include "Host/HostLib/RunControl.h"

#include <filesystem>

#include "Host/HostLib/ControlHost.h"
#include "Host/HostLib/ScriptedActions.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

int RunCommand(const ControlKind& kind, std::ostream& err, const std::function<void()>& body) {
  try {
    body();
    return 0;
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
    if (std::filesystem::is_regular_file(actions, ec)) script = ScriptedActions::Load(actions);
    script.Apply();

    ControlHost host(kind, dataFolder);
    forms::UserControl& window = host.Control().Window();
    window.Move(0, 0, kind.WidthPx * forms::Screen::TwipsPerPixelX(), kind.HeightPx * forms::Screen::TwipsPerPixelY());
    host.Control().ResetControl();
    script.PressKeys(window);

    const std::string picture = (std::filesystem::path(outFolder) / (kind.Command + ".png")).string();
    const std::string log = (std::filesystem::path(outFolder) / "requests.log").string();
    host.Log().WriteFile(log);
    forms::Snapshot(window, picture);
    out << kind.Command << ": " << (host.Control().IsStarted() ? "started" : "not started") << ", "
        << host.Log().Events().size() << " requests, " << host.Log().Entries().size() - host.Log().Events().size()
        << " progress texts\n"
        << "wrote " << picture << "\nwrote " << log << "\n";
  });
}

}  // namespace qor::host
