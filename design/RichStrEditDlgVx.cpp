// The rich-text property editor dialog and the three editors that open it.

#include "design/RichStrEditDlgVx.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "dbctrls/DBCtrlsVx.h"
#include "design/DesignFormPartsVx.h"
#include "design/VexorReg.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/ShellApi.h"
#include "toolctrls/RichEditFormsVx.h"

namespace vx {

// Builds a modal rich-text window in code and opens it for a TStrings property, a string property
// and a component verb. The constructor makes the tool bar, ruler, status bar, editor and menu.
// From then on SelectionChange copies the attributes at the caret into those controls, while the
// controls' handlers write the user's choices back to the selection. FUpdating marks the time when
// the first direction is running. Callers load the text before ShowModal, because DoShow looks at
// the content, and take the result back only when the window answers mrOk. A static object at the
// end registers the three editors.
VX_IMPLEMENT_CLASS(TRichStrEditDlgVx)
VX_IMPLEMENT_CLASS(TRichEditStringsVx)
VX_IMPLEMENT_CLASS(TRichEditStringPropertyVx)
VX_IMPLEMENT_CLASS(TDBRichEditVxEditor)

namespace {

const char* const FileFilter = "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT";

}  // namespace

// ---------------------------------------------------------------------------
// Layout

TRichStrEditDlgVx::TRichStrEditDlgVx(TComponent* AOwner) : TForm(AOwner, 0) {
  SetCaption("Rich Editor");
  SetClientWidth(722);
  SetClientHeight(403);
  SetPosition(poScreenCenter);
  SetKeyPreview(true);
  BuildToolBar();
  BuildRuler();
  FBottom = AddDesignPart<TPanel>(this, "BottomPanel", 0, 0, 722, 36);
  FBottom->SetAlign(alBottom);
  FBottom->SetBevelOuter(bvNone);
  FBottom->SetCaption("");
  TButton* Ok = AddDesignButton(FBottom, "OKButton", "&OK", 556, 6, mrOk);
  Ok->SetDefault(true);
  TButton* Cancel = AddDesignButton(FBottom, "CancelButton", "Cancel", 638, 6, mrCancel);
  Cancel->SetCancel(true);
  FStatusBar = AddDesignPart<TStatusBar>(this, "StatusBar", 0, 0, 722, 19);
  FStatusBar->SetAlign(alBottom);
  // Panel 0 takes the line and column from UpdateCursorPos and panel 1 the "Modified" mark from
  // RichEditChange. Both address the panels by index, so the order here matters.
  for (auto [Width, Align] : {std::pair{120, taLeftJustify}, {60, taCenter}, {50, taLeftJustify}}) {
    TStatusPanel* P = FStatusBar->Panels()->Add();
    P->SetWidth(Width);
    P->SetAlignment(Align);
  }
  FEditor = AddDesignPart<TDBRichEditVx>(this, "Editor", 0, 0, 722, 300);
  FEditor->SetAlign(alClient);
  FEditor->Font()->SetName("Courier New");
  FEditor->SetScrollBars(ssBoth);
  FEditor->SetWantTabs(true);
  // The selection stays visible while the focus is in the font name or size box, so the user still
  // sees which text a change there will affect.
  FEditor->SetHideSelection(false);
  FEditor->SetOnSelectionChange([this](TObject* S) { SelectionChange(S); });
  FEditor->SetOnChange([this](TObject*) { RichEditChange(); });
  // Close ends the modal loop with a result other than mrOk, so the callers drop the edits, as
  // they do for the Cancel button.
  FEditor->SetOnKeyDown([this](TObject*, Word& Key, TShiftState) {
    if (Key == VK_ESCAPE) Close();
  });
  SetActiveControl(FEditor);
  BuildMenu();
  FOpenDialog = new TOpenDialog(this);
  FSaveDialog = new TSaveDialog(this);
  // An initializer list needs one element type, hence the cast of the save dialog to its base
  // class. Both dialogs then share one filter list.
  for (TOpenDialog* D : {FOpenDialog, static_cast<TOpenDialog*>(FSaveDialog)}) D->SetFilter(FileFilter);
  FPrintDialog = new TPrintDialog(this);
  FFontDialog = new TFontDialog(this);

  // Creation: the screen's fonts, the ruler's ticks, the selection shown
  // and the system's default font for typing.
  FFontName->Items()->Assign(Screen()->Fonts());
  FFontName->SetSorted(true);
  // One hundred tab-and-bar pairs make the ruler's scale: the caption is left-aligned text and its
  // tab stops space the ticks.
  String Ticks;
  for (Integer I = 0; I < 100; ++I) Ticks += "\t|";
  FRuler->SetCaption(Ticks);
  // This must come after BuildToolBar, BuildRuler, BuildMenu and the making of the status bar and
  // editor. SelectionChange writes to the markers, the font boxes and the panels, and through
  // UpdateCursorPos to the Cut and Copy menu items, without testing those pointers.
  SelectionChange(this);
  FEditor->SelAttributes()->SetName(DefFontData().Name);
  // A negative font height counts pixels, a size counts points of 1/72 inch. At 96 pixels per inch
  // a height of -12 gives MulDiv(-12, 72, 96) = -9, and the minus sign turns that into size 9.
  FEditor->SelAttributes()->SetSize(-MulDiv(DefFontData().Height, 72, Screen()->PixelsPerInch()));
}

TRichStrEditDlgVx::~TRichStrEditDlgVx() = default;

// The name matters beyond display: SelectionChange and UpdateCursorPos find buttons again through
// ToolButton(Name), so renaming one here silently stops its state from being updated there. The
// form owns the button, the tool bar is only its parent.
TToolButton* TRichStrEditDlgVx::AddButton(const String& Name, const String& Caption, const String& Hint,
                                          TNotifyEvent OnClick) {
  auto* B = new TToolButton(this);
  B->SetName(Name);
  B->SetCaption(Caption);
  B->SetHint(Hint);
  B->SetOnClick(std::move(OnClick));
  B->SetParent(FToolBar);
  return B;
}

void TRichStrEditDlgVx::AddSpacer(bool Divider) {
  auto* B = new TToolButton(this);
  B->SetStyle(Divider ? tbsDivider : tbsSeparator);
  B->SetWidth(8);
  B->SetParent(FToolBar);
}

void TRichStrEditDlgVx::BuildToolBar() {
  FToolBar = AddDesignPart<TToolBar>(this, "StandardToolBar", 0, 0, 722, 24);
  FToolBar->SetAlign(alTop);
  FToolBar->SetAutoSize(true);
  FToolBar->SetShowHint(true);
  AddButton("OpenButton", "&Open...", "Open an existing file", [this](TObject* S) { FileOpen(S); });
  AddButton("SaveButton", "&Save", "Save current file", [this](TObject* S) { FileSave(S); });
  AddButton("PrintButton", "&Print", "Print current file", [this](TObject* S) { FilePrint(S); });
  AddSpacer(true);
  AddButton("CutButton", "Cu&t", "Delete selected item", [this](TObject* S) { EditCut(S); });
  AddButton("CopyButton", "&Copy", "Copy selected item to clipboard", [this](TObject* S) { EditCopy(S); });
  AddButton("PasteButton", "&Paste", "Paste contents of clipboard", [this](TObject* S) { EditPaste(S); });
  AddButton("UndoButton", "&Undo", "Undo the last action", [this](TObject* S) { EditUndo(S); });
  AddSpacer(false);
  FFontName = AddDesignPart<TComboBox>(FToolBar, "FontName", 0, 0, 140, 22);
  FFontName->SetHint("Font Name|Select font name");
  FFontName->SetDropDownCount(10);
  // A choice from the list is taken by index, a typed name from the text when no item is selected.
  // An empty name is ignored, so clearing the box leaves the selection's font alone.
  FFontName->SetOnChange([this](TObject*) {
    if (!CanFormat()) return;
    const Integer I = FFontName->ItemIndex();
    const String Name = I >= 0 ? FFontName->Items()->Strings(I) : FFontName->Text();
    if (!Name.empty()) FEditor->SelAttributes()->SetName(Name);
  });
  AddSpacer(false);
  FFontSize = AddDesignPart<TEdit>(FToolBar, "FontSize", 0, 0, 36, 22);
  FFontSize->SetHint("Font Size|Select font size");
  FFontSize->SetText("0");
  FFontSize->SetOnChange([this](TObject*) {
    // A text that is no whole number raises before the size changes.
    if (CanFormat()) FEditor->SelAttributes()->SetSize(StrToInt(FFontSize->Text()));
  });
  FUpDown = AddDesignPart<TUpDown>(FToolBar, "UpDown1", 0, 0, 15, 22);
  // The arrows change the number in the associated edit, so a click on them reaches the selection
  // through the edit's OnChange above.
  FUpDown->SetAssociate(FFontSize);
  AddSpacer(false);
  // These buttons are made without a handler, because the handler has to capture the button
  // AddButton returns. The init-capture S = Style copies the value, as a structured binding cannot
  // be captured by name in C++17.
  for (auto [Name, Hint, Style] : {std::tuple{"BoldButton", "Bold", fsBold}, {"ItalicButton", "Italic", fsItalic},
                                   {"UnderlineButton", "Underline", fsUnderline}}) {
    TToolButton* B = AddButton(Name, "", Hint, nullptr);
    B->SetStyle(tbsCheck);
    B->SetOnClick([this, B, S = Style](TObject*) { SetStyle(B, S); });
  }
  AddSpacer(true);
  // The Tag stands for the alignment the handler picks: 1 is right, 2 is center and anything else
  // is left. CenterAlign carries 2 and so sets taCenter. Being grouped check buttons, the three
  // release one another.
  for (auto [Name, Hint, Tag] : {std::tuple{"LeftAlign", "Align Left", 0}, {"CenterAlign", "Center", 2},
                                 {"RightAlign", "Align Right", 1}}) {
    TToolButton* B = AddButton(Name, "", Hint, nullptr);
    B->SetStyle(tbsCheck);
    B->SetGrouped(true);
    B->SetTag(Tag);
    B->SetOnClick([this, T = Tag](TObject*) {
      if (CanFormat()) FEditor->Paragraph()->SetAlignment(T == 1 ? taRightJustify : T == 2 ? taCenter : taLeftJustify);
    });
  }
  AddSpacer(true);
  TToolButton* Bullets = AddButton("BulletsButton", "", "Bullets|Enter bullet mode", nullptr);
  Bullets->SetStyle(tbsCheck);
  // A check button has already changed its Down state when OnClick runs, so Down() here is the
  // state the user just asked for, not the previous one.
  Bullets->SetOnClick([this, Bullets](TObject*) {
    if (CanFormat()) FEditor->Paragraph()->SetNumbering(Bullets->Down() ? nsBullet : nsNone);
  });
  AddSpacer(false);
  AddButton("FontButton", "", "", [this](TObject* S) { SelectFont(S); });
}

void TRichStrEditDlgVx::BuildRuler() {
  FRuler = AddDesignPart<TPanel>(this, "Ruler", 0, 24, 722, 26);
  FRuler->SetAlign(alTop);
  FRuler->Font()->SetName("Arial");
  FRuler->SetAlignment(taLeftJustify);
  // Keeps the same gap at both ends of the line. With a client width of 722 and Left at 2, the
  // width becomes 722 - 4 = 718, the one the line is created with.
  FRuler->SetOnResize([this](TObject*) { FRulerLine->SetWidth(FRuler->ClientWidth() - 2 * FRulerLine->Left()); });
  FRulerLine = AddDesignPart<TBevel>(FRuler, "RulerLine", 2, 12, 718, 2);
  FRulerLine->SetShape(bsTopLine);
  // Makes one draggable marker. The three share the mouse-down and mouse-move handling and differ
  // in the member function called on release, which turns the marker's position into a paragraph
  // indent.
  auto Marker = [this](const String& Name, TRulerMarkerKindVx Kind, Integer Top, void (TRichStrEditDlgVx::*Drop)()) {
    auto* M = AddDesignPart<TRulerMarkerVx>(FRuler, Name, 2, Top, 10, 11);
    M->SetKind(Kind);
    M->SetOnMouseDown([this](TObject* S, TMouseButton, TShiftState, Integer X, Integer) { MarkerMouseDown(S, X); });
    M->SetOnMouseMove([this](TObject* S, TShiftState, Integer X, Integer) { MarkerMouseMove(S, X); });
    M->SetOnMouseUp([this, Drop](TObject*, TMouseButton, TShiftState, Integer, Integer) { (this->*Drop)(); });
    return M;
  };
  FFirstInd = Marker("FirstInd", rmkFirstIndentVx, 2, &TRichStrEditDlgVx::DropFirstInd);
  FLeftInd = Marker("LeftInd", rmkLeftIndentVx, 14, &TRichStrEditDlgVx::DropLeftInd);
  FRightInd = Marker("RightInd", rmkRightIndentVx, 14, &TRichStrEditDlgVx::DropRightInd);
}

void TRichStrEditDlgVx::BuildMenu() {
  FMainMenu = new TMainMenu(this);
  // A null OnClick leaves the item without a handler, which is what the top-level File and Edit
  // headings need.
  auto Add = [this](TMenuItem* Parent, const String& Name, const String& Caption, const String& Hint, TShortCut Key,
                    TNotifyEvent OnClick) {
    auto* I = new TMenuItem(this);
    I->SetName(Name);
    I->SetCaption(Caption);
    I->SetHint(Hint);
    I->SetShortCut(Key);
    if (OnClick) I->SetOnClick(std::move(OnClick));
    Parent->Add(I);
    return I;
  };
  TMenuItem* File = Add(FMainMenu->Items(), "FileMenu", "&File", "", 0, nullptr);
  Add(File, "FileNewItem", "&New", "Create a new file", ShortCut('N', {ssCtrl}), nullptr);
  Add(File, "FileOpenItem", "&Open...", "Open an existing file", ShortCut('O', {ssCtrl}),
      [this](TObject* S) { FileOpen(S); });
  Add(File, "FileSaveItem", "&Save", "Save current file", ShortCut('S', {ssCtrl}), [this](TObject* S) { FileSave(S); });
  Add(File, "FileSaveAsItem", "Save &As...", "Save current file under a new name", 0,
      [this](TObject* S) { FileSaveAs(S); });
  Add(File, "FilePrintItem", "&Print", "Print current file", ShortCut('P', {ssCtrl}),
      [this](TObject* S) { FilePrint(S); });
  Add(File, "FileExitItem", "E&xit", "Exit this application", ShortCut('X', {ssAlt}),
      [this](TObject* S) { FileExit(S); });
  TMenuItem* Edit = Add(FMainMenu->Items(), "EditMenu", "&Edit", "", 0, nullptr);
  Add(Edit, "EditUndoItem", "&Undo", "Undo the last action", ShortCut('Z', {ssCtrl}),
      [this](TObject* S) { EditUndo(S); });
  // The Cut and Copy items are kept in fields because UpdateCursorPos enables them only while
  // something is selected.
  FCutItem = Add(Edit, "EditCutItem", "Cu&t", "Delete selected item", ShortCut('X', {ssCtrl}),
                 [this](TObject* S) { EditCut(S); });
  FCopyItem = Add(Edit, "EditCopyItem", "&Copy", "Copy selected item to clipboard", ShortCut('C', {ssCtrl}),
                  [this](TObject* S) { EditCopy(S); });
  Add(Edit, "EditPasteItem", "&Paste", "Paste contents of clipboard", ShortCut('V', {ssCtrl}),
      [this](TObject* S) { EditPaste(S); });
  Add(Edit, "EditFontItem", "&Font...", "", 0, [this](TObject* S) { SelectFont(S); });
  SetMenu(FMainMenu);
}

// Answers nullptr for an unknown name or a component that is not a tool button, and callers test
// for that. The const_cast is there only to call FindComponent from a const method.
TToolButton* TRichStrEditDlgVx::ToolButton(const String& Name) const {
  return dynamic_cast<TToolButton*>(const_cast<TRichStrEditDlgVx*>(this)->FindComponent(Name));
}

// ---------------------------------------------------------------------------
// Showing the selection

void TRichStrEditDlgVx::SelectionChange(TObject*) {
  // The flag is true while the controls are being filled from the selection, since setting the
  // font boxes' text can run their OnChange handlers. The guard clears it on an exception as well,
  // so it cannot stay set.
  FUpdating = true;
  TScopeGuard Restore([&] { FUpdating = false; });
  TParaAttributes* Para = FEditor->Paragraph();
  const Integer First = Para->FirstIndent(), LeftI = Para->LeftIndent(), RightI = Para->RightIndent();
  // LeftIndent is relative to the first line's indent, so the left marker stands at the sum of
  // both. With both indents 0 the two markers stand at 2, where BuildRuler put them. The right
  // marker is measured back from the ruler's right edge and therefore depends on its current
  // width.
  FFirstInd->SetLeft(Integer(std::trunc(First * RulerAdj)) + 2);
  FLeftInd->SetLeft(Integer(std::trunc((LeftI + First) * RulerAdj)) + 2);
  FRightInd->SetLeft(FRuler->ClientWidth() - Integer(std::trunc((RightI + GutterWid) * RulerAdj)) - GutterWid);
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
  // A grouped button is only ever pressed here, never released: pressing the right one makes the
  // group release the others. Ungrouped buttons such as Bold are set both ways.
  for (const auto& [Name, Down] : Downs)
    if (TToolButton* B = ToolButton(Name))
      if (Down || !B->Grouped()) B->SetDown(Down);
  FFontSize->SetText(IntToStr(FEditor->SelAttributes()->Size()));
  FFontName->SetText(FEditor->SelAttributes()->Name());
  UpdateCursorPos();
}

void TRichStrEditDlgVx::UpdateCursorPos() {
  const Integer SelStart = FEditor->SelStart();
  const Integer Line = Integer(FEditor->Perform(EM_EXLINEFROMCHAR, 0, LPARAM(SelStart)));
  const Integer Col = SelStart - Integer(FEditor->Perform(EM_LINEINDEX, WPARAM(Line), 0));
  FStatusBar->Panels()->Items(0)->SetText(Format("Line: %3d   Col: %3d", {Line + 1, Col + 1}));
  const bool HasSel = FEditor->SelLength() > 0;
  for (const char* Name : {"CopyButton", "CutButton"})
    if (TToolButton* B = ToolButton(Name)) B->SetEnabled(HasSel);
  FCopyItem->SetEnabled(HasSel);
  FCutItem->SetEnabled(HasSel);
}

void TRichStrEditDlgVx::RichEditChange() {
  // Runs as the editor's OnChange, and is also called directly after SetModified(false), when the
  // mark has to go although the text did not change.
  FStatusBar->Panels()->Items(1)->SetText(FEditor->Modified() ? "Modified" : "");
}

void TRichStrEditDlgVx::DoShow() {
  TForm::DoShow();
  if (!FEditor->Text().empty()) {
    // The tool bar shows the attributes of the first character.
    FEditor->SetSelStart(0);
    FEditor->SetSelLength(1);
    FEditor->SetSelLength(0);
  } else {
    // An empty text has no first character to take attributes from, so typing starts in the
    // system's default font, with the same height-to-points conversion as in the constructor.
    FEditor->DefAttributes()->SetName(DefFontData().Name);
    FEditor->DefAttributes()->SetSize(-MulDiv(DefFontData().Height, 72, Screen()->PixelsPerInch()));
  }
  UpdateCursorPos();
  // Registers the window for dropped files, which then arrive as WM_DROPFILES in Dispatch. The
  // call needs a real window handle, so it is made on showing and not in the constructor.
  if (HandleAllocated()) DragAcceptFiles(Handle(), TRUE);
  RichEditChange();
  if (FEditor->CanFocus()) FEditor->SetFocus();
}

void TRichStrEditDlgVx::SetEditRect() {
  // EM_SETRECT addresses the edit window itself, so there is nothing to do before that exists. The
  // rectangle leaves GutterWid pixels free at the left and right of the text.
  if (!FEditor->HandleAllocated()) return;
  const TRect R(GutterWid, 0, FEditor->ClientWidth() - GutterWid, FEditor->ClientHeight());
  FEditor->Perform(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&R));
}

