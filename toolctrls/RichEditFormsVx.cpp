// The rich-text editor popup: its parameter bag in and out as RTF, the
// tool bar's formatting commands, the ruler's indent markers, files,
// printing, dropped files and the status bar.

#include "toolctrls/RichEditFormsVx.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Imaging.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/ShellApi.h"

namespace vx {

VX_IMPLEMENT_CLASS(TRulerMarkerVx)
VX_IMPLEMENT_CLASS(TRichEditWinVx)

VX_PUBLISHED(TRulerMarkerVx) {
  using C = TRulerMarkerVx;
  // The default matches the field's initial value in the class, so a marker of the first-indent
  // kind needs no stored Kind.
  Prop("Kind", &C::Kind, &C::SetKind).Default(rmkFirstIndentVx);
  Event<TMouseEvent>("OnMouseDown", &C::OnMouseDown, &C::SetOnMouseDown);
  Event<TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove, &C::SetOnMouseMove);
  Event<TMouseEvent>("OnMouseUp", &C::OnMouseUp, &C::SetOnMouseUp);
}

VX_PUBLISHED(TRichEditWinVx) {
  using C = TRichEditWinVx;
  Event("OnInitForm", &C::OnInitForm, &C::SetOnInitForm);
  Event("OnReturnParams", &C::OnReturnParams, &C::SetOnReturnParams);
  // These strings are the names by which the form resource refers to the handlers. Renaming a C++
  // method leaves its string as it is; changing a string breaks the link to a resource that uses
  // the old one.
  Method("FormCreate", &C::FormCreate);
  Method("FormPaint", &C::FormPaint);
  Method("FormResize", &C::FormResize);
  Method("FormShow", &C::FormShow);
  Method("CustomDropDownFormVxInitForm", &C::CustomDropDownFormVxInitForm);
  Method("CustomDropDownFormVxReturnParams", &C::CustomDropDownFormVxReturnParams);
  Method("SelectionChange", &C::SelectionChange);
  Method("RichEditChange", &C::RichEditChange);
  Method("EditorKeyDown", &C::EditorKeyDown);
  Method("FileOpen", &C::FileOpen);
  Method("FileSave", &C::FileSave);
  Method("FileSaveAs", &C::FileSaveAs);
  Method("FilePrint", &C::FilePrint);
  Method("FileExit", &C::FileExit);
  Method("EditCut", &C::EditCut);
  Method("EditCopy", &C::EditCopy);
  Method("EditPaste", &C::EditPaste);
  Method("EditUndo", &C::EditUndo);
  Method("BoldButtonClick", &C::BoldButtonClick);
  Method("ItalicButtonClick", &C::ItalicButtonClick);
  Method("UnderlineButtonClick", &C::UnderlineButtonClick);
  Method("AlignButtonClick", &C::AlignButtonClick);
  Method("BulletsButtonClick", &C::BulletsButtonClick);
  Method("FontNameChange", &C::FontNameChange);
  Method("FontSizeChange", &C::FontSizeChange);
  Method("FontSizeOldChange", &C::FontSizeOldChange);
  Method("SelectFont", &C::SelectFont);
  Method("RulerItemMouseDown", &C::RulerItemMouseDown);
  Method("RulerItemMouseMove", &C::RulerItemMouseMove);
  Method("FirstIndMouseUp", &C::FirstIndMouseUp);
  Method("LeftIndMouseUp", &C::LeftIndMouseUp);
  Method("RightIndMouseUp", &C::RightIndMouseUp);
  Method("RulerResize", &C::RulerResize);
  Method("OKButtonClick", &C::OKButtonClick);
  Method("CancelButtonClick", &C::CancelButtonClick);
}

namespace {

// The unit's own texts.
constexpr const char* SColRowInfo = "Line: %3d   Col: %3d";
// Shown in the third status panel by SetModified; the position text above goes into the second
// one.
constexpr const char* SModified = "Modified";
constexpr const char* SOverWrite = "OK to overwrite %s";

}  // namespace

// ---------------------------------------------------------------- RTF text

bool IsRichEditRtfTextVx(const String& Text) {
  // The test looks at the very start of the text, so " {\rtf1" with a leading blank counts as
  // plain text.
  return StartsStr("{\\rtf", Text) || StartsStr("{urtf", Text) || StartsStr("{\\urtf", Text);
}

