// One step of a drag over the live board, and a click on a technician's row: the dispatch board
// on the sample day (40 technicians) served on the live page, and a page's socket on loopback
// that presses on a pool order and moves the pointer over the chart in steps (--steps=N, 60 by
// default), then cancels the drag with Escape, --rounds=N times (5); then clicks the rows of
// technicians in turn, --rounds times over. The work is one input, from the message's arrival
// at the server's socket to the last byte written of what it changed (the turn's end, after
// its rectangles; for a click, from the press's arrival to the end of what the press and the
// release changed); the reference is the bare repaint of the same windows' same rectangles
// into memory (Render) plus their PNG encoding, run on the board's thread right after each
// input, in the state it left. Both sides' pictures are checked equal, byte for byte (a
// picture that differs is named on stderr). An input's changes may come in more than one turn:
// it ends with the last frame written before a quiet spell of 15 ms. A frame written after one
// of the board's timers began a tick (the mail icon blinks every 750 ms) is the timer's, and
// is left out with what follows it: counted in, the blink's turn and the idle time before it
// were the slowest steps. Only steps that sent pixels are compared: over a place that refuses
// the drop the picture is hidden and a step changes nothing (its only work is the turn's
// message, and the bare side would be nothing at all); those are counted and their median
// printed apart. It prints the median and the 99th percentile of each side and the bytes sent
// per input; the goals are the drag step's median ratio of at most 1.5 and 99th-percentile
// ratio of at most 3, and the click's median ratio of at most 1.5.
//
// The drag's start is a further goal: the first move with the button held, which starts the
// session, from its arrival to the last byte of what it changed, the worst of the rounds. The
// page must see the order picked up on that move, not at the next move or an unrelated repaint;
// its bound of 150 ms stands far above the few milliseconds it takes so a loaded machine meets it.

#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Host/HostLib/Controls/ControlHost.h"
#include "Host/HostLib/Controls/StavelinHost.h"
#include "Host/HostLib/LiveSession/LiveSession.h"
#include "Host/HostLib/Script/ScriptTargets.h"
#include "Platform/Forms/CommandButton.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Forms/Form.h"
#include "Platform/Forms/LiveScreen.h"
#include "Platform/Forms/Screen.h"
#include "Platform/Forms/Snapshot.h"
#include "Platform/Forms/UserControl.h"
#include "Platform/Forms/UserInput.h"
#include "Platform/Gfx/DeviceContext.h"
#include "Platform/Gfx/Surface.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/System/Folders.h"
#include "bench/AlternatingRounds.h"
#include "bench/Goal.h"
#include "testing/QorFixtures.h"

