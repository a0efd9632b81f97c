#include "Platform/System/CodeSignature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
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

}  // namespace

bool VerifyDetachedSignature(const std::string& filePath, const std::string& signature,
                             const std::string& publicKeyFile, std::string* why) {
  if (publicKeyFile.empty()) return Fail(why, "no publisher key is set");
  std::unique_ptr<FILE, int (*)(FILE*)> keyFile(std::fopen(publicKeyFile.c_str(), "rb"), &std::fclose);
  if (!keyFile) return Fail(why, "the publisher key cannot be read");
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(PEM_read_PUBKEY(keyFile.get(), nullptr, nullptr, nullptr),
                                                       &EVP_PKEY_free);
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
