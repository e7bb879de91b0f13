#pragma once
// The common controls of the class library.

#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/Collection.h"
#include "platform/rtl/Events.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/RichText.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

// ---- rich edit ----

class TCustomRichEdit;

// Rich edit messages (WM_USER based, as the rich edit control numbers them).
constexpr UINT EM_EXGETSEL = WM_USER + 52;
constexpr UINT EM_EXLIMITTEXT = WM_USER + 53;
constexpr UINT EM_EXLINEFROMCHAR = WM_USER + 54;
constexpr UINT EM_EXSETSEL = WM_USER + 55;
constexpr UINT EM_GETCHARFORMAT = WM_USER + 58;
constexpr UINT EM_GETEVENTMASK = WM_USER + 59;
constexpr UINT EM_GETPARAFORMAT = WM_USER + 61;
constexpr UINT EM_SETCHARFORMAT = WM_USER + 68;
constexpr UINT EM_SETPARAFORMAT = WM_USER + 71;
constexpr UINT EM_SETEVENTMASK = WM_USER + 69;
constexpr UINT EM_GETTEXTLENGTHEX = WM_USER + 95;
constexpr LPARAM ENM_CHANGE = 0x00000001;
constexpr LPARAM ENM_SELCHANGE = 0x00080000;

// EM_SETCHARFORMAT / EM_GETCHARFORMAT: which text (wParam) and what (dwMask).
constexpr WPARAM SCF_DEFAULT = 0x0000;
constexpr WPARAM SCF_SELECTION = 0x0001;
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_UNDERLINE = 0x00000004;
constexpr DWORD CFE_STRIKEOUT = 0x00000008;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000;
// bPitchAndFamily holds the pitch bits of platform/win/Gdi.h (DEFAULT_PITCH …).

// The face name is UTF-8 here.
struct CHARFORMAT {
  UINT cbSize = sizeof(CHARFORMAT);
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  LONG yHeight = 0;  // twips
  LONG yOffset = 0;
  COLORREF crTextColor = 0;
  BYTE bCharSet = 0;
  BYTE bPitchAndFamily = 0;
  char szFaceName[32] = {};
};

// EM_SETPARAFORMAT / EM_GETPARAFORMAT.
constexpr DWORD PFM_STARTINDENT = 0x00000001;
constexpr DWORD PFM_RIGHTINDENT = 0x00000002;
constexpr DWORD PFM_OFFSET = 0x00000004;
constexpr DWORD PFM_ALIGNMENT = 0x00000008;
constexpr DWORD PFM_NUMBERING = 0x00000020;
constexpr WORD PFN_BULLET = 1;
constexpr WORD PFA_LEFT = 1;
constexpr WORD PFA_RIGHT = 2;
constexpr WORD PFA_CENTER = 3;

struct PARAFORMAT {
  UINT cbSize = sizeof(PARAFORMAT);
  DWORD dwMask = 0;
  WORD wNumbering = 0;
  WORD wReserved = 0;
  LONG dxStartIndent = 0;  // twips
  LONG dxRightIndent = 0;
  LONG dxOffset = 0;
  WORD wAlignment = PFA_LEFT;
};

// EM_STREAMIN / EM_STREAMOUT: the format in wParam, an EDITSTREAM in lParam.
constexpr UINT EM_STREAMIN = WM_USER + 73;
constexpr UINT EM_STREAMOUT = WM_USER + 74;
constexpr WPARAM SF_TEXT = 0x0001;
constexpr WPARAM SF_RTF = 0x0002;
constexpr WPARAM SF_UNICODE = 0x0010;
constexpr WPARAM SFF_PLAINRTF = 0x4000;
constexpr WPARAM SFF_SELECTION = 0x8000;
// Moves up to Count bytes to (EM_STREAMIN) or from (EM_STREAMOUT) Buffer and
// sets Done to the bytes moved; a non-zero answer is an error that ends the stream.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR Cookie, BYTE* Buffer, LONG Count, LONG* Done);
struct EDITSTREAM {
  DWORD_PTR dwCookie = 0;
  DWORD dwError = 0;
  EDITSTREAMCALLBACK pfnCallback = nullptr;
};

// EM_EXGETSEL / EM_EXSETSEL.
struct CHARRANGE {
  LONG cpMin = 0;
  LONG cpMax = 0;
};

// EM_FORMATRANGE: lays out (and with wParam non-zero draws) the characters
// of chrg into rc (twips) on hdc; answers the first character that did not
// fit and sets rc.bottom to where the text ended. lParam 0 frees what was
// kept for formatting.
constexpr UINT EM_FORMATRANGE = WM_USER + 57;
struct FORMATRANGE {
  HDC hdc = nullptr;
  HDC hdcTarget = nullptr;
  RECT rc;
  RECT rcPage;
  CHARRANGE chrg;
};

enum TAttributeType { atSelected, atDefaultText };
enum TConsistentAttribute { caBold, caColor, caFace, caItalic, caSize, caStrikeOut, caUnderline, caProtected };
using TConsistentAttributes = TSet<TConsistentAttribute, 8>;
enum TNumberingStyle { nsNone, nsBullet };
enum TSearchType { stWholeWord, stMatchCase };
using TSearchTypes = TSet<TSearchType, 4>;

// The character format of a rich edit's selection (atSelected) or of its
// default text (atDefaultText). Setting a value applies it to the whole
// selection; with an empty selection to the text typed next at the caret.
class TTextAttributes : public TPersistent {
  VX_CLASS(TTextAttributes, TPersistent)
 public:
  TTextAttributes(TCustomRichEdit* AOwner, TAttributeType AType) : FRichEdit(AOwner), FType(AType) {}
  // From a TFont or other text attributes.
  void Assign(TPersistent* Source) override;
  // Into a TFont.
  void AssignTo(TPersistent* Dest) override;

  TFontCharset Charset() const;
  void SetCharset(TFontCharset Value);
  TColor Color() const;
  void SetColor(TColor Value);
  TFontName Name() const;
  void SetName(const TFontName& Value);
  TFontPitch Pitch() const;
  void SetPitch(TFontPitch Value);
  Integer Size() const;
  void SetSize(Integer Value);
  // Pixels at the screen's resolution, negative as TFont gives it.
  Integer Height() const;
  void SetHeight(Integer Value);
  TFontStyles Style() const;
  void SetStyle(TFontStyles Value);
  // Which attributes are the same over the whole selection.
  TConsistentAttributes ConsistentAttributes() const;

