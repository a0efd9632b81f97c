#pragma once
// Writing a whole file at a path that someone else may have prepared: the file at the path
// itself is written, never one that a symbolic link there points to.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace qor::sys {

// How WriteFileNoFollow treats what is at the path already.
enum class NoFollowWrite {
  New,      // the file is made; anything there already fails with EEXIST
  Replace,  // the file is made, or the one there emptied first
};

// Writes bytes as the whole content of the file at path and flushes it to the disk. A
// symbolic link in the last place of the path fails with ELOOP (the file it names is left
// alone). A file made gets mode, less the umask. Answers 0, or the errno of the failure; a file
// that was opened but could not be filled is removed.
int WriteFileNoFollow(const std::string& path, std::string_view bytes, NoFollowWrite how, mode_t mode);

}  // namespace qor::sys
