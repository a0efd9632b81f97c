// Stavelin: the toolbar's go-to buttons: select a technician's row by login, or find a work
// order in the pool and the routes and select it alone.
#include <memory>
#include <string>

#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/DispatchActions/GoToWOFilter.h"
#include "Web/Stavelin/DispatchActions/frmGotoTech.h"
#include "Web/Stavelin/DispatchActions/frmGotoWO.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/Stavelin.h"

namespace qor::stavelin {

// Both handlers move the boards' selection to something named in a dialog. GotoTech_Click looks
// the login up in the complete technician list, although the dialog is given only the technicians
// the filter last let through. GoToWO_Click alternates between its dialog and FindByFilter until a
// work order is found or the dialog is left without ok. FindByFilter also hands back the list that
// held the match, and that decides which board gets the selection.
void Stavelin::GotoTech_Click() {
  EndQuietlyOnError([&] {
    std::shared_ptr<FSRList> techs = Need(Filter_).LastFilteredFsrs();
    std::shared_ptr<Translate> translator = Translator();
    const std::string login = Need(mGotoTech).GotoTech(techs, translator);
    if (!login.empty()) gantScheds1_.SetSelectedFSR(Need(mFSRList).Find(login));
  });
}

std::shared_ptr<Workorder> Stavelin::FindByFilter(const GoToWOFilter& f, std::shared_ptr<FSR>& route) {
  auto search = [&f](FSR& r) {
    return r.GetWO(f.WorkOrderID(), f.AccountNo(), f.SMSJobNo(), f.Address(), f.City(), f.FirstName(), f.LastName(),
                   f.Telephone());
  };
  // route is set before each search, so on a hit it already names the list that holds the order.
  // Without a pool list it is null here and the search starts with the technicians.
  route = mPoolList;
  if (mPoolList)
    if (auto wo = search(*mPoolList)) return wo;
  for (const auto& tech : Need(mFSRList)) {
    route = tech;
    if (auto wo = search(*tech)) return wo;
  }
  route = nullptr;
  return nullptr;
}

void Stavelin::GoToWO_Click() {
  EndQuietlyOnError([&] {
    std::string message;
    // Filter and message outlive the loop: after a miss the dialog opens again with the same
    // filter object and the error text.
    auto filter = std::make_shared<GoToWOFilter>();
    std::shared_ptr<Translate> translator = Translator();
    for (;;) {
      bool ok = false;
      Need(mGotoWO).GoToWO(message, filter, translator, ok);
      if (!ok) return;
      std::shared_ptr<FSR> route;
      std::shared_ptr<Workorder> found = FindByFilter(*filter, route);
      if (found) {
        auto alone = std::make_shared<WorkOrders>();
        alone->Add(found);
        // One board gets the single order and the other an empty list, so an earlier selection
        // cannot remain beside it.
        if (route == mPoolList) {
          poolScheds1_.SetSelectedWOs(alone);
          gantScheds1_.SetSelectedWOs(std::make_shared<WorkOrders>());
        } else {
          gantScheds1_.SetSelectedWOs(alone);
          gantScheds1_.SetSelectedFSR(mFSRList->Find(found->FSRLoginID()));
          poolScheds1_.SetSelectedWOs(std::make_shared<WorkOrders>());
        }
        return;
      }
      message = translator ? translator->Phrase("SV-GoToWOErrMsg", " ERROR: No workorder matched.")
                           : std::string(" ERROR: No workorder matched.");
    }
  });
}

}  // namespace qor::stavelin
