// WOSConfig: the activities of the list screens and the rule chain of the close-out.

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

// One invocation that applies, kept per rule code.
struct RuleCandidate {
  std::string parameter, order, code;
  int32_t weight = 0;
};

// Whether a "|" list is empty or holds the item whole.
bool ListServes(const std::string& list, const std::string& item) {
  if (list.empty()) return true;
  const std::vector<std::string> items = Split(list, "|");
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

struct WOSConfig::RuleChain {
  std::shared_ptr<WOSRule> first, last;
};

void WOSConfig::BuildActivities() {
  for (const auto& screen : *screenList_) {
    TryStep([&] {
      if (screen->ScreenType() != 1 && screen->ScreenType() != 2) return;
      const std::string& code = screen->Name();
      const std::string* table = activityTables_.Lookup(code);
      if (!table) return;
      const auto screenOr = [&](const char* suffix) {
        if (code.size() < 4) return screen;
        auto found = screenList_->item(Variant(code.substr(0, code.size() - 4) + suffix));
        return found ? found : screen;
      };
      activityList_->Add(code, GetCaption(code), GetCaption("Field"), GetCaption("Value"), screen, screenOr("Add"),
                         screenOr("Edit"), screenOr("Delete"), data_, *table);
    });
  }
}

void WOSConfig::BuildRules(const std::string& Kind, const std::string& AppCode) {
  const std::string jobType = workOrder_->JobType(), jobClass = workOrder_->JobClass();
  Dictionary<std::string, size_t> byCode;
  std::vector<RuleCandidate> candidates;
  for (int32_t i = 1; ruleInvoke_ && i <= ruleInvoke_->Count(); ++i) {
    TryStep([&] {
      auto row = ruleInvoke_->Row(i);
      const std::string type = FieldOf(*row, "JobType"), rowClass = FieldOf(*row, "JobClass");
      if (!ListServes(FieldOf(*row, "JobStatus"), Kind) || !ListServes(FieldOf(*row, "Section"), AppCode)) return;
      if ((!type.empty() && type != jobType) || (!rowClass.empty() && rowClass != jobClass)) return;
      RuleCandidate c{FieldOf(*row, "Parameter"), FieldOf(*row, "Order"), FieldOf(*row, "MCARule"),
                      (type == jobType ? 2 : 0) + (rowClass == jobClass ? 1 : 0)};
      if (const size_t* at = byCode.Find(c.code)) {
        if (c.weight > candidates[*at].weight) candidates[*at] = std::move(c);
        return;
      }
      byCode.Add(c.code, candidates.size());
      candidates.push_back(std::move(c));
    });
  }
  // By the order's value as written; each rule then takes it rounded.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const RuleCandidate& a, const RuleCandidate& b) { return Val(a.order) < Val(b.order); });

  RuleChain chain;
  WOSSplitDefinition definition;
  for (const RuleCandidate& c : candidates) {
    TryStep([&] {
      const std::string* text = ruleColl_->Lookup(c.code);
      if (!text || !definition.ParseDefinition(*text)) return;
      if (!activityList_->Exists(Variant(definition.ListScreen()))) return;
      const auto activity = activityList_->item(Variant(definition.ListScreen()));
      const int32_t order = WholeOf(c.order);
      const int32_t* category = cargoCategories_.Lookup(c.code);
      std::vector<std::string> items = Split(c.parameter, "|");
      if (items.empty()) items.emplace_back();
      if (c.code == "CargoDataDetail" || c.code == "CargoDataCustomer" || c.code == "EventTimes") {
        for (const std::string& item : items) {
          if (Trim(item).empty()) break;
          const bool known = masterFieldList_->Exists(item);
          const auto cargo = known ? GetCargoField(activity->ListScreen(), item) : nullptr;
          AppendRule(chain, known, c.code, item, item,
                     known ? GetCaption(item) : GetCaption("InvalidRule") + " " + item, order, activity, *category,
                     cargo);
        }
      } else if (c.code == "Comment" || c.code == "Survey") {
        const bool comment = c.code == "Comment";
        for (const std::string& item : items) {
          std::shared_ptr<QorWebRows> found;
          TryStep([&] {
            found = md_->Table(Variant(comment ? "CommentType" : "SurveyQuestion"))
                        ->Find(comment ? "CommentType" : "Code", Trim(item));
          });
          const bool valid = found && found->Count() > 0;
          const std::string title =
              valid ? GetCaption("Add") + " " + FieldOf(*found->Row(1), comment ? "CommentDesc" : "Desc")
                    : GetCaption("InvalidComment") + " " + item;
          AppendRule(chain, valid, c.code, item, item, title, order, activity, *category, nullptr);
        }
      } else if (category) {
        AppendRule(chain, true, c.code, c.code, c.parameter, GetCaption(c.code), order, activity, *category, nullptr);
      }
    });
  }
  AddBuiltInRules(Kind, chain);
  if (chain.last) chain.last->SetNextRule(chain.first);
}

void WOSConfig::AddBuiltInRules(const std::string& Kind, RuleChain& Chain) {
  struct KindRules {
    const char *kind, *reasonList, *timeTitle, *activity;
  };
  static const KindRules kKinds[] = {{"CP", "CompleteReasonList", "ActCPDateTime", "EventTimes"},
                                     {"XO", "CancelReasonList", "XODateTime", "NDXOEventTimes"},
                                     {"ND", "NotDoneReasonList", "NDDateTime", "NDXOEventTimes"}};
  KindRules rules{"", "", "", ""};
  for (const KindRules& k : kKinds) {
    if (Kind == k.kind) rules = k;
  }
  int32_t order = Chain.last ? Chain.last->order() : 0;
  const auto add = [&](const std::string& id, const std::string& sub, const std::string& param,
                       const std::string& title, const char* activityName, int32_t category, bool cargo) {
    if (ruleList_->Exists(Variant(id), sub) || !activityList_->Exists(Variant(activityName))) return;
    const auto activity = activityList_->item(Variant(activityName));
    const auto field = cargo ? GetCargoField(activity->ListScreen(), sub) : nullptr;
    AppendRule(Chain, true, id, sub, param, title, ++order, activity, category, field);
  };
  TryStep([&] {
    if (!md_->Exists("Reason")) return;
    const auto reasons = md_->Table(Variant("Reason"))->Find("JobStatus", Kind);
    if (reasons->Count() == 0 || !HasReasonForJobType(*reasons)) return;
    add("Reason", rules.reasonList, "ReasonCodeDesc", GetCaption("Reason"), "WorkOrderStatus", 1, *rules.kind != 0);
  });
  if (*rules.kind) {
    const bool complete = Kind == "CP";
    for (const char* field : {"ActSTDateTime", "ActCPDateTime", "ActTravelDuration", "ActJobDuration"}) {
      const bool always = std::string(field) == "ActCPDateTime";
      if (!always && !complete) continue;
      TryStep([&] {
        add("EventTimes", field, field, GetCaption(always ? rules.timeTitle : field), rules.activity, 1, true);
      });
    }
  }
  TryStep([&] {
    if (data_->TaskConfirmRecIdx() > 0) add("Tasks", "Tasks", "", GetCaption("Tasks"), "TasksList", 11, false);
  });
}

void WOSConfig::AppendRule(RuleChain& Chain, bool Valid, const std::string& RuleID, const std::string& RuleSubID,
                           const std::string& Param, const std::string& Title, int32_t Order,
                           const std::shared_ptr<WOSActivity>& Activity, int32_t Category,
                           const std::shared_ptr<WOSField>& CargoField) {
  // A rule whose key is taken already is passed over; the chain goes on without it.
  std::shared_ptr<WOSRule> rule;
  const bool added = TryStep(
      [&] { rule = ruleList_->Add(RuleID, RuleSubID, Valid, Title, Param, Order, Activity, Category, CargoField); });
  if (!added) return;
  if (!Chain.first) Chain.first = rule;
  if (Chain.last) Chain.last->SetNextRule(rule);
  rule->SetPreviousRule(Chain.last);
  Chain.last = rule;
}

std::shared_ptr<WOSField> WOSConfig::GetCargoField(const std::shared_ptr<WOSScreen>& Screen, const std::string& Code) {
  ruleFlds_.TryAdd(Code, Code);
  if (!masterFieldList_->Exists(Code)) return nullptr;
  auto field = FieldOfCloseOut(Code);
  if (Screen && !Screen->fields()->Exists(Code)) Screen->fields()->AddField(field);
  return field;
}

bool WOSConfig::HasReasonForJobType(QorWebRows& Rows) const {
  const std::string jobType = workOrder_->JobType();
  for (int32_t i = 1; i <= Rows.Count(); ++i) {
    const std::string type = FieldOf(*Rows.Row(i), "JobType");
    if (type.empty() || type == jobType) return true;
  }
  return false;
}

}  // namespace qor::stavelin
