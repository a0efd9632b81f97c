// Pellory: the window tree with its design geometry, the layout pass, the placing of the
// summary view by width, the captions from the translator and the stop.
#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/Button.h"
#include "Platform/Forms/CommonControlConstants.h"
#include "Platform/Forms/ControlConstants.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Tab.h"
#include "Platform/Gfx/Color.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

namespace {

// Builds the control's window tree once and then fits it to whatever size the control has.
// BuildWindows connects the events and sets design positions and texts; ResizeControls stacks
// toolbar, status line and tabs from the top, fits the frames and grids to them, and hands the
// summary frame's width to ArrangeSummaryFrame, which spreads labels and columns by fractions of
// it. Lengths are in twips, with small allowances counted in pixels and converted through Px and
// Py. SetCaptions swaps the design texts for translated ones and needs mTranslator; after
// StopControl has dropped mTranslator and mPLY, ResizeControls returns at once.
double Px() { return forms::Screen::TwipsPerPixelX(); }
double Py() { return forms::Screen::TwipsPerPixelY(); }
// Whole twips, halves to the even neighbour.
double Twips(double v) { return RoundHalfEven(v); }

// One row of the design table: a control that is pointed to but not owned, and its rectangle in
// twips.
struct Place {
  forms::Control* control;
  double left, top, width, height;
};

}  // namespace

// Follows the screen's resolution: at 15 twips per pixel, 4 px give 60.
int Pellory::PxTwips(int px) { return static_cast<int>(Twips(px * Px())); }

