// Page margins, headers and footers, their macros, and the rich-text
// routines that render and realign RTF on a printer canvas.

#include "printing/PrintUtilsVx.h"

#include <cmath>

#include "dbctrls/DBCtrlsVx.h"
#include "foundation/DynVarsVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/Gdi.h"
#include "platform/win/Locale.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowManager.h"
#include "printing/PrntsVx.h"

namespace vx {

// Holds page margins and header and footer texts, fills in their macros and draws them as rich
// text. Drawing and realigning go through one hidden rich edit shared by the program, while
// substitution uses an edit of the service. The services fill the macro values once the page count
// is known; the page number is read anew for each text. Headers and footers are placed in device
// pixels, so the scaled page view has to be off when they are printed.
VX_IMPLEMENT_CLASS(TPageMarginsVx)
VX_IMPLEMENT_CLASS(TPageColontitleVx)

namespace {

// Counts initializations, so that only the last matching finalization frees the shared edit.
Integer PrintUtilsVxStartCount = 0;
TDBRichEditVx* SharedRichText = nullptr;

// Ties the count to the lifetime of a static object: it goes up when the program loads and down
// when it ends.
struct TPrintUtilsVxUnit {
  TPrintUtilsVxUnit() { PrintUtilsVxInitialization(); }
  ~TPrintUtilsVxUnit() { PrintUtilsVxFinalization(); }
};
const TPrintUtilsVxUnit PrintUtilsVxUnit;

// Currency keeps four decimals, so the raw value 25400 stands for 2.54.
const Currency CentimetresPerInch = Currency::FromRaw(25400);

// Sends a structure to the rich edit's window.
LRESULT SendRich(TDBRichEditVx* Edit, UINT Msg, WPARAM WParam, const void* LParam) {
  return SendMessage(Edit->Handle(), Msg, WParam, reinterpret_cast<LPARAM>(LParam));
}

}  // namespace

void PrintUtilsVxInitialization() { ++PrintUtilsVxStartCount; }

void PrintUtilsVxFinalization() {
  // A call without a matching start returns at the first test, and the count does not go below
  // zero.
  if (PrintUtilsVxStartCount == 0 || --PrintUtilsVxStartCount > 0) return;
  delete SharedRichText;
  SharedRichText = nullptr;
}

// ---------------------------------------------------------------------------
// Units

TMeasurementSystemVx GetLocaleMeasurementSystem(LCID Locale) {
  // Locale 0 stands for the user's default. Windows reports "0" for metric and "1" for the US
  // system; an empty answer counts as metric.
  if (Locale == 0) Locale = GetUserDefaultLCID();
  const String Measure = GetLocaleInfoString(Locale, LOCALE_IMEASURE);
  const char C = Measure.empty() ? '0' : Measure[0];
  return C == '0' ? msMetricVx : msUnitedStatesVx;
}

Currency LocaleMeasureValueToInches(Currency Value) {
  if (GetLocaleMeasurementSystem(0) == msUnitedStatesVx) return Value;
  // Inches pass unchanged in a US locale; elsewhere 2.54 centimetres become 1 inch, and
  // InchesValueToLocaleMeasure does the reverse.
  return Value / CentimetresPerInch;
}

Currency InchesValueToLocaleMeasure(Currency Value) {
  if (GetLocaleMeasurementSystem(0) == msUnitedStatesVx) return Value;
  return Value * CentimetresPerInch;
}

// ---------------------------------------------------------------------------
// Hidden rich edits

TDBRichEditVx* CreateHiddenRichEditVx() {
  // The smart pointer frees the edit if a step below throws. After release the caller owns it.
  auto Edit = std::make_unique<TDBRichEditVx>(nullptr);
  Edit->SetVisible(false);
  // The edit is used through window messages, so it needs a real window even though it is not
  // shown; the application's window serves as parent.
  Edit->SetParentWindow(Application()->Handle());
  Edit->HandleNeeded();
  SetWindowLongPtr(Edit->Handle(), GWL_EXSTYLE,
                   GetWindowLongPtr(Edit->Handle(), GWL_EXSTYLE) | LONG_PTR(WS_EX_TRANSPARENT));
  return Edit.release();
}

// The caller must not delete this edit nor count on its text, as each use overwrites it.
TDBRichEditVx* CreateServiceRichText() {
  if (!SharedRichText) SharedRichText = CreateHiddenRichEditVx();
  return SharedRichText;
}

void PaintListImageVx(TBitmap* Bitmap, TCustomImageList* Images, Integer Index, TColor Background) {
  Bitmap->SetWidth(Images->Width());
  Bitmap->SetHeight(Images->Height());
  // The bitmap is filled first so that transparent parts of the image show the given background,
  // not old pixels.
  Bitmap->Canvas()->Brush()->SetColor(Background);
  Bitmap->Canvas()->FillRect(TRect(0, 0, Images->Width(), Images->Height()));
  Images->Draw(Bitmap->Canvas(), 0, 0, Index);
}

void DrawRichTextVx(TCanvas* Canvas, const String& RtfText, const TRect& Rect) {
  TDBRichEditVx* Edit = CreateServiceRichText();
  Edit->SetRtfText(RtfText);
  SendRich(Edit, EM_FORMATRANGE, 0, nullptr);
  HDC DC = Canvas->Handle();
  const Integer X = std::max<Integer>(1, GetDeviceCaps(DC, LOGPIXELSX));
  const Integer Y = std::max<Integer>(1, GetDeviceCaps(DC, LOGPIXELSY));
  FORMATRANGE Range;
  Range.hdc = DC;
  Range.hdcTarget = DC;
  // The rectangle goes from device pixels to twips. Position and size are converted separately and
  // then added, so the size does not depend on where the rectangle lies.
  const Integer DX = Rect.Left * 1440 / X, DY = Rect.Top * 1440 / Y;
  Range.rc = TRect(DX, DY, DX + (Rect.Right - Rect.Left) * 1440 / X, DY + (Rect.Bottom - Rect.Top) * 1440 / Y);
  Range.rcPage = Range.rc;
  Range.chrg.cpMin = 0;
  Range.chrg.cpMax = -1;
  // Frees the formatting cached for this device context, also when drawing throws, because the
  // edit outlives the call.
  TScopeGuard Release([&] { SendRich(Edit, EM_FORMATRANGE, 0, nullptr); });
  // The position handed back is ignored: text that does not fit into the rectangle is cut off, not
  // continued.
  SendRich(Edit, EM_FORMATRANGE, 1, &Range);
}

String ResetRichtextAlignment(const String& RtfText, TAlignment Alignment) {
  TDBRichEditVx* Edit = CreateServiceRichText();
  Edit->SetRtfText(RtfText);
  // Alignment belongs to paragraphs, so everything is selected to reach them all. The result is
  // the control's own RTF and may differ from the input in more than the alignment.
  Edit->SelectAll();
  Edit->Paragraph()->SetAlignment(Alignment);
  String Result = Edit->GetRtfText();
  // The edit is shared, so it is emptied and does not keep the text until its next use.
  Edit->Clear();
  return Result;
}

// ---------------------------------------------------------------------------
// TPageMarginsVx

TPageMarginsVx::TPageMarginsVx()
    : FBottom(DefaultBottom()),
      FFooter(DefaultFooter()),
      FHeader(DefaultHeader()),
      FLeft(DefaultLeft()),
      FRight(DefaultRight()),
      FTop(DefaultTop()) {}

void TPageMarginsVx::Assign(TPersistent* Source) {
  // Any other source, null included, goes to the base class.
  if (auto* M = dynamic_cast<TPageMarginsVx*>(Source)) {
    FBottom = M->FBottom;
    FFooter = M->FFooter;
    FHeader = M->FHeader;
    FLeft = M->FLeft;
    FRight = M->FRight;
    FTop = M->FTop;
    return;
  }
  TPersistent::Assign(Source);
}

// Each margin is stored only when it differs from its default, so a changed default also changes
// forms that were saved with the old one.
VX_PUBLISHED(TPageMarginsVx) {
  using C = TPageMarginsVx;
  Prop("Bottom", &C::Bottom, &C::SetBottom).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->Bottom() != C::DefaultBottom();
  });
  Prop("Left", &C::Left, &C::SetLeft).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->Left() != C::DefaultLeft();
  });
  Prop("Right", &C::Right, &C::SetRight).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->Right() != C::DefaultRight();
  });
  Prop("Top", &C::Top, &C::SetTop).StoredFn([](TObject* O) { return static_cast<C*>(O)->Top() != C::DefaultTop(); });
  Prop("Header", &C::Header, &C::SetHeader).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->Header() != C::DefaultHeader();
  });
  Prop("Footer", &C::Footer, &C::SetFooter).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->Footer() != C::DefaultFooter();
  });
}

