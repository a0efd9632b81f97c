#include "Web/Stavelin/Model/ToolTipGenerator.h"

#include <span>

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"

namespace qor::stavelin {
namespace {

// How an item's value becomes its text, and when the item is left out.
enum class Show {
  Text,          // the value's text; left out when empty
  Trimmed,       // without leading and trailing blanks; left out when the untrimmed text is empty
  Always,        // the value's text, never left out
  HHMM,          // minutes as HH:MM, never left out
  EndHHMM,       // StartMin + Duration as HH:MM, never left out
  DateTime,      // in the control's date-and-time format; left out when empty
  SchedDate,     // in the control's date format; left out for the zero date
  StatusPhrase,  // the phrase "TT-TStatus" & the code, empty default; never left out
  RowOr,         // a row field; left out when the field `skipField` is empty
  Rework,        // no value: key "TT-W31" for the exact text "1", else "TT-W30"
  ZeroIfEmpty,   // the value's text, 0 for an empty one; never left out
  LastStatus,    // of the last user status; left out without entries or for an empty text
};

struct Item {
  const char* code;
  const char* key;
  const char* text;  // the template
  TipFact fact;
  Show show;
  const char* field = nullptr;      // the row column for TipFact::RowField
  const char* skipField = nullptr;  // Show::RowOr: the column whose emptiness leaves it out
};

constexpr Item kWorkOrderItems[] = {
    {"W1", "TT-W1", "Job: %0%", TipFact::JobID, Show::Trimmed},
    {"W2", "TT-W2", "Type: %0%", TipFact::JobTypeDesc, Show::Text},
    {"W3", "TT-W3", "Class: %0%", TipFact::JobClassDesc, Show::Text},
    {"W4", "TT-W4", "Rt: %0%", TipFact::RoutingAreaDesc, Show::Text},
    {"W5", "TT-W5", "Key1: %0%", TipFact::Key1Desc, Show::Text},
    {"W6", "TT-W6", "Key2: %0%", TipFact::Key2Desc, Show::Text},
    {"W7", "TT-W7", "Addr: %0%", TipFact::Address, Show::Text},
    {"W8", "TT-W8", "City: %0%", TipFact::City, Show::Text},
    {"W9", "TT-W9", "St: %0%", TipFact::State, Show::Text},
    {"W10", "TT-W10", "ZIP: %0%", TipFact::ZIP, Show::Text},
    {"W11", "TT-W11", "TSS: %0%", TipFact::SlotStart, Show::HHMM},
    {"W12", "TT-W12", "TSE: %0%", TipFact::SlotEnd, Show::HHMM},
    {"W13", "TT-W13", "ID: %0%", TipFact::WorkOrderID, Show::Text},
    {"W14", "TT-W14", "SMS: %0%", TipFact::SMSID, Show::Text},
    {"W15", "TT-W15", "Ordered: %0%", TipFact::OrderDate, Show::DateTime},
    {"W16", "TT-W16", "Phone 1: %0%", TipFact::Phone1, Show::Text},
    {"W17", "TT-W17", "Phone 2: %0%", TipFact::Phone2, Show::Text},
    {"W18", "TT-W18", "Sched: %0%", TipFact::SchedDate, Show::SchedDate},
    {"W19", "TT-W19", "Reason: %0%", TipFact::ReasonCodeDesc, Show::Text},
    {"W20", "TT-W20", "Status: %0%", TipFact::JOBSTATUS, Show::Text},
    {"W21", "TT-W21", "Tech: %0%", TipFact::FSRID, Show::Text},
    {"W22", "TT-W22", "BUID: %0%", TipFact::BUIDDesc, Show::Text},
    {"W23", "TT-W23", "Error: %0%", TipFact::RowField, Show::Text, "SMSError"},
    {"W24", "TT-W24", "Due: %0%", TipFact::RowField, Show::DateTime, "DueDateTime"},
    {"W25", "TT-W25", "IVR Call Type: %0%", TipFact::RowField, Show::RowOr, "IVRCallTypeDesc", "IVRCallType"},
    {"W26", "TT-W26", "IVR Call Status: %0%", TipFact::RowField, Show::RowOr, "IVRCallStatusDesc", "IVRCallStatus"},
    {"W27", "TT-W27", "Account ID: %0%", TipFact::RowField, Show::Text, "AccountID"},
    {"W28", "TT-W28", "IVR Call Outcome: %0%", TipFact::RowField, Show::Text, "CallOutcomeDesc"},
    {"W29", "TT-W29", "SMS Job Number: %0%", TipFact::RowField, Show::Text, "SMSJobNumber"},
    // The keys run one ahead of the codes from here on: "W30" has two phrases.
    {"W30", "TT-W30", "Rework: No", TipFact::RowField, Show::Rework, "ReworkFlag"},
    {"W31", "TT-W32", "Rework Count: %0%", TipFact::RowField, Show::ZeroIfEmpty, "ReworkCount"},
};

constexpr Item kTechnicianItems[] = {
    {"T1", "TT-T1", "ID: %0%", TipFact::LoginID, Show::Text},
    {"T2", "TT-T2", "FN: %0%", TipFact::FirstName, Show::Text},
    {"T3", "TT-T3", "LN: %0%", TipFact::LastName, Show::Text},
    {"T4", "TT-T4", "Status: %0%", TipFact::HHStatusCode, Show::StatusPhrase},
    {"T5", "TT-T5", "BUID: %0%", TipFact::BUIDDesc, Show::Text},
    {"T6", "TT-T6", "Role: %0%", TipFact::RoleDesc, Show::Text},
    {"T7", "TT-T7", "Key1: %0%", TipFact::Key1Desc, Show::Text},
    {"T8", "TT-T8", "Key2: %0%", TipFact::Key2Desc, Show::Text},
    {"T9", "TT-T9", "Phone: %0%", TipFact::PhoneNumber, Show::Text},
    {"T10", "TT-T10", "Last Status: %0%", TipFact::LastStatusLongDesc, Show::LastStatus},
    {"T11", "TT-T11", "Last WO: %0%", TipFact::LastStatusReference, Show::LastStatus},
};

constexpr Item kBreakItems[] = {
    {"B1", "TT-B1", "Start: %0%", TipFact::StartMin, Show::HHMM},
    {"B2", "TT-B2", "End: %0%", TipFact::StartMin, Show::EndHHMM},
    {"B3", "TT-B3", "Dur: %0%", TipFact::Duration, Show::Always},
};

std::span<const Item> ItemsOf(ToolTipGenerator::Kind kind) {
  switch (kind) {
    case ToolTipGenerator::Kind::WorkOrder: return kWorkOrderItems;
    case ToolTipGenerator::Kind::Technician: return kTechnicianItems;
    default: return kBreakItems;
  }
}

const Item* FindItem(std::span<const Item> items, const std::string& code) {
  for (const Item& item : items)
    if (code == item.code) return &item;
  return nullptr;
}

}  // namespace

void ToolTipGenerator::Initialize(const std::string& Tips, std::shared_ptr<const kit::ControlContext> Context) {
  // The last few texts split are kept with their lists, so the technicians of a load share
  // the lists of the settings' few texts instead of splitting them again each.
  struct Kept {
    std::string text;
    std::shared_ptr<const std::vector<std::string>> items;
  };
  // Per thread: lists of a text, never changed, that generators of any context share alike.
  thread_local Kept kept[4];
  thread_local size_t next = 0;
  items_ = nullptr;
  for (const Kept& k : kept)
    if (k.items && k.text == Tips) items_ = k.items;
  if (!items_) {
    items_ = std::make_shared<const std::vector<std::string>>(Split(Tips, "|"));
    kept[next] = Kept{Tips, items_};
    next = (next + 1) % std::size(kept);
  }
  context_ = std::move(Context);
  translator_ = context_ ? context_->Translator() : nullptr;
}

const std::vector<std::string>& ToolTipGenerator::Items() const {
  static const std::vector<std::string> none;
  return items_ ? *items_ : none;
}

std::string ToolTipGenerator::BreakDesc() const { return translator_->Phrase("Break-Short", "BRK"); }

std::string ToolTipGenerator::DepotDesc() const { return translator_->Phrase("Depot-Short", "DPT"); }

std::string ToolTipGenerator::Compose(Kind kind, const FactReader& read) const {
  const std::span<const Item> table = ItemsOf(kind);
  std::string work;
  const std::vector<std::string>& items = Items();
  for (size_t i = 1; i < items.size(); ++i) {
    const Item* item = FindItem(table, items[i]);
    if (!item) continue;
    std::string line;
    switch (item->show) {
      case Show::Text:
      case Show::Trimmed: {
        const std::string value = CStr(read(item->fact, item->field));
        if (value.empty()) continue;
        line = translator_->Phrase(item->key, item->text, item->show == Show::Trimmed ? Trim(value) : value);
        break;
      }
      case Show::Always:
        line = translator_->Phrase(item->key, item->text, CStr(read(item->fact, item->field)));
        break;
      case Show::HHMM:
        line = translator_->Phrase(item->key, item->text,
                                   kit::modTimeLine::MinutesToHHMM(CLng(read(item->fact, nullptr))));
        break;
      case Show::EndHHMM: {
        const int32_t end = CLng(read(TipFact::StartMin, nullptr)) + CLng(read(TipFact::Duration, nullptr));
        line = translator_->Phrase(item->key, item->text, kit::modTimeLine::MinutesToHHMM(end));
        break;
      }
      case Show::DateTime: {
        const Variant value = read(item->fact, item->field);
        if (CStr(value).empty()) continue;
        line = translator_->Phrase(item->key, item->text, Format(value, context_->DateTimeFormat()));
        break;
      }
      case Show::SchedDate: {
        const Date date = CDate(read(item->fact, nullptr));
        if (date.serial == 0) continue;
        line = translator_->Phrase(item->key, item->text, Format(Variant(date), context_->DateFormat()));
        break;
      }
      case Show::StatusPhrase: {
        const std::string code = "TT-TStatus" + CStr(read(item->fact, nullptr));
        line = translator_->Phrase(item->key, item->text, translator_->Phrase(code, ""));
        break;
      }
      case Show::RowOr: {
        if (CStr(read(TipFact::RowField, item->skipField)).empty()) continue;
        line = translator_->Phrase(item->key, item->text, CStr(read(TipFact::RowField, item->field)));
        break;
      }
      case Show::Rework:
        line = CStr(read(TipFact::RowField, item->field)) == "1" ? translator_->Phrase("TT-W31", "Rework: Yes")
                                                                  : translator_->Phrase(item->key, item->text);
        break;
      case Show::ZeroIfEmpty: {
        const std::string value = CStr(read(TipFact::RowField, item->field));
        line = value.empty() ? translator_->Phrase(item->key, item->text, int32_t{0})
                             : translator_->Phrase(item->key, item->text, value);
        break;
      }
      case Show::LastStatus: {
        if (CLng(read(TipFact::StatusCount, nullptr)) == 0) continue;
        const std::string value = CStr(read(item->fact, nullptr));
        if (value.empty()) continue;
        line = translator_->Phrase(item->key, item->text, value);
        break;
      }
    }
    work += line;
    work += ", ";
  }
  if (work.empty()) return work;
  work.resize(work.size() - 2);
  return work;
}

}  // namespace qor::stavelin
