#include "Host/HostLib/LiveSession/LiveSession.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "Host/HostLib/Controls/ControlHost.h"
#include "Host/HostLib/Script/ScriptTargets.h"
#include "Host/Live/Json.h"
#include "Platform/Forms/FormConstants.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Runtime/Base64.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/System/DocumentOpener.h"

namespace qor::host {
namespace {

namespace Json = live::Json;

// The CSS cursor of each of the platform's pointers (vbDefault .. vbSizeAll).
const char* CursorCss(int pointer) {
  static const char* const kCursors[] = {
      "default",      // vbDefault
      "default",      // vbArrow
      "crosshair",    // vbCrosshair
      "text",         // vbIbeam
      "default",      // vbIconPointer
      "move",         // vbSizePointer
      "nesw-resize",  // vbSizeNESW
      "ns-resize",    // vbSizeNS
      "nwse-resize",  // vbSizeNWSE
      "ew-resize",    // vbSizeWE
      "n-resize",     // vbUpArrow
      "wait",         // vbHourglass
      "no-drop",      // vbNoDrop
      "progress",     // vbArrowHourglass
      "help",         // vbArrowQuestion
      "move",         // vbSizeAll
  };
  return pointer >= 0 && pointer < static_cast<int>(std::size(kCursors)) ? kCursors[pointer] : "default";
}

// One window of a `windows` message.
std::string WindowText(const forms::LiveWindow& w) {
  return "{\"id\":" + std::to_string(w.Handle) + ",\"x\":" + std::to_string(w.Place.Left) +
         ",\"y\":" + std::to_string(w.Place.Top) + ",\"w\":" + std::to_string(w.Place.Width()) +
         ",\"h\":" + std::to_string(w.Place.Height()) + ",\"z\":" + std::to_string(w.Z) +
         ",\"caption\":" + Json::Quote(w.Caption) + ",\"modal\":" + (w.Modal ? "true" : "false") +
         ",\"active\":" + (w.Active ? "true" : "false") + "}";
}

// The page's list of the screen's windows, in front-to-back order as the screen gives them.
std::string WindowsMessage(const std::vector<forms::LiveWindow>& windows) {
  std::string list;
  for (const forms::LiveWindow& w : windows) {
    if (!list.empty()) list += ',';
    list += WindowText(w);
  }
  return "{\"t\":\"windows\",\"list\":[" + list + "]}";
}

void PutInt(std::string& out, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int s : {0, 8, 16, 24}) out += static_cast<char>((u >> s) & 0xFF);
}

bool ReadInt(const std::string& text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string Field(const std::map<std::string, std::string>& query, const std::string& name) {
  const auto it = query.find(name);
  return it == query.end() ? std::string() : it->second;
}

live::HttpAnswer NotFound(const std::string& why) { return {404, "text/plain; charset=utf-8", why + "\n", {}}; }

// What a page to view may do: show itself with its own styles and pictures, nothing more.
constexpr const char* kViewPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; img-src data:; base-uri 'none'; form-action 'none'";

// A page to view as served: the control escapes every text of its data, and the page is kept
// from running script or loading anything all the same (a policy of its own at the top of its
// head, which nothing before it can undo, beside the answer's own).
std::string ViewPage(const std::string& html) {
  static const std::string kPolicy = std::string("<meta http-equiv=\"Content-Security-Policy\" content=\"") + kViewPolicy + "\">";
  const size_t head = html.find("<head>");
  if (head == std::string::npos) return "<!DOCTYPE html><html><head>" + kPolicy + "</head>" + html + "</html>";
  std::string page = html;
  page.insert(head + 6, kPolicy);
  return page;
}

}  // namespace

LiveSession::LiveSession(ControlHost& host, const ControlKind& kind, live::LiveServer::Options options,
                         const std::string& logFile, int minWidth, int minHeight)
    : host_(host), kind_(kind), minWidth_(minWidth), minHeight_(minHeight) {
  log_.open(logFile, std::ios::binary | std::ios::trunc);
  if (!log_) Raise(err::PathFileAccessError, "LiveSession", "Cannot write " + logFile);
  for (const LoggedRequest& entry : host_.Log().Entries()) Logged(entry);
  host_.Logged = [this](const LoggedRequest& entry) { Logged(entry); };
  server_ = std::make_unique<live::LiveServer>(std::move(options), *this);
  forms::LiveScreen::Attach(this);
  desktopOpener_ = sys::DocumentOpener::Set([this](const std::string& file) { OfferView(file); });
  desktopKeeper_ = sys::DocumentOpener::SetKeeper([this](const std::string& file) { OfferDownload(file); });
}

LiveSession::~LiveSession() {
  sys::DocumentOpener::SetKeeper(std::move(desktopKeeper_));
  sys::DocumentOpener::Set(std::move(desktopOpener_));
  forms::LiveScreen::Attach(nullptr);
  host_.Logged = nullptr;
  server_.reset();
}

void LiveSession::Logged(const LoggedRequest& entry) {
  const bool status = entry.Event == "Status" || entry.Event == "status";
  const std::string text = status && !entry.Fields.empty() ? entry.Fields.front().Value : RequestLog::EntryText(entry);
  // requests.log holds every entry, progress texts too, as RequestLog::Text writes them.
  log_ << RequestLog::EntryText(entry);
  log_.flush();
  std::string message = std::string("{\"t\":\"") + (status ? "status" : "log") + "\",\"text\":" + Json::Quote(text) + "}";
  SendAll(message);
  history_.push_back(std::move(message));
}

void LiveSession::OfferDownload(const std::string& file) {
  downloads_.push_back(file);
  const std::string url = "/download/" + std::to_string(downloads_.size()) + "?token=" + server_->Token();
  std::string message = "{\"t\":\"download\",\"name\":" + Json::Quote(std::filesystem::path(file).filename().string()) +
                        ",\"url\":" + Json::Quote(url) + "}";
  SendAll(message);
  history_.push_back(std::move(message));
}

void LiveSession::OfferView(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) Raise(err::FileNotFound, "LiveSession", "Cannot read " + file);
  views_.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string url = "/view/" + std::to_string(views_.size()) + "?token=" + server_->Token();
  const std::string fields = "\"name\":" + Json::Quote(std::filesystem::path(file).filename().string()) +
                             ",\"url\":" + Json::Quote(url);
  SendAll("{\"t\":\"view\"," + fields + "}");
  // A page that joins later lists it without opening it again.
  history_.push_back("{\"t\":\"view\",\"earlier\":true," + fields + "}");
}

