// SRQDetail: the member list (grFSR): its columns, its rows of technicians or business units,
// the selected member, sorting by the chosen columns, hiding and showing columns, and the
// member under a point.
#include <cmath>

#include "Framework/QorWebData/QorWebData.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/CalendarGrid/MemberTag.h"
#include "Web/Marrowby/CalendarGrid/SRQDetail.h"
#include "Web/Marrowby/CalendarGrid/ToolTipGenerator.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {
namespace {

// Builds the member list's columns, fills its rows from the user tree or the business unit tree,
// and finds members again by row or by point. Each row carries its member in a MemberTag, and the
// other methods go through that tag, because sorting moves the rows. A fill clears the grid, adds
// the rows that pass the date tests, sizes the columns in FinishFill and then lets RestoreLayout
// lay the saved arrangement over it. Row tests elsewhere rely on all rows having the height in
// rowHeight_.
struct ColumnDef {
  const char* key;
  const char* caption;
};
// The order here fixes the column numbers. FillUserRows writes its seven cells in the same order,
// so a new column needs a matching cell and a higher loop limit there.
const ColumnDef kUserColumns[] = {{"Grid-LoginID", "LoginID"},     {"Grid-BUID", "BUID"},
                                  {"Grid-FirstName", "FirstName"}, {"Grid-LastName", "LastName"},
                                  {"Grid-Role", "Role"},           {"Grid-UserKey1", "Key1"},
                                  {"Grid-UserKey2", "Key2"}};
// Columns 1 and 2 as FillBusinessUnitRows writes them.
const ColumnDef kUnitColumns[] = {{"Grid-BUIDDesc", "BUIDDesc"}, {"Grid-ParentBUIDDesc", "ParentBUIDDesc"}};
// In pixels: MemberAtY turns its point into pixels before dividing by the row height.
constexpr int kRowHeight = 33;

std::string ParentDesc(const Scheduler& m) { return m.Parent ? m.Parent->BUIDDesc : std::string(); }

}  // namespace

void SRQDetail::BuildMemberColumns(const std::shared_ptr<QorWebData>& TranslationSource) {
  grFSR.SetRedraw(false);
  grFSR.SetScrollBarStyle(0);
  while (grFSR.Columns() > 0) grFSR.RemoveColumn(1);
  grFSR.Clear();
  // Without a translation table an earlier translator_ stays in use. If there has never been one,
  // the plain captions serve.
  if (TranslationSource && TranslationSource->Exists("TranslationTable")) {
    auto translator = std::make_shared<kit::Translate>();
    translator->Initialize(*TranslationSource);
    translator_ = std::move(translator);
  }
  auto add = [&](const ColumnDef& c) { grFSR.AddColumn("", translator_ ? translator_->Phrase(c.key, c.caption) : c.caption); };
  if (member_ == 0)
    for (const ColumnDef& c : kUserColumns) add(c);
  else if (member_ == 1)
    for (const ColumnDef& c : kUnitColumns) add(c);
  grFSR.SetMultiSelect(true);
  grFSR.SetRedraw(true);
  grFSR.SetSelectedRow(0);
}

void SRQDetail::InitRowHeight() {
  grFSR.SetRedraw(false);
  rowHeight_ = kRowHeight;
  // The default covers rows added later, the loop below those already there. MemberAtY divides by
  // one height for all rows and would pick the wrong member if they differed.
  grFSR.SetDefaultRowHeight(kRowHeight);
  for (int r = 1; r <= grFSR.Rows(); ++r) grFSR.SetRowHeight(r, kRowHeight);
  grFSR.SetRedraw(true);
}

// The end of a fill: header, columns sized to their contents, row selection, and the
// remembered scroll position brought back into view as far as it still exists.
void SRQDetail::FinishFill(int LastRow, int FirstColumn) {
  grFSR.SetHeader(true);
  // Overwrites the column widths, so the fills call RestoreLayout afterwards to bring the saved
  // ones back.
  for (int c = 1; c <= grFSR.Columns(); ++c) grFSR.AutoWidthColumn(c);
  grFSR.SetRowScrolling(true);
  grFSR.SetColumnSelect(true);
  grFSR.SetRowMode(true);
  TryStep([&] { grFSR.EnsureVisible(LastRow, FirstColumn); });
}

