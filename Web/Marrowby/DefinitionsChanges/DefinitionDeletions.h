#pragma once
// DefinitionDeletions: the confirmations, refusals and reference checks every deletion of
// the definitions editor shares, and the deletion of the shift definitions. The checks turn
// search results into the "Used By" list: the referring tables' names, one a line, in the
// order the checks ran; a definition with any line is not deleted. A deletion resolves one
// code (the code box's text without surrounding blanks) and uses it for the question, the
// checks, the row removal and the list entry (the entry whose text is the code).

#include <cstdint>
#include <string>

#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

class FrmDefinitions;

class DefinitionDeletions {
 public:
  explicit DefinitionDeletions(FrmDefinitions& Editor) : editor_(Editor) {}

  // Asks whether Item may be deleted (OK and Cancel); an empty line before the question when
  // First or Second names the tables concerned. True for OK.
  bool VerifyDeletion(const std::string& First, const std::string& Second, const std::string& Item) const;
  // "Can't delete " (translated), a blank and Text.
  void DenyDeletion(const std::string& Text) const;
  // The phrase of Key (default "Can't Change "), a blank and Text.
  void DenyUpdate(const std::string& Text, const std::string& Key) const;
  // The refusal naming the code and, below "Used By", the referring tables.
  void DenyUsed(const std::string& Code, const std::string& UsedBy) const;
  // The refusal of a change ("msg-CantChange") naming the code and, below "Used By", what
  // uses it.
  void DenyUsedUpdate(const std::string& Code, const std::string& UsedBy) const;

  // The confirmation of a quota deletion: Level 1 a model, 2 a weekly model, 3 a pattern, of
  // the mode's quota kind (areas, groups or sources). False without a question for another
  // mode or level.
  bool DisplayMsg(int16_t Level, const std::string& Item) const;

  // One line per result set holding a row.
  static void CheckTblRef(const std::string& TableName, bool& Clear, std::string& UsedBy,
                          const MasterDataController::SearchResult& Results);
  // One line per result set in which a row's Column lists Code as one of its "|" items.
  static void CheckListRef(const std::string& TableName, const std::string& Column, const std::string& Code,
                           bool& Clear, std::string& UsedBy, const MasterDataController::SearchResult& Results);

  // Deletes the shift definition of the tab (1 break types .. 5 shift patterns) after the
  // question and the checks; true when it was removed.
  bool DeleteShift(int16_t Kind);

 private:
  // The checks of a shift kind, in order.
  void CheckShiftReferences(int16_t Kind, const std::string& Code, bool& Clear, std::string& UsedBy) const;

  FrmDefinitions& editor_;
};

}  // namespace qor::marrowby
