#pragma once
// StandInLoginServer: the login server of the session library's login road, on loopback.
// Without a script it answers as a working login server would:
//   "ASValidateClientRequest"  -> "ASValidateClientResponse", version ValidationVersion,
//                                 "ErrorNumber" 0, "ClientAvailable" and "InterfaceAvailable"
//   "ASLoginRequest"           -> "ASLoginResponse": 0 with "DaysToExpirePassword", a new
//                                 "SessionID", "Port" (AppServerPort), the table
//                                 "TranslationTable", the message "SessionInfo" and the
//                                 user's profiles; 7721 "KGSError-132" for an unknown user or
//                                 a wrong password; 7722 while the user must change the
//                                 password and sent no "NewPassword" (one sent is taken)
//   "ASPasswordChangeRequest"  -> "ASPasswordChangeResponse": 0, or 7721 "KGSError-132" for a
//                                 wrong old password, 7730 "KGSError-130" for an unchanged one
//   "ASProfilesUpdate"         -> no reply; the user's profiles become the ones sent
//   "ASDownloadClientRequest"  -> the installer's bytes and its signature tagged "Signature",
//                                 or "ErrorNumber" 1 "No client is available" without one
// Anything else is answered with "ErrorNumber" 1 "Unknown request".

#include <cstdint>
#include <map>
#include <string>

#include "Host/HostLib/StandIns/StandInServer.h"

namespace qor::host {

class StandInLoginServer : public StandInServer {
 public:
  struct User {
    std::string Password;
    bool MustChange = false;
    int32_t DaysToExpire = 0;
    int32_t UserUID = 1;
    std::string ProfilesXML;  // "WebProfiles"; empty: the reply carries no profiles
  };

  StandInLoginServer();

  // A user the server knows (replaces one of the same login id). The first user "kbrandt"
  // (password "secret", UID 20017, profiles "Default" and "Map view") is there from the start.
  void SetUser(const std::string& loginID, User user);
  User GetUser(const std::string& loginID) const;
  void SetValidationVersion(std::string version);
  void SetClientAvailable(bool available);
  void SetInterfaceAvailable(bool available);
  void SetAppServerPort(int32_t port);
  // The installer the download sends, and its detached signature.
  void SetInstaller(std::string bytes, std::string signature);

 protected:
  StandInReply Answer(const StandInRequest& request, const QorWebMessage& message) override;

 private:
  StandInReply Login(const StandInRequest& request);
  StandInReply ChangePassword(const StandInRequest& request);
  void UpdateProfiles(const StandInRequest& request, const QorWebMessage& message);

  std::map<std::string, User> users_;
  std::map<std::string, std::string> sessions_;  // SessionID -> LoginID
  std::string version_ = "1";
  bool clientAvailable_ = false;
  bool interfaceAvailable_ = true;
  int32_t appServerPort_ = 7020;
  std::string installer_;
  std::string signature_;
  int32_t nextSession_ = 1;
};

}  // namespace qor::host
