#pragma once
// The session library's numbered errors and the states its login procedures move through.
// The numbers are the object-error base plus 0xA01 .. 0xA1x and 0xA63; the text of a number
// is message 1000 + (offset - 0xA00) of the library's message table (QorAppSessMessages.h).
// Raising goes through modASMsg::RaiseSessionError.

#include <cstdint>

#include "Platform/Runtime/Error.h"

namespace qor {

// The source every error of the library carries.
inline constexpr const char* kAppSessionSource = "QorAppSessionLib";

enum QorAppSessErrorEnum : int32_t {
  qoraserrNotInitialized = ObjectErrorBase + 0xA01,
  qoraserrAlreadyConnected = ObjectErrorBase + 0xA02,
  qoraserrInvalidInterfaces = ObjectErrorBase + 0xA03,
  qoraserrLoginBadAddr = ObjectErrorBase + 0xA04,
  qoraserrLoginBadLogin = ObjectErrorBase + 0xA05,
  qoraserrLoginNoConnect = ObjectErrorBase + 0xA06,
  qoraserrLoginNoValidate = ObjectErrorBase + 0xA07,
  qoraserrLoginValidationFailed = ObjectErrorBase + 0xA08,
  qoraserrLoginBadPassword = ObjectErrorBase + 0xA09,
  qoraserrLoginInvalidLoginVersion = ObjectErrorBase + 0xA0A,
  qoraserrLoginInvalidIntfVersion = ObjectErrorBase + 0xA0B,
  qoraserrLoginNoLogin = ObjectErrorBase + 0xA0C,
  qoraserrLoginLoginFailed = ObjectErrorBase + 0xA0D,
  qoraserrLoginNoTranslate = ObjectErrorBase + 0xA0E,
  qoraserrLoginNoSessionInfo = ObjectErrorBase + 0xA0F,
  qoraserrLoginNoConnectAS = ObjectErrorBase + 0xA10,
  qoraserrLoginNoRegister = ObjectErrorBase + 0xA11,
  qoraserrLoginRegisterFailed = ObjectErrorBase + 0xA12,
  qoraserrLoginSessionRequired = ObjectErrorBase + 0xA13,
  qoraserrLoginTooManyUsers = ObjectErrorBase + 0xA14,
  qoraserrPasswordChangeFailed = ObjectErrorBase + 0xA15,
  // Ours: a folder that could not be offered as a read-only network share; a password that
  // would have gone over a connection without TLS; a client installer refused (no TLS, no
  // signature, a signature that does not verify against the publisher key).
  qoraserrShareFailed = ObjectErrorBase + 0xA16,
  qoraserrLoginNotSecure = ObjectErrorBase + 0xA17,
  qoraserrDownloadRefused = ObjectErrorBase + 0xA18,
  qoraserrLoginNoSystem = ObjectErrorBase + 0xA63,
  // VersionInfo read before a file's version block was read ("Not Inited").
  qoraserrVersionNotInited = -1,
};

// The session client's login state.
enum QorAppSessLoginState : int32_t {
  qoraslsNotLoggedIn = 0,
  qoraslsSystemLogin = 1,  // logged in with the login server
  qoraslsServerLogin = 2,  // also registered with the application server
};

// The states of the login road and of the server login, numbered as the class keeps them.
enum QorAppSessRoadState : int32_t {
  lsValidateClient = 0,
  lsCheckClientDownload = 1,
  lsCheckValidKGSInterface = 2,
  lsCheckValidInterface = 3,
  lsGetLoginInfo = 4,
  lsFailed = 5,
  lsAttemptConnectKGS = 6,
  lsAttemptLogin = 7,
  lsChangePassword = 8,
  lsGetTranslation = 9,
  lsGetProfile = 10,
  lsGetSessionInfo = 11,
  lsAttemptConnectServer = 12,
  lsAttemptRegister = 13,
  lsFinish = 14,
};

// The message id of an error number (1000 + offset - 0xA00); 1000 for a number that is not
// the library's.
int32_t SessionErrorMessageId(int32_t number);

}  // namespace qor
