/*
 * Runs a real LiveServer and talks to it as a page would, over HTTP and WebSocket, checking both
 * what the client receives and what the Handler is told. The handler records its calls as text in
 * events, and HearsSoon waits for one of them. Those calls run on the event loop, which the test's
 * thread has to turn: LiveClient does so while it waits, and RunUntil or DoEvents does elsewhere.
 * Accepted sockets are numbered from 1 in order, so "connected 2" means the second one of that
 * test.
 */
#include "Host/Live/LiveServer.h"

#include <gtest/gtest.h>

#include <boost/asio/local/stream_protocol.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Host/Live/tests/LiveClient.h"
#include "Host/Live/tests/LiveTesting.h"
#include "Platform/Runtime/Error.h"
#include "testing/QorTesting.h"

namespace qor::live::test {
namespace {

// A page request must pass on its token, its Host and, if it has one, its Origin; failing one of
// them gives 403. A wrong method gives 405, and the socket's address asked for without an upgrade
// gives 426.
TEST_F(LiveServerTest, ServesThePageOnlyToItsOwnRequests) {
  LiveServer::Options options;
  options.Title = "Board & <Co>";
  Start(std::move(options));
  // Built after Start, because the port is known only once the server listens.
  const std::string host = "127.0.0.1:" + std::to_string(server->Port());
  // An empty host or origin means the header is left out, not sent empty.
  struct Case {
    const char* name;
    http::verb method;
    std::string target, host, origin;
    int status;
  };
  const Case cases[] = {
      {"the page", http::verb::get, Page(), host, "", 200},
      {"the page by name", http::verb::get, Page(), "localhost:" + std::to_string(server->Port()), "", 200},
      {"the page from itself", http::verb::get, Page(), host, Origin(), 200},
      {"no token", http::verb::get, "/", host, "", 403},
      {"another token", http::verb::get, "/?token=0123456789abcdef0123456789abcdef", host, "", 403},
      {"another site's name resolving here", http::verb::get, Page(), "evil.example:" + std::to_string(server->Port()),
       "", 403},
      {"no Host", http::verb::get, Page(), "", "", 403},
      {"another site's page", http::verb::get, Page(), host, "http://evil.example", 403},
      {"POST", http::verb::post, Page(), host, "", 405},
      {"the socket's address without an upgrade", http::verb::get, Live(), host, "", 426},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new connection for each row, so that no row depends on what the server did with the one
    // before.
    LiveClient client(loop, server->Port());
    HttpRequest request{c.method, c.target, 11};
    if (!c.host.empty()) request.set(http::field::host, c.host);
    if (!c.origin.empty()) request.set(http::field::origin, c.origin);
    HttpResponse response;
    ASSERT_FALSE(client.Ask(std::move(request), response));
    EXPECT_EQ(response.result_int(), c.status);
    // Checked ahead of the continue, so the refusals must carry no-store as well.
    EXPECT_EQ(response[http::field::cache_control], "no-store");
    if (c.status != 200) continue;
    EXPECT_EQ(response[http::field::content_type], "text/html; charset=utf-8");
    EXPECT_NE(response["Content-Security-Policy"].find("default-src 'none'"), std::string::npos);
    EXPECT_NE(response["Content-Security-Policy"].find("connect-src 'self'"), std::string::npos);
    EXPECT_EQ(response[http::field::x_frame_options], "DENY");
    EXPECT_EQ(response["Referrer-Policy"], "no-referrer");
    const std::string& page = response.body();
    // The title was given as Board & <Co>, so this also shows it is escaped before it goes into
    // the HTML.
    EXPECT_NE(page.find("<title>Board &amp; &lt;Co&gt;</title>"), std::string::npos);
    // Nothing of the page comes from anywhere else.
    EXPECT_EQ(page.find("http://"), std::string::npos);
    EXPECT_EQ(page.find("https://"), std::string::npos);
    EXPECT_EQ(page.find(" src="), std::string::npos);
  }
  // The server answers the page and the refusals by itself, without a call to the Handler.
  EXPECT_TRUE(handler.events.empty());
}

// One LiveClient keeps its stream between calls and does not reconnect by itself, so the third
// answer proves that the 403 before it left the connection open. Get reports a failed exchange as
// status 0.
TEST_F(LiveServerTest, KeepsAConnectionForTheNextRequestAndRefusesOneOver8KiB) {
  Start();
  LiveClient client(loop, server->Port());
  EXPECT_EQ(client.Get(Page()).result_int(), 200);
  EXPECT_EQ(client.Get("/").result_int(), 403);
  EXPECT_EQ(client.Get(Page()).result_int(), 200);

  LiveClient big(loop, server->Port());
  HttpRequest request{http::verb::get, Page(), 11};
  request.set(http::field::host, big.Host());
  // 9000 bytes in one header are already past 8 KiB, which is 8192.
  request.set("X-Padding", std::string(9000, 'x'));
  HttpResponse response;
  // The exchange itself must succeed: the client gets a 431 to read, not just a dropped
  // connection.
  ASSERT_FALSE(big.Ask(std::move(request), response));
  EXPECT_EQ(response.result_int(), 431);
}

TEST_F(LiveServerTest, ASocketSaysHelloFirstAndHandsOnWhatThePageSays) {
  LiveServer::Options options;
  options.Title = "Board \"1\"";
  // Atomic, so the callback may count from a thread other than the test's.
  std::atomic<int> arrived = 0;
  options.OnArrived = [&](int, std::chrono::steady_clock::time_point) { ++arrived; };
  Start(std::move(options));
  LiveClient client(loop, server->Port());
  // Opened by hand instead of with OpenClient, which has already read the hello when it returns.
  ASSERT_FALSE(client.Open(Live(), Origin()));
  std::string hello;
  // Starts as true so that the check for false shows Read has set it.
  bool binary = true;
  ASSERT_FALSE(client.Read(hello, &binary));
  EXPECT_EQ(hello, R"({"t":"hello","control":"board","title":"Board \"1\""})");
  EXPECT_FALSE(binary);
  ASSERT_TRUE(HearsSoon("connected 1"));
  EXPECT_EQ(server->Connections(), 1);

