#pragma once
// RequestCheck: the live server's rules for an HTTP request (docs/LivePage.md), on the
// request's texts alone, so they are tested and fuzzed without a socket. In this order:
//   - exactly one Host header, and one of the server's own: 127.0.0.1:PORT, localhost:PORT,
//     [::1]:PORT, or the listening address with its port (names without regard to case;
//     the port may be left out when it is the scheme's own, 80 or 443); else 403, so a name
//     of another site that resolves here (DNS rebinding) reaches nothing;
//   - at most one Origin header, and when there is one, "http://" ("https://" under TLS)
//     and one of those hosts; a WebSocket upgrade needs one; else 403;
//   - a target of a path from "/" and a query, percent escapes well formed and decoding to
//     no NUL, no query field twice; else 400;
//   - the query's token, the session's (compared in constant time); else 403;
//   - the method GET; else 405;
//   - "/" is the page, "/live" the socket (only as an upgrade: 426 without one), anything
//     else the Handler's GET (404 as an upgrade).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qor::live {

class RequestCheck {
 public:
  // What a request that passed asks for.
  enum class Route { Page, Socket, Get };

  // The parts of a request the rules read.
  struct Request {
    std::string_view Method;              // "GET"
    std::string_view Target;              // "/live?token=..."
    std::vector<std::string_view> Host;   // every Host header's value
    std::vector<std::string_view> Origin; // every Origin header's value
    bool Upgrade = false;                 // a WebSocket upgrade
  };

  // The answer: Status 200 and the route, the path and the query when it passed; else the
  // status to answer with and why.
  struct Verdict {
    int Status = 200;
    std::string Reason;
    Route Where = Route::Page;
    std::string Path;                          // decoded: "/download/1"
    std::map<std::string, std::string> Query;  // decoded ('+' is a space), the token among them
  };

  // The rules of a server listening on address (as given: "127.0.0.1", "::1", "localhost",
  // "192.0.2.7") and port, with token, under TLS or not.
  RequestCheck(std::string token, std::string address, uint16_t port, bool tls);

  // The verdict on one request. Never fails.
  Verdict Check(const Request& request) const;
  // The same rules but the token's own: a request with any token passes them, its token left
  // in the query for the caller to look up (the front, which holds many sessions' tokens).
  Verdict Admit(const Request& request) const;
  // Whether a Host header's value names this server.
  bool HostAllowed(std::string_view host) const;
  // Whether an Origin header's value is this server's own page.
  bool OriginAllowed(std::string_view origin) const;
  // Whether two tokens are the same, in a time that does not depend on where they differ.
  static bool SameToken(std::string_view a, std::string_view b);
  // The host part of an address as a Host header writes it (an IPv6 address in brackets).
  static std::string HostOf(std::string_view address);

 private:
  Verdict Rules(const Request& request, bool ownToken) const;

  std::string token_;
  std::vector<std::string> hosts_;  // lower case, each with its port (and without it on 80/443)
  bool tls_;
};

}  // namespace qor::live
