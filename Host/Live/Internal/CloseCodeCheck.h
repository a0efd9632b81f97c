#pragma once
// CloseCodeCheck: follows the frames a page sends on its live socket, as the bytes are read
// and before the WebSocket layer takes them, and spoils the code of a close frame of 5000 or
// more. Beast refuses the codes RFC 6455 forbids below 5000 (0 to 999, 1004 to 1006, 1014 to
// 2999) with 1002, but echoes those of 5000 and up, which no endpoint may send: spoilt to 0,
// such a code is refused with 1002 as well. Frames from a page are masked; the spoilt bytes
// are written masked, so the layer unmasks them to 0.

#include <cstddef>
#include <cstdint>

namespace qor::live::detail {

class CloseCodeCheck {
 public:
  // What Look did with one read's bytes.
  enum class Verdict {
    Passed,   // nothing to change, or a code spoilt in place
    Dropped,  // a code of 5000 to 5119 whose two bytes came in two reads: it cannot be spoilt
  };
  // Looks at the next n bytes the page sent, in place.
  Verdict Look(uint8_t* bytes, size_t n);
  // The last code of 5000 or more seen (0: none).
  uint16_t Refused() const { return refused_; }

 private:
  enum class Part { First, Second, Length, Mask, Payload };
  // The part after a byte of the frame's head.
  void HeadDone();
  Part part_ = Part::First;
  uint8_t opcode_ = 0;
  bool masked_ = false;
  int lengthBytes_ = 0;  // extended length bytes still to come
  int maskBytes_ = 0;    // mask bytes read
  uint8_t mask_[4] = {};
  uint64_t length_ = 0;  // the payload's length
  uint64_t at_ = 0;      // payload bytes read
  uint8_t high_ = 0;     // a close frame's first code byte, unmasked
  uint16_t refused_ = 0;
};

}  // namespace qor::live::detail
