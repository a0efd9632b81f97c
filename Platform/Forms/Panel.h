#pragma once
// A panel of a status bar (StatusBar.Panels) and the collection of them.

#include <string>

#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/KeyedItems.h"
#include "Platform/Runtime/Variant.h"

namespace qor::forms {

class StatusBar;

class Panel : public KeyedItem {
 public:
  explicit Panel(StatusBar* owner) : owner_(owner) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string v);
  // Width in twips (default 1440); below MinWidth it becomes MinWidth; negative raises 380.
  double Width() const { return width_; }
  void SetWidth(double v);
  double MinWidth() const { return minWidth_; }
  void SetMinWidth(double v);
  // sbrText .. sbrKana (others raise 380): text, or the state of a key, the time, the date.
  int Style() const { return style_; }
  void SetStyle(int v);
  // sbrLeft, sbrCenter or sbrRight (others raise 380).
  int Alignment() const { return alignment_; }
  void SetAlignment(int v);
  // sbrNoBevel, sbrInset (the default) or sbrRaised.
  int Bevel() const { return bevel_; }
  void SetBevel(int v);
  // sbrNoAutoSize, sbrSpring (shares the room left with the other springs) or sbrContents.
  int AutoSize() const { return autoSize_; }
  void SetAutoSize(int v);
  // Any value, an object too (the platform's Variant).
  const Variant& Tag() const { return tag_; }
  void SetTag(Variant v) { tag_ = std::move(v); }
  const std::string& ToolTipText() const { return toolTip_; }
  void SetToolTipText(std::string v) { toolTip_ = std::move(v); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  // Where the panel starts, in twips from the status bar's left edge.
  double Left() const;

 private:
  friend class StatusBar;
  friend class Panels;
  void Changed();
  StatusBar* owner_;
  std::string text_;
  double width_ = 1440;
  double minWidth_ = 1440;
  int style_ = sbrText;
  int alignment_ = sbrLeft;
  int bevel_ = sbrInset;
  int autoSize_ = sbrNoAutoSize;
  Variant tag_;
  std::string toolTip_;
  bool enabled_ = true;
  bool visible_ = true;
};

class Panels : public KeyedItems<Panel> {
 public:
  explicit Panels(StatusBar& owner) : owner_(owner) {}
  // Adds a panel at index (0: the end) with key, text and style.
  Ptr Add(int index = 0, const std::string& key = "", const std::string& text = "", int style = sbrText);

 protected:
  void Removed(Panel& panel) override;

 private:
  StatusBar& owner_;
};

}  // namespace qor::forms
