#include "Web/Stavelin/MapView/frmQuickAssign.h"

#include <string>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/GridConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Format.h"
#include "Platform/Runtime/Variant.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/SmartGap.h"
#include "Web/Stavelin/Model/SmartGaps.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

constexpr int kStart = 4;

struct Column {
  const char* code;
  const char* caption;
  int width, sortType;
};
constexpr Column kColumns[] = {
    {"frmQuickAssign-GridColumnSched1", "Login ID", 60, forms::ecgSortStringCaseSensitive},
    {"frmQuickAssign-GridColumnSched2", "First Name", 70, forms::ecgSortStringCaseSensitive},
    {"frmQuickAssign-GridColumnSched3", "Last Name", 90, forms::ecgSortStringCaseSensitive},
    {"frmQuickAssign-GridColumnSched4", "Start", 60, forms::ecgSortStringCaseSensitive},
    {"frmQuickAssign-GridColumnSched5", "Finish", 60, forms::ecgSortStringCaseSensitive},
    {"frmQuickAssign-GridColumnSched6", "Miles", 50, forms::ecgSortNumeric},
    {"frmQuickAssign-GridColumnSched7", "Kms", 50, forms::ecgSortNumeric},
};

std::string Phrase(const std::shared_ptr<kit::Translate>& t, const char* code, const char* text) {
  return kit::DialogCaptions(t).Text(code, text);
}

