#pragma once
// The loaded forms (the platform's Forms collection): every form between its Load and
// its Unload, in load order, indexed from 0.

#include <cstdint>
#include <string>
#include <vector>

namespace qor::forms {

class Control;
class Form;

class Forms {
 public:
  // Number of loaded forms.
  static int Count();
  // The loaded form at index (0-based, load order); error 9 "Subscript out of range"
  // outside 0 .. Count() - 1.
  static Form& Item(int index);
  // The first loaded form whose Name is exactly name (letter case counts, as a plain
  // comparison of names does); nullptr when none.
  static Form* Find(const std::string& name);
  // The loaded forms in load order.
  static std::vector<Form*> All();
  // The control (or form) of a loaded form whose window is hWnd; nullptr when none.
  static Control* FindControl(int32_t hWnd);

 private:
  friend class Form;
  friend void Load(Form& form);
  friend bool Unload(Form& form, int unloadMode);
  static void Add(Form& form);
  static void Remove(Form& form);
};

}  // namespace qor::forms
