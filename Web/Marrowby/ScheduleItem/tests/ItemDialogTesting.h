#pragma once
// The schedule item dialog over an assignment editor on today (17 December 2026, the
// headless clock): the member tree of the editor's tests with a four-week shift pattern P4,
// the proficiency and priority masters, and break-exception tables of the host's columns.
// OpenItem prepares the dialog as the editor does (the reset values, then each member's
// setters) and shows it over the editor; the editor's lists get the columns the write-back
// fills. Person's actions go through the input routing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/tests/FrmShiftTesting.h"
#include "Web/Marrowby/ScheduleItem/frmAddSchedule.h"

namespace qor::marrowby::test {

inline constexpr const char* kToday = "2026-12-17";

inline Date IsoDay(const std::string& Text) {
  Date day{};
  modFormats::ReadIsoDate(Text, day);
  return day;
}

class ItemDialogFixture : public FrmShiftFixture {
 protected:
  ItemDialogFixture() {
    AddTable(*tree.doc, "Proficiency", "code,desc", {"1.0,Novice", "2,Skilled", "3,Expert"}, false);
    AddTable(*tree.doc, "Priority", "code,desc", {"1,High", "2,Normal", "3,Low"}, false);
    for (const char* name : {"UserBreakException", "BUBreakException"}) {
      tree.doc->RemoveTable(Variant(name));
      AddTable(*tree.doc, name, "UID,ScheduleDate,StartTime,Duration,Variance,Recurrence,ScheduleDateEnd,BreakType", {},
               false);
    }
    tree.Rows("WeeklyShift", {"W2,Week two,,LATE,LATE,LATE,LATE,LATE,", "W3,Week three,,DAY,,DAY,,DAY,",
                              "W4,Week four,,,,,,,"});
    tree.Rows("ShiftPattern", {"P4,Four weeks,W1|W2|W3|W4"});
  }

  // The item being changed; the defaults add a new one.
  struct Change {
    std::string shift;
    int16_t offset = 0;
    std::optional<cTableColumns> breakException{}, exception{}, skills{};
  };

  // The editor on today, its lists with the columns the write-back fills.
  void OpenEditor(int32_t Mode, const std::vector<std::string>& Members) {
    Open(Mode, Members, kToday);
    for (int i = 1; i <= 3; ++i) {
      editor->lvShift(i).ColumnHeaders().Clear();
      for (int c = 0; c < 7; ++c) editor->lvShift(i).ColumnHeaders().Add(0, "", "c" + std::to_string(c), 900);
    }
  }
  frmAddSchedule& OpenItem(int32_t Mode, int32_t ItemClass, const std::vector<std::string>& Members) {
    return OpenItem(Mode, ItemClass, Members, Change());
  }
  frmAddSchedule& OpenItem(int32_t Mode, int32_t ItemClass, const std::vector<std::string>& Members,
                           const Change& Item) {
    dialog.reset();
    OpenEditor(Mode, Members);
    if (prepareEditor) prepareEditor(*editor);
    dialog = std::make_unique<frmAddSchedule>();
    frmAddSchedule& d = *dialog;
    d.SetShift(Item.shift);
    d.SetDate(IsoDay(kToday));
    d.SetRotationOffset(Item.offset);
    d.SetBreakException(Item.breakException);
    d.SetException(Item.exception);
    d.SetSkills(Item.skills);
    const bool units = Mode == BUSched || Mode == BUSchedRout || (Mode >= BUSchedQuota && Mode <= BUSchedQuotaProf) ||
                       Mode == BUSchedPlant || Mode == BUSchedMarket;
    for (const std::string& uid : Members) {
      d.SetUser(tree.Member(uid));
      d.BUID(tree.Member(uid)->BUID);
      d.SetTranslate(translator);
      d.Controller(controller.get());
      d.Owner(editor.get());
      if (Mode == BUSched || Mode == BUSchedRout) d.SetUsers(editor->Users());
      d.SetScheduleItem(ItemClass);
      d.FormMode(Mode);
      d.FormMember(units ? 1 : 0);
    }
    d.Open(editor.get(), false);
    return d;
  }

  // A person's click on a list view's row, and on a list box's entry.
  static void ClickRow(forms::ListView& List, const std::string& Key, int Shift = 0) {
    const gfx::Rect r = List.ItemRect(*List.ListItems().Item(Key));
    forms::UserInput::ClickAt(List, float((r.Left + 30) * 15), float((r.Top + 3) * 15), Shift);
  }
  static void ClickEntry(forms::ListBox& List, const std::string& Text) {
    for (int i = 0; i < List.ListCount(); ++i)
      if (List.List(i) == Text) forms::UserInput::ClickAt(List, 300, List.ItemCentreY(i));
  }
  // Puts the focus in a captioned box and types the text over what it held.
  static void TypeInto(forms::TextBox& Box, const std::string& Text) {
    forms::UserInput::Click(Box);
    Box.SetSelStart(0);
    Box.SetSelLength(static_cast<int>(Box.Text().size()));
    forms::UserInput::Type(Text);
  }
  void Ok() { forms::UserInput::Click(dialog->cmdApply(dialog->Page())); }

  // The rows of a member table as their texts, and the tags of those rows.
  std::vector<std::string> Rows(const std::string& Table) {
    std::vector<std::string> rows;
    auto table = tree.store.Table(Table);
    for (int i = 1; i <= table->Count(); ++i) rows.push_back(table->Row(i)->RawText());
    return rows;
  }
  // The rows waiting in the undo stack for the commit, of one table (host names).
  std::vector<std::string> Pending(const std::string& HostTable) {
    std::vector<std::string> rows;
    auto changes = tree.store.UpdateMasterTable();
    if (!changes) return rows;
    for (const auto& table : changes->NewEnum())
      if (table->Name() == HostTable)
        for (int i = 1; i <= table->Count(); ++i) rows.push_back(table->Row(i)->RawText());
    return rows;
  }
  // The owner's list rows as "key=text|sub1|sub2...".
  std::vector<std::string> OwnerRows(int Tab) {
    std::vector<std::string> rows;
    for (const auto& item : editor->lvShift(Tab).ListItems()) {
      std::string row = item->Key() + "=" + item->Text();
      for (int s = 1; s <= item->ListSubItems().Count(); ++s) row += "|" + item->SubItems(s);
      rows.push_back(row);
    }
    return rows;
  }
  size_t Mark() const { return forms::Driver::Boxes().size(); }
  static std::vector<std::string> Since(size_t From) {
    const std::vector<std::string> all = Prompts();
    return {all.begin() + static_cast<std::ptrdiff_t>(From), all.end()};
  }

  // Runs on the editor before the dialog is made (a tab chosen, rows in its lists).
  std::function<void(FrmShift&)> prepareEditor;
  std::unique_ptr<frmAddSchedule> dialog;
};

}  // namespace qor::marrowby::test