void LiveSession::ReportError(const std::string& text) {
  std::string message = "{\"t\":\"error\",\"text\":" + Json::Quote(text) + "}";
  SendAll(message);
  history_.push_back(std::move(message));
  // The handlings the error ended are answered too.
  turns_.AfterError();
}

void LiveSession::End(const std::string& reason) {
  Queue(0, "{\"t\":\"ended\",\"reason\":" + Json::Quote(reason) + "}");
  Flush();
}

void LiveSession::ScreenChanged(const forms::LiveScreen::Notice& notice) {
  if (!notice.Changes.empty() || !windowsSent_) SendWindows(notice.Windows);
  for (const auto& pixels : notice.Damage) {
    const auto it = std::find_if(notice.Windows.begin(), notice.Windows.end(),
                                 [&](const forms::LiveWindow& w) { return w.Handle == pixels.Handle; });
    if (it != notice.Windows.end()) SendPixels(*it, pixels.Area);
  }
  if (notice.PointerChanged) SendPointer(notice.Pointer);
  // The turn hands the turn's messages over; an input whose work still waits on the loop has
  // its turn later, and what changed goes now.
  if (!turns_.Changed()) Flush();
}

void LiveSession::SendAll(std::string message, bool binary) {
  // Only the pages that joined: a socket opens before its Connected reaches this loop, and what
  // it missed comes then, so a message sent to every open socket could reach a joining page
  // twice, the first time ahead of what came before it.
  for (auto it = inputs_.begin(); it != inputs_.end(); ++it)
    Queue(it->first, std::next(it) == inputs_.end() ? std::move(message) : message, binary);
}

void LiveSession::Queue(int connection, std::string message, bool binary) {
  outbox_.push_back({connection, std::move(message), binary});
  if (flushPosted_) return;
  flushPosted_ = true;
  EventLoop::Current().Post([this, alive = std::weak_ptr<bool>(alive_)] {
    if (alive.expired()) return;
    flushPosted_ = false;
    Flush();
  });
}

void LiveSession::Flush() {
  if (!outbox_.empty()) server_->Send(std::exchange(outbox_, {}));
}

void LiveSession::SendTurn() {
  // Each page counts its own messages: another page's input is no answer to its own.
  for (const auto& [connection, count] : inputs_)
    Queue(connection, "{\"t\":\"turn\",\"input\":" + std::to_string(count) + "}");
  Flush();
}