void TRichStrEditDlgVx::Resize() {
  TForm::Resize();
  // The tests let a resize pass before the constructor has made the editor and the ruler.
  // SelectionChange follows because the right marker's position is computed from the ruler's
  // width.
  if (FEditor) SetEditRect();
  if (FEditor && FRuler) SelectionChange(this);
}

// ---------------------------------------------------------------------------
// Formatting and the ruler

void TRichStrEditDlgVx::SetStyle(TToolButton* Button, TFontStyle Style) {
  if (!CanFormat()) return;
  // Reads the whole style set, changes one member and writes it back, so that switching Bold
  // leaves Italic and Underline as they were.
  TFontStyles S = FEditor->SelAttributes()->Style();
  if (Button->Down())
    S.Include(Style);
  else
    S.Exclude(Style);
  FEditor->SelAttributes()->SetStyle(S);
}

void TRichStrEditDlgVx::SelectFont(TObject*) {
  FFontDialog->Font()->Assign(FEditor->SelAttributes());
  if (FFontDialog->Execute()) FEditor->SelAttributes()->Assign(FFontDialog->Font());
  // Runs after Cancel too and simply shows the unchanged attributes again. After OK it brings the
  // tool bar in line with the font chosen.
  SelectionChange(this);
  if (FEditor->CanFocus()) FEditor->SetFocus();
}