  ASSERT_FALSE(client.Write("move 10 20 1 2"));
  ASSERT_FALSE(client.Write("keydown 65 0"));
  // Waiting for the second message is enough: messages arrive in order, so the move must be
  // recorded by then too.
  ASSERT_TRUE(HearsSoon("message 1 keydown 65 0"));
  ASSERT_EQ(handler.messages.size(), 2u);
  EXPECT_EQ(handler.messages[0], (LiveMessage{.What = LiveMessage::Kind::Move, .X = 10, .Y = 20, .Button = 1, .Shift = 2}));
  // OnArrived ran once for each of the two frames the page sent.
  EXPECT_EQ(arrived.load(), 2);
}

TEST_F(LiveServerTest, ASocketNeedsTheTokenAndAnOriginOfItsOwn) {
  Start();
  struct Case {
    const char* name;
    std::string target, origin;
  };
  // Unlike a GET of the page, a socket without an Origin is refused. "null" is what browsers send
  // for a page whose origin is opaque, such as a sandboxed frame.
  const Case cases[] = {
      {"no Origin", Live(), ""},
      {"another site's Origin", Live(), "http://evil.example"},
      {"a sandboxed page", Live(), "null"},
      {"no token", "/live", Origin()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveClient client(loop, server->Port());
    HttpResponse response;
    // Beast reports an answer other than 101 as upgrade_declined, and the status is still there to
    // read in response.
    EXPECT_EQ(client.Open(c.target, c.origin, &response), websocket::error::upgrade_declined);
    EXPECT_EQ(response.result_int(), 403);
  }
  // Runs whatever the server may have queued, so that an unwanted Handler call would show in
  // events.
  loop.DoEvents();
  EXPECT_TRUE(handler.events.empty());
}

// Each frame that breaks the rules closes its own socket with its code and reason, reaches
// nothing, and the server goes on serving the next page.
TEST_F(LiveServerTest, AFrameThatBreaksTheRulesClosesItsSocketOnly) {
  Start();
  struct Case {
    const char* name;
    std::string frame;
    bool binary;
    uint16_t code;
    std::string reason;  // the page's and the Handler's; the Handler's alone when the page hears none
    std::string told;
  };
  // Exactly at the limit: 256 bytes pass the size check and fail only as an unknown word with
  // 1007, while 257 bytes are closed with 1009 before their text matters.
  const std::string longest(256, 'a');
  const Case cases[] = {
      {"over 256 bytes", std::string(257, 'a'), false, 1009, "message too big", ""},
      {"256 bytes of nonsense", longest, false, 1007,
       "malformed message: unknown word 'aaaaaaaaaaaaaaaaaaaaaaaa...'", ""},
      {"binary", "move 1 1 0 0", true, 1003, "binary messages are not accepted", ""},
      {"an unknown word", "foo", false, 1007, "malformed message: unknown word 'foo'", ""},
      {"a number out of range", "keydown 300 0", false, 1007, "malformed message: key 300 is out of range 1 to 255", ""},
      {"not UTF-8", "char \xff", false, 1007, "", "malformed message: not UTF-8"},
  };
  // Follows the server's numbering, one socket per row. The six rows use 1 to 6, so the client
  // opened after the loop is number 7.
  int connection = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ++connection;
    auto client = OpenClient();
    ASSERT_FALSE(client->Write(c.frame, c.binary));
    const websocket::close_reason closed = client->ReadUntilClosed();
    EXPECT_EQ(closed.code, c.code);
    EXPECT_EQ(std::string(closed.reason.data(), closed.reason.size()), c.reason);
    // An empty told means the page and the Handler get the same reason. Only the row that is not
    // UTF-8 differs, where the page gets the code with no text.
    const std::string told = c.told.empty() ? c.reason : c.told;
    EXPECT_TRUE(HearsSoon("disconnected " + std::to_string(connection) + " " + told));
  }
  // None of the refused frames was handed on as a message, not even the well-formed move sent as
  // binary.
  EXPECT_TRUE(handler.messages.empty());
  EXPECT_EQ(server->Connections(), 0);

  auto client = OpenClient();
  ASSERT_FALSE(client->Write("refresh"));
  EXPECT_TRUE(HearsSoon("message " + std::to_string(connection + 1) + " refresh"));
}

// A close code the page may send is answered with the same; one RFC 6455 forbids, with 1002
// (a protocol error), those of 5000 and up too, which the WebSocket layer alone would echo.
TEST_F(LiveServerTest, AForbiddenCloseCodeIsAnsweredAsAProtocolError) {
  Start();
  struct Case {
    uint16_t sent, answered;
  };
  const Case cases[] = {
      {1000, 1000}, {1001, 1001}, {3000, 3000}, {4999, 4999},                      // allowed
      {999, 1002},  {1004, 1002}, {1005, 1002}, {1006, 1002}, {1015, 1002},         // reserved or not used
      {1016, 1002}, {2999, 1002}, {5000, 1002}, {5119, 1002}, {5120, 1002}, {65535, 1002},  // past every range
  };
  int connection = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    auto client = OpenClient();
    ++connection;
    // Keeps the count in step with the server's numbers, which the checks after the loop rely on.
    ASSERT_TRUE(HearsSoon("connected " + std::to_string(connection)));
    EXPECT_EQ(client->CloseWith(c.sent).code, c.answered);
    ASSERT_TRUE(loop.RunUntil([&] { return server->Connections() == 0; }, 5000));
  }
  // The numbers are row positions: 1 sent 1000, 8 sent 1006 and 15 sent 65535. An allowed code is
  // named in the Handler's reason, a forbidden one is not.
  EXPECT_TRUE(HearsSoon("disconnected 1 the page closed the socket (1000)"));
  EXPECT_TRUE(HearsSoon("disconnected 8 the page closed the socket with a code that is not allowed"));
  EXPECT_TRUE(HearsSoon("disconnected 15 the page closed the socket with a code that is not allowed"));
}

