#pragma once
// The answer a host gives a request it refuses: a web table "Error" of one row, "ErrorNumber"
// and "ErrorDescription", the form the controls' answer checks find an error in (the board
// shows it in its error dialog and does not use the answer further).

#include <cstdint>
#include <string>

namespace qor::host {

// The XML of the "Error" table holding number and description.
std::string ErrorAnswer(int32_t number, const std::string& description);

}  // namespace qor::host