String GetRichEditTextAsRtfText(TRichEdit* Edit) {
  TStringStream Stream("");
  Edit->Lines()->SaveToStream(&Stream);
  return Stream.DataString();
}

void SetRichEditTextAsRtfText(TRichEdit* Edit, const String& Text) {
  if (!IsRichEditRtfTextVx(Text)) {
    Edit->SetText(Text);
    return;
  }
  // "{urtf" is the Unicode header written without its backslash.
  TStringStream Stream(StartsStr("{urtf", Text) ? "{\\" + Text.substr(1) : Text);
  Edit->Lines()->LoadFromStream(&Stream);
}

// ---------------------------------------------------------------- ruler marker

TRulerMarkerVx::TRulerMarkerVx(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(Left(), Top(), 10, 11); }

// An unchanged kind returns early and causes no repaint.
void TRulerMarkerVx::SetKind(TRulerMarkerKindVx Value) {
  if (FKind == Value) return;
  FKind = Value;
  Invalidate();
}

// Every shape is computed from the current width and height, so a resized marker keeps its form.
// Polygon points are drawn pixels, hence W - 1 and H - 1 for the last column and row.
void TRulerMarkerVx::Paint() {
  TCanvas* C = Canvas();
  const Integer W = Width(), H = Height();
  // Integer division: at the width of 10 set by the constructor the tip is at column 4.
  const Integer Mid = (W - 1) / 2;
  C->Pen()->SetColor(clBlack);
  C->Brush()->SetColor(clBtnFace);
  C->Brush()->SetStyle(bsSolid);
  switch (FKind) {
    case rmkFirstIndentVx: {
      C->Polygon({{0, 0}, {W - 1, 0}, {Mid, H - 1}});
      break;
    }
    case rmkLeftIndentVx: {
      // Splits the height between triangle and block; at a height of 11, T is 6, so the triangle
      // covers rows 0 to 6 and the block starts at row 6.
      const Integer T = H * 6 / 11;
      C->Polygon({{Mid, 0}, {W - 1, T}, {0, T}});
      // Rectangle leaves out its right and bottom edge, so W and H here end on the same last
      // pixels as W - 1 and H - 1 do in the polygons.
      C->Rectangle(0, T, W, H);
      break;
    }
    case rmkRightIndentVx: {
      C->Polygon({{Mid, 0}, {W - 1, H - 1}, {0, H - 1}});
      break;
    }
  }
}

// ---------------------------------------------------------------- the form

namespace {

// Set by GetGlobalRef and cleared by the form's destructor. It does not own the form; the
// application does.
TRichEditWinVx* SharedRichEditWin = nullptr;

// The tool bar's pictures: a strip of 16 x 16 pictures side by side.
void LoadToolbarImages(TImageList* List) {
  HINSTANCE Module = FindResourceHInstance(FindClassHInstance(TRichEditWinVx::StaticClass()));
  // Without a list or without the resource the function returns before Clear, so pictures already
  // in the list stay.
  if (!List || !FindResource(Module, "RICHEDITTOOLBAR", "VXIMAGES")) return;
  TResourceStream Stream(Module, "RICHEDITTOOLBAR", "VXIMAGES");
  TPngImage Png;
  Png.LoadFromStream(&Stream);
  TBitmap* Strip = Png.Bitmap();
  List->Clear();
  // The pictures are square, so the strip's height gives both dimensions. The size must be set
  // before Add, which cuts the strip by it: a strip 160 wide and 16 high gives ten pictures.
  List->SetSize(Strip->Height(), Strip->Height());
  List->Add(Strip, nullptr);
}

}  // namespace

TRichEditWinVx::TRichEditWinVx(TComponent* AOwner) : TCustomDropDownFormVx(AOwner) {}

TRichEditWinVx::TRichEditWinVx(TComponent* AOwner, Integer Dummy) : TCustomDropDownFormVx(AOwner, Dummy) {}

TRichEditWinVx::~TRichEditWinVx() {
  // Other instances may be created through the public constructors; destroying one of those must
  // not clear the pointer to the shared form.
  if (SharedRichEditWin == this) SharedRichEditWin = nullptr;
}

