// The data grid's print component: its page settings, properties, entry
// points and the rich texts it prints before and after the grid.

#include "printing/PrnDbgvx.h"

#include <algorithm>
#include <cstring>

#include "platform/db/DataSet.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/RichText.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ComCtrls.h"
#include "printing/PrViewVx.h"
#include "printing/PrntsVx.h"
#include "printing/PrnDbgvxInternal.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPageParams)
VX_IMPLEMENT_CLASS(TPageColontitle)
VX_IMPLEMENT_CLASS(TPrintColCellParamsVx)
VX_IMPLEMENT_CLASS(TPrintDBGridVx)

namespace {
// The constructor of the static object below registers the component class at program start, so it
// can be found by name when a form is loaded.
struct TPrnDbgvxRegistrar {
  TPrnDbgvxRegistrar() { RegisterClass(TPrintDBGridVx::StaticClass()); }
};
const TPrnDbgvxRegistrar PrnDbgvxRegistrar;

// A × B / C on raw fixed-point values, rounded half away from zero.
Int64 MulDivInt64(Int64 A, Int64 B, Int64 C) {
  // The product is formed in 128 bits, so it cannot overflow; C must not be 0 and the final
  // quotient has to fit into 64 bits.
  const __int128 P = static_cast<__int128>(A) * B;
  const __int128 Q = P / C, R = P % C;
  const __int128 Twice = (R < 0 ? -R : R) * 2;
  // Division cuts towards zero, so a remainder of at least half moves the quotient one step
  // outwards: -5 × 1 / 2 gives Q = -2 and R = -1, and the result is -3. The sign comes from P and
  // C because Q may be 0, as in -1 / 2.
  if (Twice >= (C < 0 ? -C : C)) return Int64(Q + ((P < 0) != (C < 0) ? -1 : 1));
  return Int64(Q);
}
}  // namespace

// ---------------------------------------------------------------------------
// TPageParams

TPageParams::TPageParams()
    : FBottomMargin(DefaultMargin()), FRightMargin(DefaultMargin()), FLeftMargin(DefaultMargin()),
      FTopMargin(DefaultMargin()) {}

// Copies the four margins from another TPageParams. The early return matters: the base method is
// meant for sources of types not handled here.
void TPageParams::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPageParams*>(Source)) {
    FBottomMargin = P->FBottomMargin;
    FRightMargin = P->FRightMargin;
    FLeftMargin = P->FLeftMargin;
    FTopMargin = P->FTopMargin;
    return;
  }
  TPersistent::Assign(Source);
}

// A margin is written to the form only when it differs from DefaultMargin(), the value the
// constructor sets, so a margin left out comes back the same on loading.
VX_PUBLISHED(TPageParams) {
  using C = TPageParams;
  Prop("BottomMargin", &C::BottomMargin, &C::SetBottomMargin).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->BottomMargin() != C::DefaultMargin();
  });
  Prop("LeftMargin", &C::LeftMargin, &C::SetLeftMargin).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->LeftMargin() != C::DefaultMargin();
  });
  Prop("RightMargin", &C::RightMargin, &C::SetRightMargin).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->RightMargin() != C::DefaultMargin();
  });
  Prop("TopMargin", &C::TopMargin, &C::SetTopMargin).StoredFn([](TObject* O) {
    return static_cast<C*>(O)->TopMargin() != C::DefaultMargin();
  });
}

// ---------------------------------------------------------------------------
// TPageColontitle

TPageColontitle::TPageColontitle()
    : FCenterText(std::make_unique<TStringList>()), FFont(std::make_unique<TFont>()),
      FLeftText(std::make_unique<TStringList>()), FRightText(std::make_unique<TStringList>()) {}

TPageColontitle::~TPageColontitle() = default;

