#pragma once
// Private to the XLSX reader's sources: attribute and number reading with
// fixed error texts.

#include <algorithm>
#include <string_view>

#include "platform/rtl/XmlDoc.h"
#include "xlsx/XlsFileReadersVx.h"

namespace vx {
namespace XlsFileReadersVx {

// Numbers of the file, "." as decimal separator whatever the locale; an
// infinity or NaN is no number.
bool TryParseDouble(const String& Text, Double& Value);
bool TryParseInt(const String& Text, Int64& Value);

// The member a workbook relationship names (see XlsxResolveTargetVx).
String RelationshipMember(const TXlsReaderRelStructureItemVx* Rel);

// Exception "XLSX part '<Part>': <What>".
[[noreturn]] void PartError(const String& Part, const String& What);

// Attribute values of one part, with the part's name for the errors. It
// refers to the name (a literal or a string that outlives it), as one is made
// per cell.
// The ranges of the properties the reader sets: the zoom in percent, widths
// in characters and heights in points (as far as the format goes) and font
// sizes in points.
inline constexpr Double XlsxMinZoomVx = 10, XlsxMaxZoomVx = 400;
inline constexpr Double XlsxMaxColWidthVx = 255 + 0.7109375;
inline constexpr Double XlsxMaxRowHeightVx = 409.5;
inline constexpr Double XlsxMinFontSizeVx = 1, XlsxMaxFontSizeVx = 409;

// Attribute values of one part, with the part's name for the errors. It
// refers to the name (a literal or a string that outlives it), as one is made
// per cell. Node is a TXmlNode or a TXmlPullReader at an element.
class TAttrReader {
 public:
  explicit TAttrReader(std::string_view APart) : FPart(APart) {}
  String Part() const { return String(FPart); }
  // "attribute '<Name>' of '<element>' is missing" when absent.
  template <class Node>
  String Required(const Node& N, const char* Name) const {
    if (!N.HasAttribute(Name)) Missing(N.Name(), Name);
    return N.Attribute(Name);
  }
  template <class Node>
  Double Number(const Node& N, const char* Name) const {
    return NumberText(Required(N, Name), Name);
  }
  template <class Node>
  Double Number(const Node& N, const char* Name, Double Default) const {
    return N.HasAttribute(Name) ? NumberText(N.Attribute(Name), Name) : Default;
  }
  // Number (or Default), clamped to Min .. Max: the range of the property
  // it sets.
  template <class Node>
  Double Bounded(const Node& N, const char* Name, Double Default, Double Min, Double Max) const {
    return std::clamp(Number(N, Name, Default), Min, Max);
  }
  template <class Node>
  Integer Int(const Node& N, const char* Name) const {
    return IntText(Required(N, Name), Name);
  }
  template <class Node>
  Integer Int(const Node& N, const char* Name, Integer Default) const {
    return N.HasAttribute(Name) ? IntText(N.Attribute(Name), Name) : Default;
  }
  Double NumberText(const String& Text, const char* What) const;
  Integer IntText(const String& Text, const char* What) const;

 private:
  [[noreturn]] void Missing(const String& Element, const char* Name) const;
  std::string_view FPart;
};

// An XML Boolean attribute of a pull reader's element, as XlsxBoolAttrVx.
bool BoolAttr(const TXmlPullReader& X, const char* Name, bool Default);

}  // namespace XlsFileReadersVx
}  // namespace vx