// The base runs first, then the lookup fills the component pointers.
void TRichEditWinVx::AfterConstruction() {
  TCustomDropDownFormVx::AfterConstruction();
  FindComponents();
}

TCustomForm* TRichEditWinVx::GetGlobalRef() {
  // Owned by the application, but not its main form: closing the editor
  // must not end the program.
  if (!SharedRichEditWin) SharedRichEditWin = NewForm<TRichEditWinVx>(Application());
  return SharedRichEditWin;
}

TRichEditWinVx* RichEditWinVx() { return SharedRichEditWin; }

// Finds each component by its name in the form. A missing component, or one of another class,
// leaves a null pointer, which is why the methods test the pointers before use. Calling it again
// just repeats the lookup.
void TRichEditWinVx::FindComponents() {
  FEditor = dynamic_cast<TRichEdit*>(FindComponent("Editor"));
  FStandardToolBar = dynamic_cast<TToolBar*>(FindComponent("StandardToolBar"));
  FFontName = dynamic_cast<TComboBox*>(FindComponent("FontName"));
  FFontSize = dynamic_cast<TComboBox*>(FindComponent("FontSize"));
  FFontSizeOld = dynamic_cast<TEdit*>(FindComponent("FontSizeOld"));
  FRuler = dynamic_cast<TPanel*>(FindComponent("Ruler"));
  FFirstInd = dynamic_cast<TRulerMarkerVx*>(FindComponent("FirstInd"));
  FLeftInd = dynamic_cast<TRulerMarkerVx*>(FindComponent("LeftInd"));
  FRightInd = dynamic_cast<TRulerMarkerVx*>(FindComponent("RightInd"));
  FRulerLine = dynamic_cast<TBevel*>(FindComponent("RulerLine"));
  FStatusBar = dynamic_cast<TStatusBar*>(FindComponent("StatusBar"));
  FOKButton = dynamic_cast<TButton*>(FindComponent("OKButton"));
  FCancelButton = dynamic_cast<TButton*>(FindComponent("CancelButton"));
  FOpenDialog = dynamic_cast<TOpenDialog*>(FindComponent("OpenDialog"));
  FSaveDialog = dynamic_cast<TSaveDialog*>(FindComponent("SaveDialog"));
  FPrintDialog = dynamic_cast<TPrintDialog*>(FindComponent("PrintDialog"));
  FFontDialog1 = dynamic_cast<TFontDialog*>(FindComponent("FontDialog1"));
  FToolbarImages = dynamic_cast<TImageList*>(FindComponent("ToolbarImages"));
  FMainMenu = dynamic_cast<TMainMenu*>(FindComponent("MainMenu"));
}

// Tool buttons are not cached like the other components but looked up on each call; the result is
// null when there is no tool button of that name. The cast is there because FindComponent is
// called on a non-const form.
TToolButton* TRichEditWinVx::Button(const String& Name) const {
  return dynamic_cast<TToolButton*>(const_cast<TRichEditWinVx*>(this)->FindComponent(Name));
}

// Setting the focus to a control that cannot take it raises an exception in the VCL, so a hidden
// form or disabled editor is skipped silently.
void TRichEditWinVx::FocusEditor() {
  if (FEditor && Visible() && FEditor->CanFocus()) FEditor->SetFocus();
}

// The common gate of the formatting handlers. FUpdating is true while SelectionChange fills the
// tool bar; without that test, a change event caused by filling the font boxes would write back
// into the document.
bool TRichEditWinVx::CanFormat() const { return !FUpdating && FEditor && !FEditor->ReadOnly(); }

void TRichEditWinVx::FormCreate(TObject*) {
  // The handler does its own lookup, so it does not depend on AfterConstruction having done it
  // already.
  FindComponents();
  LoadToolbarImages(FToolbarImages);
  if (FFontName) {
    FFontName->Items()->Assign(Screen()->Fonts());
    FFontName->SetSorted(true);
  }
  if (FRuler) {
    String Ticks;
    // The ruler's scale is plain caption text: a hundred tab stops, each followed by a bar as the
    // tick.
    for (Integer I = 0; I < 100; ++I) Ticks += "\t|";
    FRuler->SetCaption(Ticks);
  }
  SelectionChange(this);
  if (FEditor) {
    FEditor->SelAttributes()->SetName(DefFontData().Name);
    // A font height is negative pixels and the size is positive points, hence the minus sign. A
    // height of -11 at 96 pixels per inch gives MulDiv(-11, 72, 96) = -8, so size 8.
    FEditor->SelAttributes()->SetSize(-MulDiv(DefFontData().Height, 72, Screen()->PixelsPerInch()));
  }
}

