// Quenby's toolbar: its buttons and menus, their texts, the click frames and the view
// commands of the two display lists.
#include <string_view>

#include "Platform/Forms/ButtonMenu.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/ControlShell/Internal/ToolbarImages.h"
#include "Web/Marrowby/ControlShell/Quenby.h"
#include "Web/Marrowby/MasterData/ConfigGlobals.h"

namespace qor::marrowby {
namespace {

// Two constant tables describe the toolbar, and the code below builds it, translates it and
// answers its clicks from them. BuildToolbar has to run first, because the later methods look up
// buttons and menu items by key. ButtonClicked runs a command itself or passes a default menu key
// to MenuChosen, which finds the entry in the table and opens a time-off window, an attribute view
// or a display list. Both kinds of display list end in ApplyView, which records memberKind_ and
// filterWhat_ and then has SRQDetail1 draw. RefreshWindowName and ApplyViewAttributes later read
// that state to bring the caption and the attribute menu back in line.
struct ToolButton {
  const char* Key;  // "-" for a separator
  bool DropDown;
  int Image;
  const char* Code;
  const char* Text;
};

// Rows stand in display order. Image counts the pictures in the order BuildToolbar loads them, so
// Reload with 3 shows the third, and a picture beyond 15 needs a higher loop bound there. Text is
// the fallback when Code has no translation to offer. Keys other than "-" must be unique, since
// buttons are found by key.
constexpr ToolButton kButtons[] = {
    {"Reload", false, 3, "RW-Ctl-tbToolBar3", "Reload"},
    {"-", false, 0, "", ""},
    {"Filter", false, 1, "RW-Ctl-tbToolBar1", "FilterX"},
    {"Profile", false, 4, "RW-Ctl-tbToolBar5", "Profile"},
    {"Commit", false, 5, "RW-Ctl-tbToolBar6", "Commit"},
    {"-", false, 0, "", ""},
    {"ViewDetails", false, 7, "RW-Ctl-tbToolBarDetails", "View Details"},
    {"ViewAttributes", true, 10, "RW-Ctl-tbToolBarAttributes", "View Attributes"},
    {"-", false, 0, "", ""},
    {"MemberBU", true, 6, "RW-Ctl-tbToolBar11BUDisplay", "Business Units Display List"},
    {"MemberUser", true, 9, "RW-Ctl-tbToolBar11UserDisplay", "Users Display List"},
    {"-", false, 0, "", ""},
    {"Report", false, 11, "RW-Ctl-tbToolBar7", "Report"},
    {"GotoTech", false, 12, "RW-Ctl-tbToolBarGoTo", "Go To..."},
    {"-", false, 0, "", ""},
    {"Export", false, 13, "RW-Ctl-tbToolBarExport", "Export"},
    {"Print", false, 14, "Print", "Print"},
    {"PTO", true, 15, "RW-Ctl-tbToolBarPTO", "PTO"},
    {"-", false, 0, "", ""},
    {"About", false, 8, "RW-Ctl-tbToolBar10", "About"},
};

struct MenuItem {
  const char* Button;
  const char* Key;
  const char* Code;
  const char* Text;
  int32_t Mode;  // the view's DisplayMode, -1 for none
};

// Button must equal a Key of kButtons, because BuildToolbar looks it up without a check. Key must
// be unique over the whole table, not just within one button, because FindMenu searches by Key
// alone. Codes of the ViewAttributes rows must keep their digit at index 12, where MenuChosen
// reads it.
constexpr MenuItem kMenus[] = {
    {"ViewAttributes", "AttSched", "mnuAttribute0", "", -1},
    {"ViewAttributes", "AttRout", "mnuAttribute1", "", -1},
    {"ViewAttributes", "AttSkill", "mnuAttribute2", "", -1},
    {"ViewAttributes", "AttProf", "mnuAttribute3", "", -1},
    {"MemberBU", "vBUSched", "RW-Ctl-tbToolBar11BUSched", "MemberBUSched", BUSched},
    {"MemberBU", "vBURout", "RW-Ctl-tbToolBar11BURA", "MemberBURout", BUSchedRout},
    {"MemberBU", "vBUQA", "RW-Ctl-tbToolBar11BUQA", "MemberBUQA", BUSchedQuota},
    {"MemberBU", "vBUQG", "RW-Ctl-tbToolBar11BUQG", "MemberBUQG", BUSchedQuotaGroup},
    {"MemberBU", "vBUQS", "RW-Ctl-tbToolBar11BUQS", "MemberBUQS", BUSchedQuotaSource},
    {"MemberBU", "vBUPlant", "RW-Ctl-tbToolBar11BUPA", "MemberBUPlant", BUSchedPlant},
    {"MemberBU", "vBUMarket", "RW-Ctl-tbToolBar11BUMA", "MemberBUMarket", BUSchedMarket},
    {"MemberUser", "vUserSched", "RW-Ctl-tbToolBar11UserSched", "MemberUserSched", UsrSched},
    {"MemberUser", "vUserRout", "RW-Ctl-tbToolBar11UserRout", "MemberUserRout", UsrRout},
    {"MemberUser", "vUserPlant", "RW-Ctl-tbToolBar11UserPlant", "MemberUserPlant", UsrPlant},
    {"MemberUser", "vUserMarket", "RW-Ctl-tbToolBar11UserMarket", "MemberUserMarket", UsrMarket},
    {"PTO", "PTOPolicy", "mnuPTO1", "", -1},
    {"PTO", "PTORequest", "mnuPTO2", "", -1},
};

// The pointer refers to the constant table, so it stays valid; an unknown key gives null, which
// MenuChosen takes as nothing to do.
const MenuItem* FindMenu(std::string_view key) {
  for (const MenuItem& m : kMenus)
    if (key == m.Key) return &m;
  return nullptr;
}

// The window name table: the entry of a member kind and a mode.
const MenuItem* WindowEntry(int32_t kind, int32_t mode) {
  // Kind 0 searches the user list and kind 1 the unit list, so kind 1 with BUSchedPlant finds
  // "vBUPlant". Comparing the button as well as the mode keeps a user mode from matching a unit
  // entry, and another kind has no entry.
  const char* button = kind == 0 ? "MemberUser" : kind == 1 ? "MemberBU" : nullptr;
  if (!button) return nullptr;
  for (const MenuItem& m : kMenus)
    if (std::string_view(m.Button) == button && m.Mode == mode) return &m;
  return nullptr;
}

}  // namespace

// Both image lists get the same pictures in the same order, because one Image number per button
// serves the normal and the hot picture.
void Quenby::BuildToolbar() {
  for (forms::ImageList* list : {&imNormal, &imHot}) {
    list->SetMaskColor(0x00C0C0C0);
    list->SetUseMaskColor(true);
    for (int n = 1; n <= 15; ++n) list->ListImages().Add(0, "", internal::ToolbarImage(n));
  }
  tbToolBar.SetStyle(forms::tbrFlat);
  tbToolBar.SetImageList(&imNormal);
  tbToolBar.SetHotImageList(&imHot);
  for (const ToolButton& b : kButtons) {
    // Separators carry no key, so they can't be looked up later; TranslateToolbar skips them by
    // the same test.
    if (b.Key[0] == '-') {
      tbToolBar.Buttons().Add(0, "", "", forms::tbrSeparator);
      continue;
    }
    auto button = tbToolBar.Buttons().Add(0, b.Key, "", b.DropDown ? forms::tbrDropdown : forms::tbrDefault, b.Image);
    button->SetToolTipText(b.Text);
  }
  // Menus are added after the button loop because each one is attached to an existing button found
  // by key. Entries with an empty Text stay blank until TranslateToolbar sets their phrase.
  for (const MenuItem& m : kMenus) tbToolBar.Buttons().Item(std::string(m.Button))->ButtonMenus().Add(0, m.Key, m.Text);
}

void Quenby::TranslateToolbar() {
  for (const ToolButton& b : kButtons) {
    // RemoveButton may have taken a button away, so its presence is tested before the lookup; the
    // menu loop below does the same for the owning button.
    if (b.Key[0] == '-' || !tbToolBar.Buttons().Exists(std::string(b.Key))) continue;
    TryStep([&] { tbToolBar.Buttons().Item(std::string(b.Key))->SetToolTipText(Phrase(b.Code, b.Text)); });
  }
  for (const MenuItem& m : kMenus) {
    if (!tbToolBar.Buttons().Exists(std::string(m.Button))) continue;
    // Each text is set in a TryStep of its own, so the steps stay independent of each other.
    TryStep([&] {
      tbToolBar.Buttons().Item(std::string(m.Button))->ButtonMenus().Item(std::string(m.Key))->SetText(
          Phrase(m.Code, m.Text));
    });
  }
}

void Quenby::SetButton(const char* Key, bool Enabled) {
  TryStep([&] { tbToolBar.Buttons().Item(std::string(Key))->SetEnabled(Enabled); });
}

// Only a visible button is removed; a hidden one stays in the collection. After removal, Exists in
// TranslateToolbar answers false for the key.
void Quenby::RemoveButton(const char* Key) {
  TryStep([&] {
    if (tbToolBar.Buttons().Item(std::string(Key))->Visible()) tbToolBar.Buttons().Remove(std::string(Key));
  });
}

void Quenby::SetMenu(const char* Button, const char* Item, bool Enabled) {
  TryStep([&] {
    tbToolBar.Buttons().Item(std::string(Button))->ButtonMenus().Item(std::string(Item))->SetEnabled(Enabled);
  });
}

// Visible and enabled change together, so a hidden item is also disabled and a shown one can be
// chosen.
void Quenby::SetMenuShown(const char* Button, const char* Item, bool On) {
  TryStep([&] {
    auto item = tbToolBar.Buttons().Item(std::string(Button))->ButtonMenus().Item(std::string(Item));
    item->SetVisible(On);
    item->SetEnabled(On);
  });
}

// Reads the text now on the menu, so captions taken from it follow the last translation. Unlike
// the setters it has no TryStep, so a failed lookup reaches the caller: RefreshWindowName wraps
// the call, and MenuChosen makes it inside its reported command.
std::string Quenby::MenuText(const char* Button, const char* Item) const {
  return tbToolBar.Buttons().Item(std::string(Button))->ButtonMenus().Item(std::string(Item))->Text();
}

// Without an entry for the current kind and mode the old caption stays.
void Quenby::RefreshWindowName() {
  if (const MenuItem* entry = WindowEntry(memberKind_, filterWhat_))
    TryStep([&] { lblDisplay.SetCaption(MenuText(entry->Button, entry->Key)); });
}

// Works from viewMemberKind_, which ShowUserView and ShowBUView set. Units have no attribute menu,
// and a value other than 0 or 1 leaves the button as it is.
void Quenby::ApplyViewAttributes() {
  if (viewMemberKind_ == 1) return SetButton("ViewAttributes", false);
  if (viewMemberKind_ != 0) return;
  SetButton("ViewAttributes", true);
  switch (filterWhat_) {
    case UsrSched: return SetAttributeMenus(true);
    case UsrRout: return SetAttributeMenus(false);
    // These two modes take back the enabling done just above, as MenuChosen does after opening the
    // same views.
    case UsrPlant:
    case UsrMarket: return SetButton("ViewAttributes", false);
    default: return;
  }
}

// Shift true offers the AttSched side of the menu, false the AttRout side. AttProf and AttSkill
// also depend on what the selection holds.
void Quenby::SetAttributeMenus(bool Shift) {
  SetMenuShown("ViewAttributes", "AttSched", Shift);
  SetMenuShown("ViewAttributes", "AttRout", !Shift);
  SetMenuShown("ViewAttributes", "AttSkill", !Shift);
  SetMenuShown("ViewAttributes", "AttProf", Shift && SelectionHolds("SQ"));
  // This last call decides AttSkill: with Shift false and "SK" or "SKV" in the selection it is
  // shown, otherwise it is hidden.
  SetMenuShown("ViewAttributes", "AttSkill", (SelectionHolds("SK") || SelectionHolds("SKV")) && !Shift);
}

// Kind and mode are handed to SRQDetail1 before anything is drawn, since the refresh or redraw at
// the end has to work with the new values. The copies in memberKind_ and filterWhat_ serve
// RefreshWindowName and ApplyViewAttributes.
void Quenby::ApplyView(int32_t Kind, DisplayMode Mode, bool Changed) {
  memberKind_ = Kind;
  SRQDetail1.SetMember(Kind);
  SRQDetail1.SetFilterWhat(Mode);
  filterWhat_ = Mode;
  SRQDetail1.DisplaySchedTips();
  SRQDetail1.SetgrFSRSelectedRow(0);
  // A change between users and units takes the full refresh; another mode of the same kind only
  // needs a redraw.
  if (Changed) {
    SRQDetail1.RefreshControl(true);
  } else {
    SRQDetail1.RedrawControl(false);
  }
}

void Quenby::ShowUserView(DisplayMode Mode, const std::string& Name) {
  viewMemberKind_ = 0;
  SetButton("ViewAttributes", true);
  SRQDetail1.SetgrFSRSelectedRow(0);
  // The comparison is evaluated before ApplyView stores the new kind. Made after SetMember it
  // could no longer tell that the list had shown units.
  ApplyView(0, Mode, SRQDetail1.Member() != 0);
  lblDisplay.SetCaption(Name);
}

void Quenby::ShowBUView(DisplayMode Mode, const std::string& Name) {
  viewMemberKind_ = 1;
  ApplyView(1, Mode, SRQDetail1.Member() != 1);
  // The attribute menu belongs to the user views; ShowUserView enables the button again.
  SetButton("ViewAttributes", false);
  lblDisplay.SetCaption(Name);
}

// A timed-out session ends the click before the frame is disabled. A key outside the chain does
// nothing beyond disabling and enabling the frame.
void Quenby::ButtonClicked(const std::string& Key) {
  if (CheckTimeOut()) return;
  frmRW.SetEnabled(false);
  // A failing command is reported with the button's location; the frame is enabled again
  // either way.
  auto command = [&] {
    if (Key == "Commit") {
      DoCommit();
    } else if (Key == "Print") {
      PrintCalendar();
    } else if (Key == "ViewAttributes") {
      // Clicking a drop-down button itself runs a default entry of its menu: here "AttSched", for
      // PTO "PTORequest".
      MenuChosen("AttSched");
    } else if (Key == "ViewDetails") {
      ShowDefinitions();
    } else if (Key == "PTO") {
      MenuChosen("PTORequest");
    } else if (Key == "MemberBU" || Key == "MemberUser") {
      // The default list opens only when the selection holds "SS" or "SSV"; without either the
      // click has no effect.
      if (SelectionHolds("SS") || SelectionHolds("SSV")) MenuChosen(Key == "MemberBU" ? "vBUSched" : "vUserSched");
    } else if (Key == "Report") {
      OpenCapacityReport();
    } else if (Key == "Reload") {
      ReloadCalendar();
    } else if (Key == "Filter") {
      OpenClientFilter();
    } else if (Key == "Profile") {
      SaveProfiles();
    } else if (Key == "GotoTech") {
      GoToMember();
    } else if (Key == "Export") {
      ExportCalendar();
    } else if (Key == "About") {
      ShowAboutBox();
    }
  };
  ReportAndEnd(command, [&](const Error& e) {
    ShowErrorDialog(e.Number(), e.Description(), "Quenby.tbToolBar.ButtonClick");
  });
  frmRW.SetEnabled(true);
}

// Serves menu clicks as well as the default entries from ButtonClicked, so the timeout is tested
// here too.
void Quenby::MenuChosen(const std::string& Key) {
  if (CheckTimeOut()) return;
  const MenuItem* item = FindMenu(Key);
  if (!item) return;
  TryStep([] { forms::Screen::SetMousePointer(forms::vbHourglass); });
  auto command = [&] {
    // The PTO entries open windows rather than views, so they return before a view name is read.
    if (Key == "PTOPolicy") return ShowPTOPolicy();
    if (Key == "PTORequest") return ShowPTORequests();
    const std::string name = MenuText(item->Button, item->Key);
    const std::string_view button = item->Button;
    if (button == "ViewAttributes") {
      // Turns the digit that ends the code into the attribute number: in "mnuAttribute2" index 12
      // holds '2', which gives 2.
      SRQDetail1.ViewAttributes(static_cast<int16_t>(item->Code[12] - '0'));
    } else if (button == "MemberBU") {
      ShowBUView(static_cast<DisplayMode>(item->Mode), name);
    } else if (button == "MemberUser") {
      ShowUserView(static_cast<DisplayMode>(item->Mode), name);
      // ShowUserView has just enabled the attribute button. The schedule and routing views now
      // pick their menu items, and the remaining user views disable the button again.
      if (item->Mode == UsrSched) SetAttributeMenus(true);
      else if (item->Mode == UsrRout) SetAttributeMenus(false);
      else SetButton("ViewAttributes", false);
    }
  };
  // A command that fails is reported with the menu's location; the frame still ends with the
  // pointer back to the default.
  ReportAndEnd(command, [&](const Error& e) {
    ShowErrorDialog(e.Number(), e.Description(), "Quenby.tbToolBar.ButtonMenuClick");
  });
  TryStep([] { forms::Screen::SetMousePointer(0); });
}

}  // namespace qor::marrowby
