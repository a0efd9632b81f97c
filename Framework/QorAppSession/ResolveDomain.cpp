/*
 * Asks the system resolver for IPv4 results only and turns the first into text, with every failure
 * ending as "".
 */
#include "Framework/QorAppSession/ResolveDomain.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace qor {

std::string ResolveDomain::IPFromDomain(const std::string& HostName) const {
  if (HostName.empty()) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type the resolver may list the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(HostName.c_str(), nullptr, &hints, &found) != 0 || !found) return {};
  std::string result;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) result = text;
    break;
  }
  // The list belongs to this call; result already holds its own copy.
  freeaddrinfo(found);
  return result;
}

}  // namespace qor
