// The edit image and the empty-data hint of the data-aware edits.

#include "dbctrls/DBCtrlsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/TypInfo.h"
#include "platform/win/Windows.h"

namespace vx {

// Keeps two helper objects of a data-aware edit: the image beside its text and the hint painted
// while it holds no data. Both follow one pattern, in which a setter drops an unchanged value,
// stores a new one and then tells or repaints the owning edit. Most image changes go out as a
// message, because they can alter the space the text gets. The hint borrows font, alignment and
// colour from the edit until it has its own, and flags record which of these are still borrowed.
// The edit's paint code asks whether the hint is showing and then has it painted over the text
// area.
VX_IMPLEMENT_CLASS(TEditImageVx)
VX_IMPLEMENT_CLASS(TCustomControlEmptyDataInfoVx)
VX_IMPLEMENT_CLASS(TControlEmptyDataInfoVx)

VX_PUBLISHED(TEditImageVx) {
  using C = TEditImageVx;
  Prop("ImageIndex", &C::ImageIndex, &C::SetImageIndex).Default(-1);
  Prop("Images", &C::Images, &C::SetImages);
  Prop("UseImageHeight", &C::UseImageHeight, &C::SetUseImageHeight).Default(true);
  Prop("Visible", &C::Visible, &C::SetVisible).Default(false);
  Prop("Width", &C::Width, &C::SetWidth).Default(0);
}

VX_PUBLISHED(TControlEmptyDataInfoVx) {
  using C = TControlEmptyDataInfoVx;
  Prop("Color", &C::Color, &C::SetColor).Stored(true);
  Prop("Text", &C::Text, &C::SetText).Stored(true);
  Prop("Font", &C::Font, &C::SetFont).StoredFn([](TObject* O) { return dynamic_cast<C*>(O)->IsFontStored(); });
  Prop("ParentFont", &C::ParentFont, &C::SetParentFont).Stored(true);
  // The alignment is written only while it is the hint's own. Reading it back goes through
  // SetAlignment, which raises the flag again, so the flag itself is not stored.
  Prop("Alignment", &C::Alignment, &C::SetAlignment).StoredFn([](TObject* O) {
    return dynamic_cast<C*>(O)->AlignmentIsStored();
  });
  Prop("AlignmentIsStored", &C::AlignmentIsStored, &C::SetAlignmentIsStored).Stored(false);
}

// ---------------------------------------------------------------- TEditImageVx

TEditImageVx::TEditImageVx(TWinControl* EditControl) : FEditControl(EditControl) {}

void TEditImageVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TEditImageVx*>(Source)) {
    SetImages(S->Images());
    SetImageIndex(S->ImageIndex());
    SetVisible(S->Visible());
    SetWidth(S->Width());
    return;
  }
  TPersistent::Assign(Source);
}

void TEditImageVx::Changed() {
  // The edit receives this object in WParam, so its handler can tell which image changed.
  if (FEditControl) FEditControl->Perform(CM_EDITIMAGECHANGEDVX, reinterpret_cast<WPARAM>(this), 0);
}

// The index does not enter DrawWidth, so a repaint is enough and the layout message is not sent.
void TEditImageVx::SetImageIndex(TImageIndex Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  if (FEditControl) FEditControl->Invalidate();
}

void TEditImageVx::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  FImages = Value;
  // The edit, not this object, is registered to hear of the list's destruction, since FImages does
  // not own the list.
  if (FImages && FEditControl) FImages->FreeNotification(FEditControl);
  Changed();
}

void TEditImageVx::SetUseImageHeight(bool Value) {
  if (FUseImageHeight == Value) return;
  FUseImageHeight = Value;
  Changed();
}

void TEditImageVx::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

void TEditImageVx::SetWidth(Integer Value) {
  if (FWidth == Value) return;
  FWidth = Value;
  Changed();
}

// Gives the strip the image takes from the text, including 4 pixels of spacing. A list 16 wide
// gives 20 while Width is 0, and a Width of 24 gives 28. An invisible image or a missing list
// takes nothing.
Integer TEditImageVx::DrawWidth() const {
  if (!FVisible || !FImages) return 0;
  return (FWidth > 0 ? FWidth : FImages->Width()) + 4;
}

// ---------------------------------------------------------------- empty-data hint

TCustomControlEmptyDataInfoVx::TCustomControlEmptyDataInfoVx(TWinControl* AControl)
    : FControl(AControl), FFont(std::make_unique<TFont>()) {}

// The handler captures this object, so it is detached before the members are destroyed.
TCustomControlEmptyDataInfoVx::~TCustomControlEmptyDataInfoVx() { FFont->SetOnChange(nullptr); }

void TCustomControlEmptyDataInfoVx::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TCustomControlEmptyDataInfoVx*>(Source)) {
    SetText(S->Text());
    SetColor(S->Color());
    // Copying a font fires FontChanged, which clears FParentFont, so the flag is set after the
    // font. A source that follows its control has no font of its own to copy.
    if (!S->ParentFont()) SetFont(S->Font());
    SetParentFont(S->ParentFont());
    // SetAlignment raises the stored flag as a side effect. The next call then brings the flag to
    // the source's value, which also covers a source that follows its control.
    if (S->AlignmentIsStored()) SetAlignment(S->Alignment());
    SetAlignmentIsStored(S->AlignmentIsStored());
    return;
  }
  TPersistent::Assign(Source);
}

