#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Forms/Driver.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/PopupMenuDriver.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/Picture.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/TextFile.h"
#include "Platform/Runtime/Variant.h"
#include "testing/QorTesting.h"
#include "Web/ControlKit/RecordField.h"
#include "Web/Stavelin/Common/frmError.h"
#include "Web/Stavelin/DispatchActions/WOFSRMenus.h"
#include "Web/Stavelin/GanttBoard/GantScheds.h"
#include "Web/Stavelin/MapView/IMapProjection.h"
#include "Web/Stavelin/MapView/MapCtl.h"
#include "Web/Stavelin/Model/Break.h"
#include "Web/Stavelin/Model/FSR.h"
#include "Web/Stavelin/Model/FSRList.h"
#include "Web/Stavelin/Model/Workorder.h"
#include "Web/Stavelin/Shell/tests/BoardTesting.h"

namespace qor::stavelin::test {
namespace {

using forms::Driver;
using forms::PopupMenuDriver;
using forms::UserInput;

// The bytes as the host hands them over: a byte array.
Variant Bytes(const std::string& bytes) { return kit::ByteArrayOf(bytes); }

std::string PngOf(int w, int h) {
  qor::test::TempFolder dir;
  gfx::Surface s(w, h, gfx::RGB(10, 120, 30));
  gfx::Picture::FromSurface(s).SavePng(dir / "p.png");
  return TextFile::ReadAllBytes(dir / "p.png");
}

class MapRequestsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    AnswerSampleDay();
    Driver::OnForm<frmError>("frmError", [this](frmError& d) {
      errors.push_back(d.lblErrLoc.Caption());
      UserInput::Click(d.cmdCont);
    });
    board->ResetControl();
    ASSERT_TRUE(board->IsStarted());
    host->log.clear();
  }
  // The map's request as it raises it, with the picture it holds.
  gfx::Picture Ask(gfx::Picture picture) {
    board->MapCtl1().MapImageRequest.Raise(41.5, -70.25, 0.4, 0.3, 600, 450, 8, 1, picture);
    return picture;
  }
  std::vector<std::string> errors;
};

