// Pellory: the two views on the tab strip, the display-by switch of the hierarchy, the View
// command that refills the summary when the selection changed, and the summary's fill event.
#include "Platform/Forms/Tab.h"
#include "Platform/Runtime/Error.h"
#include "Web/Pellory/Scorecard/Pellory.h"

namespace qor::pellory {

namespace {
// The keys in order, each followed by "|" (12 and 40 give "12|40|").
std::string KeysText(const KeyedList& list) {
  std::string text;
  for (const auto& [key, item] : list) text += key + "|";
  return text;
}
}  // namespace

void Pellory::Tabs_Click() {
  TryStep([&] {
    int k = 0;
    auto selected = Tabs.SelectedItem();
    for (int i = 1; i <= Tabs.Tabs().Count(); ++i)
      if (Tabs.Tabs().Item(i) == selected) k = i - 1;
    for (int j = 0; j < 2; ++j) {
      if (j == k) {
        fraBU(j).SetVisible(true);
        fraBU(j).Move(Tabs.ClientLeft(), Tabs.ClientTop());
        fraBU(j).ZOrder();
      } else {
        fraBU(j).SetVisible(false);
      }
    }
  });
  Err().Clear();
}

void Pellory::optDisplay_Click(int Index) {
  if (Index == 0) {
    vsFlex(1).SetVisible(true);
    vsFlex(2).SetVisible(false);
  } else if (Index == 1) {
    vsFlex(2).SetVisible(true);
    vsFlex(1).SetVisible(false);
  }
}

void Pellory::cmdView_Click() {
  if (!mPLY) return;
  if (mShowSingleBU != optBU(0).Value()) return mPLY->FillSingleBU();
  std::shared_ptr<KeyedList> S = mPLY->GetBUList();
  if (!S) return;
  if (S->Count() != mLastSelectedBUs.Count()) return mPLY->FillSingleBU();
  if (KeysText(*S) != KeysText(mLastSelectedBUs)) mPLY->FillSingleBU();
}

void Pellory::mPLY_FillSingleBUGrid(BusinessUnits& BUs) {
  if (!mProfileApplied) LoadProfileSettings();
  ShowBUs(BUs);
  mProfileApplied = true;
}

}  // namespace qor::pellory