// These setters copy the contents into objects this class owns. The caller keeps Value, and
// pointers handed out by the getters stay good.
void TPageColontitle::SetCenterText(TStrings* Value) { FCenterText->Assign(Value); }
void TPageColontitle::SetFont(TFont* Value) { FFont->Assign(Value); }
void TPageColontitle::SetLeftText(TStrings* Value) { FLeftText->Assign(Value); }
void TPageColontitle::SetRightText(TStrings* Value) { FRightText->Assign(Value); }

void TPageColontitle::Assign(TPersistent* Source) {
  if (auto* P = dynamic_cast<TPageColontitle*>(Source)) {
    FLeftText->Assign(P->FLeftText.get());
    FCenterText->Assign(P->FCenterText.get());
    FRightText->Assign(P->FRightText.get());
    FFont->Assign(P->FFont.get());
    FLineType = P->FLineType;
    return;
  }
  TPersistent::Assign(Source);
}

VX_PUBLISHED(TPageColontitle) {
  using C = TPageColontitle;
  Prop("CenterText", &C::CenterText, &C::SetCenterText);
  Prop("Font", &C::Font, &C::SetFont);
  Prop("LeftText", &C::LeftText, &C::SetLeftText);
  // Default only marks the value that is not written to the form; it does not set it. It has to
  // match the initial value of the field.
  Prop("LineType", &C::LineType, &C::SetLineType).Default(pcltNon);
  Prop("RightText", &C::RightText, &C::SetRightText);
}

// ---------------------------------------------------------------------------
// TPrintDBGridVx

TPrintDBGridVx::TPrintDBGridVx(TComponent* AOwner)
    : TComponent(AOwner), FColCellParamsVx(std::make_unique<TPrintColCellParamsVx>()),
      FPage(std::make_unique<TPageParams>()), FPageFooter(std::make_unique<TPageColontitle>()),
      FPageHeader(std::make_unique<TPageColontitle>()), FTitle(std::make_unique<TStringList>()),
      FSetupHookTarget(std::make_shared<TPrintDBGridVx*>(this)) {}

TPrintDBGridVx::~TPrintDBGridVx() {
  // Once this is reset, the weak pointer held by the preview's setup handler no longer locks, and
  // the handler returns without touching the component.
  FSetupHookTarget.reset();
  // The preview window must not offer the setup of a freed component; the
  // current preview printer is looked at without making one.
  ReleasePrinterSetupOwner(this);
}

VX_PUBLISHED(TPrintDBGridVx) {
  using C = TPrintDBGridVx;
  // The rich texts go into the binary properties of DefineProperties.
  Prop("DBGridVx", &C::DBGridVx, &C::SetDBGridVx);
  Prop("Options", &C::Options, &C::SetOptions);
  Prop("Page", &C::Page, &C::SetPage);
  Prop("PageFooter", &C::PageFooter, &C::SetPageFooter);
  Prop("PageHeader", &C::PageHeader, &C::SetPageHeader);
  Prop("PrintFontName", &C::PrintFontName, &C::SetPrintFontName);
  Prop("Title", &C::Title, &C::SetTitle);
  Prop("Units", &C::Units, &C::SetUnits);
  Event("OnAfterPrint", &C::OnAfterPrint, &C::SetOnAfterPrint);
  Event("OnBeforePrint", &C::OnBeforePrint, &C::SetOnBeforePrint);
  Event("OnPrinterSetupDialog", &C::OnPrinterSetupDialog, &C::SetOnPrinterSetupDialog);
  Event("OnPrintDataCell", &C::OnPrintDataCell, &C::SetOnPrintDataCell);
  Method("PrinterSetupDialogPreview", &C::PrinterSetupDialogPreview);
}

// Asks the new grid to report its destruction, which Notification uses to clear the pointer. Null
// is accepted and detaches the grid.
void TPrintDBGridVx::SetDBGridVx(TDBGridVx* Value) {
  if (Value == FDBGridVx) return;
  FDBGridVx = Value;
  if (Value) Value->FreeNotification(this);
}

void TPrintDBGridVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The comparison with the current grid lets a late notice from a grid that was replaced earlier
  // pass without effect.
  if (Operation == opRemove && AComponent == FDBGridVx) FDBGridVx = nullptr;
}

// Changing the unit converts the four margins, so the page keeps its physical layout.
void TPrintDBGridVx::SetUnits(TMeasureUnits Value) {
  if (Value == FUnits) return;
  FUnits = Value;
  // While a form is loading, the stored margins are already in the stored unit, and converting
  // them would change them a second time.
  if (ComponentState().Contains(csLoading)) return;
  // Centimetres to inches and back, on the fixed-point values.
  const Int64 Factor = Value == Inches ? 3937 : 25400;
  // The factor is in ten-thousandths: 2.54 cm is raw 25400, times 3937 / 10000 is 9999.98, which
  // rounds to 10000, or 1 inch. Back again, 10000 times 25400 / 10000 is 25400.
  auto Convert = [Factor](Currency M) { return Currency::FromRaw(MulDivInt64(M.Raw(), Factor, 10000)); };
  FPage->SetBottomMargin(Convert(FPage->BottomMargin()));
  FPage->SetTopMargin(Convert(FPage->TopMargin()));
  FPage->SetLeftMargin(Convert(FPage->LeftMargin()));
  FPage->SetRightMargin(Convert(FPage->RightMargin()));
}

// Takes name, value, name, value and keeps them in two parallel lists where the same index belongs
// together. An odd number of elements throws; an empty vector clears both lists.
void TPrintDBGridVx::SetSubstitutes(const std::vector<Variant>& ASubstitutes) {
  if (ASubstitutes.size() % 2 != 0) throw EArgumentException("SetSubstitutes expects pairs of names and values");
  // Read every element before touching the lists, so a failure keeps the old pairs.
  std::vector<String> Names, Values;
  for (std::size_t I = 0; I < ASubstitutes.size(); I += 2) {
    Names.push_back(VarToStr(ASubstitutes[I]));
    Values.push_back(VarToStr(ASubstitutes[I + 1]));
  }
  // Both lists are made together on first use, so testing one of them is enough.
  if (!FSubstitutesNames) {
    FSubstitutesNames = std::make_unique<TStringList>();
    FSubstitutesValues = std::make_unique<TStringList>();
  }
  FSubstitutesNames->Clear();
  FSubstitutesValues->Clear();
  for (std::size_t I = 0; I < Names.size(); ++I) {
    FSubstitutesNames->Add(Names[I]);
    FSubstitutesValues->Add(Values[I]);
  }
}

void TPrintDBGridVx::Print() { PrintTo(VirtualPrinter()); }

void TPrintDBGridVx::Preview() {
  TPrinterPreview* P = PrinterPreview();
  // The preview can outlive this component, so its handler holds a weak pointer instead of this.
  // The shared pointer owns only a cell with the component's address, not the component.
  std::weak_ptr<TPrintDBGridVx*> Target = FSetupHookTarget;
  // An assigned OnPrinterSetupDialog takes the setup dialog's place.
  P->SetOnPrinterSetupDialog([Target](TObject* Sender) {
    auto Component = Target.lock();
    if (!Component) return;
    if ((*Component)->OnPrinterSetupDialog())
      (*Component)->OnPrinterSetupDialog()(Sender);
    else
      (*Component)->PrinterSetupDialogPreview(Sender);
  });
  // Names this component as the owner of the setup, the counterpart of ReleasePrinterSetupOwner in
  // the destructor.
  P->SetPrinterSetupOwner(this);
  PrintTo(P);
}

// An accepted dialog starts the preview again, so the pages are laid out anew with the changed
// settings; a cancelled one leaves the preview as it is.
void TPrintDBGridVx::PrinterSetupDialogPreview(TObject*) {
  if (PrinterSetupDialog()) Preview();
}

