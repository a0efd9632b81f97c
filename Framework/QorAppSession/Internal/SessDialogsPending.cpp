// Placeholders for the session client's members that the server and login dialogs define.
// This file goes when those are built: until then a call raises 438.
#include "Framework/QorAppSession/QorAppSessClient.h"

namespace qor {

bool QorAppSessClient::EnsureLoginServerSettings(bool) {
  Raise(err::ObjectDoesNotSupport, kAppSessionSource, "EnsureLoginServerSettings is not built yet");
}

bool QorAppSessClient::ShowLoginDialog(std::string&, std::string&, std::string&, bool&, const gfx::Picture&) {
  Raise(err::ObjectDoesNotSupport, kAppSessionSource, "ShowLoginDialog is not built yet");
}

}  // namespace qor
