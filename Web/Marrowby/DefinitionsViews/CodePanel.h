#pragma once
// CodePanel: the model frame of one area family of the definitions editor (quota, routing,
// plant or market): the model and code-details frames, the code lists (member 1 every code
// of the family with a check box per row, member 2 the codes of the shown model), the
// "selected only" box, the uncheck button, the counter label and the viewport that scrolls
// the code rows (one priority box per row; the quota family also has a proportion box, a
// percentage box and a bar per row). The controls carry the family's names: no suffix for
// quota, "R", "P" and "M" for routing, plant and market.

#include <string>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/ProgressBar.h"
#include "Platform/Forms/TextBox.h"

namespace qor::marrowby {

enum class CodeFamily { Quota, Routing, Plant, Market };

class CodePanel {
 public:
  // The most codes a model holds, and so the code rows of a panel.
  static constexpr int kCodeRows = 40;

  CodePanel(forms::Control& Container, CodeFamily Family);

  CodeFamily Family() const { return family_; }
  // The list view member 1 or 2; another member raises 340.
  forms::ListView& lvCodes(int Member);

  forms::Frame fraModel;
  forms::Frame fraDetails;
  forms::Label lblMaxCodes;
  forms::Label lblPriority;
  forms::Label lblProportion;  // quota only: never shown for the others
  forms::CheckBox chkCodes;
  forms::CommandButton cmdCodesUncheck;
  forms::Label lblCount;
  forms::ListView lvCodesAll;
  forms::ListView lvCodesChosen;
  forms::PictureBox picRpt;
  forms::Frame fraCodes;
  // One per code row, counted from 0; all hidden until a model shows its codes.
  forms::ControlArray<forms::Label> lblCode;
  forms::ControlArray<forms::TextBox> txtPriority;
  // Quota rows only (a single hidden row 0 in the other families).
  forms::ControlArray<forms::TextBox> txtProportion;
  forms::ControlArray<forms::TextBox> txtPercent;
  forms::ControlArray<forms::ProgressBar> barCode;

 private:
  CodeFamily family_;
};

}  // namespace qor::marrowby
