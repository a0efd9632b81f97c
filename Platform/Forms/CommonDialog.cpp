#include "Platform/Forms/CommonDialog.h"

#include <filesystem>

#include "Platform/Forms/ColorDialogForm.h"
#include "Platform/Forms/FileDialogForm.h"
#include "Platform/Forms/FontDialogForm.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PickerConstants.h"
#include "Platform/Forms/PrintDialogForm.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"

namespace qor::forms {
namespace {

// Shows a dialog form modally over the active form and unloads it afterwards, also
// when the modal wait fails.
template <typename F>
void RunModal(F& form) {
  struct Unloader {
    F& f;
    ~Unloader() {
      try {
        Unload(f);
      } catch (...) {  // an unload failing on the way out must not hide the first error
      }
    }
  } unload{form};
  form.Show(vbModal, Screen::ActiveForm());
}

}  // namespace

CommonDialog::CommonDialog(Control& container, std::string name) : Control(container, std::move(name), "CommonDialog") {
  MoveTwips({}, {}, 480, 480);
}

std::string CommonDialog::FileTitle() const { return std::filesystem::path(fileName_).filename().string(); }

void CommonDialog::Cancelled() const {
  if (cancelError_) Raise(cdlCancel, Name());
}

void CommonDialog::ShowOpen() { ShowFile(false); }
void CommonDialog::ShowSave() { ShowFile(true); }

void CommonDialog::ShowFile(bool save) {
  FileDialogForm::Settings s;
  s.save = save;
  s.title = dialogTitle_;
  s.filter = filter_;
  s.filterIndex = filterIndex_ < 1 ? 1 : filterIndex_;
  s.initDir = initDir_;
  s.fileName = fileName_;
  s.defaultExt = defaultExt_;
  s.flags = flags_;
  FileDialogForm form(std::move(s));
  RunModal(form);
  if (!form.Chosen()) return Cancelled();
  fileName_ = form.Path();
  filterIndex_ = form.FilterIndex();
  flags_ &= ~(cdlOFNReadOnly | cdlOFNExtensionDifferent);
  if (!save && form.ReadOnlyChecked()) flags_ |= cdlOFNReadOnly;
  const std::string ext = std::filesystem::path(fileName_).extension().string();
  if (!defaultExt_.empty() && StrComp(ext.empty() ? "" : ext.substr(1), defaultExt_, vbTextCompare) != 0)
    flags_ |= cdlOFNExtensionDifferent;
}

void CommonDialog::ShowColor() {
  ColorDialogForm form(color_, flags_);
  RunModal(form);
  if (!form.Chosen()) return Cancelled();
  color_ = form.Color();
}

void CommonDialog::ShowFont() {
  if (!(flags_ & (cdlCFScreenFonts | cdlCFPrinterFonts))) Raise(cdlNoFonts, Name());
  FontDialogForm::Choice preset;
  preset.name = fontName_;
  preset.size = fontSize_;
  preset.bold = fontBold_;
  preset.italic = fontItalic_;
  preset.strikethru = fontStrikethru_;
  preset.underline = fontUnderline_;
  preset.color = color_;
  FontDialogForm form(preset, flags_);
  RunModal(form);
  if (!form.Chosen()) return Cancelled();
  const FontDialogForm::Choice c = form.Current();
  fontName_ = c.name;
  fontSize_ = c.size;
  fontBold_ = c.bold;
  fontItalic_ = c.italic;
  if (flags_ & cdlCFEffects) {
    fontStrikethru_ = c.strikethru;
    fontUnderline_ = c.underline;
    color_ = c.color;
  }
}

void CommonDialog::ShowPrinter() {
  PrintDialogForm form(copies_, orientation_, flags_);
  RunModal(form);
  if (!form.Chosen()) return Cancelled();
  copies_ = form.Copies();
  orientation_ = form.Orientation();
  flags_ = form.Flags();
}

}  // namespace qor::forms
