#pragma once
// frmFilter: the modal "Filters" dialog of FMFilter: tab 1 the technicians (business unit,
// role, key 1, key 2 and the technicians themselves), tab 2 the pool jobs (job type, job
// class, routing area, key 1, key 2, business unit). Each criterion is a pick list whose
// selection text is a "FilterConfig" column; each tab has an "Apply Filtering" box and a live
// count that FMFilter answers through the three events. The dialog keeps no filter logic.
//
// OK, Cancel and the close box only hide the window; GetFilters and GetCurrentFilters unload
// it at their end (the tag "Unload" lets that unload through). Failures reach the caller.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/CheckBox.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TabStrip.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Runtime/Event.h"
#include "Web/ControlKit/Picker.h"

namespace qor {
class QorWebData;
class QorWebRow;
class QorWebTable;
}  // namespace qor

namespace qor::kit {
class Translate;
}  // namespace qor::kit

namespace qor::stavelin {

using kit::Translate;

class frmFilter : public forms::Form {
 public:
  frmFilter();

  // Shows Criteria in the lists and the two switches in the "Apply Filtering" boxes, modally
  // over Owner's form. OK: PoolOn and TechOn take the boxes' states and each checked tab
  // writes its lists' selections into Criteria. OK tells whether OK was pressed.
  void GetFilters(forms::Control* Owner, QorWebData& Data, QorWebRow& Criteria, bool& PoolOn, bool& TechOn,
                  const std::shared_ptr<Translate>& Translator, bool& OK);
  // Writes back into Criteria what the lists can show of it, without showing anything: codes
  // no list holds are dropped, the listed ones take the list's letter case, an empty column
  // becomes "0".
  void GetCurrentFilters(QorWebData& Data, QorWebRow& Criteria);

  // The four technician criteria; the count to set.
  Event<std::string&, std::string&, std::string&, std::string&, int32_t&> ApplyTechFilter;
  // The six pool criteria (job type, job class, routing area, key 1, key 2, business unit);
  // the count to set.
  Event<std::string&, std::string&, std::string&, std::string&, std::string&, std::string&, int32_t&>
      ApplyPoolFilter;
  // The four technician criteria, the technicians' criterion, the count and the "Techs" table
  // (with its hide marks) to set.
  Event<std::string&, std::string&, std::string&, std::string&, std::string&, int32_t&,
        std::shared_ptr<QorWebTable>&>
      ApplyTechListFiter;

  forms::TabStrip FilterTabs{*this, "FilterTabs"};
  forms::ControlArray<forms::Frame> FilterFrame{*this, "FilterFrame", {1, 2}};
  forms::ControlArray<kit::Picker> listTechs{FilterFrame(1), "listTechs", {0, 1, 2, 3}};
  kit::Picker listTechnician{FilterFrame(1), "listTechnician"};
  forms::CheckBox chkTechs{FilterFrame(1), "chkTechs"};
  forms::Frame fraCount2{FilterFrame(1), "fraCount2"};
  forms::Label lblCount2{fraCount2, "lblCount2"};
  forms::TextBox txtTechs{FilterFrame(1), "txtTechs"};
  forms::ControlArray<kit::Picker> listJobs{FilterFrame(2), "listJobs", {0, 1, 2, 3, 4, 5}};
  forms::CheckBox chkUna{FilterFrame(2), "chkUna"};
  forms::Frame fraCount{FilterFrame(2), "fraCount"};
  forms::Label lblCount{fraCount, "lblCount"};
  forms::TextBox txtUna{FilterFrame(2), "txtUna"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCancel{*this, "cmdCancel"};

 private:
  void SetCaptions();
  // Headless (GetCurrentFilters): the technicians' list is not filled (techSelected_).
  void LoadLists(QorWebData& Data, QorWebRow& Criteria, bool Headless);
  // The technicians' selection text: listTechnician's, or headless what it would be.
  std::string TechnicianSelection() const;
  void SaveLists(QorWebRow& Criteria, bool& PoolOn, bool& TechOn);
  void ShowEmptyNotices(QorWebData& Data);
  int32_t RefreshJobCount();
  int32_t RefreshTechCount();
  int32_t RefreshTechnicianList(bool IgnoreChosen);
  void chkTechs_Click();
  void chkUna_Click();
  void cmdOK_Click();
  void Form_Unload(int& Cancel);
  void Layout();

  std::shared_ptr<Translate> translator_;
  bool OKPressed = false;
  // The five criterion texts listTechnician was last reloaded for by RefreshTechnicianList;
  // empty while it holds anything else (before the first reload, after LoadLists).
  std::vector<std::string> techListFor_;
  // Headless the dialog is read back and unloaded: nothing reads the technicians' list but its
  // selection text. The list is then never filled (from every technician, then from each
  // marked table the counts ask for); techSelected_ is the text it would give, worked out from
  // the same rows by kit::Picker::ListingOf and SelectedIn.
  bool headless_ = false;
  std::string techSelected_;
};

}  // namespace qor::stavelin
