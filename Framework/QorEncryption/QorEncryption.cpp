#include "Framework/QorEncryption/QorEncryption.h"

#include <cstdio>
#include <vector>

#include "Framework/QorEncryption/Internal/Cipher.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Strings.h"
#include "Platform/System/Registry.h"
#include "Platform/System/SystemError.h"

namespace qor {

namespace {

// The key security codes were made under before it became a setting; the setting's default.
constexpr const char* kBuiltInTokenKey = "AmberHollow";
constexpr std::string_view kAccountMarker = " ID=ACCOUNTID";
constexpr std::string_view kPaymentMarker = " ID=PAYMENTID";

bool IsUpperHexDigit(const std::string& c) {
  return c.size() == 1 && ((c[0] >= '0' && c[0] <= '9') || (c[0] >= 'A' && c[0] <= 'F'));
}

// The text's characters, each as its own UTF-8 text.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> chars;
  const int32_t n = Len(text);
  chars.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) chars.push_back(Mid(text, i, 1));
  return chars;
}

std::string Today() {
  const Date today = Clock::Today();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", Year(today), Month(today), Day(today));
  return text;
}

// The text of a marked field: from the second character up to the first "<" (the first
// character is the ">" that closes the marked tag). False when the piece has no "<", or
// starts with one (a marker not followed by the end of its tag), which leaves it as it is.
bool FieldValue(const std::string& piece, std::string& value, int32_t& lt) {
  lt = InStr(piece, "<");
  if (lt <= 1) return false;
  value = Mid(piece, 2, lt - 2);
  return true;
}

}  // namespace

