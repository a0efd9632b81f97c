// AreaDefinitions: the shown model's code lists and rows: checking and unchecking codes,
// the typed priorities, and the detail rows with their proportions, percents and bars.

#include <algorithm>
#include <string>

#include "Platform/Forms/ListItem.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/FrmDefinitions.h"

namespace qor::marrowby {

namespace {

// The rows' first top, height and the rows frame's height without rows, twips.
constexpr int kRowTop = 150;
constexpr int kRowHeight = 230;
constexpr int kFrameBase = 300;

// The percent text of a share: two decimals under the regional settings, read back as a
// number so that trailing zeros go ("12.50%" shows "12.5").
std::string PercentText(double Share) {
  std::string text = FormatPercent(Variant(Share), 2);
  // Takes off the last character, which has to be the percent sign for the rest to be read as a
  // number.
  if (!text.empty()) text.pop_back();
  return CStr(Variant(CSng(Variant(text))));
}

}  // namespace

// The item already has its new state when this is called, so Checked tells whether the code is to
// be added or removed.
void AreaDefinitions::CodeChecked(FrmDefinitions& Editor, CodeFamily Family, forms::ListItem& Item) {
  if (resetting_) return;
  if (Item.Checked())
    AddCode(Editor, Family, Item);
  else
    RemoveCode(Editor, Family, Item);
}

void AreaDefinitions::AddCode(FrmDefinitions& Editor, CodeFamily Family, forms::ListItem& Item) {
  cBar record;
  record.Code = Item.Text();
  record.DisplayText = Item.SubItems(1);
  record.Priority = "1";
  if (Family == CodeFamily::Quota) record.Percent = "00";
  // Drawing the rows again writes each record's priority into its box, so typed values must reach
  // the records first or they would be lost. Doing it before the push keeps records and visible
  // rows matched by index.
  CopyPriorities(Editor, Family);
  ModelCodes.push_back(std::move(record));
  ShowCount(Editor, Family);
  if (Family == CodeFamily::Quota) {
    // The arrays keep one zero entry even when the model has no codes. After the first code they
    // therefore hold two entries for a moment, and DisplayCodesDetails cuts them back to one per
    // row.
    if (Editor.m_Proportions.empty()) {
      Editor.m_Proportions.assign(1, 0);
      Editor.m_Percents.assign(1, 0);
    }
    Editor.m_Proportions.push_back(0);
    Editor.m_Percents.resize(Editor.m_Proportions.size(), 0);
  }
  forms::ListView& chosen = Editor.CodesOf(Family)->lvCodes(2);
  const auto copy = chosen.ListItems().Add(chosen.ListItems().Count() + 1, Item.Key(), Item.Text());
  copy->SetSubItems(1, Item.SubItems(1));
  copy->SetChecked(true);
  Editor.m_Edited = true;
  HideCodesDetails(Editor, Family);
  // Passing true makes a quota area draw from the arrays, so proportions typed since the model was
  // shown are kept.
  DisplayCodesDetails(Editor, Family, true);
  Editor.picRpt_Resize(Family);
}

void AreaDefinitions::RemoveCode(FrmDefinitions& Editor, CodeFamily Family, forms::ListItem& Item) {
  CodePanel& panel = *Editor.CodesOf(Family);
  if (!ModelCodes.empty() && panel.lblPriority.Visible()) CopyPriorities(Editor, Family);
  int removed = 0;
  // The search runs from the end and takes out one record. removed is its position counted from 1,
  // and 0 means that the model did not hold the code.
  for (int i = static_cast<int>(ModelCodes.size()); i >= 1; --i) {
    if (ModelCodes[static_cast<size_t>(i - 1)].Code == Item.Text()) {
      ModelCodes.erase(ModelCodes.begin() + (i - 1));
      removed = i;
      break;
    }
  }
  ShowCount(Editor, Family);
  if (Family == CodeFamily::Quota && removed > 0) {
    const int16_t row = static_cast<int16_t>(removed - 1);
    // The row's share is set to 0 and put through the validation of a typed value while its entry
    // still exists; the entry is erased only afterwards.
    Editor.m_ProportionEdited = true;
    if (panel.txtProportion.Exists(row)) {
      panel.txtProportion(row).SetText("0");
      panel.txtPercent(row).SetText("0");
      bool cancel = false;
      Editor.txtProportion_Validate(row, cancel);
    }
    Editor.m_ProportionEdited = false;
    auto& proportions = Editor.m_Proportions;
    if (static_cast<size_t>(row) < proportions.size()) proportions.erase(proportions.begin() + row);
    if (proportions.empty()) proportions.assign(1, 0);
  }
  // Item may be the very entry of the chosen list that is removed below, so its key is copied now
  // and Item is not used after the removal.
  const std::string key = Item.Key();
  // With chkCodes on, the chosen list is the visible one and the code was unchecked there, so its
  // counterpart in the area list still has to be unchecked.
  if (panel.chkCodes.Value() == 1) {
    auto& all = panel.lvCodes(1).ListItems();
    for (int i = all.Count(); i >= 1; --i)
      if (all(i)->Key() == key) {
        all(i)->SetChecked(false);
        break;
      }
  }
  auto& chosen = panel.lvCodes(2).ListItems();
  for (int i = chosen.Count(); i >= 1; --i)
    if (chosen(i)->Key() == key) {
      chosen.Remove(i);
      break;
    }
  Editor.m_Edited = true;
  HideCodesDetails(Editor, Family);
  DisplayCodesDetails(Editor, Family, true);
  Editor.picRpt_Resize(Family);
}

void AreaDefinitions::CopyPriorities(FrmDefinitions& Editor, CodeFamily Family) {
  CodePanel& panel = *Editor.CodesOf(Family);
  // Record i belongs to row i. The bound is tested first so that no box past the last row is asked
  // for, and a hidden box leaves its record's priority as it is.
  for (int i = static_cast<int>(ModelCodes.size()) - 1; i >= 0; --i)
    if (i < CodePanel::kCodeRows && panel.txtPriority(i).Visible())
      ModelCodes[static_cast<size_t>(i)].Priority = panel.txtPriority(i).Text();
}

void AreaDefinitions::ShowCount(FrmDefinitions& Editor, CodeFamily Family) {
  Editor.CodesOf(Family)->lblCount.SetCaption(std::to_string(ModelCodes.size()) + "/40");
}

void AreaDefinitions::HideCodesDetails(FrmDefinitions& Editor, CodeFamily Family) {
  CodePanel& panel = *Editor.CodesOf(Family);
  for (int k = 0; k < CodePanel::kCodeRows; ++k) {
    panel.lblCode(k).SetVisible(false);
    panel.txtPriority(k).SetVisible(false);
  }
  // The proportion, percent and bar controls are handled for the quota family only.
  if (Family != CodeFamily::Quota) return;
  for (int k = 0; k < CodePanel::kCodeRows; ++k) {
    panel.txtProportion(k).SetVisible(false);
    panel.txtPercent(k).SetVisible(false);
    panel.barCode(k).SetVisible(false);
  }
}

void AreaDefinitions::SelectedCodesOnly(FrmDefinitions& Editor, CodeFamily Family) {
  CodePanel& panel = *Editor.CodesOf(Family);
  const bool only = panel.chkCodes.Value() == 1;
  panel.lvCodes(only ? 1 : 2).SetVisible(false);
  panel.lvCodes(only ? 2 : 1).SetVisible(true);
}

void AreaDefinitions::DisplayCodesDetails(FrmDefinitions& Editor, CodeFamily Family, bool Kept) {
  CodePanel& panel = *Editor.CodesOf(Family);
  const int n = std::min(static_cast<int>(ModelCodes.size()), CodePanel::kCodeRows);
  const DefinitionGroup group = Editor.Group();
  const bool quota = Family == CodeFamily::Quota;
  if (n == 0) {
    if (group == DefinitionGroup::QuotaArea) {
      Editor.m_Proportions.resize(1, 0);
      Editor.m_Percents.resize(1, 0);
    }
    return;
  }
  // Every family's rows stand 230 apart; only the plant and market frames grow by a little
  // more per row (232, 245).
  const int extra = Family == CodeFamily::Plant ? 2 : Family == CodeFamily::Market ? 15 : 0;
  // Quota groups and sources have no priorities. Their boxes are not made visible here, so
  // CopyPriorities leaves those records alone.
  const bool priorities = group != DefinitionGroup::QuotaGroup && group != DefinitionGroup::QuotaSource;
  panel.lblPriority.SetVisible(priorities);
  panel.lblMaxCodes.SetLeft(panel.picRpt.Left());
  // A stored proportion counts by its leading number ("3x" is 3, "x" and "" are 0): a text
  // that is not a clean number must not leave the model's rows empty.
  double total = 0;
  // The sum covers all records, including those beyond the rows drawn.
  for (const cBar& record : ModelCodes) total += Val(record.Percent);
  if (quota) {
    // Gives each drawn row an entry, 0 for a new one, which the indexing by row below relies on.
    Editor.m_Proportions.resize(static_cast<size_t>(n), 0);
    Editor.m_Percents.resize(static_cast<size_t>(n), 0);
  }
  for (int k = 0; k < n; ++k) {
    const cBar& record = ModelCodes[static_cast<size_t>(k)];
    const int top = kRowTop + k * kRowHeight;
    forms::Label& label = panel.lblCode(k);
    label.Move(label.Left(), top, label.Width(), kRowHeight);
    label.SetCaption(record.Code);
    label.SetVisible(true);
    if (priorities) {
      panel.txtPriority(k).Move(panel.txtPriority(k).Left(), top, panel.txtPriority(k).Width(), kRowHeight);
      panel.txtPriority(k).SetText(record.Priority);
      panel.txtPriority(k).SetVisible(true);
    }
    if (!quota) continue;
    const size_t at = static_cast<size_t>(k);
    double bar = 0;
    // Only quota areas draw from the arrays; groups and sources go back to the records even with
    // Kept. A negative entry is shown as 0.
    if (Kept && group == DefinitionGroup::QuotaArea) {
      bar = std::max(0.0, static_cast<double>(Editor.m_Percents[at]));
      panel.txtProportion(k).SetText(std::to_string(std::max(0, Editor.m_Proportions[at])));
      panel.txtPercent(k).SetText(Editor.m_Percents[at] < 0 ? "0" : CStr(Variant(Editor.m_Percents[at])));
    } else {
      const double p = Val(record.Percent);
      // Without any proportion the division below has no base, so the row shows 0 and an empty
      // bar. With proportions 1 and 3 the total is 4, and the rows show 25 and 75 percent.
      if (total == 0) {
        panel.txtProportion(k).SetText("0");
        panel.txtPercent(k).SetText("0");
      } else {
        bar = p / total * 100;
        panel.txtProportion(k).SetText(CStr(Variant(p)));
        panel.txtPercent(k).SetText(PercentText(p / total));
      }
      // The arrays take over the displayed texts, so a share of one third is kept as 33.33.
      Editor.m_Proportions[at] = CLng(Variant(panel.txtProportion(k).Text()));
      Editor.m_Percents[at] = CSng(Variant(panel.txtPercent(k).Text()));
    }
    const bool areaBars = group == DefinitionGroup::QuotaArea;
    panel.barCode(k).Move(panel.barCode(k).Left(), areaBars ? top + 20 : top, panel.barCode(k).Width(),
                          areaBars ? kRowHeight + 20 : kRowHeight);
    // Keeps the bar within 0 to 100 whatever the stored shares give.
    panel.barCode(k).SetValue(std::clamp(bar, 0.0, 100.0));
    panel.barCode(k).SetVisible(true);
    for (forms::TextBox* box : {&panel.txtProportion(k), &panel.txtPercent(k)}) {
      box->Move(box->Left(), top, box->Width(), kRowHeight);
      box->SetVisible(true);
    }
  }
  // The frame grows with the rows: ten rows need 300 + 10 * 230 = 2600, for plant 300 + 10 * 232 =
  // 2620 and for market 300 + 10 * 245 = 2750.
  panel.fraCodes.Move(panel.fraCodes.Left(), panel.fraCodes.Top(), panel.fraCodes.Width(),
                      kFrameBase + n * (kRowHeight + extra));
}

}  // namespace qor::marrowby
