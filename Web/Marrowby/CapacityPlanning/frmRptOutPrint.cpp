// frmRptOut's printout: the report heading, then the text view as one ruled table per date,
// each on new pages, with the planned-minute bars as filled boxes. The printer dialog gives
// the orientation (landscape at first) and the copies; a cancelled dialog prints nothing.
// A page the table runs on to repeats the column headings. A failing statement of the table
// is skipped: a failure ends that copy's tables and the next copy goes on.
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Gfx/Printer.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Marrowby/CapacityPlanning/frmRptOut.h"

namespace qor::marrowby {
namespace {

constexpr double kOrigin = 1440;
constexpr double kCellOffset = 60;
constexpr double kColumnPad = 240;
constexpr double kPortraitLimit = 14692;
constexpr double kLandscapeLimit = 11000;

}  // namespace

void frmRptOut::PrintReport() {
  gfx::Printer& printer = printer_ ? *printer_ : gfx::Printer::Default();
  CommonDialog1.SetFlags(0x80008);
  CommonDialog1.SetFlags(CommonDialog1.Flags() + 4);
  CommonDialog1.SetOrientation(2);
  CommonDialog1.SetCancelError(true);
  bool cancelled = false;
  try {
    CommonDialog1.ShowPrinter();
  } catch (const Error& e) {
    if (e.Number() != forms::cdlCancel) throw;
    cancelled = true;
  }
  printer.SetOrientation(CommonDialog1.Orientation());
  printer.SetCopies(std::max(1, CommonDialog1.Copies()));
  if (cancelled) return;
  const size_t dateHeading = mReportText.find(mHdrDate);
  const std::string heading = dateHeading == std::string::npos ? "" : mReportText.substr(0, dateHeading);
  const int copies = printer.Copies();
  for (int copy = 1; copy <= copies; ++copy) {
    printer.Print(heading);
    int32_t start = 1;
    try {
      if (lvData.Rows() >= 1) PrintGrid(printer, start, copy == copies);
    } catch (const Error&) {
      // The copy's tables end here; the next copy starts on a new page.
      if (copy < copies) printer.NewPage();
    }
  }
  printer.EndDoc();
}

std::string frmRptOut::FitText(gfx::Canvas& Printer, std::string Text, double Width) {
  while (!Text.empty() && Printer.TextWidth(Text) > Width) Text = qor::Left(Text, Len(Text) - 1);
  return Text;
}

void frmRptOut::PrintGrid(gfx::Printer& Printer, int32_t& StartRow, bool Last) {
  Printer.SetCurrentX(kOrigin);
  Printer.SetCurrentY(kOrigin);
  const double left = Printer.CurrentX(), top = Printer.CurrentY();
  const int columns = lvData.Columns();
  const int rows = lvData.Rows();
  std::vector<float> widths(static_cast<size_t>(columns) + 1, 0.0f);
  for (int c = 1; c <= columns; ++c) widths[c] = static_cast<float>(Printer.TextWidth(lvData.ColumnHeader(c)));
  for (int r = 1; r <= rows; ++r) {
    widths[1] = std::max(widths[1], static_cast<float>(Printer.TextWidth(lvData.CellText(r, 1))));
    for (int c = 2; c <= columns; ++c) {
      float width = 0;
      if (lvData.CellHasBar(StartRow, c)) {
        gfx::Color color = 0;
        lvData.CellBarRect(StartRow, c, width, color);
      } else {
        width = static_cast<float>(Printer.TextWidth(lvData.CellText(r, c)));
      }
      widths[c] = std::max(widths[c], width);
    }
    Printer.SetFontBold(false);
  }
  for (int c = 1; c <= columns; ++c) widths[c] += static_cast<float>(kColumnPad);

  double right = 0;
  double y = PrintHeader(Printer, left, top, widths, columns, right);
  const double lineHeight = Printer.TextHeight("X");
  double bottom = y;

  for (;;) {
    double x = left + kCellOffset;
    Printer.SetCurrentX(x);
    Printer.SetCurrentY(y);
    Printer.Print(FitText(Printer, lvData.CellText(StartRow, 1), widths[1]), false);
    x += widths[1];
    for (int c = 2; c <= columns; ++c) {
      Printer.SetCurrentX(x);
      Printer.SetCurrentY(y);
      if (lvData.CellHasBar(StartRow, c)) {
        float edge = 0;
        gfx::Color color = 0;
        lvData.CellBarRect(StartRow, c, edge, color);
        Printer.Line(x, y, x + edge, y + lineHeight, color, gfx::Canvas::LineKind::BF);
      } else {
        if (lvData.CellText(StartRow, 4).empty()) Printer.SetFontBold(true);  // a summary's total row
        Printer.Print(FitText(Printer, lvData.CellText(StartRow, c), widths[c]), false);
      }
      x += widths[c];
    }
    Printer.SetFontBold(false);
    y += 1.5 * lineHeight;
    ++StartRow;
    if (StartRow > rows || !lvData.CellText(StartRow, 1).empty()) break;
    // Only a row still to come of this date begins a page: the date's last row never leaves
    // a page of headings alone.
    CheckPageEnd(Printer, y, lineHeight, left, top, right, bottom, widths, columns);
  }

  bottom = y;
  DrawTableFrame(Printer, left, top, right, bottom, widths, columns);
  const bool more = StartRow <= rows && !lvData.CellText(StartRow, 1).empty();
  // No page is begun after the very last table: it would print as an empty sheet.
  if (more || !Last) Printer.NewPage();
  if (more) PrintGrid(Printer, StartRow, Last);
}

double frmRptOut::PrintHeader(gfx::Printer& Printer, double Left, double Top, const std::vector<float>& Widths,
                              int Columns, double& Right) {
  double x = Left + kCellOffset;
  Printer.SetCurrentX(x);
  Printer.SetCurrentY(Top + kCellOffset);
  for (int c = 1; c <= Columns; ++c) {
    Printer.SetCurrentX(x);
    Printer.Print(FitText(Printer, lvData.ColumnHeader(c), Widths[static_cast<size_t>(c)]), false);
    x += Widths[static_cast<size_t>(c)];
  }
  Right = x + kCellOffset;
  Printer.Print();
  const double lineHeight = Printer.TextHeight("X");
  const double y = Printer.CurrentY() + lineHeight / 2;
  Printer.Line(Left, y, Right, y);
  return y + lineHeight / 2;
}

void frmRptOut::CheckPageEnd(gfx::Printer& Printer, double& Y, double LineHeight, double Left, double Top,
                             double Right, double& Bottom, const std::vector<float>& Widths, int Columns) {
  const double limit = Printer.Orientation() == 1 ? kPortraitLimit : kLandscapeLimit;
  if (Y < limit) return;
  Bottom = limit + 1.5 * LineHeight;
  DrawTableFrame(Printer, Left, Top, Right, Bottom, Widths, Columns);
  Printer.NewPage();
  // A table running on to a further page carries its column headings there too, so that
  // every page reads on its own.
  double right = Right;
  Y = PrintHeader(Printer, Left, Top, Widths, Columns, right);
}

void frmRptOut::DrawTableFrame(gfx::Canvas& Printer, double Left, double Top, double Right, double Bottom,
                               const std::vector<float>& Widths, int Columns) {
  Printer.Line(Left, Top, Right, Bottom, std::nullopt, gfx::Canvas::LineKind::B);
  double x = Left + 30;
  for (int i = 1; i <= Columns - 1; ++i) {
    x += Widths[static_cast<size_t>(i)];
    Printer.Line(x, Top, x, Bottom);
  }
}

}  // namespace qor::marrowby
