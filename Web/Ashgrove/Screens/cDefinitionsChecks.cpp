// cDefinitions: the checks of a window's input, the change request of an accepted change and
// the host's refusal of one.
#include "Platform/Forms/ComboBox.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/Conversions.h"
#include "Web/Ashgrove/EntryControl/ConfigUtil.h"
#include "Web/Ashgrove/Screens/IDefinitionWindow.h"
#include "Web/Ashgrove/Screens/Internal/DefinitionRows.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"
#include "Web/Ashgrove/Screens/cPlantAreaTree.h"
#include "Web/Ashgrove/Screens/frmDefinitions.h"

namespace qor::ashgrove {

using namespace internal;

// Relies on lastKind_ and lastWindow_, which ApplyDefinitionChange sets before it sends. The
// window pointer stays valid because the controller owns both windows and keeps them until it is
// destroyed. With nothing sent yet or no screen open, the text is dropped.
void cDefinitions::ShowAnswerError(const std::string& Text) {
  if (!lastWindow_ || ActiveDefinitionScreen == 0) return;
  lastWindow_->StatusLabel(lastKind_).SetCaption(Text);
  RedLabel(lastKind_, *lastWindow_);
}

// Shows the translated phrase in red and sets Status, where true means refused.
bool cDefinitions::Refuse(int16_t Index, const std::string& phrase, bool& Status, IDefinitionWindow& cfrm) {
  cfrm.StatusLabel(Index).SetCaption(T(phrase));
  RedLabel(Index, cfrm);
  Status = true;
  return true;
}

std::string cDefinitions::PlantAreaCode(IDefinitionWindow& cfrm) {
  if (cfrm.IsDefinitionsWindow()) return Trim(cfrm.PlantAreaField(0).Text());
  const int32_t row = cfrm.SelectedRow(1);
  // Row positions start at 1, so 0 means no node is chosen and the result is empty.
  if (row <= 0) return std::string();
  std::string code;
  TryStep([&] { code = Trim(md_->Table(Variant("PlantArea"))->Row(row)->Field(Variant("Code"))); });
  return code;
}

// Checks one kind of input before it is sent: Action 0 adds, 2 deletes, and other values are
// treated as a change. Status is only ever set to true here, so the caller has to pass it in as
// false. The first rule that fails ends the check with its message.
void cDefinitions::ValidateDefinition(int16_t Index, int32_t Action, bool& Status, IDefinitionWindow& cfrm) {
  // Removes the message of an earlier attempt, which would otherwise remain after a check that
  // passes.
  ClearLabel(Index, cfrm);
  if (ViewOnly) {
    // Read-only windows offer no change; one that reaches here anyway is refused.
    Status = true;
    return;
  }
  QorWebData& md = *md_;
  if (Index == 2) {
    // The cast holds only for the definitions window, so the selection window must not send kind
    // 2.
    auto& w = static_cast<frmDefinitions&>(cfrm);
    const std::string code = Trim(w.txtType(0).Text());
    if (Action == 2) {
      // The reserved types cannot be deleted, nor can a type that a plant area still uses.
      if (IsReservedType(code)) Refuse(Index, "err-SystemCreated", Status, cfrm);
      else if (DefnFirst(md, "PlantArea", "PlantAreaType", code)) Refuse(Index, "err-ReferenceExists", Status, cfrm);
      return;
    }
    if (code.empty() || Trim(w.txtType(1).Text()).empty()) {
      Refuse(Index, "err-MissingRequired", Status, cfrm);
    } else if (Action == 0 && (IsReservedType(code) || DefnFirst(md, "PlantAreaType", "Code", code))) {
      Refuse(Index, "err-DuplicateValues", Status, cfrm);
    }
    return;
  }
  if (Index == 1) {
    if (Action == 2) {
      const std::string code = PlantAreaCode(cfrm);
      // The top area "#" is never deletable, whether or not anything refers to it.
      if (code == "#") {
        Refuse(Index, "err-SystemCreated", Status, cfrm);
        return;
      }
      // A work site or a child area still names it.
      if (DefnFirst(md, "WorkSite", "PlantArea", code) || DefnFirst(md, "PlantArea", "Predecessor", code))
        Refuse(Index, "err-ReferenceExists", Status, cfrm);
      return;
    }
    const std::string code = Trim(cfrm.PlantAreaField(0).Text());
    const std::string pred = CodeOf(cfrm.PredecessorCombo().Text());
    if (Trim(cfrm.PlantAreaTypeCombo().Text()).empty() || Trim(cfrm.PredecessorCombo().Text()).empty() ||
        code.empty() || Trim(cfrm.PlantAreaField(1).Text()).empty()) {
      Refuse(Index, "err-MissingRequired", Status, cfrm);
      return;
    }
    // The area itself or one below it would close a cycle; only "#" heads itself.
    const bool top = code == "#" && pred == "#";
    // With code "A", predecessor "A" is refused, and so is an area that the tree places below "A".
    // "#" under "#" passes. Before the first plant-area load there is no tree, and only the
    // comparison with itself applies.
    if (!top && (pred == code || (mTree_ && mTree_->IsChild(code, pred)))) {
      Refuse(Index, "err-InvalidPredecessor", Status, cfrm);
      return;
    }
    if (Action == 0 && DefnFirst(md, "PlantArea", "Code", code)) Refuse(Index, "err-DuplicateValues", Status, cfrm);
    return;
  }
  // Deleting a work site needs no further check here.
  if (Index != 0 || Action == 2) return;
  const bool zip = !cfrm.WorkSiteField(3).Text().empty();
  const std::string lat = cfrm.WorkSiteField(4).Text();
  const std::string lon = cfrm.WorkSiteField(5).Text();
  // A plant area, and a zip or both coordinates; a lone coordinate is refused, not dropped.
  if (Trim(cfrm.WorkSitePlantArea()).empty() || (!zip && (lat.empty() || lon.empty())) ||
      (lat.empty() != lon.empty())) {
    Refuse(Index, "err-MissingRequired", Status, cfrm);
    return;
  }
  for (int field : {4, 5}) {
    forms::TextBox& box = cfrm.WorkSiteField(field);
    // Both boxes are empty when the zip alone locates the site.
    if (box.Text().empty()) continue;
    // CheckCoordinate writes the message; the colour and the refusal are set here.
    if (!CheckCoordinate(Index, box.Text(), box.Tag(), cfrm)) {
      RedLabel(Index, cfrm);
      Status = true;
      return;
    }
  }
}

bool cDefinitions::CheckCoordinate(int16_t Index, const std::string& Value, const std::string& FieldCode,
                                   IDefinitionWindow& cfrm) {
  // Read as the entry form reads its own coordinates: with the user's regional settings.
  if (Value.empty() || IsCoordinateText(Value)) return true;
  // The message joins the translated word with the field's translated name, which comes from the
  // box's tag.
  cfrm.StatusLabel(Index).SetCaption(T("Invalid") + " " + T(FieldCode));
  return false;
}

// Builds a one-row table for the change and raises it to the host; the master table is only read.
// It repeats none of the input checks, so ValidateDefinition has to run first.
void cDefinitions::ApplyDefinitionChange(int16_t Index, const std::string& Action, IDefinitionWindow& cfrm) {
  if (Index < 0 || Index > 2 || ViewOnly) return;
  QorWebData& md = *md_;
  const std::string name = kDefinitionTables[Index];
  auto master = md.Table(Variant(name));
  QorWebTable change;
  // The change table takes the master's name and head, so its row has the same columns.
  change.InitializeNew(name, master->RawHead());
  // An add or a change is built from the fields, while a deletion sends the stored row itself.
  if (Action != "-") {
    auto row = change.AddRow();
    auto set = [&row](const char* column, const std::string& value) {
      TryStep([&] { row->SetField(Variant(column), value); });
    };
    if (Index == 0) {
      std::string desc;
      set("PlantArea", SplitCodeDesc(cfrm.WorkSitePlantArea(), desc));
      set("PlantAreaDesc", desc);
      set("PlantAreaType", CodeOf(cfrm.WorkSiteField(11).Text()));
      const char* address[] = {"StreetAddress", "City", "State", "ZIP"};
      // The array order must match work-site fields 0 to 3.
      for (int i = 0; i < 4; ++i) set(address[i], cfrm.WorkSiteField(i).Text());
      // The coordinates go as a pair or not at all.
      const std::string lat = cfrm.WorkSiteField(4).Text(), lon = cfrm.WorkSiteField(5).Text();
      if (!lat.empty() && !lon.empty()) {
        set("Latitude", lat);
        set("Longitude", lon);
      }
      set("Directions", cfrm.WorkSiteField(6).Text());
      const char* info[] = {"WorkSiteInfo1", "WorkSiteInfo2", "WorkSiteInfo3", "WorkSiteInfo4"};
      // The information fields start at index 7, so i from 0 to 3 reads fields 7 to 10.
      for (int i = 0; i < 4; ++i) set(info[i], cfrm.WorkSiteField(7 + i).Text());
      std::string raDesc;
      const std::string ra = SplitCodeDesc(cfrm.RoutingAreaCombo().Text(), raDesc);
      set("RoutingAreaCode", ra);
      set("RoutingAreaCodeDesc", ra.empty() ? std::string() : raDesc);
    } else if (Index == 1) {
      set("PlantAreaType", CodeOf(cfrm.PlantAreaTypeCombo().Text()));
      set("Predecessor", CodeOf(cfrm.PredecessorCombo().Text()));
      set("Code", Trim(cfrm.PlantAreaField(0).Text()));
      set("Desc", Trim(cfrm.PlantAreaField(1).Text()));
    } else {
      auto& w = static_cast<frmDefinitions&>(cfrm);
      set("Code", w.txtType(0).Text());
      set("Desc", w.txtType(1).Text());
      set("AllowChildren", w.cbAllowChildren.Value() == 1 ? "1" : "0");
    }
  } else {
    std::shared_ptr<QorWebRow> row;
    // The definitions window knows the chosen work-site row, but the selection window's tree knows
    // only areas, so there the site is found by its area code.
    if (Index == 0) {
      row = cfrm.IsDefinitionsWindow() ? master->Row(cfrm.SelectedRow(0))
                                       : DefnFirst(md, "WorkSite", "PlantArea", CodeOf(cfrm.WorkSitePlantArea()));
    } else if (Index == 1) {
      // Here the roles are reversed: the definitions window goes by its code box, the selection
      // window by the row of its chosen node.
      row = cfrm.IsDefinitionsWindow() ? DefnFirst(md, "PlantArea", "Code", Trim(cfrm.PlantAreaField(0).Text()))
                                       : master->Row(cfrm.SelectedRow(1));
    } else {
      row = master->Row(cfrm.SelectedRow(2));
    }
    // When no stored row matches, nothing is raised and the last sender stays as it was.
    if (!row) return;
    change.InsertRow(row);
  }
  // Recorded before the event is raised, so a refusal that arrives during the call already finds
  // the right window and status line.
  lastKind_ = Index;
  lastWindow_ = &cfrm;
  PutMasterData.Raise("#", name, change.XML(), Action, "");
}

}  // namespace qor::ashgrove
