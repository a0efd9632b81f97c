#pragma once
// The definitions controller's row helpers, shared by its files.

#include <memory>
#include <string>
#include <unordered_set>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"

namespace qor::ashgrove::internal {


inline constexpr const char* kDefinitionTables[] = {"WorkSite", "PlantArea", "PlantAreaType"};

// The work-site columns of fields 0 to 10, as the prefill reads them.
inline constexpr const char* kWorkSiteColumns[] = {"StreetAddress", "City",          "State",         "Zip",
                                                   "Latitude",      "Longitude",     "Directions",    "WorkSiteInfo1",
                                                   "WorkSiteInfo2", "WorkSiteInfo3", "WorkSiteInfo4"};

inline std::string DefnField(QorWebRow& row, const char* column) {
  std::string value;
  TryStep([&] { value = row.Field(Variant(column)); });
  return value;
}

// The first row of table whose column is value; nullptr when none.
inline std::shared_ptr<QorWebRow> DefnFirst(QorWebData& md, const char* table, const char* column, const std::string& value) {
  auto found = md.Table(Variant(table))->Find(column, value);
  return found->Count() > 0 ? found->Row(1) : nullptr;
}

// The plant areas that have a work site: one pass over "WorkSite" instead of a search per
// area.
inline std::unordered_set<std::string> WorkSiteAreas(QorWebData& md) {
  std::unordered_set<std::string> codes;
  auto sites = md.Table(Variant("WorkSite"));
  for (int32_t r = 1; r <= sites->Count(); ++r) codes.insert(DefnField(*sites->Row(r), "PlantArea"));
  return codes;
}

inline std::string CodeOf(const std::string& text) {
  std::string desc;
  return SplitCodeDesc(text, desc);
}

inline bool IsReservedType(const std::string& code) {
  return TextEquals(code, "HE") || TextEquals(code, "ND");
}


}  // namespace qor::ashgrove::internal