// The sockets of one session are bounded: one more is told why and never reaches the Handler,
// and one that goes makes room for the next.
TEST_F(LiveServerTest, ASocketPastTheBoundIsClosedWithTheReason) {
  LiveServer::Options options;
  options.MaxSockets = 2;
  Start(std::move(options));
  auto first = OpenClient();
  auto second = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 2"));
  LiveClient third(loop, server->Port());
  // The upgrade succeeds even past the bound. The refusal comes afterwards as a close frame, which
  // can carry a code and a reason to the page.
  ASSERT_FALSE(third.Open(Live(), Origin()));
  const websocket::close_reason refused = third.ReadUntilClosed();
  EXPECT_EQ(refused.code, 1008);
  EXPECT_EQ(std::string(refused.reason.data(), refused.reason.size()),
            "too many pages of this session: it takes 2 pages at once");
  EXPECT_EQ(server->Connections(), 2);
  first->Drop();
  // The place is free only once the server has noticed the drop, so opening the fourth client
  // sooner could be refused.
  ASSERT_TRUE(loop.RunUntil([&] { return server->Connections() == 1; }, 5000));
  auto fourth = OpenClient();
  // The refused socket used up no number: the fourth client becomes connection 3.
  EXPECT_TRUE(HearsSoon("connected 3"));
  for (const std::string& e : handler.events) EXPECT_EQ(e.find("connected 4"), std::string::npos) << e;
}

