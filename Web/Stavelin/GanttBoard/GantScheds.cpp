/*
 * Runs a scheduling board that sets a list beside a time chart, with a row per technician
 * (InitGantSched) or per entity of a pool (InitGantUNA). The grid's row tags are the source:
 * BuildRows copies them into rows_, and Geometry combines rows_ with the current settings for
 * drawing and layout. The grid, the scroll bar and the chart share firstRow_, the 0-based top row,
 * and the flags barScrolling_ and fillingList_ keep changes made by code from coming back as user
 * actions. An Init call has to come before Refresh has any effect.
 */
#include "Web/Stavelin/GanttBoard/GantScheds.h"

#include <algorithm>
#include <cmath>

#include <functional>
#include <utility>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Gfx/Brush.h"
#include "Platform/Gfx/Pen.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Forms/FlatPaint.h"
#include "Platform/Forms/PaintContext.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/StdFont.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Web/ControlKit/ToolTip.h"
#include "Web/ControlKit/Translate.h"
#include "Web/ControlKit/modTimeLine.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/Model/cDisplayCode.h"
#include "Web/Stavelin/Model/EntityColors.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/WorkOrders.h"
#include "Web/Stavelin/Model/Workorder.h"

namespace qor::stavelin {

namespace {

// The list's icons, in the order the cells name them: the jeopardy ball, triangle and
// square, the handheld antenna without waves and in green, yellow and red, and the proactive
// route mark.
void DrawIcons(forms::ImageList& images) {
  // Pictures are added in the order of these calls, and cells refer to them by that order, so a
  // new icon belongs at the end.
  auto make = [&](const std::function<void(gfx::DeviceContext&)>& draw, int size = 16) {
    gfx::Surface s(size, size, gfx::RGB(255, 255, 255));
    gfx::DeviceContext dc(s);
    dc.SelectPen(gfx::Pen::Solid(gfx::RGB(40, 40, 40)));
    draw(dc);
    images.ListImages().Add(0, "", gfx::Picture::FromSurface(s));
  };
  auto fill = [](gfx::DeviceContext& dc, gfx::Color c) { dc.SelectBrush(gfx::Brush::Solid(c)); };
  make([&](gfx::DeviceContext& dc) { fill(dc, gfx::RGB(40, 170, 60)); dc.Ellipse({2, 2, 14, 14}); });
  make([&](gfx::DeviceContext& dc) {
    fill(dc, gfx::RGB(240, 200, 30));
    const gfx::Point p[] = {{8, 2}, {14, 14}, {2, 14}};
    dc.Polygon(p);
  });
  make([&](gfx::DeviceContext& dc) { fill(dc, gfx::RGB(210, 40, 40)); dc.Rectangle({3, 3, 13, 13}); });
  const gfx::Color antenna[] = {gfx::RGB(150, 150, 150), gfx::RGB(40, 170, 60), gfx::RGB(240, 200, 30),
                                gfx::RGB(210, 40, 40)};
  // Draws the four antennas in the order of the colour table; the first stops after the mast and
  // head, the other three also get the two arcs for the waves.
  for (int i = 0; i < 4; ++i)
    make([&](gfx::DeviceContext& dc) {
      dc.SelectPen(gfx::Pen::Solid(antenna[i], 2));
      dc.MoveTo(8, 6);
      dc.LineTo(8, 15);
      fill(dc, antenna[i]);
      dc.Ellipse({6, 4, 11, 9});
      if (i == 0) return;
      dc.SelectPen(gfx::Pen::Solid(antenna[i]));
      dc.Arc({3, 1, 14, 12}, {14, 1}, {14, 12});
      dc.Arc({3, 1, 14, 12}, {3, 12}, {3, 1});
    });
  make(
      [&](gfx::DeviceContext& dc) {
        fill(dc, gfx::RGB(200, 30, 30));
        const gfx::Point p[] = {{8, 1}, {16, 1}, {23, 8}, {23, 16}, {16, 23}, {8, 23}, {1, 16}, {1, 8}};
        dc.Polygon(p);
        dc.SelectPen(gfx::Pen::Solid(gfx::RGB(255, 255, 255), 3));
        dc.MoveTo(8, 8);
        dc.LineTo(16, 16);
        dc.MoveTo(16, 8);
        dc.LineTo(8, 16);
      },
      24);
}

}  // namespace

GantScheds::GantScheds(forms::Control& container, std::string name)
    : UserControl(container, std::move(name), "GantScheds") {
  SetBackColor(gfx::vbButtonFace);
  selectedWOs_ = std::make_shared<WorkOrders>();
  hostMasterData_ = std::make_shared<QorWebData>();
  displayCode_ = std::make_shared<cDisplayCode>();
  // The board has its own empty configuration table until AttachConfig swaps in the host's, so
  // code that uses ConfigTable finds one before any Init call.
  ConfigTable = std::make_shared<QorWebTable>();
  ConfigTable->InitializeNew("GantSchedConfig", "");
  ConfigTable->SetAutoCreate(true);
  DrawIcons(ilIcons5);
  SetFSRDisplay(0);
  mnuFSRListMenu.SetVisible(false);
  TranslateFixedTexts();
  grFSR.SetImageList(&ilIcons5);
  grFSR.SetRowMode(true);
  grFSR.HeaderRightClick.Connect([this](float x, float y) { HeaderRightClicked(x, y); });
  grFSR.MouseUp.Connect([this](int button, int, float x, float y) { ListMouseUp(button, x, y); });
  // Selection changes count as the user's on the pool board alone, and not while fillingList_ is
  // set, when code is setting the selection.
  grFSR.SelectionChange.Connect([this](int, int) {
    if (!techBoard_ && !fillingList_) TakePoolSelection();
  });
  // rows_ follows the grid's order, so a sort has to rebuild it, or the chart would draw bars
  // beside the wrong list rows.
  grFSR.Sorted.Connect([this] {
    BuildRows();
    ShadeTechnicianRows();
  });
  grFSR.VertScroll.Connect([this] {
    if (barScrolling_) return;  // the bar leads; the list may stop short of its row
    ChartMoved();
    // Grid rows count from 1 and rows_ from 0: a first displayed row of 5 makes firstRow_ 4. The
    // max covers a grid that reports 0.
    firstRow_ = std::max(0, grFSR.RowFirstDisplayed() - 1);
    if (firstRow_ <= fsbV.Max()) fsbV.SetValue(firstRow_);
    Invalidate();
  });
  mnuFSRList.Connect(&forms::Menu::Click, [this](int index) { ColumnMenuChosen(index); });
  WireAutoScroll();
  WireScrollBar();
  WireMouse();
  WireDrag();
  // Stored properties: the six standard ones, each 0 by default and the font the host's.
  InitProperties.Connect([this] { InitStoredProperties(); });
  ReadProperties.Connect([this](forms::PropertyBag& bag) { ReadStoredProperties(bag); });
  WriteProperties.Connect([this](forms::PropertyBag& bag) { WriteStoredProperties(bag); });
  ArrangeBoard();
}

GantScheds::~GantScheds() = default;

// Tells the host that the property changed. InitStoredProperties and ReadStoredProperties call the
// base's SetFont instead, so loading a stored font announces nothing.
void GantScheds::SetFont(const gfx::Font& font) {
  UserControl::SetFont(font);
  PropertyChanged("Font");
}

namespace {

// Runs one property step; a step that fails (a stored value that does not convert) is
// skipped so the others still run.
void Skipping(const std::function<void()>& step) {
  // Just the runtime's Error is swallowed; other exceptions still reach the caller.
  try {
    step();
  } catch (const Error&) {
  }
}

}  // namespace

// These values match the defaults used when the properties are read and written; a changed default
// has to change in the three places together.
void GantScheds::InitStoredProperties() {
  SetBackColor(0);
  SetForeColor(0);
  SetEnabled(false);
  UserControl::SetFont(Ambient().Font);
  backStyle_ = borderStyle_ = 0;
}

void GantScheds::ReadStoredProperties(forms::PropertyBag& bag) {
  ArrangeBoard();
  Skipping([&] { SetBackColor(static_cast<forms::OleColor>(CLng(bag.ReadProperty("BackColor", 0)))); });
  Skipping([&] { SetForeColor(static_cast<forms::OleColor>(CLng(bag.ReadProperty("ForeColor", 0)))); });
  Skipping([&] { SetEnabled(CBool(bag.ReadProperty("Enabled", 0))); });
  // A stored value that is no font is skipped like the others.
  const auto font = bag.ReadProperty("Font", Variant(forms::StdFont::Of(Ambient().Font))).AsObjectOf<forms::StdFont>();
  if (font) UserControl::SetFont(font->Font());
  Skipping([&] { backStyle_ = static_cast<int16_t>(CLng(bag.ReadProperty("BackStyle", 0))); });
  Skipping([&] { borderStyle_ = static_cast<int16_t>(CLng(bag.ReadProperty("BorderStyle", 0))); });
}

void GantScheds::WriteStoredProperties(forms::PropertyBag& bag) {
  // Each property is its own step, so one that fails to write does not cost the ones after it. The
  // names must stay those ReadStoredProperties asks for.
  Skipping([&] { bag.WriteProperty("BackColor", static_cast<int32_t>(BackColor()), 0); });
  Skipping([&] { bag.WriteProperty("ForeColor", static_cast<int32_t>(ForeColor()), 0); });
  Skipping([&] { bag.WriteProperty("Enabled", Enabled(), 0); });
  Skipping([&] { bag.WriteFont("Font", Font(), Ambient().Font); });
  Skipping([&] { bag.WriteProperty("BackStyle", backStyle_, 0); });
  Skipping([&] { bag.WriteProperty("BorderStyle", borderStyle_, 0); });
}

std::string GantScheds::Phrase(const std::string& code, const std::string& text) const {
  // Without a translator the lookup goes to an empty Translate, shared by the boards, with the
  // English text passed along.
  static const Translate none;
  return (xlat_ ? *xlat_ : none).Phrase(code, text);
}

// Reuses the host's table when it has one and adds it otherwise, so the layout is kept in the
// host's data. The state is restored last, once table and row index are both in place.
void GantScheds::AttachConfig(std::shared_ptr<QorWebData>& config, int32_t index) {
  ConfigTable = config->Exists("GantSchedConfig") ? config->Table(Variant("GantSchedConfig"))
                                                  : config->AddTable("GantSchedConfig", "");
  ConfigTable->SetAutoCreate(true);
  configData_ = config;
  configIndex_ = index;
  RestoreState(false);
}

void GantScheds::RequestMasterData() {
  GetMasterData.Raise("#", "Reason", hostMasterData_, masterDataVersion_);
}

void GantScheds::SetMasterData(std::shared_ptr<QorWebData>& MasterData) {
  masterData_ = MasterData;
  // An empty translator replaces the one set before, so SetXlat has to follow this call for its
  // texts to last. Null data leaves the display codes new and uninitialized.
  xlat_ = std::make_shared<Translate>();
  displayCode_ = std::make_shared<cDisplayCode>();
  if (masterData_) displayCode_->Initialize(*masterData_);
  TranslateFixedTexts();
}

void GantScheds::SetXlat(std::shared_ptr<Translate>& Xlat) {
  xlat_ = Xlat;
  TranslateFixedTexts();
}

const EntityColors& GantScheds::Colors() const {
  static const EntityColors colors;
  return colors;
}

void GantScheds::SetTextMeasure(GanttPainter::TextMeasure measure) {
  textMeasure_ = std::move(measure);
  RedrawAll();
}

// Measured widths are cached, as the same labels come up at each repaint. The key joins font name,
// weight, size in hundredths and text, so a size of 8.25 is written as 825 and sizes that close do
// not mix.
int GantScheds::ChartTextWidth(gfx::DeviceContext& dc, const std::string& text) {
  const gfx::Font& font = dc.CurrentFont();
  std::string key = font.Name();
  key += font.Bold() ? '\x01' : '\x02';
  key += std::to_string(std::lround(font.Size() * 100));
  key += '\x1f';
  key += text;
  if (const auto it = textWidths_.find(key); it != textWidths_.end()) return it->second;
  int32_t width = 0;
  // The available width of 0 plays no part here; the call is made for the width it measures, and
  // whether the text fits is ignored.
  kit::modTimeLine::TextFitsWidth(dc, text, 0, width);
  // At the limit the whole cache is emptied rather than single entries, so no record of their age
  // is needed. Lost widths are simply measured again.
  if (textWidths_.size() >= 4096) textWidths_.clear();  // a bound on what is kept
  return textWidths_.emplace(std::move(key), width - 5).first->second;
}

void GantScheds::TranslateFixedTexts() {
  offDutyText_ = Phrase("GS-OffDuty", "OFF DUTY");
  notScheduledText_ = Phrase("GS-NotScheduled", "NOT SCHEDULED");
  static constexpr const char* kCaptions[] = {"Sort Ascending", "Sort Descending", "Hide Column", "Show Column",
                                              "Show All"};
  // The index is part of the phrase code, GS-mnuFSRList0 to GS-mnuFSRList4, and also picks the
  // default caption, so the captions must stay in the menu's order.
  for (int i = 0; i < 5; ++i) mnuFSRList(i).SetCaption(Phrase("GS-mnuFSRList" + std::to_string(i), kCaptions[i]));
}

void GantScheds::InitGantSched(std::shared_ptr<FSRList>& FSRs) {
  // A null configuration skips AttachConfig, so the table and the row index in use stay.
  std::shared_ptr<QorWebData> none;
  InitGantSched(FSRs, none, configIndex_);
}

// Starts or restarts the technician board. Master data is requested before the rows are filled, so
// what the host sets while handling the event is there for them. A runtime Error is reported to
// the user and does not reach the caller.
void GantScheds::InitGantSched(std::shared_ptr<FSRList>& FSRs, std::shared_ptr<QorWebData>& ConfigData, int32_t Row,
                               bool SmartAssign, const std::string& PrivilegeList, bool DisplayedOnly) {
  try {
    smartAssign_ = SmartAssign;
    displayedOnly_ = DisplayedOnly;
    firstRow_ = 0;
    // Applied before the mode changes: a new board's first start keeps the pool metrics.
    SetFSRDisplay(fsrDisplay_);
    // Columns are set up on the first start and when the board was a pool before; a repeated start
    // keeps the ones it has.
    if (!initialized_ || !techBoard_) {
      techBoard_ = true;
      initialized_ = true;
      SetupColumns();
    }
    if (ConfigData) AttachConfig(ConfigData, Row);
    selectedWOs_ = std::make_shared<WorkOrders>();
    fsrList_ = FSRs;
    // Assigning the scoped connection drops the one to the previous list, so sorting a list no
    // longer shown does not redraw this board. A null list leaves it unconnected.
    fsrListSorted_ = fsrList_ ? ScopedConnection(fsrList_->Sorted.Connect([this] { RedrawAll(); })) : ScopedConnection();
    // An empty text means no change: the privileges of an earlier start stay in force.
    if (!PrivilegeList.empty()) privilegeList_ = PrivilegeList;
    RequestMasterData();
    AddFSRsToGrid(SmartAssign, DisplayedOnly);
    ArrangeBoard();
    if (grFSR.Rows() >= 1 && SmartAssign) grFSR.EnsureVisible(1, 1);
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "GantSched.InitGantSched", xlat_, this);
  }
}

