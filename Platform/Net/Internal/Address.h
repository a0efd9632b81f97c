#pragma once
// Host names and addresses: resolving a name to the addresses to try, and the text and
// port of a socket's own or peer address.

#include <sys/socket.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qor::net::detail {

struct Address {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family() const { return storage.ss_family; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&storage); }
};

// The addresses of host (a name or a literal address) at port, IPv4 first; an empty host
// means every local address (for listening) when passive. Raises 11001 when the name is not
// known, 10022 for a port outside 0 to 65535; source names the caller.
std::vector<Address> Resolve(const std::string& host, int32_t port, bool passive, const char* source);
// The text ("127.0.0.1") and port of a descriptor's own address, or of its peer's.
std::string LocalAddressOf(int fd);
int32_t LocalPortOf(int fd);
std::string PeerAddressOf(int fd);
int32_t PeerPortOf(int fd);

}  // namespace qor::net::detail
