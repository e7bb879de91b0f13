// The data-aware memo and its lines, which work on the memo's window.

#include <cstring>
#include <vector>

#include "dbctrls/DBCtrlsVx.h"
#include "dbctrls/DBCtrlsVxInternal.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/StdCtrlsPublish.h"
#include "platform/win/Windows.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBMemoStringsVx)
VX_IMPLEMENT_CLASS(TCustomDBMemoVx)
VX_IMPLEMENT_CLASS(TDBMemoVx)

// The window refused the text (the class library's resource text).
inline constexpr const char* SInvalidMemoSize = "Text exceeds memo capacity";

VX_PUBLISHED(TDBMemoVx) {
  using C = TDBMemoVx;
  VX_PUBLISH_DBEDIT(C);
  Prop("Lines", &C::Lines, &C::SetLines).StoredFn([](TObject* O) { return static_cast<C*>(O)->IsLinesStored(); });
  Prop("ScrollBars", &C::ScrollBars, &C::SetScrollBars).Stored(true);
  Prop("WantTabs", &C::MemoWantTabs, &C::SetMemoWantTabs).Stored(true);
  Prop("WordWrap", &C::WordWrap, &C::SetWordWrap).Stored(true);
  // The edit's text goes through Lines.
  Prop("Text", &C::Text, &C::SetText).Stored(false);
}

namespace {

Integer Send(TCustomDBMemoVx* M, UINT Msg, WPARAM W = 0, LPARAM L = 0) {
  return static_cast<Integer>(M->Perform(Msg, W, L));
}

void ReplaceRange(TCustomDBMemoVx* M, Integer From, Integer To, const String& S) {
  Send(M, EM_SETSEL, static_cast<WPARAM>(From), To);
  Send(M, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(S.c_str()));
}

}  // namespace

// ---------------------------------------------------------------- lines

Integer TDBMemoStringsVx::GetCount() const {
  if (!Memo->HandleAllocated() && Memo->GetTextLen() == 0) return 0;
  Integer Count = Send(Memo, EM_GETLINECOUNT);
  if (Count > 0 && Send(Memo, EM_LINELENGTH, static_cast<WPARAM>(Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Count - 1)))) == 0)
    --Count;
  return Count;
}

String TDBMemoStringsVx::Get(Integer Index) const {
  std::vector<char> Buffer(LineBufferSize + 1, 0);
  const Word Cap = static_cast<Word>(LineBufferSize);
  std::memcpy(Buffer.data(), &Cap, sizeof(Cap));
  const Integer Len = Send(Memo, EM_GETLINE, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Buffer.data()));
  return String(Buffer.data(), static_cast<std::size_t>(std::max<Integer>(0, Len)));
}

void TDBMemoStringsVx::Put(Integer Index, const String& S) {
  const Integer Start = Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Index));
  if (Start < 0) return;
  Memo->SetEditMode();
  ReplaceRange(Memo, Start, Start + Send(Memo, EM_LINELENGTH, static_cast<WPARAM>(Start)), S);
  Memo->PutToFieldAfterChange();
}

void TDBMemoStringsVx::Insert(Integer Index, const String& S) {
  if (Index < 0) return;
  Integer Start = Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Index));
  String Line;
  if (Start >= 0) {
    Line = S + "\r\n";
  } else {
    Start = Index > 0 ? Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Index - 1)) : -1;
    if (Start < 0) return;
    const Integer Len = Send(Memo, EM_LINELENGTH, static_cast<WPARAM>(Start));
    if (Len == 0) return;
    Start += Len;
    Line = "\r\n" + S;
  }
  Memo->SetEditMode();
  ReplaceRange(Memo, Start, Start, Line);
  Memo->PutToFieldAfterChange();
}

void TDBMemoStringsVx::Delete(Integer Index) {
  const Integer Start = Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Index));
  if (Start < 0) return;
  Integer End = Send(Memo, EM_LINEINDEX, static_cast<WPARAM>(Index + 1));
  if (End < 0) End = Start + Send(Memo, EM_LINELENGTH, static_cast<WPARAM>(Start));
  Memo->SetEditMode();
  ReplaceRange(Memo, Start, End, String());
  Memo->PutToFieldAfterChange();
}

void TDBMemoStringsVx::Clear() { Memo->Clear(); }

