/*
 * Converts between latitude and longitude and twips on the picture by an orthographic projection,
 * the globe as seen from far away. SetValues has to come first, since all results depend on its
 * level, size and centre. The Loc methods go from degrees to twips and Inverse goes back with the
 * same span and aspect, so a change to one side needs the same change to the other. ScaleToSize
 * borrows this state for its trials and puts it back.
 */
#include "Web/Stavelin/MapView/MapOrtho.h"

#include <algorithm>
#include <cmath>

#include "Platform/Runtime/Error.h"

namespace qor::stavelin {

namespace {

constexpr double kPi = 3.1415926;
constexpr double kRad = kPi / 180;

// At 1 the division gives infinity and the result is a quarter turn. Beyond 1 the root is NaN,
// which Checked turns into an error.
double ArcSin(double v) { return std::atan(v / std::sqrt(1 - v * v)); }

// Division and square root fail as the platform's arithmetic does, not with inf or NaN.
double Divide(double a, double b) {
  if (b == 0) Raise(err::DivisionByZero);
  return a / b;
}

double Checked(double v) {
  if (!std::isfinite(v)) Raise(err::InvalidProcedureCall);
  return v;
}

}  // namespace

// The picture's width in globe radii, halved by each level: level 3 gives 0.125 and level -2 gives
// 4. Level 10 is the exception, with 1.8 / 1024.
double MapOrtho::Span(int32_t Level) {
  const double r = std::ldexp(1.0, -Level);
  return Level == 10 ? 1.8 * r : r;
}

double MapOrtho::Aspect() const {
  static const double f[] = {0.485, 0.7, 0.8, 0.888, 0.945, 0.97, 0.985, 0.995, 0.99, 1.0};
  // Levels outside the table use 1.0. A 6000 by 4000 picture at level 2 gives 1.5 * 0.8 = 1.2.
  const double k = level_ >= 0 && level_ <= 9 ? f[level_] : 1.0;
  return Divide(width_, height_) * k;
}

// The centre's sine and cosine are kept for all conversions, so the centre must be changed only
// through here.
void MapOrtho::SetCentre(double lat, double lng) {
  centerLat_ = lat;
  centerLong_ = lng;
  const double phi0 = lat * kRad;
  lambda0_ = lng * kRad;
  cosPhi0_ = std::cos(phi0);
  sinPhi0_ = std::sin(phi0);
}

void MapOrtho::SetValues(int32_t Level, double CenterLat, double CenterLong, float Height, float Width) {
  level_ = Level;
  height_ = Height;
  width_ = Width;
  SetCentre(CenterLat, CenterLong);
}

double MapOrtho::Xu(double lat, double lng) const {
  const double phi = lat * kRad, lambda = lng * kRad;
  return std::cos(phi) * std::sin(lambda - lambda0_);
}

double MapOrtho::Yu(double lat, double lng) const {
  const double phi = lat * kRad, lambda = lng * kRad;
  return cosPhi0_ * std::sin(phi) - sinPhi0_ * std::cos(phi) * std::cos(lambda - lambda0_);
}

float MapOrtho::LocXTwips(double Lat, double Lng) const {
  const double r = Span(level_);
  return static_cast<float>(width_ / 2.0 + width_ * Xu(Lat, Lng) / r);
}

float MapOrtho::LocYTwips(double Lat, double Lng) const {
  const double r = Span(level_);
  return static_cast<float>(height_ / 2.0 - height_ * Aspect() * (r + 1) * Yu(Lat, Lng) / r);
}

// Must give the same as LocXTwips and LocYTwips, so a change to the formula belongs in all three.
void MapOrtho::LocTwips(double Lat, double Lng, float& X, float& Y) const {
  // Xu's and Yu's expressions as they stand, over the same sines and cosines.
  const double phi = Lat * kRad, lambda = Lng * kRad;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double xu = cosPhi * std::sin(lambda - lambda0_);
  const double yu = cosPhi0_ * sinPhi - sinPhi0_ * cosPhi * std::cos(lambda - lambda0_);
  const double r = Span(level_);
  X = static_cast<float>(width_ / 2.0 + width_ * xu / r);
  Y = static_cast<float>(height_ / 2.0 - height_ * Aspect() * (r + 1) * yu / r);
}

MapOrtho::Geo MapOrtho::Inverse(float x, float y, bool aspect) const {
  const double r = Span(level_);
  const double xu = Divide(x - width_ / 2.0, width_) * r;
  const double yu = Divide(Divide(height_ / 2.0 - y, height_) * r, (r + 1) * (aspect ? Aspect() : 1.0));
  // The centre itself is answered here, because rho would be 0 and the latitude formula divides by
  // it.
  if (xu == 0 && yu == 0) return {static_cast<float>(centerLat_), static_cast<float>(centerLong_)};
  const double rho = std::sqrt(xu * xu + yu * yu);
  // The angle from the centre. A point more than one radius away is off the globe and raises an
  // error.
  const double c = Checked(ArcSin(rho));
  const double phi = Checked(ArcSin(std::cos(c) * sinPhi0_ + yu * std::sin(c) * cosPhi0_ / rho));
  const double lambda =
      lambda0_ + std::atan(Divide(xu * std::sin(c), rho * cosPhi0_ * std::cos(c) - yu * sinPhi0_ * std::sin(c)));
  return {static_cast<float>(phi / kRad), static_cast<float>(Checked(lambda) / kRad)};
}

float MapOrtho::LatDegs(float X, float Y) const { return Inverse(X, Y, true).lat; }
float MapOrtho::LngDegs(float X, float Y) const { return Inverse(X, Y, true).lng; }

double MapOrtho::SizeDegLat(float Twips) const {
  // Measures half the length from the centre and doubles it, so the result holds for the middle of
  // the picture. The aspect is left out.
  return 2 * std::fabs(centerLat_ - Inverse(width_ / 2, height_ / 2 + Twips / 2, false).lat);
}

double MapOrtho::SizeDegLng(float Twips) const {
  return 1.55 * std::fabs(centerLong_ - Inverse(width_ / 2 + Twips / 2, height_ / 2, false).lng);
}

// A degree is 1000 twips at level 0 and doubles with each level: half a degree at level 3 is 4000.
float MapOrtho::SizeTwips(double Degrees) const { return static_cast<float>(Degrees * 1000 * std::ldexp(1.0, level_)); }

// Finds the highest level at which both corners lie on the picture, trying from Highest down with
// the centre between them. Height and width are fitted apart and the lower level wins: 6 and 4
// give 4. If none fits, the result is Lowest - 1.
int32_t MapOrtho::ScaleToSize(double Lat1, double Lng1, double Lat2, double Lng2, int32_t Lowest, int32_t Highest) {
  const int32_t level = level_;
  const double lat = centerLat_, lng = centerLong_;
  SetCentre(std::min(Lat1, Lat2) + std::fabs(Lat1 - Lat2) / 2, std::min(Lng1, Lng2) + std::fabs(Lng1 - Lng2) / 2);
  auto fit = [&](auto pos, float size) {
    if (Highest < Lowest) return Highest;
    for (int32_t z = Highest; z >= Lowest; --z) {
      // The position functions read level_, so each trial has to set it.
      level_ = z;
      const float a = pos(Lat1, Lng1), b = pos(Lat2, Lng2);
      if (a >= 0 && a <= size && b >= 0 && b <= size) return z;
    }
    return Lowest - 1;
  };
  int32_t zy = 0, zx = 0;
  try {
    zy = fit([&](double la, double lo) { return LocYTwips(la, lo); }, height_);
    zx = fit([&](double la, double lo) { return LocXTwips(la, lo); }, width_);
  } catch (const Error&) {
    // Put back before the error goes on, or the map would keep the level and centre of a trial.
    level_ = level;
    SetCentre(lat, lng);
    throw;
  }
  level_ = level;
  SetCentre(lat, lng);
  return std::min(zy, zx);
}

}  // namespace qor::stavelin
