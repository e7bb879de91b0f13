#pragma once
// Private to the XLSX reader's sources: attribute and number reading with
// fixed error texts.

#include <string_view>

#include "platform/rtl/XmlDoc.h"
#include "xlsx/XlsFileReadersVx.h"

namespace vx {
namespace XlsFileReadersVx {

// Numbers of the file, "." as decimal separator whatever the locale.
bool TryParseDouble(const String& Text, Double& Value);
bool TryParseInt(const String& Text, Int64& Value);

// The member a workbook relationship names (see XlsxResolveTargetVx).
String RelationshipMember(const TXlsReaderRelStructureItemVx* Rel);

// Exception "XLSX part '<Part>': <What>".
[[noreturn]] void PartError(const String& Part, const String& What);

// Attribute values of one part, with the part's name for the errors. It
// refers to the name (a literal or a string that outlives it), as one is made
// per cell.
class TAttrReader {
 public:
  explicit TAttrReader(std::string_view APart) : FPart(APart) {}
  String Part() const { return String(FPart); }
  // "attribute '<Name>' of '<element>' is missing" when absent.
  String Required(TXmlNode Node, const char* Name) const;
  Double Number(TXmlNode Node, const char* Name) const;
  Double Number(TXmlNode Node, const char* Name, Double Default) const;
  Integer Int(TXmlNode Node, const char* Name) const;
  Integer Int(TXmlNode Node, const char* Name, Integer Default) const;
  Double NumberText(const String& Text, const char* What) const;
  Integer IntText(const String& Text, const char* What) const;

 private:
  std::string_view FPart;
};

}  // namespace XlsFileReadersVx
}  // namespace vx