void TRichStrEditDlgVx::MarkerMouseDown(TObject* Sender, Integer X) {
  auto* M = dynamic_cast<TControl*>(Sender);
  if (!M) return;
  // X is relative to the marker, so this centers the marker under the mouse. A marker 10 wide
  // gives an offset of 5; at Left 40 with X = 8 it moves to 43. The offset is kept because the
  // moves and the Drop methods use it too.
  FDragOfs = M->Width() / 2;
  M->SetLeft(M->Left() + X - FDragOfs);
  FDragging = true;
}

void TRichStrEditDlgVx::MarkerMouseMove(TObject* Sender, Integer X) {
  // X is measured from the marker's current position, which the previous move has already shifted,
  // so each event adds only the distance still missing.
  if (auto* M = dynamic_cast<TControl*>(Sender); M && FDragging) M->SetLeft(M->Left() + X - FDragOfs);
}

void TRichStrEditDlgVx::DropFirstInd() {
  FDragging = false;
  // The first indent must be set before DropLeftInd runs, which subtracts it, and the markers must
  // not be repositioned in between. The left marker thereby keeps its place: with indents 10 and
  // 20 it stands for 30, and moving the first indent to 15 makes the left indent 15. Rounding
  // aside, the sum is still 30.
  FEditor->Paragraph()->SetFirstIndent(Integer(std::trunc((FFirstInd->Left() + FDragOfs - GutterWid) / RulerAdj)));
  DropLeftInd();
}