 private:
  // Through EM_GETCHARFORMAT / EM_SETCHARFORMAT, which derived controls may watch.
  CHARFORMAT Get() const;
  void Set(const CHARFORMAT& Format);
  TCustomRichEdit* FRichEdit;
  TAttributeType FType;
};

// The paragraph format of the paragraphs the selection touches (of the
// first one when read). Indents are in points.
class TParaAttributes : public TPersistent {
  VX_CLASS(TParaAttributes, TPersistent)
 public:
  explicit TParaAttributes(TCustomRichEdit* AOwner) : FRichEdit(AOwner) {}
  void Assign(TPersistent* Source) override;

  TAlignment Alignment() const;
  void SetAlignment(TAlignment Value);
  Integer FirstIndent() const;
  void SetFirstIndent(Integer Value);
  Integer LeftIndent() const;
  void SetLeftIndent(Integer Value);
  Integer RightIndent() const;
  void SetRightIndent(Integer Value);
  TNumberingStyle Numbering() const;
  void SetNumbering(TNumberingStyle Value);

 private:
  // Through EM_GETPARAFORMAT / EM_SETPARAFORMAT.
  PARAFORMAT Get() const;
  void Set(DWORD Mask, PARAFORMAT Format);
  TCustomRichEdit* FRichEdit;
};

// A memo with formatted text: characters with fonts, styles and colours,
// paragraphs with alignment and indents, kept in a TRichTextDoc. Lines
// loads and saves RTF (plain text when PlainText, or when a loaded stream
// is not RTF). Paragraphs end in one CR, so positions count a paragraph
// break as one character, as the rich edit control does.
class TCustomRichEdit : public TCustomMemo {
  VX_CLASS(TCustomRichEdit, TCustomMemo)
 public:
  explicit TCustomRichEdit(TComponent* AOwner);
  ~TCustomRichEdit() override;

  TTextAttributes* SelAttributes() const { return FSelAttributes.get(); }
  void SetSelAttributes(TTextAttributes* Value) { FSelAttributes->Assign(Value); }
  TTextAttributes* DefAttributes() const { return FDefAttributes.get(); }
  void SetDefAttributes(TTextAttributes* Value) { FDefAttributes->Assign(Value); }
  TParaAttributes* Paragraph() const { return FParagraph.get(); }
  bool PlainText() const { return FPlainText; }
  void SetPlainText(bool Value) { FPlainText = Value; }
  // The first position of SearchStr within [StartPos, StartPos + Length), or -1.
  Integer FindText(const String& SearchStr, Integer StartPos, Integer Length, TSearchTypes Options);
  // The formatted text.
  const TRichTextDoc& Document() const { return *FDoc; }
  // The whole text as RTF, and back (raises EOutOfResources with
  // SRichEditLoadFail for text that is not RTF; nothing changes then).
  String RtfText() const;
  void SetRtfText(const String& Value);
  const TNotifyEvent& OnSelectionChange() const { return FOnSelectionChange; }
  void SetOnSelectionChange(TNotifyEvent Value) { FOnSelectionChange = std::move(Value); }
  std::u32string LineBreakChars() const override { return U"\r"; }
  // Prints the whole text onto the printer, page by page, as a document
  // named Caption; the pages go to PrinterOutputFileName (a PDF). Raises
  // EPrinter with SPrintingFailed when the file cannot be written.
  void Print(const String& Caption);

 protected:
  friend class TTextAttributes;
  friend class TParaAttributes;
  friend class TPublisher<TCustomRichEdit>;
  virtual void SelectionChange();
  void TextChanged(bool Notify = true) override;
  void SelectionChanged() override;
  bool EditWindowProc(TMessage& Message) override;
  String GetText() override;
  Integer TextWidth(const char32_t* S, Integer Count) override;
  Integer LineAlignOffset(Integer Line, Integer FreeWidth) override;
  // Each line is as high as its tallest run, and its runs share one baseline.
  Integer LineTop(Integer Line) override;
  Integer LineAscent(Integer Line) override;
  void PaintText(HDC DC, Integer From, Integer To, Integer Y, bool Selected) override;
  void CMFontChanged(TMessage& Message) override;

 private:
  friend class TRichEditStrings;
  // A font for each character format met, made and measured on first use.
  struct TFormatFont {
    TRichCharFormat Format;
    std::unique_ptr<TFont> Font;
    Integer Ascent = 0;
    Integer Descent = 0;
  };
  // Where a line's top is below the first line's, and its baseline below its top.
  struct TLineBox {
    Integer Top = 0;
    Integer Ascent = 0;
  };
  TFormatFont& FormatFont(const TRichCharFormat& F);
  HFONT FontFor(const TRichCharFormat& F) { return FormatFont(F).Font->Handle(); }
  // The boxes of the lines as they are laid out now, and one more whose Top
  // is the bottom of the last line.
  const std::vector<TLineBox>& LineBoxes();
  void GetCharFormat(bool Selection, CHARFORMAT& CF);
  void SetCharFormat(bool Selection, const CHARFORMAT& CF);
  void GetParaFormat(PARAFORMAT& PF);
  void SetParaFormat(const PARAFORMAT& PF);
  LRESULT StreamIn(WPARAM Format, EDITSTREAM& Stream);
  LRESULT StreamOut(WPARAM Format, EDITSTREAM& Stream);
  LRESULT FormatRange(bool Render, FORMATRANGE& Range);
  // Tells of a moved selection (OnSelectionChange) and forgets the format
  // set for typing at a caret that has left its place.
  void CheckSelection();
  void DocumentChanged();

  std::unique_ptr<TRichTextDoc> FDoc;
  std::unique_ptr<TTextAttributes> FSelAttributes;
  std::unique_ptr<TTextAttributes> FDefAttributes;
  std::unique_ptr<TParaAttributes> FParagraph;
  // The format typing takes at FInsertPos after SelAttributes was set with no selection.
  std::unique_ptr<TRichCharFormat> FInsertFormat;
  Integer FInsertPos = -1;
  bool FPlainText = false;
  LPARAM FEventMask = 0;
  Integer FLastSelStart = 0, FLastSelEnd = 0;
  std::vector<TFormatFont> FFonts;
  // Measured for the layout and the document revision below.
  std::vector<TLineBox> FLineBoxes;
  UInt64 FBoxesLayoutStamp = 0;
  UInt64 FBoxesRevision = 0;
  TNotifyEvent FOnSelectionChange;
};

