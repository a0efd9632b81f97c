#pragma once
// Colours as the platform stores them: 0x00BBGGRR (red in the low byte). A value with
// the top bit set names a system colour by index (0x8000000F is the button face); such
// values are turned into a drawing colour from one fixed table, the same on every machine.

#include <cstdint>

namespace qor::gfx {

using Color = uint32_t;

// The colour of the red, green and blue parts (each taken modulo 256).
constexpr Color RGB(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbMagenta = 0xFF00FF;
inline constexpr Color vbCyan = 0xFFFF00;
inline constexpr Color vbWhite = 0xFFFFFF;

// System colour indexes (the low bits of a system colour value).
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_HOTLIGHT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;

// System colour values (top bit set, index in the low bits).
inline constexpr Color SystemColorFlag = 0x80000000u;
inline constexpr Color vbScrollBars = SystemColorFlag | COLOR_SCROLLBAR;
inline constexpr Color vbDesktop = SystemColorFlag | COLOR_BACKGROUND;
inline constexpr Color vbActiveTitleBar = SystemColorFlag | COLOR_ACTIVECAPTION;
inline constexpr Color vbInactiveTitleBar = SystemColorFlag | COLOR_INACTIVECAPTION;
inline constexpr Color vbMenuBar = SystemColorFlag | COLOR_MENU;
inline constexpr Color vbWindowBackground = SystemColorFlag | COLOR_WINDOW;
inline constexpr Color vbWindowFrame = SystemColorFlag | COLOR_WINDOWFRAME;
inline constexpr Color vbMenuText = SystemColorFlag | COLOR_MENUTEXT;
inline constexpr Color vbWindowText = SystemColorFlag | COLOR_WINDOWTEXT;
inline constexpr Color vbTitleBarText = SystemColorFlag | COLOR_CAPTIONTEXT;
inline constexpr Color vbActiveBorder = SystemColorFlag | COLOR_ACTIVEBORDER;
inline constexpr Color vbInactiveBorder = SystemColorFlag | COLOR_INACTIVEBORDER;
inline constexpr Color vbApplicationWorkspace = SystemColorFlag | COLOR_APPWORKSPACE;
inline constexpr Color vbHighlight = SystemColorFlag | COLOR_HIGHLIGHT;
inline constexpr Color vbHighlightText = SystemColorFlag | COLOR_HIGHLIGHTTEXT;
inline constexpr Color vbButtonFace = SystemColorFlag | COLOR_BTNFACE;
inline constexpr Color vbButtonShadow = SystemColorFlag | COLOR_BTNSHADOW;
inline constexpr Color vbGrayText = SystemColorFlag | COLOR_GRAYTEXT;
inline constexpr Color vbButtonText = SystemColorFlag | COLOR_BTNTEXT;
inline constexpr Color vbInactiveCaptionText = SystemColorFlag | COLOR_INACTIVECAPTIONTEXT;
inline constexpr Color vb3DHighlight = SystemColorFlag | COLOR_BTNHIGHLIGHT;
inline constexpr Color vb3DDKShadow = SystemColorFlag | COLOR_3DDKSHADOW;
inline constexpr Color vb3DLight = SystemColorFlag | COLOR_3DLIGHT;
inline constexpr Color vbInfoText = SystemColorFlag | COLOR_INFOTEXT;
inline constexpr Color vbInfoBackground = SystemColorFlag | COLOR_INFOBK;

// The drawing colour of a system colour index; error 5 for an index outside the table.
Color GetSysColor(int index);

// The drawing colour of a stored colour: a plain 0x00BBGGRR value as it is, a system
// colour value from the table; error 5 for an unknown system index or any other top byte.
Color TranslateColor(Color stored);

// One of the 16 classic palette colours (0 black .. 15 bright white); error 5 outside 0..15.
Color QBColor(int index);

}  // namespace qor::gfx