void TRichStrEditDlgVx::DropLeftInd() {
  FDragging = false;
  // The marker shows the distance from the margin, while the paragraph stores the left indent
  // relative to the first line, so the first indent is taken off. A left marker placed before the
  // first-line marker gives a negative value. SelectionChange then puts the markers where the
  // stored indents say.
  FEditor->Paragraph()->SetLeftIndent(Integer(std::trunc((FLeftInd->Left() + FDragOfs - GutterWid) / RulerAdj)) -
                                      FEditor->Paragraph()->FirstIndent());
  SelectionChange(this);
}

void TRichStrEditDlgVx::DropRightInd() {
  FDragging = false;
  // Works from the ruler's right edge inwards, so moving the marker to the left makes the indent
  // larger.
  FEditor->Paragraph()->SetRightIndent(
      Integer(std::trunc((FRuler->ClientWidth() + FDragOfs - FRightInd->Left() - 2) / RulerAdj)) - 2 * GutterWid);
  SelectionChange(this);
}

// ---------------------------------------------------------------------------
// Files, clipboard, closing

String TRichStrEditDlgVx::RtfFileName(const String& FileName) {
  // The length test comes first, as substr would otherwise get a wrapped-around start for names
  // under four characters. "A.RTF" stays as it is, while "notes.txt" becomes "notes.txt.rtf":
  // another extension is kept, not replaced.
  if (FileName.size() >= 4 && UpperCase(FileName.substr(FileName.size() - 4)) == ".RTF") return FileName;
  return FileName + ".rtf";
}

