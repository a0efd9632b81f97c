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

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Dictionary.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"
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

  // Loads the kind's tables for the load type and makes the model collection, handing it
  // the code list (the quota-group and quota-source kinds' lists; none for the others).
  // A "Skill" table with a first-column value twice fails (457).
  void Initialize(MasterDataController& Store, ModelPtr Kind, int32_t LoadType, CodeListPtr Codes);
  // Ends the model collection's link back to this archetype.
  void Terminate();
  // The kind object given to Initialize.
  const ModelPtr& KindModel() const { return kind_; }

  // The store's table of that name; none for an empty name; calErrArchetypeNoTable when the
  // document has none.
  static WebTablePtr TableByName(MasterDataController& Store, const std::string& Name);
  // A new dictionary of the table's first column to its second, in table order (empty for an
  // empty name). A key met twice raises 457.
  static std::shared_ptr<SkillDictionary> CodeDictionary(MasterDataController& Store, const std::string& Name);

 private:
  ModelPtr kind_;
};

}  // namespace qor::marrowby
