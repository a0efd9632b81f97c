#include "Platform/Gfx/Printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>

#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Gfx/Twips.h"

namespace qor::gfx {

namespace {


// The platform reports every failure to make or write the printout as one error.

// The host's callback for every printer's written documents.
Printer::WrittenCallback& Written() {
  static Printer::WrittenCallback written;
  return written;
}

}  // namespace

Printer::Printer(std::string file) : Canvas(TwipsPerInch), file_(std::move(file)) {}

Printer::~Printer() {
  try {
    EndDoc();
  } catch (const std::exception&) {
    // A destructor cannot report (the write, or the host's SetWritten callback); the
    // document is abandoned.
  }
}

void Printer::SetWritten(WrittenCallback written) { Written() = std::move(written); }

Printer& Printer::Default() {
  static Printer printer;
  return printer;
}

int Printer::Width() const { return orientation_ == vbPRORLandscape ? paperHeight_ : paperWidth_; }
int Printer::Height() const { return orientation_ == vbPRORLandscape ? paperWidth_ : paperHeight_; }

void Printer::SetPaperSize(int widthTwips, int heightTwips) {
  if (widthTwips <= 0 || heightTwips <= 0) Raise(err::InvalidPropertyValue, "PaperSize");
  paperWidth_ = widthTwips;
  paperHeight_ = heightTwips;
}

void Printer::SetOrientation(int orientation) {
  if (orientation != vbPRORPortrait && orientation != vbPRORLandscape) Raise(err::InvalidPropertyValue, "Orientation");
  orientation_ = orientation;
}

void Printer::SetCopies(int copies) {
  if (copies < 1) Raise(err::InvalidPropertyValue, "Copies");
  copies_ = copies;
}

void Printer::StartDoc() {
  if (file_.empty()) Raise(err::PrinterError, "Printer");  // no output file is named
  // PDF points are 1/72 inch, twips 1/1440: 20 twips to the point.
  cairo_surface_t* pdf = cairo_pdf_surface_create(file_.c_str(), Width() / 20.0, Height() / 20.0);
  if (cairo_surface_status(pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pdf);
    Raise(err::PrinterError, "Printer");
  }
  pdf_ = pdf;
  page_ = 1;
}

void Printer::StartPage() {
  if (!pdf_) StartDoc();
  cairo_pdf_surface_set_size(pdf_, Width() / 20.0, Height() / 20.0);
  dc_ = std::make_unique<DeviceContext>(pdf_, Width(), Height(), TwipsPerInch);
}

DeviceContext& Printer::DrawingContext() {
  if (!dc_) StartPage();
  return *dc_;
}

void Printer::NewPage() {
  if (!dc_) StartPage();
  dc_.reset();
  cairo_surface_show_page(pdf_);
  ++page_;
  SetCurrentX(0);
  SetCurrentY(0);
}

void Printer::EndDoc() {
  if (!pdf_) return;
  dc_.reset();
  cairo_surface_finish(pdf_);
  const cairo_status_t status = cairo_surface_status(pdf_);
  cairo_surface_destroy(pdf_);
  pdf_ = nullptr;
  page_ = 1;
  SetCurrentX(0);
  SetCurrentY(0);
  if (status != CAIRO_STATUS_SUCCESS) Raise(err::PrinterError, "Printer");
  if (Written()) Written()(file_);
}

void Printer::KillDoc() {
  if (!pdf_) return;
  dc_.reset();
  cairo_surface_finish(pdf_);
  cairo_surface_destroy(pdf_);
  pdf_ = nullptr;
  page_ = 1;
  std::remove(file_.c_str());
}

}  // namespace qor::gfx