// The order in which buttons and tabs are added here is a contract: SetCaptions and StopControl
// find them again by one-based position, not by key.
void Pellory::BuildWindows() {
  SetScaleMode(gfx::vbTwips);
  SetBackColor(gfx::vbButtonFace);
  fraPLY.SetBorderStyle(forms::vbBSNone);
  fraStatus.SetBorderStyle(forms::vbBSNone);
  // The toolbar: Save, Print, separator, Profiles, separator, Help.
  const char* captions[] = {"Save", "Print", "", "Profiles", "", "Help"};
  const char* keys[] = {"SaveGrid", "PrintGrid", "", "Profiles", "", "Help"};
  const char* tips[] = {"Save Grid", "Print Grid", "", "Manage Profiles", "", "About Pellory"};
  // The three arrays are read in step, and an empty caption makes a separator, which still takes
  // up a position. So i = 3, the dropdown, is Item(4) for SetCaptions, and Help at i = 5 is
  // Item(6).
  for (int i = 0; i < 6; ++i) {
    const bool separator = captions[i][0] == '\0';
    const int style = separator ? forms::tbrSeparator : (i == 3 ? forms::tbrDropdown : forms::tbrDefault);
    auto button = tbMain.Buttons().Add(0, keys[i], captions[i], style);
    button->SetToolTipText(tips[i]);
  }
  // The handlers capture this, so the connections must not outlive the Pellory object.
  tbMain.ButtonClick.Connect([this](forms::Button& b) { tbMain_ButtonClick(b); });
  tbMain.ButtonDropDown.Connect([this](forms::Button& b) { tbMain_ButtonDropDown(b); });
  cmdlg.SetDefaultExt("CSV");
  cmdlg.SetFilter("Comma-separated Files (*.csv)|*.csv");
  // The profile menu (never on a menu bar).
  mnuProfileSection.SetCaption("ProfileSection");
  mnuProfileSection.SetVisible(false);
  mnuSaveProfile.SetCaption("Save Current Profile");
  mnuSaveProfileAs.SetCaption("Save Current Profile As");
  mnuManage.SetCaption("Manage Profiles");
  mnuUse.SetCaption("Use Profile");
  mnuProfile(0).SetCaption("Default");
  mnuSaveProfile.Click.Connect([this] { mnuSaveProfile_Click(); });
  mnuSaveProfileAs.Click.Connect([this] { mnuSaveProfileAs_Click(); });
  mnuManage.Click.Connect([this] { mnuManage_Click(); });
  // The menu array hands its handler the index of the clicked element, so one connection serves
  // the array; ConfigureProfileMenu adds and removes its elements later.
  mnuProfile.Connect(&forms::Menu::Click, [this](int index) { mnuProfile_Click(index); });
  // Drill-down from the grids and the technician count.
  for (int i = 0; i < 3; ++i) {
    forms::OutlineGrid& g = vsFlex(i);
    // A grid's own events carry no index, so each handler captures i by value; a capture by
    // reference would dangle once the loop ends. KeyDown passes the key by reference, which lets
    // the handler change it.
    g.DblClick.Connect([this, i] { vsFlex_DblClick(i); });
    g.KeyDown.Connect([this, i](int& key, int shift) { vsFlex_KeyDown(i, key, shift); });
    g.MouseDown.Connect([this, i](int button, int shift, float x, float y) { vsFlex_MouseDown(i, button, shift, x, y); });
  }
  lblTechCount.Connect(&forms::Label::Click, [this](int index) { lblTechCount_Click(index); });
  // The summary has to stay tab 1 and the hierarchy tab 2, because SetCaptions gives out their
  // texts by these positions.
  Tabs.Tabs().Add(0, "SBU", "Business Unit Summary")->SetToolTipText("Business Unit Summary");
  Tabs.Tabs().Add(0, "ABU", "Business Unit Hierarchy")->SetToolTipText("Business Unit Hierarchy");
  Tabs.Click.Connect([this] { Tabs_Click(); });
  optDisplay.Connect(&forms::OptionButton::Click, [this](int index) { optDisplay_Click(index); });
  cmdView.Click.Connect([this] { cmdView_Click(); });
  lvBU.SetView(forms::lvwReport);
  lvBU.SetMultiSelect(true);
  // Keeps the chosen units visibly marked when the focus moves to another control.
  lvBU.SetHideSelection(false);
  lvBU.SetHideColumnHeaders(true);
  lvBU.SetFullRowSelect(true);

  // Design geometry (twips) and design texts.
  const Place places[] = {
      {&fraPLY, 0, 0, 13005, 9420},
      {&tbMain, 0, 0, 13005, 360},
      {&fraStatus, 0, 360, 12855, 480},
      {&Tabs, 45, 840, 12870, 8370},
      {&fraBU(0), 105, 1170, 12690, 7965},
      {&fraBU(1), 105, 1170, 11970, 6765},
      {&lblLastTime, 120, 15, 1455, 225},
      {&lblLastRefreshTime, 1635, 15, 1140, 225},
      {&lblNextTime, 2760, 15, 1485, 225},
      {&lblNextRefreshTime, 4320, 15, 1140, 225},
      {&lblProfile, 5490, 15, 1155, 225},
      {&lblCurrentProfile, 6720, 15, 630, 225},
      {&lblStatus, 6000, 225, 90, 240},
      {&fraSelection, 90, 30, 12535, 1545},
      {&vsFlex(0), 120, 2625, 11055, 5220},
      {&lblTechCount(0), 120, 1635, 1395, 405},
      {&lblTechCount(1), 1545, 1635, 870, 405},
      {&lblHrsWorked(0), 120, 2115, 1395, 240},
      {&lblHrsWorked(1), 1545, 2115, 870, 240},
      {&lblHrsRemaining(0), 120, 2370, 1395, 240},
      {&lblHrsRemaining(1), 1545, 2370, 870, 240},
      {&lblWODone(0), 2745, 2115, 1455, 240},
      {&lblWODone(1), 4230, 2115, 870, 240},
      {&lblWOOpen(0), 2745, 2370, 1455, 240},
      {&lblWOOpen(1), 4230, 2370, 870, 240},
      {&lblPtsDone(0), 5520, 2115, 1005, 240},
      {&lblPtsDone(1), 6555, 2115, 1200, 240},
      {&lblPtsOpen(0), 5520, 2370, 1005, 240},
      {&lblPtsOpen(1), 6555, 2370, 1200, 240},
      {&lblProdPerTech, 8040, 1635, 1695, 405},
      {&lblToday, 10185, 1635, 1140, 405},
      {&lblReqProd, 11475, 1635, 1125, 405},
      {&lblWOsPerHr, 8040, 2115, 1695, 240},
      {&lblWOsPerHrToday, 9735, 2115, 1005, 240},
      {&lblWOsPerHrReq, 11145, 2115, 945, 240},
      {&lblPtsPerHr, 8040, 2370, 1455, 240},
      {&lblPtsPerHrToday, 9735, 2370, 1005, 240},
      {&lblPtsPerHrReq, 11145, 2370, 945, 240},
      {&lvBU, 2160, 150, 3255, 1335},
      {&lblBUName, 240, 660, 1815, 255},
      {&optBU(0), 8160, 390, 2295, 195},
      {&optBU(1), 8160, 990, 2775, 195},
      {&cmdView, 11160, 600, 1095, 315},
      {&lblDisplayBy, 120, 435, 855, 255},
      {&optDisplay(0), 1200, 360, 1215, 375},
      {&optDisplay(1), 2520, 360, 1335, 375},
      {&vsFlex(1), 120, 1440, 11055, 3495},
      {&vsFlex(2), 120, 5520, 11055, 3495},
  };
  // These are starting values. ResizeControls overrides many of them but reads others back, such
  // as the top of vsFlex(0) and the heights of the toolbar and the status frame, so a changed
  // number here can still show after a layout pass.
  for (const Place& p : places) p.control->Move(p.left, p.top, p.width, p.height);

  // Pairs a label, not owned, with a design text. The texts are string literals, so the stored
  // pointers stay valid.
  struct Text {
    forms::Label* label;
    const char* caption;
  };
  const Text texts[] = {
      {&lblLastTime, "Last Refresh Time :"}, {&lblLastRefreshTime, "8:20 AM"},
      {&lblNextTime, "Next Refresh Time :"}, {&lblNextRefreshTime, "8:25 AM"},
      {&lblProfile, "Current profile : "}, {&lblCurrentProfile, "Default"},
      {&lblBUName, "Business Units :"}, {&lblTechCount(0), "Technician Count"},
      {&lblHrsWorked(0), "Hours Worked"}, {&lblHrsRemaining(0), "Hours Remaining"},
      {&lblWODone(0), "WorkOrders Done"}, {&lblWOOpen(0), "WorkOrders Open"},
      {&lblPtsDone(0), "Points Done"}, {&lblPtsOpen(0), "Points Open"},
      {&lblProdPerTech, "Productivity Per Technician"}, {&lblToday, "Current Productivity"},
      {&lblReqProd, "Required Productivity"}, {&lblWOsPerHr, "Work Order Per Hour"},
      {&lblPtsPerHr, "Points per Hour"}, {&lblDisplayBy, "Display by"},
  };
  for (const Text& t : texts) t.label->SetCaption(t.caption);
  // With automatic sizing the label's width follows its text; ArrangeSummaryFrame reads that width
  // of lblStatus to centre it.
  lblCurrentProfile.SetAutoSize(true);
  lblStatus.SetAutoSize(true);
  lblStatus.SetAlignment(forms::vbCenter);
  fraSelection.SetCaption("Selection Criteria");
  cmdView.SetCaption("View");
  optBU(0).SetCaption("Show Business Unit");
  optBU(1).SetCaption("Show Aggregate Business Unit");
  optDisplay(0).SetCaption("Work Orders");
  optDisplay(1).SetCaption("Points");
  // The value labels: right-aligned, empty; the technician count in blue.
  for (forms::Label* value : {&lblTechCount(1), &lblHrsWorked(1), &lblHrsRemaining(1), &lblWODone(1), &lblWOOpen(1),
                              &lblPtsDone(1), &lblPtsOpen(1), &lblWOsPerHrToday, &lblWOsPerHrReq, &lblPtsPerHrToday,
                              &lblPtsPerHrReq})
    value->SetAlignment(forms::vbRightJustify);
  for (forms::Label* tech : {&lblTechCount(0), &lblTechCount(1)}) tech->SetForeColor(gfx::RGB(0, 0, 255));
}

