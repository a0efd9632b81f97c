/*
 * Sets up the "board" control kind and answers its requests from the data folder. Kind describes
 * the control and how it is located and started; Serve adds two intercepts to a host, one that
 * draws maps and one that applies updates to a day store. An intercept that returns true has
 * answered the request, and false leaves it to the host's other answers. The store is shared by
 * the lambdas the host holds, so updates and later table reads meet the same data.
 */
#include "Host/HostLib/Controls/StavelinHost.h"

#include <memory>

#include "Host/HostLib/Controls/Board.h"
#include "Host/HostLib/StandIns/DayStore.h"
#include "Host/HostLib/StandIns/ErrorAnswer.h"
#include "Host/HostLib/StandIns/MapPicture.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Error.h"

namespace qor::host {

const ControlKind& StavelinHost::Kind() {
  static const ControlKind kind = [] {
    ControlKind k{"board",
                  "StavelinCtl",
                  stavelin::IStavelin::ClassName,
                  [](const com::Object& o) -> std::shared_ptr<kit::HostedControl> { return o.As<stavelin::IStavelin>(); },
                  kBoardWidthPx,
                  kBoardHeightPx,
                  "ResultXML",
                  "GetCurrentTime",
                  "CurrentTimeXML"};
    k.Locate = [](ControlHost& host, const std::string& kind, const std::string& key,
                  int32_t minute) -> std::optional<std::pair<int, int>> {
      const auto p = host.Object().As<stavelin::IStavelin>()->Locate(kind, key, minute);
      if (!p) return std::nullopt;
      return std::make_pair(p->X, p->Y);
    };
    // Serve comes first, so that requests raised during ResetControl already find the intercepts
    // in place.
    k.Start = [](ControlHost& host) {
      Serve(host);
      host.Control().ResetControl();
    };
    return k;
  }();
  return kind;
}

// Serves the host but does not start the control. Running Kind's Start on this host too would add
// the intercepts a second time. The board pointer owns nothing and relies on host_ keeping the
// object.
StavelinHost::StavelinHost(const std::string& dataFolder)
    : host_(Kind(), dataFolder), board_(host_.Object().As<stavelin::IStavelin>().get()) {
  Serve(host_);
}

void StavelinHost::Serve(ControlHost& host) {
  ServeMaps(host);
  ServeDay(host);
}

void StavelinHost::ServeMaps(ControlHost& host) {
  host.AddIntercept([](const LoggedRequest& request, kit::RequestRecord& record) {
    if (request.Event != "RetrieveMap") return false;
    MapRequest map;
    map.CenterLat = Val(record.Text("MapCenterLat"));
    map.CenterLong = Val(record.Text("MapCenterLong"));
    map.DegWidth = Val(record.Text("MapDegWidth"));
    map.DegHeight = Val(record.Text("MapDegHeight"));
    // The cast drops any fraction: 640.9 becomes 640 pixels.
    map.PixelWidth = static_cast<int32_t>(Val(record.Text("MapPixelWidth")));
    map.PixelHeight = static_cast<int32_t>(Val(record.Text("MapPixelHeight")));
    record.SetBytes("ResultBinary", MapPicture::Draw(map));
    return true;
  });
}

void StavelinHost::ServeDay(ControlHost& host) {
  std::shared_ptr<DayStore> store = DayStore::InTemporaryFolder(host.Answers().Folder());
  // The table is read inside the lambda, not here, so an answer can include updates applied since
  // the start. Kinds the store does not keep stay with the folder.
  for (const std::string kind : {"GetWorkOrders", "GetUsers"})
    if (store->Keeps(kind)) host.Answers().Serve(kind, kind + ".xml as kept", [store, kind] { return store->Table(kind); });
  ControlHost* served = &host;
  host.AddIntercept([served, store](const LoggedRequest& request, kit::RequestRecord& record) {
    try {
      store->Apply(request.Event, request.Fields);
    } catch (const Error& e) {
      // A refused update is answered with the error as XML, and the exception goes no further. The
      // log entry is marked only when Answering finds one.
      record.SetText("ResultXML", ErrorAnswer(e.Number(), e.Description()));
      if (LoggedRequest* logged = served->Answering(request)) ControlHost::NoteError(*logged, e);
      return true;
    }
    // Taken, or not an update: the folder answers it as it always has.
    return false;
  });
}

}  // namespace qor::host
