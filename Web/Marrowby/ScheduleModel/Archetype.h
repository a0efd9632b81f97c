#pragma once
// Archetype: the master tables of one model kind for one member type, and the kind's model
// collection. Initialize asks the kind object for its table names and takes the tables from
// the calendar's master-data store: each field is a view of the store's live table (not a
// copy), so rows added or removed through the store, the archetype's changes or the editors
// are seen by every holder at once. A kind without a table of a role leaves that field none.
//
// The load type is the member kind of the assignment tables: 0 users, 1 business units,
// 2 trucks; any other value loads no assignment table. Only the routing-area kind names the
// skill tables, taken when the document holds them.
//
// Initialize fills the archetype whole or not at all: a kind that names a table the document
// lacks fails with calErrArchetypeNoTable naming it, and the archetype stays as it was.
//
// Lookups for the editors: the member searches collect the assignment rows of members given
// as a member list ("|U1|U7|"); GetPattern lays out every pattern for a date in the order
// its weeks follow from that date's week (WeekRotation); the definition lists give the
// kind's models with a display text each. A definition list is indexed from 0 with entry 0
// empty. Changes and reference walks: Add and Remove change one table row (nothing is
// recorded for undo here); the upward walks collect the members (UIDs, each once) that use a
// definition and, with the drop flag, drop the models concerned from ModelSet so that they
// are built again from the tables; CheckChangedTables runs them for every row marked "*".

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Dictionary.h"
#include "Web/Marrowby/MasterData/cTableColumns.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"
#include "Web/Marrowby/ScheduleModel/Internal/DayFacts.h"
#include "Web/Marrowby/ScheduleModel/Models.h"

namespace qor::marrowby {

class MasterDataController;

class Archetype {
 public:
  using SkillDictionary = Dictionary<std::string, std::string>;
  using RowDictionary = Dictionary<std::string, WebRowPtr>;

  Archetype() = default;
  Archetype(const Archetype&) = delete;
  Archetype& operator=(const Archetype&) = delete;
  ~Archetype();

  // Break types (shift and break-exception kinds), plant-area types.
  WebTablePtr PreBaseTable;
  // Breaks, areas, quota groups, quota sources.
  WebTablePtr BaseTable;
  // The kind's model definitions.
  WebTablePtr ModelTable;
  // Model rows by "code"; none until the week lookups build it.
  std::shared_ptr<RowDictionary> dModelTable;
  // The members of each model.
  WebTablePtr ListTable;
  WebTablePtr PatternTable;
  WebTablePtr WeeklyTable;
  // The member type's assignment, exception and extra rows (break exceptions for the shift
  // kind, proficiencies for the quota-group kind).
  WebTablePtr ScheduleTable;
  WebTablePtr ExceptionTable;
  WebTablePtr ExtraTable;
  WebTablePtr SkillTable;
  WebTablePtr SkillExceptionTable;
  // The "Skill" table's first column mapped to its second; none without a skill table.
  std::shared_ptr<SkillDictionary> SkillBase;
  std::shared_ptr<Models> ModelSet;
  // The dates the kind's row sets asked, with their weekday and week count.
  internal::DayFactsTable DayFacts;

  // Loads the kind's tables for the load type and makes the model collection, handing it
  // the code list (the quota-group and quota-source kinds' lists; none for the others).
  // A "Skill" table with a first-column value twice fails (457).
  void Initialize(MasterDataController& Store, ModelPtr Kind, int32_t LoadType, CodeListPtr Codes);
  // Ends the model collection's link back to this archetype.
  void Terminate();
  // The kind object given to Initialize.
  const ModelPtr& KindModel() const { return kind_; }

