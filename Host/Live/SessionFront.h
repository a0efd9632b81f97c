#pragma once
// SessionFront: the live page for several people at once (docs/LivePage.md, "Sessions and
// workers"). It listens on one port (TLS as LiveServer does) and gives every person who opens
// its entry address a session of their own: a fresh random 128-bit token and a worker process
// started for it in a private folder, whose LiveServer listens on a Unix socket there. The
// entry address answers 303 with the session's own address (`/?token=S`), which a reload
// carries; every request with that token is passed to that session's worker (TLS ends here),
// and a request with no session's token reaches nothing (403).
//
// A worker that ends, however it ends, ends only its session: it is reaped, its folder
// removed, and its address from then on answers the page of an ended session (410) and
// `/ended?token=S` (the reason, for a page whose worker was gone before it could say so).
// Past MaxSessions workers the entry address answers 503 with a page that says so. A session
// that no page joins within JoinTime ends, so an entry request nobody follows keeps no place.
// Connections that have not been passed to a worker yet (no session's token shown) are bounded
// (past the bound: 503 at once), leaving the descriptors the live sessions need; a worker that
// does not answer a passed request within AnswerTime has it answered 504.
//
// The front raises its soft limit of open descriptors to the hard one, and removes the folders
// that fronts no longer running left in the temporary folder (FrontFolder).
//
// Everything runs on the thread that calls Run.

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace qor::live {

class SessionFront {
 public:
  struct Options {
    std::string Address = "127.0.0.1";  // loopback unless told; another needs Cert and Key
    uint16_t Port = 0;                  // 0: a free port chosen by the system
    std::string CertFile, KeyFile;      // PEM: TLS (https and wss) when both are given
    std::string Title = "Qor";          // the title of the front's own pages
    int MaxSessions = 8;                // the workers at most
    int Seconds = 0;                    // stop after this long; 0: until SIGINT or SIGTERM
    // A session no page has joined (opened its live socket) this long after its worker was
    // ready ends; 0: never.
    std::chrono::milliseconds JoinTime{60000};
    // How long a worker may be silent before (and while) it answers a passed request.
    std::chrono::milliseconds AnswerTime{30000};
    // The connections at once that have not been passed to a worker; 0: as many as the
    // descriptors allow once the live sessions' are kept (at most 1024).
    int MaxWaiting = 0;
    // Each worker's address space at most (RLIMIT_AS from its start); 0: no ceiling of its own.
    uint64_t WorkerMemory = 0;
    // The program and arguments of session n's worker (n from 1). The worker starts in folder,
    // made for the owner alone and removed once it ended, with HOME, XDG_CONFIG_HOME,
    // XDG_DATA_HOME, XDG_CACHE_HOME, TMPDIR and QOR_SETTINGS_DIR inside it. Descriptor 4 holds
    // its token and the entry address, a line each, to read to its end (its environment and
    // command line hold neither). It listens on Socket(folder), writes "ready\n" to descriptor
    // 3 once it does, and "ended REASON\n" when it ends of its own accord.
    std::function<std::vector<std::string>(int n, const std::string& folder)> Worker;
  };

  // Listens. Raises the runtime's error as LiveServer does when it cannot (error 75 when no
  // private folder for the sessions can be made).
  SessionFront(Options options, std::ostream& out);
  // Ends every worker still running and removes the sessions' folders.
  ~SessionFront();
  SessionFront(const SessionFront&) = delete;
  SessionFront& operator=(const SessionFront&) = delete;

  uint16_t Port() const;
  // The entry address with its token: "http://127.0.0.1:PORT/?token=E".
  std::string Url() const;
  // Where the worker of the session in folder listens.
  static std::string Socket(const std::string& folder);
  // The connections that have not been passed to a worker at most (MaxWaiting, or what the
  // descriptors allow).
  int MaxWaiting() const;

  // Serves until SIGINT, SIGTERM or the time is up. Prints "session N: worker PID" when a
  // session starts and "session N: ended (REASON)" when it ends. Then every worker is sent
  // SIGTERM (SIGKILL when it is still there 5 seconds later) and waited for.
  void Run();
  // Stops Run as SIGTERM does (any thread).
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qor::live