void TRichStrEditDlgVx::PerformFileOpen(const String& AFileName) {
  // A failed load raises here, before the modified flag is cleared. After a successful one the
  // flag is reset and the panel refreshed, so a freshly opened file does not show as modified.
  FEditor->Lines()->LoadFromFile(AFileName);
  if (FEditor->CanFocus()) FEditor->SetFocus();
  FEditor->SetModified(false);
  RichEditChange();
}

void TRichStrEditDlgVx::FileOpen(TObject*) {
  if (!FOpenDialog->Execute()) return;
  PerformFileOpen(FOpenDialog->FileName());
  // Set after loading, from the read-only box of the open dialog; opening another file without
  // that box checked makes the editor writable again.
  FEditor->SetReadOnly(FOpenDialog->Options().Contains(ofReadOnly));
}

void TRichStrEditDlgVx::SaveTo(TSaveDialog* Dialog) {
  if (!Dialog->Execute()) return;
  // The extension is added before the existence test, so the question names the file that will
  // really be written. Any answer but Yes leaves both the file and the modified flag alone. The
  // name is read as UTF-8 for the test.
  const String Name = RtfFileName(Dialog->FileName());
  if (std::filesystem::exists(std::filesystem::u8path(Name)) &&
      MessageDlg(Format("OK to overwrite %s", {Name}), mtConfirmation, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0) !=
          mrYes)
    return;
  FEditor->Lines()->SaveToFile(Name);
  FEditor->SetModified(false);
  RichEditChange();
}