void SRQDetail::FillUserRows() {
  grFSR.SetRedraw(false);
  rowHeight_ = kRowHeight;
  // Read before Clear, which takes away the rows these positions refer to.
  const int lastRow = grFSR.RowLastDisplayed(), firstColumn = grFSR.ColumnFirstDisplayed();
  grFSR.Clear();
  // ISO dates have year, month and day in falling weight and fixed width, so comparing them as
  // text gives their order in time. A member is listed when its active span touches the shown
  // week.
  const std::string firstDay = modFormats::FormatIsoDate(CalHeader1.FirstDay());
  const std::string lastDay = modFormats::FormatIsoDate(CalHeader1.LastDay());
  int row = 1;
  if (QIMControl && QIMControl->UserTree()) {
    for (const auto& m : QIMControl->UserTree()->NewEnum()) {
      // Plain text comparison: an empty deactivation lies before every week.
      if (m->activation > lastDay || m->deactivation < firstDay) continue;
      m->SetTips(rowTips_);
      const std::string cells[] = {m->LoginID, ParentDesc(*m), m->FirstName, m->LastName,
                                   m->RoleDesc, m->Key1Desc,   m->Key2Desc};
      for (int c = 1; c <= 7; ++c) grFSR.CellDetails(row, c, cells[c - 1]);
      // The tag moves with the row when the list is sorted, so it leads to the member where the
      // row number would not.
      grFSR.SetRowTag(row, Variant(std::make_shared<MemberTag>(m)));
      ++row;
    }
  }
  FinishFill(lastRow, firstColumn);
  RestoreLayout();
  grFSR.SetRedraw(true);
}

void SRQDetail::FillBusinessUnitRows() {
  grFSR.SetRedraw(false);
  rowHeight_ = kRowHeight;
  const int lastRow = grFSR.RowLastDisplayed(), firstColumn = grFSR.ColumnFirstDisplayed();
  grFSR.Clear();
  // floor drops the time of day, leaving the date alone for the comparison.
  const std::string today = modFormats::FormatIsoDate(Date{std::floor(globals_.Context().Now().serial)});
  // Serves as a set of the chosen UIDs. Each is tested before it is added, so "3|7|3" gives 3 and
  // 7. An empty buid_ leaves the set empty, and then no unit is listed.
  Dictionary<std::string, bool> selection;
  if (!buid_.empty())
    for (const std::string& uid : Split(buid_, "|"))
      if (!selection.Exists(uid)) selection.Add(uid, true);
  int row = 1;
  if (QIMControl && QIMControl->BusUnitTree()) {
    for (const auto& m : QIMControl->BusUnitTree()->NewEnum()) {
      if (!selection.Exists(m->UID) || m->activation > today) continue;
      // An empty deactivation means no end here, unlike in FillUserRows, where it keeps the member
      // out.
      if (!m->deactivation.empty() && m->deactivation < today) continue;
      m->SetTips(rowTips_);
      grFSR.CellDetails(row, 1, m->BUIDDesc);
      // The unit with BUID "#" shows its own description in the parent column.
      grFSR.CellDetails(row, 2, m->BUID == "#" ? m->BUIDDesc : ParentDesc(*m));
      grFSR.SetRowTag(row, Variant(std::make_shared<MemberTag>(m)));
      ++row;
    }
  }
  FinishFill(lastRow, firstColumn);
  // RestoreLayout sorts only when a column order was saved, so this sort covers the list without
  // one.
  TryStep([&] { grFSR.Sort(); });
  RestoreLayout();
  grFSR.SetRedraw(true);
}

void SRQDetail::SelectMemberRow() {
  if (!selectedUser_) return;
  // Members are matched by UID, not by pointer, so the row is found even if a refill brought
  // another object for the same member.
  const std::string uid = selectedUser_->UID;
  for (int r = 1; r <= grFSR.Rows(); ++r) {
    auto member = MemberTag::Of(grFSR.RowTag(r));
    if (member && member->UID == uid) {
      grFSR.SetSelectedRow(r);
      return;
    }
  }
  // No row shows the member any more, so the selection is forgotten and not kept for a later fill.
  selectedUser_.reset();
}

