#pragma once
// cAGVController: the one controller behind the entry control Ashgrove. It asks the host for
// master data, waits for the screen configuration and the master data (in either order),
// starts in a fixed order, routes every answer the host passes to ReceiveMessage, and puts
// the entry form into one of its three modes (FormMode 0 new, 1 edit, 2 view only). It
// reaches the form's controls through the control (its owner). Spread over files by what
// they do: cAGVController.cpp (life cycle, start-up, answers, regional formats),
// cAGVControllerForm.cpp (filling and resetting the form, its combos, captions and modes),
// cAGVControllerToolbar.cpp (the toolbar, the work site and the search's requests),
// cAGVControllerDetail.cpp (the detail lists and the configured work-order fields),
// cAGVControllerSubmit.cpp (the checks, the submit and its answer, the form's marks).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dom/Node.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Ashgrove/EntryControl/Ready.h"
#include "Web/Ashgrove/EntryControl/cConfigFiles.h"
#include "Web/Ashgrove/EntryControl/cData.h"
#include "Web/Ashgrove/EntryControl/cNavigate.h"
#include "Web/Ashgrove/EntryControl/cParams.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"
#include "Web/Ashgrove/Screens/cDialogHelper.h"
#include "Web/Ashgrove/Screens/cFrame.h"

namespace qor {
class QorTranslator;
class QorWebData;
class QorWebMessage;
class QorWebRow;
class QorWebTable;
class Error;
}  // namespace qor

namespace qor::kit {
class CComboSearch;
}  // namespace qor::kit

namespace qor::forms {
class ComboBox;
}  // namespace qor::forms

namespace qor::ashgrove {

class Ashgrove;

class cAGVController {
 public:
  // Made by the control (its owner), whose form the controller fills; ProgramFolder: where
  // AGVSchemas.xml ships.
  cAGVController(Ashgrove& Owner, std::string ProgramFolder);
  ~cAGVController();
  cAGVController(const cAGVController&) = delete;
  cAGVController& operator=(const cAGVController&) = delete;

  // 0 new, 1 editing a received work order, 2 view only.
  int32_t FormMode = 0;
  std::shared_ptr<const QorTranslator> Translator;

  // --- start-up and answers ---
  // Raises "MasterData", then StateChanged(1, "").
  void Initialize();
  void ReceiveMessage(Variant& data, int32_t DataType, const std::string& Tag);
  Ready& Readiness() { return ready_; }
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  const std::shared_ptr<QorWebData>& WorkOrderData() const { return workOrderData_; }
  const std::shared_ptr<QorWebData>& EmptyWorkOrder() const { return emptyWorkOrder_; }
  cData& Data() { return data_; }
  cConfigFiles& ConfigFiles() { return config_; }
  cFrame& Frame() { return frame_; }
  cDefinitions& Definitions() { return *definitions_; }
  cDialogHelper& DialogHelper() { return *dialogHelper_; }
  // The record dialogs and the definitions editor the controller works with (a test's
  // doubles); given before the start-up, which initializes them.
  void UseDialogHelper(std::shared_ptr<cDialogHelper> Helper) { dialogHelper_ = std::move(Helper); }
  void UseDefinitions(std::shared_ptr<cDefinitions> Definitions);
  cNavigate& Navigate() { return navigate_; }
  const std::string& CurrentWorkOrderID() const { return currentWO_; }
  bool MasterDataChangedFlag() const { return mdChanged_; }

  // --- the form (cAGVControllerForm.cpp) ---
  void Refresh();
  void ResetForNewWorkOrder();
  void InitializeWO();
  void FillWorkOrder(QorWebRow& Row);
  void EnableToolButton(const std::string& Key, bool Enabled);
  void LoadComboWS(const std::string& PlantAreaType);
  void ClearWorkSiteFields();