void TRichStrEditDlgVx::FileSave(TObject*) { SaveTo(FSaveDialog); }

void TRichStrEditDlgVx::FileSaveAs(TObject*) { SaveTo(FSaveDialog); }

void TRichStrEditDlgVx::FilePrint(TObject*) {
  if (FPrintDialog->Execute()) FEditor->Print(FFileName);
}

void TRichStrEditDlgVx::FileExit(TObject*) { Close(); }

void TRichStrEditDlgVx::EditUndo(TObject*) {
  if (FEditor->HandleAllocated()) FEditor->Perform(EM_UNDO, 0, 0);
}

void TRichStrEditDlgVx::EditCut(TObject*) { FEditor->CutToClipboard(); }

void TRichStrEditDlgVx::EditCopy(TObject*) { FEditor->CopyToClipboard(); }

void TRichStrEditDlgVx::EditPaste(TObject*) { FEditor->PasteFromClipboard(); }

void TRichStrEditDlgVx::Dispatch(TMessage& Message) {
  if (Message.Msg != WM_DROPFILES) {
    TForm::Dispatch(Message);
    return;
  }
  const HDROP Drop = reinterpret_cast<HDROP>(Message.WParam);
  // The drop handle has to be released on every way out, including an exception from loading the
  // file, hence the guard.
  TScopeGuard Finish([Drop] { DragFinish(Drop); });
  // The index 0xFFFFFFFF asks for the number of dropped files. Only the first one is opened.
  if (DragQueryFile(Drop, 0xFFFFFFFF, nullptr, 0) == 0) return;
  // With a null buffer the call answers the length without the terminating zero. The second call
  // needs room for that zero, hence size() + 1; it lands on the terminator std::string already
  // keeps after its characters.
  String Name(DragQueryFile(Drop, 0, nullptr, 0), '\0');
  DragQueryFile(Drop, 0, Name.data(), UINT(Name.size() + 1));
  PerformFileOpen(Name);
  Message.Result = 0;
}