// Returns silently without a grid, a printer or an active dataset. It also returns while FRun is
// set, so a print started from inside a run, such as from an event handler, does nothing.
void TPrintDBGridVx::PrintTo(TVirtualPrinter* VPrinter) {
  if (!FDBGridVx || !VPrinter || FRun) return;
  TDataSource* Source = FDBGridVx->DataSource();
  if (!Source || !Source->DataSet() || !Source->DataSet()->Active()) return;
  // The run lives on the stack and ends with this call, also when Execute throws.
  TPrintDBGridVxRun Run(this, VPrinter);
  Run.Execute();
}

// During a run the run's own canvas comes first, once it has one; otherwise the printer's canvas
// is returned, or null without a printer.
TCanvas* TPrintDBGridVx::RunCanvas(TVirtualPrinter* VPrinter) const {
  if (FRun && FRun->Canvas) return FRun->Canvas;
  return VPrinter ? VPrinter->Canvas() : nullptr;
}

// ---------------------------------------------------------------------------
// Rich texts of the component

TStringsVx* TPrintDBGridVx::BeforeGridText() {
  // Made on first request because each of these objects carries a hidden rich edit window. The
  // getter therefore does not return null.
  if (!FBeforeGridText) FBeforeGridText = std::make_unique<TRichEditStrings>();
  return FBeforeGridText.get();
}

TStringsVx* TPrintDBGridVx::AfterGridText() {
  if (!FAfterGridText) FAfterGridText = std::make_unique<TRichEditStrings>();
  return FAfterGridText.get();
}

namespace {
// Copies Source into Dest through a stream, so formatting survives.
void CopyRichText(TStringsVx* Source, TStringsVx* Dest) {
  TStringStream Stream;
  // A null Source leaves the stream empty, and loading that gives Dest an empty text.
  if (Source) Source->SaveToStream(&Stream);
  // Saving leaves the position at the end, and LoadFromStream reads from the current position on,
  // so without this step nothing would be copied.
  Stream.SetPosition(0);
  Dest->LoadFromStream(&Stream);
}
}  // namespace

void TPrintDBGridVx::SetBeforeGridText(TStringsVx* Value) { CopyRichText(Value, BeforeGridText()); }
void TPrintDBGridVx::SetAfterGridText(TStringsVx* Value) { CopyRichText(Value, AfterGridText()); }

void TPrintDBGridVx::ReadBeforeGridText(TStream* Stream) { BeforeGridText()->LoadFromStream(Stream); }
void TPrintDBGridVx::WriteBeforeGridText(TStream* Stream) { BeforeGridText()->SaveToStream(Stream); }
void TPrintDBGridVx::ReadAfterGridText(TStream* Stream) { AfterGridText()->LoadFromStream(Stream); }
void TPrintDBGridVx::WriteAfterGridText(TStream* Stream) { AfterGridText()->SaveToStream(Stream); }

// Stores the two rich texts as binary data, each only when it has at least one line. The property
// names are part of saved forms, so changing them would cut off the texts already stored there.
void TPrintDBGridVx::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "BeforeGridText_Data", [this](TStream* S) { ReadBeforeGridText(S); },
      [this](TStream* S) { WriteBeforeGridText(S); }, BeforeGridText()->Count() > 0);
  Filer->DefineBinaryProperty(
      "AfterGridText_Data", [this](TStream* S) { ReadAfterGridText(S); },
      [this](TStream* S) { WriteAfterGridText(S); }, AfterGridText()->Count() > 0);
}

}  // namespace vx

// ---------------------------------------------------------------------------
// TRichEditStrings

