#pragma once
// ToolTipGenerator: the one-line tool tip of a member row or of a member's day, built from a
// column set of item codes ("T1|S1|R1|..."): T the member, S shift, R routing, P plant, K
// market, A quota area, G quota group, Q quota source. Each item whose condition holds adds
// its phrase (its template with "%0%" replaced by the value, through the phrase table)
// followed by ", "; the last ", " is dropped. The member's row sets are asked afresh for
// each tip (their lookups cleared first), not the grid's cell records. Tips report no errors
// of their own.

#include <memory>
#include <string>
#include <vector>

#include "Web/Marrowby/ScheduleModel/ToolTipSource.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {


class ToolTipGenerator : public ToolTipSource {
 public:
  // The column set of the member rows, and that of the day cells in a display mode ("" in a
  // mode without cell tips).
  static const char* RowColumnSet();
  static std::string CellColumnSet(int32_t Mode);

  // Keeps the set and the phrase table (none: every template as given).
  void Initialize(const std::string& ColumnSet, std::shared_ptr<const kit::Translate> Phrases);
  const std::string& ColumnSet() const { return columnSet_; }
  // The tip of the member for the "yyyy-mm-dd" day, or of its row when Day is empty.
  std::string GetToolTip(Scheduler& Member, const std::string& Day) override;

 private:
  const kit::Translate& Phrases() const;
  std::string Phrase(const std::string& Key, const std::string& Template, const std::string& Value) const;
  std::string Text(const std::string& Key, const std::string& Default) const;
  std::string columnSet_;
  std::vector<std::string> items_;
  std::shared_ptr<const kit::Translate> phrases_;
};

}  // namespace qor::marrowby
