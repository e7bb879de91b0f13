/*
 * Builds, loads and saves small XML documents and compares the complete saved text, so that order,
 * escaping and namespace declarations are checked together. Nodes are reached through TXmlNode
 * values, and a null one stands for a missing parent, child or sibling. The error tests look at
 * the message as well as the class, and then read the document again to see that a refused load
 * left the earlier content in place.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Streams.h"
#include "platform/rtl/XmlDoc.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {
namespace {

// SaveToString starts with exactly this text, even for a cleared document or for input whose own
// declaration gave only the version.
const String kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
const String kNs = "http://example.org/main";
const String kNsR = "http://example.org/rel";

TEST(XmlDoc, BuildsElementsAndAttributesInOrder) {
  TXmlDocument doc;
  TXmlNode root = doc.AddChild("workbook", kNs);
  root.SetAttribute("xmlns:r", kNsR);
  TXmlNode sheets = root.AddChild("sheets", kNs);  // in force: no new declaration
  TXmlNode s = sheets.AddChild("sheet");
  // This value is replaced below, so its escaping never reaches the expected text;
  // EscapedValuesSurviveAReload covers attribute escaping.
  s.SetAttribute("name", "A & <B> \"q\"");
  s.SetAttribute("r:id", "rId1");
  s.SetAttribute("name", "renamed");  // keeps its place
  root.AddChild("calcPr").SetAttribute("calcId", "1");
  // Added last but one, yet written first: index 0 puts it ahead of sheets and calcPr.
  root.InsertChild(0, "fileVersion").SetAttribute("appName", "xl");
  // A prefixed name gets its namespace declared for that prefix on the element itself; the default
  // namespace of the root stays in force.
  root.AddChild("x:ext", "http://example.org/ext").SetText("a<b & c>d");
  EXPECT_EQ(doc.SaveToString(),
            kDecl +
                "<workbook xmlns=\"http://example.org/main\" xmlns:r=\"http://example.org/rel\">"
                "<fileVersion appName=\"xl\"/><sheets><sheet name=\"renamed\" r:id=\"rId1\"/></sheets>"
                "<calcPr calcId=\"1\"/><x:ext xmlns:x=\"http://example.org/ext\">a&lt;b &amp; c&gt;d</x:ext>"
                "</workbook>");
}

// The innermost element returns to the namespace of the root. It still needs its own declaration,
// because the one of b is in force between them.
TEST(XmlDoc, DeclaresANamespaceThatDiffersFromTheOneInForce) {
  TXmlDocument doc;
  TXmlNode root = doc.AddChild("a", kNs);
  root.AddChild("b", kNsR).AddChild("c", kNs);
  EXPECT_EQ(doc.SaveToString(), kDecl + "<a xmlns=\"" + kNs + "\"><b xmlns=\"" + kNsR + "\"><c xmlns=\"" + kNs +
                                    "\"/></b></a>");
}

TEST(XmlDoc, EscapedValuesSurviveAReload) {
  TXmlDocument doc;
  TXmlNode root = doc.AddChild("r");
  root.SetAttribute("v", "1 < 2 & \"3\" > 'x'");
  root.AddChild("t").SetText("x & y <z> \xE2\x82\xAC");
  TMemoryStream s;
  doc.SaveToStream(&s);
  // Back to the first byte, so that loading sees the whole text wherever saving left the position.
  s.SetPosition(0);
  TXmlDocument back;
  back.LoadFromStream(&s);
  EXPECT_EQ(back.DocumentElement().Attribute("v"), "1 < 2 & \"3\" > 'x'");
  EXPECT_EQ(back.DocumentElement().FindChild("t").Text(), "x & y <z> \xE2\x82\xAC");
}

TEST(XmlDoc, NavigatesAndDeletes) {
  TXmlDocument doc;
  // Text and a comment stand between the elements, but child indexes count elements only: x, y, x
  // gives 3.
  doc.LoadFromString("<?xml version=\"1.0\"?><root a=\"1\" b=\"2\">text<x/><!-- c --><y>v</y><x k=\"2\"/></root>");
  TXmlNode root = doc.DocumentElement();
  EXPECT_EQ(root.Name(), "root");
  EXPECT_EQ(root.ChildCount(), 3);
  EXPECT_EQ(root.Child(1).Name(), "y");
  EXPECT_EQ(root.Child(1).Text(), "v");
  EXPECT_EQ(root.Child(1).Parent(), root);
  EXPECT_TRUE(root.Parent().IsNull());
  EXPECT_EQ(root.FirstChild().NextSibling().NextSibling().Attribute("k"), "2");
  EXPECT_TRUE(root.FirstChild().NextSibling().NextSibling().NextSibling().IsNull());
  ASSERT_EQ(root.AttributeCount(), 2);
  EXPECT_EQ(root.AttributeName(1), "b");
  EXPECT_EQ(root.AttributeValue(1), "2");
  EXPECT_FALSE(root.HasAttribute("c"));
  // A missing attribute reads as an empty string, just like an empty one; HasAttribute tells the
  // two apart.
  EXPECT_EQ(root.Attribute("c"), "");
  EXPECT_TRUE(root.FindChild("none").IsNull());

  EXPECT_TRUE(root.DeleteChild("x"));  // the first one
  EXPECT_FALSE(root.DeleteChild("none"));
  EXPECT_EQ(root.ChildCount(), 2);
  EXPECT_EQ(root.Child(1).Attribute("k"), "2");
  // Two children are left, so 2 is already too high for Child, while InsertChild is tried with 3,
  // one beyond the place behind the last child.
  ExpectRaises<EXmlDocError>([&] { root.Child(2); }, "XML child index out of range");
  ExpectRaises<EXmlDocError>([&] { root.InsertChild(3, "z"); }, "XML child index out of range");
  ExpectRaises<EXmlDocError>([&] { root.AttributeName(2); }, "XML attribute index out of range");
  // The text before the first element is kept through load and save; the comment is not.
  EXPECT_EQ(doc.SaveToString(), kDecl + "<root a=\"1\" b=\"2\">text<y>v</y><x k=\"2\"/></root>");
}

TEST(XmlDoc, BadInputRaisesAndKeepsTheDocument) {
  TXmlDocument doc;
  doc.AddChild("keep");
  const char* bad[] = {"<a><b></a>", "<a x=\"1\"", "", "just text", "<a></b>"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    try {
      doc.LoadFromString(text);
      ADD_FAILURE() << "loaded";
    } catch (const EXmlDocError& e) {
      // rfind with position 0 can match only at the start, which makes this a test of the prefix.
      // The detail after it is left open.
      EXPECT_EQ(e.Message().rfind("XML document is not well-formed: ", 0), 0u) << e.Message();
    }
    EXPECT_EQ(doc.DocumentElement().Name(), "keep");
  }
  ExpectRaises<EXmlDocError>([&] { doc.AddChild("second"); }, "XML document already has a root element");
  for (const char* name : {"", "1st", "a b", "a<b", "a\"b"})
    ExpectRaises<EXmlDocError>([&] { doc.DocumentElement().SetAttribute(name, "v"); },
                               "Invalid XML name \"" + String(name) + "\"");
  // A default-constructed node is null: reading it gives empty results, changing it raises.
  TXmlNode none;
  EXPECT_EQ(none.Name(), "");
  EXPECT_EQ(none.ChildCount(), 0);
  ExpectRaises<EXmlDocError>([&] { none.AddChild("x"); }, "XML node is not assigned");
  ExpectRaises<EXmlDocError>([&] { none.SetText("x"); }, "XML node is not assigned");
  doc.Clear();
  EXPECT_TRUE(doc.DocumentElement().IsNull());
  EXPECT_EQ(doc.SaveToString(), kDecl);
}

// Entity b would grow to 12 letters and ext names a file, but both references stay in the text as
// they were written. The same input is then refused outright once document types are rejected.
TEST(XmlDoc, DocumentTypeDeclarationsDefineNothing) {
  const String text =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;\">"
      "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><r>&b;&ext;&amp;&#65;</r>";
  TXmlDocument doc;
  doc.LoadFromString(text);
  // Only the predefined and numeric references are expanded.
  EXPECT_EQ(doc.DocumentElement().Text(), "&b;&ext;&A");

  TXmlDocument strict;
  strict.SetRejectDocumentType(true);
  // Loaded with the setting already on: a plain document passes, and it is the content that must
  // outlive the refused load.
  strict.LoadFromString("<kept/>");
  try {
    strict.LoadFromString(text);
    ADD_FAILURE() << "loaded";
  } catch (const EXmlDocTypeError& e) {
    EXPECT_EQ(e.Message(), "XML document contains a document type declaration");
  }
  EXPECT_EQ(strict.DocumentElement().Name(), "kept");
  // An XML declaration and a comment before the root do not count as a document type, and the
  // object still loads after a refusal.
  strict.LoadFromString("<?xml version=\"1.0\"?><!-- no declaration --><r>x</r>");
  EXPECT_EQ(strict.DocumentElement().Text(), "x");
}

}  // namespace
}  // namespace vx
