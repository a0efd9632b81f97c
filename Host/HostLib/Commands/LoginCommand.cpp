#include "Host/HostLib/Commands/LoginCommand.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/QorAppSessionInfo.h"
#include "Framework/QorWebData/QorWebProfile.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Host/HostLib/StandIns/StandInSession.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::host {

namespace {

// A login reply as the login server sends it, with the parts a kind leaves out.
std::string LoginReply(int32_t appPort, const std::string& number, const std::string& desc, const std::string& param,
                       bool table = true, bool session = true, bool profiles = true,
                       const std::string& name = "ASLoginResponse") {
  std::string xml = "<WebMessage wmName=\"" + name + "\" wmVersion=\"1\" ErrorNumber=\"" + number + "\" ErrorDesc=\"" +
                    desc + "\" ErrorParam=\"" + param + "\" DaysToExpirePassword=\"0\" SessionID=\"S-1\" Port=\"" +
                    std::to_string(appPort) + "\">";
  if (table)
    xml += "<WebTable><Name>TranslationTable</Name><Head>PhraseCode,PhraseText</Head><Rows><Row>Hello,Hello</Row></Rows></WebTable>";
  if (session) xml += "<WebMessage wmName=\"SessionInfo\" wmVersion=\"1\" LoginID=\"kbrandt\" UserUID=\"20017\"/>";
  if (profiles) xml += "<WebProfiles><WebProfile><ProfileID>Default</ProfileID><WebData/></WebProfile></WebProfiles>";
  return xml + "</WebMessage>";
}

std::string ValidationReply(const std::string& version, const std::string& number, const std::string& desc,
                            const std::string& interface) {
  return "<WebMessage wmName=\"ASValidateClientResponse\" wmVersion=\"" + version + "\" ErrorNumber=\"" + number +
         "\" ErrorDesc=\"" + desc + "\" ErrorParam=\"\" ClientAvailable=\"False\" InterfaceAvailable=\"" + interface +
         "\"/>";
}

struct Kind {
  const char* name;
  const char* what;
};

constexpr Kind kKinds[] = {
    {"ok", "the login server's own answers (the default)"},
    {"7721", "login refused: unknown user or password"},
    {"7722", "login refused: the password must be changed"},
    {"7790", "login refused: too many sessions"},
    {"other", "login refused with 7724 \"Account locked\""},
    {"version", "validation reply of version 2"},
    {"no-interface", "validation: no server for this interface"},
    {"validation-error", "validation refused with \"KGSError-131\""},
    {"no-translation", "login reply without \"TranslationTable\""},
    {"no-session", "login reply without \"SessionInfo\""},
    {"no-profiles", "login reply without profiles"},
    {"unknown", "login reply that is no web object"},
    {"improper", "login reply of another name"},
    {"silent", "no login reply at all"},
};

// Scripts the kind on the login server (its replies name the application server at
// appPort); false for an unknown kind.
bool Script(StandInLoginServer& login, const std::string& kind, int32_t appPort) {
  auto validation = [&](const std::string& xml) { login.SetReply("ASValidateClientRequest", StandInReply::Text(xml)); };
  auto reply = [&](const std::string& xml) { login.SetReply("ASLoginRequest", StandInReply::Text(xml)); };
  if (kind == "ok") return true;
  if (kind == "7721") reply(LoginReply(appPort, "7721", "KGSError-132", ""));
  else if (kind == "7722") reply(LoginReply(appPort, "7722", "KGSError-133", ""));
  else if (kind == "7790") reply(LoginReply(appPort, "7790", "KGSError-190", "kbrandt"));
  else if (kind == "other") reply(LoginReply(appPort, "7724", "Account locked", ""));
  else if (kind == "version") validation(ValidationReply("2", "0", "", "True"));
  else if (kind == "no-interface") validation(ValidationReply("1", "0", "", "False"));
  else if (kind == "validation-error") validation(ValidationReply("1", "12", "KGSError-131", "True"));
  else if (kind == "no-translation") reply(LoginReply(appPort, "0", "", "", false));
  else if (kind == "no-session") reply(LoginReply(appPort, "0", "", "", true, false));
  else if (kind == "no-profiles") reply(LoginReply(appPort, "0", "", "", true, true, false));
  else if (kind == "unknown") reply("this is no web object");
  else if (kind == "improper") reply(LoginReply(appPort, "0", "", "", true, true, true, "ASSomethingElse"));
  else if (kind == "silent") login.SetReply("ASLoginRequest", StandInReply::Nothing());
  else return false;
  return true;
}

bool IsSecret(const std::string& name) { return name == "Password" || name == "NewPassword" || name == "OldPassword"; }

void PrintRequests(std::ostream& out, const char* server, const std::vector<StandInRequest>& requests) {
  int n = 0;
  for (const auto& r : requests) {
    out << server << " received " << ++n << ": " << (r.Name.empty() ? "(no web message)" : r.Name) << " version "
        << r.Version << "\n";
    for (const auto& [name, value] : r.Values)
      out << "  " << name << "=" << (IsSecret(name) && !value.empty() ? std::string("********") : value) << "\n";
  }
}

// The first line of in, without its line end; false when in gives nothing at all.
bool FirstLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line) && line.empty()) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::string Hex(int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<uint32_t>(number));
  return text;
}

}  // namespace