void GantScheds::InitGantUNA(std::shared_ptr<FSR>& UNAList) {
  std::shared_ptr<QorWebData> none;
  InitGantUNA(UNAList, none, 0);
}

// Starts or restarts the pool board, whose rows share UNAList as their technician. It runs the
// steps of InitGantSched in much the same order, but has no connection to a list's Sorted event.
void GantScheds::InitGantUNA(std::shared_ptr<FSR>& UNAList, std::shared_ptr<QorWebData>& ConfigData, int32_t Row,
                             const std::string& PrivilegeList, bool DoSort,
                             const std::shared_ptr<FSRList>& FSRs, bool DisplayedOnly) {
  try {
    firstRow_ = 0;
    displayedOnly_ = DisplayedOnly;
    SetFSRDisplay(fsrDisplay_);
    if (!initialized_ || techBoard_) {
      techBoard_ = false;
      initialized_ = true;
      SetupColumns();
    }
    if (FSRs) fsrList_ = FSRs;
    // Row 0 keeps the earlier index unless ConfigData is given: AttachConfig then stores Row as it
    // is, even 0.
    if (Row != 0) configIndex_ = Row;
    if (ConfigData) AttachConfig(ConfigData, Row);
    pool_ = UNAList;
    selectedWOs_ = std::make_shared<WorkOrders>();
    if (!PrivilegeList.empty()) privilegeList_ = PrivilegeList;
    RequestMasterData();
    AddWOsToGrid(DoSort, DisplayedOnly);
    ArrangeBoard();
  } catch (const Error&) {
    // The pool board's start ends quietly at its failure, as the host expects.
  }
}

