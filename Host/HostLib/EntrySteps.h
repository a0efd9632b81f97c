#pragma once
// What the person does on a control once it has started, read from a data folder's
// steps.txt and played through the input routing, with pictures taken between the steps;
// after each step the answers the host posted meanwhile are delivered:
//
//   # comments and blank lines are skipped
//   click txtJobPoints        the control of that name is clicked (it takes the focus)
//   type txtJobPoints 2x5     the control is clicked, then the rest of the line is typed
//   retype txtJobPoints 15    as type, after the text box's text is erased with Backspace
//                             (a combo box's text is selected and typed over)
//   pick lvWO 2               the second item of that list view is clicked (of a tab strip
//                             its second tab, of a grid the first cell of row 2; of a tree
//                             view the node keyed by that code in apostrophes, opened to)
//   tool SearchWO             the toolbar button of that key is clicked
//   open 7005                 the host opens that stored work order (as the search does)
//   picture entry-view        the control's window is written to FOLDER/entry-view.png
//   deliver answers           the answers the host posted meanwhile are delivered now (in a
//                             "when" block; the top level delivers them after every step)
//   when frmWOList            what the person does the next time that modal form opens:
//     pick ListJobType/PickList 2    the indented steps, run on the form (a picture is the
//     click cmdWOSeachOK             form's); each "when" block serves one opening
//
// A name "Outer/Inner" is the control Inner inside the control Outer; "txtText(2)" is the
// element 2 of a control array.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qor::forms {
class Control;
}  // namespace qor::forms

namespace qor::host {

class EntrySteps {
 public:
  struct Step {
    std::string verb;    // "click", "type", "retype", "pick", "tool", "open", "picture", "deliver" or "when"
    std::string target;  // the control's name, the work order's id, the picture's or the form's name
    std::string text;    // what "type" types, the item "pick" clicks
    std::vector<Step> block;  // the steps of a "when"
  };
  // Reads the steps; error 53 when the file is missing, 5 (with the line) for a line it does
  // not know.
  static EntrySteps Load(const std::string& path);
  static EntrySteps Parse(const std::string& text);
  const std::vector<Step>& Steps() const { return steps_; }
  // Plays the steps on window; open asks Open (false: no such order, error 5); pictures go
  // to outFolder and are named on out. A control the window lacks is error 5, and so is a
  // modal form that opens more often than its "when" blocks say.
  void Run(forms::Control& window, const std::string& outFolder, std::ostream& out,
           const std::function<bool(const std::string& id)>& Open) const;

 private:
  std::vector<Step> steps_;
};

}  // namespace qor::host
