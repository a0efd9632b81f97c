#pragma once
// The session road tests' fixture: a stand-in session world (servers, keys, settings), an
// event loop, English texts, no scripted answers left from another test, the wait window
// recorded, and helpers that run the login road and catch its error.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Framework/QorAppSession/QorAppSessClient.h"
#include "Framework/QorAppSession/modASMsg.h"
#include "Host/HostLib/StandIns/StandInSession.h"
#include "Platform/Forms/Driver.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "testing/HeadlessUi.h"

namespace qor::host::test {

struct Outcome {
  bool result = false;
  int32_t number = 0;  // 0 when nothing was raised
  std::string text;
  std::string source;
};

class SessionRoadFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "en_US.UTF-8", 1);
    modASMsg::SetWaitWindow(
        [this](int32_t id, const std::vector<Variant>&) { waits.push_back("show " + std::to_string(id)); },
        [this] { waits.push_back("hide"); });
    world = std::make_unique<StandInSession>(Options());
    client = std::make_unique<QorAppSessClient>(loop);
  }
  void TearDown() override {
    client.reset();
    world.reset();
    modASMsg::SetWaitWindow({}, {});
  }
  // The world's options; a fixture may change them.
  virtual StandInSession::Options Options() const { return {}; }

  // A run of the login road; loginID and password as given, the rest from the settings.
  Outcome Login(bool interactive, std::string loginID = "kbrandt", std::string password = "secret",
                std::optional<bool> useAS = std::nullopt) {
    Outcome o;
    address.clear();
    port = 0;
    timeOut = 0;
    try {
      o.result = client->SystemLogin2(interactive, world->Settings().AppID, "3.2", "5.1.12", nullptr, "", {}, loginID,
                                      password, address, port, timeOut, useAS);
    } catch (const Error& e) {
      o.number = e.Number();
      o.text = e.Description();
      o.source = e.Source();
    }
    return o;
  }
  // Lets the loop run until pred holds (the servers' threads do not wake it), at most ms.
  void WaitFor(const std::function<bool()>& pred, int ms = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred() && std::chrono::steady_clock::now() < end) {
      loop.DoEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The texts of the message boxes shown so far.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& b : forms::Driver::Boxes()) out.push_back(b.prompt);
    return out;
  }
  // Names and values of a request, "name=value" in order.
  static std::vector<std::string> ValuesOf(const StandInRequest& r) {
    std::vector<std::string> out;
    for (const auto& [n, v] : r.Values) out.push_back(n + "=" + v);
    return out;
  }

  // The stand-in servers answer from threads of their own, in real time.
  qor::test::HeadlessUi ui{qor::test::HeadlessUi::SystemClock{}};
  EventLoop& loop = ui.Loop();
  std::unique_ptr<StandInSession> world;
  std::unique_ptr<QorAppSessClient> client;
  std::vector<std::string> waits;
  std::string address;
  int32_t port = 0;
  int32_t timeOut = 0;
};

}  // namespace qor::host::test
