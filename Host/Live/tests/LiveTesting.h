#pragma once
// The live server's test fixture: an event loop of the test's own on the system clock (the
// server's thread hands its calls to it, and the waits are on sockets), a Handler that writes
// down what it is told, and the server made on demand.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Host/Live/LiveServer.h"
#include "Host/Live/tests/LiveClient.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/EventLoop.h"

namespace qor::live::test {

// Writes down every call: "connected 1", "message 1 move 1 2 0 0", "disconnected 1 why",
// "get /download/1"; a GET is answered by onGet (left unanswered when it is empty).
struct Recorder : LiveServer::Handler {
  void Connected(int connection) override { events.push_back("connected " + std::to_string(connection)); }
  void Message(int connection, const LiveMessage& message) override {
    events.push_back("message " + std::to_string(connection) + " " + message.Text());
    messages.push_back(message);
  }
  void Disconnected(int connection, const std::string& reason) override {
    events.push_back("disconnected " + std::to_string(connection) + " " + reason);
  }
  void Get(const std::string& path, const std::map<std::string, std::string>& query,
           std::function<void(HttpAnswer)> reply) override {
    events.push_back("get " + path);
    queries.push_back(query);
    if (onGet) onGet(path, std::move(reply));
    else unanswered.push_back(std::move(reply));
  }
  bool Heard(const std::string& event) const {
    for (const std::string& e : events)
      if (e == event) return true;
    return false;
  }

  std::vector<std::string> events;
  std::vector<LiveMessage> messages;
  std::vector<std::map<std::string, std::string>> queries;
  std::function<void(const std::string&, std::function<void(HttpAnswer)>)> onGet;
  std::vector<std::function<void(HttpAnswer)>> unanswered;
};

class LiveServerTest : public ::testing::Test {
 protected:
  LiveServerTest() { Clock::UseSystem(); }

  LiveServer& Start(LiveServer::Options options = {}) {
    if (options.Control.empty()) options.Control = "board";
    server = std::make_unique<LiveServer>(std::move(options), handler);
    return *server;
  }
  std::string Page() const { return "/?token=" + server->Token(); }
  std::string Live() const { return "/live?token=" + server->Token(); }
  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(server->Port()); }
  // Runs the loop until the Handler heard event (five seconds at most).
  bool HearsSoon(const std::string& event) {
    return loop.RunUntil([&] { return handler.Heard(event); }, 5000);
  }
  // A client whose socket is open and has read its hello.
  std::unique_ptr<LiveClient> OpenClient() {
    auto client = std::make_unique<LiveClient>(loop, server->Port());
    std::string hello;
    EXPECT_FALSE(client->Open(Live(), Origin()));
    EXPECT_FALSE(client->Read(hello));
    return client;
  }

  EventLoop loop;
  Recorder handler;
  std::unique_ptr<LiveServer> server;  // last, so it goes first
};

}  // namespace qor::live::test