std::string LoginUsage() {
  std::ostringstream s;
  s << "usage: qorhost login [options]\n"
       "  Runs the login road without a user against stand-in login and application servers\n"
       "  on loopback (TLS with keys made for the run) and prints what they received and what\n"
       "  the road left or raised.\n"
       "options:\n"
       "  --reply KIND       how the login server answers (below)\n"
       "  --replies DIR      reply files for the login server (REQUEST[.N].xml|.bin|.sig|.silent|.close)\n"
       "  --login ID         login id (kbrandt)\n"
       "  --password-stdin   read the password from the first line of standard input\n"
       "  --password-file FILE  read the password from the first line of FILE\n"
       "  --password TEXT    password on the command line, for tests only: others see it in\n"
       "                     the process list (a warning says so)\n"
       "  (without any of these the stand-in user's password \"secret\" is sent)\n"
       "  --app ID           application id (QorHost)\n"
       "  --register         register with the application server after the login\n"
       "  --plain            servers and client without TLS (the password is then refused)\n"
       "  --allow-plain      the settings allow a plain password for this login server\n"
       "  --no-app-server-for-login  send no restriction values\n"
       "kinds:\n";
  for (const auto& k : kKinds) {
    std::string name = k.name;
    name.resize(18, ' ');
    s << "  " << name << " " << k.what << "\n";
  }
  return s.str();
}

int RunLogin(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  StandInSession::Options options;
  std::string kind = "ok", replies, loginID = "kbrandt", password = "secret", passwordFile;
  // The option the password came by ("" for the stand-in user's own).
  std::string passwordWay;
  bool reg = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    bool ok = true;
    if (a == "--reply") ok = value(kind);
    else if (a == "--replies") ok = value(replies);
    else if (a == "--login") ok = value(loginID);
    else if (a == "--password" || a == "--password-file" || a == "--password-stdin") {
      ok = passwordWay.empty() && (a == "--password-stdin" || value(a == "--password" ? password : passwordFile));
      passwordWay = a;
    }
    else if (a == "--app") ok = value(options.AppID);
    else if (a == "--register") reg = true;
    else if (a == "--plain") options.Tls = false;
    else if (a == "--allow-plain") options.AllowPlain = true;
    else if (a == "--no-app-server-for-login") options.UseASServerForLogin = false;
    else ok = false;
    if (!ok) {
      err << "qorhost login: bad option '" << a << "'\n" << LoginUsage();
      return 2;
    }
  }
  if (passwordWay == "--password")
    err << "qorhost login: warning: --password shows the password to every user of this machine in the process "
           "list; use --password-stdin or --password-file\n";
  if (passwordWay == "--password-stdin" && !FirstLine(in, password)) {
    err << "qorhost login: no password on standard input\n";
    return 2;
  }
  if (passwordWay == "--password-file") {
    std::ifstream file(passwordFile);
    if (!file || !FirstLine(file, password)) {
      err << "qorhost login: cannot read the password from '" << passwordFile << "'\n";
      return 2;
    }
  }
  try {
    EventLoop loop;
    StandInSession world(options);
    if (!Script(world.Login, kind, world.App.Port())) {
      err << "qorhost login: unknown reply kind '" << kind << "'\n" << LoginUsage();
      return 2;
    }
    if (!replies.empty()) world.Login.LoadReplies(replies);
    const char* security = options.Tls ? "TLS" : "plain";
    out << "login server: 127.0.0.1:" << world.Login.Port() << " (" << security << ")\n"
        << "application server: 127.0.0.1:" << world.App.Port() << " (" << security << ")\n";

    QorAppSessClient client(loop);
    std::string address;
    int32_t port = 0, timeOut = 0;
    int status = 0;
    auto report = [&](const char* what, const Error& e) {
      out << what << ": error " << e.Number() << " (" << Hex(e.Number()) << ") from " << e.Source() << ": "
          << e.Description() << "\n";
      status = 1;
    };
    bool loggedIn = false;
    try {
      loggedIn = client.SystemLogin(false, options.AppID, "3.2", "5.1.12", nullptr, "", {}, loginID, password, address,
                                    port, timeOut);
      out << "system login: " << (loggedIn ? "succeeded" : "failed") << "\n";
      if (!loggedIn) status = 1;
    } catch (const Error& e) {
      report("system login", e);
    }
    if (loggedIn && reg) {
      try {
        const bool registered = client.ServerLogin(false);
        out << "server login: " << (registered ? "succeeded" : "failed") << "\n";
        if (!registered) status = 1;
      } catch (const Error& e) {
        report("server login", e);
      }
    }
    loop.RunUntil([] { return false; }, 200);  // lets a profile update reach the server
    PrintRequests(out, "login server", world.Login.Requests());
    PrintRequests(out, "application server", world.App.Requests());
    out << "login state: " << client.LoginState() << "\n";
    if (loggedIn) {
      const auto info = client.SessionInfo();
      out << "session: LoginID=" << info->LoginID() << " SessionID=" << info->SessionID() << " AppID=" << info->AppID()
          << "\n"
          << "application server for the session: " << client.AppServerAddress() << ":" << client.AppServerPort()
          << " time-out " << client.AppServerTimeOut() << " ms\n"
          << "translation table: " << client.TranslationTable()->Count() << " phrases\n"
          << "profiles:";
      for (int32_t i = 1; i <= client.Profiles()->Count(); ++i)
        out << " \"" << client.Profiles()->Profile(Variant(i))->ProfileID() << "\"";
      out << "\ncurrent profile: \"" << (client.CurrentProfile() ? client.CurrentProfile()->ProfileID() : "") << "\"\n";
    }
    return status;
  } catch (const Error& e) {
    err << "qorhost login: " << e.Description() << "\n";
    return 1;
  }
}

}  // namespace qor::host
