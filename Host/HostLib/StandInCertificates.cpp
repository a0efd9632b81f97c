/*
 * Makes short-lived keys and certificates for a local TLS server and for signing bytes, by running
 * the openssl command line tool in a temporary folder of its own. The constructor makes the whole
 * set in one chain, because later commands read the files earlier ones wrote. After that,
 * ServerTls only hands out paths into the folder, and signing runs openssl again on files there.
 * The paths are good only while the object lives, since its destructor removes the folder.
 */
#include "Host/HostLib/StandInCertificates.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Platform/Runtime/Error.h"

extern char** environ;

namespace qor::host {

namespace {

// Runs openssl with the arguments (no shell), its output to a log file; false when it fails.
bool OpenSsl(const std::string& folder, std::vector<std::string> args) {
  args.insert(args.begin(), "openssl");
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change between here and the
  // spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string log = folder + "/openssl.log";
  // Descriptor 1 goes to the log first and 2 is then copied from it, so errors land there too;
  // O_APPEND keeps the output of earlier commands.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  // A signal can interrupt the wait before the child has ended, so EINTR waits again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

StandInCertificates::StandInCertificates() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "qorstandin-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in tmpl, so the folder's path is read from tmpl
  // afterwards.
  if (!mkdtemp(tmpl.data())) Raise(err::PathFileAccessError, "StandInCertificates", "Cannot make a key folder");
  folder_ = tmpl;
  const std::string f = folder_ + "/";
  std::ofstream(f + "ext.cnf") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
  // -nodes leaves the private keys unencrypted, so openssl never stops to ask for a passphrase.
  const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  auto with = [&](std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  // The authority comes first because it signs the server's request; && stops at the first command
  // that fails.
  const bool ok =
      OpenSsl(folder_, with({"req", "-x509"}, with(ec, {"-keyout", f + "ca.key", "-out", Authority(), "-days", "2",
                                                        "-subj", "/CN=QorStandInAuthority"}))) &&
      OpenSsl(folder_, with({"req"}, with(ec, {"-keyout", f + "server.key", "-out", f + "server.csr", "-subj", "/CN=localhost"}))) &&
      OpenSsl(folder_, {"x509", "-req", "-in", f + "server.csr", "-CA", Authority(), "-CAkey", f + "ca.key",
                        "-CAcreateserial", "-out", f + "server.pem", "-days", "2", "-extfile", f + "ext.cnf"}) &&
      OpenSsl(folder_, {"genpkey", "-algorithm", "ed25519", "-out", f + "publisher.key"}) &&
      OpenSsl(folder_, {"pkey", "-in", f + "publisher.key", "-pubout", "-out", PublisherKey()}) &&
      OpenSsl(folder_, {"genpkey", "-algorithm", "ed25519", "-out", f + "other.key"});
  if (!ok) {
    // The log is read before its folder goes. A constructor that raises gets no destructor call,
    // so the folder is removed here.
    const std::string why = ReadAll(f + "openssl.log");
    std::filesystem::remove_all(folder_);
    Raise(err::PathFileAccessError, "StandInCertificates", "openssl could not make the test keys: " + why);
  }
}

StandInCertificates::~StandInCertificates() {
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

net::TlsConfig StandInCertificates::ServerTls() const {
  net::TlsConfig c;
  c.Certificate = folder_ + "/server.pem";
  c.Key = folder_ + "/server.key";
  return c;
}

std::string StandInCertificates::Sign(const std::string& bytes) const { return SignWith(folder_ + "/publisher.key", bytes); }

std::string StandInCertificates::SignWithOtherKey(const std::string& bytes) const {
  return SignWith(folder_ + "/other.key", bytes);
}

std::string StandInCertificates::SignWith(const std::string& key, const std::string& bytes) const {
  const std::string in = folder_ + "/tosign.bin";
  const std::string out = folder_ + "/signature.bin";
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before
  // openssl reads them. Both file names are fixed, so signings on one object must not overlap.
  std::ofstream(in, std::ios::binary) << bytes;
  if (!OpenSsl(folder_, {"pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", in, "-out", out}))
    Raise(err::PathFileAccessError, "StandInCertificates", "openssl could not sign: " + ReadAll(folder_ + "/openssl.log"));
  return ReadAll(out);
}

}  // namespace qor::host
