#include "Host/HostLib/StandIns/StandInAppServer.h"

#include "Framework/QorWebData/QorWebMessage.h"
#include "Framework/QorWebData/QorWebValues.h"

namespace qor::host {

StandInReply StandInAppServer::Answer(const StandInRequest& request, const QorWebMessage&) {
  QorWebMessage m;
  m.SetName(request.Name == "ASRegisterRequest" ? "ASRegisterResponse" : request.Name);
  m.SetVersion("1");
  const bool known = request.Name == "ASRegisterRequest";
  const bool ok = known && request.Version == "1";
  m.Values()->SetValue("ErrorNum", ok ? "0" : "1");
  m.Values()->SetValue("ErrorDesc", ok ? "" : known ? "Unsupported version" : "Unknown request");
  return StandInReply::Text(m.XML());
}

}  // namespace qor::host
