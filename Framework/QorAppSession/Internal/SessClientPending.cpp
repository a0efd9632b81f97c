// Placeholders for the session client's members that the login road and the profile updates
// define. This file goes when those are built: until then a call raises 438.
#include "Framework/QorAppSession/QorAppSessClient.h"

namespace qor {

bool QorAppSessClient::SystemLogin(bool, const std::string&, const std::string&, const std::string&, const QorAppInfo*,
                                   const std::string&, const gfx::Picture&, std::string&, std::string&, std::string&,
                                   int32_t&, int32_t&) {
  Raise(err::ObjectDoesNotSupport, kAppSessionSource, "SystemLogin is not built yet");
}

void QorAppSessClient::mProfiles_ProfileAdded(const std::shared_ptr<QorWebProfile>&) {}
void QorAppSessClient::mProfiles_ProfileRemoved(const std::shared_ptr<QorWebProfile>&) {}

}  // namespace qor
