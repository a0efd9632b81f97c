// AreaChanges: validation of the area tabs before Apply.

#include <set>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/DefinitionsChanges/AreaChanges.h"
#include "Web/Marrowby/DefinitionsViews/AreaTables.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

// Shows one message built from the translated field word, Caption and Rule, moves the focus to the
// control to correct and returns false in every case, so that a check can end with "return
// Refuse(...)".
bool AreaChanges::Refuse(const std::string& Caption, const std::string& Rule, forms::Control& Focus) {
  forms::MsgBox(e_.Phrase("msg-Field", "Field") + " " + Caption + " " + Rule, forms::vbOKOnly);
  Focus.SetFocus();
  return false;
}

// The message appears only for empty text, because the right side of || is not run otherwise, and
// its false becomes the result. Only a code is trimmed here: a description of blanks passes.
bool AreaChanges::Required(kit::ConfigTextBox& Box, const std::string& Caption, bool Code) {
  // A code is stored trimmed, so a code of blanks is as empty as no code.
  const std::string text = Code ? Trim(Box.Text()) : Box.Text();
  return !text.empty() || Refuse(Caption, e_.Phrase("msg-Required", "is required."), Box);
}

// Runs the checks of one tab and stops at the first that fails, so one failing field is reported
// at a time. Without tables there is nothing to check and the tab passes. The tabs named by the
// tables are tested before the plant group's own numbers.
bool AreaChanges::Validate(int16_t Tab) {
  if (!tables_) return true;
  const Fields f = FieldsOf();
  const std::string required = e_.Phrase("msg-Required", "is required.");
  // Box 1 holds the code and box 2 the description. A null label means that the box's own caption
  // names the field in the message.
  auto names = [&](FrmDefinitions::TextBoxes& Boxes, forms::Label* Code, forms::Label* Desc) {
    return Required(Boxes(1), Code ? Code->Caption() : Boxes(1).Caption(), true) &&
           Required(Boxes(2), Desc ? Desc->Caption() : Boxes(2).Caption(), false);
  };
  // Adds no message of its own when the characters are refused; it only puts the focus back on the
  // code box.
  auto special = [&](FrmDefinitions::TextBoxes& Boxes) {
    if (e_.CheckSpecialChars(Boxes(1).Caption(), Boxes(1).Text())) return true;
    Boxes(1).SetFocus();
    return false;
  };
  if (Tab == tables_->ModelTab) {
    if (!names(*f.models, f.modelCode, f.modelDesc) || !special(*f.models)) return false;
    CodePanel& panel = *f.codes;
    const std::string oneToNine = e_.Phrase("msg-Valid-One-Nine", "can have value 1-9");
    // Only a priority of one digit from 1 to 9 is stored; hidden rows are not the model's.
    for (int i = 0; i < CodePanel::kCodeRows && panel.txtPriority.Exists(i); ++i) {
      forms::TextBox& box = panel.txtPriority(i);
      const std::string p = box.Text();
      // The size is tested first, so p[0] is read only from a text of one character. "7" passes,
      // while "", "0", "12" and " 7" are refused.
      if (box.Visible() && !(p.size() == 1 && p[0] >= '1' && p[0] <= '9'))
        return Refuse(panel.lblCode(i).Caption(), oneToNine, box);
    }
    return true;
  }
  if (Tab == tables_->WeeklyTab) return names(*f.weekly, nullptr, nullptr) && special(*f.weekly);
  if (Tab == tables_->PatternTab) {
    PatternPage& page = *f.patterns;
    if (!names(page.txtBoxes, nullptr, nullptr)) return false;
    // The focus goes to the available list, not to the empty applied list that the message names.
    if (page.lstApplied.ListCount() == 0) return Refuse(page.lblLists(2).Caption(), required, page.lstAvailable);
    return special(page.txtBoxes);
  }
  if (group_ == DefinitionGroup::Plant) {
    if (Tab == 1) return names(e_.txtPlantAreaType, nullptr, nullptr) && special(e_.txtPlantAreaType);
    // Reached for each plant tab other than 1 that the tables did not claim above.
    if (!names(e_.txtPlantArea, nullptr, nullptr) || !special(e_.txtPlantArea)) return false;
    // Predecessor and type must both be chosen before PlantPredecessor runs, since it reads both
    // texts and its upward walk would end at once on an empty predecessor.
    if (e_.lstPlantPredecessor.Text().empty())
      return Refuse(e_.lblPlantPredecessor.Caption(), required, e_.lstPlantPredecessor);
    if (e_.lstPlantType.Text().empty()) return Refuse(e_.lblPlantType.Caption(), required, e_.lstPlantType);
    return PlantPredecessor();
  }
  if (Tab == 1 && f.areas) return names(*f.areas, nullptr, nullptr) && special(*f.areas);
  return true;
}

