#pragma once
// The common dialog control: no visible area at run time; its Show methods open the
// platform's open, save, colour, font and printer dialogs modally (FileDialogForm,
// ColorDialogForm, FontDialogForm, PrintDialogForm: forms drawn like the others,
// answered by the modal driver when headless, by a person in the interactive mode) and
// leave the choice in its properties. A cancel leaves the properties as they were and,
// with CancelError set, raises error 32755 "Cancel was selected." (cdlCancel); without
// it the caller sees the properties unchanged (an empty FileName it set before, for
// instance). Flags is shared by the dialogs, as on the platform: the file dialogs set
// cdlOFNReadOnly from the read-only box and cdlOFNExtensionDifferent when the chosen
// extension is not DefaultExt; the printer dialog sets its range and print-to-file bits.

#include <string>

#include "Platform/Forms/Control.h"

namespace qor::forms {

class CommonDialog : public Control {
 public:
  CommonDialog(Control& container, std::string name);
  std::string TypeName() const override { return "CommonDialog"; }

  // File dialogs.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string v) { fileName_ = std::move(v); }
  // The name part of FileName.
  std::string FileTitle() const;
  const std::string& DialogTitle() const { return dialogTitle_; }
  void SetDialogTitle(std::string v) { dialogTitle_ = std::move(v); }
  // "description|patterns|..." (patterns separated by ";").
  const std::string& Filter() const { return filter_; }
  void SetFilter(std::string v) { filter_ = std::move(v); }
  // The type shown first and, after the dialog, the one chosen (1-based; 0 is the first).
  int FilterIndex() const { return filterIndex_; }
  void SetFilterIndex(int v) { filterIndex_ = v; }
  const std::string& DefaultExt() const { return defaultExt_; }
  void SetDefaultExt(std::string v) { defaultExt_ = std::move(v); }
  const std::string& InitDir() const { return initDir_; }
  void SetInitDir(std::string v) { initDir_ = std::move(v); }
  int32_t Flags() const { return flags_; }
  void SetFlags(int32_t v) { flags_ = v; }
  bool CancelError() const { return cancelError_; }
  void SetCancelError(bool v) { cancelError_ = v; }

  // Colour dialog: the colour (0x00BBGGRR).
  OleColor Color() const { return color_; }
  void SetColor(OleColor v) { color_ = v; }

  // Font dialog: the font chosen (size in points).
  const std::string& FontName() const { return fontName_; }
  void SetFontName(std::string v) { fontName_ = std::move(v); }
  double FontSize() const { return fontSize_; }
  void SetFontSize(double v) { fontSize_ = v; }
  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool v) { fontBold_ = v; }
  bool FontItalic() const { return fontItalic_; }
  void SetFontItalic(bool v) { fontItalic_ = v; }
  bool FontStrikethru() const { return fontStrikethru_; }
  void SetFontStrikethru(bool v) { fontStrikethru_ = v; }
  bool FontUnderline() const { return fontUnderline_; }
  void SetFontUnderline(bool v) { fontUnderline_ = v; }

  // Printer dialog: copies (1 or more) and orientation (cdlPortrait, cdlLandscape).
  int Copies() const { return copies_; }
  void SetCopies(int v) { copies_ = v; }
  int Orientation() const { return orientation_; }
  void SetOrientation(int v) { orientation_ = v; }

  // The dialogs. The font dialog with neither cdlCFScreenFonts nor cdlCFPrinterFonts in
  // Flags raises 24574 "No fonts exist." (cdlNoFonts) before it opens.
  void ShowOpen();
  void ShowSave();
  void ShowColor();
  void ShowFont();
  void ShowPrinter();

  bool Windowless() const override { return true; }
  bool DrawsNothing() const override { return true; }
  bool TakesMouse() const override { return false; }
  bool HasTabIndex() const override { return false; }
  bool CanReceiveFocus() const override { return false; }

 private:
  void ShowFile(bool save);
  // The end of a dialog the person cancelled: 32755 with CancelError.
  void Cancelled() const;

  std::string fileName_, dialogTitle_, filter_, defaultExt_, initDir_;
  int filterIndex_ = 0;
  int32_t flags_ = 0;
  bool cancelError_ = false;
  OleColor color_ = 0;
  std::string fontName_;
  double fontSize_ = 8;
  bool fontBold_ = false, fontItalic_ = false, fontStrikethru_ = false, fontUnderline_ = false;
  int copies_ = 1;
  int orientation_ = 1;
};

}  // namespace qor::forms