void GantScheds::Refresh() {
  if (!initialized_) return;
  // Top row and first column are noted before the list is filled again, because filling can move
  // both.
  const int first = firstRow_;
  const int column = grFSR.ColumnFirstDisplayed();
  FillList(false, false, false);
  RestoreState(false);
  ArrangeBoard();
  // The list may have become shorter: a top row of 9 with 5 rows left becomes 4, and an empty list
  // gives 0.
  firstRow_ = std::clamp(first, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
  ScrollGridToFirstRow();
  if (column > 0 && grFSR.Rows() > 0) grFSR.EnsureVisible(firstRow_ + 1, column, 1);
}

void GantScheds::SetFSRDisplay(int32_t mode) {
  try {
    fsrDisplay_ = mode;
    fsrHeight_ = 40;
    statusBandHeight_ = 13;
    barHeight_ = 20;
    barTop_ = 5;
    // Pool rows have one fixed height, whatever the mode; the values set above for technicians are
    // overridden here.
    if (!techBoard_) {
      rowHeight_ = 26;
      fsrHeight_ = 20;
      barTop_ = 3;
    } else if (mode >= 0 && mode <= 2) {
      rowHeight_ = mode == 0 ? 63 : mode == 1 ? 50 : 30;
    }
    grFSR.SetRedraw(false);
    grFSR.SetDefaultRowHeight(rowHeight_);
    // The default height is set for the grid, and rows already there are changed one by one.
    // Redraw is off meanwhile, so the grid does not repaint per row.
    for (int r = 1; r <= grFSR.Rows(); ++r) grFSR.SetRowHeight(r, rowHeight_);
    grFSR.SetRedraw(true);
    RedrawAll();
  } catch (const Error& e) {
    frmError::ReportError(e.Number(), e.Description(), "GantSched.FSRDisplay (Let)", xlat_, this);
  }
}

void GantScheds::SetHideGantt(bool hide) {
  if (hide == hideGantt_) return;
  hideGantt_ = hide;
  RedrawAll();
}

void GantScheds::Resized() {
  UserControl::Resized();
  ArrangeBoard();
  PlaceScrollBar();
}

// The list stands left of the chart, from under the information line to the bottom; its
// rows line up with the chart's.
void GantScheds::ArrangeBoard() {
  const GanttGeometry g = Geometry();
  const int top = g.InfoHeight();
  grFSR.Move(0, static_cast<float>(top * forms::kTwipsPerPixel),
             static_cast<float>(g.ListWidth() * forms::kTwipsPerPixel),
             static_cast<float>(std::max(0, PixelHeight() - top) * forms::kTwipsPerPixel));
  Invalidate();
}

void GantScheds::SetStretchRatio(float ratio) {
  // The ratio has to be at least 0 and below 1; other values are ignored and the layout stays.
  if (ratio < 0 || ratio >= 1) return;
  stretchRatio_ = ratio;
  ArrangeBoard();
}

// Rebuilds rows_ from the grid's tags and has to run after rows are added, removed or sorted. Rows
// whose tag is of another type are left out, so grid row r matches rows_[r - 1] as long as every
// tag is of the board's own type.
void GantScheds::BuildRows() {
  rows_.clear();
  for (int r = 1; r <= grFSR.Rows(); ++r) {
    const Variant& tag = grFSR.RowTag(r);
    if (techBoard_) {
      if (auto fsr = tag.AsObjectOf<FSR>()) rows_.push_back({fsr, nullptr});
    } else if (auto entity = tag.AsObjectOf<IRouteEntity>()) {
      rows_.push_back({pool_, entity});
    }
  }
  // The top row is pulled back into range before the scroll bar takes it over; with no rows it is
  // 0.
  firstRow_ = std::clamp(firstRow_, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
  // A selected technician who no longer has a row is dropped, so the selection does not refer to
  // something the board does not show.
  if (selectedFSR_ && RowIndexOf(selectedFSR_) < 0) selectedFSR_.reset();
  PlaceScrollBar();
  RedrawAll();
}

void GantScheds::WireScrollBar() {
  // Both events alike: the chart shows from the bar's row on, and the list scrolls there.
  auto follow = [this] {
    if (fsbV.Value() != firstRow_) ChartMoved();
    firstRow_ = fsbV.Value();
    // While the flag is set, the grid's VertScroll handler returns at once. Otherwise a grid that
    // cannot scroll as far as the bar would pull firstRow_ back. The former value is put back
    // afterwards, so a nested call does not clear the flag too early.
    const bool was = std::exchange(barScrolling_, true);
    ScrollGridToFirstRow();
    barScrolling_ = was;
    Invalidate();
  };
  fsbV.Change.Connect(follow);
  fsbV.Scroll.Connect(follow);
  PlaceScrollBar();
}

void GantScheds::PlaceScrollBar() {
  const GanttGeometry g = Geometry();
  const int width = forms::Screen::VScrollBarPixels(), top = g.ChartTop();
  fsbV.Move(static_cast<float>(std::max(0, g.Width() - width) * forms::kTwipsPerPixel),
            static_cast<float>(top * forms::kTwipsPerPixel), static_cast<float>(width * forms::kTwipsPerPixel),
            static_cast<float>(std::max(0, g.Height() - top) * forms::kTwipsPerPixel));
  const int last = std::max(0, static_cast<int>(rows_.size()) - 1);
  // The range is set before the value, which is limited to it. Beyond 32767 rows the bar stops
  // there.
  fsbV.SetMax(std::min(last, 32767));
  fsbV.SetValue(std::min(firstRow_, fsbV.Max()));
  // A page is the number of whole rows that fit: 360 pixels of chart and rows of 63 give 5. The
  // inner max prevents a division by 0, and the outer one keeps a page at one row or more.
  fsbV.SetLargeChange(std::max(1, (g.Height() - top) / std::max(1, g.RowHeight())));
}

void GantScheds::ScrollGridToFirstRow() {
  // Row 4 at a height of 63 scrolls the list to 252. With no rows the condition fails and the list
  // is left alone.
  if (firstRow_ < static_cast<int>(rows_.size())) grFSR.SetVertScrollValue(firstRow_ * rowHeight_);
  // The chart keeps the row asked for even where the list cannot scroll so far.
}

// Threshold comes in pixels and is passed on in twips, so 20 at 15 twips per pixel is 300. The
// board is watched already, so its connections stay and just the zone and delays change.
void GantScheds::SetAutoScroll(int32_t Initial, int32_t Delay, int32_t Threshold, int32_t Rows) {
  scrollInitial_ = Initial;
  scrollDelay_ = Delay;
  scrollThreshold_ = Threshold;
  scrollRows_ = Rows;
  SchedScroll.Initialize(*this, static_cast<float>(Threshold * forms::Screen::TwipsPerPixelX()), Initial, Delay);
}

// The board starts with zones of 500 twips, a first step after 1.5 s and steps of 500 ms.
// The chart is drawn on the board itself, so the board is the picture watched, and the zones
// lie at the edges of the chart's own area: right of the list and the splitter, below the
// information line and the list's header, left of the scroll bar. The area is taken again
// before the scroller sees each move, so it follows the splitter, the header and the bar.
void GantScheds::WireAutoScroll() {
  // Connected before Initialize hooks the same two events, so that the area is up to date when the
  // scroller handles the move; keep this order.
  MouseMove.Connect([this](int, int, float, float) { PlaceAutoScroll(); });
  OLEDragOver.Connect([this](forms::DataObject&, int32_t&, int, int, float, float, int) { PlaceAutoScroll(); });
  SchedScroll.Initialize(*this, 500, 1500, 500);
  auto rows = [this](int direction) {
    try {
      // One step down with rows of 63 and scrollRows_ at 2 adds 126. Moving the grid is enough,
      // since its VertScroll handler brings the chart along. scrollRows_ is read at each step, so
      // SetAutoScroll takes effect without wiring again.
      grFSR.SetVertScrollValue(grFSR.VertScrollValue() + direction * grFSR.DefaultRowHeight() * scrollRows_);
    } catch (const Error&) {
      // A value beyond the list's range scrolls nothing.
    }
  };
  SchedScroll.ScrollDown.Connect([rows] { rows(1); });
  SchedScroll.ScrollUp.Connect([rows] { rows(-1); });
  // Sideways steps are passed on to the host, which can move the visible time through
  // SetStartMinute.
  SchedScroll.ScrollLeft.Connect([this] { ScrollLeft.Raise(); });
  SchedScroll.ScrollRight.Connect([this] { ScrollRight.Raise(); });
}

void GantScheds::SetSelectedWOs(const std::shared_ptr<WorkOrders>& orders) {
  // The board holds the caller's list itself, not a copy, so both see later changes to it.
  selectedWOs_ = orders;
  RestorePoolSelection();
  RedrawAll();
}

void GantScheds::SetSelectedFSR(const std::shared_ptr<FSR>& fsr) {
  selectedFSR_ = fsr;
  // The technician's row (by UniqueID) becomes the list's selection; none clears it.
  int row = 0;
  if (fsr)
    for (size_t i = 0; i < rows_.size() && row == 0; ++i)
      if (rows_[i].Tech && rows_[i].Tech->UniqueID() == fsr->UniqueID()) row = static_cast<int>(i) + 1;
  // Keeps the SelectionChange handler from taking this selection for the user's; the former value
  // returns afterwards.
  const bool filling = std::exchange(fillingList_, true);
  if (row > 0) {
    grFSR.SetSelectedRow(row);
  } else {
    // A technician without a row counts as no selection, so the field and the list agree.
    selectedFSR_.reset();
    grFSR.SetSelectedRow(0);
  }
  fillingList_ = filling;
  // Focus is asked for just when the list can take it, on screen and enabled along with its
  // parents.
  if (grFSR.IsVisibleOnScreen() && grFSR.IsEnabledInTree()) grFSR.SetFocus();
  Invalidate();
}

// Looks for the same object, not the same UniqueID. Pool rows carry the pool as their technician,
// so the test for no entity keeps them from matching. The result is -1 when there is no such row.
int GantScheds::RowIndexOf(const std::shared_ptr<FSR>& fsr) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Tech == fsr && !rows_[i].Entity) return static_cast<int>(i);
  return -1;
}

