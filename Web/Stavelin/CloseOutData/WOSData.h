#pragma once
// WOSData: the data of one close-out: the work order's tables as the close-out loaded them and
// as working copies, each change marking its row ("Action", "OriginalState"), the saved
// close-outs of the board's life, the event times, the signal measures and survey questions
// the business unit requires, and the questions the close-out windows ask.
//
// Row marks. "Action": "" as loaded; "+" added in this close-out (or a planned device
// confirmed), deleting it removes the row; "-" deleted, the row stays; "*" a device or code
// added again in place of a row marked "-"; "#" on a job task added here (on arrival in
// "Equipment" a planned device, moved to "OriginalState" at load); "Y"/"C" a code task
// confirmed or not; "&" a job task changed; ">" is no mark. "OriginalState": "#" a planned
// device, "N" a device added here, a login stamp on a job task added here.
//
// The current table of a name is its working copy when it has one, else the loaded table.
// Rows are numbered from 1. Steps the close-out lets fail are skipped one by one; where a
// member raises, its line says so.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Runtime/Collection.h"
#include "Web/Stavelin/CloseOutData/IWOSFieldList.h"
#include "Web/Stavelin/CloseOutData/IWOSListScreen.h"
#include "Web/Stavelin/CloseOutData/WOSNameValue.h"
#include "Web/Stavelin/CloseOutData/WOSWorkOrderList.h"
#include "Web/Stavelin/CloseOutData/WOSignalMeasure.h"

namespace qor::kit {
class ControlContext;
}

namespace qor::stavelin {

class SurveyInvocation;
struct SVParams;

// Dialog actions of UpdateTransaction.
enum WOSAction : int32_t { WOSAdd = 0, WOSChange = 1, WOSDelete = 2 };

class WOSData {
 public:
  // Context: the clock ("today") and the dispatcher's login; none reads the platform clock
  // and an empty login.
  explicit WOSData(std::shared_ptr<const kit::ControlContext> Context = nullptr);
  ~WOSData();

  // --- loading --------------------------------------------------------------------------
  // Loads one close-out: the master data, the board's work-order table (row 1 the order; read,
  // never changed), the ten detail tables, the status code ("CP", "XO", "ND"), the business
  // unit's prerequisites and its "AllowDuplicateProcCode". A saved close-out of the same order
  // is restored. Fails (and ends there) on a missing table or a work order without a readable
  // "Workorderuid"; the steps after the tables are in place skip their failures.
  void Initialize(const std::shared_ptr<QorWebData>& MasterData, const std::shared_ptr<QorWebTable>& WorkOrderTable,
                  const std::shared_ptr<QorWebTable>& Equipment, const std::shared_ptr<QorWebTable>& Material,
                  const std::shared_ptr<QorWebTable>& ExpectedMaterial, const std::shared_ptr<QorWebTable>& Payments,
                  const std::shared_ptr<QorWebTable>& Services, const std::shared_ptr<QorWebTable>& Comments,
                  const std::shared_ptr<QorWebTable>& ProcessingCodes, const std::shared_ptr<QorWebTable>& Survey,
                  const std::shared_ptr<QorWebTable>& SignalMeasure, const std::shared_ptr<QorWebTable>& Task,
                  const std::string& StatusCode, const WOSTexts& ProcTableColl, bool AllowDuplicateProcCode);
  // The master data (the object itself).
  const std::shared_ptr<QorWebData>& MasterData() const { return masterData_; }
  // "0", then each outlet of the equipment and then the services once, in order of appearance.
  const WOSTexts& OutletList() const { return outletList_; }

  // --- tables ---------------------------------------------------------------------------
  // The working copy of the name, else the loaded table; nullptr when neither holds it.
  std::shared_ptr<QorWebTable> FindRightTable(const std::string& TableName) const;
  std::shared_ptr<QorWebTable> GetTable(const std::string& TableName) const { return FindRightTable(TableName); }
  // The working copy of the name, made from the loaded table on first use (a name neither
  // holds gets an empty copy).
  std::shared_ptr<QorWebTable> GetWorkingTable(const std::string& TableName) { return WorkingTable(TableName); }
  // The current table's row count; a name neither holds raises 424.
  int32_t GetCount(const std::string& TableName) const;
  // Writes a column of the working work-order row; not recorded as changed; failures passed over.
  void UpdateWO(const std::string& FieldName, const std::string& Value);