// ---------------------------------------------------------------------------
// TPageColontitleVx

void TPageColontitleVx::StoreText(String& Field, const String& Value, TAlignment Alignment) {
  // Field holds the realigned RTF, so the comparison is with that form. Passing the same raw text
  // twice may therefore realign it twice.
  if (Value == Field) return;
  // An empty text stays empty and does not become an RTF frame without content; printing and
  // storing test for empty.
  Field = Value.empty() ? Value : ResetRichtextAlignment(Value, Alignment);
}

void TPageColontitleVx::SetLeftText(const String& Value) { StoreText(FLeftText, Value, taLeftJustify); }
void TPageColontitleVx::SetCenterText(const String& Value) { StoreText(FCenterText, Value, taCenter); }
void TPageColontitleVx::SetRightText(const String& Value) { StoreText(FRightText, Value, taRightJustify); }

void TPageColontitleVx::Assign(TPersistent* Source) {
  if (auto* C = dynamic_cast<TPageColontitleVx*>(Source)) {
    SetLineType(C->LineType());
    // The texts go through the setters, so each is aligned for its own place.
    SetLeftText(C->LeftText());
    SetCenterText(C->CenterText());
    SetRightText(C->RightText());
    return;
  }
  TPersistent::Assign(Source);
}

VX_PUBLISHED(TPageColontitleVx) {
  using C = TPageColontitleVx;
  Prop("LineType", &C::LineType, &C::SetLineType).Default(pcltNonVx);
  Prop("CenterText", &C::CenterText, &C::SetCenterText).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->CenterText().empty();
  });
  Prop("LeftText", &C::LeftText, &C::SetLeftText).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->LeftText().empty();
  });
  Prop("RightText", &C::RightText, &C::SetRightText).StoredFn([](TObject* O) {
    return !static_cast<C*>(O)->RightText().empty();
  });
}

