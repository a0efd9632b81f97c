#include "Web/Marrowby/ScheduleAssignment/Chart.h"

#include <cmath>
#include <cstdlib>

#include "Framework/QorCallback/QorCallBack.h"
#include "Platform/Gfx/Constants.h"
#include "Platform/Gfx/Twips.h"
#include "Platform/Forms/Window.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::marrowby {

namespace {

constexpr int kRowHeight = 17;
constexpr int kEllipsisFlags = 0x40020;  // single line, word ellipsis

// Halves to even, as the drawing's rounding does.
int Even(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

Chart::Chart(forms::Control& Container, std::string Name) : UserControl(Container, std::move(Name), "Chart") {
  Layout();
  Initialize.Connect([this] {
    callback_ = std::make_unique<QorCallBack>();
    callback_->SetValidMsgs(forms::msg::WM_MOUSEWHEEL, true);
    callback_->GotMsg.Connect([this](uint32_t, forms::WParam w, forms::LParam, forms::LResult&, bool&) { Wheel(w); });
    callback_->StartCallback(picHistogram.hWnd());
  });
  InitProperties.Connect([this] { SetFont(Ambient().Font); });
  ReadProperties.Connect([this](forms::PropertyBag& bag) { ReadProps(bag); });
  WriteProperties.Connect([this](forms::PropertyBag& bag) { WriteProps(bag); });
  Resize.Connect([this] { ChartResize(); });
  Terminate.Connect([this] { callback_.reset(); });
  picLegend.VertScroll.Connect([this] { RefreshLegendRows(); });
}

Chart::~Chart() = default;

void Chart::Layout() {
  lblModelFor.SetCaption("Model:");
  lblModelFor.Move(0, 0, 480, 195);
  lblModel.Move(600, 0, 3495, 195);
  Frame1.Move(0, 240, 8775, 2195);
  Frame1.SetCaption("");
  picHistogram.Move(40, 40, 8655, 975);
  picHistogram.SetAutoRedraw(true);
  picHistogram.SetBorderStyle(0);
  picLegend.Move(40, 1020, 8655, 1095);
  Move(0, 0, 8820, 2460);
}

void Chart::ReadProps(forms::PropertyBag& Bag) {
  backColor_ = static_cast<gfx::Color>(CLng(Bag.ReadProperty("BackColor", Variant(int32_t(gfx::vbButtonFace)))));
  foreColor_ = static_cast<gfx::Color>(CLng(Bag.ReadProperty("ForeColor", Variant(int32_t{0}))));
  enabled_ = CBool(Bag.ReadProperty("Enabled", Variant(false)));
  visible_ = CBool(Bag.ReadProperty("Visible", Variant(false)));
  SetFont(Bag.ReadFont("Font", Ambient().Font));
  backStyle_ = CInt(Bag.ReadProperty("BackStyle", Variant(int16_t{0})));
  borderStyle_ = CInt(Bag.ReadProperty("BorderStyle", Variant(int16_t{0})));
}

void Chart::WriteProps(forms::PropertyBag& Bag) {
  Bag.WriteProperty("BackColor", Variant(int32_t(backColor_)), Variant(int32_t(gfx::vbButtonFace)));
  Bag.WriteProperty("ForeColor", Variant(int32_t(foreColor_)), Variant(int32_t{0}));
  Bag.WriteProperty("Enabled", Variant(enabled_), Variant(false));
  Bag.WriteProperty("Visible", Variant(visible_), Variant(false));
  Bag.WriteFont("Font", Font(), Ambient().Font);
  Bag.WriteProperty("BackStyle", Variant(int16_t(backStyle_)), Variant(int16_t{0}));
  Bag.WriteProperty("BorderStyle", Variant(int16_t(borderStyle_)), Variant(int16_t{0}));
}

void Chart::SetChartBackColor(gfx::Color Colour) {
  backColor_ = Colour;
  PropertyChanged("BackColor");
}

void Chart::SetTranslation(const std::string& Caption, const std::string& Model) {
  lblModelFor.SetCaption(Caption);
  lblModel.SetCaption(Model);
}

void Chart::SetValues(const std::vector<cBar>& Values) {
  values_ = Values;
  ChartResize();
}

void Chart::ChartResize() {
  SetHeight(lblModel.Height() + Frame1.Height());
  if (Width() < picHistogram.Width()) SetWidth(picHistogram.Width());
  // An empty array draws nothing: the histogram keeps what it showed.
  if (!values_.empty()) Draw(values_, 0xFFFFFF, 0);
}

std::vector<Chart::Bar> Chart::Bars(const std::vector<cBar>& Values, int Width, int Height) {
  std::vector<Bar> bars;
  if (Values.empty()) return bars;
  const int b = Even(static_cast<double>(Width) / static_cast<double>(Values.size()));
  for (size_t n = 0; n < Values.size(); ++n) {
    const int i = static_cast<int>(n) + 1;
    const double percent = Val(Values[n].Percent);
    Bar bar;
    bar.Left = (i - 1) * b;
    bar.Right = i * b - 1;
    bar.Top = Even(percent * Height / 100.0);
    bar.TextX = (i - 1) * b + b / 2 - 10;
    bar.TextY = Even((100 - 42) * Height / 100.0);
    bar.Colour = Values[n].FGcolor;
    bar.Text = Values[n].Percent + "%";
    bars.push_back(std::move(bar));
  }
  return bars;
}

bool Chart::Draw(const std::vector<cBar>& Values, gfx::Color Picture, gfx::Color Text) {
  // A failed drawing leaves what was drawn and answers false; the legend still follows.
  const bool drawn = TryStep([&] {
        Frame1.SetBackColor(backColor_);
        picHistogram.SetBackColor(Picture);
        drawn_ = Values;
        picLegend.SetRedraw(false);
        picLegend.SetDefaultRowHeight(kRowHeight);
        for (int r = 1; r <= picLegend.Rows(); ++r) picLegend.SetRowHeight(r, kRowHeight);
        picLegend.SetRedraw(true);
        picHistogram.Cls();
        picHistogram.SetScaleMode(gfx::vbPixels);
        const int w = Even(picHistogram.Width() / gfx::TwipsPerPixelX);
        const int h = Even(picHistogram.Height() / gfx::TwipsPerPixelY);
        for (const Bar& bar : Bars(Values, w, h)) {
          picHistogram.Line(bar.Left, h - bar.Top, bar.Right, h, bar.Colour, gfx::Canvas::LineKind::BF);
          picHistogram.SetCurrentX(bar.TextX);
          picHistogram.SetCurrentY(bar.TextY);
          picHistogram.SetForeColor(Text);
          picHistogram.Print(bar.Text);
        }
      });
  DisplayLegend();
  return drawn;
}

void Chart::FillRow(int Row, const cBar& Value) {
  const std::string texts[] = {Value.Code, Value.DisplayText, Value.Proportion, Value.Percent, Value.Priority};
  picLegend.CellDetails(Row, 1, "", kEllipsisFlags, -1, Value.FGcolor);
  // Columns the list lacks are skipped.
  for (int c = 2; c <= 6 && c <= picLegend.Columns(); ++c) picLegend.CellDetails(Row, c, texts[c - 2]);
  picLegend.SetRowTag(Row, Variant(int32_t(Row)));
}

void Chart::DisplayLegend() {
  picLegend.SetRedraw(false);
  const int lastRow = picLegend.Rows() ? picLegend.RowLastDisplayed() : 0;
  picLegend.Clear(false);
  if (picLegend.Columns() > 0)
    for (size_t n = 0; n < drawn_.size(); ++n) FillRow(static_cast<int>(n) + 1, drawn_[n]);
  const int widths[] = {20, 190, 190, 40, 40};
  for (int c = 1; c <= 5 && c <= picLegend.Columns(); ++c) picLegend.SetColumnWidth(c, widths[c - 1]);
  picLegend.SetHeader(true);
  picLegend.SetRowScrolling(true);
  picLegend.SetColumnSelect(true);
  picLegend.SetRowMode(true);
  if (lastRow >= 1 && lastRow <= picLegend.Rows()) picLegend.EnsureVisible(lastRow);
  picLegend.SetRedraw(true);
}

void Chart::InitGrid(const std::string& Columns) {
  picHistogram.Cls();
  Frame1.SetBackColor(gfx::vbButtonFace);
  if (!Columns.empty()) columns_ = Columns;
  picLegend.SetVertScrollValue(0);
  picLegend.SetRedraw(false);
  picLegend.SetScrollBarStyle(0);
  picLegend.Clear(true);
  for (const std::string& caption : Split(columns_, "|")) picLegend.AddColumn("", caption);
  picLegend.SetMultiSelect(false);
  picLegend.SetRedraw(true);
}

void Chart::RefreshLegendRows() {
  const int first = picLegend.RowFirstDisplayed();
  if (first == 0) return;
  for (int r = first; r <= picLegend.RowLastDisplayed(); ++r) {
    const int at = CInt(picLegend.RowTag(r));
    if (at >= 1 && static_cast<size_t>(at) <= drawn_.size()) FillRow(r, drawn_[static_cast<size_t>(at - 1)]);
  }
}

void Chart::Wheel(forms::WParam WParam) {
  const auto delta = static_cast<int16_t>((static_cast<uint32_t>(WParam) >> 16) & 0xFFFF);
  const int notches = delta / 120;  // toward zero: half a notch scrolls nothing
  const int step = std::abs(notches) * picLegend.DefaultRowHeight();
  const int target = picLegend.VertScrollValue() + (notches >= 0 ? -step : step);
  // The legend keeps a position outside its range inside it.
  picLegend.SetVertScrollValue(target);
}

}  // namespace qor::marrowby