// Pages that do not read cannot hold more than the server's bound of unsent bytes between
// them: the one holding the most is closed as too slow, and a page that reads goes on.
TEST_F(LiveServerTest, SocketsThatDoNotReadShareOneBoundOfUnsentBytes) {
  LiveServer::Options options;
  // 20 MiB for all sockets together, apart from MaxQueued, which limits a single one.
  options.MaxQueuedAll = 20 << 20;
  Start(std::move(options));
  auto first = OpenClient();
  auto second = OpenClient();
  auto reader = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 3"));
  // Each idle socket is sent 16 MiB, of which the system's buffers take a few: within the
  // bound alone, past it together, when the first holds the most.
  const std::string picture(256 << 10, 'p');
  // 64 frames of 256 KiB make 16 MiB. Filling socket 1 completely before socket 2 decides which
  // one holds the most when the sum passes 20 MiB; sending in turns would leave that open.
  for (int i = 0; i < 64; ++i) server->SendBinary(1, picture);
  for (int i = 0; i < 64; ++i) server->SendBinary(2, picture);
  server->SendText(3, "read me");
  std::string frame;
  // The first two clients run no I/O meanwhile, since each LiveClient has its own io_context, so
  // they stay idle while this one reads.
  ASSERT_FALSE(reader->Read(frame));
  EXPECT_EQ(frame, "read me");
  // The closed socket's close waits behind the frame being written, which its page now reads.
  EXPECT_EQ(first->ReadUntilClosed().code, 1008);
  EXPECT_TRUE(HearsSoon("disconnected 1 too slow"));
  EXPECT_FALSE(handler.Heard("disconnected 2 too slow"));
  EXPECT_FALSE(handler.Heard("disconnected 3 too slow"));
  server->SendText(3, "still here");
  ASSERT_FALSE(reader->Read(frame));
  EXPECT_EQ(frame, "still here");
}

TEST_F(LiveServerTest, APageThatGoesMidMessageIsDisconnected) {
  Start();
  auto client = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 1"));
  ASSERT_FALSE(client->Write("move 1 ", false, false));  // the message's first part only
  client->Drop();
  ASSERT_TRUE(loop.RunUntil([&] { return server->Connections() == 0; }, 5000));
  // The count of connections and the Handler's event are waited for separately, because the event
  // still has to run on the loop. The two events are connected and disconnected.
  ASSERT_TRUE(loop.RunUntil([&] { return handler.events.size() == 2; }, 5000));
  // rfind from position 0 tests for a prefix. The text in the brackets is the system's error and
  // differs between platforms.
  EXPECT_EQ(handler.events[1].rfind("disconnected 1 the connection was lost (", 0), 0u) << handler.events[1];
  // The part "move 1 " must not be handed on: a message counts only when its last frame has
  // arrived.
  EXPECT_TRUE(handler.messages.empty());

  auto again = OpenClient();
  ASSERT_FALSE(again->Write("leave"));
  EXPECT_TRUE(HearsSoon("message 2 leave"));
}