// The entity is tested first because technician rows have none: a null order would otherwise match
// the first of them.
int GantScheds::RowIndexOf(const std::shared_ptr<Workorder>& order) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Entity && rows_[i].Entity == order) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<FSR> GantScheds::FirstDisplayedFSR() const {
  if (!techBoard_ || firstRow_ >= static_cast<int>(rows_.size())) return nullptr;
  return rows_[firstRow_].Tech;
}

void GantScheds::SetFirstDisplayedFSR(const std::shared_ptr<FSR>& fsr) {
  const int i = RowIndexOf(fsr);
  if (i < 0) return;
  // ChartMoved is called while firstRow_ still has its old value, and not at all when the row is
  // already on top.
  if (i != firstRow_) ChartMoved();
  firstRow_ = i;
  ScrollGridToFirstRow();
  Invalidate();
}

std::shared_ptr<Workorder> GantScheds::FirstDisplayedWO() const {
  if (techBoard_ || firstRow_ >= static_cast<int>(rows_.size())) return nullptr;
  // The cast gives null when the top row's entity is not a work order.
  return std::dynamic_pointer_cast<Workorder>(rows_[firstRow_].Entity);
}

void GantScheds::SetFirstDisplayedWO(const std::shared_ptr<Workorder>& order) {
  const int i = RowIndexOf(order);
  if (i < 0) return;
  if (i != firstRow_) ChartMoved();
  firstRow_ = i;
  ScrollGridToFirstRow();
  Invalidate();
}

