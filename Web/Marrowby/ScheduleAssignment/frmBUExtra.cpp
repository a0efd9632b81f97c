/*
 * Builds the tree in stages. Form_Load indexes the controller's units and technicians, LoadTree
 * climbs from the member's unit and collects pairs of owner and copied entries in treeLists_, and
 * FillTree turns that list into nodes. The climb goes upwards and FillTree reads the list
 * backwards, so the order of insertion decides the order shown. treeLists_ stays filled after the
 * load, because each node click looks up its rows there by key. WalkOfMode picks the kind of entry
 * in every one of these steps.
 */
#include "Web/Marrowby/ScheduleAssignment/frmBUExtra.h"

#include <algorithm>
#include <unordered_set>

#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Forms.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Error.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Marrowby/MasterData/DisplayMode.h"
#include "Web/Marrowby/MasterData/QIMController.h"
#include "Web/Marrowby/ScheduleAssignment/AssignmentLists.h"
#include "Web/Marrowby/ScheduleModel/MemberSet.h"
#include "Web/Marrowby/ScheduleModel/ModelBrExcep.h"
#include "Web/Marrowby/ScheduleModel/ModelProf.h"
#include "Web/Marrowby/ScheduleModel/RowSet.h"
#include "Web/Marrowby/ScheduleModel/Scheduler.h"

namespace qor::marrowby {

namespace {

// The node pictures: a business unit's building and a technician's head and shoulders.
gfx::Picture TreeUnitPicture() {
  // Magenta fills the surface and is also the key given to FromSurface, so no shape may be drawn
  // in it.
  const gfx::Color key = gfx::RGB(255, 0, 255);
  gfx::Surface s(16, 16, key);
  gfx::DeviceContext dc(s);
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(64, 64, 64), 1));
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(120, 150, 200)));
  dc.Rectangle({2, 3, 14, 15});
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(255, 255, 255)));
  // Four windows of 3 by 3 pixels, at x 4 and 9 and y 5 and 9, all inside the building's outline.
  for (int y : {5, 9})
    for (int x : {4, 9}) dc.Rectangle({x, y, x + 3, y + 3});
  return gfx::Picture::FromSurface(s, key);
}

gfx::Picture TreeTechnicianPicture() {
  const gfx::Color key = gfx::RGB(255, 0, 255);
  gfx::Surface s(16, 16, key);
  gfx::DeviceContext dc(s);
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(64, 64, 64), 1));
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(230, 180, 120)));
  dc.Ellipse({5, 1, 11, 7});
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(40, 110, 60)));
  // The ellipse reaches down to 20 on a surface 16 high, so only its upper part shows, as the
  // shoulders.
  dc.Ellipse({2, 8, 14, 20});
  return gfx::Picture::FromSurface(s, key);
}

// Nodes and list rows are keyed in this form, T1 as 'T1', so every comparison with a key must wrap
// the identifier the same way.
std::string TreeKey(const std::string& Id) { return "'" + Id + "'"; }

}  // namespace

frmBUExtra::frmBUExtra() : Form("frmBUExtra", "frmBUExtra") {
  SetBorderStyle(forms::vbSizable);
  SetStartUpPosition(forms::vbStartUpOwner);
  SetClientSize(9180, 4050);
  ilTree.SetImageWidth(16);
  ilTree.SetImageHeight(16);
  // FillTree names these two pictures by their keys, BUID and UID.
  ilTree.ListImages().Add(0, "BUID", TreeUnitPicture());
  ilTree.ListImages().Add(0, "UID", TreeTechnicianPicture());
  tv.Move(0, 0, 4695, 3405);
  tv.SetImageList(&ilTree);
  tv.SetLineStyle(forms::tvwRootLines);
  // The selected node stays marked while the focus is in the list beside it.
  tv.SetHideSelection(false);
  lv.Move(4680, 0, 4455, 3405);
  lv.SetView(forms::lvwReport);
  lv.SetFullRowSelect(true);
  lblNote.Move(120, 3480, 8055, 495);
  lblNote.SetCaption("");
  cmdClose.Move(8280, 3600, 735, 375);
  cmdClose.SetCaption("Close");
  // Loading reads what Init stored, so Init has to run before the form loads.
  Load.Connect([this] { Form_Load(); });
  tv.NodeClick.Connect([this](forms::Node& node) { tv_NodeClick(node); });
  cmdClose.Click.Connect([this] { cmdClose_Click(); });
}

