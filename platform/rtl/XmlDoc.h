#pragma once
// TXmlDocument and TXmlNode: a small XML document object model (over
// pugixml) for the file formats the library writes and reads.
//
// A document has at most one root element. TXmlNode is a handle to one
// element of a document: copies refer to the same element, and a handle stays
// valid while its element is in the document (deleting the element or
// clearing, loading or destroying the document invalidates it). An empty
// handle (IsNull) reads as an element without name, text, attributes or
// children; changing one raises EXmlDocError.
//
// Names are taken as given, prefix included ("vt:lpstr", "r:id"). A namespace
// URI given with a new element is declared on it ("xmlns" or "xmlns:prefix")
// unless the same declaration is already in force there. Text and attribute
// values are UTF-8 and are escaped by the serializer; the caller keeps them
// within the characters XML allows.
//
// Saved text is UTF-8 without indentation, beginning with the declaration
// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>; an element without
// children is written in its short form ("<sheetData/>").

#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"

namespace vx {

VX_DECLARE_EXCEPTION(EXmlDocError, Exception)
// Raised by a document that refuses document type declarations.
VX_DECLARE_EXCEPTION(EXmlDocTypeError, EXmlDocError)
// Raised by a pull reader that reads more nodes than it may.
VX_DECLARE_EXCEPTION(EXmlLimitError, EXmlDocError)

class TXmlNode {
 public:
  TXmlNode() = default;

  bool IsNull() const { return FNode == nullptr; }
  explicit operator bool() const { return FNode != nullptr; }
  bool operator==(const TXmlNode& Other) const { return FNode == Other.FNode; }

  String Name() const;
  // The element's own text (its first text child); empty when it has none.
  String Text() const;
  // Replaces the element's text children by one holding Value.
  void SetText(const String& Value);

  // Empty when absent.
  String Attribute(const String& Name) const;
  bool HasAttribute(const String& Name) const;
  // Replaces the value of an attribute, or appends a new attribute last.
  void SetAttribute(const String& Name, const String& Value);
  Integer AttributeCount() const;
  String AttributeName(Integer Index) const;
  String AttributeValue(Integer Index) const;

  // Appends a new child element (last) or inserts it before the child element
  // at Index (0 .. ChildCount()); see the header comment for the namespace.
  TXmlNode AddChild(const String& Name, const String& NamespaceURI = String());
  TXmlNode InsertChild(Integer Index, const String& Name, const String& NamespaceURI = String());
  // The first child element of that name; an empty handle when none.
  TXmlNode FindChild(const String& Name) const;
  // Deletes the first child element of that name; False when there is none.
  bool DeleteChild(const String& Name);
  // The parent element; empty for the root.
  TXmlNode Parent() const;
  // Child elements only (text is not counted).
  Integer ChildCount() const;
  // The child element at Index; EXmlDocError when out of range.
  TXmlNode Child(Integer Index) const;
  TXmlNode FirstChild() const;
  TXmlNode NextSibling() const;

 private:
  friend class TXmlDocument;
  explicit TXmlNode(void* ANode) : FNode(ANode) {}
  void CheckAssigned() const;

  void* FNode = nullptr;  // pugixml's node record
};

class TXmlDocument : public TObject {
  VX_CLASS(TXmlDocument, TObject)
 public:
  TXmlDocument();
  ~TXmlDocument() override;
  TXmlDocument(const TXmlDocument&) = delete;
  TXmlDocument& operator=(const TXmlDocument&) = delete;

  // Replaces the content with the parsed Text (or the rest of Stream). Text
  // that is not well-formed raises EXmlDocError with the parser's reason and
  // byte offset, and the document keeps its old content. Only the predefined
  // and numeric character references are expanded; a document type
  // declaration is skipped, its entities are never defined and nothing
  // outside the text is ever read.
  //
  // With RejectDocumentType set, a document type declaration raises
  // EXmlDocTypeError "XML document contains a document type declaration"
  // instead (the files of the formats read here never carry one).
  void LoadFromString(const String& Text);
  void LoadFromStream(TStream* Stream);