void TRichEditWinVx::FormShow(TObject*) {
  if (!FEditor) return;
  TTextAttributes* Def = FEditor->DefAttributes();
  // With text present the default attributes follow the font at the selection; an empty editor
  // gets the application's default font, with the same conversion as in FormCreate.
  if (!FEditor->Text().empty()) {
    Def->SetName(FEditor->SelAttributes()->Name());
    Def->SetSize(FEditor->SelAttributes()->Size());
  } else {
    Def->SetName(DefFontData().Name);
    Def->SetSize(-MulDiv(DefFontData().Height, 72, Screen()->PixelsPerInch()));
  }
  UpdateCursorPos();
  // Registers the form's window for dropped files; Dispatch receives the WM_DROPFILES message that
  // follows.
  DragAcceptFiles(Handle(), TRUE);
  // Brings the "Modified" panel in line with the editor's flag; the sender is not used.
  RichEditChange(nullptr);
  FocusEditor();
}

// Sets the rectangle in which the editor lays out its text, leaving a gutter at the left and
// right. The message needs an existing window, so nothing happens before the handle is allocated.
// FormPaint and FormResize apply it again each time.
void TRichEditWinVx::SetEditRect() {
  if (!FEditor || !FEditor->HandleAllocated()) return;
  TRect R(GutterWid, 0, FEditor->ClientWidth() - GutterWid, ClientHeight());
  FEditor->Perform(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&R));
}

void TRichEditWinVx::FormPaint(TObject*) { SetEditRect(); }

void TRichEditWinVx::FormResize(TObject* Sender) {
  SetEditRect();
  SelectionChange(Sender);
}

void TRichEditWinVx::SetInDynParams(TDynVarsVx* DynParams) {
  TCustomDropDownFormVx::SetInDynParams(DynParams);
  // An empty or null bag leaves the editor's present content alone.
  if (DynParams && DynParams->Count() > 0 && FEditor) SetRichEditTextAsRtfText(FEditor, DynParams->Items(0)->AsString());
}

void TRichEditWinVx::GetOutDynParams(TDynVarsVx*& DynParams) {
  TCustomDropDownFormVx::GetOutDynParams(DynParams);
  if (DynParams && DynParams->Count() > 0 && FEditor) DynParams->Items(0)->SetAsString(GetRichEditTextAsRtfText(FEditor));
}

// The number of parameters selects the passing mode: none means by field names, one a single field
// value, more than one the values of a record. In the last two cases the first parameter holds the
// text.
void TRichEditWinVx::CustomDropDownFormVxInitForm(TCustomDropDownFormVx*, TDynVarsVx* DynParams) {
  const Integer Count = DynParams ? DynParams->Count() : 0;
  if (Count == 0) {
    FPassParams = pspByFieldNamesVx;
  } else {
    FPassParams = Count == 1 ? pspFieldValueVx : pspRecordValuesVx;
    if (FEditor) SetRichEditTextAsRtfText(FEditor, DynParams->Items(0)->AsString());
  }
  // A read-only form disables OK as well as editing, leaving Cancel as the enabled way out.
  if (FOKButton) FOKButton->SetEnabled(!ReadOnly());
  if (FEditor) FEditor->SetReadOnly(ReadOnly());
}

void TRichEditWinVx::CustomDropDownFormVxReturnParams(TCustomDropDownFormVx*, TDynVarsVx* DynParams) {
  if (!DynParams || DynParams->Count() == 0 || !FEditor) return;
  DynParams->Items(0)->SetAsString(GetRichEditTextAsRtfText(FEditor));
}

