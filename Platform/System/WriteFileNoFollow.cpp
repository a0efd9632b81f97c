#include "Platform/System/WriteFileNoFollow.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qor::sys {

int WriteFileNoFollow(const std::string& path, std::string_view bytes, NoFollowWrite how, mode_t mode) {
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (how == NoFollowWrite::New ? O_EXCL : O_TRUNC);
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) return errno;
  int failure = 0;
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (!failure && ::fsync(fd) != 0) failure = errno;
  ::close(fd);
  if (failure) ::unlink(path.c_str());
  return failure;
}

}  // namespace qor::sys