// ---------------------------------------------------------------------------
// Macros, variables and headers of the print service

void TBasePrintServiceComponentVx::InitMacroValues() {
  const TDateTime Today = Now();
  const TFormatSettings& FS = FormatSettings();
  // Slot 0 is left out here, as the page number changes during the job. The order of the values
  // has to match that of ColontileMacros, because ExtractMacros pairs them by index.
  MacroValues[1] = FormatDateTime(FS.ShortDateFormat, Today);
  MacroValues[2] = MacroValues[1];
  MacroValues[3] = FormatDateTime(FS.LongDateFormat, Today);
  MacroValues[4] = FormatDateTime(FS.LongTimeFormat, Today);
  // FPageCount must be final by now, which is why the grid service calls this at the end of its
  // layout.
  MacroValues[5] = IntToStr(FPageCount);
}

String TBasePrintServiceComponentVx::ExtractMacros(const String& Text) {
  if (Text.empty()) return Text;
  // Read at each call, so every page shows its own number; without a printer it is 0.
  MacroValues[0] = IntToStr(FPrinter ? FPrinter->PageNumber() : 0);
  String Result = Text;
  Integer FoundPos = -1;
  for (std::size_t I = 0; I < ColontileMacros.size(); ++I)
    Result = SubstituteRichTextVar(Result, ColontileMacros[I], MacroValues[I], 0, -1, {}, true, FoundPos);
  return Result;
}

String TBasePrintServiceComponentVx::SubstituteVars(const String& Text) {
  if (Text.empty()) return Text;
  String Result = Text;
  Integer FoundPos = -1;
  for (Integer I = 0; I < FSubstitutionVars->Count(); ++I) {
    TDynVarVx* Var = FSubstitutionVars->Items(I);
    // Each variable works on the result of the one before. A value that contains the name of a
    // later variable is therefore replaced in turn.
    Result = SubstituteRichTextVar(Result, Var->Name(), Var->AsString(), 0, -1, {}, true, FoundPos);
  }
  return Result;
}

String TBasePrintServiceComponentVx::SubstituteRichTextVar(const String& RtfText, const String& VarName,
                                                           const String& VarValue, Integer StartPos, Integer Length,
                                                           TSearchTypes SearchTypes, bool ReplaceAll,
                                                           Integer& FoundPos) {
  TDBRichEditVx* Edit = GetSubstituteRichEdit();
  Edit->SetRtfText(RtfText);
  // The edit counts characters, not UTF-8 bytes: a name with one "é" is a byte longer than its
  // character count, and the raw size would select too much.
  const Integer NameLength = Integer(Utf8Decode(VarName).size());
  const Integer ValueLength = Integer(Utf8Decode(VarValue).size());
  FoundPos = -1;
  // An empty name has nothing to replace. The text is still returned in the form the control
  // writes.
  if (NameLength == 0) return Edit->GetRtfText();
  for (;;) {
    // When all matches are replaced, the loop ends on a failed search and FoundPos comes back as
    // -1; with a single replacement it keeps the place of the match.
    FoundPos = Edit->FindText(VarName, StartPos, Length, SearchTypes);
    if (FoundPos < 0) break;
    Edit->SetSelStart(FoundPos);
    Edit->SetSelLength(NameLength);
    Edit->SetSelText(VarValue);
    // Go on behind the value just inserted; a bounded range keeps its end.
    const Integer NextStart = FoundPos + ValueLength;
    // Start 10, length 20, and a name of 3 found at 12 and replaced by 5 characters: the end moves
    // from 30 to 32, the search resumes at 17, and 15 characters remain. Resuming behind the value
    // also keeps a value that contains the name from being replaced again.
    if (Length >= 0) Length = std::max<Integer>(0, StartPos + Length + ValueLength - NameLength - NextStart);
    StartPos = NextStart;
    if (!ReplaceAll) break;
  }
  return Edit->GetRtfText();
}

