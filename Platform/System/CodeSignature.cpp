#include "Platform/System/CodeSignature.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::sys {

namespace {

bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// The key of a file whose first PEM block is exactly an Ed25519 public key: "PUBLIC KEY", no
// header lines, and the 44 bytes of its SubjectPublicKeyInfo (a fixed prefix and the 32 key
// bytes), which the general reader reads as the same key. Nothing for any other file, which
// the general reader then reads: it sets up every decoder the library has for the file's
// form first, which costs hundreds of times what this does. noBlock tells a file without any
// "-----BEGIN " line, in which the general reader, which looks for the same lines, finds no key
// either.
EVP_PKEY* ReadPlainEd25519Key(FILE* file, bool& noBlock) {
  static const unsigned char kPrefix[12] = {0x30, 0x2a, 0x30, 0x05, 0x06, 0x03, 0x2b, 0x65, 0x70, 0x03, 0x21, 0x00};
  char* name = nullptr;
  char* header = nullptr;
  unsigned char* der = nullptr;
  long length = 0;
  EVP_PKEY* key = nullptr;
  const bool read = PEM_read(file, &name, &header, &der, &length) == 1;
  noBlock = !read && ERR_GET_LIB(ERR_peek_last_error()) == ERR_LIB_PEM &&
            ERR_GET_REASON(ERR_peek_last_error()) == PEM_R_NO_START_LINE;
  if (read && std::strcmp(name, "PUBLIC KEY") == 0 && header[0] == '\0' && length == 44 &&
      std::memcmp(der, kPrefix, sizeof kPrefix) == 0) {
    key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, der + sizeof kPrefix, 32);
  }
  OPENSSL_free(name);
  OPENSSL_free(header);
  OPENSSL_free(der);
  return key;
}

}  // namespace

bool VerifyDetachedSignature(const std::string& filePath, const std::string& signature,
                             const std::string& publicKeyFile, std::string* why) {
  if (publicKeyFile.empty()) return Fail(why, "no publisher key is set");
  std::unique_ptr<FILE, int (*)(FILE*)> keyFile(std::fopen(publicKeyFile.c_str(), "rb"), &std::fclose);
  if (!keyFile) return Fail(why, "the publisher key cannot be read");
  bool noBlock = false;
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(ReadPlainEd25519Key(keyFile.get(), noBlock), &EVP_PKEY_free);
  if (!key) {
    ERR_clear_error();  // what the first reading left is no answer of the general one
    if (!noBlock) {
      std::rewind(keyFile.get());
      key.reset(PEM_read_PUBKEY(keyFile.get(), nullptr, nullptr, nullptr));
    }
  }
  if (!key) return Fail(why, "the publisher key is no public key");
  if (EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return Fail(why, "the publisher key is no Ed25519 key");
  if (signature.size() != 64) return Fail(why, "the signature is not an Ed25519 signature");
  std::string data;
  try {
    data = TextFile::ReadAllBytes(filePath);
  } catch (const Error&) {
    return Fail(why, "the file cannot be read");
  }
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return Fail(why, "the signature check cannot start");
  const int ok = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                                  reinterpret_cast<const unsigned char*>(data.data()), data.size());
  if (ok != 1) return Fail(why, "the signature does not match the publisher key");
  return true;
}

std::string FileSha256(const std::string& filePath) {
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return {};
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    if (EVP_DigestUpdate(ctx.get(), buffer, static_cast<size_t>(in.gcount())) != 1) return {};
    if (in.eof()) break;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out.push_back(hex[digest[i] >> 4]);
    out.push_back(hex[digest[i] & 15]);
  }
  return out;
}

}  // namespace qor::sys
