/*
 * Turns the texts of an HTTP request into a verdict: a route with its decoded path and query, or a
 * status and a reason. The constructor builds the list of accepted host names once, and both the
 * Host and the Origin rule look names up in it. Check and Admit run the same Rules, which returns
 * at the first rule that fails, so the order of the steps decides which status a client sees.
 * Checking changes no member, and a verdict owns its strings, so it may outlive the request's
 * views.
 */
#include "Host/Live/RequestCheck.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <optional>

namespace qor::live {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // Only A to Z change, whatever the locale; other bytes pass through as they are.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A part of the target with its percent escapes (and, in a query, '+') decoded; nullopt when
// an escape is cut or not hexadecimal, or decodes to NUL.
std::optional<std::string> Decoded(std::string_view part, bool query) {
  std::string out;
  out.reserve(part.size());
  for (size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '%') {
      // Both digits must lie inside part: "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%41"
      // passes and gives 4 * 16 + 1 = 65, 'A'.
      if (i + 2 >= part.size()) return std::nullopt;
      const int hi = HexDigit(part[i + 1]), lo = HexDigit(part[i + 2]);
      if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c == '+' && query) {
      out += ' ';
    } else if (c == '\0') {
      // An unescaped NUL is refused just as "%00" is.
      return std::nullopt;
    } else {
      out += c;
    }
  }
  return out;
}

RequestCheck::Verdict Refused(int status, std::string reason) {
  RequestCheck::Verdict v;
  v.Status = status;
  v.Reason = std::move(reason);
  return v;
}

}  // namespace

RequestCheck::RequestCheck(std::string token, std::string address, uint16_t port, bool tls)
    : token_(std::move(token)), tls_(tls) {
  const std::string p = std::to_string(port);
  const bool schemePort = port == (tls ? 443 : 80);
  for (const std::string& host : {std::string("127.0.0.1"), std::string("localhost"), std::string("[::1]"),
                                  Lower(HostOf(address))}) {
    // An address that repeats a built-in name adds nothing. Looking for the form with the port is
    // enough, since the bare name is only added along with it.
    if (std::find(hosts_.begin(), hosts_.end(), host + ":" + p) != hosts_.end()) continue;
    hosts_.push_back(host + ":" + p);
    if (schemePort) hosts_.push_back(host);
  }
}

std::string RequestCheck::HostOf(std::string_view address) {
  // front() is reached only after a colon was found, so an empty address is safe here. "::1"
  // becomes "[::1]", and one already in brackets stays as it is.
  if (address.find(':') != std::string_view::npos && address.front() != '[') return "[" + std::string(address) + "]";
  return std::string(address);
}

bool RequestCheck::HostAllowed(std::string_view host) const {
  return std::find(hosts_.begin(), hosts_.end(), Lower(host)) != hosts_.end();
}

bool RequestCheck::OriginAllowed(std::string_view origin) const {
  const std::string o = Lower(origin);
  const std::string_view scheme = tls_ ? "https://" : "http://";
  // All that follows the scheme must equal a listed host, so "null" or an origin with a trailing
  // slash fails.
  return o.starts_with(scheme) && HostAllowed(std::string_view(o).substr(scheme.size()));
}

bool RequestCheck::SameToken(std::string_view a, std::string_view b) {
  // The length is no secret (every token is 32 hex digits); the digits are.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

RequestCheck::Verdict RequestCheck::Check(const Request& request) const { return Rules(request, true); }

RequestCheck::Verdict RequestCheck::Admit(const Request& request) const { return Rules(request, false); }

RequestCheck::Verdict RequestCheck::Rules(const Request& request, bool ownToken) const {
  if (request.Host.size() != 1) return Refused(403, request.Host.empty() ? "no Host header" : "two Host headers");
  if (!HostAllowed(request.Host[0])) return Refused(403, "the Host is not this server");
  if (request.Origin.size() > 1) return Refused(403, "two Origin headers");
  if (request.Origin.empty() ? request.Upgrade : !OriginAllowed(request.Origin[0]))
    return Refused(403, request.Origin.empty() ? "the socket needs an Origin" : "the Origin is another site's");

  const std::string_view target = request.Target;
  if (target.empty() || target[0] != '/') return Refused(400, "the target is not a path");
  const size_t mark = target.find('?');
  Verdict v;
  // The target is split before decoding, so "%3F" stays part of the path.
  const auto path = Decoded(target.substr(0, mark), false);
  if (!path) return Refused(400, "a bad escape in the path");
  v.Path = *path;
  if (mark != std::string_view::npos) {
    std::string_view rest = target.substr(mark + 1);
    while (!rest.empty()) {
      const size_t amp = rest.find('&');
      const std::string_view field = rest.substr(0, amp);
      rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
      if (field.empty()) continue;
      const size_t eq = field.find('=');
      const auto name = Decoded(field.substr(0, eq), true);
      // Only the first '=' splits: "a=b=c" gives "a" the value "b=c", and a field without one has
      // an empty value.
      const auto value = Decoded(eq == std::string_view::npos ? std::string_view() : field.substr(eq + 1), true);
      if (!name || !value) return Refused(400, "a bad escape in the query");
      // Names are compared decoded, so "token" and "%74oken" count as the same field.
      if (!v.Query.emplace(*name, *value).second) return Refused(400, "a query field given twice");
    }
  }

  const auto token = v.Query.find("token");
  if (token == v.Query.end()) return Refused(403, "no token");
  if (ownToken && !SameToken(token->second, token_)) return Refused(403, "not the session's token");
  if (request.Method != "GET") return Refused(405, "only GET is answered");

  if (v.Path == "/live") {
    if (!request.Upgrade) return Refused(426, "the live socket needs a WebSocket upgrade");
    v.Where = Route::Socket;
  } else if (request.Upgrade) {
    return Refused(404, "no socket there");
  } else {
    v.Where = v.Path == "/" ? Route::Page : Route::Get;
  }
  return v;
}

}  // namespace qor::live
