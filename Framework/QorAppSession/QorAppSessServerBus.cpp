// QorAppSessServer: what it answers while its message bus is away (QorAppSessServer.h).

#include "Framework/QorAppSession/QorAppSessServer.h"

#include <map>
#include <utility>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppSession/QorAppSessErrors.h"
#include "Framework/QorAppSession/QorAppSessMessages.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"

namespace qor {

namespace {

// Message qoraserrLoginNoLogin ("Did not receive a reply from the login server: %0%.") in the
// language of the client's locale, for a request the bus cannot carry now.
std::string BusAwayText(int32_t locale) {
  return modASMsg::SubstituteText(AppSessMessages::Text(SessionErrorMessageId(qoraserrLoginNoLogin),
                                                        AppSessMessages::LanguageOf(static_cast<uint32_t>(locale))),
                                  {Variant("the message bus is not available")});
}

}  // namespace

void QorAppSessServer::RefuseForBus(const ClientRef& client, const std::string& requestName, const std::string& version,
                                    int32_t locale) {
  static const std::map<std::string, std::pair<std::string, std::string>> kAnswers = {
      {"ASRegisterRequest", {"ASRegisterResponse", "ErrorNum"}},
      {"ASLoginRequest", {"ASLoginResponse", "ErrorNumber"}},
      {"ASValidateClientRequest", {"ASValidateClientResponse", "ErrorNumber"}},
      {"ASPasswordChangeRequest", {"ASPasswordChangeResponse", "ErrorNumber"}},
  };
  const auto it = kAnswers.find(requestName);
  if (it == kAnswers.end()) return;  // a kind the login server does not answer either
  ++refusedForBus_;
  QorWebMessage answer;
  answer.SetName(it->second.first);
  answer.SetVersion(version);
  answer.Values()->SetValue(it->second.second, std::to_string(qoraserrLoginNoLogin));
  answer.Values()->SetValue("ErrorDesc", BusAwayText(locale));
  // The connection stays: the client may ask again once the bus is back.
  client->Send(Variant(answer.XML()), "");
}

}  // namespace qor