// Runs one layout pass, and does nothing until both mTranslator and mPLY exist. The order of the
// steps matters, since later ones read positions that earlier ones have just set: status below
// toolbar, tabs below status, frames inside the tabs, grids from the frames, columns last.
void Pellory::ResizeControls() {
  if (!mTranslator || !mPLY) return;
  const double px = Px();
  const double py = Py();
  const double sl = ScaleLeft(), st = ScaleTop(), sw = ScaleWidth(), sh = ScaleHeight();
  TryStep([&] { fraPLY.Move(sl, st, sw, sh); });
  TryStep([&] { tbMain.Move(sl, st, sw); });
  // With a scale top of 0 and the design heights of 360 and 480, the status frame lands at 360 and
  // the tabs at 840.
  TryStep([&] { fraStatus.SetTop(tbMain.Top() + tbMain.Height()); });
  TryStep([&] {
    // The tabs stand in one pixel on either side and take the height that is left: 9420 - 360 -
    // 480 = 8580. The lower bound matters for a very flat control: a height of 600 would otherwise
    // give -240.
    Tabs.Move(sl + px, fraStatus.Top() + fraStatus.Height(), sw - 2 * px,
              std::max(0.0, sh - tbMain.Height() - fraStatus.Height()));
  });
  for (int j = 0; j < 2; ++j)
    TryStep([&] {
      fraBU(j).SetBorderStyle(forms::vbBSNone);
      // Both frames get the same rectangle, the tabs' client area, which must be read after the
      // tabs have been moved.
      fraBU(j).Move(Tabs.ClientLeft(), Tabs.ClientTop(), Tabs.ClientWidth(),
                    Tabs.ClientHeight());
    });
  TryStep([&] { Tabs_Click(); });
  // The grids' display settings of every pass are the grid's own defaults here.
  TryStep([&] { vsFlex(0).Move(fraBU(0).Left() - 4 * px, vsFlex(0).Top(), fraBU(0).Width() - 3 * px); });
  // Takes its left edge and width from the grid, so it has to come after the grid's move.
  TryStep([&] { fraSelection.Move(vsFlex(0).Left(), fraSelection.Top(), vsFlex(0).Width()); });
  for (int g : {1, 2})
    TryStep([&] { vsFlex(g).Move(fraBU(1).Left() - 4 * px, fraBU(1).Top() + 7 * py, fraBU(1).Width() - 3 * px); });
  // First complete pass: sets the options to Work Orders and Show Business Unit, and sets up the
  // grids before ArrangeSummaryFrame reads their column counts. The flag is set last, so an
  // exception leaving either Init call would have the next pass do this work again.
  if (!mLayoutDone) {
    TryStep([&] { lblStatus.SetCaption(""); });
    TryStep([&] { optDisplay(0).SetValue(true); });
    TryStep([&] { optDisplay_Click(0); });
    TryStep([&] { optBU(0).SetValue(true); });
    InitSingleBUGrid();
    InitBUHierarchyGrid();
    mLayoutDone = true;
  }
  TryStep([&] { ArrangeSummaryFrame(static_cast<float>(fraBU(0).Width())); });
  TryStep([&] { SizeGrid(0, static_cast<int32_t>(Twips(fraBU(0).Height()))); });
  TryStep([&] { SizeGrid(1, static_cast<int32_t>(Twips(fraBU(1).Height()))); });
  TryStep([&] { SizeGrid(2, static_cast<int32_t>(Twips(fraBU(1).Height()))); });
  // Nothing the steps may have left in Err reaches the caller.
  Err().Clear();
}