  using RowList = Collection<WebRowPtr>;
  using DefinitionList = std::vector<cTableColumns>;
  // The rows of one of the kind's tables whose "UID" is the member's, in table order, as the
  // table's search for it gives them. The rows of every member are read in one scan, kept
  // while the document stays unchanged (its change stamp), so the members of a tree find
  // their rows without a scan each.
  const RowList& MemberRows(const WebTablePtr& Table, const std::string& UID);
  // A pattern's week codes (empty: no such pattern, or no weeks) and a weekly's day codes,
  // Sunday first (none: no such weekly), read once while the document stays unchanged.
  using WeekDays = std::optional<std::array<std::string, 7>>;
  const std::vector<std::string>& PatternWeeks(const std::string& Pattern);
  const WeekDays& WeeklyDays(const std::string& Weekly);
  // The document's change stamp the pattern and weekly readings are kept under; 0 when they
  // are not kept (read again at every question).
  uint64_t DefinitionsStamp() {
    CheckDefinitions();
    return definitionsStamp_;
  }
  // The stamp of the readings as the last question left it (the document not asked).
  uint64_t ReadStamp() const { return definitionsStamp_; }
  // The member searches: the rows of the listed members in table order, added without a key.
  // FindException leaves out exceptions on a time-off shift ("PTORelated" "1"), FindExtra
  // extras of a time-off break type; a model or type without a row of its own is kept.
  void FindPattern(RowList& Result, const std::string& MemberList);
  void FindException(RowList& Result, const std::string& MemberList);
  void FindExtra(RowList& Result, const std::string& MemberList);
  void FindSkills(RowList& Result, const std::string& MemberList);
  void FindSkillException(RowList& Result, const std::string& MemberList);
  // Every pattern with its weeks, starting with the week in effect on the date; a pattern
  // without weeks is left out (the later ones stay). The date text is written back as the
  // regional profile's short date of the same date; not a date raises 13; a weekly or model
  // code twice in its table raises 457.
  DefinitionList GetPattern(std::string& Day);
  // The definition lists of the pick lists, each asked of its own kind's archetype.
  DefinitionList GetShift();
  DefinitionList GetRout();
  DefinitionList GetPlant();
  DefinitionList GetMarket();
  DefinitionList GetQuotaA();
  DefinitionList GetQuotaGS();

  // Appends a row of the encoded values to the table.
  static void Add(QorWebTable& Table, const std::string& RowValues);
  // Removes the first row whose key columns hold the key values (both "," or "~" lists;
  // with a "~" in the values both texts of the caller have it replaced by ",").
  static void Remove(QorWebTable& Table, std::string& KeyColumns, std::string& KeyValues);
  // Does nothing: the editors record their changes in the store's undo stack.
  void RefreshUndoStack(const Variant&, const Variant&, const Variant&, const Variant&) {}

  using MemberResult = Collection<std::string>;
  // The upward walks: the members using a pattern, weekly, model, base definition, break type
  // or break. A weekday holding several codes ("S1|S2") counts for each of them, and every
  // break of a type is followed.
  void FindPatternReferences(MemberResult& Result, const std::string& Pattern);
  void FindWeeklyReferences(MemberResult& Result, const std::string& Weekly);
  void FindModelReferences(MemberResult& Result, const std::string& Model, bool Drop);
  void FindBaseReferences(MemberResult& Result, const std::string& Base, bool Drop);
  void FindBreakTypeReferences(MemberResult& Result, const std::string& BreakType, bool Drop);
  void FindBreakReferences(MemberResult& Result, const std::string& Break, bool Drop);
  // The downward walk from the patterns' first weeks: the model rows they use, keyed by code
  // (a code met again is skipped), and the members with exceptions on the weekly codes.
  struct DownReferences {
    RowList Models;
    MemberResult Members;
  };
  void FindWeeklyReferencesDown(DownReferences& Result);
  void FindModelReferencesDown(DownReferences& Result, const std::string& Weekly, bool Drop);
  void FindBaseReferencesDown(DownReferences& Result, const std::string& Model, bool Drop);
  // The upward walks for every marked row (Tag "*") and every list row, dropping the models.
  void CheckChangedTables(MemberResult& Result);

  // The store's table of that name; none for an empty name; calErrArchetypeNoTable when the
  // document has none.
  static WebTablePtr TableByName(MasterDataController& Store, const std::string& Name);
  // A new dictionary of the table's first column to its second, in table order (empty for an
  // empty name). A key met twice raises 457.
  static std::shared_ptr<SkillDictionary> CodeDictionary(MasterDataController& Store, const std::string& Name);

 private:
  void FindRows(RowList& Result, const std::string& MemberList, const WebTablePtr& Table,
                const std::function<bool(QorWebRow&)>& Keep);
  // The weekday's text of a pattern week for the kind's model type.
  void FillWeekday(cWeeklyShift& Week, int Weekday, QorWebRow& WeeklyRow,
                   const Dictionary<std::string, RowList>& Groups);
  // A definition list of the models, with the member text of each from the list table.
  DefinitionList ModelList(bool OnlyWithMembers, int MemberForm, int Fields);

  ModelPtr kind_;
  struct MemberIndex {
    uint64_t Stamp = 0;
    std::unordered_map<std::string, RowList> Rows;
  };
  std::unordered_map<const QorWebTable*, MemberIndex> memberIndexes_;
  uint64_t definitionsStamp_ = 0;
  std::unordered_map<std::string, std::vector<std::string>> patternWeeks_;
  std::unordered_map<std::string, WeekDays> weeklyDays_;
  // Empties the pattern and weekly readings when the document changed since.
  void CheckDefinitions();
};

}  // namespace qor::marrowby
