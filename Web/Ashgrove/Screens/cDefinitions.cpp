/*
 * Loads the master tables into the lists, tree and combo boxes of two windows, and fills a
 * window's fields from one row. Window events come in through the links made in Connect and run
 * the load, fill, check or send methods with the window that raised them. The stale flags are
 * shared by all loads: MasterDataChanged and ShowScreen set them, and a load that finds them clear
 * keeps what is already listed. Each list item carries its 1-based table position as its tag, and
 * PrefillDefinition uses that number to read the row back. Initialize has to run before a window
 * is shown, since the loads read the master data it stores.
 */
#include "Web/Ashgrove/Screens/cDefinitions.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/Node.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Forms/TreeView.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Strings.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/ControlKit/CComboSearch.h"
#include "Web/Ashgrove/Screens/cPlantAreaTree.h"
#include "Web/Ashgrove/Screens/frmDefinitions.h"
#include "Web/Ashgrove/Screens/frmSelectWS.h"
#include "Web/Ashgrove/Screens/Internal/DefinitionRows.h"

namespace qor::ashgrove {

using namespace internal;

cDefinitions::cDefinitions() = default;
// The links go first, so no window event can call into a half-destroyed controller. The searches
// must go here too: searches_ is declared before mfd_, so by member order alone it would be
// destroyed after the window whose combo boxes it was given.
cDefinitions::~cDefinitions() {
  links_.clear();
  searches_.clear();
}

// The window is made and connected once, on first use. Connecting again on a later call would run
// each handler twice per event.
frmDefinitions& cDefinitions::mfd() {
  if (!mfd_) {
    mfd_ = std::make_shared<frmDefinitions>();
    Connect(*mfd_);
  }
  return *mfd_;
}

frmSelectWS& cDefinitions::mWS() {
  if (!mWS_) {
    mWS_ = std::make_shared<frmSelectWS>();
    Connect(*mWS_);
  }
  return *mWS_;
}

void cDefinitions::Connect(frmDefinitions& w) {
  links_.push_back(w.WSSelected.Connect([this](const std::string& pa) { WSSelected.Raise(pa); }));
  links_.push_back(w.ApplyChange.Connect(
      [this](int16_t index, const std::string& action) { ApplyDefinitionChange(index, action, mfd()); }));
  // The 1 asks LoadList to select the first row and fill the fields from it as well.
  links_.push_back(w.LoadList.Connect([this](int16_t index) { LoadList(index, 1); }));
  links_.push_back(w.Prefill.Connect([this](int16_t rownum, int16_t mode) { PrefillDefinition(rownum, mode, 0); }));
  links_.push_back(w.LoadCombo.Connect([this](int16_t index) { LoadCombos(index); }));
  links_.push_back(w.Validate.Connect([this](int16_t index, int32_t action, bool& status) {
    ValidateDefinition(index, action, status, mfd());
  }));
}

// This window has no list or combo events to answer: its tree is filled by LoadList on screen 3,
// and its combo boxes by PrefillDefinition.
void cDefinitions::Connect(frmSelectWS& w) {
  links_.push_back(w.WSSelected.Connect([this](const std::string& pa) { WSSelected.Raise(pa); }));
  links_.push_back(w.ApplyChange.Connect(
      [this](int16_t index, const std::string& action) { ApplyDefinitionChange(index, action, mWS()); }));
  links_.push_back(w.Prefill.Connect([this](int16_t rownum, int16_t mode) { mWS_Prefill(rownum, mode); }));
  links_.push_back(w.Validate.Connect([this](int16_t index, int32_t action, bool& status) {
    ValidateDefinition(index, action, status, mWS());
  }));
}

// Without a translator the key itself is the text, so captions stay readable.
std::string cDefinitions::T(const std::string& key) const {
  return translator_ ? translator_->Translate(key) : key;
}

void cDefinitions::UnloadScreen() {
  // The member is tested directly because mfd() would create a window just to unload it.
  if (mfd_ && mfd_->Loaded()) forms::Unload(*mfd_);
}

void cDefinitions::MasterDataChanged(const std::string& TableName) {
  if (TableName == "WorkSite") {
    WorkSiteStale = true;
  } else if (TableName == "PlantArea") {
    // The work-site page depends on plant areas too: its combo box offers the areas that have no
    // site yet.
    WorkSiteStale = true;
    PlantAreaStale = true;
  } else if (TableName == "RoutingArea") {
    RoutingAreaStale = true;
  } else if (TableName == "PlantAreaType") {
    PlantAreaTypeStale = true;
  } else {
    return;
  }
  // Reached only for a known table name; the mark stays until LoadList is asked for that table's
  // kind.
  marked_.insert(TableName);
}

void cDefinitions::Initialize(std::shared_ptr<QorWebData> MasterData, std::shared_ptr<const QorTranslator> Translator,
                              DialogOwner Owner) {
  md_ = std::move(MasterData);
  translator_ = std::move(Translator);
  frmDefinitions& w = mfd();
  // A repeated call replaces the old searches instead of binding a second set to the same combo
  // boxes.
  searches_.clear();
  for (forms::ComboBox* combo : {&w.cmbWSPA, &w.cmbPAType, &w.cmbPredecessor, &w.cmbRA}) {
    auto search = std::make_shared<kit::CComboSearch>();
    search->SetClient(combo);
    search->SetAutoDropdown(true);
    searches_.push_back(search);
  }
  mParent_ = std::move(Owner);
  LoadPhrases();
}

void cDefinitions::LoadPhrases() {
  struct Phrase {
    std::string& into;
    const char* code;
  };
  // Each entry pairs a reference to a text member with its phrase code, so assigning through the
  // const entry still changes the member. The codes come from this table and not from the members,
  // so a second call with another translator starts from the codes again.
  for (const Phrase& p : {Phrase{xlatAdd, "Add"}, Phrase{xlatNew, "New"}, Phrase{xlatDelete, "Delete"},
                          Phrase{xlatEdit, "Edit"}, Phrase{xlatClose, "Close"}, Phrase{xlatRecSaved, "msg-RecordSubmitted"},
                          Phrase{xlatRecDeleted, "msg-RecordDeleted"}, Phrase{xlatConfirmChanges, "ConfirmChanges"},
                          Phrase{xlatConfirmAdd, "ConfirmAdd"}, Phrase{xlatConfirmUpdate, "ConfirmUpdate"},
                          Phrase{xlatConfirmDelete, "ConfirmDelete"}, Phrase{xlatNoChange, "NoChange"}})
    p.into = T(p.code);
}

void cDefinitions::ShowScreen(int32_t SelScreen, const DialogOwner& Owner) {
  // Everything counts as changed at each opening, so no list from an earlier showing is reused.
  WorkSiteStale = RoutingAreaStale = PlantAreaTypeStale = PlantAreaStale = true;
  // The owner given to Initialize wins; the argument serves only when that one is empty.
  const DialogOwner& owner = mParent_ ? mParent_ : Owner;
  if (SelScreen == 2) {
    mWS().ShowScreen(*this, md_, translator_, owner);
  } else {
    mfd().ShowScreen(*this, md_, translator_, owner);
  }
}

// Picks the list by kind and screen, rebuilds it unless it is still current, then sets the buttons
// and perhaps selects the first row. Count tells the closing steps whether the kind has any rows,
// whether they were loaded now or kept from before.
void cDefinitions::LoadList(int32_t mode, int32_t SelectionScreen) {
  // The mark is cleared even when no window is open and the load below is skipped, because it
  // records only that a load was asked for.
  if (mode >= 0 && mode < 3) marked_.erase(kDefinitionTables[mode]);
  const int32_t screen = ActiveDefinitionScreen;
  if (screen == 0 || !md_) return;
  frmDefinitions& w = mfd();
  int32_t count = 0;
  if (mode == 0 && screen == 1) {
    forms::ListView& list = w.lvTabData(0);
    // The work-site page shows data from three tables, so one stale flag is enough to rebuild it.
    if (!WorkSiteStale && !PlantAreaStale && !RoutingAreaStale) {
      count = list.ListItems().Count();
    } else {
      // Only this flag is cleared here. PlantAreaStale has to survive, since LoadCombos still
      // tests it to refill the predecessor combo box.
      WorkSiteStale = false;
      list.ListItems().Clear();
      auto table = md_->Table(Variant("WorkSite"));
      for (int32_t r = 1; r <= table->Count(); ++r) {
        auto row = table->Row(r);
        auto item = list.ListItems().Add(0, "", DefnField(*row, "PlantArea"));
        // Sub-items count from 1; the item's own text already holds the plant-area code.
        int sub = 1;
        for (const char* column :
             {"PlantAreaDesc", "PlantAreaType", "StreetAddress", "City", "State", "Zip", "RoutingAreaCode"})
          item->SetSubItems(sub++, DefnField(*row, column));
        // The table position, not the list position, is what PrefillDefinition later takes as its
        // row number.
        item->SetTag(r);
      }
      w.fraTableData(0).SetCaption(T("WorkSiteList"));
      if (table->Count() > 0) AutoSizeColumns(list);
      LoadCombos(0);
      count = table->Count();
    }
  } else if (mode == 1 || (mode == 0 && screen == 3)) {
    forms::ListView& list = w.lvTabData(1);
    // Only the plant-area page can keep its old rows; the selection window's tree is rebuilt on
    // each load.
    if (screen == 2 && !PlantAreaStale && !PlantAreaTypeStale) {
      count = list.ListItems().Count();
    } else {
      if (screen == 2) list.ListItems().Clear();
      // The cast gives both branches the common interface type, so the code below fills whichever
      // window's tree is on screen.
      IDefinitionWindow& owner = screen == 3 ? static_cast<IDefinitionWindow&>(mWS()) : w;
      // The chosen area stays chosen when a change answer rebuilds the tree.
      std::string chosen;
      // Read before the new tree is initialized on the same control, because the rebuild replaces
      // the nodes.
      if (const auto node = owner.Tree().SelectedItem()) chosen = node->Key();
      mTree_ = std::make_unique<cPlantAreaTree>();
      mTree_->Initialize(owner.Tree());
      auto areas = md_->Table(Variant("PlantArea"));
      // Collected once before the loop, so each area needs just a set lookup to learn whether it
      // has a site.
      const auto withSite = WorkSiteAreas(*md_);
      for (int32_t r = 1; r <= areas->Count(); ++r) {
        auto row = areas->Row(r);
        const std::string code = DefnField(*row, "Code");
        mTree_->AddPArea(*row, withSite.count(code) > 0);
        if (screen == 2) {
          auto item = list.ListItems().Add(0, "", code);
          item->SetSubItems(1, DefnField(*row, "Desc"));
          item->SetSubItems(2, DefnField(*row, "Predecessor"));
          item->SetSubItems(3, DefnField(*row, "PlantAreaType"));
          item->SetTag(r);
        }
      }
      // Linking waits until all areas are added, because a child's row may stand before its
      // parent's.
      mTree_->LinkTree();
      // The node key is the area code with one character on each side, so a key of 6 characters
      // yields the 4 in the middle. The area may be missing from the new table, hence the
      // existence test before selecting.
      if (chosen.size() > 2 && owner.Tree().Nodes().Exists(forms::ItemRef(chosen))) {
        mTree_->PreSelectNode(chosen.substr(1, chosen.size() - 2));
        owner.Tree().SelectedItem()->EnsureVisible();
      }
      if (SelectionScreen == 1) {
        w.fraTableData(mode).SetCaption(T("PlantAreaList"));
        AutoSizeColumns(list);
      }
      // The definitions window's combo boxes; not for the chooser, which does not show them,
      // and whose next opening of the definitions window marks every list stale anyway.
      if (screen != 3) LoadCombos(static_cast<int16_t>(mode));
      count = areas->Count();
    }
  } else if (mode == 2) {
    forms::ListView& list = w.lvTabData(2);
    list.ListItems().Clear();
    auto table = md_->Table(Variant("PlantAreaType"));
    for (int32_t r = 1; r <= table->Count(); ++r) {
      auto row = table->Row(r);
      auto item = list.ListItems().Add(0, "", DefnField(*row, "Code"));
      item->SetSubItems(1, DefnField(*row, "Desc"));
      // The column holds "1" for yes; any other value, or an empty one, is shown as False.
      item->SetSubItems(2, DefnField(*row, "AllowChildren") == "1" ? "True" : "False");
      item->SetTag(r);
    }
    w.fraTableData(2).SetCaption(T("PlantAreaTypeList"));
    AutoSizeColumns(list);
    count = table->Count();
  }
  // The button arrays are indexed by kind, so an unknown mode has to leave before they are
  // touched.
  if (mode < 0 || mode > 2) return;
  if (count == 0) w.cmdDelete(mode).SetEnabled(false);
  w.cmdApply(mode).SetEnabled(false);
  // The selection window is left out because this step works on the definitions window's list and
  // fields.
  if (count > 0 && SelectionScreen == 1 && screen != 3) {
    forms::ListView& list = w.lvTabData(mode);
    // Count can come from the table while this list was not filled, so the list itself is checked
    // before its first item is taken.
    if (list.ListItems().Count() == 0) return;
    auto first = list.ListItems().Item(1);
    list.SetSelectedItem(first);
    PrefillDefinition(CLng(first->Tag()), mode, 1);
  }
}

// Refills the definitions window's combo boxes for one page, between InitialState(true) and
// InitialState(false); a new early return would have to keep that pair complete. Kind 2 has no
// combo boxes to fill.
void cDefinitions::LoadCombos(int16_t Index) {
  frmDefinitions& w = mfd();
  w.InitialState(true);
  QorWebData& md = *md_;
  if (Index == 0) {
    TryStep([&] { w.cmbWSPA.Clear(); });
    TryStep([&] {
      auto areas = md.Table(Variant("PlantArea"));
      const auto withSite = WorkSiteAreas(md);
      for (int32_t r = 1; r <= areas->Count(); ++r) {
        auto row = areas->Row(r);
        const std::string code = DefnField(*row, "Code");
        // An area that already has a work site is not offered, so the box lists just the areas
        // where one can be added.
        if (withSite.count(code) == 0)
          TryStep([&] { w.cmbWSPA.AddItem(code + " - " + DefnField(*row, "Desc")); });
      }
      if (areas->Count() > 0 && w.cmbWSPA.ListCount() > 0) w.cmbWSPA.SetListIndex(0);
    });
    if (RoutingAreaStale) TryStep([&] { LoadRA(w.cmbRA); });
  } else if (Index == 1) {
    if (PlantAreaTypeStale) {
      // Cleared before filling, so later calls keep the box until the table changes or a window is
      // opened again.
      PlantAreaTypeStale = false;
      TryStep([&] { LoadPlantAreaTypeCombo(w.cmbPAType); });
    }
    if (PlantAreaStale) {
      PlantAreaStale = false;
      TryStep([&] { w.cmbPredecessor.Clear(); });
      TryStep([&] {
        // Each type's "AllowChildren" from its first row, read once.
        std::unordered_map<std::string, bool> parents;
        auto types = md.Table(Variant("PlantAreaType"));
        // Runs backwards so that the first row wins: if rows 1 and 3 share a code, row 3 is stored
        // first and row 1 then overwrites it. That matches what DefnFirst would return.
        for (int32_t r = types->Count(); r >= 1; --r) {
          auto type = types->Row(r);
          parents[DefnField(*type, "Code")] = DefnField(*type, "AllowChildren") == "1";
        }
        auto areas = md.Table(Variant("PlantArea"));
        for (int32_t r = 1; r <= areas->Count(); ++r) {
          auto row = areas->Row(r);
          // An area whose type is unknown or does not allow children cannot be a parent and is
          // left out.
          const auto type = parents.find(DefnField(*row, "PlantAreaType"));
          if (type != parents.end() && type->second)
            TryStep([&] { w.cmbPredecessor.AddItem(DefnField(*row, "Code") + " - " + DefnField(*row, "Desc")); });
        }
        if (areas->Count() > 0 && w.cmbPredecessor.ListCount() > 0) w.cmbPredecessor.SetListIndex(0);
      });
    }
  }
  w.InitialState(false);
}

void cDefinitions::LoadRA(forms::ComboBox& cmbRA) {
  cmbRA.Clear();
  // The empty entry stands at index 0, which lets a work site have no routing area.
  cmbRA.AddItem("");
  auto table = md_->Table(Variant("RoutingArea"));
  for (int32_t r = 1; r <= table->Count(); ++r) {
    auto row = table->Row(r);
    cmbRA.AddItem(DefnField(*row, "Code") + " - " + DefnField(*row, "Desc"));
  }
  if (table->Count() > 0) cmbRA.SetListIndex(0);
}

void cDefinitions::LoadPlantAreaTypeCombo(forms::ComboBox& Combo) {
  Combo.Clear();
  auto table = md_->Table(Variant("PlantAreaType"));
  for (int32_t r = 1; r <= table->Count(); ++r) {
    auto row = table->Row(r);
    Combo.AddItem(DefnField(*row, "Code") + " - " + DefnField(*row, "Desc"));
  }
}

// Offers each area without looking at its type, unlike the predecessor list in LoadCombos.
void cDefinitions::LoadPlantAreaCombo(forms::ComboBox& Combo) {
  Combo.Clear();
  auto table = md_->Table(Variant("PlantArea"));
  for (int32_t r = 1; r <= table->Count(); ++r) {
    auto row = table->Row(r);
    Combo.AddItem(DefnField(*row, "Code") + " - " + DefnField(*row, "Desc"));
  }
}

void cDefinitions::RedLabel(int Index, IDefinitionWindow& cfrm) { cfrm.StatusLabel(Index).SetForeColor(kRed); }
void cDefinitions::BlueLabel(int Index, IDefinitionWindow& cfrm) { cfrm.StatusLabel(Index).SetForeColor(kBlue); }
void cDefinitions::ClearLabel(int Index, IDefinitionWindow& cfrm) { cfrm.StatusLabel(Index).SetCaption(""); }

// Looks up the description for a type code: "AB" with a row described as "Boiler" gives "AB -
// Boiler".
std::string cDefinitions::TypeText(const std::string& typeCode) {
  std::string desc;
  bool found = false;
  TryStep([&] {
    auto type = DefnFirst(*md_, "PlantAreaType", "Code", typeCode);
    if (type) {
      found = true;
      desc = DefnField(*type, "Desc");
    }
  });
  // A referenced row that is missing shows its code alone.
  return found ? typeCode + " - " + desc : typeCode;
}

std::string cDefinitions::PlantAreaText(const std::string& code) {
  std::string desc;
  bool found = false;
  TryStep([&] {
    auto area = DefnFirst(*md_, "PlantArea", "Code", code);
    if (area) {
      found = true;
      desc = DefnField(*area, "Desc");
    }
  });
  return found ? code + " - " + desc : code;
}

// Serves both windows through the interface. The area description comes from the work-site row
// itself, while the type's description is looked up.
void cDefinitions::PrefillWorkSite(IDefinitionWindow& w, QorWebRow& ws) {
  TryStep([&] { w.SetWorkSitePlantArea(DefnField(ws, "PlantArea") + " - " + DefnField(ws, "PlantAreaDesc")); });
  const std::string routing = DefnField(ws, "RoutingAreaCode");
  if (!routing.empty())
    TryStep([&] { w.RoutingAreaCombo().SetText(routing + " - " + DefnField(ws, "RoutingAreaCodeDesc")); });
  // Fields 0 to 10 match kWorkSiteColumns by index, so the order of that array must follow the
  // field indexes.
  for (int i = 0; i < 11; ++i) TryStep([&] { w.WorkSiteField(i).SetText(DefnField(ws, kWorkSiteColumns[i])); });
  // Field 11 is apart from the loop because it shows a code with its description, not a column as
  // stored.
  TryStep([&] { w.WorkSiteField(11).SetText(TypeText(DefnField(ws, "PlantAreaType"))); });
}

// Fills the fields for one row, given by its 1-based table position. In the selection window
// rownum counts plant areas even for kind 0, because that window's tree holds areas and not work
// sites.
void cDefinitions::PrefillDefinition(int32_t rownum, int32_t mode, int32_t WindowKind) {
  if (!md_ || mode < 0 || mode > 2) return;
  QorWebData& md = *md_;
  // The row stays null unless the read inside the step completes, so callers test it before use.
  auto rowOf = [&](const char* table) {
    std::shared_ptr<QorWebRow> row;
    TryStep([&] { row = md.Table(Variant(table))->Row(rownum); });
    return row;
  };
  if (WindowKind == 2) {
    frmSelectWS& w = mWS();
    if (mode == 1) {
      // A new plant area under the chosen node: every type and every area offered.
      TryStep([&] { LoadPlantAreaTypeCombo(w.cmbPAType); });
      TryStep([&] { LoadPlantAreaCombo(w.cmbPredecessor); });
      TryStep([&] { w.txtPA(0).SetText(""); });
      TryStep([&] { w.txtPA(1).SetText(""); });
      return;
    }
    if (mode != 0) return;
    auto area = rowOf("PlantArea");
    if (!area) return;
    const std::string code = DefnField(*area, "Code");
    std::shared_ptr<QorWebRow> site;
    // The work site is found through the area's code, as the row number belongs to the other
    // table.
    TryStep([&] { site = DefnFirst(md, "WorkSite", "PlantArea", code); });
    if (site) {
      PrefillWorkSite(w, *site);
      // Only an area with a work site can be selected; its Apply button then means edit, and
      // deletion is possible.
      TryStep([&] { w.cmdSelect.SetEnabled(true); });
      TryStep([&] { w.ApplyButton(0).SetCaption(xlatEdit); });
      TryStep([&] { w.DeleteButton(0).SetEnabled(true); });
    } else {
      // Without a site the area's own data fills the area and type boxes, the other fields are
      // emptied, and Apply means add.
      TryStep([&] { w.SetWorkSitePlantArea(code + " - " + DefnField(*area, "Desc")); });
      for (int i = 0; i < 11; ++i) TryStep([&] { w.txtWS(i).SetText(""); });
      TryStep([&] { w.txtWS(11).SetText(TypeText(DefnField(*area, "PlantAreaType"))); });
      TryStep([&] { w.cmdSelect.SetEnabled(false); });
      TryStep([&] { w.ApplyButton(0).SetCaption(xlatAdd); });
      TryStep([&] { w.DeleteButton(0).SetEnabled(false); });
    }
    return;
  }
  frmDefinitions& w = mfd();
  if (mode == 2) {
    auto row = rowOf("PlantAreaType");
    if (row) {
      TryStep([&] { w.txtType(0).SetText(DefnField(*row, "Code")); });
      TryStep([&] { w.txtType(1).SetText(DefnField(*row, "Desc")); });
      TryStep([&] { w.cbAllowChildren.SetValue(DefnField(*row, "AllowChildren") == "1" ? 1 : 0); });
    }
  } else if (mode == 1) {
    auto row = rowOf("PlantArea");
    if (row) {
      TryStep([&] { w.cmbPAType.SetText(TypeText(DefnField(*row, "PlantAreaType"))); });
      TryStep([&] { w.cmbPredecessor.SetText(PlantAreaText(DefnField(*row, "Predecessor"))); });
      TryStep([&] { w.txtPA(0).SetText(DefnField(*row, "Code")); });
      TryStep([&] { w.txtPA(1).SetText(DefnField(*row, "Desc")); });
    }
  } else {
    auto row = rowOf("WorkSite");
    if (row) PrefillWorkSite(w, *row);
  }
  // The fields now stand for a stored row, so Apply changes it and New starts another.
  TryStep([&] { w.cmdNew(mode).SetCaption(xlatNew); });
  TryStep([&] { w.cmdApply(mode).SetCaption(xlatEdit); });
  TryStep([&] { w.cmdDelete(mode).SetEnabled(true); });
}

void cDefinitions::mWS_Prefill(int16_t rownum, int16_t mode) {
  PrefillDefinition(rownum, mode, 2);
  frmSelectWS& w = mWS();
  w.fraPA.SetVisible(true);
  w.fraWS.SetVisible(false);
  // The plant-area frame takes the place and height of the work-site frame it hides, but keeps its
  // own width.
  w.fraPA.Move(w.fraWS.Left(), w.fraWS.Top(), w.fraPA.Width(), w.fraWS.Height());
}

}  // namespace qor::ashgrove