void LiveSession::SendWindows(const std::vector<forms::LiveWindow>& windows) {
  windowsSent_ = true;
  SendAll(WindowsMessage(windows));
  // The pixels of windows that are gone are not kept.
  for (auto it = backings_.begin(); it != backings_.end();) {
    const bool shown = std::any_of(windows.begin(), windows.end(), [&](const forms::LiveWindow& w) { return w.Handle == it->first; });
    it = shown ? std::next(it) : backings_.erase(it);
  }
}

void LiveSession::SendPixels(const forms::LiveWindow& window, const gfx::Rect& area, int connection) {
  const int w = std::max(1, window.Place.Width()), h = std::max(1, window.Place.Height());
  Backing& backing = backings_[window.Handle];
  if (!backing.Pixels || backing.Pixels->Width() != w || backing.Pixels->Height() != h)
    backing.Pixels = std::make_unique<gfx::Surface>(w, h);
  const gfx::Rect part = area.Intersect(gfx::Rect{0, 0, w, h});
  if (part.IsEmpty()) return;
  {
    gfx::DeviceContext dc(*backing.Pixels);
    forms::Render(*window.Window, dc, part);
  }
  std::string frame;
  PutInt(frame, window.Handle);
  PutInt(frame, part.Left);
  PutInt(frame, part.Top);
  frame += backing.Pixels->EncodePng(part);
  if (connection != 0) return Queue(connection, std::move(frame), true);
  SendAll(std::move(frame), true);
}

void LiveSession::SendPointer(const forms::InputRouter::ShownPointer& pointer) {
  if (pointer.MousePointer == forms::vbCustom && !pointer.Icon.IsEmpty())
    lastPointer_ = "{\"t\":\"cursor\",\"png\":\"" + EncodeBase64(pointer.Icon.EncodePng()) + "\",\"hx\":" +
                   std::to_string(pointer.HotSpot.X) + ",\"hy\":" + std::to_string(pointer.HotSpot.Y) + "}";
  else
    lastPointer_ = std::string("{\"t\":\"cursor\",\"css\":\"") + CursorCss(pointer.MousePointer) + "\"}";
  SendAll(lastPointer_);
}

// What a page that joins lacks, sent to it alone: the pages that were there have it all, and
// sending it again to every one of them would cost each socket every window whole, as often as
// a page joins or asks.
void LiveSession::SendWhole(int connection) {
  const std::vector<forms::LiveWindow> windows = forms::LiveScreen::Windows();
  // Through the turn's outbox, behind what was queued for the page before (its log).
  Queue(connection, WindowsMessage(windows));
  for (const forms::LiveWindow& w : windows) SendPixels(w, {0, 0, w.Place.Width(), w.Place.Height()}, connection);
  if (!lastPointer_.empty()) Queue(connection, lastPointer_);
  Queue(connection, "{\"t\":\"turn\",\"input\":" + std::to_string(inputs_[connection]) + "}");
  Flush();
}

void LiveSession::Connected(int connection) {
  inputs_[connection] = 0;
  // A page that joins sees the log so far and every window whole.
  for (const std::string& message : history_) Queue(connection, message);
  SendWhole(connection);
}

void LiveSession::Message(int connection, const live::LiveMessage& m) {
  using K = live::LiveMessage::Kind;
  const LiveTurns::Handling handling(turns_);
  ++inputs_[connection];
  if (m.What == K::Down || m.What == K::DoubleClick) {
    held_ |= m.Button;
    holder_ = connection;
  } else if (m.What == K::Up) {
    held_ &= ~m.Button;
  }
  switch (m.What) {
    case K::Size: Resize(m.X, m.Y); break;
    case K::Move: forms::LiveScreen::MouseMove(m.Button, m.Shift, m.X, m.Y); break;
    case K::Down: forms::LiveScreen::MouseDown(m.Button, m.Shift, m.X, m.Y); break;
    case K::Up: forms::LiveScreen::MouseUp(m.Button, m.Shift, m.X, m.Y); break;
    case K::DoubleClick: forms::LiveScreen::DoubleClick(m.Button, m.Shift, m.X, m.Y); break;
    case K::Wheel: forms::LiveScreen::Wheel(m.Delta, m.Shift, m.X, m.Y); break;
    case K::Leave: forms::LiveScreen::PointerLeft(); break;
    case K::KeyDown: forms::LiveScreen::KeyDown(m.Key, m.Shift); break;
    case K::KeyUp: forms::LiveScreen::KeyUp(m.Key, m.Shift); break;
    case K::Char: forms::LiveScreen::KeyPress(m.Key, m.Shift); break;
    case K::Refresh: SendWhole(connection); break;
  }
  // A message that changed nothing a person sees still ends a turn, so the page knows it was
  // handled: once the handling is over.
}