// Width is the summary frame's width in twips; W is what the fractions are taken of, and never
// falls below 856 px. At 15 twips per pixel that floor is 12840, which puts the option buttons at
// 0.45 * 12840 = 5778.
void Pellory::ArrangeSummaryFrame(float Width) {
  const double px = Px();
  const double W = std::max<double>(Width, 856 * px);
  // The columns take their shares of W, but no more than the width the grids give their
  // cells: the frame's width less the 3 px the layout pass takes off the grids, their borders
  // and a vertical scroll bar's room, kept free whether the rows need the bar or not (shared
  // out over the whole frame, the summary's last columns stood behind the bar the rows bring,
  // with a horizontal bar to reach them). The grid draws each column in whole pixels, up to
  // half a pixel more than its twips, which is kept free too. A control narrower than 856 px
  // keeps the 856-px layout and scrolls sideways.
  constexpr int kGridBorderPx = 2;
  // With W = 15000, 15 twips per pixel and a scroll bar 17 px wide, 24 px or 360 twips are held
  // back, leaving 14640.
  const double cells = W - (3 + 2 * kGridBorderPx + forms::Screen::VScrollBarPixels()) * px;
  // Finds the B at which the column widths, each B divided by its divisor, fill the cells after
  // half a pixel per column is set aside. Shares is the sum of the reciprocal divisors. For 13
  // columns in grid 1, shares is 12 / 13.59 + 1 / 5.71 = 1.0581, so 14640 - 97.5 over that gives
  // about 13744, below a W of 15000. With fewer columns the quotient can pass W, and then W is
  // used.
  auto basis = [&](const forms::OutlineGrid& g, double shares) {
    return W > Width ? W : std::min(W, (cells - g.ColCount() * px / 2) / shares);
  };
  TryStep([&] { lblStatus.SetLeft((W - lblStatus.Width()) / 2); });
  TryStep([&] {
    optBU(0).SetLeft(0.45 * W);
    optBU(1).SetLeft(0.45 * W);
    cmdView.SetLeft(0.67 * W);
    lblProdPerTech.SetLeft(0.625 * W);
    lblToday.SetLeft(0.8 * W);
    lblWOsPerHrToday.SetLeft(0.76 * W);
    lblReqProd.SetLeft(0.9 * W);
    lblWOsPerHrReq.SetLeft(0.87 * W);
    // These four labels copy the left edge of the label heading their column, so they must follow
    // the lines that place it.
    lblWOsPerHr.SetLeft(lblProdPerTech.Left());
    lblPtsPerHr.SetLeft(lblProdPerTech.Left());
    lblPtsPerHrToday.SetLeft(lblWOsPerHrToday.Left());
    lblPtsPerHrReq.SetLeft(lblWOsPerHrReq.Left());
  });
  TryStep([&] {
    forms::OutlineGrid& g = vsFlex(0);
    // Column 1 is neither counted in the shares nor given a width here; ColCount - 3 is the number
    // of columns from 3 on. The divisors must match those in the SetColumnWidth calls below, or
    // the columns no longer add up to the room for the cells.
    const double B = basis(g, 1 / 57.0 + 1 / 7.71 + (g.ColCount() - 3) / 16.46);
    g.SetColumnWidth(0, static_cast<int>(Twips(B / 57)));
    g.SetColumnWidth(2, static_cast<int>(Twips(B / 7.71)));
    for (int c = 3; c < g.ColCount(); ++c) g.SetColumnWidth(c, static_cast<int>(Twips(B / 16.46)));
  });
  for (int i : {1, 2})
    TryStep([&] {
      forms::OutlineGrid& g = vsFlex(i);
      // Column 0 takes the wide share and the others equal ones. With B near 13744 they come to
      // 2407 and 1011 twips, in sum 14539 for 13 columns, within the 14542.5 available.
      const double B = basis(g, (g.ColCount() - 1) / 13.59 + 1 / 5.71);
      for (int c = 1; c < g.ColCount(); ++c) g.SetColumnWidth(c, static_cast<int>(Twips(B / 13.59)));
      g.SetColumnWidth(0, static_cast<int>(Twips(B / 5.71)));
    });
  Err().Clear();
}