  // --- master lookups and row policies (fallbacks when a table, row or column is missing) --
  std::string GetPaymentCategory(const std::string& PaymentType) const;   // "1"
  std::string GetMaterialCategory(const std::string& MaterialClass) const; // "1"
  std::string GetMaterialUnits(const std::string& MaterialClass) const;    // ""
  bool GetEquipmentRequired(const std::string& EquipType) const;           // false; "1" requires a serial
  // "Enabled" of the "RemoteSignalMeasure" option as a 16-bit number other than 0; raises
  // when the table, the row or a number is missing.
  bool IsRemoteSignalMeasure() const;
  bool NoManualEntry(int32_t RowIndex) const;                // false
  bool IsOriginalMeasure(int32_t RowIndex) const;            // false
  bool IsOriginalSurvey(int32_t RowIndex) const;             // false
  bool DonotAllowPaymentChange(int32_t RowIndex) const;      // true
  bool DonotAllowMaterialEdit(int32_t RowIndex) const;       // false
  bool DonotAllowMaterialTypeEdit(int32_t RowIndex) const;   // false
  bool DoNotAllowSignalEdit(int32_t RowIndex) const;         // false (the master "SignalMeasure")

  // --- changes --------------------------------------------------------------------------
  // Ticking a row of "Tasks" ("Y"/"C") or of a planned device ("+" / "-").
  void UpdateStatus(const std::string& TableName, int32_t RowIndex, bool Ticked);
  // A confirmed dialog: Action 0 add, 1 change row RowIndex, 2 delete it; KeyFields are the
  // screen's key columns. False when refused as a duplicate (nothing changed).
  bool UpdateTransaction(const std::string& TableName, const WOSNameValues& Values, int32_t Action,
                         int32_t RowIndex, const std::vector<std::string>& KeyFields);
  // Whether a job-task row may be deleted ("Action" "#" or empty; a missing row reads empty).
  bool EnableDeleteForJobTask(const std::string& TableName, int32_t RowIndex);
  // Deletes a code row with every code that depended on it; raises when the row cannot be taken.
  void DeleteRow(const std::string& TableName, int32_t RowIndex);
  // True when another code lists this row's code among its prerequisites.
  bool ProcChildExists(const std::string& TableName, int32_t RowIndex) const;
  // The reason code of a description for the status, one for the job type winning; "" when none.
  std::string GetReasonCode(const std::string& JobStatus, const std::string& JobType,
                            const std::string& ReasonDesc) const;
  // --- outlets (the outlet numbers compared as exact texts) ------------------------------
  // Services of outlet Source merged into Target (counts added, a copy where Target lacks the
  // service); a service that came on Source keeps its row with "InstallCnt" "0", one added here
  // leaves. False when a step failed (the others still ran).
  bool MoveService(const std::string& Source, const std::string& Target);
  // The services of the two outlets trade places; marks and counts stay.
  bool SwapService(const std::string& First, const std::string& Second);
  // The equipment of Source onto Target and the signal measures refreshed. False, nothing
  // changed, when the two outlets' items together would pass "MaxEquipmentCount" (outlet "0"
  // of an outside subscriber system takes any number) or a count would overflow.
  bool MoveEquipment(const std::string& Source, const std::string& Target);
  // The equipment of the two outlets trade places; an outlet "0" takes part only while it holds
  // at most "MaxEquipmentCount" items. False, nothing changed, when refused.
  bool SwapEquipment(const std::string& First, const std::string& Second);
  // Whether MoveEquipment or SwapEquipment would take the outlets' equipment now (nothing
  // changed), so a move of services and equipment together can be refused before it starts.
  bool EquipmentMoveFits(const std::string& Source, const std::string& Target) const;
  bool EquipmentSwapFits(const std::string& First, const std::string& Second) const;

