#pragma once
// The message library's numbered errors: the public enumeration with its older constants,
// the fixed texts with their "%%n" placeholders, and the one operation that raises them.

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Dom/ParseError.h"
#include "Platform/Runtime/Error.h"
#include "Platform/Runtime/Variant.h"

namespace qor {

enum qorMsgErrorEnum : int32_t {
  // Older numbers, kept for callers; nothing raises them.
  qorMsgErrNotInitialized = ObjectErrorBase + 0,
  qorMsgErrNoSchema = ObjectErrorBase + 1,
  qorMsgErrLoadingSchema = ObjectErrorBase + 2,
  qorMsgErrInvalidMessage = ObjectErrorBase + 3,
  qorMsgErrNoValue = ObjectErrorBase + 4,
  qorMsgErrInvalidValue = ObjectErrorBase + 5,
  qorMsgErrNoChildren = ObjectErrorBase + 6,
  qorMsgErrOneElement = ObjectErrorBase + 7,
  qorMsgErrInvalidChild = ObjectErrorBase + 8,
  qorMsgErrNoChild = ObjectErrorBase + 9,
  qorMsgErrRequiredChild = ObjectErrorBase + 10,
  qorMsgErrLoadingXML = ObjectErrorBase + 11,
  qorMsgErrInvalidGroup = ObjectErrorBase + 12,
  qorMsgErrUnknownElement = ObjectErrorBase + 13,
  qorMsgErrInvalidSchema = ObjectErrorBase + 14,
  qorMsgErrBadBinary = ObjectErrorBase + 15,
  qorMsgErrWrongNameSpace = ObjectErrorBase + 16,
  qorMsgErrInvalidOccurrence = ObjectErrorBase + 17,
  qorMsgErrDuplicateSchema = ObjectErrorBase + 18,
  qorMsgErrInvalidMsgType = ObjectErrorBase + 19,
  // The numbers the library raises.
  qorMsgErrorNotInitialized = ObjectErrorBase + 2450,
  qorMsgErrorNoSchema = ObjectErrorBase + 2451,
  qorMsgErrorLoadingSchema = ObjectErrorBase + 2452,
  qorMsgErrorInvalidMessage = ObjectErrorBase + 2453,
  qorMsgErrorNoValue = ObjectErrorBase + 2454,
  qorMsgErrorInvalidValue = ObjectErrorBase + 2455,
  qorMsgErrorNoChildren = ObjectErrorBase + 2456,
  qorMsgErrorOneElement = ObjectErrorBase + 2457,
  qorMsgErrorInvalidChild = ObjectErrorBase + 2458,
  qorMsgErrorNoChild = ObjectErrorBase + 2459,
  qorMsgErrorRequiredChild = ObjectErrorBase + 2460,
  qorMsgErrorLoadingXML = ObjectErrorBase + 2461,
  qorMsgErrorInvalidGroup = ObjectErrorBase + 2462,
  qorMsgErrorUnknownElement = ObjectErrorBase + 2463,
  qorMsgErrorInvalidSchema = ObjectErrorBase + 2464,
  qorMsgErrorBadBinary = ObjectErrorBase + 2465,
  qorMsgErrorWrongNameSpace = ObjectErrorBase + 2466,
  qorMsgErrorInvalidOccurrence = ObjectErrorBase + 2467,
  qorMsgErrorDuplicateSchema = ObjectErrorBase + 2468,
  qorMsgErrorInvalidMsgType = ObjectErrorBase + 2469,
  qorMsgErrorUnknownAttribute = ObjectErrorBase + 2470,
  qorMsgErrorNoAttribute = ObjectErrorBase + 2471,
  qorMsgErrorBadAttributeValue = ObjectErrorBase + 2472,
  qorMsgErrorAttributeReadOnly = ObjectErrorBase + 2473,
  qorMsgErrorAttributeExists = ObjectErrorBase + 2474,
  qorMsgErrorAttributeRequired = ObjectErrorBase + 2475,
};

namespace MsgErrors {

// The source every error of the library carries.
inline constexpr const char* kSource = "QorMessages";

// The fixed text of a raised number, placeholders unfilled; "" for any other number.
std::string Text(int32_t number);
// The text with parameter i put in place of the first "%%i" still in it, for i = 0, 1, ...
// in turn (so a parameter's own "%%j" of a later j is filled too); a placeholder without a
// parameter, or seen a second time, stays.
std::string Describe(int32_t number, const std::vector<Variant>& parameters = {});

}  // namespace MsgErrors

// Raises number with the source "QorMessages" and the described text.
[[noreturn]] void RaiseMsgError(int32_t number, const std::vector<Variant>& parameters = {});
// A parse failure as number, with the parser's code, reason, line, position and source text.
[[noreturn]] void RaiseMsgParseError(int32_t number, const dom::ParseError& error);

}  // namespace qor
