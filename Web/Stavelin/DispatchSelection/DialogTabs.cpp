/*
 * Lays out tabbed dialogs from the tab strip's current position and size, keeping no state.
 */
#include "Web/Stavelin/DispatchSelection/DialogTabs.h"

namespace qor::stavelin {

void DialogTabs::ShowSelectedTab(forms::TabStrip& Tabs, forms::ControlArray<forms::Frame>& Frames) {
  const auto selected = Tabs.SelectedItem();
  for (int i = 1; i <= Tabs.Tabs().Count(); ++i) {
    // Tabs without a frame are skipped.
    if (!Frames.Exists(i)) continue;
    forms::Frame& frame = Frames(i);
    if (selected && selected->Index() == i) {
      frame.Move(Tabs.ClientLeft(), Tabs.ClientTop(), Tabs.ClientWidth(), Tabs.ClientHeight());
      frame.SetVisible(true);
      frame.ZOrder();
    } else {
      frame.SetVisible(false);
    }
  }
}

void DialogTabs::SizeForm(forms::Form& Form, forms::TabStrip& Tabs, forms::CommandButton& OK) {
  // With the strip ending at 3100 and OK at 3200, 400 high, the gap is 100 and the height 3700.
  const double gap = OK.Top() - (Tabs.Top() + Tabs.Height());
  Form.SetClientSize(Tabs.Width() + 2 * Tabs.Left(), OK.Top() + OK.Height() + gap);
}

}  // namespace qor::stavelin