  // --- reset, save and submit ---------------------------------------------------------
  // Throws away the changes of one activity: for a list with information the screen's
  // work-order columns go back to their loaded values; any other table reads again as loaded
  // (and the signal measures follow "Equipment" and "SignalMeasure"). Failures passed over.
  void ResetTable(const std::string& TableName, const IWOSListScreen* Screen);
  // ResetTable for every activity (anything with tableName() and ListScreen()), in order.
  template <class Activities>
  void ResetAll(const Activities& List) {
    for (const auto& activity : List) ResetTable(activity->tableName(), activity->ListScreen().get());
  }
  // Keeps the close-out for a later close-out of the same work order (a copy of every working
  // table, the changed-column list itself); a saved entry of the order is replaced. "" when
  // saved; an order without a readable "WorkorderUID" is not saved and the error's text is
  // returned; else the text of the last step that failed.
  std::string SaveData();
  // Fills the status-update record: the working order's columns by name (letter case aside;
  // a column the record lacks or cannot take is passed over), JOBSTATUS the kind, SubStatus
  // empty, and each child table's XML (its working copy, else as loaded when it came with
  // rows). Always "".
  std::string SendStatusUpdate(const std::string& Kind, SVParams& Params) const;

  // --- event times ----------------------------------------------------------------------
  // Turns the working order's minute counts into date-times on the close-out's day, deriving
  // what was not reported; with Prefill the actual times and durations on the screen's Fields
  // are filled in and recorded as changed. Never raises.
  void calculateDateTime(const std::string& Kind, const IWOSFieldList& Fields, bool Prefill);
  // The upper-cased work-order columns the close-out changed (shared with a saved entry).
  const WOSTexts& ChangedFields() const { return *changedFields_; }

  // --- questions of the windows and rules ----------------------------------------------
  int32_t TaskConfirmRecIdx() const;             // first "Tasks" row waiting ("C"); 0 none
  int32_t EquipRecIdx() const;                   // first planned device not acted on; 0 none
  int32_t EquipToBeDeletedFirstRow() const;      // place among the "=" rows of the first "*"; 0
  bool EquipToBeDeleted() const;
  bool EquipRowToBeDeleted(int32_t RowIndex) const;
  bool EquipmentRequired(int32_t RowIndex) const;  // "EquipIDRequired" "1"
  // Items on the outlet, leaving out removed ones and untouched ones that came with the order.
  int32_t GetEquipOutletCount(int32_t OutletNum) const;
  // True when the money received covers the order's amount in FieldName; an unreadable
  // payment leaves it not met.
  bool CheckTotalPayment(const std::string& FieldName) const;
  // The payments' total for display: the regional number with the currency symbol.
  std::string CalculateMoneyReceived() const;
  // Whether a comment may be changed: EditMode 1 for "FE", 2 for "MO" (then no delete).
  bool AllowCommentEdit(int32_t RowIndex, int16_t& EditMode) const;
  bool CheckComment(const std::string& CommentType) const;
  // "T~100": a code row of that type and code exists.
  bool CodeRowExists(const std::string& TypeAndCode) const;

 private:
  friend struct WOSDataPeer;  // the tests' view of the stores

  // Loading.
  void MarkPlannedEquipment();
  void LoadProcessingCodes(QorWebTable& Codes);
  void LoadSurvey(QorWebTable& Survey);
  void ConvertEventTimes();
  void LoadParameters();
  void BuildCodeTableNames();
  void BuildOutletList();
  void RestoreSaved(const std::shared_ptr<WOSWorkOrder>& Saved);
  std::shared_ptr<QorWebTable> Loaded(const std::string& TableName) const;

  // Working copies and rows.
  std::shared_ptr<QorWebTable> WorkingTable(const std::string& TableName);
  void WriteValues(const WOSNameValues& Values, QorWebRow& Row);
  bool NeedsDuplicateCheck(const std::string& TableName) const;
  std::string EffectiveScheduleDate(const std::string& ScheduleDate) const;
  bool AddEquipment(const WOSNameValues& Values, QorWebTable& Table);
  bool ModifyEquipment(const WOSNameValues& Values, QorWebTable& Table, int32_t RowIndex);
  void DeleteEquipment(const WOSNameValues& Values, QorWebTable& Table, int32_t RowIndex);
  int32_t FindEquipmentRow(const WOSNameValues& Values, QorWebTable& Table) const;
  bool FindDuplicateEquipment(const std::string& OutletNum, const std::string& EquipmentType,
                              const std::string& EquipmentID, int32_t RowIndex, QorWebTable& Table,
                              std::shared_ptr<QorWebRow>& Twin) const;
  void FillEquipmentType(QorWebRow& Row) const;
  std::string RemotelyMeasurable(const std::string& EquipType) const;
  bool AddJobTask(const WOSNameValues& Values, QorWebTable& Table);
  bool DeleteJobTask(QorWebTable& Table, int32_t RowIndex);
  std::string NewTaskStamp() const;
  bool CheckDuplicateRow(const std::vector<std::string>& KeyFields, const WOSNameValues& Values, QorWebTable& Table,
                         bool& Removed, int32_t& RemovedIndex, int32_t EditedIndex) const;
  bool EquipmentIDExists(const WOSNameValues& Values, QorWebTable& Table) const;
  void AddChangedField(const std::string& Name);

