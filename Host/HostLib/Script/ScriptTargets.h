#pragma once
// ScriptTargets: what a played step of a script points at, named as a person sees it, and
// where that lies now in the window in front (the modal dialog or menu a step opened, else
// the control's own window):
//
//   tech jmoreno            the technician's row of the board's list (by login)
//   route jmoreno 11:30     his row of the board's chart at that time of the day
//   order WO-0383           the order's bar on the chart, else its row of the pool
//   map-tech jmoreno        the technician on the map
//   map-job WO-0383         the order on the map
//   button Commit           the toolbar button of that key (else the window's control of that
//                           name, as a status label)
//   arrow MemberBU          the drop-down arrow of the toolbar button of that key
//   control frmX cmdOK      the control of that name (name(3): of a control array) of the
//                           form of that name in front (or of the control's own window by
//                           its name), in its middle
//   dropdown frmX dpDue     the drop-down button of that form's date picker of that name
//   tab frmX Tabs 3         the third tab of that form's tab strip of that name
//   day frmX dpWhen 2025-03-19  that day's cell of the month calendar that is, or lies in,
//                           that form's control of that name, or of the calendar a date
//                           picker of that name dropped
//   thumb grFSR             the thumb of that list grid's vertical bar (or of that scroll bar)
//                           in the window in front, as it stands now
//   pixel 400 300           that pixel of the window in front
//   pixel picMap 40 20      that pixel of the control of that name in the window in front
//   cmdOK                   the control of that name in the window in front, in its middle
//                           (name(3): of a control array; Outer/Inner: Inner inside Outer)
//   row lvWO 2              the second item of that list view (scrolled to first), or the
//                           first cell of the second row of that grid
//   item lvShift T1~2025    the list view's item of that tag (or key)
//   node tv NODE-101        the tree view's node of that key (its parents opened first)
//   entry lstCodes D7       the list box's entry of that text
//   cell vsFlex(0) DISC 5   the outline grid's cell of the row of that key, in that column
//                           (the grid scrolled to the row first)
//   box vsFlex(0) AUDT      the box of that row's node (the grid scrolled to it first)
//
// The board's targets are found by the host's locator (the board's read-only view); the rest
// through the forms.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::host {

struct ScriptTarget {
  std::string kind;  // "tech", "route", "order", "map-tech", "map-job", "button", "arrow", "control", "tab", "day", "pixel",
                     // "name", "row", "item", "node", "entry", "cell", "box"
  std::string key;   // the login, the work order, the button's key, the form
  std::string name;  // the control's name (control, pixel, name, row, item, node, entry, cell, box)
  int x = 0, y = 0;  // pixel; x: the tab's, row's or cell's column number
  std::string date;  // day: yyyy-mm-dd
  int32_t minute = -1;
  std::string text;  // as the script wrote it
};

class ScriptTargets {
 public:
  // Where the board shows a kind's key (minute for a route), in pixels of its top-level window.
  using Locator = std::function<std::optional<std::pair<int, int>>(const std::string& kind, const std::string& key,
                                                                   int32_t minute)>;
  // What lies at a point: the control a person's input reaches there, and the point in its scale.
  struct Spot {
    forms::Control* control = nullptr;
    float x = 0, y = 0;
  };

  // Reads a target from words[from...] and answers how many words it took (0: no target); a
  // word that names no kind is a control's name.
  static size_t Parse(const std::vector<std::string>& words, size_t from, ScriptTarget& target);
  // The window a person's input reaches now: the modal form, else window's top-level window.
  static forms::Control& Front(forms::Control& window);
  // The target's point in the front window's pixels; raises 5 ("nothing shows <target>") when
  // it is not shown there.
  static std::pair<int, int> Point(forms::Control& window, const ScriptTarget& target, const Locator& locate);
  // The same in front (a form a step of its block names), in front's pixels.
  static std::pair<int, int> Point(forms::Control& window, const ScriptTarget& target, const Locator& locate,
                                   forms::Control& front);
  // What lies at a pixel of a top-level window; raises 5 when nothing takes input there.
  static Spot At(forms::Control& top, int x, int y, const std::string& what);
  // The point of a control's pixel in its top-level window's pixels.
  static std::pair<int, int> InWindow(const forms::Control& control, int x, int y);
  // The control of that name (name(3) an element of a control array, Outer/Inner the control
  // Inner inside Outer) in window; nullptr.
  static forms::Control* Find(forms::Control& window, const std::string& name);
};

}  // namespace qor::host
