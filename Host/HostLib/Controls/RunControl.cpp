/*
 * Takes a control command from its data folder to its output: makes the control, runs the folder's
 * script and, if given, a play file, then writes a picture and the request log. RunControl is
 * PlayControl with an empty play file, and PlayControl works inside RunCommand, which turns
 * exceptions into a printed line and the answer 1. Where the start happens depends on both inputs:
 * before the script when it has no start line, through the script's hook, or directly when a play
 * replaces the script's steps. Script and play keep separate failure lists, reported after the log
 * is written.
 */
#include "Host/HostLib/Controls/RunControl.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Host/HostLib/Controls/ControlHost.h"
#include "Host/HostLib/Script/ScriptedActions.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

int RunCommand(const ControlKind& kind, std::ostream& err, const std::function<int()>& body) {
  try {
    return body();
  } catch (const Error& e) {
    // Error is caught ahead of std::exception so that its number is printed as well.
    err << "qorhost " << kind.Command << ": error " << e.Number() << ": " << e.Description() << '\n';
  } catch (const std::exception& e) {
    err << "qorhost " << kind.Command << ": " << e.what() << '\n';
  }
  return 1;
}

namespace {

// What a person sees after a played step: the control's window, and the dialog or menu in
// front of it drawn over it where it stands.
void WriteStepPicture(forms::Control& window, forms::Control& front, const std::string& file) {
  gfx::Surface picture = forms::Render(window);
  if (&front != &window.TopLevel()) {
    const gfx::Surface over = forms::Render(front);
    // Form positions are in twips, picture positions in pixels: at 15 twips per pixel, a dialog
    // 3000 twips right of the window is drawn from x = 200.
    const int tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
    const int left = static_cast<int>((front.Left() - window.TopLevel().Left()) / tx);
    const int top = static_cast<int>((front.Top() - window.TopLevel().Top()) / ty);
    for (int y = 0; y < over.Height(); ++y)
      for (int x = 0; x < over.Width(); ++x) picture.SetPixel(left + x, top + y, over.Pixel(x, y));
  }
  picture.WriteToPng(file);
}

}  // namespace

int RunControl(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
               std::ostream& out, std::ostream& err) {
  return PlayControl(kind, dataFolder, outFolder, {}, out, err);
}

int PlayControl(const ControlKind& kind, const std::string& dataFolder, const std::string& outFolder,
                const std::string& playFile, std::ostream& out, std::ostream& err) {
  return RunCommand(kind, err, [&] {
    const ScriptedActions play = playFile.empty() ? ScriptedActions() : ScriptedActions::Load(playFile);
    // A played step answers a dialog itself: lines that answer for the person are refused, and
    // so are the host's own, which the start-up's script holds.
    const bool hostSteps = std::any_of(play.Steps().begin(), play.Steps().end(),
                                       [](const ScriptedActions::Step& s) { return ScriptedActions::IsHostVerb(s.verb); });
    // Checked before the output folder is made, so a refused play leaves no new folder behind.
    if (!play.Forms().empty() || !play.MsgBoxAnswers().empty() || !play.Clock().empty() || hostSteps)
      Raise(err::InvalidProcedureCall, "PlayControl",
            playFile + ": a play takes no when, msgbox, clock or other lines of the host");
    std::filesystem::create_directories(outFolder);
    const std::string actions = (std::filesystem::path(dataFolder) / "actions.txt").string();
    std::error_code ec;
    ScriptedActions script;
    // With the error code overload a missing actions.txt is no failure: the script stays empty.
    if (std::filesystem::is_regular_file(actions, ec)) script = ScriptedActions::Load(actions);
    script.Apply(outFolder);

    ControlHost host(kind, dataFolder);
    forms::UserControl& window = host.Control().Window();
    window.Move(0, 0, kind.WidthPx * forms::Screen::TwipsPerPixelX(), kind.HeightPx * forms::Screen::TwipsPerPixelY());
    auto start = [&] {
      if (kind.Start) {
        kind.Start(host);
      } else {
        host.Control().ResetControl();
      }
    };
    // A script without a start line has the control started before its first step; with a
    // play, the script's steps after the start give way to it.
    if (!script.Starts()) start();
    if (playFile.empty()) {
      ScriptedActions::Hooks hooks;
      hooks.start = start;
      hooks.out = &out;
      script.PressKeys(window, hooks);
      script.NoteFormsNotOpened();
    } else if (script.Starts()) {
      // PressKeys, which is given the start hook, does not run with a play, so a script that has a
      // start line gets its start here.
      start();
    }

    const std::string picture = (std::filesystem::path(outFolder) / (kind.Command + ".png")).string();
    const std::string log = (std::filesystem::path(outFolder) / "requests.log").string();
    // Taken before the play's steps: with a play this picture shows the control just started,
    // without one it shows it after the script's steps.
    forms::Snapshot(window, picture);
    if (kind.AfterStart) kind.AfterStart(host, outFolder, out);
    int steps = 0;
    if (!playFile.empty()) {
      play.Apply(outFolder);
      const ScriptTargets::Locator locate = [&](const std::string& what, const std::string& key, int32_t minute) {
        return kind.Locate ? kind.Locate(host, what, key, minute) : std::nullopt;
      };
      play.Play(
          window, locate, [&](int step) { host.Log().SetStep(step); },
          [&](int step, forms::Control& front) {
            char name[32];
            // Two digits at least: step 3 gives 03-step.png, step 100 gives 100-step.png.
            std::snprintf(name, sizeof name, "%02d-step.png", step);
            WriteStepPicture(window, front, (std::filesystem::path(outFolder) / name).string());
            steps = step;
          });
      // Back to 0, so that nothing logged from here on is put down to the last step.
      host.Log().SetStep(0);
    }
    host.Log().WriteFile(log);
    // Entries holds the requests and the progress texts together: 12 entries with 9 events print
    // as 9 requests, 3 progress texts.
    out << kind.Command << ": " << (host.Control().IsStarted() ? "started" : "not started") << ", "
        << host.Log().Events().size() << " requests, " << host.Log().Entries().size() - host.Log().Events().size()
        << " progress texts\n"
        << "wrote " << picture << "\nwrote " << log << "\n";
    if (!playFile.empty()) out << "played " << steps << " steps of " << play.Steps().size() << "\n";
    for (const std::string& failure : script.Failures()) err << "qorhost " << kind.Command << ": script: " << failure << '\n';
    for (const std::string& failure : play.Failures()) err << "qorhost " << kind.Command << ": play: " << failure << '\n';
    // A failed step answers 1 even though the picture and the log have been written.
    return script.Failures().empty() && play.Failures().empty() ? 0 : 1;
  });
}

}  // namespace qor::host
