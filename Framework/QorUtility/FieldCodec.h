#pragma once
// The field codec: an ordered list of texts as one line of comma-separated fields and
// back. A field is quoted when it holds a comma or a double quote, inner double quotes
// are doubled, and CR LF pairs are removed when encoding. Decoding never refuses input.
// These are the fast forms the web-data classes use; QorUtility wraps them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

namespace FieldCodec {

// Decodes one line into its fields; always at least one field.
std::vector<std::string> Split(std::string_view row);
// Decodes into out (cleared first), reusing its storage.
void SplitInto(std::string_view row, std::vector<std::string>& out);
// Decodes into one buffer: the fields in text with one ',' between two (field i starts one
// past the end of field i - 1), and the end offset of each field in ends (both cleared
// first). Many decoded rows then cost two allocations each. A row without quotes decodes to
// itself, copied whole, and answers true.
bool SplitSeparated(std::string_view row, std::string& text, std::vector<uint32_t>& ends);
// The ends SplitSeparated gives a row without quotes (the offset of each comma, then the
// row's length) into ends (cleared first), answering true; a row with a quote answers false,
// ends then holding the offsets of some of the commas before it. Such a row's text is its
// decoded text with separators, so it need not be copied.
bool PlainFieldEnds(std::string_view row, std::vector<uint32_t>& ends);
// The same ends written to ends, which has room for row.size() + 1 of them, in the same one
// pass telling whether the row holds a carriage return: answers their number, or 0 for a row
// with a quote (ends and carriageReturn then hold nothing of use).
size_t PlainFieldEnds(std::string_view row, uint32_t* ends, bool& carriageReturn);
// Appends to out, for each 0-based position in turn, the decoded field at that position
// (nothing when the row has no such field) followed by after, without decoding the others
// and cutting the row only once.
void AppendDecodedFields(std::string_view row, std::span<const size_t> positions, char after, std::string& out);
// Encodes the values in order; no values give the empty text.
std::string Join(const std::vector<std::string>& values);
// True when a value is encoded as it stands (no quote, comma or carriage return in it).
bool IsPlain(std::string_view value);
// Appends the encoding of one value to line (without a separator).
void AppendField(std::string& line, std::string_view value);

}  // namespace FieldCodec

}  // namespace qor
