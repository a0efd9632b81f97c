#pragma once
// The platform's code-signature check, for programs fetched from a server: a detached
// Ed25519 signature over a file's bytes, checked against a publisher's public key (a PEM
// file). Nothing is trusted without a key: a missing or unreadable key, a key of another
// kind, a signature of the wrong length or one that does not match all answer false.

#include <string>

namespace qor::sys {

// True when signature is the publisher's Ed25519 signature of the file's bytes. why (when
// given) receives the reason of a false answer.
bool VerifyDetachedSignature(const std::string& filePath, const std::string& signature,
                             const std::string& publicKeyFile, std::string* why = nullptr);

// The SHA-256 digest of the file's bytes as 64 lower-case hexadecimal digits; "" when the
// file cannot be read.
std::string FileSha256(const std::string& filePath);

}  // namespace qor::sys
