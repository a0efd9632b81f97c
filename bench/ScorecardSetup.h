#pragma once
// A scorecard as its benchmarks start it: an error shown is printed and its form closed, the
// host answers the start-up's profile requests (GetProfiles with `profiles`, the other with an
// empty list), the formats are English and the session holds `units`.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Web/Pellory/Common/frmError.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace bench {

inline std::unique_ptr<qor::pellory::Pellory> NewScorecard(const std::string& profiles, std::vector<std::string> units) {
  using namespace qor;
  using namespace qor::pellory;
  forms::Driver::OnForm<frmError>("frmError", [](frmError& d) {
    std::fprintf(stderr, "error %s: %s at %s\n", d.lblErrNum.Caption().c_str(), d.lblErrStr.Text().c_str(),
                 d.lblErrLoc.Caption().c_str());
    forms::Unload(d);
  });
  auto scorecard = std::make_unique<Pellory>();
  scorecard->Move(0, 0, 1280 * 15, 800 * 15);
  Pellory* sc = scorecard.get();
  sc->Events().ConnectAll([sc, profiles](int id, PLYParams*, const std::string*) {
    std::string xml = id == 3 ? profiles : "", name(Pellory::Requests::Events.Name(id));
    if (id == 3 || id == 4) sc->ReceiveProfileResponse(xml, name);
  });
  QorWebTable trans;
  trans.InitializeNew("TranslationTable", "PhraseCode,PhraseText");
  sc->Initialize(trans);
  std::string language = "EN";
  sc->SetRegionalFormatInfo(language);
  sc->SetSessionBUIDList(units);
  return scorecard;
}

}  // namespace bench
