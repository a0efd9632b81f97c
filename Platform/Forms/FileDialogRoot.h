#pragma once
// FileDialogRoot: the one folder every file dialog of the process is kept to, when a host
// sets one. A worker of the live page serves a person who is not the server's user: its open
// and save dialogs must reach that session's own files and nothing else of the machine (other
// sessions' logs and printouts, the server's own files), whatever the person types. With no
// root set (a desktop run) the dialogs reach every folder, as the platform's do.
//
// What lies in the root is decided on the path as the system will open it: each link on the
// way is followed (the last one too, also when what it names does not exist yet, for a save
// through it would create that file), and ".." is taken after the link before it.
//
// One root for the process; set and read on the user-interface thread.

#include <string>

namespace qor::forms {

class FileDialogRoot {
 public:
  // Keeps the file dialogs opened from now on to folder, made (with its parents) when
  // missing. Error 75 when it cannot be made or is not a folder; the root is then unchanged.
  static void Set(const std::string& folder);
  // Lifts the root: the dialogs reach every folder again.
  static void Clear();
  // The root with every link followed; empty when none is set.
  static const std::string& Folder();
  // Whether a root is set.
  static bool Confined() { return !Folder().empty(); }
  // Whether path (absolute, or relative to the current folder) is the root or lies below it;
  // always true with no root. A chain of more than 40 links is never inside.
  static bool Holds(const std::string& path);
  // path as the system resolves it: absolute, each link followed and each ".." taken in turn,
  // missing parts kept as named. Empty for a chain of more than 40 links or a link that
  // cannot be read.
  static std::string Resolve(const std::string& path);
};

}  // namespace qor::forms