TEST_F(LiveServerTest, FramesSentReachTheirPagesInOrder) {
  LiveServer::Options options;
  std::atomic<size_t> written = 0;
  options.OnWritten = [&](int, size_t bytes, std::chrono::steady_clock::time_point) { written += bytes; };
  Start(std::move(options));
  auto first = OpenClient();
  auto second = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 2"));
  // The length is given because the bytes contain zeros: 1 + 11 + 4 = 16.
  const std::string picture("\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x89PNG", 16);
  // Connection 0 sends to all open sockets, so both clients read the turn frame. Number 7 belongs
  // to no socket and its frame is dropped without disturbing the others.
  const std::vector<LiveServer::Outgoing> frames = {{1, R"({"t":"windows","list":[]})", false},
                                                    {1, picture, true},
                                                    {0, R"({"t":"turn","input":0})", false},
                                                    {7, "to a socket that is not there", false}};
  // One at a time, then handed over together: the same frames in the same order.
  for (const bool together : {false, true}) {
    if (together) {
      server->Send(frames);
    } else {
      for (const LiveServer::Outgoing& f : frames) {
        if (f.Binary)
          server->SendBinary(f.Connection, f.Bytes);
        else
          server->SendText(f.Connection, f.Bytes);
      }
    }
    std::string frame;
    bool binary = false;
    ASSERT_FALSE(first->Read(frame, &binary));
    EXPECT_EQ(frame, R"({"t":"windows","list":[]})");
    EXPECT_FALSE(binary);
    ASSERT_FALSE(first->Read(frame, &binary));
    EXPECT_EQ(frame, picture);
    EXPECT_TRUE(binary);
    ASSERT_FALSE(first->Read(frame, &binary));
    EXPECT_EQ(frame, R"({"t":"turn","input":0})");
    ASSERT_FALSE(second->Read(frame, &binary));
    EXPECT_EQ(frame, R"({"t":"turn","input":0})");
  }
  // Each frame's bytes are counted once written: two hellos, then what went to each socket.
  const std::string hello = R"({"t":"hello","control":"board","title":"Qor"})";
  // The windows text is 25 bytes, the picture 16 and the turn text 22, which goes to two sockets.
  // With a hello of 45 bytes that is 2 * 45 + 2 * (25 + 16 + 2 * 22) = 260. The frame for socket 7
  // adds nothing.
  const size_t sent = 2 * hello.size() + 2 * (25 + picture.size() + 2 * 22);
  // Waits, because a client can have read a frame before the server's callback has counted it.
  EXPECT_TRUE(loop.RunUntil([&] { return written.load() == sent; }, 5000)) << written.load() << " of " << sent;
}

TEST_F(LiveServerTest, CloseSendsWhatWasQueuedFirstAndTellsTheHandler) {
  Start();
  auto client = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 1"));
  // Large frames, so that more than one waits behind the one being written.
  const std::string picture(1 << 20, 'p');
  // Three frames and then the close are handed over before the client reads anything. Close must
  // let them all go out in order, and sending the close frame ahead of the queue would lose the
  // ended message.
  server->SendBinary(1, picture);
  server->SendBinary(1, picture);
  server->SendText(1, R"({"t":"ended","reason":"over"})");
  server->Close(1, "the session ended");
  std::string frame;
  for (int i = 0; i < 2; ++i) {
    ASSERT_FALSE(client->Read(frame));
    EXPECT_EQ(frame.size(), picture.size());
  }
  ASSERT_FALSE(client->Read(frame));
  EXPECT_EQ(frame, R"({"t":"ended","reason":"over"})");
  const websocket::close_reason closed = client->ReadUntilClosed();
  EXPECT_EQ(closed.code, 1000);
  EXPECT_EQ(std::string(closed.reason.data(), closed.reason.size()), "the session ended");
  EXPECT_TRUE(HearsSoon("disconnected 1 the session ended"));
  EXPECT_EQ(server->Connections(), 0);
  // Sending to a number that is gone must do nothing; the caller need not check first.
  server->SendText(1, "nothing reaches a closed socket");
}

TEST_F(LiveServerTest, APageThatDoesNotReadIsClosedAsTooSlow) {
  LiveServer::Options options;
  options.MaxQueued = 1 << 20;
  Start(std::move(options));
  // One frame over the limit at once.
  auto greedy = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 1"));
  // One byte more than MaxQueued, so this frame alone is enough to close the socket.
  server->SendBinary(1, std::string((1 << 20) + 1, 'p'));
  EXPECT_EQ(greedy->ReadUntilClosed().code, 1008);
  EXPECT_TRUE(HearsSoon("disconnected 1 too slow"));

  // Frames that pile up while the page reads nothing: the system's buffers fill, then the queue.
  auto idle = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 2"));
  // 100 frames of 256 KiB are 25 MiB, meant to be far more than the system's buffers and the 1 MiB
  // queue can take.
  constexpr int kSent = 100;
  for (int i = 0; i < kSent; ++i) server->SendBinary(2, std::string(256 << 10, 'q'));
  // Time for the server to write and fill up while the client reads nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int frames = 0;
  const websocket::close_reason closed = idle->ReadUntilClosed(&frames);
  EXPECT_EQ(closed.code, 1008);
  EXPECT_EQ(std::string(closed.reason.data(), closed.reason.size()), "too slow");
  // Fewer frames than were sent: those that were still queued or came after the close are not
  // delivered.
  EXPECT_LT(frames, kSent);
  EXPECT_TRUE(HearsSoon("disconnected 2 too slow"));
}

