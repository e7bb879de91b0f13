// DBAxisGridsVx: the replaceable center of all axis grids, the grid's line
// parameters and its border settings.

#include "axisgrid/DBAxisGridsVx.h"

#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/win/Clipboard.h"
#include "platform/vcl/Themes.h"
#include "toolctrls/MemoEditFormsVx.h"
#include "toolctrls/PictureEditFormsVx.h"

namespace vx {

// Supplies the default behavior the axis grids share: what an in-cell edit button does, what the
// system popup menu of a column offers, which line colors apply and how the border is drawn. A
// button press enters at EditButtonDefaultAction, which picks the image or the text path by column
// type; menu items carry their column with them and call back into the center. Line parameters and
// border settings hold optional overrides, each paired with a stored flag or a clDefault marker,
// and fall back to computed defaults. Their setters notify the owning grid by repaint, relayout or
// window recreation, depending on what the change affects.
VX_IMPLEMENT_CLASS(TDBAxisGridVxCenter)
VX_IMPLEMENT_CLASS(TDBAxisGridLineParamsVx)
VX_IMPLEMENT_CLASS(TControlBorderVx)

VX_PUBLISHED(TControlBorderVx) {
  using C = TControlBorderVx;
  Prop("Color", &C::Color, &C::SetColor).Default(clDefault);
  // Ctl3D and Style only forward to the grid, so they are not streamed here.
  Prop("Ctl3D", &C::Ctl3D, &C::SetCtl3D).Stored(false);
  Prop("EdgeBorders", &C::EdgeBorders, &C::SetEdgeBorders).Default(C::AllEdgeBorders());
  // Written to the stream only when it was set explicitly; otherwise the value keeps following
  // DefaultExtendedDraw.
  Prop("ExtendedDraw", &C::GetExtendedDraw, &C::SetExtendedDraw).Stored(&C::ExtendedDrawStored);
  Prop("ExtendedDrawStored", &C::ExtendedDrawStored, &C::SetExtendedDrawStored).Stored(false);
  Prop("Style", &C::Style, &C::SetStyle).Stored(false);
}

// ---------------------------------------------------------------------------
// The center

namespace {

bool IsDropDownStyle(TEditButtonStyleVx Style) { return Style == ebsDropDownVx || Style == ebsAltDropDownVx; }

// The bar a menu item of the system popup menu acts on.
TAxisBarVx* MenuItemBar(TObject* Sender) {
  // A sender of another class gives null, and the menu handlers then do nothing.
  auto* Item = dynamic_cast<TAxisBarVxMenuItem*>(Sender);
  return Item ? Item->AxisBar : nullptr;
}

}  // namespace

// Handled is left as the caller set it when neither path applies, for example for a common column
// whose field is neither text nor GUID.
void TDBAxisGridVxCenter::EditButtonDefaultAction(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar,
                                                  TWinControl* EditControl, TInCellPlaceBoxVx* PlaceBox,
                                                  TEditButtonVx* EditButton, TEditButtonControlVx* EditButtonControl,
                                                  const TRect& EditControlScreenRect, bool IsMouseDown,
                                                  bool& Handled) {
  if (!AxisBar) return;
  const TAxisBarVxType Type = AxisBar->GetBarType();
  // A graphic column in text editing mode skips the image path, and since its type is not ctCommon
  // it gets no default action at all.
  if (Type == ctGraphicData && !AxisBar->TextEditing()) {
    EditButtonDefaultActionForImage(Grid, AxisBar, EditControl, EditButton, EditButtonControl, IsMouseDown, Handled);
  } else if (Type == ctCommon && AxisBar->Field() &&
             (IsTextFieldType(AxisBar->Field()->DataType()) || AxisBar->Field()->DataType() == ftGuid)) {
    EditButtonDefaultActionText(Grid, AxisBar, EditControl, PlaceBox, EditButton, EditButtonControl,
                                EditControlScreenRect, IsMouseDown, Handled);
  }
}

void TDBAxisGridVxCenter::EditButtonDefaultActionForImage(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar,
                                                          TWinControl*, TEditButtonVx* EditButton,
                                                          TEditButtonControlVx* EditButtonControl, bool IsMouseDown,
                                                          bool& Handled) {
  if (!EditButton) return;
  // Drop-down styles react to the mouse press, the ellipsis style to the later call with
  // IsMouseDown false, so one click runs a single branch.
  if (IsMouseDown && IsDropDownStyle(EditButton->Style())) {
    TPopupMenu* Menu = AxisBar->GetPopupMenu();
    if (!Menu || !EditButtonControl) return;
    const TRect R = ClientToScreenRect(EditButtonControl);
    // The menu opens under the button: a right-aligned menu is anchored at the button's right
    // edge, others at its left edge.
    if (Menu->Alignment() == paRight)
      Menu->Popup(R.Right, R.Bottom);
    else
      Menu->Popup(R.Left, R.Bottom);
    // The menu's own message loop takes the real button release, so a release is sent to the
    // control by hand once Popup returns; otherwise the control could stay pressed.
    KillMouseUp(EditButtonControl);
    EditButtonControl->Perform(WM_LBUTTONUP, 0, 0);
    Handled = true;
  } else if (!IsMouseDown && EditButton->Style() == ebsEllipsisVx) {
    TField* Field = AxisBar->Field();
    // The dialog works on a temporary picture, so canceling leaves the field untouched.
    auto Picture = std::make_unique<TPicture>();
    AssignPictureFromImageField(Field, Picture.get());
    // The order of the tests matters: the dialog must be installed and accepted before Edit is
    // called, so a cancel never puts the dataset into edit mode.
    if (ShowPictureEditDialogVxProg && ShowPictureEditDialogVxProg(Picture.get()) && Field &&
        Grid->DataLink()->Edit())
      Field->Assign(Picture->Graphic());
  }
}

void TDBAxisGridVxCenter::EditButtonDefaultActionText(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar,
                                                      TWinControl* EditControl, TInCellPlaceBoxVx* PlaceBox,
                                                      TEditButtonVx* EditButton,
                                                      TEditButtonControlVx* EditButtonControl,
                                                      const TRect& EditControlScreenRect, bool IsMouseDown,
                                                      bool& Handled) {
  if (!EditButton) return;
  if (IsMouseDown && IsDropDownStyle(EditButton->Style())) {
    // Without parameters of this type no form can be opened, and Handled stays unchanged.
    auto* Params = dynamic_cast<TAxisBarDropDownFormCallParamsVx*>(EditButton->DropDownFormParams());
    if (!Params) return;
    Params->FEditButtonControl = EditButtonControl;
    Params->SetPlaceBox(PlaceBox);
    Params->FDataLink = Grid->DataLink();
    Params->FField = AxisBar->Field();
    // The lambda keeps a bare pointer to the column, so the column must outlive any use of these
    // parameters.
    Params->FOnGetActualDropDownFormProc = [AxisBar](TCustomForm*& Form, bool& FreeFormOnClose) {
      AxisBar->GetDefaultDropDownForm(Form, FreeFormOnClose);
    };
    Params->FEditControl = EditControl;
    // The screen rectangle is passed on only when there is no edit control; otherwise it is left
    // empty and FEditControl is there to give the position.
    Params->FEditControlScreenRect = EditControl ? TRect() : EditControlScreenRect;
    Params->CheckShowDropDownForm(Handled);
  } else if (!IsMouseDown && EditButton->Style() == ebsEllipsisVx) {
    auto* Editor = dynamic_cast<TInplaceEdit*>(EditControl);
    // An open in-place editor wins over the column text, because it may hold typing that has not
    // reached the field yet.
    String Text = Editor ? Editor->Text() : AxisBar->DisplayText();
    TRect Rect;
    // The last argument tells the dialog to be read-only when the column cannot be modified. A
    // missing dialog or a cancel returns before anything is changed.
    if (!ShowMemoEditDialogVxProg || !ShowMemoEditDialogVxProg(Text, Rect, !AxisBar->CanModify(false))) return;
    // Edit comes before the text is written, since a data-aware field accepts a new value only
    // while its dataset is in an edit state.
    Grid->DataLink()->Edit();
    if (Editor)
      Editor->SetText(Text);
    else if (AxisBar->Field())
      AxisBar->Field()->SetText(Text);
    Grid->UpdateText(true);
    Grid->UpdateData();
    Handled = true;
  }
}

// Items are appended and nothing is removed first, so the caller has to pass a menu without
// earlier system items. A read-only column with a null field gets just Copy and the separator; a
// writable one with a value gets Cut, Copy, Delete, Load and Save, plus Paste if the clipboard
// holds a bitmap.
void TDBAxisGridVxCenter::FormSystemPopupMenuForColumn(TCustomDBAxisGridVx* Grid, TAxisBarVx* AxisBar,
                                                       TPopupMenu* APopupMenu) {
  if (!APopupMenu || !AxisBar) return;
  TField* Field = AxisBar->Field();
  const bool Editable = Field && !AxisBar->ReadOnly() && !Grid->ReadOnly() && Field->CanModify();
  auto Add = [&](const char* Caption, void (TDBAxisGridVxCenter::*Handler)(TObject*)) {
    // The menu owns the item and frees it. The item holds bare pointers to the column and, through
    // its handler, to this center, so both must still exist when it is clicked.
    auto* Item = new TAxisBarVxMenuItem(APopupMenu);
    Item->AxisBar = AxisBar;
    Item->SetCaption(Caption);
    if (Handler) Item->SetOnClick([this, Handler](TObject* Sender) { (this->*Handler)(Sender); });
    APopupMenu->Items()->Add(Item);
  };
  if (Editable) Add("Cut", &TDBAxisGridVxCenter::MenuItemCut);
  Add("Copy", &TDBAxisGridVxCenter::MenuItemCopy);
  if (Editable && Clipboard()->HasFormat(CF_BITMAP)) Add("Paste", &TDBAxisGridVxCenter::MenuItemPaste);
  if (Editable) Add("Delete", &TDBAxisGridVxCenter::MenuItemDelete);
  Add("-", nullptr);
  if (Editable) Add("Load...", &TDBAxisGridVxCenter::MenuItemLoad);
  if (Field && !Field->IsNull()) Add("Save...", &TDBAxisGridVxCenter::MenuItemSave);
}

void TDBAxisGridVxCenter::MenuItemCopy(TObject* Sender) {
  if (TAxisBarVx* Bar = MenuItemBar(Sender)) Bar->CopyValueToClipboard();
}

void TDBAxisGridVxCenter::MenuItemCut(TObject* Sender) {
  if (TAxisBarVx* Bar = MenuItemBar(Sender)) Bar->CutValueToClipboard();
}

void TDBAxisGridVxCenter::MenuItemPaste(TObject* Sender) {
  if (TAxisBarVx* Bar = MenuItemBar(Sender)) Bar->PasteValueFromClipboard();
}

void TDBAxisGridVxCenter::MenuItemDelete(TObject* Sender) {
  if (TAxisBarVx* Bar = MenuItemBar(Sender)) Bar->ClearValue();
}

void TDBAxisGridVxCenter::MenuItemLoad(TObject* Sender) {
  if (TAxisBarVx* Bar = MenuItemBar(Sender)) Bar->LoadFromFileDialog();
}

void TDBAxisGridVxCenter::MenuItemSave(TObject* Sender) {
  if (TAxisBarVx* Bar = MenuItemBar(Sender)) Bar->SaveToFileDialog();
}

// ---------------------------------------------------------------------------
// Line parameters

TDBAxisGridLineParamsVx::TDBAxisGridLineParamsVx(TCustomDBAxisGridVx* AGrid) : TGridLineColorsVx(AGrid) {}

// The cast is unchecked; it holds because the constructor accepts only a TCustomDBAxisGridVx.
TCustomDBAxisGridVx* TDBAxisGridLineParamsVx::AxisGrid() const { return static_cast<TCustomDBAxisGridVx*>(Grid()); }

void TDBAxisGridLineParamsVx::Repaint() { AxisGrid()->Invalidate(); }

// Until a value is stored, the getter asks for the default on each call, so a changed default
// shows at once.
bool TDBAxisGridLineParamsVx::GetDataHorzLines() {
  return FDataHorzLinesStored ? FDataHorzLines : DefaultDataHorzLines();
}

bool TDBAxisGridLineParamsVx::GetDataVertLines() {
  return FDataVertLinesStored ? FDataVertLines : DefaultDataVertLines();
}

// The three functions that throw here have to be supplied by a derived class; the getters, the
// stored setters and the color lookups depend on them.
bool TDBAxisGridLineParamsVx::DefaultDataHorzLines() {
  throw Exception("Realize DefaultDataHorzLines in an inherited class");
}

bool TDBAxisGridLineParamsVx::DefaultDataVertLines() {
  throw Exception("Realize DefaultDataVertLines in an inherited class");
}

TDBGridLinesColorSchemeVx TDBAxisGridLineParamsVx::GetActualColorScheme() {
  throw Exception("Realize GetActualColorScheme in an inherited class");
}

void TDBAxisGridLineParamsVx::SetDataHorzLines(bool Value) {
  // Setting a value equal to the current default is not skipped while nothing is stored: it pins
  // the value, so later changes of the default no longer affect it.
  if (FDataHorzLinesStored && FDataHorzLines == Value) return;
  TCustomDBAxisGridVx* G = AxisGrid();
  // Marking the value stored relayouts as well: one update runs one layout.
  G->BeginUpdate();
  TScopeGuard End([&] { G->EndUpdate(); });
  // This must come before the assignment, because SetDataHorzLinesStored resets the field to the
  // default. With a default of true and Value false, the field is first true, then false.
  SetDataHorzLinesStored(true);
  FDataHorzLines = Value;
  G->LayoutChanged();
}

void TDBAxisGridLineParamsVx::SetDataHorzLinesStored(bool Value) {
  if (Value == FDataHorzLinesStored) return;
  FDataHorzLinesStored = Value;
  // The field is reset to the default in both directions, so switching the flag on starts from
  // what was displayed before.
  FDataHorzLines = DefaultDataHorzLines();
  AxisGrid()->LayoutChanged();
}

// Same scheme as for the horizontal lines, but a repaint is enough here and no layout is run.
void TDBAxisGridLineParamsVx::SetDataVertLines(bool Value) {
  if (FDataVertLinesStored && FDataVertLines == Value) return;
  SetDataVertLinesStored(true);
  FDataVertLines = Value;
  Repaint();
}

void TDBAxisGridLineParamsVx::SetDataVertLinesStored(bool Value) {
  if (Value == FDataVertLinesStored) return;
  FDataVertLinesStored = Value;
  FDataVertLines = DefaultDataVertLines();
  Repaint();
}

void TDBAxisGridLineParamsVx::SetGridBoundaries(bool Value) {
  if (Value == FGridBoundaries) return;
  FGridBoundaries = Value;
  Repaint();
}

void TDBAxisGridLineParamsVx::SetColorScheme(TDBGridLinesColorSchemeVx Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  Repaint();
}

void TDBAxisGridLineParamsVx::SetDataBoundaryColor(TColor Value) {
  if (Value == FDataBoundaryColor) return;
  FDataBoundaryColor = Value;
  Repaint();
}

void TDBAxisGridLineParamsVx::SetVertEmptySpaceStyle(TDrawEmptySpaceStyle Value) {
  if (Value == FVertEmptySpaceStyle) return;
  FVertEmptySpaceStyle = Value;
  Repaint();
}

TColor TDBAxisGridLineParamsVx::GetDataBoundaryColor() {
  if (FDataBoundaryColor != clDefault) return FDataBoundaryColor;
  const TColor Vert = GetDataVertColor();
  const TColor Horz = GetDataHorzColor();
  // Two equal visible line colors would make the boundary blend in with the lines, so the dark
  // color is used. If they differ, or both are clNone, MightierColor decides.
  if (Vert == Horz && Vert != clNone) return GetDarkColor();
  return MightierColor(Vert, Horz);
}

namespace {

// The style elements of a normal data cell and a normal fixed cell, by the
// actual scheme (default, classic, flat, themed).
constexpr TThemedGrid DataCellElements[] = {tgCellNormal, tgClassicCellNormal, tgGradientCellNormal, tgCellNormal};
// Both tables are indexed by the scheme value itself, so their order must follow the enumeration,
// and a new scheme needs an entry in each.
constexpr TThemedGrid FixedCellElements[] = {tgFixedCellNormal, tgClassicFixedCellNormal,
                                             tgGradientFixedCellNormal, tgFixedCellNormal};

// Returns false when the style defines no border color; callers use Color only on true.
bool CustomStyleBorderColor(TThemedGrid Element, TColor& Color) {
  TCustomStyleServices* S = StyleServices();
  return S->GetElementColor(S->GetElementDetails(Element), ecBorderColor, Color);
}

// The themed edge fill colour of the dark lines: part 1, state 1 of the
// class the themed-element enumeration numbers 7.
bool ThemedEdgeFillColor(TColor& Color) {
  TThemedElementDetails D;
  D.Element = static_cast<TThemedElement>(7);
  D.Part = 1;
  D.State = 1;
  return StyleServices()->GetElementColor(D, ecEdgeFillColor, Color);
}

}  // namespace

// An explicit color wins, then the custom style, then the themed scheme; whatever finds no answer
// ends in the inherited color.
TColor TDBAxisGridLineParamsVx::GetBrightColor() {
  if (BrightColor() != clDefault) return TGridLineColorsVx::GetBrightColor();
  if (CustomStyleActive()) {
    TColor C = clNone;
    if (CustomStyleBorderColor(DataCellElements[GetActualColorScheme()], C)) return C;
  } else if (ThemesEnabled() && GetActualColorScheme() == glcsThemedVx) {
    return clBtnFace;
  }
  return TGridLineColorsVx::GetBrightColor();
}

TColor TDBAxisGridLineParamsVx::GetDarkColor() {
  if (DarkColor() != clDefault) return TGridLineColorsVx::GetDarkColor();
  const TDBGridLinesColorSchemeVx Scheme = GetActualColorScheme();
  if (CustomStyleActive()) {
    TColor C = clNone;
    if (CustomStyleBorderColor(FixedCellElements[Scheme], C)) return C;
  }
  // The system counts as version 6 or later.
  if (!CustomStyleActive() && ThemesEnabled() && Scheme == glcsThemedVx) {
    TColor C = clNone;
    if (ThemedEdgeFillColor(C)) return C;
  }
  // Fixed fallbacks for when no style or theme gave a color. TColor stores blue, green, red from
  // high to low byte, so 0xB8C7CB is red CB, green C7, blue B8.
  switch (Scheme) {
    case glcsFlatVx:
      return static_cast<TColor>(0x808080);
    case glcsThemedVx:
      return static_cast<TColor>(0xB8C7CB);
    case glcsClassicVx:
      if (ThemesEnabled()) return cl3DDkShadow;
      return static_cast<TColor>(0);
    default:
      return static_cast<TColor>(0);
  }
}

TColor TDBAxisGridLineParamsVx::GetVertAreaContraVertColor() {
  return TGridLineColorsVx::GetVertAreaContraVertColor();
}

// ---------------------------------------------------------------------------
// Border

TControlBorderVx::TControlBorderVx(TCustomDBAxisGridVx* AGrid) : FEdgeBorders(AllEdgeBorders()), FGrid(AGrid) {}

TPersistent* TControlBorderVx::GetOwner() { return FGrid; }

// Copying through the setters lets the target grid react to each change. An unset ExtendedDraw is
// copied as unset, so the target computes its own default from its own grid.
void TControlBorderVx::Assign(TPersistent* Source) {
  if (auto* B = dynamic_cast<TControlBorderVx*>(Source)) {
    SetColor(B->FColor);
    SetEdgeBorders(B->FEdgeBorders);
    if (B->FExtendedDrawStored)
      SetExtendedDraw(B->FExtendedDraw);
    else
      SetExtendedDrawStored(false);
    return;
  }
  TPersistent::Assign(Source);
}

bool TControlBorderVx::Ctl3D() const { return FGrid->Ctl3D(); }

void TControlBorderVx::SetCtl3D(bool Value) { FGrid->SetCtl3D(Value); }

TBorderStyle TControlBorderVx::Style() const { return FGrid->BorderStyle(); }

void TControlBorderVx::SetStyle(TBorderStyle Value) { FGrid->SetBorderStyle(Value); }

// Extended drawing is the default only for a flat grid whose border is 3D, colored or missing an
// edge. A flat grid without Ctl3D, with clDefault and all edges, gives false; setting the color to
// clRed turns it true.
bool TControlBorderVx::DefaultExtendedDraw() const {
  if (!FGrid->Flat()) return false;
  return FGrid->Ctl3D() || FColor != clDefault || FEdgeBorders != AllEdgeBorders();
}

bool TControlBorderVx::GetExtendedDraw() const { return FExtendedDrawStored ? FExtendedDraw : DefaultExtendedDraw(); }

// Recreates the window, while dropping the stored flag through SetExtendedDrawStored only
// repaints.
void TControlBorderVx::SetExtendedDraw(bool Value) {
  if (FExtendedDrawStored && FExtendedDraw == Value) return;
  FExtendedDrawStored = true;
  FExtendedDraw = Value;
  FGrid->RecreateWndHandle();
}

void TControlBorderVx::SetExtendedDrawStored(bool Value) {
  if (Value == FExtendedDrawStored) return;
  FExtendedDrawStored = Value;
  FExtendedDraw = DefaultExtendedDraw();
  FGrid->Invalidate();
}

void TControlBorderVx::SetColor(TColor Value) {
  if (Value == FColor) return;
  // The old default has to be taken before FColor changes, as UpdateExtendedDraw compares against
  // it afterwards. SetEdgeBorders follows the same order.
  FOldExtendedDraw = DefaultExtendedDraw();
  FColor = Value;
  FGrid->ClientAreaSizeChanged();
  UpdateExtendedDraw();
}

void TControlBorderVx::SetEdgeBorders(TEdgeBorders Value) {
  if (Value == FEdgeBorders) return;
  FOldExtendedDraw = DefaultExtendedDraw();
  FEdgeBorders = Value;
  FGrid->ClientAreaSizeChanged();
  UpdateExtendedDraw();
}

// Recreates the window only if the default flipped. On a flat grid without Ctl3D and with all
// edges, clDefault to clRed recreates it, while clRed to clBlue does not.
void TControlBorderVx::UpdateExtendedDraw() {
  if (DefaultExtendedDraw() != FOldExtendedDraw) FGrid->RecreateWndHandle();
}

}  // namespace vx