namespace vx {

VX_IMPLEMENT_CLASS(TRichEditStrings)

namespace {

constexpr const char* SRichEditSaveFail = "Failed to Save Stream";
// The most characters a loaded file may hold.
constexpr LPARAM RichEditTextLimit = 2147483632;

LRESULT Send(TCustomRichEdit* Edit, UINT Msg, WPARAM W = 0, LPARAM L = 0) { return Edit->Perform(Msg, W, L); }

// Whether Stream continues with Preamble; the position stays where it was.
bool ContainsPreamble(TStream* Stream, const TBytes& Preamble) {
  // An empty preamble would match any stream, so it is refused before reading.
  if (Preamble.empty()) return false;
  const Int64 Start = Stream->Position();
  TBytes Head(Preamble.size());
  const Int64 Got = Stream->Read(Head.data(), Int64(Head.size()));
  // Going back to Start lets LoadFromStream try several preambles in turn on the same bytes.
  Stream->SetPosition(Start);
  // A stream shorter than the preamble gives a smaller Got and does not match.
  return Got == Int64(Preamble.size()) && Head == Preamble;
}

// CR, LF and CR LF all become CR LF.
std::u16string AdjustLineBreaks(const std::u16string& S) {
  std::u16string R;
  R.reserve(S.size() + S.size() / 8);
  for (std::size_t I = 0; I < S.size(); ++I) {
    if (S[I] == u'\r') {
      R += u"\r\n";
      // Steps over the LF of a CR LF pair, which would otherwise count as a second break.
      // "a\r\nb\rc" becomes three lines, while "\n\r" still makes two breaks.
      if (I + 1 < S.size() && S[I + 1] == u'\n') ++I;
    } else if (S[I] == u'\n') {
      R += u"\r\n";
    } else {
      R += S[I];
    }
  }
  return R;
}

// What a stream-in reads from, and where a stream-out writes to.
struct TStreamCookie {
  // Loading uses Data, Size and Pos; saving uses just Target. The address of this struct travels
  // through the control as a number, so it must live until the stream message returns.
  const Byte* Data = nullptr;
  std::size_t Size = 0, Pos = 0;
  TStream* Target = nullptr;
};

DWORD StreamLoad(DWORD_PTR Cookie, BYTE* Buffer, LONG Count, LONG* Done) {
  auto* C = reinterpret_cast<TStreamCookie*>(Cookie);
  // The control asks again and again until it is given 0 bytes. Ten bytes with a Count of 4 go out
  // as 4, 4, 2 and then 0. Pos does not pass Size, so the unsigned subtraction cannot wrap.
  const std::size_t N = std::min<std::size_t>(std::size_t(std::max<LONG>(0, Count)), C->Size - C->Pos);
  std::memcpy(Buffer, C->Data + C->Pos, N);
  C->Pos += N;
  *Done = LONG(N);
  return 0;
}

DWORD StreamSave(DWORD_PTR Cookie, BYTE* Buffer, LONG Count, LONG* Done) {
  auto* C = reinterpret_cast<TStreamCookie*>(Cookie);
  // An exception must not travel through the control's callback. It becomes a non-zero return,
  // which the control puts into dwError, and SaveToStream throws from that.
  try {
    C->Target->WriteBuffer(Buffer, Count);
  } catch (...) {
    *Done = 0;
    return 1;
  }
  *Done = Count;
  return 0;
}

// Streams Data into Edit in Format; false when the control reports an error.
bool StreamInto(TCustomRichEdit* Edit, WPARAM Format, const Byte* Data, std::size_t Size) {
  // Without the selection flag in Format the stream replaces the whole content. The message
  // returns after the last callback, so Data and the cookie need to last only for this call.
  TStreamCookie Cookie;
  Cookie.Data = Data;
  Cookie.Size = Size;
  EDITSTREAM ES;
  ES.dwCookie = reinterpret_cast<DWORD_PTR>(&Cookie);
  ES.pfnCallback = StreamLoad;
  Send(Edit, EM_STREAMIN, Format, reinterpret_cast<LPARAM>(&ES));
  return ES.dwError == 0;
}

}  // namespace

TRichEditStrings::TRichEditStrings() : FRichEdit(std::make_unique<TRichEdit>(nullptr)) {
  FRichEdit->SetVisible(false);
  // The control has no form to sit on, so the hidden window hangs under the desktop. A parent has
  // to be set before HandleNeeded can create the window.
  FRichEdit->SetParentWindow(GetDesktopWindow());
  // Lines are paragraphs, never wrapped ones.
  FRichEdit->SetWordWrap(false);
  // Creates the window now, so the messages sent by the other methods find a working control.
  FRichEdit->HandleNeeded();
}

TRichEditStrings::~TRichEditStrings() = default;

Integer TRichEditStrings::GetCount() const {
  Integer N = Integer(Send(FRichEdit.get(), EM_GETLINECOUNT));
  if (N > 0) {
    // EM_LINELENGTH takes a character position, not a line number, hence the detour through
    // EM_LINEINDEX here and in the methods below.
    const LRESULT Start = Send(FRichEdit.get(), EM_LINEINDEX, WPARAM(N - 1));
    // The control counts the empty line behind a final paragraph break, which is not an item of
    // the list. Two lines that both end in a break count as 3 and give 2; an empty document counts
    // as 1 and gives 0.
    if (Start < 0 || Send(FRichEdit.get(), EM_LINELENGTH, WPARAM(Start)) == 0) --N;
  }
  return N;
}

String TRichEditStrings::Get(Integer Index) const {
  // For EM_LINEINDEX a line number of -1 means the line with the caret, so a negative index must
  // not reach the control. An index out of range gives an empty string.
  if (Index < 0) return String();
  const LRESULT Start = Send(FRichEdit.get(), EM_LINEINDEX, WPARAM(Index));
  if (Start < 0) return String();
  const LRESULT Length = Send(FRichEdit.get(), EM_LINELENGTH, WPARAM(Start));
  // The document's characters count a paragraph break as one, as the line
  // positions do.
  const std::u32string& Text = FRichEdit->Document().Chars();
  // An empty last line starts right at the end of the text and has no characters to take.
  if (std::size_t(Start) >= Text.size()) return String();
  std::u32string Line = Text.substr(std::size_t(Start), std::size_t(Length));
  if (!Line.empty() && Line.back() == U'\r') Line.pop_back();
  return Utf8Encode(Line);
}

namespace {
// Replaces the characters from From up to but not including To. Equal ends insert and an empty S
// deletes. It works through the selection, so the control's earlier selection is lost.
void ReplaceRange(TCustomRichEdit* Edit, Integer From, Integer To, const String& S) {
  CHARRANGE R;
  R.cpMin = From;
  R.cpMax = To;
  Send(Edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&R));
  Send(Edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(S.c_str()));
}
}  // namespace

