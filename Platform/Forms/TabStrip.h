#pragma once
// The tab strip: a row of tabs over a client area that the form fills with its own
// controls (ClientLeft/Top/Width/Height say where, in the container's scale).
//
// A person's left press on a tab other than the selected one raises
// BeforeClick(Cancel); unless a handler cancels, that tab becomes selected and Click
// follows, all while the button goes down. A press on the selected tab raises Click
// alone. Selecting from code (SelectedItem, Tab.Selected = True) raises Click only,
// also for the tab already selected.

#include <memory>
#include <string>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/Control.h"
#include "Platform/Forms/Tab.h"

namespace qor::forms {

class ImageList;

class TabStrip : public Control {
 public:
  TabStrip(Control& container, std::string name);
  ~TabStrip() override;

  std::string TypeName() const override { return "TabStrip"; }

  forms::Tabs& Tabs() { return tabs_; }
  const forms::Tabs& Tabs() const { return tabs_; }
  // The selected tab; nullptr when the strip has none.
  std::shared_ptr<Tab> SelectedItem() const { return selected_.lock(); }
  // Selects a tab of this strip and raises Click (see Tab::SetSelected).
  void SetSelectedItem(const std::shared_ptr<Tab>& tab);
  forms::ImageList* ImageList() const { return images_; }
  void SetImageList(forms::ImageList* list) { SetShown(images_, list); }
  // tabTabs or tabButtons (others raise 380).
  int Style() const { return style_; }
  void SetStyle(int v);
  bool MultiRow() const { return multiRow_; }
  void SetMultiRow(bool v) { multiRow_ = v; }

  // The area below the tabs, in the container's scale.
  double ClientLeft() const;
  double ClientTop() const;
  double ClientWidth() const;
  double ClientHeight() const;
  // Where a tab is drawn, in the control's pixels (empty when it is not there).
  gfx::Rect TabRect(const Tab& tab) const;

  Event<bool&> BeforeClick;  // Cancel

  void Draw(const PaintContext& pc) override;
  bool DrawsFocus() const override { return true; }

 protected:
  LResult WindowMessage(uint32_t msg, WParam wParam, LParam lParam) override;
  // The press has done what a click does.
  void UserClicked() override {}
  // Left and Right move to the neighbouring tab as a click on it does.
  void KeyDownAction(int keyCode, int shift) override;

 private:
  friend class Tab;
  friend class forms::Tabs;
  int TabHeight() const;
  gfx::Rect ClientPixels() const;
  // The container's scale units per twip, across and down.
  double UnitsX() const;
  double UnitsY() const;
  void PersonChose(const std::shared_ptr<Tab>& tab);

  forms::Tabs tabs_{*this};
  std::weak_ptr<Tab> selected_;
  forms::ImageList* images_ = nullptr;
  int style_ = tabTabs;
  bool multiRow_ = false;
};

}  // namespace qor::forms
