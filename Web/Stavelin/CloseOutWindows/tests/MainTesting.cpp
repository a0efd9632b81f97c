/*
 * Loads the close-out of order 700003 under fixed regional formats and gives tests the means to
 * build activities, show them, read the list back and click through the input routing. An activity
 * from Activity goes to Show, which fills the window's list, and Items turns that list into text.
 * Session instead opens a fresh window through StartForm. The forms driver is shared static state,
 * so the answers given to OnDialog must be registered before the step that opens the dialog.
 */
#include "Web/Stavelin/CloseOutWindows/tests/MainTesting.h"

#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/ListItem.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Stavelin/CloseOutConfig/WOSFieldList.h"
#include "Web/Stavelin/CloseOutData/WOSData.h"

namespace qor::stavelin::test {

MainTest::MainTest() {
  // The driver is static and outlives one test, so it is reset here and again in the destructor;
  // otherwise form handlers of one test could answer forms of the next.
  forms::Driver::Reset();
  kit::RegionalFormats formats;
  formats.DateFormat = "dd.MM.yyyy";
  formats.TimeFormat = "HH:mm";
  formats.DateTimeFormat = "dd.MM.yyyy HH:mm";
  formats.DecimalSeparator = ",";
  formats.GroupSeparator = ".";
  formats.CurrencySymbol = "EUR ";
  formats.DecimalDigits = 2;
  formats.DigitsPerGroup = 3;
  formats.LeadingZero = true;
  // The formats are in the context before the order is loaded and the window is built, so neither
  // step runs with other ones.
  context->SetRegional(formats);
  EXPECT_TRUE(Close("700003", "CP"));
  data = config->data();
  window = std::make_unique<frmWOSMain>(context);
}

MainTest::~MainTest() {
  // The window goes first, while the driver and the fixture's members it was built on still exist.
  window.reset();
  forms::Driver::Reset();
}

std::shared_ptr<WOSActivity> MainTest::Activity(const std::string& name, const std::string& table,
                                                const std::string& screen, int32_t type,
                                                const std::vector<MainField>& fields, bool readOnly, bool useOutlet,
                                                const std::string& addFlags) {
  auto list = std::make_shared<WOSFieldList>();
  list->SetEncryptKey("K-75394");
  for (const MainField& m : fields) {
    WOSField f;
    f.SetName(m.name);
    f.SetLabel(m.name);
    f.SetLength(m.length);
    f.SetDBField(m.dbField.empty() ? m.name : m.dbField);
    // Flags are looked up as letters in any order: "ER" and "RE" both give an editable, required
    // field that is not enciphered.
    f.SetEditable(m.flags.find('E') != std::string::npos);
    f.SetRequired(m.flags.find('R') != std::string::npos);
    f.SetEncrypt(m.flags.find('X') != std::string::npos);
    list->NewField(f);
  }
  auto shown = screens.Add(screen, screen, readOnly, list, nullptr, 1, type, 0, useOutlet, "");
  std::shared_ptr<WOSScreen> add;
  // The list screen's readOnly does not carry over: the add screen is read-only just for "RO".
  // With "-" it stays null, and that null goes into all three add places of the activity below.
  if (addFlags != "-") add = screens.Add(screen + "Add", screen, addFlags == "RO", list, nullptr, 2, 3, 0, useOutlet, "");
  return activities.Add(name, name, "Field", "Value", shown, add, add, add, data, table);
}

void MainTest::Show(const std::shared_ptr<WOSActivity>& activity, const std::string& kind) {
  window->Frame().Initialize(*window, translator, kind);
  window->Frame().DisplayFrame(*activity, config->RuleFlds());
}

std::vector<std::string> MainTest::Items() const {
  std::vector<std::string> out;
  for (const auto& item : window->lvFrame.ListItems()) {
    std::string text = item->Text();
    // Sub-items start at 1 because column 0 is the item's own text. A ticked row 2 with three
    // columns reads "GEN|a|b [x] #2".
    for (int i = 1; i < window->lvFrame.ColumnHeaders().Count(); ++i) text += "|" + item->SubItems(i);
    if (item->Checked()) text += " [x]";
    if (item->ForeColor() == gfx::RGB(128, 0, 128)) text += " *";
    out.push_back(text + " #" + CStr(item->Tag()));
  }
  return out;
}

std::vector<std::string> MainTest::Session(const std::string& kind, const std::function<void(frmWOSMain&)>& act,
                                           int32_t returnReasons) {
  window = std::make_unique<frmWOSMain>(context);
  std::vector<std::string> kinds;
  window->EventSubmit.Connect([&](SVParams& request, std::string& k) {
    kinds.push_back(k);
    lastRequest = request;
  });
  // The handler must be registered before StartForm, since act runs on the window that StartForm
  // opens.
  forms::Driver::OnForm<frmWOSMain>("frmWOSMain", [&](frmWOSMain& w) { act(w); });
  int32_t reasons = returnReasons;
  std::string k = kind;
  // StartForm gets local copies, so the call cannot replace the fixture's translator or the
  // caller's kind.
  std::shared_ptr<kit::Translate> xlat = translator;
  window->StartForm(reasons, k, *config, xlat, nullptr);
  return kinds;
}

void MainTest::OnDialog(std::vector<std::function<void(frmWOSDialog&)>> actions) {
  auto next = std::make_shared<size_t>(0);
  forms::Driver::OnForm<frmWOSDialog>("frmWOSDialog", [this, actions = std::move(actions), next](frmWOSDialog& d) {
    dialogs.push_back(d.Caption());
    // With two actions, three openings use actions 0, 1 and 1. At least one action is required, as
    // the last one is what repeats.
    actions[std::min(*next, actions.size() - 1)](d);
    ++*next;
  });
}

std::string MainTest::Boxes() {
  std::string out;
  for (const auto& box : forms::Driver::Boxes()) out += (out.empty() ? "" : "|") + box.prompt;
  return out;
}

void MainTest::ClickNode(forms::TreeView& tree, const std::string& text) {
  for (const auto& node : tree.Nodes()) {
    if (node->Text() != text) continue;
    const gfx::Rect r = tree.NodeRect(*node);
    // A failed assertion leaves just this helper, not the calling test. When several nodes share
    // the text, the first one is clicked.
    ASSERT_FALSE(r.IsEmpty()) << text;
    // ClickAt takes the rectangle's units times 15: Right 100 and Top 20 give the point 1440, 345.
    forms::UserInput::ClickAt(tree, static_cast<float>((r.Right - 4) * 15), static_cast<float>((r.Top + 3) * 15));
    return;
  }
  ADD_FAILURE() << "no node " << text;
}

void MainTest::ClickItem(forms::ListView& list, int position, bool Box, int shift) {
  const auto item = list.ListItems().Item(position);
  const gfx::Rect r = Box ? list.CheckBoxRect(*item) : list.ItemRect(*item);
  ASSERT_FALSE(r.IsEmpty()) << position;
  const int x = Box ? r.Left + r.Width() / 2 : r.Right - 4;
  forms::UserInput::ClickAt(list, static_cast<float>(x * 15), static_cast<float>((r.Top + r.Height() / 2) * 15), shift);
}

void MainTest::ClickCell(forms::FlexGrid& grid, int row, int col) {
  // The click lands 150 across and 90 down inside the cell. Widths and heights are added unscaled
  // from column and row 0, so with widths 1000 and 800 column 2 is clicked at x 1950; the grid
  // must not be scrolled.
  double x = 150, y = 90;
  for (int c = 0; c < col; ++c) x += grid.ColWidth(c);
  for (int r = 0; r < row; ++r) y += grid.RowHeight(r);
  forms::UserInput::ClickAt(grid, static_cast<float>(x), static_cast<float>(y));
}

void MainTest::ClickHeader(forms::ListView& list, int column) {
  const gfx::Rect r = list.HeaderRect(*list.ColumnHeaders().Item(column));
  ASSERT_FALSE(r.IsEmpty()) << column;
  forms::UserInput::ClickAt(list, static_cast<float>((r.Left + 5) * 15), static_cast<float>((r.Top + 3) * 15));
}

}  // namespace qor::stavelin::test