// Brings markers, buttons and font boxes in line with the selection. It reads from the editor and
// writes only to the controls; the formatting handlers go the other way.
void TRichEditWinVx::SelectionChange(TObject*) {
  if (!FEditor) return;
  FUpdating = true;
  // Clears the flag on every way out, an exception included; a flag left set would turn off all
  // handlers that go through CanFormat.
  TScopeGuard Restore([&] { FUpdating = false; });
  TParaAttributes* Para = FEditor->Paragraph();
  const Integer First = Para->FirstIndent(), LeftI = Para->LeftIndent(), RightI = Para->RightIndent();
  // Converts points to pixels: an indent of 30 gives trunc(40) + 2 = 42. FirstIndMouseUp reverses
  // this: with a drag offset of 5, (42 + 5 - 6) / RulerAdj is 30.75, cut to 30. The constants here
  // and there must be changed together.
  if (FFirstInd) FFirstInd->SetLeft(Integer(std::trunc(First * RulerAdj)) + 2);
  // The left indent is counted from the first-line indent, so the marker stands at the sum of
  // both.
  if (FLeftInd) FLeftInd->SetLeft(Integer(std::trunc((LeftI + First) * RulerAdj)) + 2);
  // Measured from the ruler's right edge: an indent of 30 puts the marker trunc(36 * 4 / 3) + 6 =
  // 54 pixels before it. RightIndMouseUp turns that back with (54 + 5 - 2) / RulerAdj = 42.75, cut
  // to 42, less 12, which is 30.
  if (FRightInd && FRuler)
    FRightInd->SetLeft(FRuler->ClientWidth() - Integer(std::trunc((RightI + GutterWid) * RulerAdj)) - MarkerOfs);
  const TFontStyles Style = FEditor->SelAttributes()->Style();
  const std::pair<const char*, bool> Downs[] = {
      {"BoldButton", Style.Contains(fsBold)},
      {"ItalicButton", Style.Contains(fsItalic)},
      {"UnderlineButton", Style.Contains(fsUnderline)},
      {"BulletsButton", Para->Numbering() == nsBullet},
      {"LeftAlign", Para->Alignment() == taLeftJustify},
      {"RightAlign", Para->Alignment() == taRightJustify},
      {"CenterAlign", Para->Alignment() == taCenter},
  };
  // A check button in a group is only ever pressed here, not released, since pressing one button
  // of a group releases its neighbours. Buttons outside a group are set both ways.
  for (const auto& [Name, Down] : Downs)
    if (TToolButton* B = Button(Name))
      if (Down || B->Style() != tbsCheck || !B->Grouped()) B->SetDown(Down);
  if (FFontSize) FFontSize->SetText(IntToStr(FEditor->SelAttributes()->Size()));
  if (FFontName) FFontName->SetText(FEditor->SelAttributes()->Name());
  UpdateCursorPos();
}

void TRichEditWinVx::UpdateCursorPos() {
  if (!FEditor) return;
  const Integer SelStart = FEditor->SelStart();
  const Integer Line = Integer(FEditor->Perform(EM_EXLINEFROMCHAR, 0, LPARAM(SelStart)));
  const Integer Col = SelStart - Integer(FEditor->Perform(EM_LINEINDEX, WPARAM(Line), 0));
  if (FStatusBar && FStatusBar->Panels()->Count() > 1)
    FStatusBar->Panels()->Items(1)->SetText(Format(SColRowInfo, {Line + 1, Col + 1}));
  // Without a selection there is nothing to cut or copy, so both the buttons and the menu items
  // are disabled.
  const bool HasSel = FEditor->SelLength() > 0;
  for (const char* Name : {"CopyButton", "CutButton"})
    if (TToolButton* B = Button(Name)) B->SetEnabled(HasSel);
  for (const char* Name : {"EditCopyItem", "EditCutItem"})
    if (auto* M = dynamic_cast<TMenuItem*>(FindComponent(Name))) M->SetEnabled(HasSel);
}

// Changes only the status text. The editor's own flag is separate, so callers that clear the state
// set both.
void TRichEditWinVx::SetModified(bool Value) {
  if (FStatusBar && FStatusBar->Panels()->Count() > 2)
    FStatusBar->Panels()->Items(2)->SetText(Value ? String(SModified) : String());
}

void TRichEditWinVx::RichEditChange(TObject*) {
  if (FEditor) SetModified(FEditor->Modified());
}

void TRichEditWinVx::EditorKeyDown(TObject*, Word& Key, TShiftState) {
  // Escape closes the form without setting a modal result, unlike the Cancel button.
  if (Key == 27) Close();
}

