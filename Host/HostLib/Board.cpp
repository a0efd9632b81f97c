#include "Host/HostLib/Board.h"

#include <filesystem>

#include "Host/HostLib/ScriptedActions.h"
#include "Host/HostLib/StavelinHost.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

int RunBoard(const std::string& dataFolder, const std::string& outFolder, std::ostream& out, std::ostream& err) {
  try {
    std::filesystem::create_directories(outFolder);
    const std::string actions = (std::filesystem::path(dataFolder) / "actions.txt").string();
    std::error_code ec;
    ScriptedActions script;
    if (std::filesystem::is_regular_file(actions, ec)) script = ScriptedActions::Load(actions);
    script.Apply();

    StavelinHost host(dataFolder);
    forms::UserControl& window = host.Board().Window();
    window.Move(0, 0, kBoardWidthPx * forms::Screen::TwipsPerPixelX(), kBoardHeightPx * forms::Screen::TwipsPerPixelY());
    host.Board().ResetControl();
    script.PressKeys(window);

    const std::string picture = (std::filesystem::path(outFolder) / "board.png").string();
    const std::string log = (std::filesystem::path(outFolder) / "requests.log").string();
    host.Log().WriteFile(log);
    forms::Snapshot(window, picture);
    out << "board: " << (host.Board().IsStarted() ? "started" : "not started") << ", "
        << host.Log().Events().size() << " requests, " << host.Log().Entries().size() - host.Log().Events().size()
        << " progress texts\n"
        << "wrote " << picture << "\nwrote " << log << "\n";
    return 0;
  } catch (const Error& e) {
    err << "qorhost board: error " << e.Number() << ": " << e.Description() << '\n';
  } catch (const std::exception& e) {
    err << "qorhost board: " << e.what() << '\n';
  }
  return 1;
}

}  // namespace qor::host
