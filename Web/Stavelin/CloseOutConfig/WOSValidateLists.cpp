// WOSValidate: the checks before submit over the close-out's child tables (survey, signal
// measures, job tasks, tasks, equipment, materials) and their questions.
#include <optional>

#include "Framework/QorWebData/QorWebRows.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/SubmitCall.h"
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin {

namespace {

// The table of an activity's close-out data; a name neither store holds raises 424.
std::shared_ptr<QorWebTable> TableOf(const WOSActivity& Activity, const char* Name) {
  if (!Activity.data()) Raise(err::ObjectVariableNotSet, "WOSValidate.ValidateBeforeSubmit");
  auto table = Activity.data()->GetTable(Name);
  if (!table) Raise(err::ObjectRequired, "WOSValidate.ValidateBeforeSubmit");
  return table;
}

// Whether the kind requires the row: to close for "CP", to cancel for "XO".
bool RequiredFor(QorWebRow& Row, const std::string& Kind) {
  // False for any other kind, so "ND" demands no survey answers.
  return (Kind == "CP" && Row.Field("RequiredToClose") == "1") ||
         (Kind == "XO" && Row.Field("RequiredToCancel") == "1");
}

// The equipment and material checks pass a failing statement over and go on; the last failure
// is kept so that the check still ends in a finding (table " - " description) and Submit stays
// blocked.
struct PassOver {
  // Empty until a statement fails; a later success does not clear it, so one test after the loop
  // covers the whole walk.
  std::optional<std::string> failure;
  template <class F>
  bool operator()(F&& Statement) {
    if (TryStep(Statement)) return true;
    failure = Err().Description;
    return false;
  }
};

// The equipment list's table walked with its steps passed over. The first row that needs the
// question asks it once; yes goes on over the close-out's own copy, never the tables as loaded.
struct EquipmentPass {
  // Loads the table and fixes the row count once; both equipment loops run on this count, even
  // after Consent swaps the table.
  explicit EquipmentPass(const std::shared_ptr<WOSActivity>& Activity) : activity(Activity) {
    step([&] { table = TableOf(*activity, "Equipment"); });
    step([&] { count = table->Count(); });
  }
  // Once a yes is given, asked answers for the later rows. A no leaves it false, and both callers
  // stop there. The callers go on with the same row number after the swap, so the working table
  // must hold its rows in the same order.
  template <class F>
  bool Consent(F&& Ask) {
    if (asked) return true;
    if (!Ask()) return false;
    asked = true;
    step([&] { table = activity->data()->GetWorkingTable("Equipment"); });
    return true;
  }
  std::shared_ptr<WOSActivity> activity;
  PassOver step;
  std::shared_ptr<QorWebTable> table;
  int32_t count = 0;
  bool asked = false;
};

}  // namespace

void WOSValidate::SurveyAnswers(Submit& Call) const {
  const auto activity = Call.Activity("Survey");
  if (!activity) return;
  const auto table = TableOf(*activity, "Survey");
  for (int32_t i = 1; i <= table->Count(); ++i) {
    auto row = table->Row(i);
    if (row->Field("CustomerResponse") == "0" && row->Field("SurveyValue").empty() &&
        RequiredFor(*row, Call.kind)) {
      Call.Finding(activity, Phrase("WOS-Error22", "Required Survey to Complete/Cancel"));
      return;
    }
  }
}

// Reads the option from the master data of the first activity. A value that is not numeric raises,
// because Val would quietly read it as 0, and 0 has its own meaning in SignalMeasures.
double WOSValidate::FailedToMeasureCount(const WOSActivityList& Activities) {
  const auto& data = Activities.item(Variant(1))->data();
  if (!data) Raise(err::ObjectVariableNotSet, "WOSValidate.ValidateBeforeSubmit");
  const auto parameters = data->MasterData()->Table(Variant("MCAParameter"));
  const auto found = parameters->Find("Code", "FailedToMeasureCount");
  if (found->Count() == 0) return 0;  // no such option: no failed attempt is demanded
  const std::string value = found->Row(1)->Field(Variant("Value"));
  if (!IsNumeric(Variant(value))) Raise(err::TypeMismatch, "WOSValidate.ValidateBeforeSubmit");
  return Val(value);
}

void WOSValidate::SignalMeasures(Submit& Call) const {
  const auto activity = Call.Activity("SignalMeasureList");
  if (!activity) return;
  const auto table = TableOf(*activity, "SignalMeasure");
  for (int32_t i = 1; i <= table->Count(); ++i) {
    auto row = table->Row(i);
    if (!row->Field("Measuredvalue").empty() || !RequiredFor(*row, Call.kind)) continue;
    bool fails = false;
    const std::string outlet = row->Field("OutletNum");
    // Without an outlet there is no equipment to match, so the empty reading fails outright. With
    // one, it matters only if measurable equipment is on that outlet.
    if (outlet.empty()) {
      fails = true;
    } else if (IsEquipmentOnOutlet(Call.activities, CInt(Val(outlet))) && row->Field("RequiredToClose") == "1") {
      // A required reading may stay empty only after as many failed attempts as the option asks.
      const double demanded = FailedToMeasureCount(Call.activities);
      // With 3 demanded, a row with 2 failed attempts fails and one with 3 passes; a blank count
      // reads 0 and fails. A demand of 0 is strict: no number of attempts excuses the missing
      // reading.
      fails = demanded == 0 || demanded > Val(row->Field("FailedtoMeasureCount"));
    }
    if (fails) {
      Call.Finding(activity, Phrase("WOS-Error23", "Required SignalMeasure to Complete/Cancel"));
      return;
    }
  }
}

bool WOSValidate::IsEquipmentOnOutlet(const WOSActivityList& Activities, int16_t OutletNum) const {
  bool found = false;
  try {
    std::shared_ptr<QorWebTable> table;
    // Prefers the equipment list's own table; without that activity it falls back on the first
    // activity's data. No table there means no equipment, so the answer is false.
    if (Activities.Exists(Variant("EquipmentList"))) {
      table = TableOf(*Activities.item(Variant("EquipmentList")), "Equipment");
    } else {
      const auto& data = Activities.item(Variant(1))->data();
      if (data) table = data->FindRightTable("Equipment");
    }
    if (!table) return false;
    for (int32_t i = table->Count(); i >= 1 && !found; --i) {
      auto row = table->Row(i);
      // Rows with Action "*" and OriginalState "=" are the ones EquipmentToDelete asks about as
      // marked for deletion, so they do not count as present. Outlets compare as numbers, so "03"
      // matches 3.
      found = row->Field("Remotelymeasurable") == "1" && row->Field("Action") == "*" &&
              row->Field("OriginalState") != "=" && Val(row->Field("OutletNum")) == OutletNum;
    }
  } catch (const Error& e) {
    Err().Set(e);
    forms::MsgBox("Error in IsEquipmentOnOutlet: " + std::to_string(e.Number()) + "-" + e.Description(),
                  forms::vbOKOnly);
  }
  return found;
}

// Reads "Task", not the "Tasks" table of TasksToConfirm. The first row with Action "#" or "&" asks
// one question for them all: yes ends the check without a finding, anything else declines.
void WOSValidate::JobTasks(Submit& Call) const {
  const auto activity = Call.Activity("JobTaskList");
  if (!activity) return;
  const auto table = TableOf(*activity, "Task");
  for (int32_t i = 1; i <= table->Count(); ++i) {
    const std::string action = table->Row(i)->Field("Action");
    if (action != "#" && action != "&") continue;
    if (!AskYes(Phrase("WOS-Error21", "New JobTasks are not updated. Do you want to continue without Updating?")))
      Call.Declined(activity);
    return;
  }
}

// The first row with Action "C" gives a finding without a question; its XML goes into the message
// to show which task is meant.
void WOSValidate::TasksToConfirm(Submit& Call) const {
  const auto activity = Call.Activity("TasksList");
  if (!activity) return;
  const auto table = TableOf(*activity, "Tasks");
  for (int32_t i = 1; i <= table->Count(); ++i) {
    auto row = table->Row(i);
    if (row->Field("Action") != "C") continue;
    const std::string xml = row->XML();
    Call.Finding(activity, Phrase("WOS-Error7", "Confirm Task for" + xml, {Variant(xml)}));
    return;
  }
}

// Looks at rows with OriginalState "#" and an empty Action. EquipIDRequired "0" gives a finding,
// "1" with no EquipmentID asks to remove the row, and anything else passes.
void WOSValidate::EquipmentToConfirm(Submit& Call) const {
  const auto activity = Call.Activity("EquipmentList");
  if (!activity) return;
  EquipmentPass pass(activity);
  auto& step = pass.step;
  // Runs from the last row down because rows are removed inside: taking out row 3 of 5 leaves rows
  // 1 and 2, still to be visited, at their numbers.
  for (int32_t i = pass.count; i >= 1; --i) {
    // Declared per row, so a failed read leaves blanks instead of the previous row's values; a
    // blank state skips the row, and the failure is reported after the loop.
    std::string state, action, required, id;
    step([&] {
      auto row = pass.table->Row(i);
      state = row->Field("OriginalState");
      action = row->Field("Action");
      required = row->Field("EquipIDRequired");
      id = row->Field("EquipmentID");
    });
    if (state != "#" || !action.empty()) continue;
    if (required == "0") {
      std::string type, location;
      step([&] { type = pass.table->Row(i)->Field("EquipmentType"); });
      step([&] { location = pass.table->Row(i)->Field("Equiploccodedesc"); });
      // Rows already removed after a yes stay removed when a row visited later ends the check
      // here.
      Call.Finding(activity, Phrase("WOS-Error26", "EquipType %0% in EquipLocation %1% needs to be confirmed.",
                                    {Variant(type), Variant(location)}));
      return;
    }
    if (required != "1" || !id.empty()) continue;
    if (!pass.Consent([&] {
          return AskYes(Phrase("WOS-Error6a",
                               "You have equipment which needs Serial number.  Do you want to continue and remove it?"));
        })) {
      Call.Declined(activity);
      return;
    }
    step([&] { pass.table->RemoveRow(i); });
  }
  if (step.failure) Call.Finding(activity, "Equipment - " + *step.failure);
}

// A yes keeps the equipment: each row with OriginalState "=" and Action "*" has its OriginalState
// blanked. No row is removed, so the walk can go upwards.
void WOSValidate::EquipmentToDelete(Submit& Call) const {
  const auto activity = Call.Activity("EquipmentList");
  if (!activity) return;
  EquipmentPass pass(activity);
  auto& step = pass.step;
  for (int32_t i = 1; i <= pass.count; ++i) {
    std::string state, action;
    step([&] {
      auto row = pass.table->Row(i);
      state = row->Field("OriginalState");
      action = row->Field("Action");
    });
    if (state != "=" || action != "*") continue;
    if (step.failure) break;  // no question while an error is pending
    if (!pass.Consent([&] {
          return AskYes(Phrase("WOS-Error17",
                               "You have equipment marked for deletion.  Do you want to continue without deleting?"));
        })) {
      Call.Declined(activity);
      return;
    }
    step([&] { pass.table->Row(i)->SetField(Variant("OriginalState"), ""); });
  }
  if (step.failure) Call.Finding(activity, "Equipment - " + *step.failure);
}

// Compares the material used per class with the range in ExpectedMaterial. The walk is over the
// expected rows, so used material of a class not listed there is not looked at. If either table is
// missing there is nothing to compare and no finding.
void WOSValidate::MaterialRanges(Submit& Call) const {
  const auto activity = Call.Activity("MaterialList");
  if (!activity || !activity->data()) return;
  const auto material = activity->data()->GetTable("Material");
  const auto expected = activity->data()->GetTable("ExpectedMaterial");
  if (!material || !expected) return;
  PassOver step;
  std::string outOfRange;
  // Declared outside the loop, so a bound that fails to convert keeps the previous row's value;
  // the recorded failure still turns into a finding after the loop.
  int32_t low = 0, high = 0;
  for (int32_t e = 1; e <= expected->Count(); ++e) {
    std::shared_ptr<QorWebRow> row;
    std::string materialClass;
    step([&] {
      row = expected->Row(e);
      materialClass = row->Field("MaterialClass");
    });
    if (!row) continue;
    step([&] { low = CLng(closeout::PlainNumber(row->Field("MinExpected"))); });
    step([&] { high = CLng(closeout::PlainNumber(row->Field("MaxExpected"))); });
    double total = 0;
    for (int32_t m = 1; m <= material->Count(); ++m) {
      step([&] {
        auto used = material->Row(m);
        if (used->Field("MaterialClass") != materialClass || used->Field("Action") == "-" ||
            !used->Field("ReturnReason").empty())
          return;
        // Rounded after every row, not once at the end, so three uses of 0.4 add up to 0, not 1.
        // The total thus stays whole, and the message can print it as an integer.
        total = RoundHalfEven(total + closeout::PlainNumber(used->Field("MaterialQuantity")));
      });
    }
    // Both bounds are included: for 2 to 5, a total of 5 passes and 6 is listed.
    if (total >= low && total <= high) continue;
    step([&] {
      outOfRange += "\"" + row->Field("MATERIALCLASSDESC") + "\" - " + std::to_string(static_cast<int64_t>(total)) +
                    "\r\n";
    });
  }
  if (step.failure) {
    // No question while an error is pending.
    Call.Finding(activity, "Material - " + *step.failure);
    return;
  }
  if (outOfRange.empty()) return;
  const std::string prompt = Phrase("WOS-MaterialClass", "Material Class") + " - " +
                             Phrase("WOS-MaterialQuantity", "Material Quantity") + "\r\n" +
                             outOfRange.substr(0, outOfRange.size() - 1) +
                             Phrase("WOS-Error25", "Material Quantity is out of range. Do you want to continue?");
  if (!AskYes(prompt)) Call.Declined(activity);
}

}  // namespace qor::stavelin
