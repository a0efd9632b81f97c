#include "Web/Marrowby/DefinitionsViews/CodePanel.h"

#include "Platform/Runtime/Error.h"

namespace qor::marrowby {

namespace {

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
  lvCodesAll.SetIndex(1);
  lvCodesChosen.SetIndex(2);
  lvCodesAll.SetCheckboxes(true);
  lvCodesChosen.SetCheckboxes(true);
  fraModel.Move(0, 0, 4300, 4800);
  fraDetails.Move(60, 1100, 4180, 3600);
  lblMaxCodes.Move(120, 240, 2400, 240);
  chkCodes.Move(2600, 220, 1500, 260);
  lvCodesAll.Move(120, 520, 1900, 1300);
  lvCodesChosen.Move(2100, 520, 1900, 1300);
  cmdCodesUncheck.Move(120, 1880, 1200, 300);
  lblCount.Move(1400, 1920, 800, 240);
  lblPriority.Move(1070, 2240, 600, 240);
  lblProportion.Move(1670, 2240, 1000, 240);
  lblProportion.SetVisible(Family == CodeFamily::Quota);
  picRpt.Move(120, 2500, 3900, 1000);
  // The rows leave room for the vertical scroll bar at the viewport's right edge.
  fraCodes.Move(0, 0, 3500, kCodeRows * 300);
  const int rows = Family == CodeFamily::Quota ? kCodeRows : 1;
  for (int r = 0; r < kCodeRows; ++r) {
    if (r > 0) {
      lblCode.Load(r);
      txtPriority.Load(r);
    }
    lblCode(r).Move(0, r * 300, 900, 285);
    lblCode(r).SetCaption("");
    lblCode(r).SetVisible(false);
    txtPriority(r).Move(950, r * 300, 550, 285);
    txtPriority(r).SetText("");
    txtPriority(r).SetVisible(false);
  }
  for (int r = 0; r < rows; ++r) {
    if (r > 0) {
      txtProportion.Load(r);
      txtPercent.Load(r);
      barCode.Load(r);
    }
    txtProportion(r).Move(1550, r * 300, 550, 285);
    txtProportion(r).SetText("");
    txtPercent(r).SetText("");
    txtPercent(r).Move(2150, r * 300, 600, 285);
    txtPercent(r).SetLocked(true);
    barCode(r).Move(2800, r * 300 + 40, 700, 200);
    for (forms::Control* c : {static_cast<forms::Control*>(&txtProportion(r)), static_cast<forms::Control*>(&txtPercent(r)),
                              static_cast<forms::Control*>(&barCode(r))})
      c->SetVisible(false);
  }
}

forms::ListView& CodePanel::lvCodes(int Member) {
  if (Member == 1) return lvCodesAll;
  if (Member == 2) return lvCodesChosen;
  Raise(err::ElementDoesNotExist, lvCodesAll.Name(), "Control array element '" + std::to_string(Member) + "' doesn't exist");
}

}  // namespace qor::marrowby
