#include "Web/Stavelin/MapView/frmExpressAssign.h"

#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Web/ControlKit/CComboSearch.h"
#include "Web/ControlKit/DialogCaptions.h"
#include "Web/ControlKit/Translate.h"
#include "Web/Stavelin/Model/FSR.h"

namespace qor::stavelin {

frmExpressAssign::frmExpressAssign() : Form("frmExpressAssign", "frmExpressAssign") {
  SetCaption("Express Assign");
  SetShowInTaskbar(false);
  SetClientSize(3180, 1425);
  SetStartUpPosition(forms::vbStartUpScreen);
  Label1.Move(90, 90, 3030, 285);
  cmbUsers.Move(90, 405, 3030, 315);
  cmbUsers.SetStyle(forms::vbComboDropdownList);
  cmbUsers.SetSorted(true);
  Command1.Move(90, 900, 1320, 465);
  Command2.Move(1800, 900, 1320, 465);
  Command1.SetCancel(true);
  Command2.SetDefault(true);
  Command1.Click.Connect([this] {
    Confirmed = false;
    Hide();
  });
  Command2.Click.Connect([this] {
    // OK with no technician chosen is a Cancel.
    const int i = cmbUsers.ListIndex();
    const int entry = i < 0 ? 0 : cmbUsers.ItemData(i);
    Confirmed = entry >= 1 && entry <= static_cast<int>(Logins.size());
    if (Confirmed) ChosenLogin = Logins[static_cast<size_t>(entry - 1)];
    Hide();
  });
}

frmExpressAssign::~frmExpressAssign() = default;

bool frmExpressAssign::GetTechnician(const std::vector<std::shared_ptr<FSR>>& Technicians, std::string& Login,
                                     const std::shared_ptr<kit::Translate>& Translator) {
  frmExpressAssign window;
  const kit::DialogCaptions x(Translator);
  x.Caption(window, "frmEA-Caption", "Express Assign");
  x.Caption(window.Label1, "frmEA-Label1", "Assign Job(s) to the following Technician:");
  x.Caption(window.Command1, "Cancel", "Cancel");
  x.Caption(window.Command2, "OK", "OK");
  window.cmbUsers.Clear();
  for (const auto& tech : Technicians) {
    if (!tech) continue;
    window.cmbUsers.AddItem(tech->LoginID() + " - " + tech->LastName() + ", " + tech->FirstName());
    window.Logins.push_back(tech->LoginID());
    window.cmbUsers.SetItemData(window.cmbUsers.NewIndex(), static_cast<int32_t>(window.Logins.size()));
  }
  window.search_ = std::make_shared<kit::CComboSearch>();
  window.search_->SetClient(&window.cmbUsers);
  if (window.cmbUsers.ListCount() > 0) window.cmbUsers.SetListIndex(0);
  window.Show(forms::vbModal);
  Login = window.ChosenLogin;
  return window.Confirmed;
}

}  // namespace qor::stavelin
