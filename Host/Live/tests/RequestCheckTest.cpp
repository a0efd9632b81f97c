/*
 * Runs hand-built requests through RequestCheck and compares each verdict's status and route with
 * the expected ones, with no socket or server involved. A row of a table is a Case whose defaults
 * describe a request that passes, so it spells out just what differs. RequestOf turns the Case
 * into a request, Judge hands that to Check, and Expect does so for a whole table. The test of
 * Admit walks its table itself, because it puts the same request to both Admit and Check.
 */
#include "Host/Live/RequestCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor::live {
namespace {

// The tests below spell out cut, altered and upper-case forms of this value by hand, so a change
// here must be carried into those literals. It needs letters among its digits, or the row in
// capitals would hold the same token.
constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

using Route = RequestCheck::Route;

// The rows use designated initializers, which must follow the order of declaration, so a new
// field's place matters to the rows that name its neighbours.
struct Case {
  const char* name;
  std::string method = "GET";
  std::string target = std::string("/?token=") + kToken;
  // A list, so that a row can send no Host or two. The port must be the one the check was built
  // with; tests on another port give their own host in each row.
  std::vector<std::string> host = {"127.0.0.1:8123"};
  std::vector<std::string> origin = {};
  bool upgrade = false;
  int status = 200;
  // Compared only when status is 200; a refused row can leave it alone.
  Route where = Route::Page;
};

RequestCheck::Request RequestOf(const Case& c) {
  RequestCheck::Request r;
  r.Method = c.method;
  r.Target = c.target;
  for (const std::string& h : c.host) r.Host.push_back(h);
  for (const std::string& o : c.origin) r.Origin.push_back(o);
  r.Upgrade = c.upgrade;
  return r;
}

// The request is a temporary that is gone once this returns, so a verdict must not point into its
// text.
RequestCheck::Verdict Judge(const RequestCheck& check, const Case& c) { return check.Check(RequestOf(c)); }

void Expect(const RequestCheck& check, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Names the row in a failure message, as all rows fail at the same lines.
    SCOPED_TRACE(c.name);
    const RequestCheck::Verdict v = Judge(check, c);
    EXPECT_EQ(v.Status, c.status) << v.Reason;
    if (c.status == 200) {
      EXPECT_EQ(v.Where, c.where);
    } else {
      // A refusal has no route to compare, but it must say why.
      EXPECT_FALSE(v.Reason.empty());
    }
  }
}

TEST(RequestCheckTest, TheTokenIsNeededForEveryAddress) {
  const RequestCheck check(kToken, "127.0.0.1", 8123, false);
  // Differs in the last digit alone and has the full length, so neither a comparison of lengths
  // nor one of a prefix would refuse it.
  const std::string wrong = "0123456789abcdef0123456789abcdee";
  // The last rows fix the order of the rules: POST with the token gets 405, without it 403, so the
  // token is judged before the method. A repeated token is a malformed request (400) even though
  // its first value is right, and %74 is "t", so names are decoded before the token is looked up.
  Expect(check, {
                    {.name = "the page"},
                    {.name = "no query", .target = "/", .status = 403},
                    {.name = "no token", .target = "/?x=1", .status = 403},
                    {.name = "a token one digit off", .target = "/?token=" + wrong, .status = 403},
                    {.name = "a token cut short", .target = "/?token=0123456789abcdef", .status = 403},
                    {.name = "an empty token", .target = "/?token=", .status = 403},
                    {.name = "the token in capitals", .target = "/?token=0123456789ABCDEF0123456789ABCDEF", .status = 403},
                    {.name = "the token twice", .target = "/?token=" + std::string(kToken) + "&token=x", .status = 400},
                    {.name = "the token escaped", .target = "/?%74oken=" + std::string(kToken)},
                    {.name = "a download",
                     .target = "/download/1?token=" + std::string(kToken),
                     .where = Route::Get},
                    {.name = "POST", .method = "POST", .status = 405},
                    {.name = "HEAD", .method = "HEAD", .status = 405},
                    {.name = "POST without the token", .method = "POST", .target = "/", .status = 403},
                });
}

