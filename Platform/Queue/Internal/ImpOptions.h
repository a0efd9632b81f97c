#pragma once
// The implementation text of a queue ("QueueImp"): a name, then options "key=value" after
// ";" ("QorXMLQueueLib.QorFileImp;folder=/var/spool/qor").

#include <map>
#include <string>

namespace qor::queue {

struct ImpOptions {
  std::string Name;                            // trimmed, compared without letter case
  std::map<std::string, std::string> Values;   // keys lower-cased, values trimmed

  static ImpOptions Parse(const std::string& text);
  // The option's value, or fallback when it is missing or empty.
  std::string Get(const std::string& key, const std::string& fallback = {}) const;
};

}  // namespace qor::queue
