#pragma once
// LiveMessage: one message of the live page to the server (docs/LivePage.md), read strictly:
// a word and its integers, one space apart, each in its range. Nothing half-read is ever
// handed on: Read either answers the whole message or says why it is not one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qor::live {

struct LiveMessage {
  enum class Kind { Size, Move, Down, Up, DoubleClick, Wheel, Leave, KeyDown, KeyUp, Char, Refresh };
  Kind What = Kind::Refresh;
  int X = 0, Y = 0;   // screen pixels (Size: the width and height)
  int Button = 0;     // Down, Up, DoubleClick: 1, 2 or 4; Move: the mask held
  int Shift = 0;      // 1 Shift, 2 Ctrl, 4 Alt
  int Delta = 0;      // Wheel
  int Key = 0;        // KeyDown, KeyUp: 1..255; Char: the code point

  // The message text reads as; nullopt with why in reason when it is not a message.
  static std::optional<LiveMessage> Read(std::string_view text, std::string& reason);
  // The message as the page writes it (Read(Text()) answers it again).
  std::string Text() const;
  bool operator==(const LiveMessage&) const = default;
};

}  // namespace qor::live
