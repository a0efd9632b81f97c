// FrmDefinitions: what the editor does while the user types: the priority and proportion
// key filters, what an emptied box becomes when it is left, the percentages of the quota
// code rows, and which code box is locked.

#include <cstdint>
#include <limits>
#include <string>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"

namespace qor::marrowby {

namespace {

// Control codes such as backspace (8) and Enter (13) must pass the key filters, or the user could
// not correct an entry.
bool IsControl(int Key) { return Key >= 0 && Key <= 31; }

// The proportion of a box's text: a whole number of the 32-bit range, else 0.
int32_t ProportionOf(const std::string& Text) {
  int32_t value = 0;
  // A failed conversion leaves value at its initial 0, and the error is cleared so that later code
  // does not take it for its own.
  if (!TryStep([&] { value = CLng(Variant(Text)); })) Err().Clear();
  return value;
}

}  // namespace

// Locks or unlocks the first box, the code, of one tab. The group comes from ModeOf and not from
// the window's current mode.
void FrmDefinitions::AutoEditable(int32_t ModeOf, int16_t Tab, bool Lock) {
  // Tab minus 1 indexes the five slots below, so any other number has to stop here.
  if (Tab < 1 || Tab > 5) return;
  TextBoxes* boxes[5] = {};
  switch (DefinitionTabs::GroupOf(ModeOf)) {
    case DefinitionGroup::Shifts:
      boxes[0] = &txtBreaksType, boxes[1] = &txtBreaks, boxes[2] = &txtShifts, boxes[3] = &txtWeeklyShifts,
      boxes[4] = &txtShiftPatterns;
      break;
    case DefinitionGroup::Routing:
      boxes[0] = &txtRoutAreas, boxes[1] = &txtRoutAreaModels, boxes[2] = &routWeek.txtBoxes,
      boxes[3] = &routPatterns.txtBoxes;
      break;
    case DefinitionGroup::QuotaArea:
    case DefinitionGroup::QuotaGroup:
    case DefinitionGroup::QuotaSource:
      boxes[0] = &txtQAreas, boxes[1] = &quotaWeek.txtBoxes, boxes[2] = &quotaPatterns.txtBoxes;
      break;
    case DefinitionGroup::Plant:
      boxes[0] = &txtPlantAreaType, boxes[1] = &txtPlantArea, boxes[2] = &txtPlantAreaModels,
      boxes[3] = &plantWeek.txtBoxes, boxes[4] = &plantPatterns.txtBoxes;
      break;
    case DefinitionGroup::Market:
      boxes[0] = &txtMarketArea, boxes[1] = &txtMarketAreaModels, boxes[2] = &marketWeek.txtBoxes,
      boxes[3] = &marketPatterns.txtBoxes;
      break;
    case DefinitionGroup::None: break;
  }
  // A slot the group does not fill stays null and is skipped: Routing with tab 3 reaches
  // routWeek.txtBoxes, with tab 5 nothing.
  if (TextBoxes* chosen = boxes[Tab - 1]) (*chosen)(1).SetLocked(Lock);
}

void FrmDefinitions::txtProportion_KeyPress(int16_t, int& KeyAscii) {
  // Set for any key, even one refused below; txtProportion_Validate does no work without it.
  m_ProportionEdited = true;
  // Setting the key code to 0 cancels the keystroke, so neither a minus sign nor a decimal point
  // can be typed.
  if (!IsControl(KeyAscii) && !(KeyAscii >= '0' && KeyAscii <= '9')) KeyAscii = 0;
}

void FrmDefinitions::txtPriority_KeyPress(CodeFamily Family, int16_t, int& KeyAscii) {
  if (Family == CodeFamily::Quota) m_Edited = true;
  if (!IsControl(KeyAscii) && !(KeyAscii >= '1' && KeyAscii <= '9')) KeyAscii = 1;
}

void FrmDefinitions::txtPriority_Validate(CodeFamily Family, int16_t Index, bool&) {
  forms::TextBox& box = CodesOf(Family)->txtPriority(Index);
  // Only a truly empty box becomes 1; one holding blanks keeps them.
  if (box.Text().empty()) box.SetText("1");
}

// Stores the row's proportion and works out the percentages of all rows again, since one changed
// value shifts the total for everyone. Proportions 1 and 3 give a total of 4 and percentages of 25
// and 75.
void FrmDefinitions::txtProportion_Validate(int16_t Index, bool&) {
  if (!m_ProportionEdited || Index < 0) return;
  forms::TextBox& box = quotaCodes.txtProportion(Index);
  std::string text = Trim(box.Text());
  if (text.empty() || Val(text) < 0) text = "0";
  const int32_t proportion = ProportionOf(text);
  // Text that gives no usable number is shown as 0 too, so the box agrees with the value stored
  // for the row.
  if (proportion == 0) text = "0";
  box.SetText(text);
  const size_t at = static_cast<size_t>(Index);
  // Rows are stored by control index; rows not yet entered are filled with 0 and add nothing to
  // the total.
  if (m_Proportions.size() <= at) m_Proportions.resize(at + 1, 0);
  m_Proportions[at] = proportion;
  // The sum is kept in 64 bits because two large 32-bit proportions could already overflow an
  // int32_t.
  int64_t total = 0;
  for (int32_t p : m_Proportions) total += p;
  m_Percents.resize(m_Proportions.size(), 0.0f);
  for (size_t r = 0; r < m_Proportions.size(); ++r) {
    std::string shown = "0";
    m_Percents[r] = 0.0f;
    // With a total of 0 there is nothing to divide by, and all rows show 0.
    if (total != 0) {
      std::string percent = Format(Variant(static_cast<double>(m_Proportions[r]) / static_cast<double>(total)), "0.00%");
      // Removes the percent sign so that the text converts to a number: 1 of 3 is formatted as
      // 33.33% and stored as 33.33, already rounded to two places.
      percent.pop_back();
      m_Percents[r] = CSng(Variant(percent));
      shown = CStr(Variant(m_Percents[r]));
    }
    // The stored rows can outnumber the boxes now present, so the box is looked for first.
    if (quotaCodes.txtPercent.Exists(static_cast<int>(r))) quotaCodes.txtPercent(static_cast<int>(r)).SetText(shown);
  }
  if (quotaCodes.barCode.Exists(Index)) quotaCodes.barCode(Index).SetValue(m_Percents[at]);
  m_ProportionEdited = false;
}

}  // namespace qor::marrowby