// The front's rules: every rule but the token's own, the token left for the front to look up
// among its sessions. A request without one is still refused, and so is whatever the other
// rules refuse, whichever token it carries.
TEST(RequestCheckTest, AdmitKeepsEveryRuleButWhoseTokenItIs) {
  const RequestCheck front(kToken, "127.0.0.1", 8123, false);
  // substr(1) below drops the leading slash, so "/live" + other.substr(1) gives
  // "/live?token=fedc...".
  const std::string other = "/?token=fedcba9876543210fedcba9876543210";
  const std::vector<Case> cases = {
      {.name = "another session's token", .target = other},
      {.name = "its socket", .target = "/live" + other.substr(1), .origin = {"http://127.0.0.1:8123"}, .upgrade = true,
       .where = Route::Socket},
      {.name = "its GET", .target = "/ended" + other.substr(1), .where = Route::Get},
      {.name = "no token", .target = "/?x=1", .status = 403},
      {.name = "the token twice", .target = other + "&token=x", .status = 400},
      {.name = "another site's Host", .target = other, .host = {"evil.example:8123"}, .status = 403},
      {.name = "another site's Origin", .target = other, .origin = {"http://evil.example"}, .status = 403},
      {.name = "a socket without an Origin", .target = "/live" + other.substr(1), .upgrade = true, .status = 403},
      {.name = "POST", .method = "POST", .target = other, .status = 405},
  };
  // Expect would not do here: it calls Check, which refuses this token.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RequestCheck::Request r = RequestOf(c);
    const RequestCheck::Verdict v = front.Admit(r);
    EXPECT_EQ(v.Status, c.status) << v.Reason;
    // A refused row may carry no token, and at("token") would then throw.
    if (c.status != 200) continue;
    EXPECT_EQ(v.Where, c.where);
    EXPECT_EQ(v.Query.at("token"), "fedcba9876543210fedcba9876543210");
    // The session's own check still refuses the token that is not its own.
    EXPECT_EQ(front.Check(r).Status, 403);
  }
}

TEST(RequestCheckTest, OnlyTheServersOwnHostAndOriginPass) {
  const RequestCheck check(kToken, "127.0.0.1", 8123, false);
  const std::string live = "/live?token=" + std::string(kToken);
  // An Origin may be missing on a plain GET but not on an upgrade, which is why the socket's
  // address without an upgrade gets 426 rather than 403. The upgrade elsewhere has a good token
  // and Origin, so its 404 comes from the path alone.
  Expect(check, {
                    {.name = "localhost", .host = {"localhost:8123"}},
                    {.name = "LOCALHOST", .host = {"LOCALHOST:8123"}},
                    {.name = "IPv6 loopback", .host = {"[::1]:8123"}},
                    {.name = "another site's name resolving here", .host = {"evil.example:8123"}, .status = 403},
                    {.name = "our address on another port", .host = {"127.0.0.1:8124"}, .status = 403},
                    {.name = "without the port", .host = {"127.0.0.1"}, .status = 403},
                    {.name = "no Host", .host = {}, .status = 403},
                    {.name = "two Hosts", .host = {"127.0.0.1:8123", "127.0.0.1:8123"}, .status = 403},
                    {.name = "our Origin", .origin = {"http://127.0.0.1:8123"}},
                    {.name = "our Origin by name", .origin = {"http://localhost:8123"}},
                    {.name = "another Origin", .origin = {"http://evil.example:8123"}, .status = 403},
                    {.name = "our host under TLS", .origin = {"https://127.0.0.1:8123"}, .status = 403},
                    {.name = "a sandboxed page", .origin = {"null"}, .status = 403},
                    {.name = "the socket",
                     .target = live,
                     .origin = {"http://127.0.0.1:8123"},
                     .upgrade = true,
                     .where = Route::Socket},
                    {.name = "the socket without an Origin", .target = live, .upgrade = true, .status = 403},
                    {.name = "the socket from another site",
                     .target = live,
                     .origin = {"http://evil.example"},
                     .upgrade = true,
                     .status = 403},
                    {.name = "the socket without the token",
                     .target = "/live",
                     .origin = {"http://127.0.0.1:8123"},
                     .upgrade = true,
                     .status = 403},
                    {.name = "the socket's address without an upgrade", .target = live, .status = 426},
                    {.name = "an upgrade elsewhere", .origin = {"http://127.0.0.1:8123"}, .upgrade = true, .status = 404},
                });
}

