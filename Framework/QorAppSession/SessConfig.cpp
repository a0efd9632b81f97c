/*
 * Maps an application's ini file to typed settings and back. Initialize picks the file, the Read
 * and Write pairs convert between text and structures through Property and SetProperty, and the
 * Edit methods put a dialog between reading and writing. Text that does not convert falls back to
 * a default instead of raising.
 */
#include "Framework/QorAppSession/SessConfig.h"

#include <cctype>

#include "Platform/Runtime/Conversions.h"
#include "Platform/System/Folders.h"

namespace qor {

namespace {

// Limits are applied before CLng, so "99999999999" gives 2147483647 rather than an overflow that
// would end as 0.
int32_t LeadingNumber(const std::string& text) {
  try {
    const double value = Val(text);
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return CLng(value);
  } catch (const Error&) {
    return 0;
  }
}

}  // namespace

// With no slash or backslash allowed, an accepted id cannot lead the file name into another
// folder.
bool SessConfig::IsPlainAppID(const std::string& AppID) {
  if (AppID.empty() || AppID == "." || AppID == "..") return false;
  // The unsigned type matters: isalnum is undefined for negative char values.
  for (unsigned char c : AppID)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

// "Shop1" gives "AppSess_Shop1.ini"; every id that is not plain, such as "../x", shares
// "AppSess_.ini".
std::string SessConfig::FileNameFor(const std::string& AppID) {
  return "AppSess_" + (IsPlainAppID(AppID) ? AppID : std::string()) + ".ini";
}

void SessConfig::Initialize(const std::string& AppID) {
  appID_ = AppID;
  ini_.Initialize(sys::CSIDL_PERSONAL, kFolder, FileNameFor(AppID));
}

std::string SessConfig::Property(const std::string& Key, const std::string& Default) const {
  return ini_.Property(Key, kSection, Default);
}

void SessConfig::SetProperty(const std::string& Key, const std::string& Value) { ini_.SetProperty(Key, kSection, Value); }

bool SessConfig::ReadFlag(const std::string& text, bool fallback) {
  try {
    return CBool(Variant(text));
  } catch (const Error&) {
    return fallback;
  }
}

LoginServerSettings SessConfig::ReadLoginServer(const std::string& defaultTimeOut) const {
  LoginServerSettings s;
  s.Address = Property("Address");
  s.Port = LeadingNumber(Property("Port"));
  s.TimeOut = LeadingNumber(Property("TimeOut", defaultTimeOut));
  s.UseASServerForLogin = ReadFlag(Property("UseASServerForLogin", "1"), true);
  return s;
}

// Without withUseAS the stored "UseASServerForLogin" stays as it was.
void SessConfig::WriteLoginServer(const LoginServerSettings& settings, bool withUseAS) {
  SetProperty("Address", settings.Address);
  SetProperty("Port", std::to_string(settings.Port));
  SetProperty("TimeOut", std::to_string(settings.TimeOut));
  if (withUseAS) SetProperty("UseASServerForLogin", settings.UseASServerForLogin ? "1" : "0");
}

LoginDialogChoices SessConfig::ReadLoginChoices() const {
  LoginDialogChoices c;
  c.LoginID = Property("LoginID");
  c.ShowDetails = ReadFlag(Property("ShowDetails", "False"), false);
  c.AskForProfile = ReadFlag(Property("AskForProfile", "False"), false);
  return c;
}

void SessConfig::WriteLoginChoices(const LoginDialogChoices& choices) {
  SetProperty("LoginID", choices.LoginID);
  SetProperty("ShowDetails", choices.ShowDetails ? "True" : "False");
  SetProperty("AskForProfile", choices.AskForProfile ? "True" : "False");
}

// The dialog works on a local copy, so declining it leaves the file untouched.
bool SessConfig::EditLoginServer(const ServerDialog& dialog) {
  LoginServerSettings settings = ReadLoginServer("10000");
  if (!dialog(settings)) return false;
  WriteLoginServer(settings, true);
  return true;
}

// The dialog is skipped only when an address and a nonzero port are stored and force is false; an
// address with port 0 still asks.
bool SessConfig::EnsureLoginServer(bool force, const ServerDialog& dialog) {
  const LoginServerSettings settings = ReadLoginServer("10000");
  if (!settings.Address.empty() && settings.Port != 0 && !force) return true;
  return EditLoginServer(dialog);
}

// Returns whether the dialog was accepted, even if it changed nothing.
bool SessConfig::EditLoginChoices(const LoginDialog& dialog) {
  LoginDialogChoices choices = ReadLoginChoices();
  if (!dialog(choices)) return false;
  WriteLoginChoices(choices);
  return true;
}

}  // namespace qor