  // Codes.
  std::string PrerequisiteList(QorWebRow& Code) const;
  bool PrerequisitePresent(const std::string& Entry) const;
  void RemoveOrphanedCodes();
  void CodeTablesInUse(WOSTexts& Names) const;

  // Signal measures.
  void RefreshSignalMeasures();
  void AddRequiredMeasures(const std::string& WorkorderID, QorWebRow& Requirement,
                           Collection<std::shared_ptr<WOSignalMeasure>>& Candidates) const;
  void GenerateSignalMeasures(const Collection<std::shared_ptr<WOSignalMeasure>>& Candidates);
  bool ServiceCategoryMatches(QorWebRow& EquipmentType, const WOSignalMeasure& Candidate) const;
  void CreateSignalMeasure(const WOSignalMeasure& Candidate, const std::string& OutletNum,
                           const std::string& LocationName, QorWebRow& Row) const;
  std::shared_ptr<QorWebRow> IsExistingSignalMeasure(QorWebRow& Row, QorWebTable* Table) const;
  void MergeGeneratedMeasures();
  void AlignSignalMeasures();

  // Survey requirements.
  void LoadSurveyRequirements(QorWebTable& Survey);
  bool SkipSurveyRequirements(const std::string& JobStatus) const;
  using RequirementRows = std::vector<std::shared_ptr<QorWebRow>>;
  void LoadSurveyJob(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                     const std::string& JobClass) const;
  void LoadSurveyService(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                         const std::string& JobClass) const;
  void LoadSurveyQuotaGroup(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                            const std::string& JobClass) const;
  void LoadSurveyProcessingCode(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                                const std::string& JobClass) const;
  void AddRequiredSurveyQuestions(const RequirementRows& Rows, QorWebTable& Questions, QorWebTable& Survey) const;

  // Outlets: the current table's rows on an outlet; the business unit's parameters.
  std::vector<std::shared_ptr<QorWebRow>> RowsOnOutlet(QorWebTable& Table, const std::string& OutletNum) const;
  std::string GetSMSType() const;          // "EXTSMS" when missing
  float GetMaxEquipmentCount() const;      // 0 when missing or no number
  void MergeService(QorWebTable& Working, QorWebRow& Source, const std::string& Target, bool& Failed);
  void ClearMovedService(QorWebTable& Working, QorWebRow& Source, const std::string& SourceOutlet, bool& Failed);

  // Money: the stored amounts' total; false when a payment cannot be read.
  bool MoneyReceived(double& Total) const;
  std::shared_ptr<QorWebTable> MasterTable(const std::string& TableName) const;
  std::shared_ptr<QorWebRow> WorkRow() const;  // row 1 of the working "WO"
  Date Today() const;

  std::shared_ptr<const kit::ControlContext> context_;
  std::shared_ptr<WOSTexts> changedFields_;
  std::shared_ptr<QorWebData> masterData_;
  // The fifteen loaded tables by name, the same objects for the whole life.
  Collection<std::shared_ptr<QorWebTable>> tables_;
  std::shared_ptr<QorWebTable> workOrderAtStart_;
  WOSTables loadedTables_;
  std::shared_ptr<WOSTables> changedTables_;
  WOSTexts codeTableNames_;
  WOSTexts procTableColl_;
  WOSTexts parameters_;
  WOSWorkOrderList savedWorkOrders_;
  bool allowDuplicateProcCode_ = false;
  WOSTexts outletList_;
  std::shared_ptr<QorWebTable> generatedSignalMeasures_;
};

}  // namespace qor::stavelin
