/*
 * Builds the controls of a pattern tab in one container and lays them out at fixed positions:
 * available list on the left, applied list on the right, move buttons between them and order
 * buttons at the far right.
 */
#include "Web/Marrowby/DefinitionsViews/PatternPage.h"

#include "Platform/Forms/ControlConstants.h"

namespace qor::marrowby {

// Button indexes follow from the first ones given: FirstPattern 5 makes cmdPattern members 5 to 8.
PatternPage::PatternPage(forms::Control& Container, const Names& Names)
    : txtBoxes(Container, Names.Boxes, {1, 2}),
      lblLists(Container, Names.Labels, {1, 2}),
      lstAvailable(Container, Names.Available),
      lstApplied(Container, std::string(Names.Available) + "Applied"),
      cmdPattern(Container, "cmdPattern",
                 {Names.FirstPattern, Names.FirstPattern + 1, Names.FirstPattern + 2, Names.FirstPattern + 3}),
      cmdMove(Container, "cmdMove", {Names.FirstMove, Names.FirstMove + 1}) {
  txtBoxes(1).Move(0, 240, 4000, 315);
  txtBoxes(2).Move(0, 640, 4000, 315);
  lblLists(1).Move(0, 1100, 2100, 240);
  lblLists(2).Move(2250, 1100, 2100, 240);
  lstAvailable.Move(0, 1360, 1500, 2800);
  lstApplied.Move(2250, 1360, 1500, 2800);
  lstAvailable.SetMultiSelect(forms::vbMultiSelectExtended);
  lstApplied.SetMultiSelect(forms::vbMultiSelectExtended);
  // The order fixes each button's meaning; the editor assigns its tool tips in the same sequence.
  static const char* const kGlyphs[] = {">", "<", ">>", "<<"};
  for (int k = 0; k < 4; ++k) {
    cmdPattern(Names.FirstPattern + k).SetCaption(kGlyphs[k]);
    cmdPattern(Names.FirstPattern + k).Move(1620, 1500 + k * 480, 500, 360);
  }
  cmdMove(Names.FirstMove).SetCaption("^");
  cmdMove(Names.FirstMove + 1).SetCaption("v");
  cmdMove(Names.FirstMove).Move(3850, 2000, 360, 360);
  cmdMove(Names.FirstMove + 1).Move(3850, 2480, 360, 360);
}

}  // namespace qor::marrowby