void GantScheds::SetStartMinute(int32_t minute) {
  if (minute != startMinute_) ChartMoved();
  startMinute_ = minute;
  Invalidate();
}

void GantScheds::SetTwipsPerMinute(float twips) {
  // A scale of 0 or less is ignored, and the earlier one stays.
  if (twips > 0) twipsPerMinute_ = twips;
  Invalidate();
}

void GantScheds::SetCurrentMinute(int32_t minute) {
  currentMinute_ = minute;
  Invalidate();
}

// Built anew from the current fields at each call, so no stored layout can go stale. A caller that
// changes a field, such as the ratio or the top row, has to ask again.
GanttGeometry GantScheds::Geometry() const {
  GanttGeometry::Layout layout;
  layout.Width = PixelWidth();
  layout.Height = PixelHeight();
  layout.TechBoard = techBoard_;
  layout.StretchRatio = stretchRatio_;
  layout.StartMinute = startMinute_;
  layout.TwipsPerMinute = twipsPerMinute_;
  layout.FirstRow = firstRow_;
  layout.MinDispJobDuration = minDispJobDuration_;
  layout.RowHeight = rowHeight_;
  layout.HeaderHeight = grFSR.Header() ? grFSR.HeaderHeight() : 0;
  // The minimum width is kept in twips and the layout works in pixels: at 15 twips per pixel, 3000
  // becomes 200.
  layout.MinListWidth = static_cast<int>(minWidth_ / forms::kTwipsPerPixel);
  layout.BarTop = barTop_;
  layout.BarHeight = barHeight_;
  layout.StatusBandHeight = statusBandHeight_;
  layout.FSRHeight = fsrHeight_;
  layout.Display = fsrDisplay_;
  layout.ScrollBarWidth = fsbV.Visible() ? forms::Screen::VScrollBarPixels() : 0;
  return GanttGeometry(layout, rows_);
}