// Only stores the values; nothing is rebuilt until the next load. Controller is kept as a plain
// pointer and is used again by later node clicks, so it must outlive them.
void frmBUExtra::Init(std::shared_ptr<Scheduler> Member, QIMController* Controller, int32_t Mode,
                      std::shared_ptr<const kit::Translate> Translator) {
  member_ = std::move(Member);
  controller_ = Controller;
  mode_ = Mode;
  translator_ = std::move(Translator);
}

// Without a translator an empty one is asked, so callers need no null check.
std::string frmBUExtra::Phrase(const std::string& Code, const std::string& Default) const {
  static const kit::Translate kNone;
  return (translator_ ? *translator_ : kNone).Phrase(Code, Default);
}

// Any other mode, the initial -1 included, gives None, which leaves the tree and list empty.
frmBUExtra::Walk frmBUExtra::WalkOfMode() const {
  if (mode_ == UsrProf || mode_ == BUSchedQuotaGroup) return Walk::Proficiency;
  if (mode_ == UsrSched || mode_ == BUSched) return Walk::BreakException;
  return Walk::None;
}

// The tables come first, because LoadTree finds units and technicians only through them.
void frmBUExtra::Form_Load() {
  LoadBUs();
  LoadTechs();
  DisplayTree();
}

// The label is set before the nodes are filled, because TechnicianText puts it into their text.
// Called by itself this does not refresh entries: LoadTree adds to treeLists_, which LoadBUs
// empties, and owners already listed are skipped.
void frmBUExtra::DisplayTree() {
  buidLabel_ = Phrase("frmBUExtra-BUID", "BUID:") + " ";
  LoadTree();
  FillTree();
  ShowCaptions();
  SelectMemberNode();
}

// treeLists_ holds plain pointers to members, so it is emptied together with the table.
void frmBUExtra::LoadBUs() {
  buTable_.clear();
  treeLists_.clear();
  if (!controller_ || !controller_->BUMembers) return;
  const MemberSet& units = *controller_->BUMembers;
  for (int32_t i = 1; i <= units.Count(); ++i) {
    auto unit = units.item(i);
    // The first unit with an identifier wins. The key refers into the member itself, which stays
    // alive when the shared pointer moves.
    if (unit) buTable_.try_emplace(unit->BUID, std::move(unit));
  }
}

// Keeps the set's order and any repeats; AddChildren sorts the technicians and drops repeats.
void frmBUExtra::LoadTechs() {
  techTable_.clear();
  if (!controller_ || !controller_->UserMembers) return;
  const MemberSet& technicians = *controller_->UserMembers;
  for (int32_t i = 1; i <= technicians.Count(); ++i)
    if (auto technician = technicians.item(i)) techTable_.push_back(std::move(technician));
}

// The owner returned is the one the row set names, so callers list the entries under it and not
// under Member. An element of an unexpected type leaves a default-built copy in its place.
std::pair<Scheduler*, frmBUExtra::Entries> frmBUExtra::OwnList(Scheduler& Member) const {
  Entries copies;
  if (WalkOfMode() == Walk::Proficiency) {
    // The row set hands out the shared quota-group models, so the list keeps copies.
    const auto rows = Member.QuotaProfRowSet();
    for (const ModelPtr& element : rows->ProfParentList()) {
      auto copy = std::make_shared<ModelProf>();
      if (const auto* prof = dynamic_cast<const ModelProf*>(element.get())) copy->Copy(*prof);
      copies.push_back(std::move(copy));
    }
    return {rows->CurrentBU(), std::move(copies)};
  }
  const auto rows = Member.BrExcepRowSet();
  for (const ModelPtr& element : rows->BrExcepParentList()) {
    auto copy = std::make_shared<ModelBrExcep>();
    if (const auto* exception = dynamic_cast<const ModelBrExcep*>(element.get())) copy->Copy(*exception);
    copies.push_back(std::move(copy));
  }
  return {rows->CurrentBU(), std::move(copies)};
}

// Compares addresses, not identifiers, so a unit and a technician with the same identifier are
// both listed.
bool frmBUExtra::Listed(const Scheduler* Member) const {
  return std::any_of(treeLists_.begin(), treeLists_.end(), [Member](const auto& entry) { return entry.first == Member; });
}

// Drops a missing owner and one that is listed already. An entry counts as real when it has a Code
// in the proficiency walk, or a SchedDate in the break exception walk.
void frmBUExtra::Offer(Scheduler* Owner, const Entries& List) {
  if (!Owner || Listed(Owner)) return;
  const bool proficiency = WalkOfMode() == Walk::Proficiency;
  // A member without rows lists only the blank placeholder.
  const bool hasEntries = std::any_of(List.begin(), List.end(), [proficiency](const ModelPtr& entry) {
    if (proficiency) {
      const auto* prof = dynamic_cast<const ModelProf*>(entry.get());
      return prof && !prof->Code.empty();
    }
    const auto* exception = dynamic_cast<const ModelBrExcep*>(entry.get());
    return exception && !exception->SchedDate.empty();
  });
  // One real entry is enough for the whole list to be kept.
  if (hasEntries) treeLists_.emplace_back(Owner, List);
}