std::string QorEncryption::TokenKey() {
  sys::HKey key = 0;
  if (sys::Registry::OpenKeyEx(sys::HKEY_LOCAL_MACHINE, kSettingsKey, sys::KEY_QUERY_VALUE, &key) != 0)
    return kBuiltInTokenKey;
  std::string value(256, '\0');
  uint32_t size = static_cast<uint32_t>(value.size());
  uint32_t type = 0;
  int32_t e = sys::Registry::QueryValueEx(key, kTokenKeyValue, &type, reinterpret_cast<uint8_t*>(value.data()), &size);
  if (e == sys::ERROR_MORE_DATA) {
    value.resize(size);
    e = sys::Registry::QueryValueEx(key, kTokenKeyValue, &type, reinterpret_cast<uint8_t*>(value.data()), &size);
  }
  sys::Registry::CloseKey(key);
  if (e != 0 || (type != sys::REG_SZ && type != sys::REG_EXPAND_SZ)) return kBuiltInTokenKey;
  value.resize(size);
  if (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

std::string QorEncryption::EncryptString(const std::string& textToEncrypt, const std::string& password) const {
  Cipher cipher(password);
  std::string out;
  out.reserve(2 * textToEncrypt.size() + 2);
  uint8_t checksum = 0;
  char pair[3];
  for (char ch : textToEncrypt) {
    const auto b = static_cast<uint8_t>(ch);
    checksum ^= b;
    std::snprintf(pair, sizeof pair, "%02X", cipher.Encrypt(b));
    out += pair;
  }
  std::snprintf(pair, sizeof pair, "%02X", cipher.Encrypt(checksum));
  return out + pair;
}

bool QorEncryption::DecryptHex(const std::string& text, const std::string& key, std::string& clear) {
  const std::vector<std::string> chars = Characters(text);
  if (chars.size() < 2 || chars.size() % 2 != 0) return false;
  const size_t pairs = chars.size() / 2 - 1;
  for (size_t i = 0; i < 2 * pairs; ++i)
    if (!IsUpperHexDigit(chars[i])) return false;
  Cipher cipher(key);
  clear.clear();
  uint8_t checksum = 0;
  for (size_t i = 0; i < pairs; ++i) {
    const auto b = static_cast<uint8_t>(std::stoi(chars[2 * i] + chars[2 * i + 1], nullptr, 16));
    const uint8_t p = cipher.Decrypt(b);
    checksum ^= p;
    clear.push_back(static_cast<char>(p));
  }
  // The checksum pair reads as the platform reads "&H" and the pair: letters in either case,
  // and only its leading hexadecimal digits count.
  const auto last = static_cast<uint8_t>(static_cast<int32_t>(Val("&H" + chars[2 * pairs] + chars[2 * pairs + 1])));
  return cipher.Decrypt(last) == checksum;
}

bool QorEncryption::IsEncrypted(const std::string& textToDecrypt, const std::string& password) const {
  std::string clear;
  return DecryptHex(textToDecrypt, password, clear);
}

std::string QorEncryption::DecryptMasked(const std::string& textToDecrypt, const std::string& password,
                                         bool creditCardMode) const {
  std::string s;
  if (!DecryptHex(textToDecrypt, password, s)) return textToDecrypt;
  const int32_t length = Len(s);
  if (creditCardMode && length == 19) {
    if (Left(s, 1) == "3") return std::string(11, 'X') + Mid(s, 12, 4) + "XXXX";
    return std::string(12, 'X') + Mid(s, 13, 4) + "XXX";
  }
  if (length > 4) return std::string(static_cast<size_t>(std::min(length - 4, 20)), 'X') + Right(s, 4);
  const auto kept = static_cast<int32_t>(RoundHalfEven(length / 2.0));
  return std::string(static_cast<size_t>(length - kept), 'X') + Right(s, kept);
}

bool QorEncryption::GateOpen(const std::string& securityCode) {
  std::string date;
  return DecryptHex(securityCode, TokenKey(), date) && date == Today();
}

std::string QorEncryption::DecryptString(const std::string& textToDecrypt, const std::string& password,
                                         const std::string& securityCode) const {
  if (!GateOpen(securityCode)) return DecryptMasked(textToDecrypt, password, false);
  std::string clear;
  return DecryptHex(textToDecrypt, password, clear) ? clear : textToDecrypt;
}

std::string QorEncryption::DecryptPassword(const std::string& textToDecrypt, const std::string& password,
                                           const std::string& securityCode) const {
  if (!GateOpen(securityCode)) return {};
  std::string clear;
  return DecryptHex(textToDecrypt, password, clear) ? clear : textToDecrypt;
}

std::string QorEncryption::DecryptPaymentFields(const std::string& part, const std::string& account,
                                                const std::string& securityCode) const {
  if (part.empty()) return part;
  std::vector<std::string> pieces = Split(part, kPaymentMarker);
  for (size_t i = 1; i < pieces.size(); ++i) {
    std::string value;
    int32_t lt = 0;
    if (!FieldValue(pieces[i], value, lt) || !IsEncrypted(value, account)) continue;
    // The clear (or masked) value goes into HTML, so it is escaped there.
    pieces[i] = Left(pieces[i], 1) + HtmlEscape(DecryptString(value, account, securityCode)) + Mid(pieces[i], lt);
  }
  return Join(pieces, "");
}

std::string QorEncryption::DecryptHTML(const std::string& sHTML, const std::string& securityCode) const {
  if (sHTML.empty()) return sHTML;
  std::vector<std::string> parts = Split(sHTML, kAccountMarker);
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string account;
    int32_t lt = 0;
    if (FieldValue(parts[i], account, lt)) parts[i] = DecryptPaymentFields(parts[i], account, securityCode);
  }
  return Join(parts, "");
}

Variant QorEncryption::ASPDecryptHTML(const Variant& varHTML, const Variant& varSecurityCode) const {
  auto text = [](const Variant& v) { return v.IsNull() || v.IsEmpty() || v.IsMissing() ? std::string() : CStr(v); };
  return Variant(DecryptHTML(text(varHTML), text(varSecurityCode)));
}

}  // namespace qor
