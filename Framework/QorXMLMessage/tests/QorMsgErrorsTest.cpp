#include "Framework/QorXMLMessage/QorMsgErrors.h"

#include <gtest/gtest.h>

#include "testing/QorTesting.h"

namespace qor {
namespace {

TEST(QorMsgErrorsTest, EveryRaisedNumberHasItsText) {
  struct Case { int32_t number; uint32_t hex; const char* text; };
  const Case cases[] = {
      {qorMsgErrorNotInitialized, 0x80040992, "Message not initialized."},
      {qorMsgErrorNoSchema, 0x80040993, "XML document must supply a schema."},
      {qorMsgErrorLoadingSchema, 0x80040994, "Error loading Schema: Error %%0, %%1  Line %%2, Pos %%3, Source:%%4"},
      {qorMsgErrorInvalidMessage, 0x80040995,
       "The QorMessage tag is not valid for an Qor message.  All required attributes must exist."},
      {qorMsgErrorNoValue, 0x80040996, "Element does not have a value."},
      {qorMsgErrorInvalidValue, 0x80040997, "Value does not conform to data type '%%0'."},
      {qorMsgErrorNoChildren, 0x80040998, "This element cannot contain children."},
      {qorMsgErrorOneElement, 0x80040999, "Only one element of this type is allowed."},
      {qorMsgErrorInvalidChild, 0x8004099A, "Invalid child '%%0'"},
      {qorMsgErrorNoChild, 0x8004099B, "Child %%0 does not exist."},
      {qorMsgErrorRequiredChild, 0x8004099C, "This child is required."},
      {qorMsgErrorLoadingXML, 0x8004099D, "Error loading XML document: Error %%0, %%1  Line %%2, Pos %%3, Source:%%4"},
      {qorMsgErrorInvalidGroup, 0x8004099E, "Invalid group number specified."},
      {qorMsgErrorUnknownElement, 0x8004099F, "An ElementType named \"%%0\" does not exist in schema."},
      {qorMsgErrorInvalidSchema, 0x800409A0, "Invalid schema.  No ElementType definitions found."},
      {qorMsgErrorBadBinary, 0x800409A1,
       "Error accessing binary data in element \"%%0\".  Either element is empty or is not a compatible data "
       "type."},
      {qorMsgErrorWrongNameSpace, 0x800409A2, "Child '%%0' has a different namespace/schema than element '%%1'."},
      {qorMsgErrorInvalidOccurrence, 0x800409A3, "Occurrence %%0 of child '%%1' does not exist."},
      {qorMsgErrorDuplicateSchema, 0x800409A4, "Bad schema.  ElementType '%%0' exists more than once"},
      {qorMsgErrorInvalidMsgType, 0x800409A5, "Invalid characters found in %%0."},
      {qorMsgErrorUnknownAttribute, 0x800409A6, "An AttributeType named \"%%0\" does not exist in schema."},
      {qorMsgErrorNoAttribute, 0x800409A7, "Attribute '%%0' does not exist."},
      {qorMsgErrorBadAttributeValue, 0x800409A8,
       "Attribute '%%0' cannot have value '%%1' as it does not correspond to type '%%2.'"},
      {qorMsgErrorAttributeReadOnly, 0x800409A9, "Attribute '%%0' is read-only and must contain the value '%%1.'"},
      {qorMsgErrorAttributeExists, 0x800409AA, "Attribute '%%0' already exists."},
      {qorMsgErrorAttributeRequired, 0x800409AB, "Attribute '%%0' is required."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(c.number), c.hex);
    EXPECT_EQ(MsgErrors::Text(c.number), c.text) << std::hex << c.hex;
    try {
      RaiseMsgError(c.number);
      ADD_FAILURE() << "no error raised";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Source(), "QorMessages");
      EXPECT_EQ(e.Description(), c.text);
    }
  }
  // The older constants keep their numbers; none has a text.
  EXPECT_EQ(qorMsgErrNotInitialized, ObjectErrorBase);
  EXPECT_EQ(qorMsgErrInvalidMsgType, ObjectErrorBase + 19);
  EXPECT_EQ(MsgErrors::Text(qorMsgErrNoSchema), "");
}

TEST(QorMsgErrorsTest, ParametersFillTheFirstPlaceholderOfTheirNumberInTurn) {
  EXPECT_EQ(MsgErrors::Describe(qorMsgErrorLoadingXML, {-1, "Required root element is missing.", 1, 1, "<x"}),
            "Error loading XML document: Error -1, Required root element is missing.  Line 1, Pos 1, Source:<x");
  EXPECT_EQ(MsgErrors::Describe(qorMsgErrorInvalidMsgType, {"MsgType"}), "Invalid characters found in MsgType.");
  // A parameter holding a later placeholder has it filled by the next round.
  EXPECT_EQ(MsgErrors::Describe(qorMsgErrorWrongNameSpace, {"a%%1", "b"}),
            "Child 'ab' has a different namespace/schema than element '%%1'.");
  // Surplus parameters are skipped; missing ones leave their placeholders.
  EXPECT_EQ(MsgErrors::Describe(qorMsgErrorNoChild, {"x", "y"}), "Child x does not exist.");
  EXPECT_EQ(MsgErrors::Describe(qorMsgErrorInvalidOccurrence, {3}), "Occurrence 3 of child '%%1' does not exist.");
  // A placeholder seen a second time stays: only the first occurrence is filled.
  EXPECT_EQ(MsgErrors::Describe(qorMsgErrorNoChild, {"%%0"}), "Child %%0 does not exist.");
  EXPECT_EQ(test::ErrorOf([] { RaiseMsgError(qorMsgErrorNoChild, {"x"}); }), qorMsgErrorNoChild);
}

}  // namespace
}  // namespace qor