// ---------------------------------------------------------------- formatting

void TRichEditWinVx::SetStyle(TToolButton* Button, TFontStyle Style) {
  if (!CanFormat() || !Button) return;
  // Starts from the present style set and changes one member, so turning bold on keeps italic. The
  // button's Down state is taken as the wanted state, not toggled here.
  TFontStyles S = FEditor->SelAttributes()->Style();
  if (Button->Down())
    S.Include(Style);
  else
    S.Exclude(Style);
  FEditor->SelAttributes()->SetStyle(S);
}

void TRichEditWinVx::BoldButtonClick(TObject*) { SetStyle(Button("BoldButton"), fsBold); }

void TRichEditWinVx::ItalicButtonClick(TObject*) { SetStyle(Button("ItalicButton"), fsItalic); }

void TRichEditWinVx::UnderlineButtonClick(TObject*) { SetStyle(Button("UnderlineButton"), fsUnderline); }

void TRichEditWinVx::AlignButtonClick(TObject* Sender) {
  auto* C = dynamic_cast<TComponent*>(Sender);
  if (!CanFormat() || !C) return;
  // Tags: 0 left, 1 right, 2 centre.
  const Integer Tag = C->Tag();
  // One handler serves all three buttons. A tag other than 1 or 2 means left.
  FEditor->Paragraph()->SetAlignment(Tag == 1 ? taRightJustify : Tag == 2 ? taCenter : taLeftJustify);
}

void TRichEditWinVx::BulletsButtonClick(TObject*) {
  TToolButton* B = Button("BulletsButton");
  if (!CanFormat() || !B) return;
  FEditor->Paragraph()->SetNumbering(B->Down() ? nsBullet : nsNone);
}

void TRichEditWinVx::FontNameChange(TObject*) {
  if (!CanFormat() || !FFontName) return;
  // A chosen list entry takes precedence over the text in the box; typed text is used when no
  // entry is selected. An empty name changes nothing.
  const Integer I = FFontName->ItemIndex();
  const String Name = I >= 0 ? FFontName->Items()->Strings(I) : FFontName->Text();
  if (!Name.empty()) FEditor->SelAttributes()->SetName(Name);
}

void TRichEditWinVx::SetSelSize() {
  if (!CanFormat() || !FFontSize) return;
  // StrToInt raises the conversion error before anything changes.
  FEditor->SelAttributes()->SetSize(StrToInt(FFontSize->Text()));
}

void TRichEditWinVx::FontSizeChange(TObject*) { SetSelSize(); }

void TRichEditWinVx::FontSizeOldChange(TObject*) { SetSelSize(); }

void TRichEditWinVx::SelectFont(TObject*) {
  if (!FFontDialog1 || !FEditor) return;
  // Held while the font dialog is open, and the guard resets it even when the dialog raises an
  // exception.
  SetKeepFormVisible(true);
  TScopeGuard Restore([&] { SetKeepFormVisible(false); });
  FFontDialog1->Font()->Assign(FEditor->SelAttributes());
  // The dialog also opens for a read-only editor, but its result is then dropped.
  if (FFontDialog1->Execute() && !FEditor->ReadOnly()) FEditor->SelAttributes()->Assign(FFontDialog1->Font());
  // Applying the font bypasses the tool bar, so the font boxes and style buttons are refreshed
  // afterwards.
  SelectionChange(this);
  FocusEditor();
}

// ---------------------------------------------------------------- ruler

void TRichEditWinVx::MoveMarker(TControl* Marker, Integer X) { Marker->SetLeft(Marker->Left() + X - FDragOfs); }

void TRichEditWinVx::RulerItemMouseDown(TObject* Sender, TMouseButton, TShiftState, Integer X, Integer) {
  auto* Marker = dynamic_cast<TControl*>(Sender);
  if (!Marker) return;
  // Must be set before MoveMarker, which subtracts it. It keeps its value after the drag, because
  // the mouse-up handlers need it to turn the marker's position back into an indent.
  FDragOfs = Marker->Width() / 2;
  MoveMarker(Marker, X);
  FDragging = true;
}

void TRichEditWinVx::RulerItemMouseMove(TObject* Sender, TShiftState, Integer X, Integer) {
  auto* Marker = dynamic_cast<TControl*>(Sender);
  // Moves the marker alone; the paragraph is changed only when the button is released.
  if (FDragging && Marker) MoveMarker(Marker, X);
}

