#pragma once
// cNavigate: the work-order search between the controller and the search form. It keeps
// the latest "WorkOrderList" request and its result table, opens the search form with the
// request's filters and the results when the readiness object reports the answer, turns a
// new search of the form into GetWorkOrderList and a chosen row into EditWorkOrder (a
// record with the row's MatchWorkOrderUID). It raises no request itself.

#include <memory>
#include <string>

#include "Platform/Runtime/Event.h"
#include "Web/Ashgrove/EntryControl/DialogOwner.h"
#include "Web/Ashgrove/EntryControl/cParams.h"
#include "Web/Ashgrove/Screens/ICallBack.h"
#include "Web/Ashgrove/Screens/frmWOList.h"

namespace qor {
class QorTranslator;
class QorWebData;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class ControlContext;
class Picker;
}  // namespace qor::kit

namespace qor::ashgrove {

class Ready;

class cNavigate : public ICallBack {
 public:
  cNavigate();
  ~cNavigate() override;
  cNavigate(const cNavigate&) = delete;
  cNavigate& operator=(const cNavigate&) = delete;

  // The latest search request: the filters the form shows when it opens.
  void SetLatestParams(std::shared_ptr<cParams> Params) { latest_ = std::move(Params); }
  const std::shared_ptr<cParams>& LatestParams() const { return latest_; }
  // The found work orders of the last "AGVWOListResponse".
  void SetWOListResult(std::shared_ptr<QorWebTable> List) { woList_ = std::move(List); }
  const std::shared_ptr<QorWebTable>& WOListResult() const { return woList_; }

  // Keeps the master data (the pick lists), the translator and the owner, shows the results
  // on the readiness object's WOListReady; the list's dates take the regional patterns the
  // control's context holds when they are shown.
  void Initialize(std::shared_ptr<QorWebData> MasterData, Ready& Readiness,
                  std::shared_ptr<const QorTranslator> Translator, DialogOwner Owner,
                  const kit::ControlContext& Context);
  void Terminate();
  // The form's new search: fills Params from the form's filters, raises GetWorkOrderList.
  void WorkOrderOK(cParams& Params) override;
  frmWOList& SearchForm() { return *form_; }

  Event<cParams&> EditWorkOrder;
  Event<cParams&> GetWorkOrderList;

 private:
  void mReady_WOListReady();
  void mSearch_EditWO(forms::ListItem& Item);
  void RestoreFilters();
  void ReloadPicker(kit::Picker& Picker, const std::string& Filter);

  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
  DialogOwner owner_;
  const kit::ControlContext* context_ = nullptr;
  std::shared_ptr<QorWebTable> woList_;
  std::shared_ptr<cParams> latest_;
  std::unique_ptr<frmWOList> form_;
  ScopedConnection readyLink_;
};

}  // namespace qor::ashgrove
