#include "Platform/Forms/FileDialogRoot.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/ErrorTable.h"

namespace fs = std::filesystem;

namespace qor::forms {
namespace {

std::string& Root() {
  static std::string root;
  return root;
}

// The parts of path still to walk, the next one last.
void PushParts(std::vector<fs::path>& todo, const fs::path& path) {
  std::vector<fs::path> parts;
  for (const fs::path& part : path.relative_path()) parts.push_back(part);
  todo.insert(todo.end(), parts.rbegin(), parts.rend());
}

}  // namespace

std::string FileDialogRoot::Resolve(const std::string& path) {
  std::error_code ec;
  fs::path start(path);
  if (start.is_relative()) start = fs::current_path(ec) / start;
  if (ec) return {};
  std::vector<fs::path> todo;
  PushParts(todo, start);
  fs::path done = "/";
  int links = 0;
  while (!todo.empty()) {
    const fs::path part = std::move(todo.back());
    todo.pop_back();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      done = done.parent_path();
      continue;
    }
    fs::path next = done / part;
    // A link's own status, not its target's: a link to a file not yet made still leads there.
    if (!fs::is_symlink(fs::symlink_status(next, ec))) {
      done = std::move(next);
      continue;
    }
    if (++links > 40) return {};
    const fs::path target = fs::read_symlink(next, ec);
    if (ec) return {};
    if (target.is_absolute()) done = "/";
    PushParts(todo, target);
  }
  return done.string();
}

void FileDialogRoot::Set(const std::string& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string resolved = ec ? std::string() : Resolve(folder);
  if (resolved.empty() || !fs::is_directory(resolved, ec))
    RaiseWithDetail(err::PathFileAccessError, "FileDialogRoot", folder + (ec ? " (" + ec.message() + ")" : ""));
  Root() = resolved;
}

void FileDialogRoot::Clear() { Root().clear(); }

const std::string& FileDialogRoot::Folder() { return Root(); }

bool FileDialogRoot::Holds(const std::string& path) {
  if (!Confined()) return true;
  const std::string resolved = Resolve(path);
  if (resolved.empty()) return false;
  const fs::path root(Root()), inside(resolved);
  // Whole parts compared: /srv/files is no root of /srv/files2.
  return std::mismatch(root.begin(), root.end(), inside.begin(), inside.end()).first == root.end();
}

}  // namespace qor::forms