// Must run before the unit itself is offered. With technicians A and B in unit MID the list
// receives A, B, MID, which FillTree reads as MID, B, A, so the parent node exists before its
// children.
void frmBUExtra::AddChildren(const std::string& Unit) {
  std::vector<Scheduler*> children;
  for (const auto& technician : techTable_)
    if (technician->ParentBUID == Unit && std::find(children.begin(), children.end(), technician.get()) == children.end())
      children.push_back(technician.get());
  // Ascending by last name, compared by character code.
  std::stable_sort(children.begin(), children.end(),
                   [](const Scheduler* a, const Scheduler* b) { return a->LastName < b->LastName; });
  for (Scheduler* technician : children) {
    auto [owner, list] = OwnList(*technician);
    if (!Listed(owner)) Offer(owner, list);
  }
}

// Offers the technicians and then the unit at each level, from the member's unit upwards.
void frmBUExtra::LoadTree() {
  const Walk walk = WalkOfMode();
  if (walk == Walk::None || !member_) return;
  auto unitOf = [this](const std::string& Id) -> Scheduler* {
    const auto found = buTable_.find(Id);
    return found == buTable_.end() ? nullptr : found->second.get();
  };
  Scheduler* unit = unitOf(member_->BUID);
  std::unordered_set<std::string> seen;
  // insert reports false for an identifier met before, which ends a circular parent chain.
  while (unit && !unit->BUID.empty() && seen.insert(unit->BUID).second) {
    const std::string id = unit->BUID;
    AddChildren(id);
    auto [owner, list] = OwnList(*unit);
    Offer(owner, list);
    // With MID under ROOT and ROOT under "#", the proficiency walk stops after ROOT. The break
    // exception walk goes on to "#", if the table holds it, and stops there when it is its own
    // parent.
    const bool top = walk == Walk::Proficiency ? unit->ParentBUID == "#"
                                                : unit->ParentBUID == "#" && unit->BUID == "#";
    if (top) break;
    unit = unitOf(unit->ParentBUID);
  }
}

// Gives for example "Last, First(BUID: North)". The linked parent's description comes first, then
// the one in the unit table; with neither, nothing follows the label.
std::string frmBUExtra::TechnicianText(const Scheduler& Technician) const {
  std::string unitDesc;
  if (Technician.Parent) {
    unitDesc = Technician.Parent->BUIDDesc;
  } else if (const auto found = buTable_.find(Technician.ParentBUID); found != buTable_.end()) {
    unitDesc = found->second->BUIDDesc;
  }
  return Technician.LastName + ", " + Technician.FirstName + "(" + buidLabel_ + unitDesc + ")";
}

// parent holds the key of the last unit added, so each further unit hangs below the one before it,
// and technicians below the nearest unit above them.
void frmBUExtra::FillTree() {
  tv.Nodes().Clear();
  // The topmost node is selected when the member has no node of its own.
  selectedIndex_ = 1;
  std::string parent;
  const int n = static_cast<int>(treeLists_.size());
  int added = 0;
  for (int k = n - 1; k >= 0; --k) {
    const Scheduler& member = *treeLists_[static_cast<size_t>(k)].first;
    // A member with a last name is a technician; business units have none.
    const bool technician = !member.LastName.empty();
    const std::string key = TreeKey(technician ? member.UID : member.BUID);
    const std::string text = technician ? TechnicianText(member) : member.BUID + " " + member.BUIDDesc;
    std::optional<forms::ItemRef> relative;
    // Until a unit has been added there is no parent, so technicians of a higher unit without
    // entries become root nodes.
    if (!parent.empty()) relative = forms::ItemRef(parent);
    // A unit and a technician sharing an identifier give one node, the first.
    if (!TryStep([&] { tv.Nodes().Add(relative, forms::tvwChild, key, text, technician ? "UID" : "BUID"); })) continue;
    // Counts only nodes the tree accepted, which keeps the number equal to the 1-based position in
    // Nodes.
    ++added;
    if (!technician) parent = key;
    if (member_ && key == TreeKey(member_->UID)) selectedIndex_ = added;
  }
}

