#pragma once
// Constants of the date controls, the flat scroll bar, the up-down control and the
// common dialog, with the platform's names and values.

#include <cstdint>

#include "Platform/Runtime/Error.h"

namespace qor::forms {

// DTPicker Format.
inline constexpr int dtpLongDate = 0;
inline constexpr int dtpShortDate = 1;
inline constexpr int dtpTime = 2;
inline constexpr int dtpCustom = 3;

// DateTimePicker DateFormat (the calendar dialogs' picker numbers its styles so).
inline constexpr int dtpfShortDate = 0;
inline constexpr int dtpfLongDate = 1;
inline constexpr int dtpfCustom = 2;
inline constexpr int dtpfTime = 3;

// FlatScrollBar Orientation and Appearance; UpDown Orientation.
inline constexpr int cc2OrientationVertical = 0;
inline constexpr int cc2OrientationHorizontal = 1;
inline constexpr int fsb3D = 0;
inline constexpr int fsbFlat = 1;
inline constexpr int fsbTrack3D = 2;

// CommonDialog: the error a cancel raises with CancelError, and the one a font dialog
// raises when its flags ask for no fonts.
inline constexpr int32_t cdlCancel = err::CommonDialogCancel;
inline constexpr int32_t cdlNoFonts = err::CommonDialogNoFonts;

// File dialog flags.
inline constexpr int32_t cdlOFNReadOnly = 0x1;
inline constexpr int32_t cdlOFNOverwritePrompt = 0x2;
inline constexpr int32_t cdlOFNHideReadOnly = 0x4;
inline constexpr int32_t cdlOFNNoChangeDir = 0x8;
inline constexpr int32_t cdlOFNHelpButton = 0x10;
inline constexpr int32_t cdlOFNNoValidate = 0x100;
inline constexpr int32_t cdlOFNAllowMultiselect = 0x200;
inline constexpr int32_t cdlOFNExtensionDifferent = 0x400;
inline constexpr int32_t cdlOFNPathMustExist = 0x800;
inline constexpr int32_t cdlOFNFileMustExist = 0x1000;
inline constexpr int32_t cdlOFNCreatePrompt = 0x2000;
inline constexpr int32_t cdlOFNShareAware = 0x4000;
inline constexpr int32_t cdlOFNNoReadOnlyReturn = 0x8000;
inline constexpr int32_t cdlOFNExplorer = 0x80000;
inline constexpr int32_t cdlOFNNoDereferenceLinks = 0x100000;
inline constexpr int32_t cdlOFNLongNames = 0x200000;

// Colour dialog flags.
inline constexpr int32_t cdlCCRGBInit = 0x1;
inline constexpr int32_t cdlCCFullOpen = 0x2;
inline constexpr int32_t cdlCCPreventFullOpen = 0x4;
inline constexpr int32_t cdlCCHelpButton = 0x8;

// Font dialog flags.
inline constexpr int32_t cdlCFScreenFonts = 0x1;
inline constexpr int32_t cdlCFPrinterFonts = 0x2;
inline constexpr int32_t cdlCFBoth = 0x3;
inline constexpr int32_t cdlCFHelpButton = 0x4;
inline constexpr int32_t cdlCFEffects = 0x100;
inline constexpr int32_t cdlCFLimitSize = 0x2000;
inline constexpr int32_t cdlCFForceFontExist = 0x10000;

// Printer dialog flags and orientations.
inline constexpr int32_t cdlPDAllPages = 0x0;
inline constexpr int32_t cdlPDSelection = 0x1;
inline constexpr int32_t cdlPDPageNums = 0x2;
inline constexpr int32_t cdlPDNoSelection = 0x4;
inline constexpr int32_t cdlPDNoPageNums = 0x8;
inline constexpr int32_t cdlPDCollate = 0x10;
inline constexpr int32_t cdlPDPrintToFile = 0x20;
inline constexpr int32_t cdlPDPrintSetup = 0x40;
inline constexpr int32_t cdlPDReturnDefault = 0x400;
inline constexpr int32_t cdlPDHelpButton = 0x800;
inline constexpr int32_t cdlPDUseDevModeCopies = 0x40000;
inline constexpr int32_t cdlPDDisablePrintToFile = 0x80000;
inline constexpr int32_t cdlPDHidePrintToFile = 0x100000;
inline constexpr int cdlPortrait = 1;
inline constexpr int cdlLandscape = 2;

}  // namespace qor::forms