// Checks in order the area as its own predecessor, the fixed predecessor of "#", the type of an
// area that has children, and loops. Nothing is written, so a refusal leaves the stored rows
// alone.
bool AreaChanges::PlantPredecessor() {
  const std::string code = Trim(e_.txtPlantArea(1).Text()), pred = e_.lstPlantPredecessor.Text();
  const std::string type = e_.lstPlantType.Text();
  // The phrase with two codes in its "%0%" and "%1%" (appended after a blank without them).
  auto WithCodes = [this](const char* Key, const char* Default, const std::string& A, const std::string& B) {
    if (!e_.m_Translate) return std::string(Default) + " " + A + " " + B;
    return e_.m_Translate->Phrase(Key, Default, std::vector<Variant>{Variant(A), Variant(B)});
  };
  auto refuse = [](const std::string& Text, forms::Control& Focus) {
    forms::MsgBox(Text, forms::vbOKOnly);
    Focus.SetFocus();
    return false;
  };
  if (pred == code && code != "#")
    return refuse(e_.Phrase("msg-Field", "Field") + " " + e_.txtPlantArea(1).Caption() + " " + code + " " +
                      e_.Phrase("msg-Predecessor", "can not be used as its own predecessor") + " " + pred,
                  e_.lstPlantPredecessor);
  // "#" keeps itself as predecessor: the test above lets that pair through and this one refuses
  // any other choice.
  if (code == "#" && pred != "#")
    return refuse(e_.Phrase("msg-PredecessorNoChange", "predecessor can not be modified"), e_.lstPlantPredecessor);
  const MasterDataController& store = *e_.m_MasterData;
  bool children = false;
  for (const auto& rows : store.Search("PlantArea", "Predecessor", code, qorwdsoEqual))
    children = children || (rows && rows->Count() > 0);
  if (children) {
    // A type without a stored row gives an empty text here and is refused like a type that allows
    // no children.
    const auto row = store.Find("PlantAreaType", "Code", type);
    const std::string allows = row ? Trim(row->Field(Variant(std::string("AllowChildren")))) : "";
    if (allows != "1")
      return refuse(WithCodes("msg-PlantTypeNotValid", "Plant Type not valid", type, code), e_.lstPlantType);
  }
  // A predecessor below the area would close a loop. The stored rows are walked up from the
  // predecessor as well: the tree drops the links of a cycle the host's data holds, and a
  // predecessor inside such a cycle counts as below the area.
  bool below = code != "#" && e_.m_PlantTree && e_.m_PlantTree->IsChild(code, pred);
  std::set<std::string> seen;
  // With area A, predecessor C and stored links C to B and B to A, the walk visits C, B and A and
  // stops there as below. With C to D and D to C, the second visit to C fails to insert into seen,
  // which also ends a walk that would otherwise never finish. "#" or a code without a row ends it
  // with no loop found.
  for (std::string up = pred; !below && code != "#" && !up.empty() && up != "#";) {
    if (up == code || !seen.insert(up).second) below = true;
    const auto row = store.Find("PlantArea", "Code", up);
    up = row ? row->Field(Variant(std::string("Predecessor"))) : "";
  }
  if (below)
    return refuse(WithCodes("msg-PredecessorNotChild", "predecessor can not reference itself", code, pred),
                  e_.lstPlantPredecessor);
  return true;
}

}  // namespace qor::marrowby
