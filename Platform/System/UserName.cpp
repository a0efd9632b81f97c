#include "Platform/System/UserName.h"

#include <pwd.h>
#include <unistd.h>

namespace qor::sys {

std::string UserName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) return pw->pw_name;
  return {};
}

}  // namespace qor::sys