// The new first-line indent also shifts the origin of the left indent. Going on through
// LeftIndMouseUp recomputes that one from its unmoved marker: with the marker at 30 points and the
// first indent going from 0 to 10, the left indent becomes 20. That call also refreshes the ruler.
void TRichEditWinVx::FirstIndMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FDragging = false;
  if (FEditor && FFirstInd)
    FEditor->Paragraph()->SetFirstIndent(Integer(std::trunc((FFirstInd->Left() + FDragOfs - GutterWid) / RulerAdj)));
  LeftIndMouseUp(Sender, Button, Shift, X, Y);
}

void TRichEditWinVx::LeftIndMouseUp(TObject* Sender, TMouseButton, TShiftState, Integer, Integer) {
  FDragging = false;
  // The marker's position gives the distance from the margin; the first-line indent is subtracted
  // because the paragraph stores the difference.
  if (FEditor && FLeftInd)
    FEditor->Paragraph()->SetLeftIndent(Integer(std::trunc((FLeftInd->Left() + FDragOfs - GutterWid) / RulerAdj)) -
                                        FEditor->Paragraph()->FirstIndent());
  // Puts the markers where the paragraph's indents now are, so rounding or a value the control did
  // not take shows on the ruler.
  SelectionChange(Sender);
}

void TRichEditWinVx::RightIndMouseUp(TObject* Sender, TMouseButton, TShiftState, Integer, Integer) {
  FDragging = false;
  if (FEditor && FRightInd && FRuler)
    FEditor->Paragraph()->SetRightIndent(
        Integer(std::trunc((FRuler->ClientWidth() + FDragOfs - FRightInd->Left() - 2) / RulerAdj)) - 2 * GutterWid);
  SelectionChange(Sender);
}

void TRichEditWinVx::RulerResize(TObject*) {
  // Gives the line the same margin at both ends: in a ruler 400 wide with the line starting at 4,
  // it becomes 392 wide.
  if (FRulerLine && FRuler) FRulerLine->SetWidth(FRuler->ClientWidth() - 2 * FRulerLine->Left());
}

// ---------------------------------------------------------------- files, clipboard, closing

void TRichEditWinVx::PerformFileOpen(const String& AFileName) {
  FEditor->Lines()->LoadFromFile(AFileName);
  FocusEditor();
  FEditor->SetModified(false);
  SetModified(false);
}

void TRichEditWinVx::FileOpen(TObject*) {
  if (!FOpenDialog || !FEditor || !FOpenDialog->Execute()) return;
  PerformFileOpen(FOpenDialog->FileName());
  // Follows the dialog's read-only choice, and only after the file has been loaded.
  FEditor->SetReadOnly(FOpenDialog->Options().Contains(ofReadOnly));
}

// There is no remembered file name, so each save asks for one.
void TRichEditWinVx::FileSave(TObject* Sender) { FileSaveAs(Sender); }

void TRichEditWinVx::FileSaveAs(TObject*) {
  if (!FSaveDialog || !FEditor || !FSaveDialog->Execute()) return;
  String Name = FSaveDialog->FileName();
  // The length is tested first because size() - 4 would wrap around for a shorter name.
  // "NOTES.RTF" stays as it is, "notes" becomes "notes.rtf" and "notes.txt" becomes
  // "notes.txt.rtf".
  if (Name.size() < 4 || UpperCase(Name.substr(Name.size() - 4)) != ".RTF") Name += ".rtf";
  // The question comes after the extension has been added, so it concerns the file that will
  // really be written. The name is read as UTF-8. No and Cancel both end the save.
  if (std::filesystem::exists(std::filesystem::u8path(Name)) &&
      MessageDlg(Format(SOverWrite, {Name}), mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0) != mrYes)
    return;
  FEditor->Lines()->SaveToFile(Name);
  // Reached only when the file has been written; if saving raises, the text still counts as
  // modified.
  FEditor->SetModified(false);
  SetModified(false);
}

void TRichEditWinVx::FilePrint(TObject*) {
  if (FPrintDialog && FEditor && FPrintDialog->Execute()) FEditor->Print(FFileName);
}

void TRichEditWinVx::FileExit(TObject*) { Close(); }

