#pragma once
// The rich-text property editor: a small word processor around the
// data-aware rich edit, opened for rich-text string lists, rich-text
// strings and the rich edit control's lines.

#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TDBRichEditVx;
class TToolBar;
class TToolButton;
class TComboBox;
class TEdit;
class TUpDown;
class TPanel;
class TBevel;
class TStatusBar;
class TButton;
class TOpenDialog;
class TSaveDialog;
class TPrintDialog;
class TFontDialog;
class TMainMenu;
class TMenuItem;
class TRulerMarkerVx;

// The dialog "Rich Editor".
class TRichStrEditDlgVx : public TForm {
  VX_CLASS(TRichStrEditDlgVx, TForm)
 public:
  static constexpr double RulerAdj = 4.0 / 3.0;
  static constexpr Integer GutterWid = 6;

  explicit TRichStrEditDlgVx(TComponent* AOwner);
  ~TRichStrEditDlgVx() override;

  TDBRichEditVx* Editor() const { return FEditor; }
  TPanel* Ruler() const { return FRuler; }
  TRulerMarkerVx* FirstInd() const { return FFirstInd; }
  TRulerMarkerVx* LeftInd() const { return FLeftInd; }
  TRulerMarkerVx* RightInd() const { return FRightInd; }
  TBevel* RulerLine() const { return FRulerLine; }
  TStatusBar* StatusBar() const { return FStatusBar; }
  TEdit* FontSize() const { return FFontSize; }
  TToolButton* ToolButton(const String& Name) const;

  // Shows the paragraph and character format of the selection.
  void SelectionChange(TObject* Sender);
  void UpdateCursorPos();
  // The name a save writes to: ".rtf" appended unless it ends in ".RTF"
  // (letter case ignored).
  static String RtfFileName(const String& FileName);
  void FileOpen(TObject* Sender);
  void FileSave(TObject* Sender);
  void FileSaveAs(TObject* Sender);
  void FilePrint(TObject* Sender);
  void FileExit(TObject* Sender);
  void EditUndo(TObject* Sender);
  void EditCut(TObject* Sender);
  void EditCopy(TObject* Sender);
  void EditPaste(TObject* Sender);
  void SelectFont(TObject* Sender);
  // Loads a file into the editor, as Open and a dropped file do.
  void PerformFileOpen(const String& AFileName);
  // Drops of the three ruler marks: the new indents from their places.
  void DropFirstInd();
  void DropLeftInd();
  void DropRightInd();

 protected:
  void DoShow() override;
  void Resize() override;
  void Dispatch(TMessage& Message) override;

 private:
  void BuildToolBar();
  void BuildRuler();
  void BuildMenu();
  TToolButton* AddButton(const String& Name, const String& Caption, const String& Hint, TNotifyEvent OnClick);
  void AddSpacer(bool Divider);
  void SetStyle(TToolButton* Button, TFontStyle Style);
  bool CanFormat() const { return !FUpdating; }
  void RichEditChange();
  void SetEditRect();
  void MarkerMouseDown(TObject* Sender, Integer X);
  void MarkerMouseMove(TObject* Sender, Integer X);
  void SaveTo(TSaveDialog* Dialog);

  String FFileName;
  bool FUpdating = false;
  Integer FDragOfs = 0;
  bool FDragging = false;
  TToolBar* FToolBar = nullptr;
  TComboBox* FFontName = nullptr;
  TEdit* FFontSize = nullptr;
  TUpDown* FUpDown = nullptr;
  TPanel* FRuler = nullptr;
  TBevel* FRulerLine = nullptr;
  TRulerMarkerVx* FFirstInd = nullptr;
  TRulerMarkerVx* FLeftInd = nullptr;
  TRulerMarkerVx* FRightInd = nullptr;
  TDBRichEditVx* FEditor = nullptr;
  TPanel* FBottom = nullptr;
  TStatusBar* FStatusBar = nullptr;
  TMainMenu* FMainMenu = nullptr;
  TMenuItem* FCopyItem = nullptr;
  TMenuItem* FCutItem = nullptr;
  TOpenDialog* FOpenDialog = nullptr;
  TSaveDialog* FSaveDialog = nullptr;
  TPrintDialog* FPrintDialog = nullptr;
  TFontDialog* FFontDialog = nullptr;
};

// Rich-text string lists: a dialog; on OK the lines become the editor's
// rich text.
class TRichEditStringsVx : public TClassProperty {
  VX_CLASS(TRichEditStringsVx, TClassProperty)
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

// Rich-text strings: read-only "(RichText)" unless empty; on OK the
// editor's rich text, or "" when its plain text is empty.
class TRichEditStringPropertyVx : public TStringProperty {
  VX_CLASS(TRichEditStringPropertyVx, TStringProperty)
 public:
  using TStringProperty::TStringProperty;
  TPropertyAttributes GetAttributes() override;
  String GetValue() override;
  void Edit() override;
};

// The rich edit control's one verb, "Edit lines".
class TDBRichEditVxEditor : public TComponentEditor {
  VX_CLASS(TDBRichEditVxEditor, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 1; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
};

// Runs the dialog over Lines (in their stream form); true, with Lines
// replaced by the rich text, when it closed with OK.
bool EditRichTextLines(TStrings* Lines);

}  // namespace vx
