#pragma once
// Chart: the proportion chart user control of the assignment editor. For the quota model in
// effect on a date it draws one bar per code, as high as the code's share in percent with
// the percentage printed in it, and below the bars a legend grid with a colour swatch and the
// values of each code. A label pair above names the model. Wheel messages (522) reaching the
// bars' window scroll the legend by rows.
//
// The editor calls InitGrid with the mode's column list once, then per date SetTranslation,
// and either InitGrid without a list (a model without codes) or BackColor and SetValues.
//
// Stored properties, with their defaults: "BackColor" (button face), "ForeColor" (0),
// "Enabled" (false), "Visible" (false), "Font" (the ambient font), "BackStyle" (0),
// "BorderStyle" (0). Geometry is in twips, 15 to a pixel.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListGrid.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/UserControl.h"
#include "Web/Marrowby/ScheduleModel/cBar.h"

namespace qor {
class QorCallBack;
}  // namespace qor

namespace qor::marrowby {

class Chart : public forms::UserControl {
 public:
  Chart(forms::Control& Container, std::string Name);
  ~Chart() override;

  // A bar as drawn, in pixels of the histogram: x from Left to Right, up from the bottom to
  // Top; the text printed at (TextX, TextY), TextY counted from the top.
  struct Bar {
    int Left, Right, Top, TextX, TextY;
    gfx::Color Colour;
    std::string Text;
  };
  // The bars of values in a histogram of Width x Height pixels: width Width / count
  // (halves to even), height Percent of Height.
  static std::vector<Bar> Bars(const std::vector<cBar>& Values, int Width, int Height);

  // Keeps a copy of the values and draws them (Resize).
  void SetValues(const std::vector<cBar>& Values);
  // The caption before the model text and the model text.
  void SetTranslation(const std::string& Caption, const std::string& Model);
  // The column list, used by the next InitGrid.
  void SetHeader(const std::string& Columns) { columns_ = Columns; }
  const std::string& ColumnList() const { return columns_; }
  // The frame's colour while values are shown; stored and reported to the container.
  gfx::Color ChartBackColor() const { return backColor_; }
  void SetChartBackColor(gfx::Color Colour);
  // Empties the bars and the legend and sets up its columns: from Columns when not empty,
  // else from the stored column list ("|"-separated; a leading "|" is the swatch column).
  void InitGrid(const std::string& Columns = {});
  // Lays the control out and draws the stored values (none, or an empty array, draw nothing).
  void ChartResize();
  // Paints the bars; false when drawing failed (the legend is still rebuilt).
  bool Draw(const std::vector<cBar>& Values, gfx::Color Picture, gfx::Color Text);
  // The control's own paint, beside the bars' Draw.
  using forms::UserControl::Draw;
  // Refills the legend from the drawn values.
  void DisplayLegend();

  const std::vector<cBar>& DrawnValues() const { return drawn_; }

  forms::Label lblModelFor{*this, "lblModelFor"};
  forms::Label lblModel{*this, "lblModel"};
  forms::Frame Frame1{*this, "Frame1"};
  forms::PictureBox picHistogram{Frame1, "picHistogram"};
  forms::ListGrid picLegend{Frame1, "picLegend"};

 private:
  void Layout();
  void FillRow(int Row, const cBar& Value);
  void RefreshLegendRows();
  void Wheel(forms::WParam WParam);
  void ReadProps(forms::PropertyBag& Bag);
  void WriteProps(forms::PropertyBag& Bag);

  std::unique_ptr<QorCallBack> callback_;
  std::vector<cBar> values_;
  std::vector<cBar> drawn_;
  std::string columns_;
  gfx::Color backColor_ = gfx::vbButtonFace;
  gfx::Color foreColor_ = 0;
  bool enabled_ = false;
  bool visible_ = false;
  int backStyle_ = 0;
  int borderStyle_ = 0;
};

}  // namespace qor::marrowby
