#include "Web/Marrowby/TimeOff/PTOController.h"

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/MasterDataController.h"
#include "Web/Marrowby/MasterData/modFormats.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"

namespace qor::marrowby {

namespace {

const std::string kRequestFields[12] = {"UserUID",     "RequestedDate", "RequestedTime", "PTOType",
                                 "PTOStartDate", "PTOEndDate",   "PTOStartTime",  "PTOEndTime",
                                 "PTOReason",   "PTOStatus",     "PTOSubStatus",  "PTOComment"};

// The table of that name in the document, or none.
std::shared_ptr<QorWebTable> TimeOffTable(QorWebData& Data, const std::string& Name) {
  return Data.Exists(Name) ? Data.Table(Variant(Name)) : nullptr;
}

// A failure shown as "<head><number>-<description>".
void ShowNumbered(const std::string& Head, const Error& e) {
  forms::MsgBox(Head + std::to_string(e.Number()) + "-" + e.Description(), forms::vbOKOnly);
}

}  // namespace

std::string PTOController::FieldOf(QorWebRow& Row, const char* Name) { return Row.Field(Variant(Name)); }

PTOController::PTOController() : userTree_(std::make_shared<MemberSet>()) {}

PTOController::~PTOController() = default;

void PTOController::Initialize(MasterDataController& Store) {
  store_ = &Store;
  const std::shared_ptr<QorWebData>& data = Store.Tables();
  auto bind = [&](const char* name) { return data ? TimeOffTable(*data, name) : nullptr; };
  PTOPolicy = bind("PTOPolicy");
  UserPTORequest = bind("UserPTORequest");
  PTOStatus = bind("PTOStatus");
  UserPTO = bind("UserPTO");
  if (UserPTO) UserPTOCopy = UserPTO->Clone();
}

std::string PTOController::TodayText() const { return Today.empty() ? modFormats::FormatIsoDate(Clock::Today()) : Today; }

// --- row helpers ---------------------------------------------------------------------------------

void PTOController::Add(QorWebTable& Table, const std::string& RowText) { Table.AddRow(Variant(RowText)); }

void PTOController::Remove(QorWebTable& Table, std::string KeyColumns, std::string KeyValues) {
  if (KeyValues.find('~') != std::string::npos) {
    KeyColumns = Replace(KeyColumns, "~", ",");
    KeyValues = Replace(KeyValues, "~", ",");
  }
  const std::shared_ptr<QorWebRows> found = Table.FindwClause(KeyColumns, KeyValues);
  if (found && found->Count() >= 1) Table.RemoveRow(found->Row(1)->Index());
}

// --- host requests -------------------------------------------------------------------------------

bool PTOController::UpdatePTOPolicy(CalParams& Params, QorWebRow& Row, const std::string& Action) {
  QorWebData change;
  const std::string name = PTOPolicy ? PTOPolicy->Name() : std::string("PTOPolicy");
  std::shared_ptr<QorWebTable> table = change.AddTable(name, PTOPolicy ? PTOPolicy->RawHead() : std::string());
  table->AddRow(Variant(Row.RawText()));
  Params.Action = Action == "-" ? "-" : "#";
  Params.TableNames = Variant(name);
  Params.ResultXML = change.XML();
  PutMasterData.Raise(Params);
  Variant answer(Params.ResultXML);
  if (CheckError(answer, "PutMasterData-PTO")) return false;
  if (Params.ResultXML.empty()) return true;
  auto document = std::make_shared<QorWebData>();
  document->LoadXMLString(Params.ResultXML);
  Variant loaded(std::static_pointer_cast<Object>(document));
  const bool error = CheckError(loaded, "PutMasterData-PTO");
  // A refusal table answers a change the host did not take, though the check lets it pass.
  return !error && !document->Exists("MDMErrorResponse");
}

void PTOController::UpdatePTORequest(const PTORequests& Requests, std::vector<std::string>* Answers) {
  std::unique_ptr<CalParams> params;
  for (const auto& [key, record] : Requests) {
    if (!params) params = std::make_unique<CalParams>();
    MasterDataController::RowPtr user = store_ ? store_->Find("User", "UID", record[0]) : nullptr;
    if (!user) Raise(err::ObjectVariableNotSet, "PTOController.UpdatePTORequest", "No technician " + record[0]);
    params->UserUID = record[0];
    params->PartitionID = CInt(Variant(FieldOf(*user, "PartitionID")));
    params->LoginID = FieldOf(*user, "LoginID");
    params->RequestedDate = record[1];
    params->RequestedTime = record[2];
    params->PTOStatus = record[9];
    params->PTOComment = record[11];
    params->PTOOverridden = record[12];
    params->ResultXML.clear();
    PutPTOStatusChange.Raise(*params);
    if (Answers) Answers->push_back(params->ResultXML);
  }
}

std::shared_ptr<PTORequests> PTOController::FindPTORequests() {
  if (!UserPTORequest) return nullptr;
  try {
    auto found = std::make_shared<PTORequests>();
    const std::string today = TodayText();
    for (const auto& row : UserPTORequest->NewEnum()) {
      MasterDataController::RowPtr user = store_ ? store_->Find("User", "UID", FieldOf(*row, "UserUID")) : nullptr;
      if (!user || !(FieldOf(*user, "DeactivationDate") > today)) continue;
      PTORequest record;
      for (size_t i = 0; i < 12; ++i) record[i] = row->Field(Variant(kRequestFields[i]));
      const std::string key = record[0] + "," + record[1] + "," + record[2];
      if (!found->Exists(key)) found->Add(key, record);
    }
    return found;
  } catch (const Error& e) {
    ShowNumbered("Error in FindPTORequest: ", e);
    return nullptr;
  }
}

std::shared_ptr<PTORequests> PTOController::RefreshUserPTORequests(QIMController*) {
  try {
    CalParams params;
    auto nameOf = [](const std::shared_ptr<QorWebTable>& t, const char* fallback) {
      return t ? t->Name() : std::string(fallback);
    };
    params.TableNames = Variant(nameOf(UserPTORequest, "UserPTORequest") + "," + nameOf(UserPTO, "UserPTO") + "," +
                                nameOf(PTOPolicy, "PTOPolicy"));
    GetMasterData.Raise(params);
    Variant answer(params.ResultXML);
    if (!CheckError(answer, "GetMasterData") && !params.ResultXML.empty()) {
      QorWebData document;
      document.LoadXMLString(params.ResultXML);
      UserPTORequest = document.Table(Variant("UserPTORequest"));
      UserPTO = document.Table(Variant("UserPTO"));
      PTOPolicy = document.Table(Variant("PTOPolicy"));
      if (UserPTO) UserPTOCopy = UserPTO->Clone();
    }
    return FindPTORequests();
  } catch (const Error& e) {
    ShowNumbered("Error in RefreshUserPTORequests: ", e);
    return nullptr;
  }
}

void PTOController::RefreshUserPTOPolicy() {
  CalParams params;
  params.TableNames = Variant(PTOPolicy ? PTOPolicy->Name() : std::string("PTOPolicy"));
  GetMasterData.Raise(params);
  if (params.ResultXML.empty()) return;
  QorWebData document;
  document.LoadXMLString(params.ResultXML);
  PTOPolicy = document.Table(Variant("PTOPolicy"));
}

bool PTOController::CheckError(Variant& Answer, const std::string& Location) {
  return AnswerCheck ? AnswerCheck(Answer, Location) : false;
}

// --- lookups -------------------------------------------------------------------------------------

double PTOController::GetUserAvailablePTO(const std::string& UserUID) const {
  if (!UserPTOCopy) return 0;
  const uint64_t stamp = UserPTOCopy->GetElement().ChangeStamp();
  if (!balances_.Holds(UserPTOCopy, stamp)) {
    // Kept only once read whole: a failure leaves the index to be read again.
    std::unordered_map<std::string, Balance> read;
    for (const auto& row : UserPTOCopy->NewEnum()) {
      const auto [at, added] = read.try_emplace(FieldOf(*row, "UserUID"));
      if (!added) continue;
      try {
        at->second.Text = FieldOf(*row, "AvailablePTO");
      } catch (const Error& e) {
        at->second.Failure = e;
      }
    }
    balances_ = {UserPTOCopy, stamp, std::move(read)};
  }
  const auto found = balances_.Read.find(UserUID);
  if (found == balances_.Read.end()) return 0;
  // A balance that is no number, or could not be read, is none.
  double hours = 0;
  TryStep([&] {
    if (found->second.Failure) throw *found->second.Failure;
    hours = CDbl(Variant(found->second.Text));
  });
  return hours;
}

std::string PTOController::GetPTOstatus(const std::string& Status, const std::string& SubStatus) const {
  std::shared_ptr<QorWebTable> table = store_ ? store_->Table("PTOFullStatus") : nullptr;
  std::string text;
  if (!table) return text;
  TryStep([&] {
    for (const auto& row : table->NewEnum())
      if (FieldOf(*row, "PTOStatus") == Status && FieldOf(*row, "PTOSubStatus") == SubStatus)
        text = FieldOf(*row, "PTOStatusDesc");
  });
  return text;
}

std::string PTOController::GetPTOReason(const std::string& Type, const std::string& Reason) const {
  const char* table = Type == "S" ? "Shift" : Type == "B" ? "BreakType" : nullptr;
  if (!table || !store_) return {};
  std::string text;
  TryStep([&] {
    if (MasterDataController::RowPtr row = store_->Find(table, "Code", Reason)) text = FieldOf(*row, "Desc");
  });
  return text;
}

std::string PTOController::GetPTOType(const std::string& Type) const {
  if (!store_) return {};
  std::string text;
  TryStep([&] {
    if (MasterDataController::RowPtr row = store_->Find("PTOType", "Code", Type)) text = FieldOf(*row, "Desc");
  });
  return text;
}

void PTOController::LoadPTOStatus(std::vector<std::string>& Items) const {
  if (!PTOStatus) return;
  for (const auto& row : PTOStatus->NewEnum()) Items.push_back(FieldOf(*row, "Code"));
}

void PTOController::RefreshUserPTO(const std::string& UserUID, double Hours) {
  if (UserUID.empty() || !UserPTOCopy) return;
  try {
    const std::shared_ptr<QorWebRows> rows = UserPTOCopy->FindwClause("UserUID", UserUID);
    if (!rows || rows->Count() == 0) return;
    UserPTOCopy->RemoveRow(rows->Row(1)->Index());
    std::shared_ptr<QorWebRow> row = UserPTOCopy->AddRow();
    row->SetField(Variant("UserUID"), UserUID);
    row->SetField(Variant("AvailablePTO"), CStr(Variant(Hours)));
  } catch (const Error& e) {
    forms::MsgBox("Error in Refreshing UserPTO" + e.Description() + std::to_string(e.Number()), forms::vbOKOnly);
  }
}

std::shared_ptr<QorWebRows> PTOController::GetApprovedUserPTORequest(const std::string& UID) const {
  if (!UserPTORequest) return nullptr;
  QorWebTable approved;
  approved.InitializeNew("UserPTORequest", UserPTORequest->RawHead());
  for (const auto& row : UserPTORequest->NewEnum()) {
    if (FieldOf(*row, "UserUID") == UID && FieldOf(*row, "PTOStatus") == "AP" && FieldOf(*row, "PTOSubStatus") == "CF")
      approved.InsertRow(row);
  }
  auto rows = std::make_shared<QorWebRows>();
  for (const auto& row : approved.NewEnum()) rows->Append(row);
  return rows;
}

PTOController::TimeOffSpans PTOController::ApprovedTimeOffSpans() const {
  TimeOffSpans spans;
  if (!UserPTORequest) return spans;
  for (const auto& row : UserPTORequest->NewEnum()) {
    std::string uid = FieldOf(*row, "UserUID");
    if (FieldOf(*row, "PTOStatus") != "AP" || FieldOf(*row, "PTOSubStatus") != "CF") continue;
    spans[std::move(uid)].emplace_back(FieldOf(*row, "PTOStartDate"), FieldOf(*row, "PTOEndDate"));
  }
  return spans;
}

}  // namespace qor::marrowby
