#pragma once
// FrontFolder: the session front's private temporary folder, claimed for as long as the front
// runs, and the folders of fronts that no longer run removed. A front holds an exclusive lock
// (flock) on `front.lock` in its folder, with its process id written after it holds it; the
// kernel lets go of the lock however the front ends, SIGKILL too, and no worker holds it (a
// worker gets none of the front's descriptors). A folder is another front's that is gone when
// it is a real folder (not a link) of the user's own, its `front.lock` a file of theirs with
// a process id written in it, and the lock can be taken: a live front's, one being made (no
// id written yet) and anything else are left as they are.

#include <string>
#include <vector>

namespace qor::live::detail {

class FrontFolder {
 public:
  // Claims folder (made for the owner alone) for this front: the lock taken and the process id
  // written. Answers the lock's descriptor, to keep open while the front runs. Raises error 75
  // when it cannot.
  static int Claim(const std::string& folder);
  // Removes the folders named prefix* in parent (the temporary folder) of fronts no longer
  // running; answers their paths.
  static std::vector<std::string> RemoveLeft(const std::string& parent, const std::string& prefix);
};

}  // namespace qor::live::detail
