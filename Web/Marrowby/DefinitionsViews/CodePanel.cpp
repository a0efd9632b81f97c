/*
 * Builds the control tree of one code family and lays it out in twips: the model frame holds the
 * details frame, which holds the two code lists and a viewport, and the viewport holds a taller
 * frame with the code rows. The constructor does all the work once: it names the controls by
 * family, places them, and creates the rows hidden and empty for later filling. Afterwards lvCodes
 * gives access to the two lists by member number.
 */
#include "Web/Marrowby/DefinitionsViews/CodePanel.h"

#include "Platform/Forms/FormConstants.h"
#include "Platform/Runtime/Error.h"

namespace qor::marrowby {

namespace {

// Quota leaves the switch and gets the empty suffix, so its controls carry the bare names.
std::string Suffix(CodeFamily Family) {
  switch (Family) {
    case CodeFamily::Routing: return "R";
    case CodeFamily::Plant: return "P";
    case CodeFamily::Market: return "M";
    case CodeFamily::Quota: break;
  }
  return "";
}

// The routing family's details frame is spelt with a capital F.
std::string DetailsName(CodeFamily Family) {
  return Family == CodeFamily::Routing ? "FraDetailsR" : "fraDetails" + Suffix(Family);
}

}  // namespace

// Members are constructed in the order the class declares them, not the order written here. Each
// parent (fraModel, fraDetails, picRpt, fraCodes) must stay declared before the controls that take
// it as their container.
CodePanel::CodePanel(forms::Control& Container, CodeFamily Family)
    : fraModel(Container, "fraModel" + Suffix(Family)),
      fraDetails(fraModel, DetailsName(Family)),
      lblMaxCodes(fraDetails, "lblMaxCodes" + Suffix(Family)),
      lblPriority(fraDetails, "lblPriority" + Suffix(Family)),
      lblProportion(fraDetails, Family == CodeFamily::Quota ? "lblProportion" : "lblProportion" + Suffix(Family)),
      chkCodes(fraDetails, "chkCodes" + Suffix(Family)),
      cmdCodesUncheck(fraDetails, "cmdCodesUncheck" + Suffix(Family)),
      lblCount(fraDetails, "lblCount" + Suffix(Family)),
      lvCodesAll(fraDetails, "lvCodes" + Suffix(Family)),
      lvCodesChosen(fraDetails, "lvCodes" + Suffix(Family)),
      picRpt(fraDetails, "picRpt" + Suffix(Family)),
      fraCodes(picRpt, "fraCodes" + Suffix(Family)),
      lblCode(fraCodes, "lblCode" + Suffix(Family)),
      txtPriority(fraCodes, "txtPriority" + Suffix(Family)),
      txtProportion(fraCodes, "txtProportion" + Suffix(Family)),
      txtPercent(fraCodes, "txtPercent" + Suffix(Family)),
      barCode(fraCodes, "barCode" + Suffix(Family)),
      family_(Family) {
  // Both lists are built with the same name, so the index is what tells them apart; it matches the
  // member number lvCodes takes.
  lvCodesAll.SetIndex(1);
  lvCodesChosen.SetIndex(2);
  lvCodesAll.SetCheckboxes(true);
  lvCodesChosen.SetCheckboxes(true);
  // The model frame fits the 4300-twip page frame it is shown in. The quota models have a
  // second row of fields above the details; their code lists are shorter by that row.
  fraModel.Move(0, 0, 4150, 4250);
  // The details frame starts lower and loses the same height, so its bottom edge stays put: 1100 +
  // 3140 = 4240 for the other families, 1380 + 2860 = 4240 for quota. The lists shrink from 1000
  // to 720 and everything below them moves up by 280.
  const int drop = Family == CodeFamily::Quota ? 280 : 0;
  fraDetails.Move(60, 1100 + drop, 4000, 3140 - drop);
  lblMaxCodes.Move(100, 240, 2040, 240);
  chkCodes.Move(2150, 220, 1820, 260);
  lvCodesAll.Move(120, 520, 1800, 1000 - drop);
  lvCodesChosen.Move(2000, 520, 1860, 1000 - drop);
  cmdCodesUncheck.Move(120, 1580 - drop, 1200, 300);
  lblCount.Move(1400, 1620 - drop, 800, 240);
  lblPriority.Move(970, 1940 - drop, 600, 240);
  lblProportion.Move(1570, 1940 - drop, 1000, 240);
  lblProportion.SetVisible(Family == CodeFamily::Quota);
  picRpt.Move(120, 2180 - drop, 3740, 900);
  // The rows leave room for the vertical scroll bar at the viewport's right edge.
  fraCodes.Move(0, 0, 3400, kCodeRows * 300);
  fraCodes.SetCaption("");
  fraCodes.SetBorderStyle(forms::vbBSNone);
  const int rows = Family == CodeFamily::Quota ? kCodeRows : 1;
  for (int r = 0; r < kCodeRows; ++r) {
    // Element 0 exists from the start; only the later ones are loaded, and an element must be
    // loaded before it is placed.
    if (r > 0) {
      lblCode.Load(r);
      txtPriority.Load(r);
    }
    lblCode(r).Move(60, r * 300, 760, 285);
    lblCode(r).SetCaption("");
    lblCode(r).SetVisible(false);
    txtPriority(r).Move(850, r * 300, 550, 285);
    txtPriority(r).SetText("");
    txtPriority(r).SetVisible(false);
  }
  for (int r = 0; r < rows; ++r) {
    if (r > 0) {
      txtProportion.Load(r);
      txtPercent.Load(r);
      barCode.Load(r);
    }
    txtProportion(r).Move(1450, r * 300, 550, 285);
    txtProportion(r).SetText("");
    txtPercent(r).SetText("");
    txtPercent(r).Move(2050, r * 300, 600, 285);
    txtPercent(r).SetLocked(true);
    barCode(r).Move(2700, r * 300 + 40, 650, 200);
    for (forms::Control* c : {static_cast<forms::Control*>(&txtProportion(r)), static_cast<forms::Control*>(&txtPercent(r)),
                              static_cast<forms::Control*>(&barCode(r))})
      c->SetVisible(false);
  }
}

// Any number but 1 or 2 ends in the raised error, so a caller never gets a reference to a wrong
// list.
forms::ListView& CodePanel::lvCodes(int Member) {
  if (Member == 1) return lvCodesAll;
  if (Member == 2) return lvCodesChosen;
  Raise(err::ElementDoesNotExist, lvCodesAll.Name(), "Control array element '" + std::to_string(Member) + "' doesn't exist");
}

}  // namespace qor::marrowby
