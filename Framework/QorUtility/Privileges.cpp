#include "Framework/QorUtility/Privileges.h"

namespace qor {

bool HasPrivilege(std::string_view privilegeList, std::string_view code) {
  if (code.empty()) return false;
  size_t start = 0;
  while (start <= privilegeList.size()) {
    size_t end = privilegeList.find('|', start);
    if (end == std::string_view::npos) end = privilegeList.size();
    if (privilegeList.substr(start, end - start) == code) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace qor
