#include "Platform/Forms/Forms.h"

#include <algorithm>

#include "Platform/Runtime/Error.h"
#include "Platform/Forms/Form.h"

namespace qor::forms {
namespace {

std::vector<Form*>& Loaded() {
  static std::vector<Form*> loaded;
  return loaded;
}

}  // namespace

int Forms::Count() { return static_cast<int>(Loaded().size()); }

Form& Forms::Item(int index) {
  if (index < 0 || index >= Count()) Raise(err::SubscriptOutOfRange, "Forms");
  return *Loaded()[static_cast<size_t>(index)];
}

Form* Forms::Find(const std::string& name) {
  for (Form* f : Loaded())
    if (f->Name() == name) return f;
  return nullptr;
}

std::vector<Form*> Forms::All() { return Loaded(); }

Control* Forms::FindControl(int32_t hWnd) {
  for (Form* f : Loaded()) {
    if (f->hWnd() == hWnd) return f;
    for (Control* c : f->AllControls())
      if (c->hWnd() == hWnd) return c;
  }
  return nullptr;
}

void Forms::Add(Form& form) {
  auto& loaded = Loaded();
  if (std::find(loaded.begin(), loaded.end(), &form) == loaded.end()) loaded.push_back(&form);
}

void Forms::Remove(Form& form) { std::erase(Loaded(), &form); }

}  // namespace qor::forms
