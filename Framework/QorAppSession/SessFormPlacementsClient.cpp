// QorAppSessClient's saved window placements, on the current profile; a change goes to the
// login server through UpdateProfiles.
#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/SessFormPlacements.h"

namespace qor {

void QorAppSessClient::SaveFormInfo(forms::Form& FormObj) {
  SessFormPlacements::SaveFormInfo(CurrentProfile_, FormObj, [this] { UpdateProfiles(); });
}

void QorAppSessClient::LoadFormInfo(forms::Form& FormObj) {
  SessFormPlacements::LoadFormInfo(CurrentProfile_, FormObj, [this] { UpdateProfiles(); });
}

}  // namespace qor
