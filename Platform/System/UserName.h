#pragma once
// The name of the user this process runs as, as the platform's user-name call gives it.

#include <string>

namespace qor::sys {

// The account name of the process's effective user; "" when the account has no name.
std::string UserName();

}  // namespace qor::sys
