#pragma once
// The socket layer's error numbers: the system's errno values as the platform's sockets
// number them (10053, 10057, ...), and raising them through the one error table.

#include <cstdint>
#include <string>

namespace qor::net::detail {

// The socket error number of an errno value (10022 for one without its own number).
int32_t SocketErrorOf(int errnoValue);
// Raises the socket error from source "TcpSocket" or "TcpListener"; the description is the
// table's text, with detail after ": " when given.
[[noreturn]] void RaiseSocketError(int32_t number, const char* source, const std::string& detail = {});
// The table's text of a socket error, with detail after ": " when given.
std::string SocketErrorText(int32_t number, const std::string& detail = {});

}  // namespace qor::net::detail