// The rich edit as forms use it, with its properties published.
class TRichEdit : public TCustomRichEdit {
  VX_CLASS(TRichEdit, TCustomRichEdit)
 public:
  explicit TRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {}
};

// ---- tabs and pages, status bar, progress bar, up-down, track bar, tool bar ----

class TStrings;
class TStringList;
class TTabSheet;
class TPageControl;
class TCustomImageList;
class TChangeLink;

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// The row of tabs over a framed body that TTabControl and TPageControl
// share. The tabs are laid out on one line from the left; the body below
// them is DisplayRect, where the children are aligned.
class TCustomTabControl : public TCustomControl {
  VX_CLASS(TCustomTabControl, TCustomControl)
 public:
  explicit TCustomTabControl(TComponent* AOwner);
  ~TCustomTabControl() override;

  TStrings* Tabs() const;
  void SetTabs(TStrings* Value);
  // -1 when no tab is selected; an index out of range changes nothing.
  Integer TabIndex() const { return FTabIndex; }
  void SetTabIndex(Integer Value);
  // 0: from the font.
  SmallInt TabHeight() const { return FTabHeight; }
  void SetTabHeight(SmallInt Value);
  // 0: from each tab's text.
  SmallInt TabWidth() const { return FTabWidth; }
  void SetTabWidth(SmallInt Value);
  // Where tab Index is, in client coordinates (the selected tab stands out
  // of the row); an empty rectangle for an index out of range.
  TRect TabRect(Integer Index);
  // The tab under the client point, or -1.
  Integer IndexOfTabAt(Integer X, Integer Y);
  // The inside of the body frame.
  TRect DisplayRect();

  const TTabChangingEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TTabChangingEvent Value) { FOnChanging = std::move(Value); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  // Asks OnChanging whether the selection may move away.
  virtual bool CanChange();
  // Calls OnChange after the user (or SelectNextPage) moved the selection.
  virtual void Change();
  // The selection moved by the user: CanChange, TabIndex, Change.
  bool ChangeTabIndex(Integer NewIndex);
  // The tab list changed; keeps TabIndex in range and repaints.
  virtual void TabsChanged();
  Integer TabRowHeight();

  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void CMDialogKey(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;

  // Sets the index without asking or telling anyone.
  void SetTabIndexRaw(Integer Value);

 private:
  void TabListChanged(TObject* Sender);
  std::unique_ptr<TStringList> FTabs;
  Integer FTabIndex = -1;
  SmallInt FTabHeight = 0;
  SmallInt FTabWidth = 0;
  TTabChangingEvent FOnChanging;
  TNotifyEvent FOnChange;
};

// Tabs over one body: the program shows what belongs to TabIndex.
class TTabControl : public TCustomTabControl {
  VX_CLASS(TTabControl, TCustomTabControl)
 public:
  explicit TTabControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}
};

// One page of a TPageControl: a container shown while it is the active page.
class TTabSheet : public TWinControl {
  VX_CLASS(TTabSheet, TWinControl)
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  // Same as making the page control its parent.
  void SetPageControl(TPageControl* Value);
  // The position among all pages; -1 outside a page control.
  Integer PageIndex() const;
  void SetPageIndex(Integer Value);
  // The position among the visible tabs; -1 while the tab is hidden.
  Integer TabIndex() const;
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  void SetParent(TWinControl* AParent) override;

  const TNotifyEvent& OnShow() const { return FOnShow; }
  void SetOnShow(TNotifyEvent Value) { FOnShow = std::move(Value); }
  const TNotifyEvent& OnHide() const { return FOnHide; }
  void SetOnHide(TNotifyEvent Value) { FOnHide = std::move(Value); }

 protected:
  friend class TPageControl;
  void CMTextChanged(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void PaintWindow(HDC DC) override;

 private:
  TPageControl* FPageControl = nullptr;
  Integer FImageIndex = -1;
  bool FTabVisible = true;
  TNotifyEvent FOnShow;
  TNotifyEvent FOnHide;
};

// Pages (TTabSheet children) behind tabs; one page shows at a time.
// Ctrl+Tab and Ctrl+Shift+Tab move to the next and previous page.
class TPageControl : public TCustomTabControl {
  VX_CLASS(TPageControl, TCustomTabControl)
 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
  // Raises EListError "List index out of bounds (i)".
  TTabSheet* Pages(Integer Index) const;
  TTabSheet* ActivePage() const { return FActivePage; }
  // A page of another control is ignored.
  void SetActivePage(TTabSheet* Page);
  Integer ActivePageIndex() const;
  void SetActivePageIndex(Integer Value);
  // The page after (or before) CurPage, round the end; with CheckTabVisible
  // only pages whose tab shows.
  TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible);
  // Moves to the next page as a tab click would (OnChanging, OnChange).
  void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

 protected:
  friend class TTabSheet;
  void Change() override;
  void ShowControl(TControl* AControl) override;
  void CMDialogKey(TMessage& Message) override;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, Integer NewIndex);
  // Rebuilds the tabs from the visible pages.
  void UpdateTabs();

 private:
  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

// ---- edge borders ----

// The sides of a control that get a border (tool bars, the axis grids).
enum TEdgeBorder { ebLeft, ebTop, ebRight, ebBottom };
VX_ENUM_NAMES(TEdgeBorder, ebLeft, ebTop, ebRight, ebBottom)
using TEdgeBorders = TSet<TEdgeBorder, 4>;
VX_SET_NAME(TEdgeBorders)

// ---- status bar ----

enum TStatusPanelStyle { psText, psOwnerDraw };
VX_ENUM_NAMES(TStatusPanelStyle, psText, psOwnerDraw)
enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
VX_ENUM_NAMES(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusBar;

// One panel of a status bar.
class TStatusPanel : public TCollectionItem {
  VX_CLASS(TStatusPanel, TCollectionItem)
 public:
  explicit TStatusPanel(TCollection* ACollection);
  void Assign(TPersistent* Source) override;

  const String& Text() const { return FText; }
  void SetText(const String& Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle Value);

 protected:
  String GetDisplayName() const override;

 private:
  String FText;
  Integer FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TStatusPanelStyle FStyle = psText;
};

// The panels of a status bar; a change repaints the bar.
class TStatusPanels : public TCollection {
  VX_CLASS(TStatusPanels, TCollection)
 public:
  explicit TStatusPanels(TStatusBar* StatusBar);
  TStatusPanel* Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }
  TStatusPanel* Items(Integer Index) const { return static_cast<TStatusPanel*>(TCollection::Items(Index)); }

 protected:
  TPersistent* GetOwner() override;
  void Update(TCollectionItem* Item) override;

 private:
  TStatusBar* FStatusBar;
};

