#pragma once
// ErrorsByLocale: the texts with which the session server turns a client's request away, by
// locale identifier and error number. English under 1033 and one Spanish table under the 22
// Spanish locale identifiers; any other locale gets English. The texts are built in (not
// taken from the library's message table).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Collection.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

class ErrorsByLocale {
 public:
  ErrorsByLocale();

  // The text of Number in LocaleID's table (English when the locale has none) with the
  // parameters put in by modASMsg::SubstituteText. A number the table does not hold raises 5.
  std::string ASLocaleError(int32_t Number, int32_t LocaleID, const std::vector<Variant>& Params = {}) const;

 private:
  using Table = std::shared_ptr<Collection<std::string>>;
  Collection<Table> locales_;
};

}  // namespace qor
