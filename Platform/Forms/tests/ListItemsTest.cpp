#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/ListBox.h"
#include "Platform/Forms/tests/ControlsFixture.h"

namespace qor::forms::test {
namespace {

// A list box and a combo box with the same entries a, b, c and "b" chosen.
class frmEntryLists : public Form {
 public:
  frmEntryLists() : Form("frmEntryLists") {
    SetClientSize(6000, 4000);
    lstCodes.Move(0, 0, 3000, 1500);
    cmbCodes.Move(0, 1600, 3000);
    Fill(lstCodes);
    Fill(cmbCodes);
  }
  ListBox lstCodes{*this, "lstCodes"};
  ComboBox cmbCodes{*this, "cmbCodes"};

 private:
  template <class L>
  static void Fill(L& l) {
    for (const char* t : {"a", "b", "c"}) l.AddItem(t);
    l.SetItemData(2, 7);
    l.SetListIndex(1);
  }
};

class ListItemsTest : public ControlsTest {};

// One call on a list, the number it raises (0: none) and the member its source names.
template <class L>
struct Call {
  const char* call;
  int number;
  const char* member;
  void (*run)(L&);
};

template <class L>
std::vector<Call<L>> BadCalls() {
  return {
      {"List(-2)", 381, "List", [](L& l) { l.List(-2); }},
      {"List(-1)", 0, "", [](L& l) { l.List(-1); }},
      {"List(3)", 0, "", [](L& l) { l.List(3); }},
      {"SetList(-1)", 381, "List", [](L& l) { l.SetList(-1, "x"); }},
      {"SetList(3)", 381, "List", [](L& l) { l.SetList(3, "x"); }},
      {"ItemData(-1)", 381, "ItemData", [](L& l) { l.ItemData(-1); }},
      {"ItemData(3)", 381, "ItemData", [](L& l) { l.ItemData(3); }},
      {"SetItemData(3)", 381, "ItemData", [](L& l) { l.SetItemData(3, 1); }},
      {"AddItem(-1)", 5, "AddItem", [](L& l) { l.AddItem("x", -1); }},
      {"AddItem(4)", 5, "AddItem", [](L& l) { l.AddItem("x", 4); }},
      {"RemoveItem(-1)", 5, "RemoveItem", [](L& l) { l.RemoveItem(-1); }},
      {"RemoveItem(3)", 5, "RemoveItem", [](L& l) { l.RemoveItem(3); }},
      {"SetListIndex(-2)", 380, "ListIndex", [](L& l) { l.SetListIndex(-2); }},
      {"SetListIndex(3)", 380, "ListIndex", [](L& l) { l.SetListIndex(3); }},
      {"SetTopIndex(-1)", 380, "TopIndex", [](L& l) { l.SetTopIndex(-1); }},
  };
}

// What a call raised: its number (0: none) and source.
template <class L>
std::pair<int, std::string> Outcome(L& l, const Call<L>& c) {
  try {
    c.run(l);
  } catch (const Error& e) {
    return {e.Number(), e.Source()};
  }
  return {0, ""};
}

// Entries, item data, choice and NewIndex, to see that a refused call changed nothing.
template <class L>
std::string State(const L& l) {
  std::string s;
  for (int i = 0; i < l.ListCount(); ++i) s += l.List(i) + "=" + std::to_string(l.ItemData(i)) + " ";
  return s + "index " + std::to_string(l.ListIndex()) + " new " + std::to_string(l.NewIndex());
}

TEST_F(ListItemsTest, ListBoxAndComboBoxRaiseTheSameNumbersForTheSameBadCalls) {
  frmEntryLists f;
  const auto listCalls = BadCalls<ListBox>();
  const auto comboCalls = BadCalls<ComboBox>();
  const std::string before = State(f.lstCodes);
  ASSERT_EQ(before, State(f.cmbCodes));
  for (size_t i = 0; i < listCalls.size(); ++i) {
    const auto list = Outcome(f.lstCodes, listCalls[i]);
    const auto combo = Outcome(f.cmbCodes, comboCalls[i]);
    const std::string member = listCalls[i].member;
    EXPECT_EQ(list.first, listCalls[i].number) << listCalls[i].call;
    EXPECT_EQ(combo.first, list.first) << comboCalls[i].call;
    EXPECT_EQ(list.second, member.empty() ? "" : "lstCodes." + member) << listCalls[i].call;
    EXPECT_EQ(combo.second, member.empty() ? "" : "cmbCodes." + member) << comboCalls[i].call;
    EXPECT_EQ(State(f.lstCodes), before) << listCalls[i].call;
    EXPECT_EQ(State(f.cmbCodes), before) << comboCalls[i].call;
  }
}

TEST_F(ListItemsTest, TheEntryMessagesOfBothFamiliesAnswerAlike) {
  frmEntryLists f;
  struct Message {
    const char* what;
    uint32_t lb, cb;
    WParam wParam;
    const char* text;  // nullptr: lParam is value
    LParam value;
    LResult answer;
  };
  constexpr LResult kErr = msg::LB_ERR;
  static_assert(msg::LB_ERR == msg::CB_ERR);
  const Message steps[] = {
      {"add d", msg::LB_ADDSTRING, msg::CB_ADDSTRING, 0, "d", 0, 3},
      {"insert z first", msg::LB_INSERTSTRING, msg::CB_INSERTSTRING, 0, "z", 0, 0},
      {"the choice moved with b", msg::LB_GETCURSEL, msg::CB_GETCURSEL, 0, nullptr, 0, 2},
      {"insert past the end", msg::LB_INSERTSTRING, msg::CB_INSERTSTRING, 9, "q", 0, kErr},
      {"count", msg::LB_GETCOUNT, msg::CB_GETCOUNT, 0, nullptr, 0, 5},
      {"text length", msg::LB_GETTEXTLEN, msg::CB_GETLBTEXTLEN, 0, nullptr, 0, 1},
      {"text length past the end", msg::LB_GETTEXTLEN, msg::CB_GETLBTEXTLEN, 5, nullptr, 0, kErr},
      {"item data moved with c", msg::LB_GETITEMDATA, msg::CB_GETITEMDATA, 3, nullptr, 0, 7},
      {"set item data", msg::LB_SETITEMDATA, msg::CB_SETITEMDATA, 4, nullptr, 77, 0},
      {"get it", msg::LB_GETITEMDATA, msg::CB_GETITEMDATA, 4, nullptr, 0, 77},
      {"item data past the end", msg::LB_SETITEMDATA, msg::CB_SETITEMDATA, 5, nullptr, 1, kErr},
      {"find exact", msg::LB_FINDSTRINGEXACT, msg::CB_FINDSTRINGEXACT, static_cast<WParam>(-1), "C", 0, 3},
      {"delete z", msg::LB_DELETESTRING, msg::CB_DELETESTRING, 0, nullptr, 0, 4},
      {"the choice moved back", msg::LB_GETCURSEL, msg::CB_GETCURSEL, 0, nullptr, 0, 1},
      {"delete past the end", msg::LB_DELETESTRING, msg::CB_DELETESTRING, 4, nullptr, 0, kErr},
      {"reset", msg::LB_RESETCONTENT, msg::CB_RESETCONTENT, 0, nullptr, 0, 0},
      {"no choice left", msg::LB_GETCURSEL, msg::CB_GETCURSEL, 0, nullptr, 0, -1},
      {"nothing left", msg::LB_GETCOUNT, msg::CB_GETCOUNT, 0, nullptr, 0, 0},
  };
  int clicks = 0;
  for (Control* c : {static_cast<Control*>(&f.lstCodes), static_cast<Control*>(&f.cmbCodes)})
    c->Click.Connect([&] { ++clicks; });
  std::string listText, comboText;
  EXPECT_EQ(Window::SendMessage(f.lstCodes.hWnd(), msg::LB_GETTEXT, 1, reinterpret_cast<LParam>(&listText)), 1);
  EXPECT_EQ(Window::SendMessage(f.cmbCodes.hWnd(), msg::CB_GETLBTEXT, 1, reinterpret_cast<LParam>(&comboText)), 1);
  EXPECT_EQ(listText, "b");
  EXPECT_EQ(comboText, "b");
  auto send = [](HWnd h, uint32_t m, const Message& s) {
    return s.text ? Window::SendMessageText(h, m, s.wParam, s.text) : Window::SendMessage(h, m, s.wParam, s.value);
  };
  for (const Message& s : steps) {
    EXPECT_EQ(send(f.lstCodes.hWnd(), s.lb, s), s.answer) << "list: " << s.what;
    EXPECT_EQ(send(f.cmbCodes.hWnd(), s.cb, s), s.answer) << "combo: " << s.what;
  }
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(f.cmbCodes.Text(), "");  // the reset emptied the combo's text
}

}  // namespace
}  // namespace qor::forms::test
