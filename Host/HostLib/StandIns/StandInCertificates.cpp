#include "Host/HostLib/StandIns/StandInCertificates.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/TextFile.h"
#include "Platform/System/Folders.h"
#include "Platform/System/ProgramStart.h"

namespace qor::host {

namespace {

// Runs openssl with the arguments; false when it fails, why then holds what it said.
bool OpenSsl(std::vector<std::string> args, std::string& why) {
  args.insert(args.begin(), "openssl");
  const sys::ProgramRun run = sys::RunProgram(args);
  if (run.started && run.status == 0) return true;
  why = run.output;
  return false;
}

}  // namespace

StandInCertificates::StandInCertificates() {
  folder_ = sys::Folders::MakeTempFolder("qorstandin-");
  if (folder_.empty()) Raise(err::PathFileAccessError, "StandInCertificates", "Cannot make a key folder");
  const std::string f = folder_ + "/";
  std::ofstream(f + "ext.cnf") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n";
  const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
  auto with = [&](std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  std::string why;
  const bool ok =
      OpenSsl(with({"req", "-x509"}, with(ec, {"-keyout", f + "ca.key", "-out", Authority(), "-days", "2", "-subj",
                                               "/CN=QorStandInAuthority"})),
              why) &&
      OpenSsl(with({"req"},
                   with(ec, {"-keyout", f + "server.key", "-out", f + "server.csr", "-subj", "/CN=localhost"})),
              why) &&
      OpenSsl({"x509", "-req", "-in", f + "server.csr", "-CA", Authority(), "-CAkey", f + "ca.key", "-CAcreateserial",
               "-out", f + "server.pem", "-days", "2", "-extfile", f + "ext.cnf"},
              why) &&
      OpenSsl({"genpkey", "-algorithm", "ed25519", "-out", f + "publisher.key"}, why) &&
      OpenSsl({"pkey", "-in", f + "publisher.key", "-pubout", "-out", PublisherKey()}, why) &&
      OpenSsl({"genpkey", "-algorithm", "ed25519", "-out", f + "other.key"}, why);
  if (!ok) {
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
  std::ofstream(in, std::ios::binary) << bytes;
  std::string why;
  if (!OpenSsl({"pkeyutl", "-sign", "-inkey", key, "-rawin", "-in", in, "-out", out}, why))
    Raise(err::PathFileAccessError, "StandInCertificates", "openssl could not sign: " + why);
  return TextFile::ReadAllBytes(out);
}

}  // namespace qor::host