// Needs a live mTranslator, which is used without a test. The toolbar buttons get new tooltips but
// keep their captions; positions 3 and 5 are separators and are passed over.
void Pellory::SetCaptions() {
  auto text = [this](const char* code) { return mTranslator->Translate(code); };
  tbMain.Buttons().Item(1)->SetToolTipText(text("SaveGrid"));
  tbMain.Buttons().Item(2)->SetToolTipText(text("PrintGrid"));
  tbMain.Buttons().Item(4)->SetToolTipText(text("Profiles"));
  tbMain.Buttons().Item(6)->SetToolTipText(text("AboutPLY"));
  mnuSaveProfile.SetCaption(text("SaveCurrentProfile"));
  mnuSaveProfileAs.SetCaption(text("SaveCurrentProfileAs"));
  mnuManage.SetCaption(text("ManageProfiles"));
  mnuUse.SetCaption(text("UseProfile"));
  // Each tab shows one translated text both as its caption and as its tooltip.
  for (int i : {1, 2}) {
    const std::string caption = text(i == 1 ? "BUSummary" : "BUHierarchy");
    Tabs.Tabs().Item(i)->SetCaption(caption);
    Tabs.Tabs().Item(i)->SetToolTipText(caption);
  }
  // The colon is added here, so the translated text must come without one.
  lblBUName.SetCaption(text("BusinessUnits") + " :");
  lblLastTime.SetCaption(text("LastRefreshTime") + " :");
  lblNextTime.SetCaption(text("NextRefreshTime") + " :");
  lblProfile.SetCaption(text("CurrentProfile") + " : ");
  fraSelection.SetCaption(text("SelectionCriteria"));
  cmdView.SetCaption(text("View"));
  optBU(0).SetCaption(text("ShowSummary"));
  optBU(1).SetCaption(text("ShowAggregateSummary"));
  lblTechCount(0).SetCaption(text("TechCount"));
  lblTechCount(0).SetToolTipText(text("ViewTechCount"));
  lblTechCount(1).SetToolTipText(text("ViewTechCount"));
  lblHrsWorked(0).SetCaption(text("HoursWorked"));
  lblHrsRemaining(0).SetCaption(text("HoursRemaining"));
  lblWODone(0).SetCaption(text("WODone"));
  lblWOOpen(0).SetCaption(text("WOOpen"));
  lblPtsDone(0).SetCaption(text("PointsDone"));
  lblPtsOpen(0).SetCaption(text("PointsOpen"));
  lblProdPerTech.SetCaption(text("ProductivityPerTech"));
  lblToday.SetCaption(text("CurrentProductivity"));
  lblReqProd.SetCaption(text("RequiredProductivity"));
  lblWOsPerHr.SetCaption(text("WOsPerHour"));
  lblPtsPerHr.SetCaption(text("PtsPerHour"));
  lblDisplayBy.SetCaption(text("DisplayBy"));
  optDisplay(0).SetCaption(text("WorkOrders"));
  optDisplay(1).SetCaption(text("Points"));
}

// Controls are disabled while the translator and mPLY still exist; then this object's references
// and lists are dropped. With mCurrentProfile empty, the profile menu and dialog code treats no
// profile as current.
void Pellory::StopControl() {
  EnableControls(false);
  tbMain.Buttons().Item(6)->SetVisible(false);
  mTranslator.reset();
  mPLY.reset();
  mLastSelectedBUs.RemoveAll();
  mSummaryBUs.RemoveAll();
  mSessionBUs.RemoveAll();
  mProfiles.reset();
  mCurrentProfile.reset();
  mProfileNames.RemoveAll();
}

}  // namespace qor::pellory
