// The main of a fuzz target outside the fuzz build: feeds LLVMFuzzerTestOneInput the empty
// input, then every file named on the command line and every file of every folder named
// there (in name order), each in a buffer of exactly its size so that the sanitizers see a
// read past its end. A failed check of the target aborts; an input that cannot be read fails,
// and so does one that takes longer than scripts/fuzz.sh lets a fuzzer's input take (a seed
// that replays a time-out is a failing test once the hang is back).

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// scripts/fuzz.sh's -timeout: seeds take milliseconds, so this is far from a slow machine's.
constexpr double kTimeoutSeconds = 10;

bool Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::printf("%s (%zu bytes)\n", file.c_str(), bytes.size());
  std::fflush(stdout);
  const std::unique_ptr<uint8_t[]> data(new uint8_t[bytes.size()]);
  std::copy(bytes.begin(), bytes.end(), data.get());
  const auto start = std::chrono::steady_clock::now();
  LLVMFuzzerTestOneInput(data.get(), bytes.size());
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (took.count() > kTimeoutSeconds) {
    std::fprintf(stderr, "%s took %.1f s, more than the %.0f s a fuzzer's input may take\n", file.c_str(), took.count(),
                 kTimeoutSeconds);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::unique_ptr<uint8_t[]> empty(new uint8_t[0]);
  LLVMFuzzerTestOneInput(empty.get(), 0);
  size_t count = 1;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg = argv[i];
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (std::filesystem::is_directory(arg, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg, error))
        if (entry.is_regular_file()) files.push_back(entry.path());
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(arg);
    }
    for (const auto& file : files) {
      if (Replay(file)) ++count;
      else ok = false;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  return ok ? 0 : 1;
}