int IntOf(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

frmQuickAssign::frmQuickAssign() : Form("frmQuickAssign", "frmQuickAssign") {
  SetCaption("Quick Assign");
  SetShowInTaskbar(false);
  SetClientSize(11865, 5430);
  SetStartUpPosition(forms::vbStartUpOwner);
  lblAssign.Move(90, 90, 6945, 195);
  grList.Move(45, 315, 6945, 5100);
  lblRoute.Move(7155, 90, 4785, 195);
  Picture1.Move(7065, 315, 4740, 4425);
  cmdCancel.Move(9135, 4905, 1320, 420);
  cmdAssign.Move(10530, 4905, 1320, 420);
  cmdCancel.SetCancel(true);
  cmdAssign.Click.Connect([this] { Choose(); });
  grList.DblClick.Connect([this](int, int) { Choose(); });
  cmdCancel.Click.Connect([this] {
    Assigned = false;
    ChosenTech.reset();
    Hide();
  });
  grList.ColumnClick.Connect([this](int column) { grList_ColumnClick(column); });
  grList.SelectionChange.Connect([this](int row, int) {
    if (row < 1 || row > grList.Rows()) return;
    auto tech = std::dynamic_pointer_cast<FSR>(grList.RowTag(row).AsObject());
    int32_t start = kit::modTimeLine::TimeToMinutes(grList.CellText(row, kStart));
    // A preview that fails leaves the list as it is.
    TryStep([&] { Preview.Initialize(Techs_, tech, &Picture1, WorkOrder, static_cast<int16_t>(start), 2); });
    PreviewRoute.Raise(tech, start);
  });
}

void frmQuickAssign::LoadCaptions() {
  const kit::DialogCaptions x(translator_);
  x.Caption(*this, "frmQuickAssign-Caption", "Quick Assign");
  x.Caption(lblAssign, "frmQuickAssign-lblAssign", "Assign to Tech:");
  x.Caption(lblRoute, "frmQuickAssign-lblRoute", "New Proposed Route:");
  x.Caption(cmdAssign, "Assign", "Assign");
  x.Caption(cmdCancel, "Cancel", "Cancel");
}

void frmQuickAssign::FillList() {
  while (grList.Rows() > 0) grList.RemoveRow(1);
  if (grList.Columns() == 0)
    for (const Column& c : kColumns)
      grList.AddColumn("", Phrase(translator_, c.code, c.caption), 0, -1, c.width, true, false, 0, true, {}, false,
                       c.sortType);
  // "N/A" for a negative distance, +0 for none, else + and two decimals.
  auto distance = [this](int row, int column, double v) {
    if (v < 0)
      grList.CellDetails(row, column, "N/A");
    else
      grList.CellDetails(row, column, v > 0 ? "+" + FormatNumber(Variant(v), 2) : "+0",
                         forms::ecgDefaultCellFlags | gfx::DT_RIGHT);
  };
  for (const auto& tech : *Techs_) {
    auto gaps = tech->SmartGaps();
    if (!gaps) continue;
    for (const auto& gap : *gaps) {
      const int row = grList.AddRow();
      grList.CellDetails(row, 1, tech->LoginID());
      grList.CellDetails(row, 2, tech->FirstName());
      grList.CellDetails(row, 3, tech->LastName());
      grList.CellDetails(row, 4, kit::modTimeLine::MinutesToHHMM(gap->StartTime()));
      grList.CellDetails(row, 5, kit::modTimeLine::MinutesToHHMM(gap->EndTime()));
      distance(row, 6, gap->Miles());
      distance(row, 7, gap->Kms());
      grList.SetRowHeight(row, 15);
      grList.SetRowTag(row, Variant(tech));
    }
  }
  std::shared_ptr<QorWebTable> table;
  if (Settings) {
    table = Settings->Exists("QuickAssign") ? Settings->Table(Variant("QuickAssign")) : Settings->AddTable("QuickAssign", "");
    table->SetAutoCreate(true);
    SettingsRow = table->Count() > 0 ? table->Row(1) : table->AddRow();
  }
  const int column = SettingsRow ? IntOf(SettingsRow->Field(Variant("SortColumn"), "6")) : 6;
  const int order = SettingsRow ? IntOf(SettingsRow->Field(Variant("SortOrder"), "1")) : 1;
  // A saved column the list does not have leaves the rows as they were added.
  TryStep([&] {
    auto& sort = grList.SortObject();
    sort.Clear();
    sort.SetSortColumn(1, column);
    sort.SetSortOrder(1, order);
    sort.SetSortType(1, grList.ColumnSortType(column));
    grList.Sort();
  });
  TryStep([&] {
    grList.SetToggleSelect(false);
    grList.SetSelectedRow(1);
    grList.SetRowMode(true);
    grList.SetSelectedRow(1);
  });
}

void frmQuickAssign::grList_ColumnClick(int Column) {
  auto& sort = grList.SortObject();
  sort.Clear();
  sort.SetSortColumn(1, Column);
  const int order = grList.ColumnSortOrder(Column) == forms::ecgSortAscending ? forms::ecgSortDescending
                                                                              : forms::ecgSortAscending;
  sort.SetSortOrder(1, order);
  for (int c = 1; c <= grList.Columns(); ++c) grList.SetColumnSortOrder(c, c == Column ? order : forms::ecgSortNone);
  sort.SetSortType(1, grList.ColumnSortType(Column));
  grList.Sort();
  if (SettingsRow) {
    SettingsRow->SetField(Variant("SortColumn"), std::to_string(Column));
    SettingsRow->SetField(Variant("SortOrder"), std::to_string(order));
  }
}

void frmQuickAssign::Choose() {
  const int row = grList.SelectedRow();
  if (row < 1 || row > grList.Rows()) return;
  ChosenTech = std::dynamic_pointer_cast<FSR>(grList.RowTag(row).AsObject());
  StartMinute = kit::modTimeLine::TimeToMinutes(grList.CellText(row, kStart));
  Assigned = true;
  Hide();
}

std::shared_ptr<FSR> frmQuickAssign::QuickAssign(std::shared_ptr<FSRList>& Techs, std::shared_ptr<Workorder>& WO,
                                                 int32_t& StartMin, std::shared_ptr<kit::Translate>& Translator,
                                                 std::shared_ptr<QorWebData>& Config, forms::Control* Parent) {
  if (!Techs || Techs->Count() == 0) {
    forms::MsgBox(Phrase(Translator, "frmQuickAssign-NoFSRs", "No Techs are eligible for Quick Assign"),
                  forms::vbOKOnly + forms::vbExclamation + forms::vbSystemModal,
                  Phrase(Translator, "frmQuickAssign-Caption", "Quick Assign"));
    return nullptr;
  }
  // Each opening starts with nothing chosen, so a window closed any other way hands back none.
  frmQuickAssign window;
  window.translator_ = Translator;
  window.Techs_ = Techs;
  window.WorkOrder = WO;
  window.Settings = Config;
  window.LoadCaptions();
  window.FillList();
  window.Show(forms::vbModal, Parent ? dynamic_cast<forms::Form*>(Parent) : nullptr);
  if (!window.Assigned || !window.ChosenTech) return nullptr;
  StartMin = window.StartMinute;
  return window.ChosenTech;
}

}  // namespace qor::stavelin