TEST_F(MapRequestsTest, TheMapsPictureRequestCarriesItsViewAndKeepsThePictureWithoutAUsableAnswer) {
  gfx::Surface old(7, 5, gfx::RGB(1, 2, 3));
  const gfx::Picture before = gfx::Picture::FromSurface(old);
  const std::string png = PngOf(12, 9);
  struct Case {
    const char* what;
    Variant binary;
    std::string xml;
    int width;  // of the picture after the request
    bool status, error;
  };
  const Case cases[] = {
      {"a PNG", Bytes(png), "", 12, false, false},
      {"nothing", Variant(), "", 7, false, false},
      {"no byte array", Variant(std::string("not bytes")), "", 7, false, false},
      {"bytes of no picture", Bytes("GIF89a but not really"), "", 7, true, false},
      {"an icon", Bytes(std::string("\0\0\1\0", 4) + png.substr(4)), "", 7, true, false},
      {"an error table", Variant(),
       "<WebData><WebTable><Name>Error</Name><Head>ErrorNumber,ErrorDescription</Head>"
       "<Rows><Row>17,No map</Row></Rows></WebTable></WebData>",
       7, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->log.clear();
    errors.clear();
    host->Fill("RetrieveMap", [&](SVParams& p) {
      p.ResultBinary = c.binary;
      p.ResultXML = c.xml;
    });
    const gfx::Picture after = Ask(before);
    EXPECT_EQ(after.WidthPixels(), c.width);
    ASSERT_EQ(host->Of("RetrieveMap").size(), 1u);
    const SVParams p = host->Of("RetrieveMap")[0].params;
    EXPECT_DOUBLE_EQ(p.MapCenterLat, 41.5);
    EXPECT_DOUBLE_EQ(p.MapCenterLong, -70.25);
    EXPECT_DOUBLE_EQ(p.MapDegWidth, 0.4);
    EXPECT_DOUBLE_EQ(p.MapDegHeight, 0.3);
    EXPECT_EQ(p.MapPixelWidth, 600);
    EXPECT_EQ(p.MapPixelHeight, 450);
    EXPECT_EQ(p.MapUseProjection, 8);
    EXPECT_EQ(p.MapPanRange, 1);
    EXPECT_EQ(!host->Of("Status").empty(), c.status);
    EXPECT_EQ(errors, c.error ? std::vector<std::string>{"RetrieveMap"} : std::vector<std::string>{});
  }
  // The map's status texts reach the host unchanged.
  host->log.clear();
  board->MapCtl1().StatusText.Raise("Lat: 1.000000, Long: 2.000000");
  ASSERT_EQ(host->Of("Status").size(), 1u);
  EXPECT_EQ(host->Of("Status")[0].status, "Lat: 1.000000, Long: 2.000000");
}

TEST_F(MapRequestsTest, DetailsOfAnOrderAndOfATechnicianCarryTheDayInTheirOwnForms) {
  std::shared_ptr<FSR> tech = board->FSRs()->Find("jmoreno");
  board->GantScheds1().FSRInfoRequested.Raise(tech);
  RouteEntityRef order = board->FindWorkOrder("WO-0003", "VCN");
  board->Menus()->EntityInfoRequested.Raise(order);
  RouteEntityRef pause = std::make_shared<Break>();
  board->Menus()->EntityInfoRequested.Raise(pause);
  ASSERT_EQ(host->Of("FSRInfo").size(), 1u);
  EXPECT_EQ(host->Of("FSRInfo")[0].params.UniqueID, "10408");
  EXPECT_EQ(host->Of("FSRInfo")[0].params.WorkDate, "3/18/2025");
  ASSERT_EQ(host->Of("WorkOrderInfo").size(), 1u) << "a break asks nothing";
  EXPECT_EQ(host->Of("WorkOrderInfo")[0].params.WorkDate, "2025-03-18");
  // The pool board's own details request goes the same way.
  board->PoolScheds1().EntityInfoRequested.Raise(order);
  ASSERT_EQ(host->Of("WorkOrderInfo").size(), 2u);
  EXPECT_EQ(host->Of("WorkOrderInfo")[1].params.UniqueID, host->Of("WorkOrderInfo")[0].params.UniqueID);
}

TEST_F(MapRequestsTest, RightClicksOnTheMapOpenTheBoardsMenus) {
  MapCtl& map = board->MapCtl1();
  map.SetVisible(true);
  board->Move(0, 0, 1024 * 15, 640 * 15);
  map.Move(0, 0, 12000, 8000);
  map.SetZoomLevel(7);
  map.CenterMap();
  std::shared_ptr<FSR> tech = board->FSRs()->Find("jmoreno");
  ASSERT_NE(tech->LastLatitude(), 0);
  RouteEntityRef job;
  for (RouteEntityRef e = tech->First(); e && !job; e = e->RouteNext())
    if (e->EntityID() == reWorkOrder && e->Latitude() != 0) job = e;
  ASSERT_TRUE(job);
  map.ClearSelectedFSRs();
  map.AddSelectedFSR(tech);
  map.Refresh();
  auto click = [&](double lat, double lng) {
    const float x = map.Projection().LocXTwips(lat, lng), y = map.Projection().LocYTwips(lat, lng);
    UserInput::MouseDown(map.picMap, forms::vbRightButton, 0, x, y);
    UserInput::MouseUp(map.picMap, forms::vbRightButton, 0, x, y);
  };
  PopupMenuDriver::QueueDismiss();
  click(job->Latitude(), job->Longitude());
  // The technician's marker, with the jobs and depots off (they lie on top).
  map.ClearSelectedFSRs();
  map.grbOval(1).Setselected(false);
  map.grbOval(2).Setselected(false);
  PopupMenuDriver::QueueDismiss();
  click(tech->LastLatitude(), tech->LastLongitude());
  ASSERT_EQ(PopupMenuDriver::Records().size(), 2u);
  EXPECT_EQ(PopupMenuDriver::Records()[0].menu, "mnuWOMenu");
  EXPECT_EQ(PopupMenuDriver::Records()[1].menu, "mnuFSRMenu");
  ASSERT_TRUE(map.MenuOrders());
}

}  // namespace
}  // namespace qor::stavelin::test
