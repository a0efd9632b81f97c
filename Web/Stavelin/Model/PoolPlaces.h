#pragma once
// PoolPlaces: where the orders of the pool stand in it, so that an undone change puts its order
// back as it was, among the others where it stood. A load puts the order at the end of the
// sort list and at the front of the route list, a place it never had.
//
// Each order the pool takes is given the next rank: the pool's route list then runs in falling
// ranks and its sort list in rising ones, or in falling ones once it was rebuilt from the route
// list (a refresh's filters). A place is a rank, found again in a list whichever way it runs.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace qor::stavelin {

class FSR;

class PoolPlaces {
 public:
  // The pool took the order of that UniqueID (a load, a drop into the pool): the next rank.
  void Entered(const std::string& uniqueID) { ranks_[uniqueID] = ++last_; }
  // The order leaves the pool: its place is kept unless one is kept already (the first time it
  // leaves while its change is pending is where the state the undo goes back to stood).
  void Leaving(const std::string& uniqueID);
  // Takes the kept place out (none when there is none).
  std::optional<uint64_t> Take(const std::string& uniqueID);
  // The order's change is no longer pending: its place is not kept any longer.
  void Forget(const std::string& uniqueID) { left_.erase(uniqueID); }
  void ForgetAll() { left_.clear(); }
  // A new pool.
  void Clear();
  // Moves the pool's order of that UniqueID to the place in both lists, and gives it that rank.
  void PutBack(FSR& pool, const std::string& uniqueID, uint64_t place);

 private:
  std::unordered_map<std::string, uint64_t> ranks_, left_;  // by UniqueID
  uint64_t last_ = 0;
};

}  // namespace qor::stavelin
