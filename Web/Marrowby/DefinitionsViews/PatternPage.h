#pragma once
// PatternPage: the entry controls of a pattern tab of the definitions editor: the name and
// description boxes, the labels of the two lists, the list of weekly definitions to choose
// from ("available") and the pattern's own ordered list ("applied"), the four buttons that
// fill the applied list (add, remove, add all, remove all) and the two that order it (up,
// down). The buttons are members of the editor's cmdPattern and cmdMove arrays: the page's
// first index is given, and the page's lists carry its own names.

#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListBox.h"
#include "Web/ControlKit/ConfigTextBox.h"

namespace qor::marrowby {

class PatternPage {
 public:
  struct Names {
    const char* Boxes;      // the name-box array, members 1 and 2
    const char* Labels;     // the list labels, members 1 and 2
    const char* Available;  // the applied list is this name followed by "Applied"
    int FirstPattern;       // index of the page's first cmdPattern member
    int FirstMove;          // index of the page's up button
  };

  PatternPage(forms::Control& Container, const Names& Names);

  forms::ControlArray<kit::ConfigTextBox> txtBoxes;
  forms::ControlArray<forms::Label> lblLists;
  forms::ListBox lstAvailable;
  forms::ListBox lstApplied;
  forms::ControlArray<forms::CommandButton> cmdPattern;
  forms::ControlArray<forms::CommandButton> cmdMove;
};

}  // namespace qor::marrowby
