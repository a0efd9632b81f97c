#include "Web/Stavelin/CloseOutConfig/tests/ValidateTesting.h"

#include "Platform/Runtime/Strings.h"

namespace qor::stavelin::test {

forms::TextBox& Dialog::Text(const std::string& tag, const std::string& text, bool enabled) {
  auto& box = texts.Load(texts.UBound() + 1);
  box.SetTag(tag);
  box.SetText(text);
  box.SetEnabled(enabled);
  return box;
}

forms::ListBox& Dialog::List(const std::string& tag, bool selected) {
  auto& list = lists.Load(lists.UBound() + 1);
  list.SetTag(tag);
  list.SetMultiSelect(forms::vbMultiSelectSimple);
  list.AddItem("first");
  list.AddItem("second");
  if (selected) list.SetSelected(1, true);
  return list;
}

forms::ComboBox& Dialog::Combo(const std::string& tag, const std::string& text) {
  auto& combo = combos.Load(combos.UBound() + 1);
  combo.SetTag(tag);
  combo.SetText(text);
  return combo;
}

std::shared_ptr<WOSFieldList> FieldsOf(const std::vector<FieldDef>& defs) {
  auto fields = std::make_shared<WOSFieldList>();
  for (const FieldDef& s : defs) {
    WOSField f;
    f.SetName(s.name);
    f.SetLabel(s.label);
    f.SetRequired(s.required);
    f.SetDBField(s.dbField.empty() ? s.name : s.dbField);
    f.SetAllowedValue(s.allowed);
    fields->NewField(f);
  }
  return fields;
}

ValidateTest::ValidateTest() : validate(context) {
  forms::Driver::Reset();
  validate.Initialize(translator);
  Load("700003");
}

ValidateTest::~ValidateTest() { forms::Driver::Reset(); }

std::shared_ptr<WOSActivity> ValidateTest::Activity(const std::string& name, const std::string& table,
                                                    const std::string& screen, int32_t category, bool readOnly,
                                                    const std::vector<FieldDef>& fields) {
  std::shared_ptr<WOSScreen> list;
  if (!screen.empty())
    list = screens.Add(screen, screen, readOnly, FieldsOf(fields), nullptr, 1, 2, category, false, "");
  return activities.Add(name, name, "", "", list, nullptr, nullptr, nullptr, data, table);
}

bool ValidateTest::Validate(const std::string& kind) {
  failed = nullptr;
  message.clear();
  answered = false;
  return validate.ValidateBeforeSubmit(window, activities, failed, message, kind, ruleFlds, answered);
}

std::string ValidateTest::Boxes() {
  std::string out;
  for (const auto& box : forms::Driver::Boxes()) out += (out.empty() ? "" : "|") + box.prompt;
  return out;
}

}  // namespace qor::stavelin::test
