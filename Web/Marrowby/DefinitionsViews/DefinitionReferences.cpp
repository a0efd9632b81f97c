/*
 * Answers whether a model or an area may be deleted by searching the other master tables for its
 * code. Refers runs one search and, where asked, narrows the hits to exact list members; Check
 * turns a hit into a line of UsedBy and clears the free flag. The public checks chain these steps
 * and do not stop at the first hit, so UsedBy can name several tables. They only read the store,
 * and the caller decides what to do with the answer.
 */
#include "Web/Marrowby/DefinitionsViews/DefinitionReferences.h"

#include <vector>

#include "Framework/QorUtility/QorUtility.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/DefinitionsViews/AreaTables.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"

namespace qor::marrowby {

namespace {


void AddUsedBy(std::string& UsedBy, const std::string& Table) {
  UsedBy += UsedBy.empty() ? Table : "\r\n" + Table;
}

// Compares whole lines, so a table whose name is merely part of another listed name does not count
// as named.
bool Names(const std::string& UsedBy, const std::string& Table) {
  for (const std::string& line : Split(UsedBy, "\r\n"))
    if (line == Table) return true;
  return false;
}

// Rows whose column contains the code; with Exact only those whose "|" list holds it.
bool Refers(const MasterDataController& Store, const std::string& Table, const std::string& Column,
            const std::string& Code, bool Exact) {
  // The store can only be asked for cells containing the code, which finds too much: for "A1" it
  // also returns a row with "A10|B". Splitting at "|" drops that row and keeps "A1|B".
  const auto found = Store.Search(Table, Column, Code, qorwdsoContains);
  for (const auto& row : found.Item(1)->NewEnum()) {
    if (!Exact) return true;
    for (const std::string& piece : Split(row->Field(Variant(Column)), "|"))
      if (piece == Code) return true;
  }
  return false;
}

// Free is only ever cleared here, never set, so one flag can run through a chain of checks and an
// earlier hit is kept.
bool Check(bool Referred, const std::string& Table, std::string& UsedBy, bool& Free) {
  if (Referred) {
    AddUsedBy(UsedBy, Table);
    Free = false;
  }
  return Referred;
}

struct AreaChecks {
  const char* ModelList;
  const char* UserExceptions;
  const char* BUExceptions;
  const char* Column;
};

// The model lists are checked first because their text is assigned to UsedBy, replacing what it
// held; the exception tables are then appended below it.
bool CheckArea(const MasterDataController& Store, const AreaChecks& Tables, const std::string& Code,
               std::string& UsedBy, const std::string& ModelListText) {
  bool free = true;
  if (Refers(Store, Tables.ModelList, "Code", Code, false)) {
    free = false;
    UsedBy = ModelListText;
  }
  Check(Refers(Store, Tables.UserExceptions, Tables.Column, Code, true), Tables.UserExceptions, UsedBy, free);
  Check(Refers(Store, Tables.BUExceptions, Tables.Column, Code, true), Tables.BUExceptions, UsedBy, free);
  return free;
}

}  // namespace

bool DefinitionReferences::CheckModelReferences(const MasterDataController& Store, DefinitionGroup Group,
                                                const std::string& Code, const std::string& Chosen,
                                                std::string& UsedBy) {
  const AreaTables* tables = AreaTables::Of(Group);
  // A group without area tables has nothing to search, so the model counts as free and UsedBy is
  // left alone.
  if (!tables) return true;
  bool free = true;
  const std::string users = tables->UserExceptions;
  // The quota groups carry an empty table name here, which must not reach the search.
  if (!users.empty()) Check(Refers(Store, users, "Model", Code, true), users, UsedBy, free);
  Check(Refers(Store, tables->BUExceptions, "Model", Chosen, false), tables->BUExceptions, UsedBy, free);
  if (tables->Family == CodeFamily::Quota) {
    // Quota weekdays are checked in one search: seven columns paired with seven copies of the
    // code, joined by OR, so a match on one day is enough.
    std::vector<std::string> values(7, QorUtility().JoinFromArray(std::vector<std::string>{Code}));
    std::string columns, joined;
    for (size_t d = 0; d < 7; ++d) {
      columns += (d ? "," : "") + std::string(kWeekdayColumns[d]);
      joined += (d ? "," : "") + values[d];
    }
    const auto found = Store.SearchwClause(tables->Weekly, columns, joined, qorwdsoEqual, qorwOR);
    Check(found.Item(1)->Count() > 0, tables->Weekly, UsedBy, free);
  } else {
    for (const char* day : kWeekdayColumns) {
      // The weekly table is listed once however many days use the model; once it is named, the
      // remaining days need no search.
      if (Names(UsedBy, tables->Weekly)) break;
      Check(Refers(Store, tables->Weekly, day, Code, true), tables->Weekly, UsedBy, free);
    }
  }
  return free;
}

bool DefinitionReferences::CheckRoutingAreaReferences(const MasterDataController& Store, const std::string& Code,
                                                      std::string& UsedBy, const std::string& ModelListText) {
  return CheckArea(Store, {"RAMList", "UserRoutingAreaException", "BURoutingAreaException", "RoutingArea"}, Code,
                   UsedBy, ModelListText);
}

bool DefinitionReferences::CheckMarketAreaReferences(const MasterDataController& Store, const std::string& Code,
                                                     std::string& UsedBy, const std::string& ModelListText) {
  return CheckArea(Store, {"MAMList", "UserMarketAreaException", "BUMarketAreaException", "MarketArea"}, Code,
                   UsedBy, ModelListText);
}

bool DefinitionReferences::CheckPlantAreaReferences(const MasterDataController& Store, const std::string& Code,
                                                    std::string& UsedBy, const std::string& ModelListText) {
  bool free = CheckArea(Store, {"PAMList", "UserPlantAreaException", "BUPlantAreaException", "PlantArea"}, Code,
                        UsedBy, ModelListText);
  Check(Refers(Store, "WorkSite", "PlantArea", Code, false), "WorkSite", UsedBy, free);
  // The area must exist itself and also stand as predecessor in a plant area row before the table
  // is reported.
  if (Store.Find("PlantArea", "Code", Code) && Store.Find("PlantArea", "Predecessor", Code))
    Check(true, "PlantArea", UsedBy, free);
  return free;
}

}  // namespace qor::marrowby
