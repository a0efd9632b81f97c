// The names an element carries, asked for all at once, answer as HasAttribute answers each.

#include "Platform/Dom/AttributeNames.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "Platform/Dom/Document.h"
#include "Platform/Dom/tests/DomTesting.h"
#include "Platform/Runtime/Error.h"

namespace qor::dom {
namespace {

TEST(AttributeNames, EachNameAnswersAsHasAttribute) {
  constexpr std::array<std::string_view, 5> kNames = {"version", "msgType", "tag", "class", "encoding"};
  const char* texts[] = {
      "<e version=\"1\" msgType=\"m\" tag=\"\" class=\"c\" encoding=\"x\"/>",  // all, in order
      "<e encoding=\"x\" class=\"c\" version=\"1\"/>",                         // some, backwards
      "<e xmlns:p=\"urn:p\" p:version=\"1\" p:tag=\"t\" tag=\"t\"/>",          // prefixed names are others
      "<e xmlns=\"urn:d\" versions=\"1\" versio=\"1\" Version=\"1\" msgtype=\"m\"/>",  // near names
      "<e tag=\"1\" tag2=\"2\" class=\"c\" msgType=\"m\" msgType2=\"m\"/>",
      "<e/>",
  };
  for (const char* text : texts) {
    const Document d = MustParse(text);
    const Node e = d.DocumentElement();
    std::array<bool, kNames.size()> present{};
    present.fill(true);
    AttributeNames::Present(e, kNames, present);
    for (std::size_t k = 0; k < kNames.size(); ++k) EXPECT_EQ(present[k], e.HasAttribute(kNames[k])) << text << " " << kNames[k];
  }
  // Names added after the parse count too.
  const Document d = MustParse("<e b=\"1\"/>");
  d.DocumentElement().SetAttribute("tag", "t");
  std::array<bool, kNames.size()> present{};
  AttributeNames::Present(d.DocumentElement(), kNames, present);
  EXPECT_TRUE(present[2]);
  EXPECT_FALSE(present[0]);
  // Other nodes carry none; a null handle is refused as HasAttribute refuses it.
  present.fill(true);
  AttributeNames::Present(MustParse("<e>text</e>").DocumentElement().FirstChild(), kNames, present);
  for (bool p : present) EXPECT_FALSE(p);
  EXPECT_THROW(AttributeNames::Present(Node(), kNames, present), qor::Error);
  EXPECT_THROW(Node().HasAttribute("tag"), qor::Error);
}

}  // namespace
}  // namespace qor::dom
