#include "Framework/QorXMLMessage/QorMsgErrors.h"

#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/Strings.h"

namespace qor {

namespace MsgErrors {

std::string Text(int32_t number) {
  switch (number) {
    case qorMsgErrorNotInitialized: return "Message not initialized.";
    case qorMsgErrorNoSchema: return "XML document must supply a schema.";
    case qorMsgErrorLoadingSchema: return "Error loading Schema: Error %%0, %%1  Line %%2, Pos %%3, Source:%%4";
    case qorMsgErrorInvalidMessage:
      return "The QorMessage tag is not valid for an Qor message.  All required attributes must exist.";
    case qorMsgErrorNoValue: return "Element does not have a value.";
    case qorMsgErrorInvalidValue: return "Value does not conform to data type '%%0'.";
    case qorMsgErrorNoChildren: return "This element cannot contain children.";
    case qorMsgErrorOneElement: return "Only one element of this type is allowed.";
    case qorMsgErrorInvalidChild: return "Invalid child '%%0'";
    case qorMsgErrorNoChild: return "Child %%0 does not exist.";
    case qorMsgErrorRequiredChild: return "This child is required.";
    case qorMsgErrorLoadingXML: return "Error loading XML document: Error %%0, %%1  Line %%2, Pos %%3, Source:%%4";
    case qorMsgErrorInvalidGroup: return "Invalid group number specified.";
    case qorMsgErrorUnknownElement: return "An ElementType named \"%%0\" does not exist in schema.";
    case qorMsgErrorInvalidSchema: return "Invalid schema.  No ElementType definitions found.";
    case qorMsgErrorBadBinary:
      return "Error accessing binary data in element \"%%0\".  Either element is empty or is not a compatible "
             "data type.";
    case qorMsgErrorWrongNameSpace: return "Child '%%0' has a different namespace/schema than element '%%1'.";
    case qorMsgErrorInvalidOccurrence: return "Occurrence %%0 of child '%%1' does not exist.";
    case qorMsgErrorDuplicateSchema: return "Bad schema.  ElementType '%%0' exists more than once";
    case qorMsgErrorInvalidMsgType: return "Invalid characters found in %%0.";
    case qorMsgErrorUnknownAttribute: return "An AttributeType named \"%%0\" does not exist in schema.";
    case qorMsgErrorNoAttribute: return "Attribute '%%0' does not exist.";
    case qorMsgErrorBadAttributeValue:
      return "Attribute '%%0' cannot have value '%%1' as it does not correspond to type '%%2.'";
    case qorMsgErrorAttributeReadOnly: return "Attribute '%%0' is read-only and must contain the value '%%1.'";
    case qorMsgErrorAttributeExists: return "Attribute '%%0' already exists.";
    case qorMsgErrorAttributeRequired: return "Attribute '%%0' is required.";
    default: return {};
  }
}

std::string Describe(int32_t number, const std::vector<Variant>& parameters) {
  std::string text = Text(number);
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string placeholder = "%%" + std::to_string(i);
    const size_t at = text.find(placeholder);
    if (at == std::string::npos) continue;
    text.replace(at, placeholder.size(), CStr(parameters[i]));
  }
  return text;
}

}  // namespace MsgErrors

void RaiseMsgError(int32_t number, const std::vector<Variant>& parameters) {
  throw Error(number, MsgErrors::Describe(number, parameters), MsgErrors::kSource);
}

void RaiseMsgParseError(int32_t number, const dom::ParseError& error) {
  RaiseMsgError(number, {error.errorCode, error.reason, error.line, error.linepos, error.srcText});
}

}  // namespace qor