void TRichEditStrings::Put(Integer Index, const String& S) {
  if (Index < 0) return;
  const LRESULT Start = Send(FRichEdit.get(), EM_LINEINDEX, WPARAM(Index));
  if (Start < 0) return;
  const LRESULT Length = Send(FRichEdit.get(), EM_LINELENGTH, WPARAM(Start));
  // The line length leaves out the paragraph break, so the break stays and the lines after this
  // one keep their numbers.
  ReplaceRange(FRichEdit.get(), Integer(Start), Integer(Start + Length), S);
}

// The control's own paragraph break (a CR LF would leave the LF in the text).
String TRichEditStrings::LineBreak() const { return Utf8Encode(FRichEdit->LineBreakChars()); }

void TRichEditStrings::Insert(Integer Index, const String& S) {
  if (Index < 0) return;
  const LRESULT Start = Send(FRichEdit.get(), EM_LINEINDEX, WPARAM(Index));
  // An existing line is pushed down: the new text and a break go in front of it.
  if (Start >= 0) {
    ReplaceRange(FRichEdit.get(), Integer(Start), Integer(Start), S + LineBreak());
    return;
  }
  // No line comes before index 0, and Index - 1 would be -1, which the control takes as the
  // caret's line.
  if (Index == 0) return;
  const LRESULT Prev = Send(FRichEdit.get(), EM_LINEINDEX, WPARAM(Index - 1));
  if (Prev < 0) return;
  const LRESULT Length = Send(FRichEdit.get(), EM_LINELENGTH, WPARAM(Prev));
  // An empty previous line here is the uncounted one behind the final break, so Index lies beyond
  // the end of the list and nothing is inserted.
  if (Length == 0) return;
  // The last line has no break after it, so the break goes in front of the new text.
  ReplaceRange(FRichEdit.get(), Integer(Prev + Length), Integer(Prev + Length), LineBreak() + S);
}

