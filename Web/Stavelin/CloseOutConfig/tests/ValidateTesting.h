#pragma once
// Shared helpers of the close-out checks' tests: a main window and a dialog shaped as the
// close-out windows are (the rule and activity trees and Submit; the arrays of text boxes, list
// boxes and drop-down lists with their hidden templates, and the error label), activities and
// screens built by each test on WO-0003 (700003), and the modal driver reset around each test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/TreeView.h"
#include "Web/Stavelin/CloseOutConfig/IWOSDialog.h"
#include "Web/Stavelin/CloseOutConfig/IWOSMainWindow.h"
#include "Web/Stavelin/CloseOutConfig/WOSValidate.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "testing/HeadlessUi.h"

namespace qor::stavelin::test {

class MainWindow : public forms::Form, public IWOSMainWindow {
 public:
  MainWindow() : Form("frmWOSMain") {
    // The window's other controls, so that Submit's tab index can be 8.
    for (int i = 0; i < 8; ++i) others.push_back(std::make_unique<forms::CommandButton>(*this, "cmd" + std::to_string(i)));
  }
  forms::TreeView& tvRule() override { return rules; }
  forms::TreeView& tvActivity() override { return activities; }
  forms::CommandButton& cmdSubmit() override { return submit; }

  forms::TreeView rules{*this, "tvRule"}, activities{*this, "tvActivity"};
  forms::CommandButton submit{*this, "cmdSubmit"};
  std::vector<std::unique_ptr<forms::CommandButton>> others;
};

class Dialog : public forms::Form, public IWOSDialog {
 public:
  Dialog() : Form("frmWOSDialog") {}
  forms::ControlArray<forms::TextBox>& txtText() override { return texts; }
  forms::ControlArray<forms::ListBox>& lstListBox() override { return lists; }
  forms::ControlArray<forms::ComboBox>& cmbComboBox() override { return combos; }
  forms::Label& lblErr() override { return error; }

  // Generated controls, as the dialog loads them for the screen's fields.
  forms::TextBox& Text(const std::string& tag, const std::string& text, bool enabled = true);
  forms::ListBox& List(const std::string& tag, bool selected);
  forms::ComboBox& Combo(const std::string& tag, const std::string& text);

  forms::ControlArray<forms::TextBox> texts{*this, "txtText"};
  forms::ControlArray<forms::ListBox> lists{*this, "lstListBox"};
  forms::ControlArray<forms::ComboBox> combos{*this, "cmbComboBox"};
  forms::Label error{*this, "lblErr"};
};

// A field as the configuration builds it.
struct FieldDef {
  std::string name, label;
  bool required = false;
  std::string dbField = {}, allowed = {};
};
std::shared_ptr<WOSFieldList> FieldsOf(const std::vector<FieldDef>& defs);

class ValidateTest : public ConfigTest {
 protected:
  ValidateTest();
  ~ValidateTest() override;

  // An activity on the table, with a list screen of the name, category and fields when given.
  std::shared_ptr<WOSActivity> Activity(const std::string& name, const std::string& table,
                                        const std::string& screen = "", int32_t category = 0, bool readOnly = false,
                                        const std::vector<FieldDef>& fields = {});
  void SetOrder(const std::string& column, const std::string& value) { data->UpdateWO(column, value); }
  // ValidateBeforeSubmit over the activities built so far.
  bool Validate(const std::string& kind);
  // The texts of the message boxes shown, "|" between them.
  static std::string Boxes();

  qor::test::HeadlessUi ui;
  WOSValidate validate;
  WOSActivityList activities;
  WOSScreenList screens;
  WOSCodeTexts ruleFlds;
  MainWindow window;
  std::shared_ptr<WOSActivity> failed;
  std::string message;
  bool answered = false;
};

}  // namespace qor::stavelin::test
