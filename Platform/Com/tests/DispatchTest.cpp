#include "Platform/Com/Dispatch.h"

#include <gtest/gtest.h>

#include "Platform/Runtime/Conversions.h"
#include "testing/QorTesting.h"

namespace qor::com {
namespace {

using qor::test::ErrorOf;

// A counter whose members are reached by name.
class Counter : public IDispatch {
 public:
  Counter() {
    members_.Add("Add", [this](Arguments& Args) {
      for (const Variant& v : Args) total_ += CLng(v);
      Args.assign(1, Variant(total_));  // written back to the caller's arguments
      return Variant(total_);
    });
    members_.Add("Total", [this](Arguments&) { return Variant(total_); });
  }
  Variant Invoke(const std::string& Name, Arguments& Args) override { return members_.Invoke(Name, Args); }

 private:
  MemberTable members_{"Counter"};
  int32_t total_ = 0;
};

TEST(DispatchTest, MembersAreCalledByNameIgnoringLetterCase) {
  Counter counter;
  EXPECT_EQ(CLng(CallByName(&counter, "ADD", {Variant(2), Variant(3)})), 5);
  Arguments args{Variant(4)};
  EXPECT_EQ(CLng(counter.Invoke("add", args)), 9);
  EXPECT_EQ(CLng(args.at(0)), 9);
  EXPECT_EQ(CLng(CallByName(&counter, "total")), 9);
}

TEST(DispatchTest, WhatCannotBeCalledRaises) {
  Counter counter;
  std::string source;
  EXPECT_EQ(ErrorOf([&] { CallByName(&counter, "Reset"); }, nullptr, &source), err::ObjectDoesNotSupport);
  EXPECT_EQ(source, "Counter.Reset");
  EXPECT_EQ(ErrorOf([&] { CallByName(nullptr, "Total"); }), err::ObjectVariableNotSet);
  MemberTable table("T");
  table.Add("Go", [](Arguments&) { return Variant(); });
  EXPECT_EQ(ErrorOf([&] { table.Add("GO", [](Arguments&) { return Variant(); }); }), err::KeyAlreadyAssociated);
  EXPECT_TRUE(table.Has("go"));
}

}  // namespace
}  // namespace qor::com
