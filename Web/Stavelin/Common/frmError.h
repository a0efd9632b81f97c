#pragma once
// frmError: the dispatch board's modal error dialog. It shows a failure's number, its
// description and the location text of the procedure that failed, under a head line and
// above an advice line, with one button, Continue, that closes it. Its fixed texts are the
// phrases "frmError-Caption" and "fraError-Label1".."fraError-Label5", "fraError-cmdCont"
// of the translator given, with the English texts as defaults (and as the design-time
// texts, shown when no translator is given).
//
// The library shows one shared dialog, created on first use and discarded when it is
// closed (Shared); a report that comes while that one is open (from a timer running in
// its modal loop) gets a dialog of its own, so no report is lost.

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"

namespace qor::stavelin {

class Translate;

class frmError : public forms::Form {
 public:
  frmError();
  ~frmError() override;

  // The shared dialog (created when there is none); a new unshared one while the shared
  // one is shown.
  static std::shared_ptr<frmError> Shared();

  // Fills the dialog (fixed texts from Translator when given, the number as signed
  // decimal text, the description, the location) and shows it modally, owned by Owner's
  // form when one is given; returns when it has been closed. Every step is guarded: a
  // step that fails is skipped, so a report never raises.
  void ShowError(int32_t ErrorNumber, const std::string& ErrorText, const std::string& Location,
                 const std::shared_ptr<Translate>& Translator, forms::Control* Owner);

  // Controls in the dialog's order.
  forms::CommandButton cmdCont{*this, "cmdCont"};
  forms::Frame Frame1{*this, "Frame1"};
  forms::TextBox lblErrStr{Frame1, "lblErrStr"};
  forms::Label lblErrLoc{Frame1, "lblErrLoc"};
  forms::Label Label4{Frame1, "Label4"};
  forms::Label lblErrNum{Frame1, "lblErrNum"};
  forms::Label Label3{Frame1, "Label3"};
  forms::Label Label2{Frame1, "Label2"};
  forms::Label Label5{*this, "Label5"};
  forms::Label Label1{*this, "Label1"};
  forms::Image Image1{*this, "Image1"};

 private:
  // Continue: closes and discards the dialog.
  void cmdCont_Click();
  void Layout();
};

}  // namespace qor::stavelin
