#pragma once
// cAGVController: the one controller behind the entry control Ashgrove. It asks the host for
// master data, waits for the screen configuration and the master data (in either order),
// starts in a fixed order, routes every answer the host passes to ReceiveMessage, and puts
// the entry form into one of its three modes (FormMode 0 new, 1 edit, 2 view only). It
// reaches the form's controls through the control (its owner). Spread over files by what
// they do: cAGVController.cpp (life cycle, start-up, answers, regional formats),
// cAGVControllerForm.cpp (filling and resetting the form, its combos, captions and modes),
// cAGVControllerNext.cpp (the toolbar, work-site, detail-list, submit and search
// operations the form's handlers call, whose work comes with later pieces).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Variant.h"
#include "Web/Ashgrove/EntryControl/Ready.h"
#include "Web/Ashgrove/EntryControl/cConfigFiles.h"
#include "Web/Ashgrove/EntryControl/cData.h"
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

// The work-order search (its operations come with the search).
class cNavigate {
 public:
  // Keeps what the search needs; the search itself is not built yet.
  void Initialize(std::shared_ptr<QorWebData> MasterData, Ready& Readiness,
                  std::shared_ptr<const QorTranslator> Translator);
  // The found work orders of the last "AGVWOListResponse".
  void SetWOListResult(std::shared_ptr<QorWebTable> List) { woList_ = std::move(List); }
  const std::shared_ptr<QorWebTable>& WOListResult() const { return woList_; }
  void Terminate();

 private:
  std::shared_ptr<QorWebData> masterData_;
  std::shared_ptr<const QorTranslator> translator_;
  std::shared_ptr<QorWebTable> woList_;
};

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
  cDefinitions& Definitions() { return definitions_; }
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

  // --- operations whose work comes with later pieces (cAGVControllerNext.cpp) ---
  void cbClicked();
  void WSSelected(QorWebRow& Row, bool FromWorkOrder);
  void ShowSubmitted(const std::string& WorkOrderID);
  void SelectWorkSite();
  void WSClick();
  void ToolClick(const std::string& Key);
  bool SubmitWorkOrder();
  void TabStripClick(const std::string& ScreenType, const std::string& ScreenName);
  void AcceptValue();
  void OpenDetailItemEditor(int32_t Mode, int32_t ItemTag);
  void DeleteSelectedItems();
  void ResetCurrentScreen();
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

  Ashgrove& owner_;
  cNavigate navigate_;
  std::shared_ptr<QorWebData> masterData_;
  cConfigFiles config_;
  cDialogHelper dialogHelper_;
  cData data_;
  cFrame frame_;
  Ready ready_;
  cDefinitions definitions_;
  std::shared_ptr<QorWebData> workOrderData_;
  std::shared_ptr<QorWebData> emptyWorkOrder_;
  std::string currentWO_;
  bool mdChanged_ = false;
  std::vector<std::shared_ptr<kit::CComboSearch>> searches_;
};

}  // namespace qor::ashgrove