void TDBMemoStringsVx::SetUpdateState(bool Updating) {
  if (!Memo->HandleAllocated()) return;
  Send(Memo, WM_SETREDRAW, !Updating);
  if (!Updating) {
    Send(Memo, CM_SHOWINGCHANGED);
    Memo->Refresh();
  }
}

String TDBMemoStringsVx::GetTextStr() const { return Memo->Text(); }

void TDBMemoStringsVx::SetTextStr(const String& Value) {
  const String Text = AdjustLineBreaks(Value);
  if (static_cast<Integer>(Text.size()) == Memo->GetTextLen() && Text == Memo->Text()) return;
  Memo->SetEditMode();
  if (Send(Memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Text.c_str())) == 0) throw EInvalidOperation(SInvalidMemoSize);
  Memo->PutToFieldAfterChange();
  Send(Memo, CM_TEXTCHANGED);
}

// ---------------------------------------------------------------- memo

TCustomDBMemoVx::TCustomDBMemoVx(TComponent* AOwner) : TCustomDBEditVx(AOwner) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSize(false);
  SetWordWrap(true);
  SetWantReturns(true);
  FLines = std::make_unique<TDBMemoStringsVx>(this);
  SetParentBackground(false);
}

TCustomDBMemoVx::~TCustomDBMemoVx() { FLines.reset(); }

void TCustomDBMemoVx::CreateParams(TCreateParams& Params) {
  TCustomDBEditVx::CreateParams(Params);
  if (WordWrap()) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
  Params.Style |= ES_MULTILINE;
  Params.Style &= ~DWORD(ES_LEFT | ES_RIGHT | ES_CENTER | WS_HSCROLL | WS_VSCROLL);
  const bool RightToLeft = UseRightToLeftAlignment();
  switch (Alignment()) {
    case taLeftJustify: Params.Style |= RightToLeft ? ES_RIGHT : ES_LEFT; break;
    case taRightJustify: Params.Style |= RightToLeft ? ES_LEFT : ES_RIGHT; break;
    case taCenter: Params.Style |= ES_CENTER; break;
  }
  static constexpr DWORD ScrollStyles[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
  Params.Style |= ScrollStyles[FScrollBars];
}

void TCustomDBMemoVx::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  RecreateWnd();
}

TPoint TCustomDBMemoVx::GetCaretPos() {
  DWORD Start = 0;
  Perform(EM_GETSEL, reinterpret_cast<WPARAM>(&Start), 0);
  TPoint P;
  P.Y = static_cast<Integer>(Perform(EM_LINEFROMCHAR, Start, 0));
  P.X = static_cast<Integer>(Start) - static_cast<Integer>(Perform(EM_LINEINDEX, static_cast<WPARAM>(-1), 0));
  return P;
}

void TCustomDBMemoVx::SetCaretPosition(const TPoint& Value) {
  const Integer Pos = static_cast<Integer>(Perform(EM_LINEINDEX, static_cast<WPARAM>(Value.Y), 0)) + Value.X;
  Perform(EM_SETSEL, static_cast<WPARAM>(Pos), Pos);
}

void TCustomDBMemoVx::Loaded() {
  TCustomDBEditVx::Loaded();
  SetModified(false);
}

void TCustomDBMemoVx::WMGetDlgCode(TMessage& Message) {
  TCustomDBEditVx::WMGetDlgCode(Message);
  if (FWantTabs)
    Message.Result |= DLGC_WANTTAB;
  else
    Message.Result &= ~LRESULT(DLGC_WANTTAB);
  if (!WantReturns()) Message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
}

void TCustomDBMemoVx::KeyPress(Char& Key) {
  TCustomDBEditVx::KeyPress(Key);
  if (Key == 13 && !WantReturns()) Key = 0;
}

void TCustomDBMemoVx::SetEditMode() {
  if (ComponentState().Contains(csDesigning) || DataIndepended()) return;
  if (TDataSource* S = DataSource())
    if (TDataSet* DS = S->DataSet()) DS->Edit();
}

void TCustomDBMemoVx::PutToFieldAfterChange() {
  if (FDataPosting) return;
  try {
    UpdateData();
  } catch (...) {
    FDataLink->Reset();
    throw;
  }
}

}  // namespace vx
