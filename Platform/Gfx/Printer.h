#pragma once
// The printer: the drawing methods on pages measured in twips, written as a PDF document
// to a file that the host or the test names. A document starts with the first output,
// NewPage ends a page, EndDoc writes the file. The default printer is one such object.

#include <functional>
#include <memory>
#include <string>

#include "Platform/Gfx/Canvas.h"

typedef struct _cairo_surface cairo_surface_t;

namespace qor::gfx {

class DeviceContext;

class Printer : public Canvas {
 public:
  // A printer writing to file (named later with SetFile when empty).
  explicit Printer(std::string file = {});
  // Ends a document still open, ignoring failures.
  ~Printer() override;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The process's default printer (no file until the host or a test names one).
  static Printer& Default();
  // Called with the file each time a printer's EndDoc (or its destructor's) has written a
  // document, so a host can offer it; not after KillDoc, a failed write, or an EndDoc with
  // no document. One callback for every printer; empty (the default) for none. What it
  // raises reaches EndDoc's caller.
  using WrittenCallback = std::function<void(const std::string& file)>;
  static void SetWritten(WrittenCallback written);

  const std::string& File() const { return file_; }
  // The PDF file of the next document.
  void SetFile(std::string file) { file_ = std::move(file); }

  // Page width and height in twips for the current orientation (Letter by default).
  int Width() const;
  int Height() const;
  // Portrait paper size in twips, used from the next page on; error 380 unless both > 0.
  void SetPaperSize(int widthTwips, int heightTwips);
  // vbPRORPortrait (1) or vbPRORLandscape (2), used from the next page on; error 380 otherwise.
  int Orientation() const { return orientation_; }
  void SetOrientation(int orientation);
  // Number of copies asked for (kept for the caller; the file holds one copy); error 380 below 1.
  int Copies() const { return copies_; }
  void SetCopies(int copies);
  // Number of the page being printed (1 before anything is printed).
  int Page() const { return page_; }
  // One device unit is one twip.
  int TwipsPerPixelX() const { return 1; }
  int TwipsPerPixelY() const { return 1; }

  // Ends the current page (starting the document and a blank page when nothing was printed
  // yet); the position returns to the top-left corner. Error 482 when the file cannot be made.
  void NewPage();
  // Ends the document and writes the file; a page ended by NewPage and not drawn on after
  // leaves no blank sheet. Nothing when no document was started. Error 482 on a write failure.
  void EndDoc();
  // Abandons the document: nothing more is written and the partial file is removed.
  void KillDoc();

 protected:
  DeviceContext& DrawingContext() override;
  int DeviceWidth() const override { return Width(); }
  int DeviceHeight() const override { return Height(); }

 private:
  void StartDoc();
  void StartPage();

  std::string file_;
  int paperWidth_ = 12240;   // 8.5 inches
  int paperHeight_ = 15840;  // 11 inches
  int orientation_ = vbPRORPortrait;
  int copies_ = 1;
  int page_ = 1;
  cairo_surface_t* pdf_ = nullptr;
  std::unique_ptr<DeviceContext> dc_;
};

}  // namespace qor::gfx
