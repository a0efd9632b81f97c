#include "Framework/QorXMLMessage/QorMsgElement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Framework/QorXMLMessage/Internal/MsgHeader.h"
#include "Framework/QorXMLMessage/Internal/MsgKeys.h"
#include "Framework/QorXMLMessage/Internal/MsgSchema.h"
#include "Framework/QorXMLMessage/QorMsgAttributes.h"
#include "Framework/QorXMLMessage/QorMsgElementInfo.h"
#include "Framework/QorXMLMessage/QorMsgErrors.h"
#include "Framework/QorXMLMessage/QorMsgFoundElements.h"
#include "Framework/QorXMLMessage/QorMsgValidElements.h"
#include "Platform/Dom/XdrNode.h"
#include "Platform/Dom/XdrValidator.h"
#include "Platform/Runtime/Conversions.h"
#include "Platform/Runtime/TextFile.h"
#include "Platform/Runtime/Utf8.h"

namespace qor {

using MsgSchema::NodeText;

namespace {

bool IsElement(const dom::Node& node) { return node.Type() == dom::NodeType::Element; }

// A byte array of the platform's form: Byte elements from index 0.
Variant ByteArray(const std::vector<uint8_t>& bytes) {
  return Variant(VariantArray::OfBytes(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// The bytes of a byte array (elements converted to Byte); other values throw.
std::vector<uint8_t> BytesOf(const Variant& value) {
  const VariantArray& array = value.AsArray();
  std::vector<uint8_t> bytes;
  bytes.reserve(array.Count());
  for (const Variant& item : array.Items()) bytes.push_back(CByte(item));
  return bytes;
}

// A text as its UTF-16 code units, low byte first.
std::vector<uint8_t> Utf16Bytes(std::string_view text) {
  const std::string le = utf8::ToUtf16LE(text);
  return std::vector<uint8_t>(le.begin(), le.end());
}

}  // namespace

std::shared_ptr<QorMsgElement> QorMsgElement::Make(dom::Node node, dom::Node definition,
                                                   std::shared_ptr<const MsgContext> context) {
  auto element = std::make_shared<QorMsgElement>();
  element->InitElement(std::move(node), std::move(definition), std::move(context));
  return element;
}

void QorMsgElement::InitElement(dom::Node node, dom::Node definition, std::shared_ptr<const MsgContext> context) {
  node_ = std::move(node);
  definition_ = std::move(definition);
  context_ = std::move(context);
  info_.reset();
  // The definition's content model, read once: without one an element holds text only
  // (no children) and no value ("empty").
  const std::string content = NodeText(definition_, {}, "content");
  childrenAllowed_ = !content.empty() && content != "empty" && content != "textOnly";
  valueAllowed_ = !content.empty() && content != "eltOnly" && content != "empty";
}

std::shared_ptr<QorMsgElementInfo> QorMsgElement::Info() const {
  if (!info_) {
    auto info = std::make_shared<QorMsgElementInfo>();
    info->InitInfo(context_, node_, definition_);
    info_ = std::move(info);
  }
  return info_;
}

std::string QorMsgElement::ElementName() const { return node_.LocalName(); }

std::string QorMsgElement::DefinitionDataType() const { return NodeText(definition_, "none", "dt:type"); }

std::vector<dom::Node> QorMsgElement::ElementChildren() const {
  std::vector<dom::Node> out;
  for (dom::Node child = node_.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
    if (IsElement(child)) out.push_back(child);
  }
  return out;
}

// Children as a plain name selects them: by qualified name as written.
std::vector<dom::Node> QorMsgElement::ChildrenNamed(const std::string& name) const {
  std::vector<dom::Node> out;
  for (const dom::Node& child : ElementChildren()) {
    if (child.NodeName() == name) out.push_back(child);
  }
  return out;
}

std::shared_ptr<QorMsgElement> QorMsgElement::Parent() const {
  const dom::Node parent = node_.Parent();
  if (parent.IsNull() || !IsElement(parent) || parent.LocalName() == MsgHeader::kEnvelope) return nullptr;
  return Make(parent, dom::XdrNode(parent).Definition(), context_);
}

Variant QorMsgElement::Value() const {
  if (!valueAllowed_) RaiseMsgError(qorMsgErrorNoValue);
  Variant value = dom::XdrNode(node_).TypedValue();
  return value.IsNull() ? Variant() : value;
}

std::string QorMsgElement::TextValue() const {
  if (!valueAllowed_) RaiseMsgError(qorMsgErrorNoValue);
  return node_.Text();
}

void QorMsgElement::SetValue(const Variant& value) {
  if (!valueAllowed_) RaiseMsgError(qorMsgErrorNoValue);
  const dom::XdrNode typed(node_);
  const bool hadType = !typed.DataType().empty();
  bool gaveType = false;
  if (!hadType) {
    const std::string type = NodeText(definition_, {}, "dt:type");
    if (!type.empty()) {
      typed.SetDataType(type);
      gaveType = true;
    }
  }
  const bool mixed = Info()->ContentModel() == "mixed";
  if (mixed && !children_) children_ = BuildChildCollection();
  try {
    if (hadType || gaveType) {
      typed.SetTypedValue(hadType ? value : Variant(CStr(value)));
    } else {
      node_.SetText(CStr(value));
    }
  } catch (const Error&) {
    if (gaveType) typed.SetDataType("");
    RaiseMsgError(qorMsgErrorInvalidValue, {DefinitionDataType()});
  }
  // Text replaces a mixed element's children; they go back after it, in their order.
  if (mixed && ElementChildren().empty()) {
    for (const std::shared_ptr<QorMsgElement>& child : *children_) {
      try {
        node_.AppendChild(child->Node());
      } catch (const Error&) {
      }
    }
  }
}

bool QorMsgElement::Exists(const std::string& ChildName) const { return !node_.SelectSingleNode(ChildName).IsNull(); }

std::shared_ptr<QorMsgValidElements> QorMsgElement::KnownValidChildren() const {
  auto list = std::make_shared<QorMsgValidElements>();
  list->InitValidElements(node_, definition_, context_);
  return list;
}

std::string QorMsgElement::XML() const {
  std::string location;
  return MsgHeader::NamespacesToRefForm(node_.Xml(), location, "");
}

std::shared_ptr<QorMsgElement> QorMsgElement::ChildElements(const Variant& Key) { return ChildByKey(Key); }

std::shared_ptr<QorMsgElement> QorMsgElement::ChildByKey(const Variant& key) {
  dom::Node child;
  if (MsgKeys::IsPosition(key)) {
    // The range is that of the element children (not of every child node), so a position
    // always names an element.
    const std::vector<dom::Node> elements = ElementChildren();
    const std::optional<size_t> at = MsgKeys::Position(key, elements.size());
    if (!at) RaiseMsgError(qorMsgErrorNoChild, {key});
    child = elements[*at];
  } else {
    const std::string name = CStr(key);
    child = node_.SelectSingleNode(name);
    if (child.IsNull()) {
      bool optional = false;
      for (const dom::Node& reference : MsgSchema::Children(definition_, "element")) {
        if (reference.GetAttribute("type") == name &&
            (reference.GetAttribute("minOccurs") == "0" || reference.GetAttribute("maxOccurs") == "*")) {
          optional = true;
          break;
        }
      }
      if (!optional) RaiseMsgError(qorMsgErrorNoChild, {key});
      const dom::Node type = context_->index->Item(name);
      child = node_.AppendChild(MsgSchema::BuildMinimalElement(context_->message, node_, type, *context_->index));
      children_.reset();
      return Make(child, type, context_);
    }
  }
  return Make(child, dom::XdrNode(child).Definition(), context_);
}

int32_t QorMsgElement::Count() const { return static_cast<int32_t>(ElementChildren().size()); }

std::vector<std::shared_ptr<QorMsgElement>> QorMsgElement::BuildChildCollection() {
  std::vector<std::shared_ptr<QorMsgElement>> children;
  const int32_t count = Count();
  for (int32_t i = 1; i <= count; ++i) children.push_back(ChildByKey(Variant(i)));
  return children;
}

std::vector<std::shared_ptr<QorMsgElement>> QorMsgElement::NewEnum() {
  if (children_) return *children_;
  std::vector<std::shared_ptr<QorMsgElement>> children = BuildChildCollection();
  if (!children.empty()) children_ = children;
  return children;
}

void QorMsgElement::RequireChildren() const {
  if (!childrenAllowed_) RaiseMsgError(qorMsgErrorNoChildren);
}

std::shared_ptr<QorMsgElement> QorMsgElement::AddChild(const std::string& NodeName) {
  RequireChildren();
  const std::vector<dom::Node> declared = MsgSchema::Children(definition_, "element");
  std::string name = NodeName;
  if (name.empty()) {
    if (declared.size() != 1) RaiseMsgError(qorMsgErrorInvalidChild, {"<Unspecified>"});
    name = declared.front().GetAttribute("type");
  }
  const dom::Node reference = MsgSchema::Reference(definition_, "element", name);
  if (reference.IsNull()) RaiseMsgError(qorMsgErrorInvalidChild, {name});
  if (NodeText(reference, "1", "maxOccurs") == "1" && !ChildrenNamed(name).empty())
    RaiseMsgError(qorMsgErrorOneElement);
  const dom::Node type = context_->index->Item(name);
  const dom::Node child =
      node_.AppendChild(MsgSchema::BuildMinimalElement(context_->message, node_, type, *context_->index));
  children_.reset();
  return Make(child, type, context_);
}

void QorMsgElement::RemoveChildKey(const Variant& Key) {
  std::shared_ptr<QorMsgElement> child;
  try {
    child = ChildByKey(Key);
  } catch (const Error&) {
  }
  if (!child) RaiseMsgError(qorMsgErrorNoChild, {Key});
  const std::string name = child->ElementName();
  const dom::Node reference = MsgSchema::Reference(definition_, "element", name);
  if (!reference.IsNull() && NodeText(reference, "1", "minOccurs") == "1" && ChildrenNamed(name).size() <= 1)
    RaiseMsgError(qorMsgErrorRequiredChild);
  node_.RemoveChild(child->Node());
  children_.reset();
}

std::shared_ptr<QorMsgElement> QorMsgElement::RemoveChild(const QorMsgElement& Child) {
  RequireChildren();
  const std::string name = Child.ElementName();
  const dom::Node reference = MsgSchema::Reference(definition_, "element", name);
  if (reference.IsNull()) {
    if (Child.Node().Parent() != node_) RaiseMsgError(qorMsgErrorInvalidChild, {name});
  } else if (NodeText(reference, "1", "minOccurs") == "1" && ChildrenNamed(name).size() < 2) {
    RaiseMsgError(qorMsgErrorRequiredChild);
  }
  node_.RemoveChild(Child.Node());
  children_.reset();
  return nullptr;
}

bool QorMsgElement::NeedsDeclaration(const QorMsgElement& child) const {
  if (child.Node().NamespaceURI() == node_.NamespaceURI()) return true;
  if (!Info()->IsOpenModel()) RaiseMsgError(qorMsgErrorWrongNameSpace, {child.Info()->Name(), Info()->Name()});
  return false;
}

void QorMsgElement::ValidateMessage() const {
  const dom::ParseError failure = dom::XdrValidator::Validate(context_->message);
  if (failure.Failed()) failure.Raise();
}

std::shared_ptr<QorMsgElement> QorMsgElement::InsertChild(const QorMsgElement& Child) {
  RequireChildren();
  const std::string name = Child.Info()->Name();
  if (NeedsDeclaration(Child)) {
    const dom::Node reference = MsgSchema::Reference(definition_, "element", name);
    if (reference.IsNull()) RaiseMsgError(qorMsgErrorInvalidChild, {name});
    if (NodeText(reference, "1", "maxOccurs") == "1" && !ChildrenNamed(name).empty())
      RaiseMsgError(qorMsgErrorOneElement);
  }
  const dom::Node copy = node_.AppendChild(Child.Node().CloneNode(true));
  children_.reset();
  ValidateMessage();
  return Make(copy, Child.Definition(), context_);
}

std::shared_ptr<QorMsgElement> QorMsgElement::ReplaceChild(const QorMsgElement& ReplacementChild, int32_t Occurrence) {
  RequireChildren();
  const std::string name = ReplacementChild.Info()->Name();
  if (NeedsDeclaration(ReplacementChild) && MsgSchema::Reference(definition_, "element", name).IsNull())
    RaiseMsgError(qorMsgErrorNoChild, {name});
  const std::vector<dom::Node> targets = ChildrenNamed(name);
  if (Occurrence < 1 || static_cast<size_t>(Occurrence) > targets.size())
    RaiseMsgError(qorMsgErrorInvalidOccurrence, {Occurrence, name});
  const dom::Node copy = ReplacementChild.Node().CloneNode(true);
  node_.ReplaceChild(copy, targets[static_cast<size_t>(Occurrence) - 1]);
  children_.reset();
  ValidateMessage();
  return Make(copy, ReplacementChild.Definition(), context_);
}

std::shared_ptr<QorMsgAttributes> QorMsgElement::Attributes() {
  if (!attributes_) {
    attributes_ = std::make_shared<QorMsgAttributes>();
    attributes_->InitAttributes(node_, definition_, context_);
  }
  return attributes_;
}

// --- groups ------------------------------------------------------------------------------

int16_t QorMsgElement::NumberOfGroups() const {
  return static_cast<int16_t>(MsgSchema::Children(definition_, "group").size());
}

std::shared_ptr<QorMsgValidElements> QorMsgElement::KnownGroupElements(int16_t GroupNumber) const {
  const std::vector<dom::Node> groups = MsgSchema::Children(definition_, "group");
  if (GroupNumber < 1 || static_cast<size_t>(GroupNumber) > groups.size()) RaiseMsgError(qorMsgErrorInvalidGroup);
  auto list = std::make_shared<QorMsgValidElements>();
  list->InitValidElements(node_, groups[static_cast<size_t>(GroupNumber) - 1], context_);
  return list;
}

int16_t QorMsgElement::GroupNumber() const {
  const dom::Node parent = node_.Parent();
  if (parent.IsNull() || !IsElement(parent)) return 0;
  const dom::Node parentDefinition = dom::XdrNode(parent).Definition();
  if (parentDefinition.IsNull()) return 0;
  const std::vector<dom::Node> groups = MsgSchema::Children(parentDefinition, "group");
  for (size_t i = 0; i < groups.size(); ++i) {
    if (!MsgSchema::Reference(groups[i], "element", ElementName()).IsNull()) return static_cast<int16_t>(i + 1);
  }
  return 0;
}

int16_t QorMsgElement::CurrentGroup() const {
  const int16_t groups = NumberOfGroups();
  for (int16_t g = 1; g <= groups; ++g) {
    for (const dom::Node& reference : MsgSchema::Children(MsgSchema::Children(definition_, "group")[g - 1], "element")) {
      if (!ChildrenNamed(reference.GetAttribute("type")).empty()) return g;
    }
  }
  return 0;
}

void QorMsgElement::ReplaceGroup(int16_t GroupNumber) {
  const int16_t current = CurrentGroup();
  if (GroupNumber == current) return;
  const std::vector<dom::Node> groups = MsgSchema::Children(definition_, "group");
  if (GroupNumber < 1 || static_cast<size_t>(GroupNumber) > groups.size() || current == 0)
    RaiseMsgError(qorMsgErrorInvalidGroup);
  context_->message.SetValidateOnParse(false);
  for (const dom::Node& reference : MsgSchema::Children(groups[static_cast<size_t>(current) - 1], "element")) {
    for (const dom::Node& child : ChildrenNamed(reference.GetAttribute("type"))) node_.RemoveChild(child);
  }
  for (const dom::Node& reference : MsgSchema::Children(groups[static_cast<size_t>(GroupNumber) - 1], "element")) {
    const dom::Node type = context_->index->Item(reference.GetAttribute("type"));
    node_.AppendChild(MsgSchema::BuildMinimalElement(context_->message, node_, type, *context_->index));
  }
  context_->message.SetValidateOnParse(true);
  children_.reset();
}

std::shared_ptr<QorMsgFoundElements> QorMsgElement::FindElements(const std::string& XSLQueryString) const {
  auto found = std::make_shared<QorMsgFoundElements>();
  found->InitFoundElements(node_.SelectNodes(XSLQueryString), context_);
  return found;
}

// --- binary chunks -----------------------------------------------------------------------

std::vector<uint8_t> QorMsgElement::Bytes() const {
  const Variant value = Value();
  if (value.IsEmpty()) return {};
  return BytesOf(value);
}

Variant QorMsgElement::GetChunk(int32_t Size, const Variant& Start) {
  try {
    if (!Start.IsMissing()) chunkCursor_ = CLng(Start);
    if (Size == 0) return Variant();
    const std::vector<uint8_t> bytes = Bytes();
    const int64_t last = static_cast<int64_t>(bytes.size()) - 1;
    if (chunkCursor_ > last) chunkCursor_ = 0;
    if (chunkCursor_ < 0) chunkCursor_ = 0;
    int64_t size = Size;
    if (chunkCursor_ + size - 1 > last) size = last - chunkCursor_ + 1;
    if (size < 0) size = 0;
    const auto from = bytes.begin() + chunkCursor_;
    const std::vector<uint8_t> chunk(from, from + size);
    chunkCursor_ += static_cast<int32_t>(size);
    return ByteArray(chunk);
  } catch (const Error&) {
    RaiseMsgError(qorMsgErrorBadBinary, {ElementName()});
  }
}

void QorMsgElement::AppendChunk(const Variant& Data, bool Overwrite) {
  try {
    const std::vector<uint8_t> data = Data.IsString() ? Utf16Bytes(Data.AsString()) : BytesOf(Data);
    if (Overwrite) {
      SetValue(ByteArray(data));
      return;
    }
    std::vector<uint8_t> bytes = Bytes();
    bytes.insert(bytes.end(), data.begin(), data.end());
    SetValue(ByteArray(bytes));
  } catch (const Error&) {
    RaiseMsgError(qorMsgErrorBadBinary, {ElementName()});
  }
}

void QorMsgElement::SaveChunk(const std::string& FileName, const Variant& Start, const Variant& Size) {
  std::vector<uint8_t> bytes;
  int64_t start = 0;
  int64_t size = 0;
  try {
    bytes = Bytes();
    const int64_t count = static_cast<int64_t>(bytes.size());
    // Exactly Size bytes from Start, never past the value's end (32-bit positions).
    start = Start.IsMissing() ? 0 : CLng(Start);
    if (start >= count) return;
    size = Size.IsMissing() ? count - start : CLng(Size);
    if (start < 0 || size < 0) RaiseMsgError(qorMsgErrorBadBinary, {ElementName()});
    size = std::min(size, count - start);
  } catch (const Error&) {
    RaiseMsgError(qorMsgErrorBadBinary, {ElementName()});
  }
  TextFile::WriteAllText(FileName, std::string(bytes.begin() + start, bytes.begin() + start + size));
}

void QorMsgElement::LoadChunk(const std::string& FileName, const Variant& FilePos, const Variant& Size,
                              const Variant& Conv) {
  std::error_code ec;
  const auto length = static_cast<int64_t>(std::filesystem::file_size(FileName, ec));
  if (ec) Raise(err::FileNotFound);
  int64_t size = Size.IsMissing() ? length : CLng(Size);
  const int64_t filePos = FilePos.IsMissing() ? 1 : CLng(FilePos);
  if (filePos < 1) Raise(err::InvalidProcedureCall);
  // Never past the file's end, wherever the read starts.
  size = std::min(size, length - filePos + 1);
  if (size < 1) return;
  std::ifstream in(FileName, std::ios::binary);
  in.seekg(filePos - 1);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!in || !in.read(bytes.data(), size)) Raise(err::DeviceIOError);
  const int32_t conversion = Conv.IsMissing() ? 0 : CLng(Conv);
  if (conversion == 0) {
    SetValue(ByteArray(std::vector<uint8_t>(bytes.begin(), bytes.end())));
  } else if (conversion == 64) {
    // The platform's vbUnicode: the bytes read as text of the code page, UTF-8 here.
    SetValue(Variant(bytes));
  } else {
    Raise(err::InvalidProcedureCall);
  }
}

// --- transforms --------------------------------------------------------------------------

std::string QorMsgElement::Transform(const dom::Document& stylesheet) const {
  if (stylesheet.Error().Failed()) RaiseMsgParseError(qorMsgErrorLoadingXML, stylesheet.Error());
  return node_.TransformNode(stylesheet);
}

std::string QorMsgElement::TransformXML(const std::string& XSLURL) const {
  return Transform(dom::Document::Load(XSLURL));
}

std::string QorMsgElement::TransformXMLFromString(const std::string& XSLString) const {
  return Transform(dom::Document::Parse(XSLString));
}

std::string QorMsgElement::TransformXMLFromElement(const QorMsgElement& XSLElem) const {
  return node_.TransformNode(XSLElem.Node());
}

}  // namespace qor
