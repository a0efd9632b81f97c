#pragma once
// AreaCollections: what an area mode of the definitions editor keeps loaded from its master
// tables: the areas (code and description, in code order), the models (code and
// description, in table order) and per model the code records of its code list (in code
// order). Each loader reads its table once, while its collection is empty; the change
// procedures keep the collections current afterwards.
//
// Codes are ordered by CompareCodes: numerically when both codes are numbers, otherwise by
// character code; the sort is stable, so equal codes keep their table order.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Web/Marrowby/ScheduleModel/cBar.h"

namespace qor::marrowby {

class MasterDataController;

class AreaCollections {
 public:
  struct Entry {
    std::string Code;
    std::string Desc;
  };
  using Records = std::vector<cBar>;

  // The areas of the table (first row of a repeated code kept), in code order.
  void PopulateAreas(const MasterDataController& Store, const std::string& TableName);
  // The models of the table (first row of a repeated code kept), in table order.
  void PopulateModels(const MasterDataController& Store, const std::string& TableName);
  // The code records per model of the model-list table, each model's in code order.
  void PopulateLists(const MasterDataController& Store, const std::string& TableName);

  // Negative, zero or positive as A sorts before, with or after B.
  static int CompareCodes(const std::string& A, const std::string& B);
  // Stable sort of the records by their Code.
  static void SortByCode(Records& Codes);

  std::vector<Entry> Areas;
  std::vector<Entry> Models;
  // Keyed by model code; a model without rows in the list table has no entry.
  std::map<std::string, Records> ModelLists;

  // The records of a model, or nullptr when it has none loaded.
  const Records* ListOf(const std::string& Model) const;
};

}  // namespace qor::marrowby
