#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "Platform/Runtime/Error.h"
#include "Platform/System/ProgramStart.h"
#include "testing/QorTesting.h"

namespace qor::sys {
namespace {

int32_t NumberRaised(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(ProgramStartTest, StartsTheProgramWithItsArgumentsUnread) {
  test::TempFolder folder;
  const std::string script = folder / "prog";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.out\"\n";
  ::chmod(script.c_str(), 0700);
  StartProgram(script, {"a b", "$(touch x)", ";"});
  const std::string out = script + ".out";
  for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(out);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "a b|$(touch x)|;|");
  EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST(ProgramStartTest, AMissingOrUnrunnableFileRaises) {
  test::TempFolder folder;
  EXPECT_EQ(NumberRaised([&] { StartProgram(folder / "none"); }), err::FileNotFound);
  std::ofstream(folder / "plain") << "text";
  ::chmod((folder / "plain").c_str(), 0600);
  EXPECT_EQ(NumberRaised([&] { StartProgram(folder / "plain"); }), err::PathFileAccessError);
}

}  // namespace
}  // namespace qor::sys
