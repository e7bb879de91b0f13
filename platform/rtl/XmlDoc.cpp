/*
 * Builds, edits, parses and saves XML trees held by pugixml. A document owns the tree, while node
 * handles carry just a raw pointer into it, turned back into a pugixml node for each operation.
 * Reading through an empty handle falls through to pugixml's empty results; changing methods first
 * check the handle, and those that take a new name check that too. Parsing builds a separate tree
 * and swaps it in after the last check, so a failed load leaves the old tree and its handles
 * intact. Both ways of saving write the same fixed declaration and then the unindented tree.
 */
#include "platform/rtl/XmlDoc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vx {

VX_IMPLEMENT_CLASS(EXmlDocError)
VX_IMPLEMENT_CLASS(EXmlDocTypeError)
VX_IMPLEMENT_CLASS(EXmlLimitError)
VX_IMPLEMENT_CLASS(TXmlDocument)

namespace {

// Written by hand before the tree, which is why both save methods pass format_no_declaration;
// without that flag pugixml could add a second declaration.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

// A null pointer gives pugixml's empty node, whose name, text and attributes read as empty
// strings. The reading methods rely on this and make no check of their own.
pugi::xml_node NodeOf(void* P) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(P)); }

bool IsNameStart(unsigned char C) {
  // Works on bytes, not characters: every byte from 0x80 up passes, so the UTF-8 sequence C3 A9 is
  // accepted as part of a name without being decoded.
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || C == ':' || C >= 0x80;
}
bool IsNameChar(unsigned char C) {
  return IsNameStart(C) || (C >= '0' && C <= '9') || C == '-' || C == '.';
}

// pugixml stores names as given and does not escape them on saving, so a space or "<" in one would
// break the markup. "a1" passes; "1a", "a b" and an empty name raise.
void CheckName(const String& Name) {
  bool ok = !Name.empty() && IsNameStart(static_cast<unsigned char>(Name[0]));
  for (std::size_t i = 1; ok && i < Name.size(); ++i) ok = IsNameChar(static_cast<unsigned char>(Name[i]));
  if (!ok) throw EXmlDocError("Invalid XML name \"" + Name + "\"");
}

// Declares NamespaceURI for the prefix of Node's name unless an ancestor
// already declares the same.
void DeclareNamespace(pugi::xml_node Node, const String& NamespaceURI) {
  if (NamespaceURI.empty()) return;
  // The prefix picks the attribute: "vt:lpstr" gives "xmlns:vt", "row" gives "xmlns".
  String name = Node.name();
  std::size_t colon = name.find(':');
  String attr = colon == String::npos ? String("xmlns") : "xmlns:" + name.substr(0, colon);
  // Node must already be attached, as the search climbs from its parent. It ends at the document
  // node, which is not an element.
  for (pugi::xml_node n = Node.parent(); n && n.type() == pugi::node_element; n = n.parent()) {
    pugi::xml_attribute a = n.attribute(attr.c_str());
    if (a) {
      if (NamespaceURI == a.value()) return;
      // The nearest declaration of a prefix hides those further out. If it names another URI, an
      // outer match would not be in force here, so the search stops and Node gets its own
      // declaration.
      break;
    }
  }
  Node.append_attribute(attr.c_str()).set_value(NamespaceURI.c_str());
}

// Passes the serializer's output on to a stream in the pieces pugixml delivers. The stream is
// borrowed and must outlive the writer.
class TStreamXmlWriter : public pugi::xml_writer {
 public:
  explicit TStreamXmlWriter(TStream* AStream) : FStream(AStream) {}
  void write(const void* Data, size_t Size) override { FStream->WriteBuffer(Data, static_cast<Int64>(Size)); }

 private:
  TStream* FStream;
};

}  // namespace

// ---------------------------------------------------------------------------
// TXmlNode

void TXmlNode::CheckAssigned() const {
  // Needed by the changing methods because pugixml silently ignores a change to an empty node, and
  // the caller's data would be lost unnoticed.
  if (!FNode) throw EXmlDocError("XML node is not assigned");
}

String TXmlNode::Name() const { return NodeOf(FNode).name(); }

String TXmlNode::Text() const { return NodeOf(FNode).text().get(); }

void TXmlNode::SetText(const String& Value) {
  CheckAssigned();
  pugi::xml_node n = NodeOf(FNode);
  for (pugi::xml_node c = n.first_child(); c;) {
    // Fetched before c may be removed, since removal frees c and its link to the next sibling.
    pugi::xml_node next = c.next_sibling();
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) n.remove_child(c);
    c = next;
  }
  // The new text goes after the remaining children: SetText("z") turns <a>x<b/>y</a> into
  // <a><b/>z</a>. An empty Value adds no node, so an element without other children is saved in
  // its short form.
  if (!Value.empty()) n.append_child(pugi::node_pcdata).set_value(Value.c_str());
}

String TXmlNode::Attribute(const String& Name) const { return NodeOf(FNode).attribute(Name.c_str()).value(); }