namespace {

using namespace qor;
using Clock_ = std::chrono::steady_clock;
namespace beast = boost::beast;
namespace ws = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// The frames the server wrote and the messages it read, in order, as its hooks saw them, each
// with the count of the board's timer ticks begun by then.
struct Wire {
  struct Event {
    Clock_::time_point at;
    uint64_t ticks = 0;
  };
  std::mutex m;
  std::vector<Event> arrived;
  std::vector<Event> written;
};

// One rectangle the page was sent: its window, place and picture, and the frame that held it.
struct Sent {
  int32_t window = 0, x = 0, y = 0;
  std::string png;
  size_t frame = 0;
};

// What one input (a step of the drag, a click) changed: the rectangles the page got for it and
// the seconds from its arrival to the last byte of them.
struct Answer {
  std::vector<Sent> rects;
  double seconds = 0;
  size_t bytes = 0;
  bool timerCame = false;  // a timer's repaint came while it was read: its frames left out
};

// The rows clicked: technicians of the sample day (those whose rows show), one after another,
// so each click selects another row.
const char* const kTechnicians[] = {"tduarte", "rkowalski", "fhaddad", "jsorensen", "eamadi", "aoyelaran",
                                    "inguyen", "jmoreno", "bkowalski", "plindqvist", "isato", "snakamura"};

int32_t ReadInt(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

// The PNG's size from its header.
std::pair<int, int> PngSize(const std::string& png) {
  auto be = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(png[at + i]);
    return static_cast<int>(v);
  };
  return png.size() >= 24 ? std::make_pair(be(16), be(20)) : std::make_pair(0, 0);
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[i];
}

// The reference's work for one step, run on the board's thread: the same rectangles drawn
// again into surfaces of the windows' size and encoded; answers the seconds it took and
// whether every picture equals the one the page got.
struct Reference {
  std::map<int32_t, std::unique_ptr<gfx::Surface>> surfaces;
  double Run(const std::vector<Sent>& rects, bool& same) {
    std::vector<std::pair<forms::Control*, gfx::Rect>> work;
    for (const Sent& s : rects) {
      forms::Control* window = nullptr;
      for (const forms::LiveWindow& w : forms::LiveScreen::Windows())
        if (w.Handle == s.window) window = w.Window;
      if (!window) continue;
      auto& surface = surfaces[s.window];
      if (!surface || surface->Width() != window->PixelWidth() || surface->Height() != window->PixelHeight())
        surface = std::make_unique<gfx::Surface>(std::max(1, window->PixelWidth()), std::max(1, window->PixelHeight()));
      const auto [w, h] = PngSize(s.png);
      work.push_back({window, gfx::Rect{s.x, s.y, s.x + w, s.y + h}});
    }
    std::vector<std::string> pictures(work.size());
    const auto start = Clock_::now();
    for (size_t i = 0; i < work.size(); ++i) {
      gfx::Surface& surface = *surfaces[rects[i].window];
      {
        gfx::DeviceContext dc(surface);
        forms::Render(*work[i].first, dc, work[i].second);
      }
      pictures[i] = surface.EncodePng(work[i].second);
    }
    const double seconds = std::chrono::duration<double>(Clock_::now() - start).count();
    same = work.size() == rects.size();
    for (size_t i = 0; same && i < work.size(); ++i) {
      same = pictures[i] == rects[i].png;
      if (!same) {
        const gfx::Rect& r = work[i].second;
        std::fprintf(stderr, "differs: window %d rect %d,%d %dx%d (%zu vs %zu bytes)\n", rects[i].window, r.Left, r.Top,
                     r.Width(), r.Height(), pictures[i].size(), rects[i].png.size());
      }
    }
    return seconds;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, steps = 60;
  bench::TakeNumberOptions(argc, argv, {{"--rounds=", &rounds}, {"--steps=", &steps}});
  benchmark::Initialize(&argc, argv);

  const std::string scratch = sys::Folders::MakeTempFolder("bench_live-");
  sys::Folders::SetSettingsFolder(scratch);
  EventLoop loop;
  Clock::UseSystemFrom(CDate(Variant("2025-03-18 10:30")));
  // The start's selection is answered as it stands; the drag is a person's, through the page.
  forms::Driver::OnForm("frmSelect", [](forms::Form& f) {
    if (auto* ok = dynamic_cast<forms::CommandButton*>(host::ScriptTargets::Find(f, "cmdOK"))) forms::UserInput::Click(*ok);
  });
  const host::ControlKind& kind = host::StavelinHost::Kind();
  host::ControlHost host(kind, std::string(QOR_SAMPLES) + "/day");
  forms::UserControl& window = host.Control().Window();
  window.Move(0, 0, kind.WidthPx * 15, kind.HeightPx * 15);
  kind.Start(host);
  forms::Driver::Reset();
  forms::Driver::SetInteractive(true);

  Wire wire;
  live::LiveServer::Options options;
  options.Control = kind.Command;
  options.OnArrived = [&](int, Clock_::time_point t) {
    std::lock_guard lock(wire.m);
    wire.arrived.push_back({t, loop.TicksRun()});
  };
  options.OnWritten = [&](int, size_t, Clock_::time_point t) {
    std::lock_guard lock(wire.m);
    wire.written.push_back({t, loop.TicksRun()});
  };
  host::LiveSession session(host, kind, options, scratch + "/requests.log", 640, 480);
  loop.DoEvents();
  const auto from = kind.Locate(host, "order", "WO-0219", -1);
  const auto to = kind.Locate(host, "route", "jmoreno", 13 * 60);
  std::vector<std::pair<int, int>> rows;  // the technician rows clicked, in turn
  for (const char* login : kTechnicians)
    if (const auto row = kind.Locate(host, "tech", login, -1)) rows.push_back(*row);
  if (!from || !to || rows.size() < 4) {
    std::fprintf(stderr, "bench_live: the sample day shows no WO-0219 in the pool, no route of jmoreno or fewer than "
                         "four of the technicians' rows\n");
    return 1;
  }

  // The page: a socket on loopback, run on its own thread; the board's thread runs the loop.
  std::mutex m;
  std::condition_variable cv;
  std::vector<Sent> pending;  // the rectangles of the input being referenced
  bool referenceDone = false, clientDone = false, allSame = true;
  std::vector<double> work, reference, starts, still, clicks, clickReference;
  std::vector<size_t> bytesPerStep, bytesPerClick;
  size_t timerSteps = 0, timerClicks = 0;
  std::string failure;
  Reference ref;
  // The reference of one input, on the board's thread, in the state the input left.
  auto referenceOf = [&](const std::vector<Sent>& rects) {
    std::unique_lock lock(m);
    pending = rects;
    referenceDone = false;
    double seconds = 0;
    loop.Post([&] {
      bool same = true;
      const double took = ref.Run(pending, same);
      std::lock_guard inner(m);
      seconds = took;
      allSame = allSame && same;
      referenceDone = true;
      cv.notify_all();
    });
    cv.wait(lock, [&] { return referenceDone; });
    return seconds;
  };

  std::thread client([&] {
    try {
      boost::asio::io_context io;
      tcp::resolver resolver(io);
      ws::stream<tcp::socket> socket(io);
      boost::asio::connect(socket.next_layer(), resolver.resolve("127.0.0.1", std::to_string(session.Server().Port())));
      const std::string host = "127.0.0.1:" + std::to_string(session.Server().Port());
      socket.set_option(ws::stream_base::decorator([&](ws::request_type& req) { req.set("Origin", "http://" + host); }));
      socket.handshake(host, "/live?token=" + session.Server().Token());
      size_t framesRead = 0;
      int64_t sent = 0;
      std::vector<size_t> frameBytes;
      // One frame: its bytes counted, its rectangle (a binary frame) kept; answers its text.
      auto readFrame = [&](std::vector<Sent>& rects) {
        beast::flat_buffer buffer;
        socket.read(buffer);
        std::string data = beast::buffers_to_string(buffer.data());
        frameBytes.push_back(data.size());
        const size_t frame = framesRead++;
        if (socket.got_text()) return data;
        rects.push_back({ReadInt(data, 0), ReadInt(data, 4), ReadInt(data, 8), data.substr(12), frame});
        return std::string();
      };
      auto send = [&](const std::string& text) {
        socket.text(true);
        socket.write(boost::asio::buffer(text));
        ++sent;
      };
      // Sends the messages and reads what they changed. It ends with the turn that has handled
      // them, then with the last frame the server wrote before a quiet spell of 15 ms, every
      // frame of it read: the board may let events run while it handles the pointer, and the
      // server notes a frame once its write completes, which may come after the page read it.
      // A frame written once one of the board's timers had begun to tick since the first
      // message arrived is the timer's (the mail icon blinks every 750 ms), not the input's:
      // it and the frames after it are left out on both sides.
      auto answer = [&](std::initializer_list<std::string> messages) {
        const size_t first = static_cast<size_t>(sent), firstFrame = framesRead;
        for (const std::string& text : messages) send(text);
        std::vector<Sent> rects;
        size_t turnFrame = 0;
        for (;;) {
          const std::string text = readFrame(rects);
          const size_t at = text.find("\"t\":\"turn\",\"input\":");
          if (at != std::string::npos && std::stoll(text.substr(at + 19)) >= sent) {
            turnFrame = framesRead - 1;
            break;
          }
        }
        for (;;) {
          std::this_thread::sleep_for(std::chrono::milliseconds(15));
          size_t writtenNow = 0;
          {
            std::lock_guard lock(wire.m);
            writtenNow = wire.written.size();
          }
          if (writtenNow <= framesRead) break;
          while (framesRead < writtenNow) readFrame(rects);
        }
        Answer a;
        std::lock_guard lock(wire.m);
        if (first >= wire.arrived.size()) return a;  // nothing sent: the first pictures
        const Wire::Event arrived = wire.arrived[first];
        size_t last = turnFrame;
        while (last + 1 < framesRead && wire.written[last + 1].ticks == arrived.ticks) ++last;
        a.timerCame = last + 1 < framesRead;
        for (const Sent& r : rects)
          if (r.frame <= last) a.rects.push_back(r);
        for (size_t f = firstFrame; f <= last; ++f) a.bytes += frameBytes[f];
        a.seconds = std::chrono::duration<double>(wire.written[last].at - arrived.at).count();
        return a;
      };
      auto point = [](int x, int y) { return std::to_string(x) + " " + std::to_string(y); };
      answer({});  // the first picture of every window (the hello's turn)
      const int x0 = from->first, y0 = from->second, x1 = to->first, y1 = to->second;
      for (int round = 0; round < rounds; ++round) {
        answer({"down " + point(x0, y0) + " 1 0"});
        for (int s = 1; s <= steps; ++s) {
          const int x = x0 + (x1 - x0) * s / steps, y = y0 + (y1 - y0) * s / steps;
          const Answer a = answer({"move " + point(x, y) + " 1 0"});
          timerSteps += a.timerCame;
          if (s == 1) {  // the drag's start
            starts.push_back(a.seconds);
          } else if (a.rects.empty()) {  // nothing to repaint: no bare side to compare with
            still.push_back(a.seconds);
          } else {
            work.push_back(a.seconds);
            bytesPerStep.push_back(a.bytes);
            reference.push_back(referenceOf(a.rects));
          }
        }
        answer({"keydown 27 0", "keyup 27 0", "up " + point(x1, y1) + " 1 0"});
      }
      // The clicks: the pointer comes to the row, then the press and the release, as a page
      // sends them; measured from the press's arrival.
      for (int round = 0; round < rounds; ++round) {
        for (const auto& [x, y] : rows) {
          answer({"move " + point(x, y) + " 0 0"});
          const Answer a = answer({"down " + point(x, y) + " 1 0", "up " + point(x, y) + " 1 0"});
          timerClicks += a.timerCame;
          if (a.rects.empty()) continue;
          clicks.push_back(a.seconds);
          bytesPerClick.push_back(a.bytes);
          clickReference.push_back(referenceOf(a.rects));
        }
      }
      socket.close(ws::close_code::normal);
    } catch (const std::exception& e) {
      std::lock_guard lock(m);
      failure = e.what();
    }
    std::lock_guard lock(m);
    clientDone = true;
    loop.Post([] {});
  });
  loop.RunUntil([&] {
    std::lock_guard lock(m);
    return clientDone;
  }, 300000);
  client.join();
  if (!failure.empty()) {
    std::fprintf(stderr, "bench_live: %s\n", failure.c_str());
    return 1;
  }

  const auto doubles = [](const std::vector<size_t>& v) { return std::vector<double>(v.begin(), v.end()); };
  const double wm = Percentile(work, 0.5), w99 = Percentile(work, 0.99);
  const double rm = Percentile(reference, 0.5), r99 = Percentile(reference, 0.99);
  const double cm = Percentile(clicks, 0.5), c99 = Percentile(clicks, 0.99);
  const double crm = Percentile(clickReference, 0.5), cr99 = Percentile(clickReference, 0.99);
  std::printf("live drag over the board, %zu steps that sent pixels (%d rounds of %d), 40 technicians\n", work.size(),
              rounds, steps);
  std::printf("steps that changed no pixel (left out): %zu, median %.3f ms\n", still.size(), Percentile(still, 0.5) * 1e3);
  std::printf("steps a timer's repaint came into (its frames left out): %zu\n", timerSteps);
  std::printf("drag start (first move): median %.3f ms, worst %.3f ms\n", Percentile(starts, 0.5) * 1e3,
              Percentile(starts, 1.0) * 1e3);
  std::printf("step, arrival to last byte: median %.3f ms, 99th %.3f ms\n", wm * 1e3, w99 * 1e3);
  std::printf("bare repaint and encoding:  median %.3f ms, 99th %.3f ms\n", rm * 1e3, r99 * 1e3);
  std::printf("bytes sent per step: median %.0f, max %.0f\n", Percentile(doubles(bytesPerStep), 0.5),
              Percentile(doubles(bytesPerStep), 1.0));
  std::printf("clicks on a technician row that sent pixels: %zu of %zu (%d rounds), a timer's repaint in %zu\n",
              clicks.size(), static_cast<size_t>(rounds) * rows.size(), rounds, timerClicks);
  std::printf("click, press's arrival to last byte: median %.3f ms, 99th %.3f ms\n", cm * 1e3, c99 * 1e3);
  std::printf("bare repaint and encoding:           median %.3f ms, 99th %.3f ms\n", crm * 1e3, cr99 * 1e3);
  std::printf("bytes sent per click: median %.0f, max %.0f\n", Percentile(doubles(bytesPerClick), 0.5),
              Percentile(doubles(bytesPerClick), 1.0));
  std::printf("pictures equal: %s\n", allSame ? "yes" : "NO (a picture named above differs: the ratio does not count)");
  bench::Goal("live drag step / bare repaint and encoding (median)", wm / rm, bench::Relation::AtMost, 1.5,
              allSame && !work.empty(), bench::Milliseconds(wm, rm));
  bench::Goal("live drag step / bare repaint and encoding (99th percentile)", w99 / r99, bench::Relation::AtMost, 3,
              allSame && !work.empty(), bench::Milliseconds(w99, r99));
  bench::Goal("live drag start, first move to its last byte, worst of the rounds (ms)", Percentile(starts, 1.0) * 1e3,
              bench::Relation::AtMost, 150, starts.size() == static_cast<size_t>(rounds));
  bench::Goal("live click on a technician row / bare repaint and encoding (median)", cm / crm, bench::Relation::AtMost,
              1.5, allSame && !clicks.empty(), bench::Milliseconds(cm, crm));
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return 0;
}
