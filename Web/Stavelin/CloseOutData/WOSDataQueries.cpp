// WOSData: the questions the close-out windows and rules ask of the data (equipment waiting or
// marked to be taken out, outlet counts, money received, comments, tasks, codes) and the survey
// questions the business unit's survey rules require for the work order.

#include <cmath>

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/CloseOutData/Internal/CloseOutRows.h"
#include "Web/Stavelin/CloseOutData/SurveyInvocation.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"
#include "Web/Stavelin/Common/ConfigUtil.h"

namespace qor::stavelin {

using closeout::FieldOr;
using closeout::SetField;

namespace {

// The position of the first row of a table that answers yes; 0 when none or no table.
template <class Test>
int32_t FirstRow(const std::shared_ptr<QorWebTable>& table, Test test) {
  int32_t found = 0;
  if (!table) return 0;
  // The loop stops at the first yes. A step that raises ends the search with 0, so to the callers
  // a failed read looks the same as no match.
  TryStep([&] {
    for (int32_t i = 1; i <= table->Count() && !found; ++i) {
      if (test(*table->Row(i))) found = i;
    }
  });
  return found;
}

// A stored amount: digits with "." as the decimal point and an optional sign.
bool ReadAmount(const std::string& text, double& amount) {
  const std::string t = Trim(text);
  double value = 0;
  // A text that is no plain number returns false and leaves amount as the caller set it, so bad
  // input is told apart from a real 0.
  if (!TryPlainDecimal(t, value)) return false;
  amount = value;
  return true;
}

}  // namespace

int32_t WOSData::TaskConfirmRecIdx() const {
  return FirstRow(FindRightTable("Tasks"), [](QorWebRow& r) { return FieldOr(r, "Action") == "C"; });
}

// A planned device stops matching once UpdateStatus has set its "Action" to "+" or "-", so asking
// again after each answer steps through the devices still waiting.
int32_t WOSData::EquipRecIdx() const {
  return FirstRow(FindRightTable("Equipment"), [](QorWebRow& r) {
    return FieldOr(r, "OriginalState") == "#" && FieldOr(r, "Action").empty();
  });
}

int32_t WOSData::EquipToBeDeletedFirstRow() const {
  int32_t place = 0;
  TryStep([&] {
    const auto found = FindRightTable("Equipment")->Find("OriginalState", "=");
    // The result is a place among the "=" rows, not a table row number: if rows 2 and 5 carry "="
    // and only row 5 has "*", the result is 2. EquipRowToBeDeleted takes the table's own row
    // number, so the two must not be mixed.
    for (int32_t i = 1; i <= found->Count() && !place; ++i) {
      if (FieldOr(*found->Row(i), "Action") == "*") place = i;
    }
  });
  return place;
}

bool WOSData::EquipToBeDeleted() const { return EquipToBeDeletedFirstRow() > 0; }

bool WOSData::EquipRowToBeDeleted(int32_t RowIndex) const {
  bool marked = false;
  TryStep([&] {
    auto row = FindRightTable("Equipment")->Row(RowIndex);
    marked = FieldOr(*row, "OriginalState") == "=" && FieldOr(*row, "Action") == "*";
  });
  return marked;
}

bool WOSData::EquipmentRequired(int32_t RowIndex) const {
  bool required = false;
  TryStep([&] { required = FieldOr(*FindRightTable("Equipment")->Row(RowIndex), "EquipIDRequired") == "1"; });
  return required;
}

int32_t WOSData::GetEquipOutletCount(int32_t OutletNum) const {
  int32_t count = 0;
  TryStep([&] {
    const auto found = FindRightTable("Equipment")->Find("OutletNum", std::to_string(OutletNum));
    for (int32_t i = 1; i <= found->Count(); ++i) {
      auto row = found->Row(i);
      const std::string action = FieldOr(*row, "Action");
      // With "Action" and "OriginalState" pairs of "+" and "N", empty and "#", both empty, and "-"
      // and "#", only the first two rows count, giving 2.
      if (action == "-" || (action.empty() && FieldOr(*row, "OriginalState") != "#")) continue;
      ++count;
    }
  });
  return count;
}

// Total holds the sum of the readable payments even when the result is false:
// CalculateMoneyReceived shows that sum, while CheckTotalPayment rejects it. A missing "Payments"
// table is a readable total of 0.
bool WOSData::MoneyReceived(double& Total) const {
  Total = 0;
  const auto payments = FindRightTable("Payments");
  if (!payments) return true;
  bool readable = true;
  for (int32_t i = 1; i <= payments->Count(); ++i) {
    double amount = 0;
    std::shared_ptr<QorWebRow> row;
    if (!TryStep([&] { row = payments->Row(i); }) || !ReadAmount(FieldOr(*row, "PaymentAmount"), amount)) {
      readable = false;  // adds nothing
      continue;
    }
    Total += amount;
  }
  return readable;
}

std::string WOSData::CalculateMoneyReceived() const {
  double total = 0;
  MoneyReceived(total);
  // Rounding to two decimals removes the remainder of binary addition: 0.1 + 0.2 is held as
  // 0.30000000000000004, times 100 rounds to 30, and 0.3 is left. This plain text is also the
  // result when there is no context or the regional format fails.
  const std::string plain = DoubleToText(std::round(total * 100) / 100);
  std::string shown = plain;
  if (context_) {
    TryStep([&] {
      shown = ConfigUtil::GetRegionalNumberFormat(context_->RegionalNumbers(), plain, context_->Language(), true);
    });
  }
  return shown;
}

bool WOSData::CheckTotalPayment(const std::string& FieldName) const {
  double received = 0;
  if (!MoneyReceived(received)) return false;  // an unreadable payment: the rule is not met
  double due = 0;
  TryStep([&] { due = Val(WorkRow()->Field(Variant(FieldName))); });
  // The small allowance covers binary addition that ends just short: 0.7 + 0.1 is held as
  // 0.7999999999999999 and still meets an amount of 0.8.
  return due <= received + 1e-9;
}

bool WOSData::AllowCommentEdit(int32_t RowIndex, int16_t& EditMode) const {
  std::string edit;
  TryStep([&] {
    const std::string type = FieldOr(*FindRightTable("Comments")->Row(RowIndex), "CommentType");
    edit = MasterTable("CommentType")->Find("CommentType", type)->Row(1)->Field(Variant("CommentEdit"));
  });
  // For other values EditMode keeps what the caller passed in, so it is to be read only when the
  // result is true.
  if (edit == "FE") EditMode = 1;
  if (edit == "MO") EditMode = 2;
  return edit == "FE" || edit == "MO";
}

bool WOSData::CheckComment(const std::string& CommentType) const {
  return FirstRow(FindRightTable("Comments"), [&](QorWebRow& r) { return FieldOr(r, "CommentType") == CommentType; }) > 0;
}

bool WOSData::CodeRowExists(const std::string& TypeAndCode) const {
  const auto parts = Split(TypeAndCode, "~");
  // Both parts are needed: for "T~100", "T" selects the code table's name and "100" is looked up
  // in that table. A letter without a table name answers false.
  if (parts.size() < 2) return false;
  const std::string* name = codeTableNames_.Lookup(parts[0]);
  if (!name) return false;
  const auto table = FindRightTable(*name);
  bool exists = false;
  if (table) TryStep([&] { exists = table->Find("code", parts[1])->Count() > 0; });
  return exists;
}

// --- survey requirements ---------------------------------------------------------------------

bool WOSData::SkipSurveyRequirements(const std::string& JobStatus) const {
  if (JobStatus != "AS" && JobStatus != "UN") return true;
  // This null test also guards LoadSurveyRequirements, which uses masterData_ without testing it
  // again.
  return !masterData_;
}

void WOSData::LoadSurveyRequirements(QorWebTable& Survey) {
  auto order = Loaded("WO")->Row(1);
  if (SkipSurveyRequirements(FieldOr(*order, "JobStatus"))) return;
  const std::string jobType = FieldOr(*order, "JobType");
  const std::string jobClass = FieldOr(*order, "JobClass");
  RequirementRows rows;
  using Loader = void (WOSData::*)(QorWebTable&, RequirementRows&, const std::string&, const std::string&) const;
  // Each loader appends its matching rules to the same list, and this order decides which rule
  // becomes the FirstRequirement of a question. A rule table the master data lacks is skipped.
  const std::pair<const char*, Loader> loaders[] = {{"SurveyJob", &WOSData::LoadSurveyJob},
                                                    {"SurveyService", &WOSData::LoadSurveyService},
                                                    {"SurveyQuotaGroup", &WOSData::LoadSurveyQuotaGroup},
                                                    {"SurveyProcessingCode", &WOSData::LoadSurveyProcessingCode}};
  for (const auto& [name, load] : loaders) {
    if (masterData_->Exists(name)) (this->*load)(*MasterTable(name), rows, jobType, jobClass);
  }
  if (masterData_->Exists("SurveyQuestion")) AddRequiredSurveyQuestions(rows, *MasterTable("SurveyQuestion"), Survey);
}

namespace {

// An empty column in a rule leaves that condition open, whatever the order holds; a filled one
// must match exactly.
bool EmptyOrEqual(const std::string& value, const std::string& wanted) { return value.empty() || value == wanted; }

}  // namespace

// Unlike in the other loaders, an empty "JobType" in a rule is no wildcard here; only "JobClass"
// may be left open.
void WOSData::LoadSurveyJob(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                            const std::string& JobClass) const {
  for (int32_t i = 1; i <= Master.Count(); ++i) {
    auto row = Master.Row(i);
    if (row->Field(Variant("JobType")) == JobType && EmptyOrEqual(row->Field(Variant("JobClass")), JobClass))
      Rows.push_back(row);
  }
}

void WOSData::LoadSurveyService(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                                const std::string& JobClass) const {
  const auto services = Loaded("Services");
  for (int32_t s = 1; s <= services->Count(); ++s) {
    auto service = services->Row(s);
    const int64_t current = closeout::WholeNumberOf(service->Field(Variant("CurrentCnt")));
    const int64_t ordered = closeout::WholeNumberOf(service->Field(Variant("OrderedCnt")));
    if (ordered < current) continue;  // units taken away bring no question
    const std::string code = service->Field(Variant("ServiceCode"));
    for (int32_t i = 1; i <= Master.Count(); ++i) {
      auto row = Master.Row(i);
      if (row->Field(Variant("ServiceCode")) != code || !EmptyOrEqual(row->Field(Variant("JobType")), JobType) ||
          !EmptyOrEqual(row->Field(Variant("JobClass")), JobClass))
        continue;
      // A rule with "OnlyWhenAdding" "1" needs a growing count. Current 2 and ordered 3 take every
      // matching rule, 2 and 2 only those without the flag, and 2 and 1 were left out above.
      if (FieldOr(*row, "OnlyWhenAdding") == "1" && ordered <= current) continue;
      Rows.push_back(row);
    }
  }
}

void WOSData::LoadSurveyQuotaGroup(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                                   const std::string& JobClass) const {
  const std::string group = FieldOr(*Loaded("WO")->Row(1), "QUOTAGROUP");
  // Without this, an order with no quota group would match rules whose own group is empty.
  if (group.empty()) return;
  for (int32_t i = 1; i <= Master.Count(); ++i) {
    auto row = Master.Row(i);
    if (row->Field(Variant("QUOTAGROUP")) == group && EmptyOrEqual(row->Field(Variant("JobType")), JobType) &&
        EmptyOrEqual(row->Field(Variant("JobClass")), JobClass))
      Rows.push_back(row);
  }
}

void WOSData::LoadSurveyProcessingCode(QorWebTable& Master, RequirementRows& Rows, const std::string& JobType,
                                       const std::string& JobClass) const {
  constexpr std::pair<const char*, const char*> tables[] = {
      {"Tasks", "T"}, {"Fixes", "S"}, {"Problems", "P"}, {"Findings", "F"}, {"Faults", "X"}};
  // The letter is compared together with the code, because the same code could stand in more than
  // one table: "100" in "Tasks" takes rules of type "T", not one of type "S" for the same code.
  for (const auto& [name, letter] : tables) {
    const auto codes = Loaded(name);
    for (int32_t c = 1; c <= codes->Count(); ++c) {
      const std::string code = codes->Row(c)->Field(Variant("Code"));
      for (int32_t i = 1; i <= Master.Count(); ++i) {
        auto row = Master.Row(i);
        if (row->Field(Variant("ProcessingCode")) == code && row->Field(Variant("ProcessingType")) == letter &&
            EmptyOrEqual(row->Field(Variant("JobType")), JobType) &&
            EmptyOrEqual(row->Field(Variant("JobClass")), JobClass))
          Rows.push_back(row);
      }
    }
  }
}

void WOSData::AddRequiredSurveyQuestions(const RequirementRows& Rows, QorWebTable& Questions,
                                         QorWebTable& Survey) const {
  // Works in two passes: first the rules are merged by question code, then the rows are added, so
  // a question asked by several rules gets one row with the merged requirement flags. Rules
  // listing "A1|B2" and "B2" give two entries, with B2 merged twice.
  Collection<std::shared_ptr<SurveyInvocation>> invocations;
  for (const auto& row : Rows) {
    // Guarded rule by rule, so one that raises does not stop the rest; the return below leaves
    // only this rule.
    TryStep([&] {
      const std::string list = Trim(row->Field(Variant("SurveyQuestion")));
      if (list.empty()) return;
      for (const std::string& code : Split(list, "|")) {
        std::shared_ptr<SurveyInvocation> invocation;
        if (const auto* known = invocations.Lookup(code)) {
          invocation = *known;
        } else {
          invocation = std::make_shared<SurveyInvocation>();
          invocation->QuestionCode = code;
          invocation->FirstRequirement = row;
          invocations.Add(invocation, code);
        }
        invocation->MergeRequirements(*row);
      }
    });
  }
  for (const auto& invocation : invocations) {
    const auto question = Questions.Find("Code", invocation->QuestionCode);
    if (question->Count() == 0) continue;
    // A question already in the survey keeps its row untouched, and no second one is added.
    if (Survey.Find("SurveyName", invocation->QuestionCode)->Count() > 0) continue;
    auto q = question->Row(1);
    auto row = Survey.AddRow();
    SetField(*row, "SurveyName", q->Field(Variant("Code")));
    SetField(*row, "SurveyText", q->Field(Variant("Text")));
    SetField(*row, "SurveyExpectedValues", q->Field(Variant("Responses")));
    SetField(*row, "RequiredToClose", invocation->RequiredToClose);
    SetField(*row, "RequiredToCancel", invocation->RequiredToCancel);
    SetField(*row, "CustomerResponse", q->Field(Variant("CustomerResponse")));
  }
}

}  // namespace qor::stavelin
