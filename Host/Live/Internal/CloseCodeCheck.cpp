#include "Host/Live/Internal/CloseCodeCheck.h"

namespace qor::live::detail {

namespace {
constexpr uint8_t kCloseOpcode = 8;
constexpr uint16_t kFirstUnknownCode = 5000;
}  // namespace

void CloseCodeCheck::HeadDone() {
  part_ = lengthBytes_ ? Part::Length : masked_ && maskBytes_ < 4 ? Part::Mask : Part::Payload;
  if (part_ == Part::Payload && length_ == 0) part_ = Part::First;  // a frame without payload
}

CloseCodeCheck::Verdict CloseCodeCheck::Look(uint8_t* bytes, size_t n) {
  uint8_t* high = nullptr;  // where this read holds a close frame's first code byte
  for (size_t i = 0; i < n; ++i) {
    const uint8_t b = bytes[i];
    switch (part_) {
      case Part::First:
        opcode_ = b & 0x0F;
        part_ = Part::Second;
        break;
      case Part::Second:
        masked_ = (b & 0x80) != 0;
        length_ = b & 0x7F;
        lengthBytes_ = length_ == 126 ? 2 : length_ == 127 ? 8 : 0;
        if (lengthBytes_) length_ = 0;
        maskBytes_ = 0;
        at_ = 0;
        HeadDone();
        break;
      case Part::Length:
        length_ = length_ << 8 | b;
        --lengthBytes_;
        HeadDone();
        break;
      case Part::Mask:
        mask_[maskBytes_++] = b;
        HeadDone();
        break;
      case Part::Payload: {
        const uint8_t key = masked_ ? mask_[at_ % 4] : 0;
        if (opcode_ == kCloseOpcode && at_ == 0) {
          high_ = b ^ key;
          high = &bytes[i];
          // 0x14xx and up are all past 5000: spoilt at once, whatever follows.
          if (high_ > 0x13) {
            refused_ = static_cast<uint16_t>(high_ << 8);
            bytes[i] = key;
          }
        } else if (opcode_ == kCloseOpcode && at_ == 1) {
          const uint16_t code = static_cast<uint16_t>(high_ << 8 | (b ^ key));
          if (high_ > 0x13) {
            refused_ = code;
          } else if (code >= kFirstUnknownCode) {
            refused_ = code;
            if (!high) return Verdict::Dropped;
            *high = masked_ ? mask_[0] : 0;  // unmasked: 0x00, so the code is below 1000
          }
        }
        if (++at_ == length_) part_ = Part::First;
        break;
      }
    }
  }
  return Verdict::Passed;
}

}  // namespace qor::live::detail