void SRQDetail::SetSelectedUser(std::shared_ptr<Scheduler> Member) {
  // Going to a member selects its row alone: rows chosen before would otherwise stay
  // selected beside it and be edited with it. A member without a row changes nothing.
  if (Member) {
    for (int r = 1; r <= grFSR.Rows(); ++r) {
      auto listed = MemberTag::Of(grFSR.RowTag(r));
      if (listed && listed->UID == Member->UID) {
        grFSR.SetSelectedRow(0);
        break;
      }
    }
  }
  // Stored after the selection was cleared, because the SelectionChange handler empties
  // selectedUser_ for row 0.
  selectedUser_ = std::move(Member);
  SelectMemberRow();
  TryStep([&] { grFSR.SetFocus(); });
}

void SRQDetail::SortBySelectedColumns(int Order) {
  forms::GridSortObject& keys = grFSR.SortObject();
  keys.Clear();
  int n = 0;
  for (int p = 1; p <= grFSR.Columns(); ++p) {
    // Walks the places on screen from left to right, so the leftmost selected column becomes the
    // first key: LastName in place 1 and FirstName in place 3 sort by LastName, then by FirstName.
    const int c = grFSR.IndexColumn(p);
    if (c <= 0 || !grFSR.ColumnVisible(c) || !grFSR.ColumnSelected(c)) continue;
    ++n;
    keys.SetSortColumn(n, c);
    keys.SetSortOrder(n, Order);
    keys.SetSortType(n, grFSR.ColumnSortType(c));
  }
  // With no visible column selected the rows keep their present order, though the former keys are
  // gone by now.
  if (keys.Count() < 1) return;
  forms::Screen::SetMousePointer(forms::vbHourglass);
  grFSR.Sort();
  // The schedule's rows run beside the list's, so they are drawn again in the new order.
  RedrawControl(false);
  forms::Screen::SetMousePointer(forms::vbDefault);
}

// Brings back the hidden columns left of the first selected column and, when the last
// selected one is the rightmost visible, those right of it; the bounds mix column indexes
// with display positions as the list always did.
void SRQDetail::ShowSelectedColumns(bool Show) {
  grFSR.SetRedraw(false);
  bool first = true;
  int lastSelected = 0, lastVisible = 0;
  for (int p = 1; p <= grFSR.Columns(); ++p) {
    const int c = grFSR.IndexColumn(p);
    if (c <= 0) continue;
    if (grFSR.ColumnSelected(c)) {
      grFSR.SetColumnVisible(c, Show);
      lastSelected = c;
      if (Show && first) {
        // Runs once, for the first selected column: if that is column 4, the columns in places 1
        // to 3 are shown.
        for (int q = 1; q <= c - 1; ++q) grFSR.SetColumnVisible(grFSR.IndexColumn(q), true);
        first = false;
      }
    }
    if (grFSR.ColumnVisible(c)) lastVisible = c;
  }
  // With seven columns and column 5 both last selected and last visible, places 6 and 7 are shown
  // as well.
  if (Show && lastSelected != 0 && lastVisible == lastSelected)
    for (int q = lastSelected + 1; q <= grFSR.Columns(); ++q) grFSR.SetColumnVisible(grFSR.IndexColumn(q), true);
  grFSR.SetRedraw(true);
}

void SRQDetail::ShowAllColumns() {
  for (int c = 1; c <= grFSR.Columns(); ++c) grFSR.SetColumnVisible(c, true);
}

std::shared_ptr<Scheduler> SRQDetail::MemberAtY(float Y) const {
  // Both fills set rowHeight_ before they add rows, so past this test the division below has a
  // height to work with.
  if (grFSR.Rows() == 0) return nullptr;
  const long pixels = std::lround(Y / 15.0);
  // Whole-number division counts the full rows above the point: Y at 1000 is 67 pixels, 67 / 33 is
  // 2, and with row 1 displayed first the point lies in row 3.
  const int row = grFSR.RowFirstDisplayed() + static_cast<int>(pixels / std::lround(rowHeight_));
  // A point below the last row has no member, and callers must expect null.
  if (row < 1 || row > grFSR.Rows()) return nullptr;
  return MemberTag::Of(grFSR.RowTag(row));
}

std::string SRQDetail::MemberTipAtY(float /*X*/, float Y) const {
  auto member = MemberAtY(Y);
  // The empty text clears the tip when the pointer is below the rows.
  return member ? member->ToolTipFSR() : std::string();
}

}  // namespace qor::marrowby