// In a mode without a walk only the button is translated; title, columns and note stay as they
// were.
void frmBUExtra::ShowCaptions() {
  cmdClose.SetCaption(Phrase("Close", "Close"));
  const Walk walk = WalkOfMode();
  if (walk == Walk::None) return;
  const bool proficiency = walk == Walk::Proficiency;
  SetCaption(proficiency ? Phrase("frmBUExtra-Caption", "Proficiency Tree")
                         : Phrase("frmBUExtra-CaptionBrEx", "Break Exception Tree"));
  noteText_ = proficiency ? Phrase("frmBUExtra-Note", "Note:") : Phrase("frmBUExtra-NoteBrEx", "Note:");
  // The form is reused and the two walks have different columns, so the old ones go first.
  lv.ColumnHeaders().Clear();
  const float width = static_cast<float>(lv.Width());
  auto add = [this](const char* Key, const char* Code, const char* Default, float Width) {
    lv.ColumnHeaders().Add(0, Key, Phrase(Code, Default), Width, forms::lvwColumnLeft);
  };
  if (proficiency) {
    // The first column has the key Date in both layouts, though it shows the group code here. At
    // the constructor's list width of 4455 the three columns take 1400 + 2035 + 900 = 4335.
    add("Date", "frmBUExtra-LVcode-Code", "Group Code", 1400);
    add("Desc", "frmBUExtra-LVdesc-Desc", "Group Description", width / 3 + 550);
    add("Prof", "frmBUExtra-LVprof-Prof", "Proficiency", 900);
  } else {
    add("Date", "frmBUExtra-LVcode-Date", "Schedule Date", 950);
    add("Desc", "frmBUExtra-LVdesc-StartTime", "Start Time", width / 7);
    add("Duration", "frmBUExtra-LV-Duration", "Duration", width / 7);
    add("Variance", "frmBUExtra-LV-Variance", "Variance", width / 7);
    add("Recurrence", "frmBUExtra-LV-Recurrence", "Recurrence", width / 7);
    add("EndDate", "frmBUExtra-LV-EndDate", "Schedule Date End", width / 7 + 400);
    add("BreakType", "frmBUExtra-LV-BreakType", "BreakType", 900);
  }
  lblNote.SetCaption(noteText_);
}

// The list is cleared before the check, so an empty tree also leaves an empty list. The rows are
// filled directly, without waiting for a click.
void frmBUExtra::SelectMemberNode() {
  lv.ListItems().Clear();
  if (tv.Nodes().Count() == 0) return;
  const auto node = tv.Nodes()(std::min(selectedIndex_, tv.Nodes().Count()));
  node->EnsureVisible();
  tv.SetSelectedItem(node);
  FillLVNode(*node);
}

void frmBUExtra::tv_NodeClick(forms::Node& Node) { FillLVNode(Node); }

void frmBUExtra::FillLVNode(const forms::Node& Node) {
  lv.ListItems().Clear();
  const Walk walk = WalkOfMode();
  // The loop does not stop at the first match: owners that share one node through the same
  // identifier both add their rows.
  for (const auto& [member, entries] : treeLists_) {
    // The comparison uses UID for units too, whose nodes are keyed by BUID, so it relies on a unit
    // carrying the same identifier in both.
    if (TreeKey(member->UID) != Node.Key()) continue;
    for (const ModelPtr& entry : entries) {
      // An entry whose key is listed already is shown once.
      TryStep([&] {
        if (walk == Walk::Proficiency) {
          const auto* prof = dynamic_cast<const ModelProf*>(entry.get());
          // Leaves only this step; the loop goes on with the next entry.
          if (!prof) return;
          const auto row = lv.ListItems().Add(0, TreeKey(prof->Code), prof->Code);
          row->SetSubItems(1, prof->Desc);
          row->SetSubItems(2, prof->Prof);
        } else if (walk == Walk::BreakException) {
          const auto* exception = dynamic_cast<const ModelBrExcep*>(entry.get());
          if (!exception) return;
          // The key is the Code and not the date shown, so exceptions on the same day get separate
          // rows as long as their codes differ.
          const auto row = lv.ListItems().Add(0, TreeKey(exception->Code),
                                              AssignmentList::ShownDate(controller_, exception->SchedDate));
          // The order must match the columns that ShowCaptions adds after the first.
          const std::string cells[] = {exception->StartTime,  exception->Duration,
                                       exception->Variance,   exception->Recurrence,
                                       AssignmentList::ShownDate(controller_, exception->SchedDateEnd),
                                       exception->BreakType};
          for (int c = 1; c <= 6; ++c) row->SetSubItems(c, cells[c - 1]);
        }
      });
    }
  }
}

// Unloading, unlike hiding, makes the next opening load again and read the model anew.
void frmBUExtra::cmdClose_Click() { forms::Unload(*this); }

}  // namespace qor::marrowby
