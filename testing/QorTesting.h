#pragma once
// Small helpers shared by the test programs of every library.

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "Platform/Runtime/Error.h"

namespace qor::test {

// True in a build with the address sanitizer, whose programs run several times slower: timed
// bounds are wider there. g++ says so with __SANITIZE_ADDRESS__, clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// The number of the Error that call raises, or 0 when it raises none; the error's
// description and source in the texts given (left as they were when it raises none).
inline int32_t ErrorOf(const std::function<void()>& call, std::string* description = nullptr,
                       std::string* source = nullptr) {
  try {
    call();
  } catch (const Error& e) {
    if (description) *description = e.Description();
    if (source) *source = e.Source();
    return e.Number();
  }
  return 0;
}

// The calling thread's processor time in seconds. A test that compares the cost of two runs of
// the same work measures this rather than the wall clock, which a busy machine stretches by
// whatever else it runs between the two.
inline double ThreadProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qortest-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder from " + tmpl);
    path_ = tmpl;
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  // The path of a file in the folder.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qor::test