TEST(RequestCheckTest, AGivenAddressAndTlsChangeWhatIsOurs) {
  const RequestCheck v6(kToken, "::1", 443, true);
  Expect(v6, {
                 {.name = "the address with its port", .host = {"[::1]:443"}, .origin = {"https://[::1]:443"}},
                 {.name = "the scheme's own port left out", .host = {"[::1]"}, .origin = {"https://[::1]"}},
                 {.name = "plain http under TLS", .host = {"[::1]"}, .origin = {"http://[::1]"}, .status = 403},
             });
  const RequestCheck lan(kToken, "192.0.2.7", 9000, true);
  Expect(lan, {
                  {.name = "the given address", .host = {"192.0.2.7:9000"}, .origin = {"https://192.0.2.7:9000"}},
                  {.name = "loopback still", .host = {"127.0.0.1:9000"}},
                  {.name = "another address of the network", .host = {"192.0.2.8:9000"}, .status = 403},
              });
}

TEST(RequestCheckTest, DecodesThePathAndTheQuery) {
  const RequestCheck check(kToken, "127.0.0.1", 8123, false);
  // Both %20 and + become a space, so "A%20B+C" is read as "A B C". "minute=" and the bare "flag"
  // both give an empty value, and the token stays in the query.
  const RequestCheck::Verdict v =
      Judge(check, {.name = "", .target = "/locate?what=tech&key=A%20B+C&minute=&flag&token=" + std::string(kToken)});
  // Stops the test here on a refusal, whose path and query would only add misleading failures.
  ASSERT_EQ(v.Status, 200) << v.Reason;
  EXPECT_EQ(v.Where, Route::Get);
  EXPECT_EQ(v.Path, "/locate");
  const std::map<std::string, std::string> query = {
      {"what", "tech"}, {"key", "A B C"}, {"minute", ""}, {"flag", ""}, {"token", kToken}};
  EXPECT_EQ(v.Query, query);

  const std::string t = "token=" + std::string(kToken);
  // "1%2Epng" decodes to "1.png", while "%2?" has one digit before the query begins. The empty
  // target carries no token and still gets 400, not 403: the form of the target is judged before
  // the token.
  Expect(check, {
                    {.name = "an escaped path", .target = "/render/1%2Epng?" + t, .where = Route::Get},
                    {.name = "a cut escape", .target = "/render/1%2?" + t, .status = 400},
                    {.name = "an escape of no digits", .target = "/x?a=%zz&" + t, .status = 400},
                    {.name = "an escaped NUL", .target = "/x%00?" + t, .status = 400},
                    {.name = "an absolute address", .target = "http://127.0.0.1:8123/?" + t, .status = 400},
                    {.name = "an empty target", .target = "", .status = 400},
                    {.name = "empty fields between", .target = "/?&&" + t + "&"},
                });
}

TEST(RequestCheckTest, TokensCompareWhole) {
  EXPECT_TRUE(RequestCheck::SameToken(kToken, kToken));
  // The right token with one more digit, 33 against 32, must not pass as a matching prefix.
  EXPECT_FALSE(RequestCheck::SameToken(kToken, std::string(kToken) + "0"));
  EXPECT_FALSE(RequestCheck::SameToken("", kToken));
  // The function compares and nothing more, so a caller for whom empty means no token has to test
  // for that itself.
  EXPECT_TRUE(RequestCheck::SameToken("", ""));
}

}  // namespace
}  // namespace qor::live
