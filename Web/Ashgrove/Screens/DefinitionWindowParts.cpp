/*
 * Does the work common to both windows on whatever controls, tables or forms the caller passes in.
 * The functions do not call one another, and the only thing kept between calls is the constant
 * field list. Look-ups and control captions run inside TryStep, so one that fails leaves the
 * others to go on.
 */
#include "Web/Ashgrove/Screens/DefinitionWindowParts.h"

#include "Framework/QorUtility/QorTranslator.h"
#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebRow.h"
#include "Framework/QorWebData/QorWebRows.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/Frame.h"
#include "Platform/Forms/Label.h"
#include "Platform/Forms/TextBox.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor::ashgrove::DefinitionWindowParts {

// The order is the layout from top to bottom, not the index: the second line has field 11. Use the
// field member to index txtWS, and test it first, because the plant-area and routing-area lines
// carry negative values.
const std::vector<WorkSiteLine>& WorkSiteLines() {
  static const std::vector<WorkSiteLine> lines = {
      {-1, "WorkSite", "", 0},           {11, "PlantAreaType", "", 0},      {0, "Address", "StreetAddress", 100},
      {1, "City", "City", 20},           {2, "State", "State", 20},         {3, "Zip", "Zip", 10},
      {4, "Latitude", "Latitude", 0},    {5, "Longitude", "Longitude", 0},  {-2, "RoutingArea", "RoutingAreaCode", 0},
      {6, "Directions", "Directions", 100}, {7, "Info1", "WorkSiteInfo1", 255}, {8, "Info2", "WorkSiteInfo2", 255},
      {9, "Info3", "WorkSiteInfo3", 255},   {10, "Info4", "WorkSiteInfo4", 255}};
  return lines;
}

void UpdateLocationMarks(const forms::TextBox& zip, const forms::TextBox& lat, const forms::TextBox& lon,
                         forms::Label& zipMark, forms::Label& latMark, forms::Label& lonMark) {
  // Only emptiness counts, so a coordinate of "0" is given.
  const bool z = !zip.Text().empty(), a = !lat.Text().empty(), o = !lon.Text().empty();
  bool showZip = true, showCoordinates = true;
  // With no zip and only a latitude, a is true and o false, so all three marks stay.
  if ((!z && (!a || !o)) || (z && a && o)) {
    // neither suffices yet, or everything is given: all three marks
  } else if (a && o) {
    showZip = false;
  } else {
    // Only a zip with at most one coordinate gets here; a lone latitude beside it loses its mark
    // too.
    showCoordinates = false;
  }
  zipMark.SetCaption(showZip ? "*" : "");
  latMark.SetCaption(showCoordinates ? "*" : "");
  lonMark.SetCaption(showCoordinates ? "*" : "");
}

std::string GetPlantAreaTypeText(QorWebData* md, const std::string& PlantAreaCode) {
  std::string type, desc;
  if (!md) return " - ";
  TryStep([&] {
    auto found = md->Table(Variant("PlantArea"))->Find("Code", PlantAreaCode);
    if (found->Count() > 0) type = found->Row(1)->Field(Variant("PlantAreaType"));
  });
  // A step of its own, so a failure here keeps the type found above: "DROP" without a description
  // gives "DROP - ".
  TryStep([&] {
    auto found = md->Table(Variant("PlantAreaType"))->Find("Code", type);
    if (found->Count() > 0) desc = found->Row(1)->Field(Variant("Desc"));
  });
  return type + " - " + desc;
}

gfx::Picture WirePicture() {
  // Fills the background and is then named to FromSurface as the key, so neither pen nor brush may
  // use this colour.
  const gfx::Color key = gfx::RGB(255, 0, 255);
  gfx::Surface s(16, 16, key);
  gfx::DeviceContext dc(s);
  dc.SelectPen(gfx::Pen::Solid(gfx::RGB(64, 64, 64), 2));
  const gfx::Point cable[] = {{2, 13}, {5, 7}, {9, 10}, {13, 3}};
  dc.Polyline(cable);
  dc.SelectBrush(gfx::Brush::Solid(gfx::RGB(200, 120, 0)));
  // The box is centred on (13, 3), the cable's last point, so the dot sits on its end.
  dc.Ellipse({11, 1, 15, 5});
  return gfx::Picture::FromSurface(s, key);
}

void ApplyTranslations(forms::Form& form, const std::shared_ptr<const QorTranslator>& translator) {
  // Without a translator the phrase code itself becomes the caption.
  auto text = [&translator](const std::string& code) { return translator ? translator->Translate(code, "") : code; };
  for (forms::Control* c : form.AllControls()) {
    const std::string tag = c->Tag();
    // Untagged controls keep their captions, as do tagged ones of kinds not tested below.
    if (tag.empty()) continue;
    if (auto* label = dynamic_cast<forms::Label*>(c)) {
      TryStep([&] { label->SetCaption(text(tag)); });
    } else if (auto* frame = dynamic_cast<forms::Frame*>(c)) {
      TryStep([&] { frame->SetCaption(text(tag)); });
    } else if (auto* button = dynamic_cast<forms::CommandButton*>(c)) {
      TryStep([&] { button->SetCaption(text(tag)); });
    }
  }
  const std::string own = form.Tag();
  if (!own.empty()) form.SetCaption(text(own));
}

}  // namespace qor::ashgrove::DefinitionWindowParts