void LiveSession::Disconnected(int connection, const std::string& /*reason*/) {
  inputs_.erase(connection);
  // A page that went with a button held must not leave the board in a drag that nobody can
  // end: what it held is let go, a drag session cancelled rather than dropped.
  if (connection != holder_ || held_ == 0) return;
  held_ = 0;
  holder_ = 0;
  forms::LiveScreen::InputLost();
}

void LiveSession::Resize(int width, int height) {
  width = std::min(width, kMostWidth);
  height = std::min(height, kMostHeight);
  forms::LiveScreen::SetSize(width, height);
  forms::UserControl& window = host_.Control().Window();
  const int tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
  window.Move(0, 0, std::max(width, minWidth_) * tx, std::max(height, minHeight_) * ty);
}

void LiveSession::Get(const std::string& path, const std::map<std::string, std::string>& query,
                      std::function<void(live::HttpAnswer)> reply) {
  live::HttpAnswer answer;
  try {
    answer = Answer(path, query);
  } catch (const Error& e) {
    answer = {500, "text/plain; charset=utf-8", "error " + std::to_string(e.Number()) + ": " + e.Description() + "\n", {}};
  }
  reply(std::move(answer));
}

live::HttpAnswer LiveSession::Answer(const std::string& path, const std::map<std::string, std::string>& query) {
  int n = 0;
  if (path.starts_with("/download/") && ReadInt(path.substr(10), n)) {
    if (n < 1 || n > static_cast<int>(downloads_.size())) return NotFound("no such download");
    std::ifstream in(downloads_[n - 1], std::ios::binary);
    if (!in) return NotFound("the printout is gone");
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::filesystem::path file(downloads_[n - 1]);
    // Printouts are PDF; a file the person saved goes as its kind says.
    const std::string type = file.extension() == ".csv" || file.extension() == ".CSV" ? "text/csv; charset=utf-8"
                             : file.extension() == ".pdf"                            ? "application/pdf"
                                                                                     : "application/octet-stream";
    return {200, type, std::move(body), file.filename().string()};
  }
  if (path.starts_with("/view/") && ReadInt(path.substr(6), n)) {
    if (n < 1 || n > static_cast<int>(views_.size())) return NotFound("no such page");
    return {200, "text/html; charset=utf-8", ViewPage(views_[n - 1]), {}, std::string(kViewPolicy) + "; frame-ancestors 'none'"};
  }
  if (path.starts_with("/render/") && path.ends_with(".png") && ReadInt(path.substr(8, path.size() - 12), n)) {
    for (const forms::LiveWindow& w : forms::LiveScreen::Windows()) {
      if (w.Handle != n) continue;
      const gfx::Surface pixels = forms::Render(*w.Window);
      return {200, "image/png", pixels.EncodePng({0, 0, pixels.Width(), pixels.Height()}), {}};
    }
    return NotFound("no such window");
  }
  if (path == "/locate") {
    // A target as a played script names it ("route jmoreno 11:30", "control frmSelect cmdOK"),
    // found the way the play finds it, in pixels of the screen.
    std::vector<std::string> words{"locate"};
    std::istringstream in(Field(query, "target"));
    for (std::string word; in >> word;) words.push_back(word);
    ScriptTarget target;
    if (ScriptTargets::Parse(words, 1, target) + 1 != words.size())
      return {400, "text/plain; charset=utf-8", "not a target\n", {}};
    forms::Control& front = ScriptTargets::Front(host_.Control().Window());
    const ScriptTargets::Locator locate = [&](const std::string& what, const std::string& key, int32_t minute) {
      return kind_.Locate ? kind_.Locate(host_, what, key, minute) : std::nullopt;
    };
    std::pair<int, int> at;
    try {
      at = ScriptTargets::Point(host_.Control().Window(), target, locate);
    } catch (const Error& e) {
      return NotFound(e.Description());
    }
    const int tx = forms::Screen::TwipsPerPixelX(), ty = forms::Screen::TwipsPerPixelY();
    const int x = static_cast<int>(front.Left()) / tx + at.first, y = static_cast<int>(front.Top()) / ty + at.second;
    return {200, "application/json", "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}", {}};
  }
  return NotFound("not found");
}

}  // namespace qor::host
