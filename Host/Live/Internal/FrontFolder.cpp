#include "Host/Live/Internal/FrontFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"

namespace qor::live::detail {

namespace {

constexpr const char* kSource = "SessionFront";
constexpr const char* kLockName = "front.lock";

// A descriptor closed when it goes out of scope.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Whether the folder at path is another front's that is gone; lock then holds its lock, to
// keep while the folder is removed, so that no other front starting at once removes it too.
bool IsLeft(const std::string& path, Fd& lock) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISDIR(named.st_mode) || named.st_uid != ::geteuid()) return false;
  Fd folder{::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
  struct stat opened {};
  if (folder.fd < 0 || ::fstat(folder.fd, &opened) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
    return false;
  lock.fd = ::openat(folder.fd, kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat file {};
  if (lock.fd < 0 || ::fstat(lock.fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != ::geteuid()) return false;
  if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) return false;  // its front runs
  // Read again once locked: a front writes its id only after it holds the lock.
  return ::fstat(lock.fd, &file) == 0 && file.st_size > 0;
}

}  // namespace

int FrontFolder::Claim(const std::string& folder) {
  const std::string path = (std::filesystem::path(folder) / kLockName).string();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const std::string id = std::to_string(::getpid()) + "\n";
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
      ::write(fd, id.data(), id.size()) != static_cast<ssize_t>(id.size())) {
    const int e = errno;
    if (fd >= 0) ::close(fd);
    RaiseWithDetail(err::PathFileAccessError, kSource, path + " cannot be locked (" + std::strerror(e) + ")");
  }
  return fd;
}

std::vector<std::string> FrontFolder::RemoveLeft(const std::string& parent, const std::string& prefix) {
  // The names first: the folder is not changed while it is read.
  std::vector<std::filesystem::path> named;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) named.push_back(it->path());
  std::vector<std::string> removed;
  for (const std::filesystem::path& path : named) {
    Fd lock;
    if (!IsLeft(path.string(), lock)) continue;
    // remove_all takes a link found inside for itself, never what it leads to.
    std::error_code gone;
    std::filesystem::remove_all(path, gone);
    if (!gone) removed.push_back(path.string());
  }
  return removed;
}

}  // namespace qor::live::detail
