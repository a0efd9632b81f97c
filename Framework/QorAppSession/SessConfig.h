#pragma once
// SessConfig: the session settings file of one application, "AppSess_<AppID>.ini" in the
// folder "BKHApps" of the user's documents folder, section "Default". The application id
// enters the file name only when it is a plain identifier (letters, digits, ".", "-", "_",
// not "." or ".."); any other id, and the empty one, give "AppSess_.ini", so an id taken from
// a message can never name a file outside the folder.

#include <cstdint>
#include <functional>
#include <string>

#include "Framework/QorAppSession/IniFile.h"

namespace qor {

// The login server's connection settings as the file keeps them.
struct LoginServerSettings {
  std::string Address;
  int32_t Port = 0;
  int32_t TimeOut = 0;  // milliseconds
  bool UseASServerForLogin = true;
};

// The login dialog's remembered choices.
struct LoginDialogChoices {
  std::string LoginID;
  bool ShowDetails = false;
  bool AskForProfile = false;
};

class SessConfig {
 public:
  static constexpr const char* kFolder = "BKHApps";
  static constexpr const char* kSection = "Default";

  // Whether an application id may enter the file name.
  static bool IsPlainAppID(const std::string& AppID);
  // "AppSess_" + the id (when plain) + ".ini".
  static std::string FileNameFor(const std::string& AppID);

  // The application id given to Initialize.
  const std::string& AppID() const { return appID_; }
  // Binds the object to the file of that id and makes the folder when it is missing.
  void Initialize(const std::string& AppID);
  // The key's value, or Default when the key is missing or empty.
  std::string Property(const std::string& Key, const std::string& Default = {}) const;
  // Writes the key.
  void SetProperty(const std::string& Key, const std::string& Value);
  // The file's path.
  const std::string& Path() const { return ini_.Path(); }

  // "Address" (default ""), "Port" (leading number, default 0), "TimeOut" (leading number of
  // the value, or of defaultTimeOut when missing), "UseASServerForLogin" (Boolean text,
  // default "1"; an unreadable text counts as True).
  LoginServerSettings ReadLoginServer(const std::string& defaultTimeOut = {}) const;
  // Writes "Address", "Port" and "TimeOut" as decimal text and, when withUseAS,
  // "UseASServerForLogin" as "1" or "0".
  void WriteLoginServer(const LoginServerSettings& settings, bool withUseAS = true);
  // "LoginID" (default ""), "ShowDetails" and "AskForProfile" (default "False").
  LoginDialogChoices ReadLoginChoices() const;
  // Writes "LoginID", then "ShowDetails" and "AskForProfile" as "True" or "False".
  void WriteLoginChoices(const LoginDialogChoices& choices);

  // The server dialog's edit of the login server's settings (ChangeConfiguration): reads them
  // (time-out default "10000"), lets dialog change them, and writes all four when it answers
  // true; nothing is written when it answers false.
  using ServerDialog = std::function<bool(LoginServerSettings&)>;
  bool EditLoginServer(const ServerDialog& dialog);
  // EnsureLoginServerSettings: true without asking when an address and a port other than 0 are
  // stored and force is false; otherwise EditLoginServer.
  bool EnsureLoginServer(bool force, const ServerDialog& dialog);
  // ShowLoginDialog's part of the file: the remembered choices go into the dialog, and when it
  // answers true the "LoginID", "ShowDetails" and "AskForProfile" it leaves are written.
  using LoginDialog = std::function<bool(LoginDialogChoices&)>;
  bool EditLoginChoices(const LoginDialog& dialog);

  // Flag text as the file holds it: "1", "0", "True", "False" in any case, numbers (not 0 is
  // true); anything else gives fallback.
  static bool ReadFlag(const std::string& text, bool fallback);

 private:
  std::string appID_;
  IniFile ini_;
};

}  // namespace qor
