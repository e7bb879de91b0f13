// Hints of the vertical grid: a row label's hint text, a tooltip that
// repeats a caption cut by its cell and a tooltip with a data cell's value.
// Tooltips show at once; a label's hint text after the usual pause.

#include <memory>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

TFont* TCustomDBVertGridVx::VertHintFont() {
  if (!FVertHintFont) FVertHintFont = std::make_unique<TFont>();
  return FVertHintFont.get();
}

void TCustomDBVertGridVx::CMHintShowPause(TMessage& Message) {
  TCustomDBAxisGridVx::CMHintShowPause(Message);
  Integer* PausePtr = reinterpret_cast<Integer*>(Message.LParam);
  const TGridCoord Cell = MouseCoord(FHitTest.X, FHitTest.Y);
  if (Cell.X < 0 || Cell.Y < 0) return;
  TFieldRowVx* Row = FieldRowAtRow(Cell.Y);
  if (!Row) return;
  const TRect R = CellRect(Cell.X, Cell.Y);
  const TPoint InCellPos(FHitTest.X - R.Left, FHitTest.Y - R.Top);
  bool Processed = false;
  Integer Pause = Application()->HintPause();
  if (FOnHintShowPause) FOnHintShowPause(this, FHitTest, Cell, InCellPos, Row, Pause, Processed);
  if (!Processed && Row->OnHintShowPause()) Row->OnHintShowPause()(this, FHitTest, Cell, InCellPos, Row, Pause, Processed);
  if (!Processed) {
    const bool InData = Cell.X >= DataColOffset();
    if (InData && DataLink()->Active() && Row->ToolTips())
      Pause = 0;
    else if (!InData && Row->RowLabel()->ToolTips() && Row->RowLabel()->Hint().empty())
      Pause = 0;
    else
      Pause = Application()->HintPause();
  }
  if (PausePtr) *PausePtr = Pause;
}

void TCustomDBVertGridVx::CMHintShow(TMessage& Message) {
  TCustomDBAxisGridVx::CMHintShow(Message);
  if (Message.Result != 0) return;
  THintInfo* Info = reinterpret_cast<THintInfo*>(Message.LParam);
  if (!Info) return;
  const TGridCoord Cell = MouseCoord(FHitTest.X, FHitTest.Y);
  if (Cell.X < 0 || Cell.Y < 0) return;
  TFieldRowVx* Row = FieldRowAtRow(Cell.Y);
  if (!Row) return;
  TRowLabelVx* Label = Row->RowLabel();
  const bool InLabel = Cell.X < DataColOffset();

  if (InLabel && !Label->Hint().empty()) {
    Info->HintStr = GetShortHint(Label->Hint());
    Info->CursorRect = CellRect(Cell.X, Cell.Y);
    return;
  }
  // No tooltip then; the grid's own hint is left as it is.
  if (GetCaptureControl() || GetKeyState(VK_CONTROL) < 0) return;

  TRect R = CellRect(Cell.X, Cell.Y);
  const TPoint InCellPos(FHitTest.X - R.Left, FHitTest.Y - R.Top);
  // A right-to-left row is measured in its unmirrored place; what goes back
  // to the application (the rectangle the mouse must stay in) is turned
  // round again into client coordinates.
  const bool RightToLeftRow = Row->UseRightToLeftAlignment();
  const Integer W = ClientWidth();
  const auto Mirror = [&](const TRect& A) {
    return RightToLeftRow ? TRect(W - A.Right, A.Top, W - A.Left, A.Bottom) : A;
  };
  R = Mirror(R);
  const Integer HitX = RightToLeftRow ? W - 1 - FHitTest.X : FHitTest.X;
  TFont* HintFont = VertHintFont();

  if (InLabel && Label->ToolTips()) {
    // Under categories the caption starts after its indentation, which
    // narrows it as much as an image does.
    const Integer ImageW = Label->ImageAreaWidth() + LabelIndent(Cell.Y);
    R.Left += ImageW;
    const Integer RightLimit = R.Left + LabelColWidth() - ImageW;
    const String Text = HitX < R.Left ? String() : Label->Caption();
    const bool WordWrap = RowsDefValues()->RowLabel()->WordWrap();
    const TAlignment Alignment = Label->Alignment();
    HintFont->Assign(Label->Font());
    Canvas()->Font()->Assign(HintFont);
    Integer TextWidth = 0, TextHeight = 0;
    bool Overflows =
        CheckHintTextRect(UseRightToLeftReading() ? DT_RTLREADING : 0, Canvas(), WordWrap ? 2 : 0, Interlinear(), Text, R,
                          WordWrap, !WordWrap, TextWidth, TextHeight, Alignment, Label->EndEllipsis());
    // A single line is centred in its row, which is as high as one line of
    // the font: only its width can cut it.
    if (!WordWrap) {
      const Integer Right = Label->EndEllipsis() && Alignment != taLeftJustify ? R.Right - 3 : R.Right;
      Overflows = TextWidth > Right - R.Left - 4;
    }
    if (!Overflows && (Alignment != taRightJustify || RightLimit - 2 <= R.Right)) {
      Info->HintStr = String();
    } else {
      Info->HintStr = Text;
      Info->CursorRect = Mirror(R);
      const Integer D = Flat() ? 2 : 1;
      Integer X = R.Left - 1;
      if (Alignment == taRightJustify)
        X = RightLimit - TextWidth - 6;
      else if (Alignment == taCenter)
        X = RightLimit - TextWidth + TextWidth / 2 - (RightLimit - R.Left - 4) / 2 - 5;
      X += 1;
      if (RightToLeftRow) X = W - X;
      Info->HintPos = ClientToScreen(TPoint(X, R.Top - D));
      if (WordWrap) Info->HintMaxWidth = R.Width() - 4;
    }
  } else if (!InLabel) {
    if (!DataLink()->Active()) return;
    InstantReadRecordEnter(Cell.X - DataColOffset());
    struct TLeave {
      TCustomDBVertGridVx* G;
      ~TLeave() { G->InstantReadRecordLeave(); }
    } Leave{this};
    auto Params = std::make_unique<TDBVertGridVxDataHintParams>();
    Params->HintPos = ScreenToClient(Info->HintPos);
    Params->HintMaxWidth = Info->HintMaxWidth;
    Params->HintColor = Info->HintColor;
    Params->ReshowTimeout = Info->ReshowTimeout;
    Params->HideTimeout = Info->HideTimeout;
    Params->CursorRect = R;
    HintFont->Assign(Screen()->HintFont());
    Params->HintFont = HintFont;
    bool Processed = false;
    TDBVertGridVxDataHintParams* P = Params.get();
    if (FOnDataHintShow) FOnDataHintShow(this, FHitTest, Cell, InCellPos, Row, P, Processed);
    if (!Processed && Row->OnDataHintShow()) Row->OnDataHintShow()(this, FHitTest, Cell, InCellPos, Row, P, Processed);
    if (!Processed && Row->ToolTips()) DefaultFillDataHintShowInfo(FHitTest, Cell, Row, P);
    Info->CursorRect = Mirror(P->CursorRect);
    Info->HintPos = ClientToScreen(P->HintPos);
    Info->HintMaxWidth = P->HintMaxWidth;
    Info->HintColor = P->HintColor;
    Info->ReshowTimeout = P->ReshowTimeout;
    Info->HideTimeout = P->HideTimeout;
    Info->HintStr = P->HintStr;
  }
  Info->HintWindowClass = THintWindowVx::StaticClass();
  Info->HintData = HintFont;
}

}  // namespace vx
