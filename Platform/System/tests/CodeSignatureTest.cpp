#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Platform/System/CodeSignature.h"
#include "testing/QorTesting.h"

namespace qor::sys {
namespace {

class CodeSignatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Run("openssl genpkey -algorithm ed25519 -out " + folder / "k.pem"));
    ASSERT_TRUE(Run("openssl pkey -in " + folder / "k.pem" + " -pubout -out " + folder / "k.pub"));
    ASSERT_TRUE(Run("openssl genpkey -algorithm ed25519 -out " + folder / "o.pem"));
    ASSERT_TRUE(Run("openssl pkey -in " + folder / "o.pem" + " -pubout -out " + folder / "o.pub"));
    ASSERT_TRUE(Run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout " +
                    folder / "ec.key" + " -out " + folder / "ec.pem" + " -days 1 -subj /CN=x"));
    ASSERT_TRUE(Run("openssl pkey -in " + folder / "ec.key" + " -pubout -out " + folder / "ec.pub"));
    std::ofstream(folder / "installer", std::ios::binary) << "#!/bin/sh\necho new client\n";
    ASSERT_TRUE(Run("openssl pkeyutl -sign -inkey " + folder / "k.pem" + " -rawin -in " + folder / "installer" +
                    " -out " + folder / "installer.sig"));
    std::ifstream in(folder / "installer.sig", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    signature = s.str();
  }
  static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

  test::TempFolder folder;
  std::string signature;
};

TEST_F(CodeSignatureTest, OnlyThePublishersSignatureOfTheSameBytesPasses) {
  std::string why;
  EXPECT_TRUE(VerifyDetachedSignature(folder / "installer", signature, folder / "k.pub", &why)) << why;

  struct Case { const char* what; std::string file, sig, key, reason; };
  std::string flipped = signature;
  flipped[10] ^= 1;
  std::ofstream(folder / "changed", std::ios::binary) << "#!/bin/sh\necho new client!\n";
  std::ofstream(folder / "open.pub", std::ios::binary) << "-----BEGIN PUBLIC KEY-----\nMCowBQYDK2VwAyEA\n";
  const Case cases[] = {
      {"another key", folder / "installer", signature, folder / "o.pub", "the signature does not match the publisher key"},
      {"changed bytes", folder / "changed", signature, folder / "k.pub", "the signature does not match the publisher key"},
      {"changed signature", folder / "installer", flipped, folder / "k.pub", "the signature does not match the publisher key"},
      {"short signature", folder / "installer", signature.substr(0, 63), folder / "k.pub", "the signature is not an Ed25519 signature"},
      {"no signature", folder / "installer", "", folder / "k.pub", "the signature is not an Ed25519 signature"},
      {"no key", folder / "installer", signature, "", "no publisher key is set"},
      {"missing key", folder / "installer", signature, folder / "none.pub", "the publisher key cannot be read"},
      {"private key file", folder / "installer", signature, folder / "k.pem", "the publisher key is no public key"},
      // Read by the first reader alone, which finds no block in them, and by the general one.
      {"key file without a block", folder / "installer", signature, folder / "installer", "the publisher key is no public key"},
      {"block never ended", folder / "installer", signature, folder / "open.pub", "the publisher key is no public key"},
      {"EC key", folder / "installer", signature, folder / "ec.pub", "the publisher key is no Ed25519 key"},
      {"missing file", folder / "none", signature, folder / "k.pub", "the file cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    why.clear();
    EXPECT_FALSE(VerifyDetachedSignature(c.file, c.sig, c.key, &why));
    EXPECT_EQ(why, c.reason);
  }
}

TEST_F(CodeSignatureTest, AKeyFileWithTextAroundItsBlockOrOtherLineBreaksReadsAsTheSameKey) {
  std::ifstream in(folder / "k.pub");
  std::string begin, body, end;
  std::getline(in, begin);
  std::getline(in, body);
  std::getline(in, end);
  ASSERT_EQ(begin, "-----BEGIN PUBLIC KEY-----");
  std::ofstream(folder / "noted.pub") << "the publisher's key\n" << begin << "\n" << body << "\n" << end << "\nend\n";
  std::ofstream(folder / "broken.pub") << begin << "\n" << body.substr(0, 20) << "\n" << body.substr(20) << "\n" << end << "\n";
  // The same block with a header line, which no public key has.
  std::ofstream(folder / "headed.pub") << begin << "\nProc-Type: 4,ENCRYPTED\n\n" << body << "\n" << end << "\n";
  for (const char* key : {"noted.pub", "broken.pub"}) {
    std::string why;
    EXPECT_TRUE(VerifyDetachedSignature(folder / "installer", signature, folder / key, &why)) << key << ": " << why;
  }
  std::string why;
  EXPECT_FALSE(VerifyDetachedSignature(folder / "installer", signature, folder / "headed.pub", &why));
  EXPECT_EQ(why, "the publisher key is no public key");
}

TEST_F(CodeSignatureTest, FileDigestIsSha256InHex) {
  std::ofstream(folder / "abc", std::ios::binary) << "abc";
  EXPECT_EQ(FileSha256(folder / "abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(FileSha256(folder / "none"), "");
}

}  // namespace
}  // namespace qor::sys