void TBasePrintServiceComponentVx::PrintPageHeader() {
  const Integer Y = FLogPelsYOnPrinter;
  // The header reaches from its own margin down to the data area. At 600 dots per inch, half an
  // inch is 300, less an offset of 100 gives 200.
  const TRect R(FPhysDataPrintRec.Left, Integer(Round(Y * FPageMargins->Header().ToExtended())) - FPrnPhysOffSetY,
                FPhysDataPrintRec.Right, FPhysDataPrintRec.Top);
  PrintColontitle(FPageHeader.get(), R, tlTop);
}

void TBasePrintServiceComponentVx::PrintPageFooter() {
  const Integer Y = FLogPelsYOnPrinter;
  // The footer margin counts from the bottom of the sheet: a height of 6600 less 300 for half an
  // inch and an offset of 100 ends it at 6200.
  const TRect R(FPhysDataPrintRec.Left, FPhysDataPrintRec.Bottom, FPhysDataPrintRec.Right,
                FPrinter->FullPageHeight() - Integer(Round(Y * FPageMargins->Footer().ToExtended())) -
                    FPrnPhysOffSetY);
  PrintColontitle(FPageFooter.get(), R, tlBottom);
}

void TBasePrintServiceComponentVx::PrintColontitle(TPageColontitleVx* Colontitle, const TRect& Rect,
                                                   TTextLayout Layout) {
  TRect R = Rect;
  // The line comes first because it shrinks R, and the texts then keep clear of it.
  PrintColontitleLine(Colontitle, R, Layout);
  // All three texts share one rectangle and are kept apart only by the alignment given to them
  // when they were set.
  for (const String* Text : {&Colontitle->LeftText(), &Colontitle->RightText(), &Colontitle->CenterText()})
    if (!Text->empty()) DrawRichTextVx(GetCanvas(), ExtractMacros(*Text), R);
}

void TBasePrintServiceComponentVx::PrintColontitleLine(TPageColontitleVx* Colontitle, TRect& Rect,
                                                       TTextLayout Layout) {
  if (Colontitle->LineType() == pcltNonVx) return;
  TCanvas* C = GetCanvas();
  const Integer Y = FLogPelsYOnPrinter;
  const Integer OldWidth = C->Pen()->Width();
  // Half a point, in whole pixels: 600 dots per inch give 4.
  C->Pen()->SetWidth(Y / 144);
  const bool Double = Colontitle->LineType() == pcltDoubleLineVx;
  if (Layout == tlTop) {
    // The edge towards the data area moves inwards and the line is drawn on it: 30 pixels at 600
    // dots per inch, and 20 more for the second line. What is left of Rect is the space for the
    // texts.
    Rect.Bottom -= Integer(Trunc(Y / 20.0));
    C->MoveTo(Rect.Left, Rect.Bottom);
    C->LineTo(Rect.Right, Rect.Bottom);
    if (Double) {
      Rect.Bottom -= Integer(Trunc(Y / 30.0));
      C->MoveTo(Rect.Left, Rect.Bottom);
      C->LineTo(Rect.Right, Rect.Bottom);
    }
  } else {
    Rect.Top += Integer(Trunc(Y / 20.0));
    C->MoveTo(Rect.Left, Rect.Top);
    C->LineTo(Rect.Right, Rect.Top);
    if (Double) {
      Rect.Top += Integer(Trunc(Y / 30.0));
      C->MoveTo(Rect.Left, Rect.Top);
      C->LineTo(Rect.Right, Rect.Top);
    }
  }
  // The canvas is shared with the rest of the page, so the pen gets its former width back.
  C->Pen()->SetWidth(OldWidth);
}

}  // namespace vx
