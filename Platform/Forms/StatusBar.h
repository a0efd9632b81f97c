#pragma once
// The status bar: panels of text (or a key's state, the time, the date) side by side,
// or one simple text across the whole bar. A new status bar has one panel, as on the
// platform. A person's click on a panel raises PanelClick(panel) after Click; a double
// click PanelDblClick(panel) after DblClick.

#include <memory>
#include <string>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/Panel.h"

namespace qor::forms {

class StatusBar : public Control {
 public:
  StatusBar(Control& container, std::string name);
  ~StatusBar() override;

  std::string TypeName() const override { return "StatusBar"; }

  forms::Panels& Panels() { return panels_; }
  const forms::Panels& Panels() const { return panels_; }
  // sbrNormal (the panels) or sbrSimple (SimpleText); others raise 380.
  int Style() const { return style_; }
  void SetStyle(int v);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(std::string v) { SetShown(simpleText_, std::move(v)); }

  // Where a panel is drawn, in the control's pixels (empty when hidden).
  gfx::Rect PanelRect(const Panel& panel) const;
  // What a panel shows: its text, or for the key, time and date styles their text now.
  std::string ShownText(const Panel& panel) const;

  Event<Panel&> PanelClick;
  Event<Panel&> PanelDblClick;

  bool CanReceiveFocus() const override { return false; }
  void Draw(const PaintContext& pc) override;

 protected:
  void UserClicked() override;
  void UserDoubleClicked() override;
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;

 private:
  friend class Panel;
  friend class forms::Panels;
  int PanelWidthPixels(const Panel& panel) const;

  forms::Panels panels_{*this};
  int style_ = sbrNormal;
  std::string simpleText_;
  std::weak_ptr<Panel> pressed_;
};

}  // namespace qor::forms
