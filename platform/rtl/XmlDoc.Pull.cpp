// TXmlPullReader over libxml2's text reader.

#include <libxml/xmlreader.h>

#include <cstring>

#include "platform/rtl/XmlDoc.h"

namespace vx {

namespace {

// libxml2 hands out null for a missing name or value, and a String cannot be built from a null
// pointer, so null becomes an empty String.
String Text(const xmlChar* S) { return S ? String(reinterpret_cast<const char*>(S)) : String(); }

}  // namespace

struct TXmlPullReader::TImpl {
  TStream* Stream = nullptr;
  xmlTextReaderPtr Reader = nullptr;
  String FirstError;
  // An exception of the stream, raised again once libxml2 returns.
  std::exception_ptr Pending;

  // Runs inside libxml2's C code, which an exception must not cross. A throwing stream is
  // therefore recorded in Pending and reported as -1, and RaiseNotWellFormed raises it later.
  static int ReadCallback(void* Context, char* Buffer, int Len) {
    auto* self = static_cast<TImpl*>(Context);
    try {
      return static_cast<int>(self->Stream->Read(Buffer, Len));
    } catch (...) {
      self->Pending = std::current_exception();
      return -1;
    }
  }
  static int CloseCallback(void*) { return 0; }
  static void ErrorCallback(void* Context, xmlErrorPtr Error) {
    auto* self = static_cast<TImpl*>(Context);
    if (Error && Error->level >= XML_ERR_ERROR && self->FirstError.empty()) {
      String m = Error->message ? Error->message : "unknown error";
      while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
      self->FirstError = m + " (line " + std::to_string(Error->line) + ")";
    }
  }

  ~TImpl() {
    if (Reader) xmlFreeTextReader(Reader);
  }
};

TXmlPullReader::TXmlPullReader(TStream* AStream) : FImpl(std::make_unique<TImpl>()) {
  if (!AStream) throw EArgumentNilException("TXmlPullReader: no stream to read");
  // Set before the reader is created, because libxml2 may call ReadCallback during creation. The
  // TImpl is the callback context, so it must not move while the reader lives.
  FImpl->Stream = AStream;
  // No entity substitution, no DTD loading, no network: the text alone.
  FImpl->Reader = xmlReaderForIO(&TImpl::ReadCallback, &TImpl::CloseCallback, FImpl.get(), nullptr, nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!FImpl->Reader) throw EXmlDocError("XML document cannot be read: the parser cannot start");
  xmlTextReaderSetStructuredErrorHandler(FImpl->Reader, &TImpl::ErrorCallback, FImpl.get());
}

TXmlPullReader::~TXmlPullReader() = default;

void TXmlPullReader::RaiseNotWellFormed() {
  // A stream failure outranks the parse error it causes. Pending is cleared first so that it is
  // raised once.
  if (FImpl->Pending) {
    std::exception_ptr p = FImpl->Pending;
    FImpl->Pending = nullptr;
    std::rethrow_exception(p);
  }
  throw EXmlDocError("XML document is not well-formed: " +
                     (FImpl->FirstError.empty() ? String("unexpected end") : FImpl->FirstError));
}

bool TXmlPullReader::Read() {
  for (;;) {
    const int rc = xmlTextReaderRead(FImpl->Reader);
    // Pending is tested besides rc because libxml2 may still deliver nodes from bytes it got
    // before the stream failed.
    if (rc < 0 || FImpl->Pending) RaiseNotWellFormed();
    if (rc == 0) {
      FKind = xpkNone;
      FName.clear();
      FValue.clear();
      FAttributes.clear();
      return false;
    }
    switch (xmlTextReaderNodeType(FImpl->Reader)) {
      case XML_READER_TYPE_DOCUMENT_TYPE:
        throw EXmlDocTypeError("XML document contains a document type declaration");
      case XML_READER_TYPE_ELEMENT:
        FKind = xpkElement;
        break;
      case XML_READER_TYPE_END_ELEMENT:
        FKind = xpkEndElement;
        break;
      case XML_READER_TYPE_TEXT:
      case XML_READER_TYPE_CDATA:
      case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
      case XML_READER_TYPE_WHITESPACE:
        FKind = xpkText;
        break;
      case XML_READER_TYPE_ENTITY_REFERENCE:
        // Only a declaration could define one, and none is accepted.
        throw EXmlDocError("XML document is not well-formed: undefined entity");
      default:
        // Continues the for loop, so a skipped node never reaches Take and is not counted.
        continue;
    }
    Take();
    return true;
  }
}

void TXmlPullReader::Take() {
  xmlTextReaderPtr r = FImpl->Reader;
  if (FKind != xpkEndElement) {
    // Checked before counting: with a bound of 2, the third element or text raises and NodeCount
    // stays 2. Ends of elements are free, so <a>x</a> counts 2.
    if (FMaxNodeCount > 0 && FNodeCount >= FMaxNodeCount) throw EXmlLimitError("XML document holds too many nodes");
    ++FNodeCount;
  }
  FDepth = xmlTextReaderDepth(r);
  FAttributes.clear();
  if (FKind == xpkText) {
    FName.clear();
    FValue = Text(xmlTextReaderConstValue(r));
    FEmpty = false;
    return;
  }
  FName = Text(xmlTextReaderConstName(r));
  FValue.clear();
  // Must be asked while the reader stands on the element; once it moves to an attribute, libxml2
  // no longer answers for the element.
  FEmpty = FKind == xpkElement && xmlTextReaderIsEmptyElement(r) == 1;
  if (FKind != xpkElement || xmlTextReaderHasAttributes(r) != 1) return;
  while (xmlTextReaderMoveToNextAttribute(r) == 1)
    FAttributes.emplace_back(Text(xmlTextReaderConstName(r)), Text(xmlTextReaderConstValue(r)));
  // Returns from the last attribute to its element, which ReadOuterXml needs as the current node.
  xmlTextReaderMoveToElement(r);
}

String TXmlPullReader::Attribute(const String& Name) const {
  for (const auto& [n, v] : FAttributes)
    if (n == Name) return v;
  return String();
}

bool TXmlPullReader::HasAttribute(const String& Name) const {
  for (const auto& a : FAttributes)
    if (a.first == Name) return true;
  return false;
}

String TXmlPullReader::ReadElementText() {
  String text;
  if (FKind != xpkElement || FEmpty) return text;
  // Saved because Read overwrites FDepth. An end has the depth of its start, so in
  // <a>x<b>y</b></a> the end of b (depth 1) does not stop a search begun at a (depth 0), and the
  // result is "xy".
  const Integer depth = FDepth;
  while (Read()) {
    if (FKind == xpkEndElement && FDepth == depth) break;
    if (FKind == xpkText) text += FValue;
  }
  return text;
}

void TXmlPullReader::Skip() {
  if (FKind != xpkElement || FEmpty) return;
  const Integer depth = FDepth;
  while (Read())
    if (FKind == xpkEndElement && FDepth == depth) break;
}

String TXmlPullReader::ReadOuterXml() {
  if (FKind != xpkElement) return String();
  // This call copies the subtree without moving the reader, hence the Skip below. The returned
  // buffer is the caller's and goes back through xmlFree.
  xmlChar* outer = xmlTextReaderReadOuterXml(FImpl->Reader);
  if (!outer) RaiseNotWellFormed();
  String text = Text(outer);
  xmlFree(outer);
  Skip();
  return text;
}

}  // namespace vx
