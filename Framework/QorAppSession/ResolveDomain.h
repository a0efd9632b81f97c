#pragma once
// ResolveDomain: a host name's first IPv4 address in dotted form.

#include <string>

namespace qor {

class ResolveDomain {
 public:
  // The first IPv4 address the system's resolver gives for HostName; "" when the name does
  // not resolve or has no IPv4 address. Blocks until the lookup ends.
  std::string IPFromDomain(const std::string& HostName) const;
};

}  // namespace qor
