#pragma once
// LiveSession: one control shown on the live page (docs/LivePage.md). It listens to the live
// screen and turns each turn's notice into what the page draws: the list of windows, the
// changed rectangles of each as PNG pictures (drawn on the one paint path, Render, into a
// copy of the window's pixels kept here), the pointer, and the end of the turn. It serves the
// page's messages as a person's input through the live screen (and so the input routing), the
// request log and the host's Status texts as they come (appending each to requests.log), the
// printouts as downloads, the pages the control opens as new tabs, and the tests' look-ups (a
// window's own Render, a located target).

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/HostLib/Common/RequestLog.h"
#include "Host/HostLib/Controls/ControlKind.h"
#include "Host/HostLib/LiveSession/LiveTurns.h"
#include "Host/Live/LiveServer.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Gfx/Surface.h"

namespace qor::host {

class ControlHost;

class LiveSession : public forms::LiveScreen::Listener, public live::LiveServer::Handler {
 public:
  // The largest screen a page gets: 4K UHD. A display of more pixels is shown scaled, so a
  // browser gives no page more CSS pixels than that; every pixel more costs each copy of the
  // control's window four bytes (the board's worker takes about 160 MB at this size, 520 MB at
  // 7680 x 4320). A page that asks for more gets this much, from its top-left corner.
  static constexpr int kMostWidth = 3840, kMostHeight = 2160;

  // Serves host's control on a server made with options, appending the log to logFile (made
  // anew). The server's errors (an address that cannot be listened on) reach the caller; error
  // 75 when logFile cannot be written. The hosted control's window follows the page's size,
  // never below minWidth x minHeight pixels; the screen is never larger than kMostWidth x
  // kMostHeight, whatever size a page asks for.
  LiveSession(ControlHost& host, const ControlKind& kind, live::LiveServer::Options options, const std::string& logFile,
              int minWidth, int minHeight);
  // Stops telling the page: the live screen is let go before the server closes its sockets.
  ~LiveSession() override;
  LiveSession(const LiveSession&) = delete;
  LiveSession& operator=(const LiveSession&) = delete;

  // The page's address with its token.
  std::string Url() const { return server_->Url(); }
  live::LiveServer& Server() { return *server_; }

  // A printout was written, or a file the person saved (sys::DocumentOpener::Saved, heard while
  // the session stands): the page is offered it as download N.
  void OfferDownload(const std::string& file);
  // A page the control gave the desktop to show (sys::DocumentOpener, which the session takes
  // over while it stands): its text as it is now is served as /view/N, and the page opens it
  // in a new tab. Error 53 when the file cannot be read.
  void OfferView(const std::string& file);
  // An error the host's loop met, shown on the page and left to the caller to print; the
  // inputs it cut short get their turn.
  void ReportError(const std::string& text);
  // Tells every page that the session is over.
  void End(const std::string& reason);

  // The pages' messages handled so far.
  int64_t InputCount() const { return turns_.Input(); }

  // forms::LiveScreen::Listener
  void ScreenChanged(const forms::LiveScreen::Notice& notice) override;
  // live::LiveServer::Handler
  void Connected(int connection) override;
  void Message(int connection, const live::LiveMessage& message) override;
  void Disconnected(int connection, const std::string& reason) override;
  void Get(const std::string& path, const std::map<std::string, std::string>& query,
           std::function<void(live::HttpAnswer)> reply) override;

 private:
  // The copy of one window's pixels that its changed areas are drawn into and sent from.
  struct Backing {
    std::unique_ptr<gfx::Surface> Pixels;
  };
  void Logged(const LoggedRequest& entry);
  void SendWindows(const std::vector<forms::LiveWindow>& windows);
  // A window's changed area to every page that joined (connection 0), or to one.
  void SendPixels(const forms::LiveWindow& window, const gfx::Rect& area, int connection = 0);
  void SendPointer(const forms::InputRouter::ShownPointer& pointer);
  // Every window whole, the pointer and a turn, to one page (one that joined, or asked).
  void SendWhole(int connection);
  // A text (or binary) message to every page that joined.
  void SendAll(std::string message, bool binary = false);
  // A message for one page, kept until Flush: what one turn sends goes to the server's thread
  // at once (a flush is posted for what comes between turns).
  void Queue(int connection, std::string message, bool binary = false);
  void Flush();
  // The end of a turn: the page's messages handled so far (turns_ says when).
  void SendTurn();
  void Resize(int width, int height);
  live::HttpAnswer Answer(const std::string& path, const std::map<std::string, std::string>& query);

  ControlHost& host_;
  ControlKind kind_;
  int minWidth_, minHeight_;
  std::ofstream log_;
  std::vector<std::string> history_;  // the log and status messages so far, for a page that joins
  std::vector<std::string> downloads_;
  std::vector<std::string> views_;  // the pages offered to view, as they were then
  std::function<void(const std::string&)> desktopOpener_;  // the opener before the session's
  std::function<void(const std::string&)> desktopKeeper_;  // the keeper of saved files before it
  std::map<forms::HWnd, Backing> backings_;
  bool windowsSent_ = false;  // the windows' list went out once
  std::string lastPointer_;  // the last cursor message
  std::map<int, int64_t> inputs_;  // each page's messages handled so far: what its turns report
  int held_ = 0;    // the buttons a page holds down
  int holder_ = 0;  // that page's socket
  std::vector<live::LiveServer::Outgoing> outbox_;  // queued, not yet handed to the server
  bool flushPosted_ = false;
  // When each turn goes; the session's posted flush is no input's work.
  LiveTurns turns_{[this] { SendTurn(); }, [this] { return flushPosted_ ? size_t{1} : size_t{0}; },
                   [] { return forms::Driver::PersonWaits(); }};
  std::unique_ptr<live::LiveServer> server_;
  // Work posted for later asks this whether the session still stands.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qor::host
