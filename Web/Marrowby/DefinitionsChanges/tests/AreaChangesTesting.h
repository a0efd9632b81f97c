#pragma once
// The definitions editor in an area mode with the real change procedures and area displays,
// over master tables each test adds (then Reload), with helpers to follow its messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/ListItem.h"
#include "Web/Marrowby/DefinitionsChanges/DefinitionChanges.h"
#include "Web/Marrowby/DefinitionsViews/AreaDefinitions.h"
#include "Web/Marrowby/DefinitionsViews/tests/DefinitionsTesting.h"

namespace qor::marrowby::test {

inline const char* const kWeek = "Code,Desc,Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";

class AreaChangesFixture : public DefinitionsTest {
 protected:
  // The store takes the document again (the fixture's tables added after it was loaded).
  void Reload() {
    controller->MasterData->Initialize("", doc);
    controller->MasterData->LoadMasterData(doc);
  }
  FrmDefinitions& OpenAt(DisplayMode Mode, int Tab) {
    areas = AreaDefinitions{};  // the calendar gives every editor it opens new displays
    FrmDefinitions& e = Open(Mode, nullptr, &areas);
    e.SetChanges(&real);
    if (Tab != 1) ChooseTab(Tab);
    return e;
  }
  std::vector<std::string> Since() const {
    const auto all = Prompts();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end()};
  }
  void Mark() { mark = forms::Driver::Boxes().size(); }
  // Chooses the entry with Text in the tab's list (which shows it).
  void Choose(int Tab, const std::string& Text) {
    forms::ListBox& list = editor->lstTableData(static_cast<int16_t>(Tab));
    for (int i = 0; i < list.ListCount(); ++i)
      if (list.List(i) == Text) list.SetListIndex(i);
  }
  // Opens the editor on the tab, chooses Code and presses Delete; the prompts shown.
  std::vector<std::string> DeleteFrom(DisplayMode Mode, int Tab, const std::string& Code) {
    FrmDefinitions& e = OpenAt(Mode, Tab);
    Choose(Tab, Code);
    Mark();
    e.cmdDelete_Click(static_cast<int16_t>(Tab));
    return Since();
  }
  std::vector<std::string> ViewKeys() const {
    std::vector<std::string> keys;
    for (const auto& item : editor->lvTableData.ListItems()) keys.push_back(item->Key());
    return keys;
  }

  // Whether the focus is on Control (or inside it).
  bool Focused(forms::Control& Control) const {
    return Control.HasFocus() || (editor->ActiveControl() && editor->ActiveControl()->Container() == &Control);
  }

  AreaDefinitions areas;
  DefinitionChanges real{&areas};
  size_t mark = 0;
};

}  // namespace qor::marrowby::test
