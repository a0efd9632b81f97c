#pragma once
// The work-site editor's fixture: small master tables (four plant-area types with "HE" and
// "ND", the areas #, A, B below A, and C, a work site for B, two routing areas), a
// controller over them, and every change request it raises.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Framework/QorWebData/QorWebData.h"
#include "Framework/QorWebData/QorWebTable.h"
#include "Web/Ashgrove/Screens/cDefinitions.h"
#include "testing/HeadlessUi.h"

namespace qor::ashgrove::test {

struct ChangeRequest {
  std::string buid, table, xml, action, version;
};

inline std::shared_ptr<QorWebData> DefinitionTables() {
  auto md = std::make_shared<QorWebData>();
  auto types = md->AddTable("PlantAreaType", "Code,Desc,AllowChildren");
  for (const char* r : {"HE,Head end,1", "ND,Node,1", "BLD,Building,1", "LEAF,Leaf,0"})
    types->AddRowQuick(std::string(r));
  auto areas = md->AddTable("PlantArea", "Code,Desc,PlantAreaType,Predecessor");
  for (const char* r : {"#,Top,HE,#", "A,Alpha,BLD,#", "B,Beta,LEAF,A", "C,Gamma,ND,#"})
    areas->AddRowQuick(std::string(r));
  auto sites = md->AddTable("WorkSite",
                            "PlantArea,PlantAreaDesc,PlantAreaType,StreetAddress,City,State,Zip,Latitude,Longitude,"
                            "Directions,WorkSiteInfo1,WorkSiteInfo2,WorkSiteInfo3,WorkSiteInfo4,RoutingAreaCode,"
                            "RoutingAreaCodeDesc,Created");
  sites->AddRowQuick(std::string("B,Beta,LEAF,1 Main St,Springfield,IL,62701,39.8,-89.6,Back door,i1,i2,i3,i4,R2,South,2026-01-05"));
  auto routing = md->AddTable("RoutingArea", "Code,Desc");
  for (const char* r : {"R1,North", "R2,South"}) routing->AddRowQuick(std::string(r));
  return md;
}

class DefinitionsTest : public qor::test::HeadlessUiTest {
 protected:
  DefinitionsTest() {
    md = DefinitionTables();
    defs = std::make_unique<cDefinitions>();
    defs->Initialize(md, nullptr, DialogOwner{});
    defs->PutMasterData.Connect([this](const std::string& b, const std::string& t, const std::string& x,
                                       const std::string& a, const std::string& v) {
      sent.push_back({b, t, x, a, v});
    });
    defs->WSSelected.Connect([this](const std::string& ws) { selected.push_back(ws); });
  }
  ~DefinitionsTest() override { defs.reset(); }

  std::shared_ptr<QorWebData> md;
  std::unique_ptr<cDefinitions> defs;
  std::vector<ChangeRequest> sent;
  std::vector<std::string> selected;
};

}  // namespace qor::ashgrove::test
