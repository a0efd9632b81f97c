// WOSConfig: the close-out's screens, chosen from the set-up rows by weight.

#include <algorithm>
#include <vector>

#include "Platform/Runtime/Dictionary.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/Internal/ConfigText.h"
#include "Web/Stavelin/CloseOutConfig/WOSConfig.h"

namespace qor::stavelin {

using closeout::FieldOf;
using closeout::WholeOf;

namespace {

// One set-up row that serves the close-out, kept per screen code.
struct ScreenCandidate {
  std::string code, readOnly, fields, info, keyFields;
  int32_t weight = 0, sortValue = 0, screenType = 0;
};

// Looks Code up, without regard to letter case, in a fixed table and returns its category number
// and outlet flag through the two references. "TasksList" gives 12 and takes its flag from
// CodesPerOutlet, while "EquipmentEdit" gives 2 and true whatever that option says.
void GetScreenCategory(const std::string& Code, int32_t& Category, bool& UseOutlet, bool CodesPerOutlet) {
  struct Group {
    int32_t category;
    int8_t outlet;  // 1 per outlet, 0 not, -1 the "UseOutlet" option
    std::vector<const char*> codes;
  };
  static const Group kGroups[] = {
      {1, 0, {"JOBDETAIL", "JOBSUBSCRIBER", "WORKORDERSTATUS", "EVENTTIMES"}},
      {2, 1, {"EQUIPMENTLIST", "EQUIPMENTADD", "EQUIPMENTEDIT", "EQUIPMENTDELETE"}},
      {3, 1, {"MATERIALLIST", "MATERIALADD", "MATERIALEDIT"}},
      {4, 0, {"PAYMENTSLIST", "PAYMENTSADD", "PAYMENTSEDIT"}},
      {5, 1, {"SERVICESLIST", "SERVICESADD", "SERVICESEDIT"}},
      {6, 0, {"COMMENTSLIST", "COMMENTSADD", "COMMENTSEDIT"}},
      {12, -1, {"TASKSLIST", "TASKSADD", "FAULTSLIST", "FAULTSADD", "FIXESLIST", "FIXESADD", "FINDINGSLIST",
                "FINDINGSADD", "PROBLEMSLIST", "PROBLEMSADD"}},
      {13, 0, {"SURVEY"}},
      {14, 0, {"SIGNALMEASURE"}},
      {15, 1, {"JOBTASKLIST", "JOBTASKADD", "JOBTASKEDIT"}},
  };
  // Both results are set before the search, so a code found in no group leaves 0 and false rather
  // than the caller's old values.
  Category = 0;
  UseOutlet = false;
  const std::string code = UCase(Code);
  for (const Group& group : kGroups) {
    if (std::find(group.codes.begin(), group.codes.end(), code) == group.codes.end()) continue;
    Category = group.category;
    UseOutlet = group.outlet < 0 ? CodesPerOutlet : group.outlet == 1;
    return;
  }
}

}  // namespace

// Works in two passes: the first keeps the best-matching set-up row for each screen code, the
// second builds the field lists of those rows in sort order and adds the screens. Adding has to
// wait for the first pass, since a later row can still displace an earlier one.
void WOSConfig::BuildScreens(const std::string& Kind) {
  const std::string buid = workOrder_->BUID(), jobType = workOrder_->JobType(), jobClass = workOrder_->JobClass();
  // Candidates by exact code, in the order codes first qualified.
  Dictionary<std::string, size_t> byCode;
  std::vector<ScreenCandidate> candidates;
  WOSSplitDefinition definition;
  for (int32_t i = 1; screenSetup_ && i <= screenSetup_->Count(); ++i) {
    // Each row runs in its own step, so a return inside it skips this row and the loop goes on.
    TryStep([&] {
      auto row = screenSetup_->Row(i);
      ScreenCandidate c;
      c.code = row->Field(Variant("MCAScreen"));
      const std::string* text = screenColl_->Lookup(c.code);
      if (!text || !definition.ParseDefinition(*text)) return;
      const std::string& status = definition.JOBSTATUS();
      if (status.empty() || InStr(status, Kind) == 0) return;
      c.sortValue = WholeOf(definition.ScreenOrder());
      // Outside "CP" these two screens get negative sort values, which puts WorkOrderStatus (-2)
      // and then NDXOEventTimes (-1) ahead of screens whose order is zero or more.
      if (Kind != "CP" && c.code == "NDXOEventTimes") c.sortValue = -1;
      if (Kind != "CP" && c.code == "WorkOrderStatus") c.sortValue = -2;
      const std::string unit = FieldOf(*row, "SMSBUID"), type = FieldOf(*row, "JobType"),
                        jobClassOfRow = FieldOf(*row, "JobClass");
      // An empty column in the row fits every order, but a filled one must equal the order's value
      // or the row drops out.
      if ((!unit.empty() && unit != buid) || (!type.empty() && type != jobType) ||
          (!jobClassOfRow.empty() && jobClassOfRow != jobClass)) {
        return;
      }
      // The weights 4, 2 and 1 make unit outrank type and class together: a row matching the unit
      // alone scores 4 and beats one matching type and class, which scores 3.
      c.weight = (unit == buid ? 4 : 0) + (type == jobType ? 2 : 0) + (jobClassOfRow == jobClass ? 1 : 0);
      c.readOnly = FieldOf(*row, "ReadOnly");
      c.fields = FieldOf(*row, "MCAField");
      c.info = FieldOf(*row, "Info");
      c.screenType = definition.ScreenType();
      c.keyFields = definition.ScreenKeyFields();
      if (const size_t* at = byCode.Find(c.code)) {
        // Only a strictly heavier row replaces the kept one, so of two equal rows the earlier
        // wins. The replacement takes over the same slot, which keeps the indexes in byCode valid.
        if (c.weight > candidates[*at].weight) candidates[*at] = std::move(c);
        return;
      }
      byCode.Add(c.code, candidates.size());
      candidates.push_back(std::move(c));
    });
  }
  // Sorting moves the elements, so the indexes in byCode no longer hold from here on. Screens with
  // equal sort values stay in the order their codes first qualified.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ScreenCandidate& a, const ScreenCandidate& b) { return a.sortValue < b.sortValue; });

  const bool codesPerOutlet = Option("UseOutlet", false);
  for (ScreenCandidate& c : candidates) {
    TryStep([&] {
      if (screenList_->item(Variant(c.code))) return;
      const std::string title = GetCaption(c.code);
      // An order that carries an SMS error shows it on JobDetail even when the set-up row does not
      // list the field.
      if (c.code == "JobDetail" && !workOrder_->SMSError().empty() && InStr(c.fields, "SMSError") == 0) {
        c.fields += "|SMSError";
      }
      auto fields = BuildFieldList(c.fields, "|", Kind, c.code);
      auto info = BuildFieldList(c.info, "|", "", "");
      // Only the exact text "0" leaves a screen editable, so an empty ReadOnly value makes it
      // read-only. JobDetail and JobSubscriber are read-only outside "CP" whatever the row says.
      const bool readOnly = ((c.code == "JobDetail" || c.code == "JobSubscriber") && Kind != "CP") || c.readOnly != "0";
      int32_t category = 0;
      bool useOutlet = false;
      GetScreenCategory(c.code, category, useOutlet, codesPerOutlet);
      if (c.code == "EquipmentEdit" || c.code == "EquipmentDelete") AddReturnReason(*fields);
      screenList_->Add(c.code, title, readOnly, fields, info, c.sortValue, c.screenType, category, useOutlet,
                       c.keyFields);
    });
  }
  // Runs after the set-up rows so that a configured Survey screen takes precedence. This default
  // is added behind the sorted screens despite its sort value of 1, and with category 0 instead of
  // the table's 13.
  TryStep([&] {
    if (screenList_->item(Variant("Survey"))) return;
    screenList_->Add("Survey", "Survey", false,
                     BuildFieldList("SurveyName|SurveyText|SurveyValue|SurveyExpectedValues", "|", Kind, "Survey"),
                     BuildFieldList("", "|", "", ""), 1, 2, 0, false, "");
  });
}

// Makes the return reason optional on an equipment screen, swapping in a copy when the screen has
// the field and adding one when only the master list has it and reason rows exist.
void WOSConfig::AddReturnReason(WOSFieldList& Fields) {
  // The close-out's own copy is changed, so a later close-out of the business unit still
  // requires the reason where the master data does.
  const auto ownCopy = [&](const std::shared_ptr<WOSField>& field) {
    // A copy made earlier is reused, so the edit and delete screens share one field object.
    if (const auto* own = ownFields_.Lookup(field->Name())) return *own;
    auto copy = std::make_shared<WOSField>(*field);
    copy->SetRequired(false);
    ownFields_.Add(copy, UCase(copy->Name()));
    return copy;
  };
  if (Fields.Exists(std::string("EquipReturnReason"))) {
    Fields.Replace(ownCopy(Fields.item(Variant("EquipReturnReason"))));
    return;
  }
  if (MasterRows("ReturnReason") > 0 && masterFieldList_->Exists(std::string("EquipReturnReason"))) {
    Fields.AddField(ownCopy(masterFieldList_->item(Variant("EquipReturnReason"))));
  }
}

}  // namespace qor::stavelin
