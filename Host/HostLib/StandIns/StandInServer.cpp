#include "Host/HostLib/StandIns/StandInServer.h"

#include <filesystem>

#include "Framework/QorAppProtocol/QorAppProtClient.h"
#include "Framework/QorAppProtocol/QorAppProtServer.h"
#include "Framework/QorWebData/QorWebMessage.h"
#include "Platform/Dom/Node.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/EventLoop.h"
#include "Platform/Runtime/TextFile.h"

namespace qor::host {

namespace {

// The reply of one set of files of a name: bytes, text, then the signature.
StandInReply ReplyOfFiles(const std::map<std::string, std::filesystem::path>& byExtension) {
  if (byExtension.count(".close")) return StandInReply::Hangup();
  StandInReply reply;
  if (auto b = byExtension.find(".bin"); b != byExtension.end())
    reply.Sent.push_back({true, TextFile::ReadAllBytes(b->second), {}});
  for (const char* ext : {".xml", ".txt"})
    if (auto t = byExtension.find(ext); t != byExtension.end())
      reply.Sent.push_back({false, TextFile::ReadAllBytes(t->second), {}});
  if (auto s = byExtension.find(".sig"); s != byExtension.end())
    reply.Sent.push_back({true, TextFile::ReadAllBytes(s->second), "Signature"});
  if (reply.Sent.empty()) reply.What = StandInReply::Silent;
  return reply;
}

}  // namespace

std::string StandInRequest::Value(const std::string& name) const {
  for (const auto& [n, v] : Values)
    if (n == name) return v;
  return {};
}

bool StandInRequest::Has(const std::string& name) const {
  for (const auto& value : Values)
    if (value.first == name) return true;
  return false;
}

StandInServer::~StandInServer() { Stop(); }

void StandInServer::Start(std::optional<net::TlsConfig> tls) {
  if (thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  stop_ = false;
  started_ = false;
  startNumber_ = 0;
  thread_ = std::thread([this, tls] { Run(tls); });
  // The thread notifies once it listens, or failed to.
  ready_.wait(lock, [this] { return started_ || startNumber_ != 0; });
  if (startNumber_ != 0) {
    lock.unlock();
    thread_.join();
    Raise(startNumber_, "StandInServer", startError_);
  }
}

void StandInServer::Run(std::optional<net::TlsConfig> tls) {
  EventLoop loop;
  QorAppProtServer server(loop);
  QorAppProtSettings settings;
  // No time-outs: this loop runs on a thread of its own, and under a test's manual clock (one
  // for the whole process) their checks would move that clock on from here.
  settings.IdleTimeOut = 0;
  settings.HandshakeTimeOut = 0;
  if (tls) {
    settings.TLSCertificate = tls->Certificate;
    settings.TLSKey = tls->Key;
  }
  server.SetSettings(settings);
  server.SetManage(true);
  server.SetDataReturn(qorapdrString);
  server.Events.NewConnection.Connect([this](const QorAppProtServer::ClientRef&) {
    std::lock_guard lock(mutex_);
    ++connections_;
  });
  server.Events.Receive.Connect([this](const QorAppProtServer::ClientRef& client, const Variant& data, int32_t,
                                       const std::string&) {
    StandInRequest request;
    request.XML = data.IsString() ? data.AsString() : std::string();
    QorWebMessage message;
    try {
      message.LoadXMLString(request.XML);
      request.Name = message.Name();
      request.Version = message.Version();
      const dom::Node& e = message.GetElement();
      for (size_t i = 0; i < e.AttributeCount(); ++i) {
        const dom::Node a = e.AttributeAt(i);
        if (a.NodeName() != "wmName" && a.NodeName() != "wmVersion") request.Values.emplace_back(a.NodeName(), a.Value());
      }
    } catch (const Error&) {
      request.Name.clear();
    }
    StandInReply reply;
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      reply = Reply(request, message);
    }
    if (reply.What == StandInReply::Close) {
      client->Disconnect();
      return;
    }
    for (const auto& p : reply.Sent) client->Send(p.Bytes ? Variant(VariantArray::OfBytes(p.Data)) : Variant(p.Data), p.Tag);
  });
  try {
    server.Listen(0, "127.0.0.1");
  } catch (const Error& e) {
    std::lock_guard lock(mutex_);
    startNumber_ = e.Number() ? e.Number() : -1;
    startError_ = e.Description();
    ready_.notify_all();
    return;
  }
  {
    std::lock_guard lock(mutex_);
    port_ = server.CurrentPort();
    secure_ = tls.has_value();
    loop_ = &loop;
    started_ = true;
    ready_.notify_all();
  }
  loop.RunUntil(
      [this] {
        std::lock_guard lock(mutex_);
        return stop_;
      },
      -1);
  server.StopListening(true);
  loop.RunUntil([] { return false; }, 50);
  std::lock_guard lock(mutex_);
  loop_ = nullptr;
}

void StandInServer::Stop() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    if (loop_) loop_->Post([] {});
  }
  thread_.join();
}

StandInReply StandInServer::Reply(const StandInRequest& request, const QorWebMessage& message) {
  const int n = ++seen_[request.Name];
  if (auto q = queued_.find(request.Name); q != queued_.end() && !q->second.empty()) {
    StandInReply r = q->second.front();
    q->second.erase(q->second.begin());
    return r;
  }
  if (auto numbered = numbered_.find({request.Name, n}); numbered != numbered_.end()) return numbered->second;
  if (auto f = fixed_.find(request.Name); f != fixed_.end()) return f->second;
  return Answer(request, message);
}

void StandInServer::QueueReply(const std::string& requestName, StandInReply reply) {
  std::lock_guard lock(mutex_);
  queued_[requestName].push_back(std::move(reply));
}

void StandInServer::SetReply(const std::string& requestName, StandInReply reply) {
  std::lock_guard lock(mutex_);
  fixed_[requestName] = std::move(reply);
}

void StandInServer::LoadReplies(const std::string& folder) {
  namespace fs = std::filesystem;
  if (!fs::is_directory(folder)) Raise(err::PathNotFound, "StandInServer", "Reply folder not found: " + folder);
  // name -> number (0: every request) -> extension -> file
  std::map<std::pair<std::string, int>, std::map<std::string, fs::path>> sets;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    std::string stem = entry.path().stem().string();
    int number = 0;
    if (const auto dot = stem.rfind('.'); dot != std::string::npos) {
      const std::string digits = stem.substr(dot + 1);
      if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos) {
        number = std::stoi(digits);
        stem.resize(dot);
      }
    }
    sets[{stem, number}][ext] = entry.path();
  }
  std::lock_guard lock(mutex_);
  for (const auto& [key, files] : sets) {
    if (key.second == 0)
      fixed_[key.first] = ReplyOfFiles(files);
    else
      numbered_[key] = ReplyOfFiles(files);
  }
}

std::vector<StandInRequest> StandInServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<StandInRequest> StandInServer::Requests(const std::string& name) const {
  std::lock_guard lock(mutex_);
  std::vector<StandInRequest> out;
  for (const auto& r : requests_)
    if (r.Name == name) out.push_back(r);
  return out;
}

int32_t StandInServer::Connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

}  // namespace qor::host