float GantScheds::SchedListWidth() const { return static_cast<float>(Geometry().ChartLeft() * forms::kTwipsPerPixel); }

float GantScheds::SchedItemWidth() const {
  const GanttGeometry g = Geometry();
  // The strip under the scroll bar is part of this width, as PlaceScrollBar puts the bar inside
  // the board's right edge.
  return static_cast<float>(std::max(0, g.Width() - g.ChartLeft()) * forms::kTwipsPerPixel);
}

float GantScheds::ListHeaderHeight() const {
  return static_cast<float>((grFSR.Header() ? grFSR.HeaderHeight() : 0) * forms::kTwipsPerPixel);
}

float GantScheds::GanttLeft() const { return SchedListWidth(); }

float GantScheds::GanttWidth() const { return SchedItemWidth(); }

float GantScheds::GanttTop() const { return static_cast<float>(Geometry().ChartTop() * forms::kTwipsPerPixel); }

float GantScheds::GanttHeight() const {
  const GanttGeometry g = Geometry();
  return static_cast<float>(std::max(0, g.Height() - g.ChartTop()) * forms::kTwipsPerPixel);
}

std::string GantScheds::InfoText() const {
  if (WorkDate.empty()) return {};
  return Phrase("frmSelect-WorkDate", "Work Date") + " : " + RegionalText(WorkDate, regionalDate_);
}

