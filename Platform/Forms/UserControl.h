#pragma once
// The base of a user control: a container and a drawing surface (everything a
// PictureBox offers: AutoRedraw, scale, the drawing methods, hDC, Paint; no border by
// default) whose stored properties live in the host's property bag. The host drives
// the life cycle:
//   a new instance:        InitNew()  -> Initialize, InitProperties, Resize
//   a stored instance:     Load(bag)  -> Initialize, ReadProperties(bag), Resize
//   saving:                Save()     -> WriteProperties(bag), answers the bag
//   the end:               End()      -> Terminate (once)
// A control class connects its handlers in its constructor, so the events find them.
//
// Ambient gives the host's ambient properties (by default those of the control's
// container: its font and colours, UserMode true, DisplayName the control's name);
// Extender the properties the host adds (Name, Container, Visible).

#include <string>
#include <vector>

#include "Platform/Gfx/Font.h"
#include "Platform/Forms/PictureBox.h"
#include "Platform/Forms/PropertyBag.h"

namespace qor::forms {

// The host's ambient properties.
struct AmbientProperties {
  gfx::Font Font;
  bool UserMode = true;             // false while the host is being designed
  std::string DisplayName;          // the name the host shows for the instance
  OleColor BackColor = gfx::vbButtonFace;
  OleColor ForeColor = gfx::vbButtonText;
};

class UserControl;

// The host's view of the instance: its name, its container and its visibility.
class Extender {
 public:
  explicit Extender(UserControl& control) : control_(control) {}
  const std::string& Name() const;
  // The control holding the instance; nullptr when it is hosted alone.
  Control* Container() const;
  bool Visible() const;
  void SetVisible(bool on);

 private:
  UserControl& control_;
};

class UserControl : public PictureBox {
 public:
  // An instance named name inside container, of the user control class typeName.
  UserControl(Control& container, std::string name, std::string typeName);
  // An instance hosted alone (a top-level window of its own, as in a web page).
  UserControl(std::string name, std::string typeName);

  std::string TypeName() const override { return typeName_; }

  // --- life cycle (see the class comment); Initialize is raised once only ---
  void InitNew();
  void Load(const PropertyBag& bag);
  PropertyBag Save();
  void End();
  bool Terminated() const { return terminated_; }

  // Marks a stored property as changed (the host then saves); empty name: "some".
  void PropertyChanged(const std::string& name = {});
  // Whether anything was marked since the last Save, and the names marked, in order.
  bool Changed() const { return changed_; }
  const std::vector<std::string>& ChangedProperties() const { return changedNames_; }

  const AmbientProperties& Ambient() const { return ambient_; }
  // The host sets its ambient properties; AmbientChanged is raised with "Font",
  // "UserMode", "DisplayName", "BackColor" or "ForeColor" for each that changed.
  void SetAmbient(const AmbientProperties& ambient);
  Extender& GetExtender() { return extender_; }
  // While set, the control's own KeyDown, KeyPress and KeyUp are raised for keys meant for
  // the controls inside it, before theirs (after a previewing form's). False at creation.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool v) { keyPreview_ = v; }
  bool PreviewsKeys() const override { return keyPreview_; }
  // On a form, the controls it is made of take the focus it is given, and Tab walks them
  // where it stands in the form's order.
  bool HandsFocusInside() const override { return Container() != nullptr; }

  // Resize and Paint are the picture box's.
  Event<> Initialize;
  Event<> InitProperties;
  Event<PropertyBag&> ReadProperties;
  Event<PropertyBag&> WriteProperties;
  Event<> Terminate;
  Event<const std::string&> AmbientChanged;

 private:
  void Start();

  std::string typeName_;
  AmbientProperties ambient_;
  Extender extender_{*this};
  bool initialized_ = false;
  bool terminated_ = false;
  bool keyPreview_ = false;
  bool changed_ = false;
  std::vector<std::string> changedNames_;
};

}  // namespace qor::forms
