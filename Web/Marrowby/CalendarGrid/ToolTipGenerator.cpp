#include "Web/Marrowby/CalendarGrid/ToolTipGenerator.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleModel/AreaListModel.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelShift.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {
namespace {

const char* const kDayOffKey = "frmShift-LVShift-DayOff";
const char* const kDayOff = "<Day Off>";

// The row set and model of one kind for the tip's day.
struct Loaded {
  std::shared_ptr<RowSet> rows;
  ModelPtr model;
};

Loaded Load(std::shared_ptr<RowSet> rows, const std::string& Day) {
  rows->ClearSearch();
  ModelPtr model = rows->CurrentModel(Day);
  return {std::move(rows), std::move(model)};
}

// The templates of the area kinds' four items: list, model code, exception, inherited level.
struct AreaKeys {
  const char* keys[4];
  const char* templates[4];
};
const AreaKeys kRouting{{"TT-RT1", "TT-RT2", "TT-RT3", "TT-RT4"}, {"RA.: %0%", "RM.: %0%", "RA. Ex: %0%", "BURA: %0%"}};
const AreaKeys kPlant{{"TT-PT1", "TT-PT2", "TT-PT3", "TT-PT4"}, {"PA.: %0%", "PM.: %0%", "PA. Ex: %0%", "BUPA: %0%"}};
const AreaKeys kMarket{{"TT-MT1", "TT-MT2", "TT-MT3", "TT-MT4"}, {"MA.: %0%", "MM.: %0%", "MA. Ex: %0%", "BUMA: %0%"}};

}  // namespace

const char* ToolTipGenerator::RowColumnSet() { return "T1|T2|T3|T4|T5|T6|T7|T8"; }

std::string ToolTipGenerator::CellColumnSet(int32_t Mode) {
  switch (Mode) {
    case UsrSched:
    case BUSched: return "T1|S1|S2|S3|S4|S5|S6|S7|S8";
    case UsrRout:
    case BUSchedRout: return "T1|S1|R1|R2|R3|R4";
    case UsrPlant:
    case BUSchedPlant: return "T1|S1|P1|P2|P3|P4";
    case UsrMarket:
    case BUSchedMarket: return "T1|S1|K1|K2|K3|K4";
    case UsrQuota:
    case BUSchedQuota: return "T1|S1|A1|A2|A3|A4";
    case BUSchedQuotaGroup: return "T1|S1|G1|G2|G3|G4";
    case BUSchedQuotaSource: return "T1|S1|Q1|Q2|Q3|Q4";
    default: return "";
  }
}

void ToolTipGenerator::Initialize(const std::string& ColumnSet, std::shared_ptr<const kit::Translate> Phrases) {
  columnSet_ = ColumnSet;
  items_.clear();
  if (!ColumnSet.empty()) items_ = Split(ColumnSet, "|");
  phrases_ = std::move(Phrases);
}

const kit::Translate& ToolTipGenerator::Phrases() const {
  static const kit::Translate kNoPhrases;
  return phrases_ ? *phrases_ : kNoPhrases;
}

std::string ToolTipGenerator::Phrase(const std::string& Key, const std::string& Template,
                                     const std::string& Value) const {
  return Phrases().Phrase(Key, Template, Value);
}

std::string ToolTipGenerator::Text(const std::string& Key, const std::string& Default) const {
  return Phrases().Phrase(Key, Default);
}

