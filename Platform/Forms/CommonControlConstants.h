#pragma once
// Constants of the common controls (list view, tree view, toolbar, tab strip, status
// bar, progress bar, image list) with the platform's names and values.

#include <cstdint>

namespace qor::forms {

// ListView View.
inline constexpr int lvwIcon = 0;
inline constexpr int lvwSmallIcon = 1;
inline constexpr int lvwList = 2;
inline constexpr int lvwReport = 3;
// ListView SortOrder.
inline constexpr int lvwAscending = 0;
inline constexpr int lvwDescending = 1;
// ColumnHeader Alignment.
inline constexpr int lvwColumnLeft = 0;
inline constexpr int lvwColumnRight = 1;
inline constexpr int lvwColumnCenter = 2;
// ListView LabelEdit (and TreeView's).
inline constexpr int lvwAutomatic = 0;
inline constexpr int lvwManual = 1;
// FindItem: where to look, and how the text must match.
inline constexpr int lvwText = 0;
inline constexpr int lvwSubItem = 1;
inline constexpr int lvwTag = 2;
inline constexpr int lvwWhole = 0;
inline constexpr int lvwPartial = 1;

// List-view messages the Parts send, and the automatic widths of LVM_SETCOLUMNWIDTH.
inline constexpr uint32_t LVM_FIRST = 0x1000;
inline constexpr uint32_t LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
inline constexpr uint32_t LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
inline constexpr int LVSCW_AUTOSIZE = -1;
inline constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;

// Nodes.Add relationship.
inline constexpr int tvwFirst = 0;
inline constexpr int tvwLast = 1;
inline constexpr int tvwNext = 2;
inline constexpr int tvwPrevious = 3;
inline constexpr int tvwChild = 4;
// TreeView LineStyle.
inline constexpr int tvwTreeLines = 0;
inline constexpr int tvwRootLines = 1;
// TreeView Style (what a node shows); the default shows everything.
inline constexpr int tvwTextOnly = 0;
inline constexpr int tvwTreelinesPlusMinusPictureText = 7;

// Toolbar Button Style.
inline constexpr int tbrDefault = 0;
inline constexpr int tbrCheck = 1;
inline constexpr int tbrButtonGroup = 2;
inline constexpr int tbrSeparator = 3;
inline constexpr int tbrPlaceholder = 4;
inline constexpr int tbrDropdown = 5;
// Toolbar Button Value.
inline constexpr int tbrUnpressed = 0;
inline constexpr int tbrPressed = 1;
// Toolbar Style.
inline constexpr int tbrStandard = 0;
inline constexpr int tbrFlat = 1;

// TabStrip Style.
inline constexpr int tabTabs = 0;
inline constexpr int tabButtons = 1;

// StatusBar Style and Panel Style, Alignment, Bevel, AutoSize.
inline constexpr int sbrNormal = 0;
inline constexpr int sbrSimple = 1;
inline constexpr int sbrText = 0;
inline constexpr int sbrCaps = 1;
inline constexpr int sbrNum = 2;
inline constexpr int sbrIns = 3;
inline constexpr int sbrScrl = 4;
inline constexpr int sbrTime = 5;
inline constexpr int sbrDate = 6;
inline constexpr int sbrKana = 7;
inline constexpr int sbrLeft = 0;
inline constexpr int sbrCenter = 1;
inline constexpr int sbrRight = 2;
inline constexpr int sbrNoBevel = 0;
inline constexpr int sbrInset = 1;
inline constexpr int sbrRaised = 2;
inline constexpr int sbrNoAutoSize = 0;
inline constexpr int sbrSpring = 1;
inline constexpr int sbrContents = 2;

// ProgressBar Scrolling and Orientation.
inline constexpr int ccScrollingStandard = 0;
inline constexpr int ccScrollingSmooth = 1;
inline constexpr int ccOrientationHorizontal = 0;
inline constexpr int ccOrientationVertical = 1;

// ListImage Draw styles.
inline constexpr int imlNormal = 0;
inline constexpr int imlTransparent = 1;
inline constexpr int imlSelected = 2;
inline constexpr int imlFocus = 4;

}  // namespace qor::forms