void TRichEditWinVx::EditCut(TObject*) {
  if (FEditor) FEditor->CutToClipboard();
}

void TRichEditWinVx::EditCopy(TObject*) {
  if (FEditor) FEditor->CopyToClipboard();
}

void TRichEditWinVx::EditPaste(TObject*) {
  if (FEditor) FEditor->PasteFromClipboard();
}

void TRichEditWinVx::EditUndo(TObject*) {
  if (FEditor && FEditor->HandleAllocated()) SendMessage(FEditor->Handle(), EM_UNDO, 0, 0);
}

void TRichEditWinVx::OKButtonClick(TObject*) {
  // A modal form ends by its modal result alone; a dropped-down form has no modal loop and must be
  // closed explicitly. CancelButtonClick works the same way.
  SetModalResult(mrOk);
  if (DropDownMode()) Close();
}

void TRichEditWinVx::CancelButtonClick(TObject*) {
  SetModalResult(mrCancel);
  if (DropDownMode()) Close();
}

void TRichEditWinVx::Dispatch(TMessage& Message) {
  // Every other message goes to the base unchanged; dropped files are handled here completely and
  // not passed on.
  if (Message.Msg != WM_DROPFILES) {
    TCustomDropDownFormVx::Dispatch(Message);
    return;
  }
  const HDROP Drop = reinterpret_cast<HDROP>(Message.WParam);
  // The handle goes back in every case; the name is taken whole.
  struct TFinish {
    HDROP H;
    ~TFinish() { DragFinish(H); }
  } Finish{Drop};
  // The index 0xFFFFFFFF asks for the number of files. The early return still releases the drop
  // handle through Finish, as does an exception from loading.
  if (DragQueryFile(Drop, 0xFFFFFFFF, nullptr, 0) == 0 || !FEditor) return;
  // With a null buffer the call returns the length without the terminating zero. The second call
  // is given one more, as it counts the zero: a name of 8 characters needs a buffer size of 9.
  String Name(DragQueryFile(Drop, 0, nullptr, 0), '\0');
  DragQueryFile(Drop, 0, Name.data(), UINT(Name.size() + 1));
  PerformFileOpen(Name);
  Message.Result = 0;
}

// ---------------------------------------------------------------- unit

namespace {

// Counts the starts, so that only the first one registers and only the last matching finish
// unregisters. It has a constant initial value and is therefore ready before any constructor at
// program start runs.
Integer RichEditFormsVxStartCount = 0;

struct TRichEditFormsVxUnit {
  TRichEditFormsVxUnit() { RichEditFormsVxInitialization(); }
  ~TRichEditFormsVxUnit() { RichEditFormsVxFinalization(); }
};
// Ties registration to the program's life: its constructor makes the first start, its destructor
// the matching finish.
const TRichEditFormsVxUnit RichEditFormsVxUnit;

}  // namespace

void RichEditFormsVxInitialization() {
  // After two starts the count is 2; one finish brings it to 1 and the classes stay registered
  // until the second.
  if (RichEditFormsVxStartCount++ > 0) return;
  DropDownFormVxInitialization();
  // Registered only if the name is not yet known. The finalization does not take this class out
  // again.
  if (!GetClass("TImageList")) RegisterClass(TImageList::StaticClass());
  // Both classes must be known by name before a form resource that mentions them can be loaded.
  RegisterClass(TRulerMarkerVx::StaticClass());
  RegisterClass(TRichEditWinVx::StaticClass());
  // Hands over the function that supplies the shared instance; no form is created at this point.
  RegisterDropDownFormClassVx(TRichEditWinVx::StaticClass(), &TRichEditWinVx::GetGlobalRef);
}

void RichEditFormsVxFinalization() {
  // A finish without a start is ignored, so the count cannot become negative. The steps then run
  // in the reverse order of the initialization, with the drop-down unit last.
  if (RichEditFormsVxStartCount == 0 || --RichEditFormsVxStartCount > 0) return;
  UnregisterDropDownFormClassVx(TRichEditWinVx::StaticClass());
  UnRegisterClass(TRichEditWinVx::StaticClass());
  UnRegisterClass(TRulerMarkerVx::StaticClass());
  DropDownFormVxFinalization();
}

}  // namespace vx