// ---------------------------------------------------------------------------
// Editors

bool EditRichTextLines(TStrings* Lines) {
  // The dialog works on a copy passed through a stream, so Lines is not touched unless OK is
  // pressed. Each stream is rewound after writing, because reading would otherwise start at its
  // end and find nothing.
  std::unique_ptr<TRichStrEditDlgVx> Dlg = std::make_unique<TRichStrEditDlgVx>(nullptr);
  TMemoryStream Stream;
  Lines->SaveToStream(&Stream);
  Stream.SetPosition(0);
  Dlg->Editor()->Lines()->LoadFromStream(&Stream);
  if (Dlg->ShowModal() != mrOk) return false;
  // The whole content goes: a short text leaves nothing of a long one.
  TMemoryStream Out;
  // With PlainText on, the lines would be saved as bare text and the formatting lost.
  Dlg->Editor()->SetPlainText(false);
  Dlg->Editor()->Lines()->SaveToStream(&Out);
  Out.SetPosition(0);
  Lines->Clear();
  Lines->LoadFromStream(&Out);
  return true;
}

TPropertyAttributes TRichEditStringsVx::GetAttributes() {
  // Without paSubProperties the inspector does not offer to expand the strings object, and
  // paDialog gives it the button that calls Edit.
  TPropertyAttributes A = TClassProperty::GetAttributes();
  A.Exclude(paSubProperties);
  A.Include(paDialog);
  return A;
}

