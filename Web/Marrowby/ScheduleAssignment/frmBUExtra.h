#pragma once
// frmBUExtra: the inheritance tree of the assignment editor. For the proficiency modes
// (UsrProf, BUSchedQuotaGroup) and the break exception modes (UsrSched, BUSched) it walks up
// the business-unit tree from the member's unit and shows every unit on the way, and every
// technician of those units, that has entries of its own (quota proficiencies or break
// exceptions); the list beside the tree shows the entries of the selected node. It reads the
// schedule model and changes nothing. Other modes show an empty tree and list.
//
// The walk ends at the top unit (the proficiency walk leaves out the top unit "#" itself), at
// a unit it has seen before (a cyclic parent chain) and at a unit the business-unit set does
// not hold. The tree starts with the highest unit that has entries; under each unit come its
// technicians in descending last-name order, then the next unit down. A unit without entries
// has no node, its technicians hang under the next unit above that has one.
//
// One dialog serves every opening; Init's settings stay until the next Init, and each load
// builds the tables, the tree and the list anew from the model.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/ImageList.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/ListView.h"
#include "Platform/Forms/TreeView.h"
#include "Web/Marrowby/ScheduleModel/IModel.h"

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::marrowby {

class QIMController;
class Scheduler;

class frmBUExtra : public forms::Form {
 public:
  frmBUExtra();

  // Stores the four settings of the next opening.
  void Init(std::shared_ptr<Scheduler> Member, QIMController* Controller, int32_t Mode,
            std::shared_ptr<const kit::Translate> Translator);

  void Form_Load();
  void DisplayTree();
  void tv_NodeClick(forms::Node& Node);
  void cmdClose_Click();

  // The 1-based position in tv's nodes of the node selected at load.
  int SelectedIndex() const { return selectedIndex_; }

  forms::TreeView tv{*this, "tv"};
  forms::ListView lv{*this, "lv"};
  forms::Label lblNote{*this, "lblNote"};
  forms::CommandButton cmdClose{*this, "cmdClose"};
  forms::ImageList ilTree{*this, "ilTree"};

 private:
  enum class Walk { None, Proficiency, BreakException };
  using Entries = std::vector<ModelPtr>;
  Walk WalkOfMode() const;
  std::string Phrase(const std::string& Code, const std::string& Default) const;
  void LoadBUs();
  void LoadTechs();
  void LoadTree();
  // The member's own entries, copied, and the member they belong to.
  std::pair<Scheduler*, Entries> OwnList(Scheduler& Member) const;
  void AddChildren(const std::string& Unit);
  void Offer(Scheduler* Owner, const Entries& List);
  bool Listed(const Scheduler* Member) const;
  void FillTree();
  void ShowCaptions();
  void SelectMemberNode();
  void FillLVNode(const forms::Node& Node);
  std::string TechnicianText(const Scheduler& Technician) const;

  std::shared_ptr<Scheduler> member_;
  QIMController* controller_ = nullptr;
  int32_t mode_ = -1;
  std::shared_ptr<const kit::Translate> translator_;

  std::unordered_map<std::string, std::shared_ptr<Scheduler>> buTable_;
  std::vector<std::shared_ptr<Scheduler>> techTable_;
  std::vector<std::pair<Scheduler*, Entries>> treeLists_;
  int selectedIndex_ = 1;
  std::string buidLabel_;
  std::string noteText_;
};

}  // namespace qor::marrowby