  // --- toolbar and work site (cAGVControllerToolbar.cpp) ---
  // A toolbar button other than "Submit"; an error goes back to the toolbar's handler.
  void ToolClick(const std::string& Key);
  void ShowDefn(const DialogOwner& Owner);
  void SelectWorkSite();
  void cbClicked();
  void WSClick();
  // Row: a master "WorkSite" row, or (FromWorkOrder) the received work order's row.
  void WSSelected(QorWebRow& Row, bool FromWorkOrder);
  void mDefn_WSSelected(const std::string& WorkSite);
  void mDefn_PutMasterData(const std::string& Buid, const std::string& TableNames, const std::string& WebDataXML,
                           const std::string& Action, const std::string& Version);
  // The search's first request, from the entry form's due date, job type, job class and
  // work site; the search form opens with the answer.
  void ShowWorkOrderSearch();
  void mNavigate_EditWorkOrder(cParams& Params);
  void mNavigate_GetWorkOrderList(cParams& Params);

  // --- detail lists (cAGVControllerDetail.cpp) ---
  void TabStripClick(const std::string& ScreenType, const std::string& ScreenName);
  // Mode 0 add, 1 edit, 2 delete; ItemTag the row's position (0 for a new row).
  void OpenDetailItemEditor(int32_t Mode, int32_t ItemTag, const DialogOwner& Owner);
  void DeleteSelectedItems();
  void ResetCurrentScreen();
  void AcceptValue();
  // The screen named Name; a null node when the configuration has none.
  dom::Node GetScreen(const std::string& Name) const;
  // Copies the fields of the configured "WorkOrder" screens into Target by name; a name
  // that is no field of the request, or one that says who asks, raises from
  // "GetWOFields()".
  void GetWOFields(cParams& Target);

  // --- submit (cAGVControllerSubmit.cpp) ---
  // True when the "NewWorkOrder" request was raised.
  bool SubmitWorkOrder();
  void ShowSubmitted(const std::string& WorkOrderID);
  void UpdateLocationMarks();

  // --- events, in this order ---
  Event<bool> ResetInitialLoad;
  Event<cParams&> PostRequest;
  Event<int32_t, const std::string&> StateChanged;

 private:
  void StartController();
  void GetRegionalFormats();
  void UpdateMasterData(QorWebMessage& message);
  void ReportAnswerError(const Variant& data, const Error& e);
  void Post(const std::string& RequestName);
  // cAGVControllerForm.cpp
  void LoadComboBox();
  void TranslateFormCaptions();
  void SetFormEditable(bool Enable);
  void SelectFirstTab();
  void FillCombo(forms::ComboBox& combo, const std::string& table, const std::string& sortColumn,
                 const std::function<std::string(QorWebRow&)>& entry);
  void KeepMarkedRows(const std::string& table);
  std::string T(const std::string& key) const;
  // cAGVControllerToolbar.cpp
  void ShowAbout();
  void ReloadWorkOrder();
  void SetWorkSiteChoiceVisible(bool Visible);
  void ShowWorkSiteFields(QorWebRow& Row);
  // cAGVControllerSubmit.cpp
  bool HasInputError();
  bool CheckCoordinate(const std::string& Value, const std::string& FieldKey);
  void ShowModeStatus();
  cParams NewWorkOrderRequest();

  Ashgrove& owner_;
  cNavigate navigate_;
  std::shared_ptr<QorWebData> masterData_;
  cConfigFiles config_;
  std::shared_ptr<cDialogHelper> dialogHelper_ = std::make_shared<cDialogHelper>();
  cData data_;
  cFrame frame_;
  Ready ready_;
  std::shared_ptr<cDefinitions> definitions_;
  ScopedConnection defnWS_;
  ScopedConnection defnPut_;
  std::shared_ptr<QorWebData> workOrderData_;
  std::shared_ptr<QorWebData> emptyWorkOrder_;
  std::string currentWO_;
  bool mdChanged_ = false;
  std::vector<std::shared_ptr<kit::CComboSearch>> searches_;
};

}  // namespace qor::ashgrove
