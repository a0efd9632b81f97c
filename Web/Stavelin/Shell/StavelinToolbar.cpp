// Stavelin: the toolbar's commands and the enabling of the board by its state.
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Forms/Image.h"
#include "Platform/Forms/Toolbar.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/QorTimer.h"
#include "Framework/QorWebData/QorWebProfiles.h"
#include "Web/ControlKit/ControlContext.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/Common/frmGenAbout.h"
#include "Web/Stavelin/DispatchSelection/FMConfiguration.h"
#include "Web/Stavelin/DispatchSelection/FMFilter.h"
#include "Web/Stavelin/Model/UndoStack.h"
#include "Web/Stavelin/Shell/Stavelin.h"

#ifndef STAVELIN_VERSION
#define STAVELIN_VERSION "1.0.0"
#endif

namespace qor::stavelin {

namespace {

struct AboutTexts {
  const char* language;
  const char* description;
  const char* rights;
};

// The About box's description and rights line by the session's language; English for any
// other code.
constexpr AboutTexts kAbout[] = {
    {"EN", "Gantt scheduling and mapping for use with Fenmark", "All rights reserved."},
    {"PO", "Tradução e Mapeamento para uso com o Fenmark", "Todos os direitos reservados."},
    {"SP", "Traducción y Mapeamiento para su uso con el Fenmark", "Todos los derechos reservados."},
};

constexpr const char* kAboutComments = "The dispatcher's board of technicians, routes and the pool of work orders.";

}  // namespace

void Stavelin::UpdateControlStates(int state) {
  if (state < 0 || state > 2) return;
  const bool started = state == 1;
  auto enableBoard = [&](bool on) {
    TryStep([&] { timeLine1_.SetEnabled(on); });
    TryStep([&] { gantScheds1_.SetEnabled(on); });
    TryStep([&] { poolScheds1_.SetEnabled(on); });
    TryStep([&] { picStretch_.SetEnabled(on); });
  };
  auto button = [&](const char* key, bool on) {
    TryStep([&] { tbMain_.Buttons().Item(std::string(key))->SetEnabled(on); });
  };
  TryStep([&] { tbMain_.SetEnabled(true); });
  // Stopped (2): only the first button stays enabled.
  EnableStatusLabels(state != 2);
  enableBoard(state != 2);
  for (int i = 1; i <= tbMain_.Buttons().Count(); ++i)
    TryStep([&] { tbMain_.Buttons().Item(i)->SetEnabled(state != 2 || i == 1); });
  if (state != 2) {
    button("Gantt", mMapMode);
    button("Map", !mMapMode);
    bool pending = false;
    TryStep([&] { pending = Need(Undo).Size() >= 1; });
    button("Reset", pending);
    button("Commit", pending);
  }
  if (state == 0) {
    TryStep([&] { tbMain_.SetEnabled(false); });
    EnableStatusLabels(false);
    enableBoard(false);
  }
  TryStep([&] { cmbSortBy_.SetEnabled(started); });
  TryStep([&] { chkJeop_.SetEnabled(started); });
}

void Stavelin::tbMain_ButtonClick(const std::string& key) {
  bool off = false;
  DoEnable(off);
  try {
    RunToolbarCommand(key);
  } catch (const Error& e) {
    bool on = true;
    DoEnable(on);
    frmError::ReportError(e.Number(), e.Description(), "Stavelin.tbMain.ButtonClick", Translator(), nullptr);
  }
  bool on = true;
  DoEnable(on);
  // A board not started keeps only "Select" usable (a cancelled first selection).
  if (!mStarted) UpdateControlStates(2);
}

void Stavelin::RunToolbarCommand(const std::string& key) {
  if (key == "Select") {
    ResetControl();
  } else if (key == "Filter") {
    bool ok = false;
    Need(Filter_).Show(this, ok);
  } else if (key == "Config") {
    FMConfiguration& config = Need(Config_);
    config.SetSpeedInKMS(mContext->Regional().SpeedInKMS);
    config.Show(this);
    gantScheds1_.Redraw();
    poolScheds1_.Redraw();
  } else if (key == "Refresh") {
    // One manual refresh per period of the timer.
    if (Need(timResponse_).Enabled()) return;
    SetMousePointer(kHourglass);
    try {
      RefreshAll(false);
      gantScheds1_.Redraw();
    } catch (const Error&) {
      SetMousePointer(kDefaultPointer);
      throw;
    }
    SetMousePointer(kDefaultPointer);
    timResponse_->SetEnabled(true);
  } else if (key == "Profile") {
    SVParams params;
    params.ProfilesXML = Need(mProfiles).XML();
    params.UserID = LoginID();
    requests_.Raise("PutProfiles", params);
  } else if (key == "Reset") {
    ResetAll();
    InitialBreakCheck();
    gantScheds1_.Redraw();
  } else if (key == "Commit") {
    CommitAll();
  } else if (key == "ZoomIn" || key == "ZoomOut") {
    const int step = key == "ZoomIn" ? 1 : -1;
    if (mMapMode)
      mapCtl1_.SetZoomLevel(mapCtl1_.ZoomLevel() + step);
    else
      timeLine1_.SetZoomLevel(static_cast<int16_t>(timeLine1_.ZoomLevel() + step));
    ArrangeControls(false);
  } else if (key == "Center") {
    // The map centres itself in its own view; the boards on the board's time.
    if (mMapMode) {
      mapCtl1_.CenterMap();
    } else {
      Date now = mCurrentTime;
      bool dontCenter = false;
      CenterToNow(now, dontCenter);
    }
  } else if (key == "Mail") {
    OpenMailWindow(this, false);
  } else if (key == "Gantt") {
    SwitchToGanttView();
  } else if (key == "Map") {
    SwitchToMapView();
  } else if (key == "GotoTech") {
    GotoTech_Click();
  } else if (key == "GoToWO") {
    GoToWO_Click();
  } else if (key == "Help") {
    ShowAboutBox();
  }
}

void Stavelin::ShowAboutBox() {
  const AboutTexts* texts = &kAbout[0];
  for (const auto& t : kAbout)
    if (Language() == t.language) texts = &t;
  // The dialog hands back the empty translator it put in place of none.
  std::shared_ptr<Translate> translator = Translator();
  Need(mAbout).ShowAbout("Stavelin", texts->description, kAboutComments, texts->rights, STAVELIN_VERSION,
                         imgFM_.Picture(), gfx::Picture(), translator);
  mContext->SetTranslator(translator);
}

}  // namespace qor::stavelin