void TRichEditStrings::Delete(Integer Index) {
  if (Index < 0) return;
  const LRESULT Start = Send(FRichEdit.get(), EM_LINEINDEX, WPARAM(Index));
  if (Start < 0) return;
  // Deleting up to the start of the next line takes the paragraph break along. The last line has
  // no next one, so its own end is used; the empty line that remains is not counted by GetCount.
  LRESULT End = Send(FRichEdit.get(), EM_LINEINDEX, WPARAM(Index + 1));
  if (End < 0) End = Start + Send(FRichEdit.get(), EM_LINELENGTH, WPARAM(Start));
  ReplaceRange(FRichEdit.get(), Integer(Start), Integer(End), String());
}

void TRichEditStrings::Clear() { FRichEdit->Clear(); }

// Redrawing is switched off only for a visible control. At the end of an update the control is
// repainted and told once that its text changed.
void TRichEditStrings::SetUpdateState(bool Updating) {
  if (FRichEdit->Showing()) Send(FRichEdit.get(), WM_SETREDRAW, WPARAM(!Updating));
  if (!Updating) {
    FRichEdit->Refresh();
    Send(FRichEdit.get(), CM_TEXTCHANGED);
  }
}

void TRichEditStrings::EnableChange(bool Value) {
  // Reads the mask first and alters just the change bit, so other notifications keep their
  // setting.
  LPARAM Mask = LPARAM(Send(FRichEdit.get(), EM_GETEVENTMASK));
  if (Value) Mask |= ENM_CHANGE; else Mask &= ~ENM_CHANGE;
  Send(FRichEdit.get(), EM_SETEVENTMASK, 0, Mask);
}

void TRichEditStrings::SetTextStr(const String& Value) {
  EnableChange(false);
  // The guard turns change notifications on again even when setting the text throws.
  TScopeGuard Enable([&] { EnableChange(true); });
  TStringsVx::SetTextStr(Value);
}

void TRichEditStrings::AddStrings(TStrings* Strings) {
  // The handler is taken off while the lines are added, so it does not run for each of them, and
  // the guard puts it back on any way out.
  TNotifyEvent Saved = FRichEdit->OnChange();
  FRichEdit->SetOnChange(nullptr);
  TScopeGuard Restore([&] { FRichEdit->SetOnChange(std::move(Saved)); });
  TStringsVx::AddStrings(Strings);
}

Integer TRichEditStrings::Replace(const String& SearchStr, const String& ReplaceStr, Integer StartPos,
                                  Integer Length, TSearchTypes Options, bool ReplaceAll) {
  // An empty search text would be found everywhere for ever.
  if (SearchStr.empty()) return -1;
  // Positions in the control count characters, so the lengths come from the decoded texts and not
  // from their UTF-8 bytes.
  const Integer SearchLen = Integer(Utf8Decode(SearchStr).size());
  const Integer ReplaceLen = Integer(Utf8Decode(ReplaceStr).size());
  Integer Start = std::max<Integer>(0, StartPos);
  // A negative Length means up to the end of the text and is kept as -1, which is passed on to
  // FindText. The method returns the position of the last replacement, or -1 when nothing was
  // found.
  Integer End = Length < 0 ? -1 : Start + Length;
  Integer Result = -1;
  for (;;) {
    const Integer Found = FRichEdit->FindText(SearchStr, Start, End < 0 ? -1 : End - Start, Options);
    if (Found < 0) break;
    ReplaceRange(FRichEdit.get(), Found, Found + SearchLen, ReplaceStr);
    Result = Found;
    if (!ReplaceAll) break;
    // Go on behind the inserted text, so a value holding its name ends.
    Start = Found + ReplaceLen;
    if (End >= 0) {
      // The range moves with the text. Replacing 1 character at 2 by 4 in the range 0 to 10 sets
      // Start to 6 and End to 13, so the same original characters are still covered.
      End += ReplaceLen - SearchLen;
      if (Start >= End) break;
    }
  }
  return Result;
}