  bool RejectDocumentType() const { return FRejectDocumentType; }
  void SetRejectDocumentType(bool Value) { FRejectDocumentType = Value; }

  // The root element; empty while the document has none.
  TXmlNode DocumentElement() const;
  // Creates the root element; EXmlDocError when there is one.
  TXmlNode AddChild(const String& Name, const String& NamespaceURI = String());
  // Removes everything.
  void Clear();

  String SaveToString() const;
  // Writes the text at the stream's position.
  void SaveToStream(TStream* Stream) const;

 private:
  // Replaces the content with the parsed text; Own hands the buffer (from
  // the parser's allocator) to the document.
  void Parse(const char* Text, std::size_t Size, bool Own);

  struct TImpl;
  TImpl* FImpl;
  bool FRejectDocumentType = false;
};

// Reads an XML text from a stream one node at a time, for parts too large to
// hold as a document: only the current element's name and attributes, or
// the current text, are held. Names are taken as given, prefix included, as
// TXmlDocument's; only the predefined and numeric character references are
// expanded and nothing outside the text is ever read. A document type
// declaration raises EXmlDocTypeError "XML document contains a document type
// declaration"; text that is not well-formed raises EXmlDocError "XML
// document is not well-formed: <reason>". Nesting deeper than 256 elements
// and a text longer than 10,000,000 bytes are not well-formed here.
class TXmlPullReader {
 public:
  enum TNodeKind { xpkNone, xpkElement, xpkEndElement, xpkText };

  // Reads Stream from its position on; the stream is not owned and must
  // outlive the reader.
  explicit TXmlPullReader(TStream* AStream);
  ~TXmlPullReader();
  TXmlPullReader(const TXmlPullReader&) = delete;
  TXmlPullReader& operator=(const TXmlPullReader&) = delete;

  // Moves to the next element, end of element or text (character data,
  // CDATA and white space inside the root element); False at the end of the
  // document. Comments and processing instructions are passed over.
  bool Read();
  TNodeKind Kind() const { return FKind; }
  // The element's name (also at its end); empty for a text.
  const String& Name() const { return FName; }
  // 0 for the root element and the nodes directly in it count 1.
  Integer Depth() const { return FDepth; }
  // An element written short (<x/>): no end of element follows it.
  bool IsEmptyElement() const { return FEmpty; }
  // The text of a text node.
  const String& Value() const { return FValue; }

  // Attributes of the current element; empty when absent.
  String Attribute(const String& Name) const;
  bool HasAttribute(const String& Name) const;

  // The texts inside the current element, joined; afterwards the reader is
  // at the element's end (or still at an empty element).
  String ReadElementText();
  // Passes over the content of the current element, as ReadElementText.
  void Skip();
  // The current element with everything in it, as an XML text of its own
  // (for a small part read as a TXmlDocument); the reader moves past it as
  // Skip does.
  String ReadOuterXml();

  // Elements and texts read so far.
  Int64 NodeCount() const { return FNodeCount; }
  // Read raises EXmlLimitError "XML document holds too many nodes" at the
  // node beyond this count; 0 (the default) for no bound.
  Int64 MaxNodeCount() const { return FMaxNodeCount; }
  void SetMaxNodeCount(Int64 Value) { FMaxNodeCount = Value; }

 private:
  struct TImpl;
  void Take();
  [[noreturn]] void RaiseNotWellFormed();

  std::unique_ptr<TImpl> FImpl;
  TNodeKind FKind = xpkNone;
  String FName;
  String FValue;
  Integer FDepth = 0;
  bool FEmpty = false;
  Int64 FNodeCount = 0;
  Int64 FMaxNodeCount = 0;
  std::vector<std::pair<String, String>> FAttributes;
};

}  // namespace vx
