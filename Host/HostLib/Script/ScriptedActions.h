#pragma once
// ScriptedActions: what a person does on a control, and what the host does around it, as one
// script language (a data folder's actions.txt, the entry control's steps.txt and sites.txt,
// the scorecard's scorecard.txt, a board's play file). docs/Host.md has the table of steps.
//
//   # comments and blank lines are skipped
//   clock 2025-03-18 10:30          the host pins the clock (manual) to that local date and
//                                   time; a script's first line pins it before the control
//                                   is made (Apply), later ones when the script comes to them
//   start                           the host starts the control here; without this line it is
//                                   started before the script's first step
//   when frmSelect                  what the person does each time that modal form (name or
//     click optTechs(1)             class) opens: the indented steps, on that form. A form
//     click cmdOK                   named in several blocks takes them in turn, one block per
//                                   opening, the last again for any later opening; a popup
//                                   menu opens as the form PopupMenuForm when a block names it
//   msgbox 6                        the next message box is answered with that button
//
// A person's steps (at the top: on the window in front, the modal dialog or menu open, else
// the control's window; in a block: on its form). Each goes through the input routing, as a
// browser sends a person's input. TARGET is what a person points at (ScriptTargets.h):
//   click TARGET / rclick TARGET / dblclick TARGET   a left, right or double click there (a
//                                   menu item named is chosen from its menu bar)
//   drag TARGET to TARGET           pressed at the first, drawn to the second, released
//   wheel TARGET 3                  the wheel turned there (notches, away from the person)
//   hold TARGET 2000                the left button held there while the clock runs on (ms)
//   slide TARGET 0 -40              pressed there, moved by those pixels in three moves with
//                                   the button held, released (a splitter)
//   type some text                  typed key by key on the focused control
//   retype some text                what the focused box holds is selected (End, Shift+Home)
//                                   and the text typed over it
//   key 39 [1]                      that key pressed (with the Shift/Ctrl/Alt mask given)
//   choose Send Box Hit             the item of that caption of the open menu's innermost
//                                   open level is clicked (an item with a sub-menu opens it)
//   menu MemberUser vUserRout       the toolbar button's menu opened and that item (its key, or
//                                   its captions joined by |) clicked on the drawn menu
//   option optTechs(2)              the option button clicked; it must then be chosen
//   tab SelectTabs 2                the second tab of that tab strip clicked; it must be chosen
//   date dpWorkDate 2025-03-18 [D2] the day clicked in that month calendar (its months turned
//                                   to it); a second day clicked with Shift held
//   pick listTechs(0) PV PVN        the pick list's box ticked when clear and the items of those
//                                   tags clicked (the first alone, the others with Ctrl); no
//                                   codes clears the box
//   text cmbTechs some text         the box clicked, what it holds selected and the text typed
//                                   over it (a combo box with an edit field, a user control's
//                                   first text box); it must then show the text; a drop-down
//                                   list combo box is clicked open and the entry of that text
//                                   clicked in its dropped list (pick cmbTechs TEXT too)
//   check chkAssigned 1             the check box clicked until it shows that value
//   scroll picRptVScroll 40         the scroll bar's thumb pressed, drawn to where it stands at
//                                   that value and released, the arrow keys going the rest of
//                                   the way where its pixels cannot; it must then show it
//   scroll grFSR 12                 a list grid's vertical thumb drawn to where row 12 stands
//                                   at the top, the bar's arrows going the rest of the way;
//                                   it must then show that row at the top (or its last page)
//   picture select-techs            the window (in a block: the form) as a person sees it,
//                                   written to select-techs.png in the output folder
//   wait 1000                       the manual clock runs on that many milliseconds
//   printto report.pdf              what is printed next goes to that file in the output folder
//   clipboard copied.txt            the clipboard's text is written to that file there
//
// The host's own steps, which a host that takes them handles (Hooks::host): language EN,
// units N S W, message FILE (a data server's web message), stopped (the data server stopped),
// open ID (a stored work order opened), deliver answers (the answers posted meanwhile).

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Host/HostLib/Script/ScriptTargets.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::host {

class ScriptedActions {
 public:
  struct Step {
    std::string verb;
    ScriptTarget target{}, target2{};  // click, rclick, dblclick, drag, wheel, hold, slide
    std::string name;  // the control (option, tab, date, pick, text, check, scroll), the button
                       // (menu), the file (picture, printto, clipboard, message), the order (open)
    std::string text;  // typed, chosen, set or picked; the menu's item; the day(s); the words
    int code = 0, shift = 0;  // key
    int number = 0;           // tab's number, scroll position (a grid's row), wheel notches, slide's x
    int number2 = 0;          // slide's y
    int64_t ms = 0;           // wait, hold
    int line = 0;             // the script's line
  };
  struct FormActions {
    std::string form;
    std::vector<Step> steps;
  };
  // What the host does for the steps that are its own.
  struct Hooks {
    std::function<void()> start = nullptr;                  // start
    std::function<void(const Step&)> host = nullptr;        // language, units, message, stopped, open, deliver
    std::function<void()> settle = nullptr;                 // after each step at the top
    std::function<void()> beforePicture = nullptr;          // before each picture
    std::ostream* out = nullptr;                            // "wrote FILE" per picture
  };

  // Reads a script; error 53 when the file is missing, 5 ("Line N is not a step: TEXT") for a
  // line it does not know.
  static ScriptedActions Load(const std::string& path);
  static ScriptedActions Parse(const std::string& text);

  // Registers the blocks with the modal driver and queues the message box answers (and pins
  // the clock of the script's first line); pictures go into outFolder. A block's step naming a
  // control the form lacks, or one the control does not take, raises 5 when the form opens.
  void Apply(const std::string& outFolder = {}) const;
  // Unregisters the blocks Apply registered.
  void Withdraw() const;
  // Runs the steps at the top on window, in order, on the current event loop (the modal
  // driver answers what they open). A step the hooks do not take raises 5.
  void PressKeys(forms::Control& window) const;
  void PressKeys(forms::Control& window, const Hooks& hooks) const;
  // A whole run of the script on window: Apply (pictures into outFolder), the steps at the top
  // with hooks, the forms that never opened noted, Withdraw whatever happens. Answers the
  // first failure ("" when none).
  std::string Run(forms::Control& window, const Hooks& hooks, const std::string& outFolder) const;
  // Plays the steps in the interactive mode on the current event loop, each on the window in
  // front (window, or the modal dialog or menu open); the board's targets are found by locate.
  // Before each step before(step) is called (steps count from 1); after it, once the loop has
  // run what the step posted, after(step, window in front). A step that fails stops the play:
  // "line N: what went wrong" goes into Failures, a dialog left open is closed.
  void Play(forms::Control& window, const ScriptTargets::Locator& locate, const std::function<void(int)>& before,
            const std::function<void(int, forms::Control&)>& after) const;

  const std::vector<FormActions>& Forms() const { return forms_; }
  const std::vector<int>& MsgBoxAnswers() const { return boxes_; }
  // The clock of the script's first line ("" when it has none).
  const std::string& Clock() const { return clock_; }
  // The steps at the top, in order.
  const std::vector<Step>& Steps() const { return steps_; }
  // Whether the script has a start line.
  bool Starts() const;
  // The steps that failed since Apply, each as "form: what went wrong".
  const std::vector<std::string>& Failures() const { return *failures_; }
  // Adds a failure for each form whose blocks did not all run since Apply (the form never
  // opened as often as the script expects): the run is over, what is left cannot happen.
  void NoteFormsNotOpened() const;
  // The steps the host takes (Hooks::host, start, clock) rather than a person.
  static bool IsHostVerb(const std::string& verb);

  // Who looks at the window each step of any script in this process goes to, before the step
  // runs, at the top and in the blocks (a test that checks what every window a sample reaches
  // shows); nullptr: nobody. Answers the one it replaces.
  using StepWatch = std::function<void(forms::Control& window)>;
  static StepWatch WatchSteps(StepWatch watch);

 private:
  // One step on window: at the top, on the window in front of it; in a block, on its form.
  static void RunStep(forms::Control& window, bool inBlock, const Step& s, const ScriptTargets::Locator& locate,
                      const std::string& outFolder, const Hooks& hooks);

  std::vector<FormActions> forms_;
  std::vector<int> boxes_;
  std::string clock_;
  std::vector<Step> steps_;
  std::shared_ptr<std::vector<std::string>> failures_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::string> outFolder_ = std::make_shared<std::string>();
  // The hooks of the steps running now, which the blocks of the forms they open take too.
  std::shared_ptr<Hooks> hooks_ = std::make_shared<Hooks>();
  // Per form Apply drove: its name, its number of blocks and how often it has opened.
  struct Opening {
    std::string form;
    size_t sections;
    std::shared_ptr<size_t> opened;
  };
  std::shared_ptr<std::vector<Opening>> openings_ = std::make_shared<std::vector<Opening>>();
};

}  // namespace qor::host
