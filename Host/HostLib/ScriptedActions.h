#pragma once
// What the person does, read from a script (a data folder's actions.txt) and handed to the
// forms' modal driver, so a headless board's dialogs are answered as a person would:
//
//   # comments and blank lines are skipped
//   clock 2025-03-18 10:30          pins the clock (manual) to that local date and time
//   form frmSelect                  when the form of that name or class opens modally:
//     text txtWorkDate 2025-03-18     its control's text is set (the rest of the line); a
//                                     user control takes it into its first text box, a combo
//                                     box as its text
//     type UnscheduledCount 5         the control is clicked, its text selected (End, Shift+Home)
//                                     and the text typed key by key
//     check chkAssigned 1             its check box is ticked (1) or cleared (0)
//     click cmdOK                     the control is clicked (buttons, check boxes); a menu
//                                     item is chosen from its menu
//     option optTechs(2)              the option button is clicked and must then be chosen
//                                     (name(index) names an element of a control array)
//     tab SelectTabs 2                tab 2 of the tab strip is clicked
//     date dpWorkDate 2025-03-18      the day is clicked in the control's month calendar
//                                     (turning its months as a person would); a second day
//                                     is then clicked with Shift held, choosing a range
//     pick listTechs(0) PV PVN        the pick list's box is ticked by a click when clear and
//                                     the items of those codes chosen by clicks (the first
//                                     alone, the others with Ctrl); no codes clears the box
//     dblclick lvShift(1) T1~2025-04-07  the list view's item of that tag is double-clicked
//     choose lstCodes(3) D7           the entry of that text is clicked in the list box (a name
//                                     and an entry, both needed)
//     scroll picRptVScroll 40         the scroll bar's thumb is dragged to that position
//     key 39 [1]                      that key is pressed on the form's focused control
//     choose Send Box Hit             on a popup menu (form PopupMenuForm): the item of that
//                                     caption (without its access-key mark) is clicked
//     snapshot select-techs.png       the form as a person sees it is written to that file in
//                                     the output folder (Apply's)
//     wait 1000                       the manual clock runs on that many milliseconds, running
//                                     the timers due (a window that starts its work from a timer)
//     printto report.pdf              what is printed next goes to that file in the output folder
//     clipboard copied.txt            the clipboard's text is written to that file there
//   msgbox 1                        the next message box is answered with that button
//   key 116 [2]                     once the control has started: that key is pressed on it
//                                   (with the Shift/Ctrl/Alt mask given, 0 by default)
//   button Config                   once the control has started: the button of that key of
//                                   the control's toolbar is clicked
//   drag grPool 40 12 grFSR 300 52  once the control has started: the left button is pressed at
//                                   that pixel of the first control of the first name, drawn
//                                   there in three moves and released at that pixel of the
//                                   control of the second name (through the input routing, as
//                                   a person drags)
//   rightclick grFSR 40 52          once the control has started: the right button is pressed
//                                   and released at that pixel of the control of that name
//   dblclick picSched 40 52         once the control has started: the pointer moves to that
//                                   pixel of the control of that name and double-clicks there
//   hold ScrollSide1 8 20 2000      once the control has started: the left button is pressed at
//                                   that pixel of the control of that name (on what lies
//                                   there), held while the manual clock (a script with a
//                                   clock line) runs on that many milliseconds, and released
//   slide picStretch 600 1 0 -40    once the control has started: the left button is pressed at
//                                   that pixel, the pointer moved by the last two numbers
//                                   (pixels) in three moves with it held, and released: a
//                                   plain mouse drag, as on a splitter
//   menu MemberUser vUserRout       once the control has started: the drop-down arrow of that
//                                   toolbar button is clicked and the item of that key chosen
//   snapshot shifts.png             once the control has started: the control as a person
//                                   sees it is written to that file in the output folder
//   wait 5000                       once the control has started: the manual clock (a script
//                                   with a clock line) runs on that many milliseconds, running
//                                   the timers due; 5 under the system clock
//
// Played after the start (`qorhost board DATA --play FILE`): each line below is one step, sent
// through the input routing in the interactive mode to the window in front, so a dialog or menu
// a step opens takes the next steps. TARGET names what a person sees (ScriptTargets.h: tech,
// route, order, map-tech, map-job, button, control, pixel):
//   click TARGET / rclick TARGET / dblclick TARGET   a left, right or double click there
//   drag TARGET to TARGET           the left button pressed at the first, drawn to the second
//                                   and released (a drag and drop)
//   wheel TARGET 3                  the wheel turned there by notches (away from the person
//                                   positive)
//   type some text                  typed key by key on the focused control of the window
//   choose Optimize Route           the item of that caption of the open menu is clicked
// and key, button, menu, snapshot and wait as above.
//
// The actions of a form run in order each time it opens; a form named in several sections
// takes them in turn, one section per opening, the last again for any later opening. A popup
// menu opens as a form PopupMenuForm when the script names one. The keys run in order when
// the host calls PressKeys.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Host/HostLib/ScriptTargets.h"

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::host {

class ScriptedActions {
 public:
  struct Step {
    std::string verb;     // "text", "type", "check", "click", "option", "tab", "date", "pick",
                          // "choose", "scroll", "key", "snapshot", "wait", "printto" or "clipboard"
    std::string control;  // the control's name in the form (the key code, the file name)
    std::string value;    // the rest of the line
  };
  // A press and release of the left button at pixels of two controls (drag).
  struct Drag {
    std::string from{}, to{};
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
  };
  // A key press, a click on a toolbar button (button), a drag (a from control), a right click
  // (rightClick: at the drag's from pixel), a press held for waitMs (hold: at the drag's from
  // pixel), a plain mouse drag (slide: from the drag's from pixel by toX, toY pixels), or
  // (code 0) a wait of waitMs milliseconds.
  struct Key {
    int code = 0;
    int shift = 0;
    int64_t waitMs = 0;
    std::string button{};
    Drag drag{};
    bool rightClick = false;
    bool doubleClick = false;  // a double click at the drag's from pixel
    bool hold = false;
    bool slide = false;
    std::string menu{};      // the item chosen from the button's drop-down menu
    std::string snapshot{};  // a picture of the control to write
    // A played step: "click", "rclick", "dblclick", "drag" (target to target2), "wheel"
    // (notches), "type" or "choose" (text); empty for the kinds above.
    std::string verb{};
    ScriptTarget target{}, target2{};
    int notches = 0;
    std::string text{};
    int line = 0;  // the script's line
  };
  struct FormActions {
    std::string form;
    std::vector<Step> steps;
  };

  // Reads a script; error 53 when the file is missing, 5 (with the line's number) for a line
  // it does not know.
  static ScriptedActions Load(const std::string& path);
  static ScriptedActions Parse(const std::string& text);

  // Registers the actions with the modal driver (and pins the clock when the script says so);
  // snapshots go into outFolder. A form action naming a control the form lacks, or one the
  // control does not take, raises 5 when the form opens.
  void Apply(const std::string& outFolder = {}) const;
  // Presses the script's keys on window and runs its waits on the current event loop, in
  // order (the focused control of its top-level window gets the keys, or the window itself
  // when nothing has focus); a button is clicked on the first toolbar inside window (5 when
  // there is none or it has no button of that key); a drag raises 5 when window holds no
  // control of a name it gives.
  void PressKeys(forms::Control& window) const;
  // Plays the script's steps after the start in the interactive mode on the current event
  // loop, each on the window in front (window, or the modal dialog or menu open); the board's
  // targets are found by locate. Before each step before(step) is called (steps count from 1);
  // after it, once the loop has run what the step posted, after(step, window in front). A step
  // that fails stops the play: "line N: what went wrong" goes into Failures, a dialog left
  // open is closed.
  void Play(forms::Control& window, const ScriptTargets::Locator& locate, const std::function<void(int)>& before,
            const std::function<void(int, forms::Control&)>& after) const;

  const std::vector<FormActions>& Forms() const { return forms_; }
  const std::vector<int>& MsgBoxAnswers() const { return boxes_; }
  const std::string& Clock() const { return clock_; }
  const std::vector<Key>& Keys() const { return keys_; }
  // The steps that failed since Apply, each as "form: what went wrong".
  const std::vector<std::string>& Failures() const { return *failures_; }
  // Adds a failure for each form whose sections did not all run since Apply (the form never
  // opened as often as the script expects): the run is over, what is left cannot happen.
  void NoteFormsNotOpened() const;

 private:
  // One step after the start on window (ScriptedActions.cpp).
  static void RunKey(forms::Control& window, const Key& k, const ScriptTargets::Locator& locate,
                     const std::string& outFolder);

  std::vector<FormActions> forms_;
  std::vector<int> boxes_;
  std::string clock_;
  std::vector<Key> keys_;
  std::shared_ptr<std::vector<std::string>> failures_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<std::string> outFolder_ = std::make_shared<std::string>();
  // Per form Apply drove: its name, its number of sections and how often it has opened.
  struct Opening {
    std::string form;
    size_t sections;
    std::shared_ptr<size_t> opened;
  };
  std::shared_ptr<std::vector<Opening>> openings_ = std::make_shared<std::vector<Opening>>();
};

}  // namespace qor::host
