#pragma once
// Shared helpers of the close-out main window's tests: activities of the test's own on the
// working tables of WO-0003 (700003), rows written into those tables, the frame shown on a
// window that has not been opened, and whole close-outs through StartForm with the window
// driven as the dispatcher would.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Web/Stavelin/CloseOutConfig/WOSActivityList.h"
#include "Web/Stavelin/CloseOutConfig/WOSScreenList.h"
#include "Web/Stavelin/CloseOutConfig/tests/ConfigTesting.h"
#include "Web/Stavelin/CloseOutWindows/frmWOSMain.h"
#include "testing/HeadlessUi.h"

namespace qor::stavelin::test {

// A field of a test screen: flags "E" editable, "R" required, "X" enciphered.
struct MainField {
  std::string name;
  int32_t length = 10;
  std::string flags = {};
  std::string dbField = {};
};

class MainTest : public ConfigTest {
 protected:
  MainTest();
  ~MainTest() override;

  // An activity of the name on the table with a list screen (and, when AddFlags is not "-",
  // an add screen of the same fields, read-only with "RO").
  std::shared_ptr<WOSActivity> Activity(const std::string& name, const std::string& table, const std::string& screen,
                                        int32_t type, const std::vector<MainField>& fields, bool readOnly = false,
                                        bool useOutlet = false, const std::string& addFlags = "");
  // The frame initialised on the window for the kind and the activity shown.
  void Show(const std::shared_ptr<WOSActivity>& activity, const std::string& kind = "CP");
  // The texts of the list: each item's text, its sub-items after "|", " [x]" when ticked,
  // " *" when magenta and " #n" its row.
  std::vector<std::string> Items() const;

  // A close-out of 700003 of the kind through StartForm, the window driven by act; the kinds
  // of the submits it raised.
  std::vector<std::string> Session(const std::string& kind, const std::function<void(frmWOSMain&)>& act,
                                   int32_t returnReasons = 0);
  // Each later opening of the generated dialog answered by the next action (the last again).
  void OnDialog(std::vector<std::function<void(frmWOSDialog&)>> actions);
  // The texts of the message boxes shown, "|" between them.
  static std::string Boxes();
  // A person's clicks through the input routing: on a node of a tree, on a list item (its
  // check box with Box), on a grid cell.
  static void ClickNode(forms::TreeView& tree, const std::string& text);
  static void ClickItem(forms::ListView& list, int position, bool Box = false, int shift = 0);
  static void ClickCell(forms::FlexGrid& grid, int row, int col);
  static void ClickHeader(forms::ListView& list, int column);

  qor::test::HeadlessUi ui;
  WOSScreenList screens;
  WOSActivityList activities;
  std::unique_ptr<frmWOSMain> window;
  std::vector<std::string> dialogs;  // the titles of the dialogs opened
  SVParams lastRequest;
};

}  // namespace qor::stavelin::test
