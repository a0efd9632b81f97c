#include "Platform/Runtime/Error.h"

#include <unordered_map>

namespace qor {

namespace {

const std::unordered_map<int32_t, const char*>& Texts() {
  static const std::unordered_map<int32_t, const char*> texts = {
      {3, "Return without GoSub"},
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {10, "This array is fixed or temporarily locked"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {48, "Error in loading DLL"},
      {52, "Bad file name or number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {61, "Disk full"},
      {62, "Input past end of file"},
      {70, "Permission denied"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {91, "Object variable or With block variable not set"},
      {93, "Invalid pattern string"},
      {94, "Invalid use of Null"},
      {340, "Control array element doesn't exist"},
      {360, "Object already loaded"},
      {362, "Can't load or unload this object"},
      {364, "Object was unloaded"},
      {380, "Invalid property value"},
      {381, "Invalid property array index"},
      {382, "Set not supported at run time"},
      {383, "Set not supported (read-only property)"},
      {393, "Get not supported at run time"},
      {400, "Form already displayed; can't show modally"},
      {401, "Can't show non-modal form when modal form is displayed"},
      {424, "Object required"},
      {429, "Component can't create object"},
      {438, "Object doesn't support this property or method"},
      {449, "Argument not optional"},
      {453, "Specified DLL function not found"},
      {457, "This key is already associated with an element of this collection"},
      {461, "Specified format doesn't match format of data"},
      {481, "Invalid picture"},
      {482, "Printer error"},
      {24574, "No fonts exist."},
      {32755, "Cancel was selected."},
      {32811, "Element not found"},
      {35600, "Index out of bounds"},
      {35601, "Element not found"},
      {35602, "Key is not unique in collection"},
      {err::NoModalDriver, "Nothing answers a modal window"},
      {10022, "Invalid argument"},
      {10024, "Too many open sockets"},
      {10038, "Socket operation on non-socket"},
      {10048, "Address already in use"},
      {10049, "Cannot assign requested address"},
      {10050, "Network is down"},
      {10051, "Network is unreachable"},
      {10053, "Software caused connection abort"},
      {10054, "Connection reset by peer"},
      {10055, "No buffer space available"},
      {10056, "Socket is already connected"},
      {10057, "Socket is not connected"},
      {10060, "Connection timed out"},
      {10061, "Connection refused"},
      {10065, "No route to host"},
      {11001, "Host not found"},
      {err::TlsFailed, "The secure connection could not be made"},
      {err::TlsCertificateRefused, "The peer's certificate was not accepted"},
  };
  return texts;
}

}  // namespace

std::string RuntimeErrorText(int32_t number) {
  auto it = Texts().find(number);
  return it == Texts().end() ? "Application-defined or object-defined error" : it->second;
}

Error::Error(int32_t number, std::string description, std::string source)
    : number_(number),
      description_(description.empty() ? RuntimeErrorText(number) : std::move(description)),
      source_(std::move(source)),
      what_(description_ + " (" + std::to_string(number_) + ")") {}

void Raise(int32_t number, std::string source, std::string description) {
  throw Error(number, std::move(description), std::move(source));
}

void ErrState::Raise() const {
  if (Number != 0) throw Error(Number, Description, Source);
}

ErrState& Err() {
  thread_local ErrState state;
  return state;
}

}  // namespace qor
