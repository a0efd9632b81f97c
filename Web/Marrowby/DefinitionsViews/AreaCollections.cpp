/*
 * Reads area, model and model list tables from the master data store into memory and orders codes
 * so that numbers sort by value. The Populate methods fill a collection while it is empty and
 * leave a filled one alone; ListOf then looks up a model's records among those PopulateLists
 * grouped. Columns a table may lack are read through helpers that swallow the failure, while Code
 * and Model are read without that cover.
 */
#include "Web/Marrowby/DefinitionsViews/AreaCollections.h"

#include <algorithm>
#include <cstdlib>

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/modFormats.h"

namespace qor::marrowby {

namespace {

// A whole text that reads as a decimal number ("10", "-2", "1.5"; not "", "1a", " 1").
bool AsNumber(const std::string& Text, double& Value) {
  // strtod skips leading blanks, so the space has to be refused first.
  if (Text.empty() || Text.front() == ' ') return false;
  char* end = nullptr;
  Value = std::strtod(Text.c_str(), &end);
  return end == Text.c_str() + Text.size();
}

// A column the table may lack: its text, or empty (the failure passed over).
std::string Optional(QorWebRow& Row, const char* Column) {
  std::string text;
  TryStep([&] { text = Row.Field(Variant(std::string(Column))); });
  Err().Clear();
  return text;
}

// A priority column as its whole number's text ("07" gives "7"); false when it is missing
// or not a number.
bool ReadPriority(QorWebRow& Row, const char* Column, std::string& Priority) {
  bool read = false;
  TryStep([&] {
    const std::string text = Row.Field(Variant(std::string(Column)));
    Priority = std::to_string(modFormats::ToTwoDigitInt(text));
    // Set last: when the field or its conversion fails, the result stays false and Priority is not
    // touched.
    read = true;
  });
  Err().Clear();
  return read;
}

bool Holds(const std::vector<AreaCollections::Entry>& Entries, const std::string& Code) {
  return std::any_of(Entries.begin(), Entries.end(), [&](const auto& e) { return e.Code == Code; });
}

void Load(const MasterDataController& Store, const std::string& TableName, std::vector<AreaCollections::Entry>& Into) {
  const auto table = Store.Table(TableName);
  for (const auto& row : table->NewEnum()) {
    const std::string code = row->Field(Variant(std::string("Code")));
    // The first row of a repeated code is kept; later ones are dropped.
    if (!Holds(Into, code)) Into.push_back({code, Optional(*row, "Desc")});
  }
}

}  // namespace

int AreaCollections::CompareCodes(const std::string& A, const std::string& B) {
  double a = 0, b = 0;
  // As numbers 9 comes before 10, as text after it; one code that is no number makes the pair
  // compare as text.
  if (AsNumber(A, a) && AsNumber(B, b)) return a < b ? -1 : (b < a ? 1 : 0);
  return A.compare(B);
}

void AreaCollections::SortByCode(Records& Codes) {
  std::stable_sort(Codes.begin(), Codes.end(),
                   [](const cBar& a, const cBar& b) { return CompareCodes(a.Code, b.Code) < 0; });
}

void AreaCollections::PopulateAreas(const MasterDataController& Store, const std::string& TableName) {
  // An empty table leaves the collection empty, so the next call reads it again.
  if (!Areas.empty()) return;
  Load(Store, TableName, Areas);
  std::stable_sort(Areas.begin(), Areas.end(),
                   [](const Entry& a, const Entry& b) { return CompareCodes(a.Code, b.Code) < 0; });
}

void AreaCollections::PopulateModels(const MasterDataController& Store, const std::string& TableName) {
  // Models keep the order of the table; they are not sorted as areas are.
  if (Models.empty()) Load(Store, TableName, Models);
}

void AreaCollections::PopulateLists(const MasterDataController& Store, const std::string& TableName) {
  if (!ModelLists.empty()) return;
  const auto table = Store.Table(TableName);
  for (const auto& row : table->NewEnum()) {
    cBar record;
    record.Code = row->Field(Variant(std::string("Code")));
    record.DisplayText = Optional(*row, "Desc");
    // "Priority" wins over "AllocationPriority" when it reads as a number.
    if (!ReadPriority(*row, "Priority", record.Priority)) ReadPriority(*row, "AllocationPriority", record.Priority);
    record.Percent = Optional(*row, "Proportion");
    ModelLists[row->Field(Variant(std::string("Model")))].push_back(std::move(record));
  }
  for (auto& [model, records] : ModelLists) SortByCode(records);
}

const AreaCollections::Records* AreaCollections::ListOf(const std::string& Model) const {
  const auto found = ModelLists.find(Model);
  // The pointer refers into the map, so it is good only while that entry exists; an unknown model
  // gives null.
  return found == ModelLists.end() ? nullptr : &found->second;
}

}  // namespace qor::marrowby
