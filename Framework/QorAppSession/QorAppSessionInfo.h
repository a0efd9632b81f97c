#pragma once
// QorAppSessionInfo: the record of one user session. Every value lives in the session
// message (a QorWebMessage kept by reference, not copied); the record reads them by name.
// The password is never written into the message: a host reading the session information
// cannot find it there.
//
// Reading a value of a record that was not filled raises 424 (object required); a value the
// message does not hold reads as "".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Variant.h"

namespace qor {

class QorAppProtClient;
class QorWebMessage;

class QorAppSessionInfo : public Object {
 public:
  std::string TypeName() const override { return "QorAppSessionInfo"; }

  std::string AppID() const { return Value("AppID"); }
  std::string SessionID() const { return Value("SessionID"); }
  std::string LoginID() const { return Value("LoginID"); }
  std::string FirstName() const { return Value("FirstName"); }
  std::string LastName() const { return Value("LastName"); }
  // "UserUID" as a 32-bit whole number; an empty or non-numeric text raises 13.
  int32_t UserUID() const;
  std::string EnterpriseID() const { return Value("EnterpriseID"); }
  std::string OperatorID() const { return Value("OperatorID"); }
  std::string Language() const { return Value("Language"); }
  std::string TZ() const { return Value("TZ"); }
  std::string DST() const { return Value("DST"); }
  std::string BUID() const { return Value("BUID"); }
  // "BUIDUnionList" and "PrivilegeList" split on "|" (empty elements kept; "" gives none).
  std::vector<std::string> BUIDList() const;
  std::vector<std::string> PrivilegeList() const;
  // The connection the session talks over (none until one is given).
  std::shared_ptr<QorAppProtClient> Client() const { return client_; }
  // The session message itself (not a copy).
  std::shared_ptr<QorWebMessage> Export() const;
  // "Password" of the message; always "", since InitSession drops a password the message held.
  std::string Password() const { return Value("Password"); }
  bool IsInitialized() const { return initialized_; }

  // For the library: takes the message (dropping any "Password" value), keeps client when
  // given, writes "SessionID" and "AppID" when not empty, and marks the record filled.
  void InitSession(std::shared_ptr<QorWebMessage> SessionMsg, const std::string& SessionID = {},
                   const std::string& AppID = {}, std::shared_ptr<QorAppProtClient> Client = nullptr);
  void SetClient(std::shared_ptr<QorAppProtClient> Client) { client_ = std::move(Client); }

  // The value of any name of the session message.
  std::string Value(const std::string& name) const;

 private:
  std::shared_ptr<QorWebMessage> message_;
  std::shared_ptr<QorAppProtClient> client_;
  bool initialized_ = false;
};

}  // namespace qor
