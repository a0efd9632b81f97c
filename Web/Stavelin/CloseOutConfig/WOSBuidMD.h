#pragma once
// WOSBuidMD: the close-out master data per master-data key for the board's life; keys compare
// without letter case (an entry keeps the key as first given). Entries are added and completed,
// never removed or refreshed.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/CloseOutConfig/WOSBuid.h"

namespace qor::stavelin {

class WOSBuidMD {
 public:
  // A new entry with the document and its prerequisites ("ProcessingType~processingCode" to
  // "PreRequisite", the first row of a key winning); a key already present raises 457.
  void AddBuid(const std::string& Key, std::shared_ptr<QorWebData> MasterData);
  // Stores a full load's objects (not copies) in the key's entry; nothing when it has none.
  void UpdateBuid(const std::string& Key, std::shared_ptr<kit::Translate> Xlat, bool LoadFlag,
                  std::shared_ptr<WOSCodeTexts> ParameterColl, std::shared_ptr<WOSFlags> OptionColl,
                  std::shared_ptr<WOSCodeTexts> RuleColl, std::shared_ptr<WOSCodeRows> FieldEditColl,
                  std::shared_ptr<WOSCodeTexts> ScreenColl, std::shared_ptr<WOSCodeTexts> DataTypeColl,
                  std::shared_ptr<WOSFieldList> MasterFieldList);
  // Any value is taken as its text (12 is the key "12", never a position).
  bool Exists(const Variant& Key) const { return entries_.Exists(CStr(Key)); }
  // The key's entry; a missing key raises 5.
  const std::shared_ptr<WOSBuid>& item(const Variant& Key) const { return entries_.Item(CStr(Key)); }
  int32_t Count() const { return entries_.Count(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  Collection<std::shared_ptr<WOSBuid>> entries_;
};

}  // namespace qor::stavelin
