/*
 * Pins the text form of the page's messages from both sides: LiveMessage::Read must turn each
 * accepted line into the expected fields and Text() must give the same line back, while a refused
 * line must yield no message and one exact reason. Both tests are tables, so a new word or limit
 * needs a row in each.
 */
#include "Host/Live/LiveMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace qor::live {
namespace {

using K = LiveMessage::Kind;

TEST(LiveMessageTest, ReadsEveryKindAndWritesItBackTheSame) {
  struct Case {
    std::string text;
    LiveMessage message;
  };
  // Fields a row leaves out keep their defaults and are compared too. The words' order is not the
  // struct's: "wheel 5 6 -120 2" has the delta before the shift, while the initializer names Shift
  // first because designators follow declaration order. The char rows 55295 and 57344 are the last
  // code before the surrogates and the first after them.
  const Case cases[] = {
      {"size 1024 768", LiveMessage{.What = K::Size, .X = 1024, .Y = 768}},
      {"size 1 32767", LiveMessage{.What = K::Size, .X = 1, .Y = 32767}},
      {"move -5 0 7 0", LiveMessage{.What = K::Move, .X = -5, .Button = 7}},
      {"move 1000000 -1000000 0 7", LiveMessage{.What = K::Move, .X = 1000000, .Y = -1000000, .Shift = 7}},
      {"down 10 20 1 0", LiveMessage{.What = K::Down, .X = 10, .Y = 20, .Button = 1}},
      {"up 10 20 2 1", LiveMessage{.What = K::Up, .X = 10, .Y = 20, .Button = 2, .Shift = 1}},
      {"dblclick 3 4 4 6", LiveMessage{.What = K::DoubleClick, .X = 3, .Y = 4, .Button = 4, .Shift = 6}},
      {"wheel 5 6 -120 2", LiveMessage{.What = K::Wheel, .X = 5, .Y = 6, .Shift = 2, .Delta = -120}},
      {"wheel 5 6 1000000 0", LiveMessage{.What = K::Wheel, .X = 5, .Y = 6, .Delta = 1000000}},
      {"leave", LiveMessage{.What = K::Leave}},
      {"keydown 13 0", LiveMessage{.What = K::KeyDown, .Key = 13}},
      {"keyup 255 4", LiveMessage{.What = K::KeyUp, .Shift = 4, .Key = 255}},
      {"char 1 2", LiveMessage{.What = K::Char, .Shift = 2, .Key = 1}},
      {"char 55295 0", LiveMessage{.What = K::Char, .Key = 0xD7FF}},
      {"char 57344 0", LiveMessage{.What = K::Char, .Key = 0xE000}},
      {"char 1114111 1", LiveMessage{.What = K::Char, .Shift = 1, .Key = 0x10FFFF}},
      {"refresh", LiveMessage{.What = K::Refresh}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starts non-empty so that the check below proves a successful Read clears it.
    std::string reason = "left over";
    const auto m = LiveMessage::Read(c.text, reason);
    // Stops the test here, as the next lines dereference m.
    ASSERT_TRUE(m.has_value()) << reason;
    EXPECT_EQ(*m, c.message);
    EXPECT_EQ(reason, "");
    EXPECT_EQ(m->Text(), c.text);
  }
}

TEST(LiveMessageTest, RefusesAnythingElseAndSaysWhy) {
  struct Case {
    std::string text;
    const char* reason;
  };
  // The reason quotes the input with unprintable bytes escaped and long text cut, and the cut
  // falls after a whole \xff, not inside one. A number too large for 64 bits is still reported as
  // out of range, not as no integer. The rows with a NUL pass their length, as in "keydown 1\0 0"
  // with its 12 bytes. Code 55296 lies inside 1 to 1114111 and so needs its own refusal.
  const Case cases[] = {
      {"", "empty"},
      {"foo 1 2", "unknown word 'foo'"},
      {"Size 1 2", "unknown word 'Size'"},
      {"size\t1 2", "unknown word 'size\\x091'"},
      {std::string("le\0ave", 6), "unknown word 'le\\x00ave'"},
      {std::string(40, 'w'), "unknown word 'wwwwwwwwwwwwwwwwwwwwwwww...'"},
      {"a" + std::string(40, '\xff'), "unknown word 'a\\xff\\xff\\xff\\xff\\xff\\xff...'"},
      {"size 1", "'size' takes 2 integers, not 1"},
      {"move 1 2 3 4 5", "'move' takes 4 integers, not 5"},
      {"leave 0", "'leave' takes 0 integers, not 1"},
      {"size  1 2", "two spaces together"},
      {" size 1 2", "a space before the word"},
      {"size 1 2 ", "a space at the end"},
      {"size +1 2", "width '+1' has a '+'"},
      {"move 01 2 0 0", "x '01' has a leading zero"},
      {"move -0 2 0 0", "x '-0' has a leading zero"},
      {"move 1 2x 0 0", "y '2x' is not an integer"},
      {"move 1 - 0 0", "y '-' is not an integer"},
      {"move 1 --2 0 0", "y '--2' is not an integer"},
      {std::string("keydown 1\0 0", 12), "key '1\\x00' is not an integer"},
      {"move 1000001 0 0 0", "x 1000001 is out of range -1000000 to 1000000"},
      {"move 0 -1000001 0 0", "y -1000001 is out of range -1000000 to 1000000"},
      {"move 0 0 99999999999999999999 0", "buttons 99999999999999999999 is out of range 0 to 7"},
      {"move " + std::string(30, '9') + " 0 0 0", "x 999999999999999999999999... is out of range -1000000 to 1000000"},
      {"move 0 0 8 0", "buttons 8 is out of range 0 to 7"},
      {"down 0 0 3 0", "button 3 is not 1, 2 or 4"},
      {"up 0 0 0 0", "button 0 is not 1, 2 or 4"},
      {"dblclick 0 0 1 8", "shift 8 is out of range 0 to 7"},
      {"size 0 10", "width 0 is out of range 1 to 32767"},
      {"size 10 32768", "height 32768 is out of range 1 to 32767"},
      {"wheel 0 0 -1000001 0", "delta -1000001 is out of range -1000000 to 1000000"},
      {"keydown 0 0", "key 0 is out of range 1 to 255"},
      {"keyup 256 0", "key 256 is out of range 1 to 255"},
      {"char 0 0", "code 0 is out of range 1 to 1114111"},
      {"char 1114112 0", "code 1114112 is out of range 1 to 1114111"},
      {"char 55296 0", "code 55296 is a surrogate"},
      {"char 57343 0", "code 57343 is a surrogate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string reason;
    EXPECT_FALSE(LiveMessage::Read(c.text, reason).has_value());
    // The prefix is part of what Read returns, and the server's tests expect the same text as a
    // close reason.
    EXPECT_EQ(reason, std::string("malformed message: ") + c.reason);
  }
}

}  // namespace
}  // namespace qor::live