using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect)>;

// A bar of text panels along the bottom of a form, or one simple panel,
// with a size grip in the corner.
class TStatusBar : public TCustomControl {
  VX_CLASS(TStatusBar, TCustomControl)
 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;

  TStatusPanels* Panels() const { return FPanels.get(); }
  void SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const String& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const String& Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  // Where panel Index is drawn (the last one reaches the right end).
  TRect PanelRect(Integer Index);
  // The panel under the client point, or -1 (also with SimplePanel).
  Integer PanelAt(Integer X, Integer Y);
  TCanvas* Canvas() const { return TCustomControl::Canvas(); }

  const TDrawPanelEvent& OnDrawPanel() const { return FOnDrawPanel; }
  void SetOnDrawPanel(TDrawPanelEvent Value) { FOnDrawPanel = std::move(Value); }

 protected:
  friend class TStatusPanels;
  void Paint() override;
  virtual void DrawPanel(TStatusPanel* Panel, const TRect& Rect);
  void WMSize(TMessage& Message) override;

 private:
  std::unique_ptr<TStatusPanels> FPanels;
  String FSimpleText;
  bool FSimplePanel = false;
  bool FSizeGrip = true;
  TDrawPanelEvent FOnDrawPanel;
};

// ---- progress bar ----

enum TProgressBarOrientation { pbHorizontal, pbVertical };
VX_ENUM_NAMES(TProgressBarOrientation, pbHorizontal, pbVertical)

// Shows how far a task has got as blocks (or a smooth bar) in a sunken well.
class TProgressBar : public TCustomControl {
  VX_CLASS(TProgressBar, TCustomControl)
 public:
  explicit TProgressBar(TComponent* AOwner);

  Integer Min() const { return FMin; }
  void SetMin(Integer Value);
  Integer Max() const { return FMax; }
  void SetMax(Integer Value);
  // Kept within Min..Max.
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value);
  Integer Step() const { return FStep; }
  void SetStep(Integer Value) { FStep = Value; }
  // Position += Step; past Max it starts over from Min.
  void StepIt();
  // Position += Delta, kept within the range.
  void StepBy(Integer Delta);
  bool Smooth() const { return FSmooth; }
  void SetSmooth(bool Value);
  TProgressBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation Value);
  // The filled part of the well, in client coordinates.
  TRect BarRect();

 protected:
  void Paint() override;

 private:
  Integer FMin = 0;
  Integer FMax = 100;
  Integer FPosition = 0;
  Integer FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
};

// ---- up-down ----

enum TUDAlignButton { udLeft, udRight };
VX_ENUM_NAMES(TUDAlignButton, udLeft, udRight)
enum TUDOrientation { udHorizontal, udVertical };
VX_ENUM_NAMES(TUDOrientation, udHorizontal, udVertical)
enum TUDBtnType { btNext, btPrev };
VX_ENUM_NAMES(TUDBtnType, btNext, btPrev)
enum TUpDownDirection { updNone, updUp, updDown };
VX_ENUM_NAMES(TUpDownDirection, updNone, updUp, updDown)

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
using TUDChangingEventEx =
    std::function<void(TObject* Sender, bool& AllowChange, SmallInt NewValue, TUpDownDirection Direction)>;

// A pair of arrow buttons that step Position between Min and Max; with an
// Associate it sits beside that control, shows Position as its text and
// takes its Up/Down keys. A held button repeats.
class TUpDown : public TCustomControl {
  VX_CLASS(TUpDown, TCustomControl)
 public:
  explicit TUpDown(TComponent* AOwner);
  ~TUpDown() override;

  SmallInt Min() const { return FMin; }
  void SetMin(SmallInt Value);
  SmallInt Max() const { return FMax; }
  void SetMax(SmallInt Value);
  SmallInt Position() const;
  void SetPosition(SmallInt Value);
  Integer Increment() const { return FIncrement; }
  void SetIncrement(Integer Value) { FIncrement = Value; }
  bool Wrap() const { return FWrap; }
  void SetWrap(bool Value) { FWrap = Value; }
  bool ArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool Value) { FArrowKeys = Value; }
  bool Thousands() const { return FThousands; }
  void SetThousands(bool Value);
  TUDOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation Value);
  TUDAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton Value);
  TWinControl* Associate() const { return FAssociate; }
  // Raises EInvalidOperation "%s cannot be associated with an up-down
  // control" for an up-down (itself included), and "%s is already associated
  // with %s" for a control another up-down of the parent has.
  void SetAssociate(TWinControl* Value);
  // Steps as a click on that button does.
  void Step(TUDBtnType Button);

  const TUDClickEvent& OnClick() const { return FOnClick; }
  void SetOnClick(TUDClickEvent Value) { FOnClick = std::move(Value); }
  const TUDChangingEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TUDChangingEvent Value) { FOnChanging = std::move(Value); }
  const TUDChangingEventEx& OnChangingEx() const { return FOnChangingEx; }
  void SetOnChangingEx(TUDChangingEventEx Value) { FOnChangingEx = std::move(Value); }

 protected:
  virtual bool CanChange(SmallInt NewValue, TUpDownDirection Direction);
  virtual void Click(TUDBtnType Button);
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Dispatch(TMessage& Message) override;

 private:
  void AssociateWndProc(TWinControl* Control, TMessage& Message);
  void UnhookAssociate();
  void UpdateAssociate();
  void PlaceBeside();
  TUDBtnType ButtonAt(Integer X, Integer Y);
  SmallInt FMin = 0;
  SmallInt FMax = 100;
  SmallInt FPosition = 0;
  Integer FIncrement = 1;
  bool FWrap = false;
  bool FArrowKeys = true;
  bool FThousands = true;
  bool FPressed = false;
  TUDBtnType FPressedButton = btNext;
  TUDOrientation FOrientation = udVertical;
  TUDAlignButton FAlignButton = udRight;
  TWinControl* FAssociate = nullptr;
  TWndMethod FAssociateWndProc;
  TUDClickEvent FOnClick;
  TUDChangingEvent FOnChanging;
  TUDChangingEventEx FOnChangingEx;
};

// ---- track bar ----