void TCustomControlEmptyDataInfoVx::InvalidateControl() {
  if (FControl) FControl->Invalidate();
}

void TCustomControlEmptyDataInfoVx::FontChanged(TObject*) {
  // RefreshDefaultFont changes the font itself. Without this test its own changes would count as
  // the user's and end the link to the parent font.
  if (FRefreshing) return;
  FParentFont = false;
  InvalidateControl();
}

void TCustomControlEmptyDataInfoVx::SetText(const String& Value) {
  if (FText == Value) return;
  FText = Value;
  InvalidateControl();
}

void TCustomControlEmptyDataInfoVx::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  InvalidateControl();
}

void TCustomControlEmptyDataInfoVx::SetFont(TFont* Value) { FFont->Assign(Value); }

void TCustomControlEmptyDataInfoVx::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  RefreshDefaultFont();
  InvalidateControl();
}

// Copies size, name and charset but leaves colour and style alone, so the silver italic look
// survives a font change in the edit.
void TCustomControlEmptyDataInfoVx::RefreshDefaultFont() {
  if (!FParentFont) return;
  TFont* D = DefaultFont();
  if (!D) return;
  TScopedFlag Refreshing(FRefreshing);
  FFont->SetSize(D->Size());
  FFont->SetName(D->Name());
  FFont->SetCharset(D->Charset());
}

TAlignment TCustomControlEmptyDataInfoVx::GetAlignment() {
  return FAlignmentIsStored ? FAlignment : GetControlAlignment();
}

void TCustomControlEmptyDataInfoVx::SetAlignment(TAlignment Value) {
  // This must come first: raising the flag loads FAlignment with the control's alignment, which
  // would overwrite a value stored earlier.
  SetAlignmentIsStored(true);
  if (FAlignment == Value) return;
  FAlignment = Value;
  InvalidateControl();
}

void TCustomControlEmptyDataInfoVx::SetAlignmentIsStored(bool Value) {
  if (FAlignmentIsStored == Value) return;
  FAlignmentIsStored = Value;
  if (Value) FAlignment = GetControlAlignment();
  InvalidateControl();
}

// A colour alone is enough to show the hint; it then fills the area without any text.
bool TCustomControlEmptyDataInfoVx::Showing() { return (!FText.empty() || FColor != clDefault) && ControlIsEmpty(); }

TColor TCustomControlEmptyDataInfoVx::GetPaintColor() { return FColor != clDefault ? FColor : GetControlColor(); }

// The font starts as the control's, in silver italic; from then on every
// change of it is the user's.
TControlEmptyDataInfoVx::TControlEmptyDataInfoVx(TWinControl* AControl) : TCustomControlEmptyDataInfoVx(AControl) {
  if (TFont* D = DefaultFont()) Font()->Assign(D);
  Font()->SetColor(clSilver);
  TFontStyles S = Font()->Style();
  S.Include(fsItalic);
  Font()->SetStyle(S);
  // Attached last, so that the colour and style set above do not count as changes by the user and
  // clear FParentFont.
  Font()->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  // The alignment starts as the control's (not yet stored).
}

TCustomDBEditVx* TControlEmptyDataInfoVx::GetControl() { return dynamic_cast<TCustomDBEditVx*>(FControl); }

TAlignment TControlEmptyDataInfoVx::GetControlAlignment() {
  TCustomDBEditVx* E = GetControl();
  return E ? E->Alignment() : taLeftJustify;
}

TFont* TControlEmptyDataInfoVx::GetControlFont() {
  TCustomDBEditVx* E = GetControl();
  // Without a matching edit the hint's own font is returned, so the result is not null.
  return E ? E->Font() : Font();
}

bool TControlEmptyDataInfoVx::ControlIsEmpty() {
  TCustomDBEditVx* E = GetControl();
  return E && E->IsEmpty();
}

void TControlEmptyDataInfoVx::PaintEmptyDataInfo() {
  TCustomDBEditVx* E = GetControl();
  if (!E) return;
  TCanvas* C = E->GetCanvas();
  C->Font()->Assign(Font());
  TRect Area = E->ClientRect();
  Area.Left += E->ImageWidth();
  if (E->ButtonsBox()) Area.Right -= E->ButtonsBox()->ButtonsWidth();
  // Removes any clip region left on the device context, which could otherwise cut the hint off.
  SelectClipRgn(C->Handle(), nullptr);
  const TPoint M = E->GetTextMargins();
  TAlignment A = GetAlignment();
  if (E->UseRightToLeftAlignment()) {
    if (A == taLeftJustify)
      A = taRightJustify;
    else if (A == taRightJustify)
      A = taLeftJustify;
  }
  // With an area from 20 to 200, an image width of 20, a text 60 wide and a margin of 2, right
  // alignment starts at 138, centre at 80 and left at 22.
  const Integer W = C->TextWidth(Text());
  Integer X;
  switch (A) {
    case taRightJustify: X = Area.Right - W - M.X; break;
    case taCenter: X = (Area.Left + Area.Right - W) / 2; break;
    default: X = M.X + E->ImageWidth(); break;
  }
  C->Brush()->SetColor(CheckSysColor(Color() == clDefault ? E->GetFillColor() : Color()));
  C->Brush()->SetStyle(bsSolid);
  C->TextRect(Area, X, M.Y, Text());
}

}  // namespace vx
