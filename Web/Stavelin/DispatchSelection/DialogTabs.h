#pragma once
// DialogTabs: what the board's tabbed settings, filter and selection dialogs share: the frame
// of the selected tab laid over the tab strip's client area (the others hidden), and the
// window sized around the tab strip and the buttons below it.

#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/ControlArray.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/TabStrip.h"

namespace qor::stavelin {

class DialogTabs {
 public:
  // Frame n (n = 1 .. the tab count) shows over the client area when tab n is selected.
  static void ShowSelectedTab(forms::TabStrip& Tabs, forms::ControlArray<forms::Frame>& Frames);
  // The inner width is the tab strip's with its left margin on both sides; the inner height
  // reaches OK's bottom plus the gap between the tab strip and OK.
  static void SizeForm(forms::Form& Form, forms::TabStrip& Tabs, forms::CommandButton& OK);
};

}  // namespace qor::stavelin