enum TTrackBarOrientation { trHorizontal, trVertical };
VX_ENUM_NAMES(TTrackBarOrientation, trHorizontal, trVertical)
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };
VX_ENUM_NAMES(TTickMark, tmBottomRight, tmTopLeft, tmBoth)
enum TTickStyle { tsNone, tsAuto, tsManual };
VX_ENUM_NAMES(TTickStyle, tsNone, tsAuto, tsManual)

// A thumb that slides along a channel between Min and Max: arrow keys step
// by LineSize, Page Up/Down by PageSize, Home/End go to the ends; a click
// beside the thumb pages towards it, dragging the thumb tracks.
class TTrackBar : public TCustomControl {
  VX_CLASS(TTrackBar, TCustomControl)
 public:
  explicit TTrackBar(TComponent* AOwner);

  Integer Min() const { return FMin; }
  void SetMin(Integer Value);
  Integer Max() const { return FMax; }
  void SetMax(Integer Value);
  Integer Position() const { return FPosition; }
  void SetPosition(Integer Value);
  Integer Frequency() const { return FFrequency; }
  void SetFrequency(Integer Value);
  Integer LineSize() const { return FLineSize; }
  void SetLineSize(Integer Value) { FLineSize = Value; }
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer Value) { FPageSize = Value; }
  Integer ThumbLength() const { return FThumbLength; }
  void SetThumbLength(Integer Value);
  TTrackBarOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation Value);
  TTickMark TickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark Value);
  TTickStyle TickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle Value);
  bool SliderVisible() const { return FSliderVisible; }
  void SetSliderVisible(bool Value);
  // Where the thumb and the channel are, in client coordinates.
  TRect ThumbRect();
  TRect ChannelRect();

  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

 protected:
  void Changed() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void WMGetDlgCode(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;

 private:
  // The position of a point along the channel.
  Integer PositionAt(Integer X, Integer Y);
  // The thumb's centre along the channel for a position.
  Integer Offset(Integer Pos);
  Integer ThumbWidth() const { return FThumbLength / 2 + 1; }
  void Move(Integer NewPosition);
  Integer FMin = 0;
  Integer FMax = 10;
  Integer FPosition = 0;
  Integer FFrequency = 1;
  Integer FLineSize = 1;
  Integer FPageSize = 2;
  Integer FThumbLength = 20;
  Integer FDragOffset = 0;
  bool FDragging = false;
  bool FSliderVisible = true;
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
  TNotifyEvent FOnChange;
};

// ---- tool bar ----

// A tbsDropDown button is drawn and acts as a plain button here.
enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider };
VX_ENUM_NAMES(TToolButtonStyle, tbsButton, tbsCheck, tbsDropDown, tbsSeparator, tbsDivider)

class TToolBar;

// A button of a TToolBar, laid out by the bar in the order of its buttons.
// A tbsCheck button stays down when clicked; Grouped check buttons next to
// each other act as radio buttons (AllowAllUp lets the down one go up).
class TToolButton : public TGraphicControl {
  VX_CLASS(TToolButton, TGraphicControl)
 public:
  explicit TToolButton(TComponent* AOwner);
  ~TToolButton() override;

  TToolBar* ToolBar() const;
  TToolButtonStyle Style() const { return FStyle; }
  void SetStyle(TToolButtonStyle Value);
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool Grouped() const { return FGrouped; }
  void SetGrouped(bool Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value);
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value);
  // The position among the bar's buttons; -1 off a bar.
  Integer Index() const;
  void SetParent(TWinControl* AParent) override;
  // The bar keeps the place; only a separator's width is its own.
  void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) override;
  void Click() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void CMTextChanged(TMessage& Message) override;

 private:
  // The grouped check buttons round this one (itself included).
  std::vector<TToolButton*> Group();
  TToolButtonStyle FStyle = tbsButton;
  Integer FImageIndex = -1;
  bool FDown = false;
  bool FGrouped = false;
  bool FAllowAllUp = false;
  bool FPressed = false;
  bool FHot = false;
};

// A row of tool buttons with images from Images and, with ShowCaptions,
// their captions under them; Flat buttons show their edge only under the
// mouse.
class TToolBar : public TCustomControl {
  VX_CLASS(TToolBar, TCustomControl)
 public:
  explicit TToolBar(TComponent* AOwner);
  ~TToolBar() override;

  Integer ButtonCount() const { return static_cast<Integer>(FButtons.size()); }
  // Raises EListError "List index out of bounds (i)".
  TToolButton* Buttons(Integer Index) const;
  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer Value);
  Integer ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(Integer Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  Integer Indent() const { return FIndent; }
  void SetIndent(Integer Value);

 protected:
  friend class TToolButton;
  void InsertButton(TToolButton* Button);
  void RemoveButton(TToolButton* Button);
  // Places the buttons in a row.
  void ArrangeButtons();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;

 private:
  void ImageListChange(TObject* Sender);
  std::vector<TToolButton*> FButtons;
  TCustomImageList* FImages = nullptr;
  std::unique_ptr<TChangeLink> FImageChangeLink;
  Integer FButtonWidth = 23;
  Integer FButtonHeight = 22;
  Integer FIndent = 0;
  bool FFlat = false;
  bool FShowCaptions = false;
  bool FArranging = false;
};

// ---- tree view ----

class TTreeNodes;
class TCustomTreeView;

// A node of a tree view: a text, an untyped Data pointer the program owns,
// and the child nodes, which it owns. Nodes are made and freed through
// TTreeNodes (or Delete).
class TTreeNode : public TPersistent {
  VX_CLASS(TTreeNode, TPersistent)
 public:
  explicit TTreeNode(TTreeNodes* AOwner);
  ~TTreeNode() override;
  void Assign(TPersistent* Source) override;

