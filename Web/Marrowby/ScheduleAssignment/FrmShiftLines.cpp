// FrmShift: the line below the day view: the area line of the routing, plant and market
// modes and the proportion chart of the quota modes, for the date of the selected page.

#include <string>

#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"
#include "Web/Marrowby/ScheduleModel/ModelArea.h"
#include "Web/Marrowby/ScheduleModel/ModelGroup.h"
#include "Web/Marrowby/ScheduleModel/ModelMarketArea.h"
#include "Web/Marrowby/ScheduleModel/ModelPlantArea.h"
#include "Web/Marrowby/ScheduleModel/ModelRoutingArea.h"
#include "Web/Marrowby/ScheduleModel/ModelSource.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"

namespace qor::marrowby {

namespace {

constexpr gfx::Color kPatternBack = 0xFF8000;    // RGB(0, 128, 255)
constexpr gfx::Color kExceptionBack = 0x008000;  // RGB(0, 128, 0)
constexpr gfx::Color kWhite = 0xFFFFFF;

}  // namespace

std::string FrmShift::SourceOf(const RowSet& Rows) {
  if (!Rows.IsModel() && !Rows.IsBUModel() && !Rows.IsBUException() && !Rows.IsException()) return "";
  if (Rows.IsException()) return "Exception";
  if (Rows.IsBUException()) return "BUException";
  return "Pattern";
}

void FrmShift::DisplayFullRouting() {
  const auto member = ShownMember();
  DisplayFullArea(member ? member->RoutingAreaRowSet() : nullptr);
}

void FrmShift::DisplayFullPlant() {
  const auto member = ShownMember();
  DisplayFullArea(member ? member->PlantAreaRowSet() : nullptr);
}

void FrmShift::DisplayFullMarket() {
  const auto member = ShownMember();
  DisplayFullArea(member ? member->MarketAreaRowSet() : nullptr);
}

void FrmShift::DisplayFullArea(const std::shared_ptr<RowSet>& Rows) {
  int16_t tab = 0;
  forms::MonthView* calendar = GetTabCalendar(tab);
  if (!calendar) calendar = &Cal;
  const std::string day = DayOf(*calendar);
  lblCurDate(2).SetCaption(RegionalDate(day));
  if (!Rows) {  // no member: an empty line
    DisplayRoutLine("", "", "");
    return;
  }
  const ModelPtr model = Rows->CurrentModel(day);
  std::string code, areas;
  if (auto area = std::dynamic_pointer_cast<AreaListModel>(model)) {
    code = area->Code;
    areas = area->AreaList();
  }
  if (!code.empty() || !areas.empty()) {
    DisplayRoutLine(SourceOf(*Rows), code, areas);
  } else if (Rows->IsBUException() || Rows->IsException()) {
    DisplayRoutLine("Exception", code, areas);  // a unit's exception shows as the member's own
  } else {
    DisplayRoutLine("", "", "");
  }
}

void FrmShift::DisplayRoutLine(const std::string& Source, const std::string& Code, const std::string& Areas) {
  lblRoutAreas.SetText("");
  lblCurModel.SetCaption("");
  txtRoutAreasToolTip.SetText("");
  if (Source == "Pattern" || Source == "Exception" || Source == "BUException") {
    std::string shown = Code;
    if (Source != "Pattern" && !Code.empty()) {
      std::vector<std::string> codes = Split(Code, "|");
      for (std::string& c : codes)
        if (c.empty()) c = dayOffText_;
      shown = Join(codes, "|");
    }
    lblCurModel.SetCaption(shown);
    lblCurModel.SetToolTipText(shown);
    lblRoutAreas.SetForeColor(kWhite);
    lblRoutAreas.SetBackColor(Source == "Pattern" ? kPatternBack : kExceptionBack);
    lblRoutAreas.SetText(Areas);
  } else {
    lblRoutAreas.SetBackColor(kWhite);
  }
  txtRoutAreasToolTip.SetText(lblRoutAreas.Text());
}

void FrmShift::DisplayFullQuota() {
  int16_t tab = mode_ == UsrProf ? 3 : 0;
  forms::MonthView* calendar = GetTabCalendar(tab);
  if (!calendar) calendar = &Cal;
  const std::string day = DayOf(*calendar);
  const auto member = ShownMember();
  std::shared_ptr<RowSet> rows;
  if (member) {
    switch (ModeSetUp().Kind) {
      case ModeKind::QuotaArea: rows = member->QuotaAreaRowSet(); break;
      case ModeKind::QuotaGroup:
      case ModeKind::QuotaProf: rows = member->QuotaGroupRowSet(); break;
      case ModeKind::QuotaSource: rows = member->QuotaSourceRowSet(); break;
      default: break;
    }
  }
  // Without a member or a model the chart is emptied, so it never shows another date's bars.
  const ModelPtr model = rows ? rows->CurrentModel(day) : nullptr;
  fraChartLine.SetTranslation(lblModel.Caption(), model ? model->ModelCode() + " " + model->ModelDesc() : " ");
  std::vector<cBar> values;
  int count = 0;
  if (auto area = std::dynamic_pointer_cast<ModelArea>(model)) {
    count = area->Count();
    if (count > 0) values = area->ChartValues();
  } else if (auto group = std::dynamic_pointer_cast<ModelGroup>(model)) {
    group->SetProficiency(rows->CurrentProficiency());
    count = group->Count();
    if (count > 0) values = group->ChartValues();
  } else if (auto source = std::dynamic_pointer_cast<ModelSource>(model)) {
    count = source->Count();
    if (count > 0) values = source->ChartValues();
  }
  if (count == 0) {
    fraChartLine.InitGrid();
    return;
  }
  const std::string source = SourceOf(*rows);
  if (source == "Pattern") {
    fraChartLine.SetChartBackColor(kPatternBack);
    fraChartLine.SetValues(values);
  } else if (!source.empty()) {
    fraChartLine.SetChartBackColor(kExceptionBack);
    fraChartLine.SetValues(values);
  } else {
    // In effect but neither pattern nor exception: the form's colour and no bars, so no
    // earlier date's bars stay under this date.
    fraChartLine.InitGrid();
    fraChartLine.SetChartBackColor(BackColor());
  }
}

}  // namespace qor::marrowby
