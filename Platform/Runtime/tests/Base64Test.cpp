#include "Platform/Runtime/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qor {
namespace {

struct Vector {
  std::string bytes;
  std::string text;
};

// RFC 4648's test vectors (section 10), then binary bytes: zeros, all bits set, the alphabet's
// last two digits ("+" 62, "/" 63) and the head of a PNG, as the live page's pointer sends.
const Vector kVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {std::string("\x00", 1), "AA=="},
    {std::string("\x00\x01\x02\xFF", 4), "AAEC/w=="},
    {"\xFB\xFF\xBF", "+/+/"},
    {"\xFF\xFF\xFF\xFF\xFF", "//////8="},
    {std::string("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16), "iVBORw0KGgoAAAANSUhEUg=="},
};

TEST(Base64Test, EncodesTheVectorsOnOneLine) {
  for (const Vector& v : kVectors) {
    EXPECT_EQ(EncodeBase64(v.bytes), v.text) << "bytes of " << v.text;
    const std::vector<std::uint8_t> bytes(v.bytes.begin(), v.bytes.end());
    EXPECT_EQ(EncodeBase64(bytes), v.text) << "byte vector of " << v.text;
  }
  // 60 bytes make 80 digits, past the 76 a MIME line holds: the text goes on unbroken.
  const std::string text = EncodeBase64(std::string(60, 'x'));
  EXPECT_EQ(text.size(), 80u);
  EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
}

TEST(Base64Test, DecodesTheVectorsBack) {
  for (const Vector& v : kVectors) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(DecodeBase64(v.text, &bytes)) << v.text;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), v.bytes) << v.text;
  }
  std::vector<std::uint8_t> every;
  for (int b = 0; b < 256; ++b) every.push_back(static_cast<std::uint8_t>(b));
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(DecodeBase64(EncodeBase64(every), &back));
  EXPECT_EQ(back, every);
}

TEST(Base64Test, ReadsMimeTextAndRefusesWhatIsNotBase64) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"AAEC\n/w==\n", true},       // MIME's line breaks
      {" Zm9v\r\n\tYmFy ", true},  // white space anywhere
      {"Zm9", false},               // a group short
      {"Zg=", false},               // padding short
      {"Z===", false},              // three padding
      {"Zg==Zg==", false},          // padding before the end
      {"Zm9v!A==", false},          // a digit of no alphabet
      {"Zm9v-_==", false},          // the URL alphabet's digits
      {"Zh==", false},              // bits past the last byte
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeBase64(c.text, nullptr), c.ok) << c.text;
}

}  // namespace
}  // namespace qor
