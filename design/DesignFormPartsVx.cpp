/*
 * Puts the package's dialogs together in code: parts are placed on a parent at pixel bounds, and a
 * form gets a fixed frame and client size. The check list keeps its marks in FChecked, apart from
 * the lines, and DrawItem paints them from there. Mouse and space bar both end in Toggle, which
 * goes through SetChecked and so repaints. Marks belong to positions, so code that inserts or
 * deletes lines has to set them again.
 */
#include "design/DesignFormPartsVx.h"

#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Gdi.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDesignCheckListBox)

TButton* AddDesignButton(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top,
                         TModalResult Result) {
  auto* B = AddDesignPart<TButton>(Parent, Name, Left, Top, 90, 25);
  B->SetCaption(Caption);
  B->SetModalResult(Result);
  return B;
}

TLabel* AddDesignLabel(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top) {
  auto* L = AddDesignPart<TLabel>(Parent, Name, Left, Top, 150, 16);
  L->SetCaption(Caption);
  return L;
}

void SetUpDesignDialog(TForm* Form, const String& Caption, Integer ClientWidth, Integer ClientHeight) {
  Form->SetCaption(Caption);
  Form->SetBorderStyle(bsDialog);
  Form->SetPosition(poScreenCenter);
  Form->SetClientWidth(ClientWidth);
  Form->SetClientHeight(ClientHeight);
}

TDesignCheckListBox::TDesignCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  // Without an owner-draw style the list box would paint plain text and DrawItem would not be
  // called.
  SetStyle(lbOwnerDrawFixed);
}

bool TDesignCheckListBox::Checked(Integer Index) const {
  return Index >= 0 && static_cast<std::size_t>(Index) < FChecked.size() && FChecked[static_cast<std::size_t>(Index)];
}

void TDesignCheckListBox::SetChecked(Integer Index, bool Value) {
  if (Index < 0 || Index >= Items()->Count()) throw EListError(Format(SListIndexError, {Index}));
  // FChecked grows only here, so it may be shorter than the list; Checked answers false past its
  // end.
  if (FChecked.size() < static_cast<std::size_t>(Items()->Count()))
    FChecked.resize(static_cast<std::size_t>(Items()->Count()));
  FChecked[static_cast<std::size_t>(Index)] = Value;
  Invalidate();
}

void TDesignCheckListBox::Toggle(Integer Index) {
  // An index of -1, from a click below the last line or no current line, is dropped here instead
  // of raising in SetChecked.
  if (Index >= 0 && Index < Items()->Count()) SetChecked(Index, !Checked(Index));
}

void TDesignCheckListBox::DrawItem(Integer Index, const TRect& Rect, TOwnerDrawState State) {
  TCanvas* C = Canvas();
  TRect Box(Rect.Left + 2, Rect.Top + 1, Rect.Left + CheckWidth - 2, Rect.Bottom - 1);
  DrawFrameControl(C->Handle(), &Box, DFC_BUTTON, DFCS_BUTTONCHECK | (Checked(Index) ? DFCS_CHECKED : 0));
  TRect Text(Rect.Left + CheckWidth, Rect.Top, Rect.Right, Rect.Bottom);
  if (State.Contains(odSelected)) {
    C->Brush()->SetColor(clHighlight);
    C->Font()->SetColor(clHighlightText);
  }
  C->FillRect(Text);
  C->TextRect(Text, Text.Left + 2, Text.Top, Items()->Strings(Index));
}

void TDesignCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  // The base runs first, so the line is already current when its mark turns over.
  if (Button == mbLeft && X < CheckWidth) Toggle(ItemAtPos(TPoint(X, Y), true));
}

void TDesignCheckListBox::KeyPress(Char& Key) {
  if (Key == ' ') {
    Toggle(ItemIndex());
    Key = 0;
    return;
  }
  TCustomListBox::KeyPress(Key);
}

}  // namespace vx
