#include "Platform/System/ComputerName.h"

#include <unistd.h>

#include "Platform/Runtime/Strings.h"

namespace qor::sys {

std::string ComputerName() {
  char buffer[256] = {};
  if (gethostname(buffer, sizeof buffer - 1) != 0 || buffer[0] == '\0') return "LOCALHOST";
  std::string name(buffer);
  name = name.substr(0, name.find('.'));
  if (name.size() > 15) name.resize(15);
  return UCase(name);
}

}  // namespace qor::sys
