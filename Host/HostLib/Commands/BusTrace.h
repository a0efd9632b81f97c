#pragma once
// BusTrace: a file of what a server put on the bus and took off it, one line each, for the
// network test to match the two sides' lines afterwards: "MS KIND ID", MS the wall clock in
// milliseconds since 1970 (all test hosts share the machine's clock), KIND a word ("sent",
// "answer", "request", "answered", "away", "back"), ID the request's server and TransID
// ("<session>|<TransID>") or a note. Each line is written through at once, so a server that
// is killed leaves every line it wrote. No file: nothing is written.

#include <cstdio>
#include <string>

namespace qor::host {

class BusTrace {
 public:
  // Appends to path ("" for none); raises err::PathFileAccessError when it cannot be opened.
  explicit BusTrace(const std::string& path);
  ~BusTrace();
  BusTrace(const BusTrace&) = delete;
  BusTrace& operator=(const BusTrace&) = delete;

  void Line(const std::string& kind, const std::string& id);

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace qor::host
