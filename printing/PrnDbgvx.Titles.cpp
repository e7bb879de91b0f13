// Printing of column titles, the title text, page headers and footers, and
// the page macros.

#include "printing/PrnDbgvx.h"
#include "printing/PrnDbgvxInternal.h"

namespace vx {

const std::array<const char*, 6> PrnDbgvxMacros = {"&[Page]", "&[ShortDate]", "&[Date]",
                                                   "&[LongDate]", "&[Time]", "&[Pages]"};

String GetStingListText(TStrings*) { return String(); }

String StringReplaceMacros(const String& S, const String&, const String&, TMacroReplaceFlags, Char) { return S; }

Integer TPrintDBGridVxRun::GetSimpleTitleHeight() { return 0; }
void TPrintDBGridVxRun::SetPrnTreeWidth() {}
Integer TPrintDBGridVxRun::SetPrnTreeWidthRecurs(TDBGridMultiTitleNodeVx*) { return 0; }
Integer TPrintDBGridVxRun::SetPrnChildTreeHeight(TDBGridMultiTitleNodeVx*) { return 0; }
Integer TPrintDBGridVxRun::GetGridTitleTextHeight() { return 0; }
void TPrintDBGridVxRun::PrintSimpleTitle(Integer, Integer) {}
void TPrintDBGridVxRun::PrintMultyTitle(Integer, Integer) {}
void TPrintDBGridVxRun::PrintTitleRecurs(TDBGridMultiTitleNodeVx*, const TRect&, Integer, Integer, Integer, Integer&,
                                         bool) {}
Integer TPrintDBGridVxRun::GetColNumByVisColNum(Integer) { return 0; }
void TPrintDBGridVxRun::PrintPanelTitle() {}
void TPrintDBGridVxRun::DrawTitleCell(TColumnVx*, const TRect&) {}
void TPrintDBGridVxRun::PrintGridTitleTextHeight(Integer, Integer) {}

Integer TPrintDBGridVxRun::PrintPageColontitle(const TRect&, bool, bool) { return 0; }
String TPrintDBGridVxRun::ExtractMacro(const String& S) { return S; }
void TPrintDBGridVxRun::InitMacroValues() {}
bool TPrintDBGridVxRun::RequireTwoPass() { return false; }

}  // namespace vx
