#pragma once
// WOSScreenList: the close-out's screens in the order they were added, keyed by the
// upper-cased code.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreen.h"

namespace qor::stavelin {

class WOSScreenList {
 public:
  int32_t Count() const { return screens_.Count(); }
  // A number is a 1-based position, a text (digits too) a code; null when there is no such
  // screen (never raises).
  std::shared_ptr<WOSScreen> item(const Variant& Index) const;
  // A number or a text that reads as one is a position, else a code; never raises.
  bool Exists(const Variant& Index) const;
  auto begin() const { return screens_.begin(); }
  auto end() const { return screens_.end(); }

  // The builder's: a new screen under its upper-cased name, KeyFieldText split at ":"; a code
  // already present raises 457 and adds nothing.
  std::shared_ptr<WOSScreen> Add(const std::string& Name, const std::string& Title, bool ReadOnly,
                                 std::shared_ptr<WOSFieldList> Fields, std::shared_ptr<WOSFieldList> InfoFields,
                                 int32_t Order, int32_t ScreenType, int32_t Category, bool UseOutlet,
                                 const std::string& KeyFieldText);

 private:
  Collection<std::shared_ptr<WOSScreen>> screens_;
};

}  // namespace qor::stavelin
