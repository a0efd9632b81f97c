/*
 * Lets the user choose, add or remove a profile and hands the outcome on as an event; the list of
 * names is not changed by the decision here. GetProfile copies the names, selects the current one
 * and waits in a modal Show. The button handlers check the choice and finish in Decide, while
 * Close unloads without raising a decision. The unload handler stops the timer and enables the
 * container again, so a way out that skipped the unload would leave the container disabled.
 */
#include "Web/Pellory/Scorecard/frmProfiles.h"

#include "Framework/QorUtility/QorTranslator.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Interaction.h"
#include "Platform/Runtime/Strings.h"
#include "Web/ControlKit/DialogLayout.h"
#include "Web/Pellory/Scorecard/frmNewProfile.h"

namespace qor::pellory {

frmProfiles::frmProfiles() : Form("frmProfiles", "frmProfiles") {
  using L = kit::DialogLayout;
  SetBorderStyle(forms::vbFixedDialog);
  SetShowInTaskbar(false);
  cmdChoose.SetDefault(true);
  cmdClose.SetCancel(true);
  Timer1.SetInterval(200);
  Timer1.Tick.Connect([this] { UpdateButtons(); });
  // A double click takes the same path as the Choose button, whose handler ignores it when no
  // listed name is selected.
  lstProfiles.DblClick.Connect([this] { cmdChoose.Click.Raise(); });
  cmdChoose.Click.Connect([this] {
    const std::string name = SelectedName();
    if (!name.empty()) Decide(ChooseProfile, name);
  });
  cmdNew.Click.Connect([this] { cmdNew_Click(); });
  cmdRemove.Click.Connect([this] { cmdRemove_Click(); });
  cmdClose.Click.Connect([this] { forms::Unload(*this); });
  Unload.Connect([this](int&) {
    Timer1.SetEnabled(false);
    if (mContainer) mContainer->SetEnabled(true);
  });
  L::PlacePx(lstProfiles, 12, 12, 200, 160);
  L::PlacePx(cmdChoose, 224, 12, 84, 23);
  L::PlacePx(cmdNew, 224, 41, 84, 23);
  L::PlacePx(cmdRemove, 224, 70, 84, 23);
  L::PlacePx(cmdClose, 224, 149, 84, 23);
  L::SetClientSizePx(*this, 320, 184);
}

std::string frmProfiles::Phrase(const std::string& code) const {
  return translator_ ? translator_->Translate(code, "") : code;
}

void frmProfiles::GetProfile(const Names& ProfileNames, const std::string& Current, const QorTranslator* Translator,
                             forms::Control* Container) {
  translator_ = Translator;
  SetCaption(Phrase("Profiles"));
  cmdChoose.SetCaption(Phrase("Choose"));
  cmdNew.SetCaption(Phrase("New"));
  cmdRemove.SetCaption(Phrase("Remove"));
  cmdClose.SetCaption(Phrase("Close"));
  mProfileNames.RemoveAll();
  // mProfileNames ignores letter case, so of "North" and "NORTH" only the first is kept; adding
  // the second would be refused as a duplicate key.
  for (const auto& [key, item] : ProfileNames)
    if (!mProfileNames.Exists(key)) mProfileNames.Add(key, item);
  if (mProfileNames.Count() == 0) forms::MsgBox(Phrase("CreateOneProfile"), forms::vbInformation, Phrase("Profiles"));
  mCurrent = Current;
  mSelected = Current;
  FillProfileList();
  SelectProfile(mSelected);
  UpdateButtons();
  Timer1.SetEnabled(true);
  mContainer = Container;
  forms::Form* owner = nullptr;
  if (Container) {
    Container->SetEnabled(false);
    owner = Container->Parent();
  }
  Show(forms::vbModal, owner);
  // Decide and Close have unloaded the form already; this covers a form still loaded when Show
  // returns.
  if (Loaded()) forms::Unload(*this);
}

void frmProfiles::FillProfileList() {
  lstProfiles.Clear();
  int chosen = 0;
  for (const auto& [key, item] : mProfileNames) {
    // The count before AddItem is the index the new entry gets: for the third name it is 2.
    // Without an exact match the first entry is selected.
    if (key == mSelected) chosen = lstProfiles.ListCount();
    lstProfiles.AddItem(key);
  }
  if (lstProfiles.ListCount() > 0) lstProfiles.SetListIndex(chosen);
}

void frmProfiles::SelectProfile(const std::string& Name) {
  if (Name.empty()) {
    if (lstProfiles.ListCount() > 0) lstProfiles.SetListIndex(0);
    return;
  }
  for (int i = 0; i < lstProfiles.ListCount(); ++i) {
    if (lstProfiles.List(i) != Name) continue;
    lstProfiles.SetListIndex(i);
    mSelected = Name;
    return;
  }
}

// Run by the timer, so the buttons follow a changed selection within about 200 ms.
void frmProfiles::UpdateButtons() {
  const bool selected = lstProfiles.ListIndex() >= 0;
  cmdChoose.SetEnabled(selected);
  cmdRemove.SetEnabled(selected);
}

std::string frmProfiles::SelectedName() const {
  if (lstProfiles.ListIndex() < 0) return "";
  const std::string name = lstProfiles.List(lstProfiles.ListIndex());
  return mProfileNames.Exists(name) ? name : "";
}

void frmProfiles::Decide(Event<const std::string&>& decision, const std::string& Name) {
  // Hiding comes first, so the event's handler runs with the dialog off the screen; the container
  // stays disabled until the unload that follows. A handler may unload the form itself, hence the
  // test of Loaded.
  Hide();
  decision.Raise(Name);
  if (Loaded()) forms::Unload(*this);
}

void frmProfiles::cmdNew_Click() {
  std::string name;
  if (!frmNewProfile::GetNewProfile(name, translator_, "NewProfile", "EnterProfileName", this, nullptr)) return;
  // The lookup ignores letter case, so "north" is refused while "North" is listed, and this dialog
  // stays open for another try.
  if (mProfileNames.Exists(name)) {
    forms::MsgBox(Phrase("ProfileExists"), forms::vbOKOnly, name);
    return;
  }
  Decide(AddProfile, name);
}

void frmProfiles::cmdRemove_Click() {
  const std::string name = SelectedName();
  if (name.empty()) return;
  if (StrComp(name, "Default", vbTextCompare) == 0 || name == mCurrent) {
    forms::MsgBox(Phrase("CannotRemoveProfile"), forms::vbOKOnly, Phrase("Profiles"));
    return;
  }
  // The second button, No, is the default, so pressing Enter at once removes nothing.
  const int answer = forms::MsgBox(Phrase("CheckRemoveProfile"), forms::vbYesNo | forms::vbDefaultButton2 | forms::vbQuestion,
                                   Phrase("Profile") + " : " + name);
  if (answer == forms::vbYes) Decide(RemoveProfile, name);
}

}  // namespace qor::pellory