bool TXmlNode::HasAttribute(const String& Name) const {
  return static_cast<bool>(NodeOf(FNode).attribute(Name.c_str()));
}

void TXmlNode::SetAttribute(const String& Name, const String& Value) {
  CheckAssigned();
  CheckName(Name);
  pugi::xml_node n = NodeOf(FNode);
  pugi::xml_attribute a = n.attribute(Name.c_str());
  if (!a) a = n.append_attribute(Name.c_str());
  a.set_value(Value.c_str());
}

Integer TXmlNode::AttributeCount() const {
  Integer count = 0;
  for (pugi::xml_attribute a = NodeOf(FNode).first_attribute(); a; a = a.next_attribute()) ++count;
  return count;
}

namespace {
pugi::xml_attribute AttributeAt(void* Node, Integer Index) {
  pugi::xml_attribute a = NodeOf(Node).first_attribute();
  for (Integer i = 0; a && i < Index; ++i) a = a.next_attribute();
  // A negative Index skips the loop and leaves a at the first attribute, so it needs its own test.
  // An empty handle has no attributes and raises for any index.
  if (Index < 0 || !a) throw EXmlDocError("XML attribute index out of range");
  return a;
}

// Returns N itself when it is an element, otherwise the next sibling that is one, or an empty
// node. To advance, callers must therefore pass next_sibling().
pugi::xml_node NextElement(pugi::xml_node N) {
  while (N && N.type() != pugi::node_element) N = N.next_sibling();
  return N;
}
}  // namespace

String TXmlNode::AttributeName(Integer Index) const { return AttributeAt(FNode, Index).name(); }

String TXmlNode::AttributeValue(Integer Index) const { return AttributeAt(FNode, Index).value(); }

TXmlNode TXmlNode::AddChild(const String& Name, const String& NamespaceURI) {
  CheckAssigned();
  CheckName(Name);
  pugi::xml_node c = NodeOf(FNode).append_child(Name.c_str());
  DeclareNamespace(c, NamespaceURI);
  return TXmlNode(c.internal_object());
}

TXmlNode TXmlNode::InsertChild(Integer Index, const String& Name, const String& NamespaceURI) {
  CheckAssigned();
  CheckName(Name);
  Integer count = ChildCount();
  if (Index < 0 || Index > count) throw EXmlDocError("XML child index out of range");
  // At Index == count there is no child to insert before. With three child elements, 3 appends, 4
  // raises, and 1 puts the new element directly before the second one, whatever text lies between
  // them.
  if (Index == count) return AddChild(Name, NamespaceURI);
  pugi::xml_node c = NodeOf(FNode).insert_child_before(Name.c_str(), NodeOf(Child(Index).FNode));
  DeclareNamespace(c, NamespaceURI);
  return TXmlNode(c.internal_object());
}

TXmlNode TXmlNode::FindChild(const String& Name) const {
  return TXmlNode(NodeOf(FNode).child(Name.c_str()).internal_object());
}

bool TXmlNode::DeleteChild(const String& Name) {
  CheckAssigned();
  pugi::xml_node n = NodeOf(FNode);
  pugi::xml_node c = n.child(Name.c_str());
  return c && n.remove_child(c);
}

TXmlNode TXmlNode::Parent() const {
  pugi::xml_node p = NodeOf(FNode).parent();
  // The root's parent is pugixml's document node, which is hidden here as an empty handle.
  return TXmlNode(p && p.type() == pugi::node_element ? p.internal_object() : nullptr);
}

Integer TXmlNode::ChildCount() const {
  Integer count = 0;
  // Walks the siblings on every call, as Child does, so a loop over Child(i) takes quadratic time;
  // FirstChild and NextSibling visit the same elements in one pass.
  for (pugi::xml_node c = NextElement(NodeOf(FNode).first_child()); c; c = NextElement(c.next_sibling())) ++count;
  return count;
}

TXmlNode TXmlNode::Child(Integer Index) const {
  pugi::xml_node c = NextElement(NodeOf(FNode).first_child());
  for (Integer i = 0; c && i < Index; ++i) c = NextElement(c.next_sibling());
  if (Index < 0 || !c) throw EXmlDocError("XML child index out of range");
  return TXmlNode(c.internal_object());
}

TXmlNode TXmlNode::FirstChild() const {
  return TXmlNode(NextElement(NodeOf(FNode).first_child()).internal_object());
}

TXmlNode TXmlNode::NextSibling() const {
  return TXmlNode(NextElement(NodeOf(FNode).next_sibling()).internal_object());
}

// ---------------------------------------------------------------------------
// TXmlDocument

struct TXmlDocument::TImpl {
  // Held by pointer so that Parse can replace the whole tree with one move.
  std::unique_ptr<pugi::xml_document> Doc = std::make_unique<pugi::xml_document>();
};

TXmlDocument::TXmlDocument() : FImpl(new TImpl) {}

