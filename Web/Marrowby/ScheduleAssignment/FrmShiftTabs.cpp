// FrmShift: the layout, the tab pages and frames of each mode.

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Gfx/Color.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleAssignment/FrmShift.h"

namespace qor::marrowby {

namespace {

constexpr int kBaseHeight = 5485;
// The laid-out heights of the chart and of the area line, which the window heights add.
constexpr int kChartHeight = 2385;
constexpr int kAreaLineHeight = 975;
constexpr int kWindowWidth = 9195;

}  // namespace

void FrmShift::Layout() {
  Move(0, 0, kWindowWidth, kBaseHeight);
  TabSched.Move(120, 120, 8895, 3855);
  for (int i = 1; i <= 3; ++i) {
    FraSched(i).Move(240, 480, 8655, i == 3 ? 3345 : 3375);
    FraSched(i).SetCaption("");
    LblLstShift(i).Move(120, 60, 5000, 195);
    LblLstShift(i).SetCaption("");
    lvShift(i).Move(120, 300, 5415, 2415);
    lvShift(i).SetView(forms::lvwReport);
    lvShift(i).SetMultiSelect(true);  // Delete removes every selected row
    lvShift(i).SetFullRowSelect(true);
    lvShift(i).SetHideSelection(false);
    LblDate(i).Move(5760, 60, 2000, 195);
    cmdAdd(i).Move(120, 2880, 1095, 375);
    cmdDelete(i).Move(1320, 2880, 1095, 375);
    cmdClose(i).Move(2520, 2880, 1095, 375);
  }
  for (forms::MonthView* calendar : {&Cal, &CalShiftException, &calBreakException}) calendar->Move(5760, 300, 2775, 2415);
  cmdProfList.Move(3720, 2880, 1455, 375);

  lblScheduleFor.Move(120, 4200, 900, 195);
  lblCurDateDay.SetIndex(1);
  lblCurDateDay.Move(1515, 4200, 1125, 195);
  lblStartTime.Move(3600, 4200, 825, 195);
  lblDisplayTimeLine(1).Move(4440, 4200, 555, 195);
  lblEndTime.Move(6240, 4200, 720, 195);
  lblDisplayTimeLine(2).Move(7080, 4200, 435, 195);
  Label3.Move(90, 4425, 8745, 300);
  Label3.SetBackColor(gfx::vbButtonFace);
  Label3.SetCaption("");
  for (int i = 1; i <= 47; ++i) Label4.Load(i);
  for (int i = 1; i <= 23; ++i) lblHourStart.Load(i);
  for (int k = 2; k <= DayTimeLine::kCells; ++k) lblTimeLine.Load(k);
  for (int i = 0; i <= 47; ++i) {
    Label4(i).Move(0, 4455, 177, 255);
    Label4(i).SetCaption("|");
    Label4(i).SetVisible(true);
  }
  for (int h = 0; h <= 23; ++h) {
    lblHourStart(h).Move(0, 4560, 15, 75);
    lblHourStart(h).SetCaption("|");
    lblHourStart(h).SetVisible(true);
  }
  for (int k = 1; k <= DayTimeLine::kCells; ++k) {
    lblTimeLine(k).Move(0, 4800, 180, 150);
    lblTimeLine(k).SetCaption("");
    lblTimeLine(k).SetVisible(true);
  }
  txtShiftToolTip.SetVisible(false);

  FraRoutLine.Move(120, 5400, 8655, kAreaLineHeight);
  FraRoutLine.SetCaption("");
  lblRoutinFor.Move(0, 0, 780, 195);
  lblCurDateLine.SetIndex(2);
  lblCurDateLine.Move(1080, 0, 1125, 195);
  lblModel.Move(2640, 0, 480, 195);
  lblCurModel.Move(3240, 0, 5295, 195);
  lblAreas.Move(0, 240, 1095, 645);
  lblRoutAreas.Move(1080, 240, 7575, 645);
  lblRoutAreas.SetLocked(true);
  txtRoutAreasToolTip.SetVisible(false);
  fraChartLine.Move(60, 5040, 8775, kChartHeight);
  fraChartLine.InitNew();
  // Shown only by the modes that have them.
  FraRoutLine.SetVisible(false);
  fraChartLine.SetVisible(false);
}

int16_t FrmShift::SelectedTab() const {
  const auto tab = TabSched.SelectedItem();
  return tab ? static_cast<int16_t>(tab->Index()) : 0;
}

void FrmShift::AddTab(int16_t Index, const std::string& Key, const std::string& Caption) {
  const auto tab = TabSched.Tabs().Add(Index, Key, Caption);
  tab->SetTag(Variant(int32_t{Index}));
  tab->SetToolTipText(Caption);
}

void FrmShift::DisplayForm() {
  const EditorMode& m = ModeSetUp();
  int height = kBaseHeight;
  for (int i = TabSched.Tabs().Count(); i >= 1; --i) TabSched.Tabs().Remove(i);
  for (int i = 1; i <= 3; ++i) FraSched(i).SetVisible(false);
  if (m.Kind != ModeKind::None) {
    int16_t index = 0;
    for (const auto& tab : m.Tabs) {
      if (!tab || (tab->NeedsSkillExceptions && !Holds("SKE"))) continue;
      ++index;
      AddTab(index, std::string(tab->Key), Phrase(std::string(tab->Caption.Code), std::string(tab->Caption.Default)));
    }
    for (int i = 1; i <= 3; ++i)
      if (m.Frames[static_cast<size_t>(i - 1)]) FraSched(i).SetVisible(true);
    for (int i = 1; i <= 3; ++i) {
      const auto& caption = m.ListCaptions[static_cast<size_t>(i - 1)];
      if (caption)
        LblLstShift(i).SetCaption(caption->Code.empty() ? std::string()
                                                        : Phrase(std::string(caption->Code), std::string(caption->Default)));
    }
    const std::string below = Phrase(std::string(m.BelowCaption.Code), std::string(m.BelowCaption.Default));
    switch (m.Below) {
      case BelowTabs::Chart:
        height += kChartHeight;
        fraChartLine.InitGrid(below);
        FraRoutLine.SetVisible(false);
        fraChartLine.SetVisible(true);
        break;
      case BelowTabs::AreaLine:
        lblRoutinFor.SetCaption(below);
        FraRoutLine.SetVisible(true);
        fraChartLine.SetVisible(false);
        height += kAreaLineHeight + 400;
        break;
      default:
        FraRoutLine.SetVisible(false);
        fraChartLine.SetVisible(false);
        break;
    }
    if (m.Kind == ModeKind::Skill) {
      calBreakException.SetVisible(false);
      height = static_cast<int>(FraSched(3).Top() + FraSched(3).Height()) + 700;
      for (int i = 1; i <= 3; ++i) LblDate(i).SetVisible(false);
    }
  }
  SetHeight(height);
  if (controller_) {
    const ConfigGlobals& globals = controller_->Globals();
    for (forms::MonthView* calendar : {&Cal, &CalShiftException, &calBreakException}) {
      if (!globals.CalendarMinDate().empty()) calendar->SetMinDate(Variant(globals.CalendarMinDate()));
      if (!globals.CalendarMaxDate().empty()) calendar->SetMaxDate(Variant(globals.CalendarMaxDate()));
    }
  }
}

void FrmShift::DisplayTab(int16_t Index) {
  forms::Screen::SetMousePointer(forms::vbHourglass);
  struct Restore {
    ~Restore() { forms::Screen::SetMousePointer(forms::vbDefault); }
  } restore;
  const ModeKind kind = ModeSetUp().Kind;
  // The page's list and the day view of its date, with the area or quota line.
  switch (kind) {
    case ModeKind::Sched: DisplaySched(); break;
    case ModeKind::Rout: DisplayRout(); break;
    case ModeKind::Plant: DisplayPlant(); break;
    case ModeKind::Market: DisplayMarket(); break;
    case ModeKind::QuotaArea: DisplayQA(); break;
    case ModeKind::QuotaGroup: DisplayQG(); break;
    case ModeKind::QuotaSource: DisplayQSource(); break;
    case ModeKind::QuotaProf: DisplayQProf(); break;
    case ModeKind::Skill: DisplaySkill(); break;
    case ModeKind::None: break;
  }
  if (kind != ModeKind::None && kind != ModeKind::Skill) DisplayCalendar(Index);
  DisplayFrame(Index);
}

void FrmShift::DisplayFrame(int16_t Index) {
  // The proficiency and skill modes show every tab's list in frame 3.
  if (ModeSetUp().StartTab == 3) {
    ShowFrame(3);
    return;
  }
  const int count = TabSched.Tabs().Count();
  if (Index == 0) {
    const int16_t selected = SelectedTab();
    for (int i = 1; i <= count && i <= 3; ++i) {
      if (i == selected) {
        ShowFrame(static_cast<int16_t>(i));
      } else {
        FraSched(i).SetVisible(false);
      }
    }
    return;
  }
  for (int i = 1; i <= count && i <= 3; ++i) FraSched(i).SetVisible(false);
  ShowFrame(Index);
}

void FrmShift::ShowFrame(int16_t Index) {
  if (Index < 1 || Index > 3) return;
  forms::Frame& frame = FraSched(Index);
  frame.SetVisible(true);
  frame.Move(TabSched.ClientLeft(), TabSched.ClientTop(), TabSched.ClientWidth(), TabSched.ClientHeight());
}

void FrmShift::TabSched_Click() { DisplayTab(0); }

}  // namespace qor::marrowby