// Takes everything from the current position to the end of the stream. Rich text is recognised by
// its content unless FPlainText is set, and then AEncoding plays no part.
void TRichEditStrings::LoadFromStream(TStream* Stream, TEncoding* AEncoding) {
  const Int64 Start = Stream->Position();
  const Int64 Count = std::max<Int64>(0, Stream->Size() - Start);
  TBytes Data(static_cast<std::size_t>(Count));
  if (Count > 0) Stream->ReadBuffer(Data.data(), Count);
  const String Raw(reinterpret_cast<const char*>(Data.data()), Data.size());
  if (!FPlainText && IsRtfText(Raw)) {
    // When the control rejects the rich text, the same bytes are loaded as plain text below.
    if (StreamInto(FRichEdit.get(), SF_RTF, Data.data(), Data.size())) return;
  }
  // Plain text: from the encoding its byte-order mark names (the system's
  // default without one), as UTF-16 with CR LF line breaks.
  TEncoding* Encoding = AEncoding;
  if (!Encoding) {
    Stream->SetPosition(Start);
    if (ContainsPreamble(Stream, TEncoding::Unicode()->GetPreamble())) Encoding = TEncoding::Unicode();
    else if (ContainsPreamble(Stream, TEncoding::BigEndianUnicode()->GetPreamble())) Encoding = TEncoding::BigEndianUnicode();
    else if (ContainsPreamble(Stream, TEncoding::UTF8()->GetPreamble())) Encoding = TEncoding::UTF8();
    else Encoding = TEncoding::Default();
  }
  // The preamble tests moved the position back to Start; this puts it behind the data that was
  // read.
  Stream->SetPosition(Start + Int64(Data.size()));
  TEncoding* Found = Encoding;
  // The call works on a copy, so the text is decoded with the encoding chosen above. Skip leaves
  // out the byte-order mark, such as the 3 bytes of UTF-8, which would otherwise turn into a
  // character.
  const Integer Skip = TEncoding::GetBufferEncoding(Data, Found);
  const String Text = Encoding->GetString(Data, Skip, Integer(Data.size()) - Skip);
  const std::u16string Units = AdjustLineBreaks(Utf8ToUtf16(Text));
  if (!StreamInto(FRichEdit.get(), SF_TEXT | SF_UNICODE, reinterpret_cast<const Byte*>(Units.data()),
                  Units.size() * sizeof(char16_t)))
    throw EOutOfResources(SRichEditLoadFail);
}

// Writes rich text whatever FPlainText says and takes no account of the encoding, so CopyRichText
// keeps the formatting.
void TRichEditStrings::SaveToStream(TStream* Stream, TEncoding*) const {
  TStreamCookie Cookie;
  Cookie.Target = Stream;
  EDITSTREAM ES;
  ES.dwCookie = reinterpret_cast<DWORD_PTR>(&Cookie);
  ES.pfnCallback = StreamSave;
  Send(FRichEdit.get(), EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&ES));
  if (ES.dwError != 0) throw EOutOfResources(SRichEditSaveFail);
}

void TRichEditStrings::LoadFromFile(const String& FileName, TEncoding* AEncoding) {
  TStringsVx::LoadFromFile(FileName, AEncoding);
  Send(FRichEdit.get(), EM_EXLIMITTEXT, 0, RichEditTextLimit);
}

void TRichEditStrings::SaveToFile(const String& FileName, TEncoding* AEncoding) const {
  TStringsVx::SaveToFile(FileName, AEncoding);
}

}  // namespace vx