std::string ToolTipGenerator::GetToolTip(Scheduler& m, const std::string& Day) {
  if (items_.empty()) return "";
  // The models of the day: the shift always, the other kinds once each as the set names them.
  Loaded shift, kinds[128];
  const bool dated = !Day.empty();
  if (dated) {
    shift = Load(m.ShiftRowSet(), Day);
    for (const std::string& item : items_) {
      const unsigned char letter = item.empty() ? 0 : static_cast<unsigned char>(item[0]);
      if (letter >= 128 || kinds[letter].rows) continue;
      switch (letter) {
        case 'R': kinds[letter] = Load(m.RoutingAreaRowSet(), Day); break;
        case 'P': kinds[letter] = Load(m.PlantAreaRowSet(), Day); break;
        case 'K': kinds[letter] = Load(m.MarketAreaRowSet(), Day); break;
        case 'A': kinds[letter] = Load(m.QuotaAreaRowSet(), Day); break;
        case 'Q': kinds[letter] = Load(m.QuotaSourceRowSet(), Day); break;
        case 'G':
          kinds[letter] = Load(m.QuotaGroupRowSet(), Day);
          if (auto group = std::dynamic_pointer_cast<ModelGroup>(kinds[letter].model))
            group->SetProficiency(kinds[letter].rows->CurrentProficiency());
          break;
        default: break;
      }
    }
  }
  auto shiftModel = std::dynamic_pointer_cast<ModelShift>(shift.model);
  auto kind = [&](char letter) -> const Loaded& { return kinds[static_cast<unsigned char>(letter)]; };

  std::string text;
  auto add = [&](const char* key, const char* tmpl, const std::string& value) {
    text += Phrase(key, tmpl, value);
    if (!value.ends_with(", ")) text += ", ";
  };
  auto level = [](RowSet& rows) { return rows.BUSRQLevel() + ", "; };
  auto area = [&](const Loaded& k, const AreaKeys& a, int n) {
    if (!k.rows) return;
    auto model = std::dynamic_pointer_cast<AreaListModel>(k.model);
    const std::string list = model ? model->AreaList() : std::string();
    const std::string exceptionValue = list.empty() ? Text(kDayOffKey, kDayOff) : "True";
    switch (n) {
      case 1: if (!list.empty()) add(a.keys[0], a.templates[0], list); break;
      case 2: if (model && !model->ModelCode().empty()) add(a.keys[1], a.templates[1], model->ModelCode()); break;
      case 3:
        if (k.rows->IsException()) add(a.keys[2], a.templates[2], exceptionValue);
        if (k.rows->IsBUException()) add(a.keys[2], a.templates[2], exceptionValue);
        break;
      case 4: if (k.rows->IsBUModel() || k.rows->IsBUException()) add(a.keys[3], a.templates[3], level(*k.rows)); break;
      default: break;
    }
  };
  auto flagItem = [&](const Loaded& k, const char* key, const char* tmpl) {
    if (k.rows && k.rows->IsException()) add(key, tmpl, "True");
  };
  auto inherited = [&](const Loaded& k, const char* key, const char* tmpl) {
    if (k.rows && (k.rows->IsBUModel() || k.rows->IsBUException())) add(key, tmpl, level(*k.rows));
  };

  for (const std::string& item : items_) {
    if (item.size() != 2) continue;
    const char letter = item[0];
    const int n = item[1] - '0';
    if (letter == 'T') {
      switch (n) {
        case 1:
          if (!m.LoginID.empty()) add("TT-T1", "ID: %0%", m.LoginID);
          else if (!m.BUIDDesc.empty()) add("TT-T1", "ID: %0%", m.BUIDDesc);
          break;
        case 2: if (!m.FirstName.empty()) add("TT-T2", "FN: %0%", m.FirstName); break;
        case 3: if (!m.LastName.empty()) add("TT-T3", "LN: %0%", m.LastName); break;
        case 4:
          if (!m.LoginID.empty() && !m.BUID.empty())
            add("TT-T5", "BUID: %0%", !m.BUIDDesc.empty() ? m.BUIDDesc : m.Parent ? m.Parent->BUIDDesc : "");
          break;
        case 5: if (!m.Role.empty()) add("TT-T6", "Role: %0%", m.Role); break;
        case 6: if (!m.Key1.empty()) add("TT-T7", "Key1: %0%", m.Key1); break;
        case 7: if (!m.Key2.empty()) add("TT-T8", "Key2: %0%", m.Key2); break;
        case 8: if (!m.Phone.empty()) add("TT-T9", "Phone: %0%", m.Phone); break;
        default: break;
      }
    } else if (letter == 'S' && shift.rows) {
      switch (n) {
        case 1:
          if (shiftModel && shiftModel->IsPTORelated == 1) add("TT-ST1", "Sh: %0%", shiftModel->ModelCode());
          else if (shiftModel && !shiftModel->ShiftStart.empty())
            add("TT-ST1", "Sh: %0%", shiftModel->ShiftStart + "-" + shiftModel->ShiftStop);
          break;
        case 2:
          if (shift.rows->IsException() || shift.rows->IsBUException()) {
            const bool dayOff = shiftModel && shiftModel->ShiftStart.empty() && shiftModel->ShiftStop.empty();
            add("TT-ST2", "Sh.Ex: %0%", dayOff ? Text(kDayOffKey, kDayOff) : Text("Y", "Y"));
          }
          break;
        case 3: inherited(shift, "TT-ST3", "BUSched: %0%"); break;
        case 4:
          if (shiftModel) {
            const std::string breaks = shiftModel->BreakList(Collection<WebRowPtr>());
            if (!breaks.empty()) add("TT-ST4", "Br: %0%", breaks);
          }
          break;
        case 5:
          if (shiftModel) {
            const Collection<WebRowPtr>& exceptions = shift.rows->CurrentBreakExceptions(Day);
            shiftModel->SetBreaks(exceptions);
            std::string list;
            for (const WebRowPtr& row : exceptions)
              list += (list.empty() ? "" : "|") + row->Field(Variant("StartTime")) + "~" + row->Field(Variant("Duration"));
            if (exceptions.Count() > 0) add("TT-ST5", "Br. Ex: %0%", list);
          }
          break;
        default: break;
      }
    } else if (letter == 'R') {
      area(kind('R'), kRouting, n);
    } else if (letter == 'P') {
      area(kind('P'), kPlant, n);
    } else if (letter == 'K') {
      area(kind('K'), kMarket, n);
    } else if (letter == 'A') {
      const Loaded& k = kind('A');
      auto model = std::dynamic_pointer_cast<ModelArea>(k.model);
      if (n == 1 && model && !model->PriorityPercentList().empty())
        add("TT-AT1", "QA.: %0%", model->PriorityPercentList());
      if (n == 3) flagItem(k, "TT-AT3", "QA. Ex: %0%");
      if (n == 4) inherited(k, "TT-AT4", "BUQA: %0%");
    } else if (letter == 'G') {
      const Loaded& k = kind('G');
      auto model = std::dynamic_pointer_cast<ModelGroup>(k.model);
      if (n == 1 && model) {
        const std::string list = model->ProportionList();
        if (!list.empty()) add("TT-GT1", "QG.: %0%", list);
      }
      if (n == 2 && k.rows && k.rows->IsExtra()) add("TT-GT2", "QProf.: %0%", "True");
      if (n == 3) flagItem(k, "TT-GT3", "QG. Ex: %0%");
      if (n == 4) inherited(k, "TT-GT4", "BUQG: %0%");
    } else if (letter == 'Q') {
      const Loaded& k = kind('Q');
      auto model = std::dynamic_pointer_cast<ModelSource>(k.model);
      if (n == 1 && model && !model->ProportionList().empty()) add("TT-GT5", "QS.: %0%", model->ProportionList());
      if (n == 3) flagItem(k, "TT-QT3", "QS. Ex: %0%");
      if (n == 4) inherited(k, "TT-QT4", "BUQS: %0%");
    }
  }
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

}  // namespace qor::marrowby