void TRichEditStringsVx::Edit() {
  auto* Lines = dynamic_cast<TStrings*>(GetObjectValue());
  // Modified is reported only after OK. A value that is no TStrings, or none at all, opens
  // nothing.
  if (Lines && EditRichTextLines(Lines)) Modified();
}

// The value is read-only in the inspector because GetValue shows a placeholder. Typing over
// "(RichText)" would otherwise replace the document with the typed words.
TPropertyAttributes TRichEditStringPropertyVx::GetAttributes() { return TPropertyAttributes{paDialog, paReadOnly}; }

String TRichEditStringPropertyVx::GetValue() { return GetStrValue().empty() ? String() : String("(RichText)"); }

void TRichEditStringPropertyVx::Edit() {
  auto Dlg = std::make_unique<TRichStrEditDlgVx>(nullptr);
  const String Value = GetStrValue();
  // The stored string may be RTF or plain text, and each needs its own setter: RTF given to
  // SetText could show up as its source. After OK a non-empty text is stored as RTF, so a plain
  // value is converted even when nothing was edited.
  if (IsRichEditRtfTextVx(Value))
    Dlg->Editor()->SetRtfText(Value);
  else
    Dlg->Editor()->SetText(Value);
  if (Dlg->ShowModal() != mrOk) return;
  // An empty text is stored as nothing, not as an empty document.
  SetStrValue(Dlg->Editor()->Text().empty() ? String() : Dlg->Editor()->RtfText());
}

String TDBRichEditVxEditor::GetVerb(Integer Index) { return Index == 0 ? "Edit lines" : String(); }

void TDBRichEditVxEditor::ExecuteVerb(Integer Index) {
  auto* Edit = dynamic_cast<TCustomDBRichEditVx*>(Component());
  // Index 0 is the only verb GetVerb names; other indexes, or a component of another class, do
  // nothing.
  if (Index != 0 || !Edit) return;
  // The dialog runs first and the designer is told only after OK, so cancelling does not mark the
  // form as changed.
  if (EditRichTextLines(Edit->Lines()) && Designer()) Designer()->Modified();
}

namespace {

// The constructor of the static object below does the registering during static initialization, so
// no explicit call is needed, but this unit has to be linked into the program or package.
struct TRichStrEditRegistrar {
  TRichStrEditRegistrar() {
    RegisterVexorPropertyEditor("TRichEditStringsVx", TPropertyEditorClass::Of<TRichEditStringsVx>());
    RegisterVexorPropertyEditor("TRichEditStringPropertyVx", TPropertyEditorClass::Of<TRichEditStringPropertyVx>());
    RegisterVexorComponentEditor("TDBRichEditVxEditor", TComponentEditorClass::Of<TDBRichEditVxEditor>());
  }
} RichStrEditRegistrar;

}  // namespace

}  // namespace vx
