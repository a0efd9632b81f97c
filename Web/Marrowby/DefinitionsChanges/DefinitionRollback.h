#pragma once
// DefinitionRollback: makes one Apply of an area kind all or nothing. An area Apply writes
// many rows (the model row, the removal of the model's old code rows, one row per code), so
// a write that fails part way would leave a model without its codes and undo records of a
// change that did not happen. Taken before the first write, the rollback keeps the kind's
// tables, the master data's change buffers, the editor's lists of the tab and the area
// collections; Restore puts every one of them back.

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "Web/Marrowby/DefinitionsViews/AreaCollections.h"
#include "Web/Marrowby/MasterData/cUndoTables.h"

namespace qor::marrowby {

class AreaDefinitions;
class FrmDefinitions;

class DefinitionRollback {
 public:
  // Keeps the named tables (those the master data lacks are passed over), the change
  // buffers, the tab's definition list, the areas' list view and the collections of Areas
  // (nullptr: none).
  DefinitionRollback(FrmDefinitions& Editor, AreaDefinitions* Areas, int16_t Tab,
                     const std::vector<std::string>& Tables);

  // Puts everything kept back as it was.
  void Restore();

  // Runs Body; when it fails, restores and passes the failure on.
  template <class F>
  static auto Guard(FrmDefinitions& Editor, AreaDefinitions* Areas, int16_t Tab, const std::vector<std::string>& Tables,
                    F&& Body) {
    DefinitionRollback rollback(Editor, Areas, Tab, Tables);
    try {
      return std::forward<F>(Body)();
    } catch (const std::exception&) {
      // Whatever failed (numbered errors included), the tables go back first; the failure
      // itself is the caller's to show.
      rollback.Restore();
      throw;
    }
  }

 private:
  struct ListEntry {
    std::string text;
    int32_t data;
  };
  struct ViewItem {
    std::string key, text, desc, time;
  };

  FrmDefinitions& editor_;
  AreaDefinitions* areas_;
  int16_t tab_;
  std::vector<std::pair<std::string, std::vector<std::string>>> tables_;
  cUndoTables undo_;
  std::vector<ListEntry> list_;
  int listIndex_;
  std::vector<ViewItem> view_;
  AreaCollections collections_;
  AreaCollections::Records codes_;
  bool edited_;
};

}  // namespace qor::marrowby
