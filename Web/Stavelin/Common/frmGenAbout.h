#pragma once
// frmGenAbout: the dispatch board's About dialog. The board hands it its owner once
// (SetParent); ShowAbout fills it with the product's texts and pictures, lays it out
// around the lengths of those texts (twips) and shows it modally, the owner's controls
// disabled while it is open. OK closes and discards it.

#include <functional>
#include <memory>
#include <string>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Image.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/Line.h"
#include "Platform/Gfx/Picture.h"

namespace qor::stavelin {

class Translate;

class frmGenAbout : public forms::Form {
 public:
  frmGenAbout();

  // The owner control, and how its controls are enabled and disabled (the board's
  // DoEnable); without one the owner itself is disabled and enabled.
  void SetParent(forms::Control& Owner, std::function<void(bool)> DoEnable = {});

  // Fills, lays out and shows the dialog modally; returns when it is closed. A null
  // Translator is replaced by a new empty one (handed back), so every phrase gives its
  // default. An empty Icon leaves the window's icon.
  void ShowAbout(const std::string& Title, const std::string& Description, const std::string& Comments,
                 const std::string& Copyright, const std::string& Version, const gfx::Picture& Logo,
                 const gfx::Picture& Icon, std::shared_ptr<Translate>& Translator);

  // Controls in the dialog's order.
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::Label lblDescription{*this, "lblDescription"};
  forms::Label lblVersion{*this, "lblVersion"};
  forms::ControlArray<forms::Line> Line1{*this, "Line1", {0, 1}};
  forms::Image imgName{*this, "imgName"};
  forms::Label lblVerText{*this, "lblVerText"};
  forms::Label lblCopyright{*this, "lblCopyright"};
  forms::Label lblComments{*this, "lblComments"};
  forms::Label lblTitle{*this, "lblTitle"};
  forms::Image imgLogo{*this, "imgLogo"};

 private:
  void cmdOK_Click();
  void Layout();
  void EnableOwner(bool on);

  forms::Control* owner_ = nullptr;
  std::function<void(bool)> doEnable_;
};

}  // namespace qor::stavelin