  const String& Text() const { return FText; }
  void SetText(const String& Value);
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  TTreeNodes* Owner() const { return FOwner; }
  TCustomTreeView* TreeView() const;
  TTreeNode* Parent() const { return FParent; }
  Integer Count() const { return static_cast<Integer>(FChildren.size()); }
  // Raises EListError "List index out of bounds (i)".
  TTreeNode* Item(Integer Index) const;
  // The position among its siblings.
  Integer Index() const;
  // 0 for a node at the top.
  Integer Level() const;
  // The position in the whole tree, parents before children.
  Integer AbsoluteIndex() const;
  // Children, or the HasChildren flag set for children yet to come.
  bool HasChildren() const { return !FChildren.empty() || FHasChildren; }
  void SetHasChildren(bool Value);
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  // Expands (collapses) through the tree view's OnExpanding (OnCollapsing),
  // with Recurse the children too.
  void Expand(bool Recurse);
  void Collapse(bool Recurse);
  bool Selected() const;
  void SetSelected(bool Value);
  // All its parents are expanded.
  bool IsVisible() const;
  // Expands the parents and scrolls it into view.
  void MakeVisible();
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
  TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node in tree order (children first), and the one before.
  TTreeNode* GetNext() const;
  TTreeNode* GetPrev() const;
  // The same over the nodes whose parents are expanded.
  TTreeNode* GetNextVisible() const;
  TTreeNode* GetPrevVisible() const;
  // Its row on the tree view (the whole row, or with TextOnly the text);
  // empty while the node is not shown.
  TRect DisplayRect(bool TextOnly);
  // Frees the node and its children.
  void Delete();
  void DeleteChildren();

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  TTreeNodes* FOwner;
  TTreeNode* FParent = nullptr;
  std::vector<TTreeNode*> FChildren;
  String FText;
  void* FData = nullptr;
  Integer FImageIndex = -1;
  bool FExpanded = false;
  bool FHasChildren = false;
};

// All the nodes of a tree view, in tree order. Add puts a node after the
// last sibling of Sibling (at the top with none), AddChild after the last
// child of Parent, Insert before Sibling.
class TTreeNodes : public TPersistent {
  VX_CLASS(TTreeNodes, TPersistent)
 public:
  explicit TTreeNodes(TCustomTreeView* AOwner);
  ~TTreeNodes() override;
  void Assign(TPersistent* Source) override;

  TCustomTreeView* Owner() const { return FOwner; }
  // Every node, expanded or not.
  Integer Count() const;
  // By AbsoluteIndex; raises EListError "List index out of bounds (i)".
  TTreeNode* Item(Integer Index) const;
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
  // The nodes at the top.
  const std::vector<TTreeNode*>& TopNodes() const { return FRoots; }

  TTreeNode* Add(TTreeNode* Sibling, const String& S) { return AddObject(Sibling, S, nullptr); }
  TTreeNode* AddObject(TTreeNode* Sibling, const String& S, void* Ptr);
  TTreeNode* AddFirst(TTreeNode* Sibling, const String& S) { return AddObjectFirst(Sibling, S, nullptr); }
  TTreeNode* AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr);
  TTreeNode* AddChild(TTreeNode* Parent, const String& S) { return AddChildObject(Parent, S, nullptr); }
  TTreeNode* AddChildObject(TTreeNode* Parent, const String& S, void* Ptr);
  TTreeNode* AddChildFirst(TTreeNode* Parent, const String& S) { return AddChildObjectFirst(Parent, S, nullptr); }
  TTreeNode* AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr);
  // Before Sibling; at the end of the top level with none.
  TTreeNode* Insert(TTreeNode* Sibling, const String& S) { return InsertObject(Sibling, S, nullptr); }
  TTreeNode* InsertObject(TTreeNode* Sibling, const String& S, void* Ptr);
  // Raises EInvalidOperation "Tree node belongs to another tree" for a node of
  // another list.
  void Delete(TTreeNode* Node);
  void Clear();
  void BeginUpdate();
  void EndUpdate();

 protected:
  TPersistent* GetOwner() override;

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TTreeNode* InsertAt(TTreeNode* Parent, Integer Index, const String& S, void* Ptr);
  std::vector<TTreeNode*>& SiblingsOf(TTreeNode* Parent) { return Parent ? Parent->FChildren : FRoots; }
  void CheckNode(TTreeNode* Node) const;
  TCustomTreeView* FOwner;
  std::vector<TTreeNode*> FRoots;
  Integer FUpdateCount = 0;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;