TXmlDocument::~TXmlDocument() { delete FImpl; }

namespace {
// The parser's result as the document's error, or nothing.
void CheckParsed(const pugi::xml_parse_result& R) {
  if (!R)
    throw EXmlDocError("XML document is not well-formed: " + String(R.description()) + " at offset " +
                       std::to_string(R.offset));
}
}  // namespace

// Everything that can raise works on the local doc; FImpl->Doc changes in the last step. With Own
// set, the buffer belongs to pugixml from the load call on, whatever the outcome.
void TXmlDocument::Parse(const char* Text, std::size_t Size, bool Own) {
  auto doc = std::make_unique<pugi::xml_document>();
  // Without parse_doctype the parser skips a declaration; with it the
  // declaration becomes a node that is looked for below.
  const unsigned options = pugi::parse_default | (FRejectDocumentType ? pugi::parse_doctype : 0u);
  // An owned buffer is parsed in place and freed with the document (also
  // when parsing fails).
  pugi::xml_parse_result r =
      Own ? doc->load_buffer_inplace_own(const_cast<char*>(Text), Size, options, pugi::encoding_auto)
          : doc->load_buffer(Text, Size, options, pugi::encoding_auto);
  CheckParsed(r);
  if (FRejectDocumentType)
    for (pugi::xml_node n = doc->first_child(); n; n = n.next_sibling())
      if (n.type() == pugi::node_doctype) throw EXmlDocTypeError("XML document contains a document type declaration");
  if (!doc->document_element()) throw EXmlDocError("XML document is not well-formed: no root element");
  FImpl->Doc = std::move(doc);
}

void TXmlDocument::LoadFromString(const String& Text) { Parse(Text.data(), Text.size(), false); }

void TXmlDocument::LoadFromStream(TStream* Stream) {
  if (!Stream) throw EArgumentNilException("XML document: no stream to load from");
  // Read straight into a buffer the parser takes over: the text is held once.
  std::size_t size = 0, capacity = static_cast<std::size_t>(std::max<Int64>(Stream->Size() - Stream->Position(), 0));
  // The stream's size is a first guess, not a limit. At least 1 is needed because doubling a
  // capacity of 0 would never grow it.
  capacity = std::max<std::size_t>(capacity, 1);
  char* buf = static_cast<char*>(pugi::get_memory_allocation_function()(capacity));
  if (!buf) throw EOutOfMemory("XML document: out of memory");
  try {
    for (;;) {
      // Also taken when the guess was exact: with 100 bytes left, the first read fills the buffer,
      // which then grows to 200 so that the next read can report the end.
      if (size == capacity) {
        const std::size_t grown = capacity * 2;
        // The old buffer is released after the copy, so if this allocation fails buf is still
        // valid and the handler below frees it once. pugixml's own allocator is used because the
        // document later frees the buffer with the matching function.
        char* b = static_cast<char*>(pugi::get_memory_allocation_function()(grown));
        if (!b) throw EOutOfMemory("XML document: out of memory");
        std::memcpy(b, buf, size);
        pugi::get_memory_deallocation_function()(buf);
        buf = b;
        capacity = grown;
      }
      Int64 n = Stream->Read(buf + size, static_cast<Int64>(capacity - size));
      if (n <= 0) break;
      size += static_cast<std::size_t>(n);
    }
  } catch (...) {
    pugi::get_memory_deallocation_function()(buf);
    throw;
  }
  // Stands outside the try block on purpose: Parse hands the buffer to the document, and the
  // handler would free it a second time if parsing raised.
  Parse(buf, size, true);
}

TXmlNode TXmlDocument::DocumentElement() const { return TXmlNode(FImpl->Doc->document_element().internal_object()); }

TXmlNode TXmlDocument::AddChild(const String& Name, const String& NamespaceURI) {
  if (FImpl->Doc->document_element()) throw EXmlDocError("XML document already has a root element");
  CheckName(Name);
  pugi::xml_node c = FImpl->Doc->append_child(Name.c_str());
  DeclareNamespace(c, NamespaceURI);
  return TXmlNode(c.internal_object());
}

void TXmlDocument::Clear() { FImpl->Doc->reset(); }

String TXmlDocument::SaveToString() const {
  struct TStringWriter : pugi::xml_writer {
    String Text = kDeclaration;
    void write(const void* Data, size_t Size) override { Text.append(static_cast<const char*>(Data), Size); }
  } w;
  // An empty document is saved as the declaration alone.
  FImpl->Doc->save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return w.Text;
}

void TXmlDocument::SaveToStream(TStream* Stream) const {
  if (!Stream) throw EArgumentNilException("XML document: no stream to save to");
  // Goes to the stream before the tree is serialized; the length leaves out the terminating zero.
  Stream->WriteBuffer(kDeclaration, static_cast<Int64>(std::char_traits<char>::length(kDeclaration)));
  TStreamXmlWriter w(Stream);
  FImpl->Doc->save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

}  // namespace vx