TEST_F(LiveServerTest, AGetIsAnsweredFromAnyThreadWithItsAttachment) {
  Start();
  // Filled by onGet, which runs on the loop and so on the test's own thread; no lock is needed.
  // The threads must be joined before the vector goes, since destroying a joinable std::thread
  // ends the program.
  std::vector<std::thread> answering;
  // The path comes without its query. The answer is given 20 ms after the Handler's call has
  // returned and from another thread, so reply has to work outside the loop's thread.
  handler.onGet = [&](const std::string& path, std::function<void(HttpAnswer)> reply) {
    HttpAnswer answer;
    if (path == "/view/1") {
      answer.ContentType = "text/html; charset=utf-8";
      answer.Policy = "default-src 'none'; style-src 'unsafe-inline'";
    } else if (path == "/download/1") {
      answer.ContentType = "application/pdf";
      // Length 10 keeps the NUL inside the body, which shows that bodies are sent by size.
      answer.Body = std::string("%PDF-1.4\0\n", 10);
      answer.DownloadName = "Plan \"1\" \xE2\x80\x93 Day.pdf";
    } else {
      answer.Status = 404;
      answer.ContentType = "text/plain";
    }
    answering.emplace_back([reply = std::move(reply), answer = std::move(answer)] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      reply(answer);
    });
  };
  LiveClient client(loop, server->Port());
  const HttpResponse pdf = client.Get("/download/1?token=" + server->Token() + "&copy=a+b");
  EXPECT_EQ(pdf.result_int(), 200);
  EXPECT_EQ(pdf[http::field::content_type], "application/pdf");
  // The plain filename replaces the quotes and anything outside ASCII with an underscore per byte,
  // so the three bytes of the dash become three. filename* carries the exact name as
  // percent-encoded UTF-8 for browsers that read it.
  EXPECT_EQ(pdf[http::field::content_disposition],
            "attachment; filename=\"Plan _1_ ___ Day.pdf\"; filename*=UTF-8''Plan%20%221%22%20%E2%80%93%20Day.pdf");
  EXPECT_EQ(pdf[http::field::cache_control], "no-store");
  EXPECT_EQ(pdf.body(), std::string("%PDF-1.4\0\n", 10));
  const HttpResponse missing = client.Get("/render/9.png?token=" + server->Token());
  EXPECT_EQ(missing.result_int(), 404);
  // Without a DownloadName the answer is not marked as an attachment.
  EXPECT_EQ(missing[http::field::content_disposition], "");
  // Whatever the Handler answers is told no referrer, no sniffing and no running, loading or
  // framing of its own.
  for (const HttpResponse* r : {&pdf, &missing}) {
    EXPECT_EQ((*r)["Referrer-Policy"], "no-referrer");
    EXPECT_EQ((*r)["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ((*r)["Content-Security-Policy"], "default-src 'none'; frame-ancestors 'none'; sandbox");
  }
  const HttpResponse view = client.Get("/view/1?token=" + server->Token());
  // A Policy set by the Handler takes the place of the default one, while the other two headers
  // stay.
  EXPECT_EQ(view["Content-Security-Policy"], "default-src 'none'; style-src 'unsafe-inline'");
  EXPECT_EQ(view["Referrer-Policy"], "no-referrer");
  EXPECT_EQ(view["X-Content-Type-Options"], "nosniff");
  for (std::thread& t : answering) t.join();

  ASSERT_EQ(handler.queries.size(), 3u);
  // The query arrives decoded, so a+b has become "a b". The token is passed along with the rest.
  const std::map<std::string, std::string> query = {{"token", server->Token()}, {"copy", "a b"}};
  EXPECT_EQ(handler.queries[0], query);
  // The events name only the path, in the order the three requests were made.
  EXPECT_EQ(handler.events, (std::vector<std::string>{"get /download/1", "get /render/9.png", "get /view/1"}));
}

TEST_F(LiveServerTest, StoppingClosesEverySocketAndCallsNoHandlerAfter) {
  Start();
  auto client = OpenClient();
  ASSERT_TRUE(HearsSoon("connected 1"));
  LiveClient asking(loop, server->Port());
  HttpRequest request{http::verb::get, "/download/1?token=" + server->Token(), 11};
  request.set(http::field::host, asking.Host());
  // A GET the Handler keeps without answering, and a socket the page answers on its own
  // thread while the test's thread is in the destructor.
  asking.pumpLoop = false;
  ErrorCode answered;
  std::thread ask([&] {
    HttpResponse response;
    answered = asking.Ask(std::move(request), response);
  });
  ASSERT_TRUE(HearsSoon("get /download/1"));
  // A message the loop has not run yet when the server goes.
  client->pumpLoop = false;
  ASSERT_FALSE(client->Write("refresh"));
  // Looks at the queue for up to 5 seconds, 500 times 10 ms, without running it, until the message
  // is waiting there.
  for (int i = 0; i < 500 && loop.PendingCount() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(loop.PendingCount(), 1u);
  // The destructor occupies the test's thread, so the page has to read the close frame and answer
  // it from another thread.
  auto closed = std::async(std::launch::async, [&] { return client->ReadUntilClosed(); });
  const auto before = std::chrono::steady_clock::now();
  const size_t heard = handler.events.size();
  // Runs the destructor with three things open: a socket, a GET without an answer and a message
  // still in the loop.
  server.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
  const websocket::close_reason reason = closed.get();
  EXPECT_EQ(reason.code, 1001);
  EXPECT_EQ(std::string(reason.reason.data(), reason.reason.size()), "the server is stopping");
  ask.join();
  // Read only after the join, which makes the other thread's result visible here.
  EXPECT_TRUE(answered);  // dropped unanswered

  // The refresh is still queued in the loop. Running it now must find the server gone and leave
  // the Handler alone, so the number of events stays the same.
  loop.DoEvents();
  EXPECT_EQ(handler.events.size(), heard);
  ASSERT_EQ(handler.unanswered.size(), 1u);
  handler.unanswered[0](HttpAnswer{});  // a late answer goes nowhere
  loop.DoEvents();
}

TEST_F(LiveServerTest, RefusesOptionsItCannotServeSafely) {
  struct Case {
    const char* name;
    std::string address, cert, key;
    int32_t number;
  };
  // Plain text is refused for addresses beyond this machine, with or without a named host behind
  // them. Giving either TLS file asks for TLS, so a certificate without a key fails and does not
  // fall back to plain text.
  const Case cases[] = {
      {"every address in plain text", "0.0.0.0", "", "", err::InvalidProcedureCall},
      {"a network address in plain text", "192.0.2.7", "", "", err::InvalidProcedureCall},
      {"a certificate without its key", "127.0.0.1", "/nonexistent/cert.pem", "", err::TlsFailed},
      {"files that are not there", "127.0.0.1", "/nonexistent/cert.pem", "/nonexistent/key.pem", err::TlsFailed},
      {"not an address", "board.example", "", "", err::SocketInvalidArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LiveServer::Options options;
    options.Address = c.address;
    options.CertFile = c.cert;
    options.KeyFile = c.key;
    std::string description;
    // The constructor itself must throw, so no server is left half started. ErrorOf returns the
    // error's number and fills in the description.
    EXPECT_EQ(qor::test::ErrorOf([&] { LiveServer s(options, handler); }, &description), c.number);
    EXPECT_NE(description.find(": "), std::string::npos) << description;
  }
  // The first server has to stay alive while the second tries its port.
  LiveServer& first = Start();
  LiveServer::Options taken;
  taken.Port = first.Port();
  EXPECT_EQ(qor::test::ErrorOf([&] { LiveServer s(taken, handler); }), err::SocketAddressInUse);
}

// Behind the session front the server listens on a Unix socket for its owner alone, under the
// rules of the front's address: the front's Host and Origin pass, another port's do not, its
// own token is still needed, and the hello names where a new session starts.
TEST_F(LiveServerTest, BehindAFrontItListensOnAUnixSocketUnderTheFrontsRules) {
  qor::test::TempFolder folder;
  const std::string path = (folder.path() / "live.sock").string();
  LiveServer::Options options;
  options.UnixPath = path;
  // With UnixPath set this port is not listened on; it is the front's, against which Host and
  // Origin are judged.
  options.Port = 8123;
  options.Entry = "/?token=fedcba9876543210fedcba9876543210";
  Start(std::move(options));
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

  boost::asio::io_context io;
  // Speaks HTTP by hand, because LiveClient connects over TCP only. "Connection: close" lets the
  // read run to the end of the stream, which ec receives as an error and does not throw, and only
  // the status line is returned.
  const auto ask = [&](const std::string& target, const std::string& host) {
    boost::asio::local::stream_protocol::socket socket(io);
    socket.connect(boost::asio::local::stream_protocol::endpoint(path));
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
    boost::asio::write(socket, boost::asio::buffer(request));
    std::string answer;
    ErrorCode ec;
    boost::asio::read(socket, boost::asio::dynamic_buffer(answer), ec);
    return answer.substr(0, answer.find("\r\n"));
  };
  struct Case {
    const char* name;
    std::string target, host, status;
  };
  const Case cases[] = {
      {"the front's address", Page(), "127.0.0.1:8123", "HTTP/1.1 200 OK"},
      {"the front's name", Page(), "localhost:8123", "HTTP/1.1 200 OK"},
      {"another port", Page(), "127.0.0.1:8124", "HTTP/1.1 403 Forbidden"},
      {"another session's token", "/?token=0123456789abcdef0123456789abcdef", "127.0.0.1:8123", "HTTP/1.1 403 Forbidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ask(c.target, c.host), c.status);
  }

  boost::asio::local::stream_protocol::socket socket(io);
  socket.connect(boost::asio::local::stream_protocol::endpoint(path));
  websocket::stream<detail::AnyStream> ws(detail::AnyStream::Local(std::move(socket)));
  ws.set_option(websocket::stream_base::decorator(
      [](websocket::request_type& r) { r.set(http::field::origin, "http://127.0.0.1:8123"); }));
  std::optional<ErrorCode> shaken, read;
  ws.async_handshake("127.0.0.1:8123", Live(), [&](ErrorCode ec) { shaken = ec; });
  io.run_for(std::chrono::seconds(5));
  // Still empty if the handshake did not end within the 5 seconds, so it is checked before being
  // dereferenced.
  ASSERT_TRUE(shaken.has_value());
  ASSERT_FALSE(*shaken) << shaken->message();
  boost::beast::flat_buffer hello;
  // The first run_for ends when the handshake leaves no work, and that stops the context. Without
  // the restart the next run_for would return at once with nothing read.
  io.restart();
  ws.async_read(hello, [&](ErrorCode ec, size_t) { read = ec; });
  io.run_for(std::chrono::seconds(5));
  ASSERT_TRUE(read.has_value());
  EXPECT_NE(boost::beast::buffers_to_string(hello.data()).find("\"entry\":\"/?token=fedcba9876543210fedcba9876543210\""),
            std::string::npos);
  boost::beast::get_lowest_layer(ws).Close();
}

TEST_F(LiveServerTest, MakesAFreshTokenUnlessGivenOne) {
  LiveServer& fresh = Start();
  LiveServer other(LiveServer::Options{}, handler);
  // 32 hex digits, and a second server must not get the same ones.
  EXPECT_EQ(fresh.Token().size(), 32u);
  EXPECT_EQ(fresh.Token().find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(fresh.Token(), other.Token());
  EXPECT_EQ(fresh.Url(), "http://127.0.0.1:" + std::to_string(fresh.Port()) + "/?token=" + fresh.Token());

  // A given token is used as it stands, whatever its length, and the URL repeats the address as
  // given: localhost, not 127.0.0.1.
  LiveServer::Options given;
  given.Token = "given";
  given.Address = "localhost";
  LiveServer mine(given, handler);
  EXPECT_EQ(mine.Url(), "http://localhost:" + std::to_string(mine.Port()) + "/?token=given");
}

}  // namespace
}  // namespace qor::live::test