// Shows TTreeNodes as an outline with buttons and dotted lines. Keys: Up
// and Down move the selection, Right expands or goes to the first child,
// Left collapses or goes to the parent, + and - expand and collapse, Home,
// End, Page Up and Page Down; a click selects, a click on a button or a
// double click toggles. The window's vertical bar scrolls by rows, the
// horizontal one by pixels up to the widest shown node; each shows only
// while there is something to scroll.
class TCustomTreeView : public TCustomControl {
  VX_CLASS(TCustomTreeView, TCustomControl)
 public:
  explicit TCustomTreeView(TComponent* AOwner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() const { return FItems.get(); }
  void SetItems(TTreeNodes* Value) { FItems->Assign(Value); }
  TTreeNode* Selected() const { return FSelected; }
  // Through OnChanging and OnChange, as the user's selection.
  void SetSelected(TTreeNode* Value);
  // The first row shown.
  TTreeNode* TopItem() const { return FTopItem; }
  void SetTopItem(TTreeNode* Value);
  // The node on the row under the client point, or nullptr.
  TTreeNode* GetNodeAt(Integer X, Integer Y);
  Integer Indent() const { return FIndent; }
  void SetIndent(Integer Value);
  bool ShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool Value);
  bool ShowLines() const { return FShowLines; }
  void SetShowLines(bool Value);
  bool ShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool Value);
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  Integer ItemHeight();
  // The rows that fit in the client area.
  Integer VisibleCount();
  void FullExpand();
  void FullCollapse();

  const TTVChangedEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TTVChangedEvent Value) { FOnChange = std::move(Value); }
  const TTVChangingEvent& OnChanging() const { return FOnChanging; }
  void SetOnChanging(TTVChangingEvent Value) { FOnChanging = std::move(Value); }
  const TTVExpandingEvent& OnExpanding() const { return FOnExpanding; }
  void SetOnExpanding(TTVExpandingEvent Value) { FOnExpanding = std::move(Value); }
  const TTVExpandedEvent& OnExpanded() const { return FOnExpanded; }
  void SetOnExpanded(TTVExpandedEvent Value) { FOnExpanded = std::move(Value); }
  const TTVCollapsingEvent& OnCollapsing() const { return FOnCollapsing; }
  void SetOnCollapsing(TTVCollapsingEvent Value) { FOnCollapsing = std::move(Value); }
  const TTVExpandedEvent& OnCollapsed() const { return FOnCollapsed; }
  void SetOnCollapsed(TTVExpandedEvent Value) { FOnCollapsed = std::move(Value); }
  const TTVExpandedEvent& OnDeletion() const { return FOnDeletion; }
  void SetOnDeletion(TTVExpandedEvent Value) { FOnDeletion = std::move(Value); }

 protected:
  friend class TTreeNode;
  friend class TTreeNodes;
  virtual bool CanChange(TTreeNode* Node);
  virtual void Change(TTreeNode* Node);
  virtual bool CanExpand(TTreeNode* Node);
  virtual void Expand(TTreeNode* Node);
  virtual bool CanCollapse(TTreeNode* Node);
  virtual void Collapse(TTreeNode* Node);
  virtual void Delete(TTreeNode* Node);
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void DblClick() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(Char& Key) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void WMGetDlgCode(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CreateWnd() override;
  void Resize() override;
  void WMVScroll(TMessage& Message) override;
  void WMHScroll(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

 private:
  // The rows, their widths or the client area changed: the bars are set
  // again before the next painting (measuring every node's text on each
  // change of a tree being filled would cost too much).
  // Widths: the nodes' widths may have changed too (a node's text, the
  // indent, nodes shown or hidden), not just the top row or the client area.
  void ScrollBarsChanged(bool Widths);
  void UpdateScrollBars();
  // The text of a node from the left edge of the unscrolled rows.
  TRect TextSpan(TTreeNode* Node);
  // The pixels from the left edge to the end of the widest shown node
  // (kept until the widths change).
  Integer ContentWidth();
  Integer ShownRowCount();
  void SetScrollX(Integer Value);
  // A node is going: selection and top row move off it.
  void NodeRemoving(TTreeNode* Node);
  void NodesChanged();
  // Keeps TopItem shown and the last rows filled.
  void CheckTopItem();
  Integer TopRow();
  // The row of a shown node counted from the first node; -1 when hidden.
  Integer RowOf(TTreeNode* Node);
  TTreeNode* NodeAtRow(Integer Row);
  TRect ButtonRect(TTreeNode* Node, const TRect& Row);
  void ToggleNode(TTreeNode* Node);
  std::unique_ptr<TTreeNodes> FItems;
  TTreeNode* FSelected = nullptr;
  TTreeNode* FTopItem = nullptr;
  Integer FScrollX = 0;  // pixels scrolled off at the left
  bool FUpdatingScrollBars = false;
  bool FScrollBarsDirty = true;
  Integer FContentWidth = -1;  // -1: to be measured
  Integer FIndent = 19;
  bool FShowButtons = true;
  bool FShowLines = true;
  bool FShowRoot = true;
  bool FHideSelection = true;
  TBorderStyle FBorderStyle = bsSingle;
  bool FDestroying = false;
  TTVChangedEvent FOnChange;
  TTVChangingEvent FOnChanging;
  TTVExpandingEvent FOnExpanding;
  TTVExpandedEvent FOnExpanded;
  TTVCollapsingEvent FOnCollapsing;
  TTVExpandedEvent FOnCollapsed;
  TTVExpandedEvent FOnDeletion;
};

class TTreeView : public TCustomTreeView {
  VX_CLASS(TTreeView, TCustomTreeView)
 public:
  explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};

// ---- month calendar ----

VX_DECLARE_EXCEPTION(ECommonCalendarError, Exception)

// Month calendar messages, with the common control's numbers.
constexpr UINT MCM_FIRST = 0x1000;
constexpr UINT MCM_GETCURSEL = MCM_FIRST + 1;    // lParam: SYSTEMTIME*
constexpr UINT MCM_SETCURSEL = MCM_FIRST + 2;    // lParam: const SYSTEMTIME*; FALSE outside the range
constexpr UINT MCM_GETMINREQRECT = MCM_FIRST + 9;  // lParam: RECT*
constexpr UINT MCM_GETTODAY = MCM_FIRST + 13;    // lParam: SYSTEMTIME*
constexpr UINT MCM_HITTEST = MCM_FIRST + 14;     // lParam: MCHITTESTINFO*; answers uHit
constexpr UINT MCM_GETCURRENTVIEW = MCM_FIRST + 22;
constexpr UINT MCM_SETCURRENTVIEW = MCM_FIRST + 32;  // lParam: an MCMV_ view; FALSE for any other
constexpr LRESULT MCMV_MONTH = 0;
constexpr LRESULT MCMV_YEAR = 1;
constexpr LRESULT MCMV_DECADE = 2;
constexpr LRESULT MCMV_CENTURY = 3;
constexpr UINT MCHT_NOWHERE = 0x00000000;
constexpr UINT MCHT_TITLE = 0x00010000;
constexpr UINT MCHT_CALENDAR = 0x00020000;
constexpr UINT MCHT_TODAYLINK = 0x00030000;
constexpr UINT MCHT_NEXT = 0x01000000;
constexpr UINT MCHT_PREV = 0x02000000;
constexpr UINT MCHT_TITLEBK = MCHT_TITLE;
constexpr UINT MCHT_TITLEMONTH = MCHT_TITLE | 0x0001;
constexpr UINT MCHT_TITLEYEAR = MCHT_TITLE | 0x0002;
constexpr UINT MCHT_TITLEBTNNEXT = MCHT_TITLE | MCHT_NEXT | 0x0003;
constexpr UINT MCHT_TITLEBTNPREV = MCHT_TITLE | MCHT_PREV | 0x0003;
constexpr UINT MCHT_CALENDARDATE = MCHT_CALENDAR | 0x0001;
constexpr UINT MCHT_CALENDARDATENEXT = MCHT_CALENDARDATE | MCHT_NEXT;
constexpr UINT MCHT_CALENDARDATEPREV = MCHT_CALENDARDATE | MCHT_PREV;
constexpr UINT MCHT_CALENDARDAY = MCHT_CALENDAR | 0x0002;
constexpr UINT MCHT_CALENDARBK = MCHT_CALENDAR;

// MCM_HITTEST: cbSize 32 for the fields up to st, 60 with the cell fields.
struct MCHITTESTINFO {
  UINT cbSize = sizeof(MCHITTESTINFO);
  POINT pt;
  UINT uHit = 0;
  SYSTEMTIME st;
  RECT rc;
  Integer iOffset = 0;
  Integer iRow = 0;
  Integer iCol = 0;
};

TDateTime SystemTimeToDateTime(const SYSTEMTIME& SystemTime);
void DateTimeToSystemTime(TDateTime DateTime, SYSTEMTIME& SystemTime);

enum TCalDayOfWeek { dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday, dowSunday,
                     dowLocaleDefault };
VX_ENUM_NAMES(TCalDayOfWeek, dowMonday, dowTuesday, dowWednesday, dowThursday, dowFriday, dowSaturday, dowSunday,
              dowLocaleDefault)

// Where a point of a month calendar lies. mchTitle is the title bar outside
// its text; mchDate is a day, or a cell of the zoomed-out views; mchCalendarBk
// a cell past the last year a date can hold.
enum TMonthCalHitArea { mchNowhere, mchTitle, mchPrevButton, mchNextButton, mchDayHeader, mchDate, mchToday,
                        mchTitleMonth, mchTitleYear, mchCalendarBk };

// One month as a grid of days under a title with arrow buttons, with today
// circled and named at the bottom, as the common control shows it. Date is
// the selected day (kept within MinDate..MaxDate when they are set); the
// arrow buttons and Page Up/Down move it by months, the arrow keys by days
// and weeks.
// A click on the title text zooms out to the year view (12 months), the
// decade view (12 years: the decade and a greyed year on each side) and the
// century view (12 decades likewise); a click on a cell, Enter or Space
// zooms back in. In those views the keys move a focus cell (arrows by 1 and
// 4 cells, Home/End to the first and last cell of the page) and the buttons
// and Page Up/Down (with Ctrl too) page by a year, a decade or a century;
// the selection changes only on arriving in the month view, to the same day
// of the month chosen. Days and the arrow buttons act when the button goes
// down; the title text, the cells of the zoomed-out views and the today line
// when it comes up over what it went down on, so that the view is still the
// one pressed in when the press is handled. Dates run from 1601-01-01 to
// 9999-12-31 for the user's moves.
class TMonthCalendar : public TCustomControl {
  VX_CLASS(TMonthCalendar, TCustomControl)
 public:
  explicit TMonthCalendar(TComponent* AOwner);

  TDateTime Date() const { return FDate; }
  // Raises ECommonCalendarError "Date is less than minimum of %s" or
  // "Date exceeds maximum of %s" outside MinDate..MaxDate, and "Failed to
  // set calendar date or time" when the window refuses it.
  void SetDate(TDateTime Value);
  // 0: no limit. A limit on the wrong side of the other raises the same errors.
  TDateTime MinDate() const { return FMinDate; }
  void SetMinDate(TDateTime Value);
  TDateTime MaxDate() const { return FMaxDate; }
  void SetMaxDate(TDateTime Value);
  TCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
  void SetFirstDayOfWeek(TCalDayOfWeek Value);
  // The first day of week in force (the locale's for dowLocaleDefault).
  TCalDayOfWeek EffectiveFirstDayOfWeek() const;
  bool ShowToday() const { return FShowToday; }
  void SetShowToday(bool Value);
  bool ShowTodayCircle() const { return FShowTodayCircle; }
  void SetShowTodayCircle(bool Value);
  // The month on show (its first day).
  TDateTime VisibleMonth() const;
  // The first day in the grid (it may belong to the month before).
  TDateTime FirstGridDay() const;
  // The cell of a day in the grid; empty when it is not on show.
  TRect DayRect(TDateTime Day);
  TRect PrevButtonRect();
  TRect NextButtonRect();
  // Day: the day, or the first day of the cell's months in the zoomed-out views.
  TMonthCalHitArea HitTest(Integer X, Integer Y, TDateTime* Day = nullptr);
  // The size that shows the whole month.
  TSize MinRequiredSize();

  // MCMV_MONTH, MCMV_YEAR, MCMV_DECADE or MCMV_CENTURY.
  LRESULT GetCurrentView() const { return FView; }
  // Raises ECommonCalendarError "Invalid calendar view" for any other value.
  void SetCurrentView(LRESULT View);
  // The first day of the focus cell in the zoomed-out views; Date in the month view.
  TDateTime FocusDate() const;
  // Cell 0..11 of the 4 x 3 grid of the zoomed-out views, row by row; empty
  // in the month view and for other indexes.
  TRect ViewCellRect(Integer Index);
  // The title text's month name (empty outside the month view) and its year
  // or range of years.
  TRect TitleMonthRect();
  TRect TitleYearRect();

 protected:
  // Gives the window the date (MCM_SETCURSEL once the handle exists).
  virtual bool MsgSetDateTime(const SYSTEMTIME& Value);
  void Dispatch(TMessage& Message) override;
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseLeave() override;
  // The calendar's own keys run after KeyDown, as the common control's do,
  // and only when KeyDown left the key.
  void WMKeyDown(TMessage& Message) override;
  void WMGetDlgCode(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

 private:
  struct TLayout {
    Integer Left = 0, Title = 0, Header = 0, Grid = 0, Cell = 0, Row = 0, Today = 0;
  };
  // A cell of the zoomed-out views: months First..Last counted as Year * 12 + Month - 1.
  struct TViewCell {
    Integer First = 0, Last = 0;
    bool Greyed = false;  // a neighbour of the decade or century on show
  };
  TLayout Layout();
  // Moves to Value kept within the limits (the user's moves).
  void MoveTo(TDateTime Value);
  void SelectDay(TDateTime Value);
  bool DoCalendarKey(Word Key, TShiftState Shift);
  void MoveFocus(Integer Months);
  void ZoomOut();
  void ZoomIn(Integer Months);
  void ChangeView(LRESULT View);
  void Page(Integer Direction);
  Integer LowMonth() const;
  Integer HighMonth() const;
  TViewCell ViewCell(Integer Index) const;
  bool CellEnabled(const TViewCell& Cell) const;
  Integer FocusCell() const;
  // The cell (zoomed-out views) or day index (month view) at a point; -1 off the grid.
  Integer GridIndexAt(Integer X, Integer Y);
  TRect GridIndexRect(Integer Index);
  String TitleCaption() const;
  void PaintMonth(HDC DC, const TLayout& L);
  void PaintViewCells(HDC DC);
  void PaintHot(HDC DC);
  TDateTime FDate = 0;
  TDateTime FMinDate = 0;
  TDateTime FMaxDate = 0;
  Word FViewYear = 0, FViewMonth = 0;
  LRESULT FView = MCMV_MONTH;
  // The month the zoomed-out views' focus cell holds; its place within the
  // cell carries over when zooming in.
  Integer FFocusMonth = 0;
  // What the left button went down on: a click acts when it comes up there too.
  TMonthCalHitArea FPressArea = mchNowhere;
  Integer FPressIndex = -1;
  Integer FHotIndex = -1;
  TCalDayOfWeek FFirstDayOfWeek = dowLocaleDefault;
  bool FShowToday = true;
  bool FShowTodayCircle = true;
};

}  // namespace vx
