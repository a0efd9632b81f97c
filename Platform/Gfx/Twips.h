#pragma once
// Screen units: 15 twips per pixel (96 dots per inch) in both directions, and the
// HIMETRIC units (1/100 mm) in which pictures report their size.

namespace qor::gfx {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int PixelsPerInch = 96;
inline constexpr int TwipsPerPixelX = 15;
inline constexpr int TwipsPerPixelY = 15;

inline constexpr double PixelsToTwipsX(double pixels) { return pixels * TwipsPerPixelX; }
inline constexpr double PixelsToTwipsY(double pixels) { return pixels * TwipsPerPixelY; }
inline constexpr double TwipsToPixelsX(double twips) { return twips / TwipsPerPixelX; }
inline constexpr double TwipsToPixelsY(double twips) { return twips / TwipsPerPixelY; }
inline constexpr double HimetricToTwips(double himetric) { return himetric * TwipsPerInch / 2540.0; }
inline constexpr double TwipsToHimetric(double twips) { return twips * 2540.0 / TwipsPerInch; }

}  // namespace qor::gfx