void GantScheds::Draw(const forms::PaintContext& pc) {
  // A paint asked for while one runs (a handler pumping events, a drag's loop) waits for it
  // and follows it: it is never dropped.
  if (redrawing_) {
    redrawPending_ = true;
    return;
  }
  redrawing_ = true;
  struct Done {
    GantScheds& board;
    // Being a destructor, this runs on an exception too, so a failed paint does not block later
    // ones. The pending flag is cleared before the redraw is asked for, so several waiting
    // requests end in one repaint.
    ~Done() {
      board.redrawing_ = false;
      if (std::exchange(board.redrawPending_, false)) board.RedrawAll();
    }
  } done{*this};
  gfx::DeviceContext& dc = pc.dc;
  const GanttGeometry g = Geometry();
  const int w = g.Width(), h = g.Height();
  forms::flat::Fill(dc, {0, 0, w, g.ChartTop()}, gfx::TranslateColor(BackColor()));

  // The information line: the work date, about right-aligned (its width estimated from the
  // font size and its length).
  if (!WorkDate.empty()) {
    const std::string info = InfoText();
    const gfx::Color text = Enabled() ? gfx::RGB(0, 0, 0) : gfx::TranslateColor(gfx::vbGrayText);
    // A size of 8 and 22 characters are taken as 176 wide, so on a board of 800 the text starts at
    // 644. The max keeps a long text on a narrow board from starting left of it.
    const int left = std::max(0, w - static_cast<int>(std::nearbyint(Font().Size() * static_cast<double>(info.size()))) + 20);
    forms::flat::Text(dc, info, {left, 0, w, g.InfoHeight()}, gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE,
                      Font(), text, true);
  }
  // The splitter between the list and the chart, the list's height, with the chart's frame
  // at its right; and the frame above the chart.
  forms::flat::Fill(dc, {g.ListWidth(), g.InfoHeight(), g.ChartLeft(), h}, gfx::TranslateColor(BackColor()));
  // Drawn after the splitter, whose last pixel column it covers.
  forms::flat::Fill(dc, {g.ChartLeft() - 1, g.ChartTop(), g.ChartLeft(), h}, forms::flat::kFrame);
  // This frame takes the pixel row just above the chart, which does not exist when the chart
  // starts at 0.
  if (g.ChartTop() > 0) forms::flat::Fill(dc, {g.ChartLeft(), g.ChartTop() - 1, w, g.ChartTop()}, forms::flat::kFrame);
  // The painter fills the chart's background itself; a hidden chart shows the board's.
  if (hideGantt_) forms::flat::Fill(dc, {g.ChartLeft(), g.ChartTop(), w, h}, gfx::TranslateColor(BackColor()));
  DrawChart(pc, g);
}

}  // namespace qor::stavelin
