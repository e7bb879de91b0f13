// DBGridVx: the empty-data text, the stored-property interceptors of
// columns, and the unit's start-up and shut-down.

#include <algorithm>

#include "dbgrid/CenterVxInternal.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/ProcessEnd.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Gdi.h"
#include "platform/win/Input.h"

namespace vx {

// Draws the message a grid shows for an empty dataset, gives the property storage its own view of
// column widths and order, and builds and frees the objects that grids share. The message object
// follows the grid's font until its own font is changed, and measures its text before painting it.
// The shared objects live in one record behind Objects(); a start count decides when they are
// built and released. Asking for the center starts the unit if need be. Start-up runs in numbered
// steps, and later steps read what earlier ones set, such as the search colour used by the
// indicator pictures.
VX_IMPLEMENT_CLASS(TGridEmptyDataInfoVx)
VX_IMPLEMENT_CLASS(TColumnVxPropertyInterceptor)
VX_IMPLEMENT_CLASS(TColumnsVxPropertyInterceptor)

VX_PUBLISHED(TGridEmptyDataInfoVx) {
  using C = TGridEmptyDataInfoVx;
  Prop("Active", &C::Active, &C::SetActive).Default(0);
  Prop("Font", &C::Font, &C::SetFont).Stored(&C::IsFontStored);
  Prop("ParentFont", &C::ParentFont, &C::SetParentFont).Default(1);
  // An empty own text is not stored, so a loaded grid keeps following the fallbacks in GetText
  // instead of being tied to the text shown when it was saved.
  Prop("Text", &C::Text, &C::SetText).StoredFn([](TObject* O) { return !static_cast<C*>(O)->Text().empty(); });
}

VX_PUBLISHED(TColumnVxPropertyInterceptor) {
  using C = TColumnVxPropertyInterceptor;
  // There is no getter: this view serves the reading of a stored width, which SetWidth then sends
  // to the right column property.
  Prop<Integer>("Width", nullptr, &C::SetWidth);
}

VX_PUBLISHED(TColumnsVxPropertyInterceptor) {
  using C = TColumnsVxPropertyInterceptor;
  Prop("ColumnsIndex", &C::GetColumnsIndex, &C::SetColumnsIndex);
}

// A text for all grids that have none of their own. It ranks above the language text in GetText,
// and the shut-down clears it.
String DBGridVxEmptyDataInfoText;

// ---------------------------------------------------------------------------
// Empty-data text
// ---------------------------------------------------------------------------

TGridEmptyDataInfoVx::TGridEmptyDataInfoVx(TCustomDBGridVx* AGrid) : FFont(std::make_unique<TFont>()), FGrid(AGrid) {
  // The font is set up before the change handler is attached. In the other order the gray colour
  // would count as a user's change, and FontChanged would clear FParentFont.
  if (FGrid) FFont->Assign(FGrid->Font());
  FFont->SetColor(clGray);
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
}

TGridEmptyDataInfoVx::~TGridEmptyDataInfoVx() = default;

// Copies the settings through the setters, so that the grid repaints where something differs. A
// source of another type goes to the inherited Assign.
void TGridEmptyDataInfoVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TGridEmptyDataInfoVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  SetActive(Src->FActive);
  SetText(Src->FText);
  // The font is copied only when the source has one of its own. The flag comes last, because a
  // font change clears it through FontChanged; a source that follows its grid makes this object
  // follow its own grid, not the source's.
  if (!Src->FParentFont) SetFont(Src->FFont.get());
  SetParentFont(Src->FParentFont);
}

void TGridEmptyDataInfoVx::Repaint() {
  if (FGrid) FGrid->Invalidate();
}

void TGridEmptyDataInfoVx::SetActive(bool Value) {
  if (Value == FActive) return;
  FActive = Value;
  Repaint();
}

void TGridEmptyDataInfoVx::SetText(const String& Value) {
  if (Value == FText) return;
  FText = Value;
  Repaint();
}

void TGridEmptyDataInfoVx::SetFont(TFont* Value) { FFont->Assign(Value); }

// Runs on a change to the font from outside: from then on the text keeps that font and no longer
// follows the grid's. RefreshDefaultFont detaches this handler while it copies.
void TGridEmptyDataInfoVx::FontChanged(TObject*) {
  FParentFont = false;
  Repaint();
}

void TGridEmptyDataInfoVx::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  RefreshDefaultFont();
  Repaint();
}

// Copies size, name and charset from the grid's font while the parent font is followed. Colour and
// style are left alone, so the gray set by the constructor survives.
void TGridEmptyDataInfoVx::RefreshDefaultFont() {
  if (!FParentFont || !FGrid) return;
  // With the handler still attached, the first setter would reach FontChanged and clear
  // FParentFont, and the text would stop following the grid. The guard puts the handler back even
  // if a setter throws.
  TNotifyEvent Saved = FFont->OnChange();
  FFont->SetOnChange(nullptr);
  TScopeGuard Restore([&] { FFont->SetOnChange(Saved); });
  TFont* Source = FGrid->Font();
  FFont->SetSize(Source->Size());
  FFont->SetName(Source->Name());
  FFont->SetCharset(Source->Charset());
}

// Takes the first text that is not empty: the grid's own, then the one for all grids, then the
// language's "no data" text.
String TGridEmptyDataInfoVx::GetText() const {
  if (!FText.empty()) return FText;
  if (!DBGridVxEmptyDataInfoText.empty()) return DBGridVxEmptyDataInfoText;
  return VexorLanguageConsts()->NoDataVx();
}

// A closed or absent dataset does not count as empty: the message needs an open dataset without
// records, the active flag and a text to show.
bool TGridEmptyDataInfoVx::Showing() const {
  if (!FActive || GetText().empty() || !FGrid) return false;
  TDataSet* DataSet = FGrid->DataSet();
  return DataSet && DataSet->Active() && DataSet->IsEmpty();
}

// Centres the text in the data area, kept 10 pixels clear of its edges. The grid pointer is used
// unchecked here, so the caller must have tested it. The canvas font is left set to the message's
// font.
void TGridEmptyDataInfoVx::GetDrawRect(TRect& ARect) {
  // The grid's font may have changed since: follow it first.
  RefreshDefaultFont();
  TCanvas* Canvas = FGrid->Canvas();
  const String Text = GetText();
  Canvas->Font()->Assign(FFont.get());
  const TSize Line = Canvas->TextExtent(Text);
  TGridAxisDataVx* H = FGrid->HorzAxis();
  TGridAxisDataVx* V = FGrid->VertAxis();
  const TRect Area(H->FixedBoundary() - H->FrozenLen() + 10, V->FixedBoundary() - V->FrozenLen() + 10,
                   H->ContraStart() - 10, V->ContraStart() - 10);
  Integer W = 0;
  Integer Ht = 0;
  // Text wider than the area is wrapped: it takes the full width and the height measured for that
  // width. An area 200 wide with a line of 260 gives a width of 200 and a height of several lines;
  // a line of 60 stays on one line and starts 70 pixels in.
  if (Area.Width() < Line.cx) {
    // The width is held at zero or more, since in a very narrow grid the two margins of 10 can
    // make the area negative.
    TRect Measure(0, 0, std::max(Area.Width(), 0), 0);
    DrawTextVx(Canvas->Handle(), Text, -1, Measure, DT_CALCRECT | DT_WORDBREAK);
    // The measured width is not used, because DT_CALCRECT may change the right edge; only the
    // height is taken from it.
    W = std::max(Area.Width(), 0);
    Ht = Measure.Height();
  } else {
    W = Line.cx;
    Ht = Line.cy + 2;
  }
  const Integer Left = Area.Left + (Area.Width() - W) / 2;
  const Integer Top = Area.Top + (Area.Height() - Ht) / 2;
  ARect = TRect(Left, Top, Left + W, Top + Ht);
}

void TGridEmptyDataInfoVx::PaintEmptyDataInfo() {
  if (!FGrid) return;
  TRect R;
  GetDrawRect(R);
  // Grows the box by 5 pixels on each side, so that the background fill clears the grid lines next
  // to the text.
  R = TRect(R.Left - 5, R.Top - 5, R.Right + 5, R.Bottom + 5);
  TCanvas* Canvas = FGrid->Canvas();
  Canvas->Font()->Assign(FFont.get());
  Canvas->Brush()->SetColor(FGrid->Color());
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->FillRect(R);
  WriteTextVx(Canvas, R, false, 0, 0, GetText(), taCenter, tlCenter, true, false, 0, 0, false, false);
  if (FGrid->OptionsVx().Contains(dghExtendVertLines)) {
    // The frame lies one pixel outside the filled box, so it does not cut into the fill.
    const TRect Frame(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
    Canvas->Brush()->SetColor(ApproximateColor(FFont->Color(), FGrid->Color(), 192));
    Canvas->FrameRect(Frame);
  }
}

// ---------------------------------------------------------------------------
// Stored-property interceptors
// ---------------------------------------------------------------------------

void TColumnVxPropertyInterceptor::SetWidth(Integer Value) {
  auto* Column = static_cast<TColumnVx*>(FTarget);
  TCustomDBGridVx* Grid = Column->Grid();
  // When the grid fits its columns to its own width, the current widths are results of that
  // fitting. The stored value is then taken as the initial width instead.
  if (Grid && Grid->AutoFitColWidths())
    Column->SetInitWidth(Value);
  else
    Column->SetWidth(Value);
}

// Lists the field names in their present column order, each in double quotes, for example
// "ID","Name". The place in the list is the position that SetColumnsIndex reads back.
String TColumnsVxPropertyInterceptor::GetColumnsIndex() const {
  auto* Columns = static_cast<TDBGridColumnsVx*>(FTarget);
  String Result;
  for (Integer I = 0; I < Columns->Count(); ++I) {
    if (I > 0) Result += ',';
    Result += '"' + Columns->Columns(I)->FieldName() + '"';
  }
  return Result;
}

// Restores a stored order by moving the columns one by one, from the first position on. Names
// without a matching column are passed over but still use up a position: with columns A, B and the
// list X, B, A, B goes to 1, then A to min(2, 1) = 1, which leaves B, A.
void TColumnsVxPropertyInterceptor::SetColumnsIndex(const String& Value) {
  FColumnsIndex = Value;
  auto* Columns = static_cast<TDBGridColumnsVx*>(FTarget);
  TStringList Names;
  Names.SetCommaText(Value);
  Columns->BeginUpdate();
  TScopeGuard Cleanup([&] { Columns->EndUpdate(); });
  // With no columns this is -1 and the loop is not entered, so no index is ever limited to -1.
  const Integer Last = Columns->Count() - 1;
  for (Integer I = 0; I < Names.Count() && Last >= 0; ++I) {
    for (Integer J = 0; J < Columns->Count(); ++J) {
      TColumnVx* Column = Columns->Columns(J);
      if (NlsCompareStr(Column->FieldName(), Names.Strings(I)) != 0) continue;
      // A layout stored before columns were removed names positions past
      // the last column: those go to the end.
      Column->SetIndex(std::min(I, Last));
      // The first column with that field name is moved and the search ends, because the move has
      // changed the order that J walks through.
      break;
    }
  }
}

// Turns a one-dimensional variant array into quoted, comma-separated text: the elements a and it's
// become 'a','it''s'. A value that is no array is returned as plain text without quotes, and an
// array without elements gives an empty string.
String VarArrayToCommaText(const Variant& Value) {
  if (!VarIsArray(Value)) return VarToStr(Value);
  String Result;
  const Integer Low = VarArrayLowBound(Value, 1);
  const Integer High = VarArrayHighBound(Value, 1);
  for (Integer I = Low; I <= High; ++I) {
    if (I > Low) Result += ',';
    // Quotes inside the value are doubled, so that the parser reads the
    // value back whole and the value cannot end the quoted text early.
    Result += '\'' + StringReplace(VarToStr(VarArrayGet(Value, {I})), "'", "''", {rfReplaceAll}) + '\'';
  }
  return Result;
}

// ---------------------------------------------------------------------------
// Unit state
// ---------------------------------------------------------------------------

TShortCut DBGridVxInplaceSearchKey = 0;
// These settings stay zero or clNone until step 4 of the start-up fills them, so a value assigned
// before the first start is overwritten.
TShortCut DBGridVxInplaceSearchNextKey = 0;
TShortCut DBGridVxInplaceSearchPriorKey = 0;
TShortCut DBGridVxSetValueFromPrevRecordKey = 0;
TShortCut DBGridVxFindDialogKey = 0;
TShortCut DBGridVxShowInTitleFilterBox = 0;
Integer DBGridVxInplaceSearchTimeOut = 0;
TColor DBGridVxInplaceSearchColor = clNone;
TColor DBGridVxInplaceSearchTextColor = clNone;
Integer DBGridVxSearchPanelInitFindTimeOut = 0;

namespace {

// What the start-up has made so far. The three flags record which registrations were done, so that
// a shut-down after a failed start undoes just those.
struct TUnitObjects {
  TImageList* Indicators = nullptr;
  TImageList* SortMarkerImages = nullptr;
  TAxisColCellParamsVx* CellParams = nullptr;
  TAxisColCellParamsVx* CellParams2 = nullptr;
  TDBGridVxCenter* Center = nullptr;
  bool StyleHookRegistered = false;
  bool InterceptorsRegistered = false;
  bool DetailPanelClassRegistered = false;
};

// Built on first use, so it also works when called while other units' static objects are still
// being constructed.
TUnitObjects& Objects() {
  static TUnitObjects O;
  return O;
}

// Counts starts not yet matched by a shut-down: after two starts the first shut-down lowers it to
// 1 and frees nothing, the second reaches 0 and frees.
Integer DBGridVxStartCount = 0;

template <class T>
void FreeUnitObject(T*& Object) {
  // Clearing the pointer lets the shut-down run again, or after a half-finished start, without
  // deleting anything twice.
  delete Object;
  Object = nullptr;
}

// Runs the shut-down when the library unloads; made by the first start-up
// so that it goes before the screen it came after.
struct TDBGridVxUnit {
  ~TDBGridVxUnit() {
    SetProcessEnding();
    if (DBGridVxStartCount > 0) {
      // Outstanding starts are dropped at unload: with the count set to 1, the single call below
      // brings it to 0 and does the work.
      DBGridVxStartCount = 1;
      DBGridVxFinalization();
    }
  }
};

void LoadIndicatorBitmap(TBitmap* Bitmap, const char* Name) { BitmapLoadFromResourceName(Bitmap, HInstance(), Name); }

// Fills both picture lists. The position in each table is the picture's index in its list, so
// entries must not be reordered: the sort-marker drawing asks for 3 and 4, and the search
// indicator expects to come after the six indicators.
void CreateIndicators() {
  TUnitObjects& O = Objects();
  struct TEntry {
    const char* Name;
    TColor Mask;
  };
  static const TEntry IndicatorEntries[] = {
      {"DBGARROWVX", clWhite},   {"DBEDITVX", clWhite},       {"DBINSERTVX", clWhite},
      {"DBMULTIDOTVX", clWhite}, {"DBMULTIARROWVX", clWhite}, {"DBGARROWVXW", clTeal},
  };
  static const TEntry SortMarkerEntries[] = {
      {"DBSMDOWNVX", clFuchsia}, {"DBSMUPVX", clFuchsia},   {"DROPDOWNVX", clWhite},
      {"DBSMDOWNVX_1", clFuchsia}, {"DBSMUPVX_1", clFuchsia},
  };
  auto Build = [](TImageList*& List, const TEntry* Entries, size_t Count) {
    auto Bitmap = std::make_unique<TBitmap>();
    for (size_t I = 0; I < Count; ++I) {
      LoadIndicatorBitmap(Bitmap.get(), Entries[I].Name);
      // Each list takes the size of its first picture.
      if (!List) List = new TImageList(nullptr, Bitmap->Width(), Bitmap->Height());
      List->AddMasked(Bitmap.get(), Entries[I].Mask);
    }
  };
  Build(O.Indicators, IndicatorEntries, std::size(IndicatorEntries));
  RecreateInplaceSearchIndicator();
  Build(O.SortMarkerImages, SortMarkerEntries, std::size(SortMarkerEntries));
}

}  // namespace

TImageList* DBGridVxIndicators() { return Objects().Indicators; }

TImageList* DBGridVxSortMarkerImages() { return Objects().SortMarkerImages; }

TAxisColCellParamsVx* DBGridVxSharedCellParams() { return Objects().CellParams; }

TAxisColCellParamsVx* DBGridVxSharedCellParams2() { return Objects().CellParams2; }

// Makes the seventh indicator, the arrow on the search colour, and replaces the earlier one if
// there is one. It can be called again when that colour changes; before the pictures exist it does
// nothing.
void RecreateInplaceSearchIndicator() {
  TImageList* Indicators = Objects().Indicators;
  if (!Indicators) return;
  auto Bitmap = std::make_unique<TBitmap>();
  LoadIndicatorBitmap(Bitmap.get(), "DBGARROWVXW");
  // Drawn on below: in true colour, not in the picture's 16 colours.
  Bitmap->SetPixelFormat(pf24bit);
  TImageList Temp(nullptr, Bitmap->Width(), Bitmap->Height());
  // On teal the arrow's ground would fall under the teal mask below.
  TColor Ground = DBGridVxInplaceSearchColor;
  // One step away from teal (0, 128, 128) is enough to keep the ground from being masked out, and
  // the eye hardly sees the difference.
  if (ColorToRGB(Ground) == ColorToRGB(clTeal)) Ground = RGB(0, 127, 127);
  Temp.SetBkColor(Ground);
  // The white arrow alone, drawn back onto the search colour.
  Temp.AddMasked(Bitmap.get(), clTeal);
  Bitmap->Canvas()->Brush()->SetColor(Ground);
  Bitmap->Canvas()->FillRect(TRect(0, 0, Bitmap->Width(), Bitmap->Height()));
  Temp.Draw(Bitmap->Canvas(), 0, 0, 0);
  // Index 6 is the search indicator of an earlier call. Removing it first keeps the list at seven
  // pictures and the new one at the same index.
  if (Indicators->Count() == 7) Indicators->Delete(6);
  Indicators->AddMasked(Bitmap.get(), clTeal);
}

TDBGridVxStartUpHooksVx& DBGridVxStartUpHooks() {
  static TDBGridVxStartUpHooksVx Hooks;
  return Hooks;
}

namespace CenterVxInternal {

TDBGridVxCenter*& GlobalCenterSlot() { return Objects().Center; }

}  // namespace CenterVxInternal

void DBGridVxInitialization() {
  // The count rises before the work starts, so a call to DBGridVxCenter made during the start-up
  // does not begin a second one; until step 3 is done it gets null.
  if (DBGridVxStartCount++ > 0) return;
  TUnitObjects& O = Objects();
  TDBGridVxStartUpHooksVx& Hooks = DBGridVxStartUpHooks();
  try {
    // 1. The detail panel paints like a scroll box under custom styles.
    if (Hooks.RowDetailPanelControlClass) {
      TCustomStyleEngine::RegisterStyleHook(Hooks.RowDetailPanelControlClass, TScrollBoxStyleHook::StaticClass());
      O.StyleHookRegistered = true;
    }
    // 2. The property storage's views of columns.
    RegisterReadPropertyInterceptor(TColumnVx::StaticClass(), InterceptorClassOf<TColumnVxPropertyInterceptor>());
    RegisterReadPropertyInterceptor(TDBGridColumnsVx::StaticClass(),
                                    InterceptorClassOf<TColumnsVxPropertyInterceptor>());
    O.InterceptorsRegistered = true;
    // 3. The default style and the center.
    if (Hooks.CreateDefaultStyle) Hooks.CreateDefaultStyle();
    O.Center = new TDBGridVxCenter();
    // 4. Keys, time-outs and colours of searching.
    DBGridVxInplaceSearchKey = ShortCut('F', {ssCtrl});
    DBGridVxInplaceSearchNextKey = ShortCut(VK_RETURN, {ssCtrl});
    DBGridVxInplaceSearchPriorKey = ShortCut(VK_RETURN, {ssCtrl, ssShift});
    DBGridVxSetValueFromPrevRecordKey = ShortCut(222, {ssCtrl});
    DBGridVxFindDialogKey = ShortCut('F', {ssCtrl});
    DBGridVxShowInTitleFilterBox = ShortCut('T', {ssCtrl});
    DBGridVxInplaceSearchTimeOut = 1500;
    DBGridVxInplaceSearchColor = static_cast<TColor>(5740285);
    DBGridVxInplaceSearchTextColor = clBlack;
    DBGridVxSearchPanelInitFindTimeOut = 500;
    // The grid's own clipboard format (the same number on every start).
    CF_ZIVEDOD = RegisterClipboardFormat("ZIVEDOD");
    // 5. The indicator and sort-marker pictures.
    CreateIndicators();
    // 6. The first shared cell-parameter object.
    O.CellParams = new TAxisColCellParamsVx();
    // 7. The detail panel's class for form streaming.
    if (Hooks.RowDetailPanelControlClass) {
      RegisterClass(Hooks.RowDetailPanelControlClass);
      O.DetailPanelClassRegistered = true;
    }
    // 8. The filter drop-down's shared items.
    CreateDBGridFilterListItemsVx();
    // 9. The second shared cell-parameter object.
    O.CellParams2 = new TAxisColCellParamsVx();
  } catch (...) {
    // A start-up that failed half-way leaves nothing started.
    DBGridVxStartCount = 1;
    // With the count at 1 this call does the full shut-down: pointers still null are passed over
    // by delete, and registrations go by their flags.
    DBGridVxFinalization();
    throw;
  }
  // Constructed after a successful start, thus later than the Objects and Hooks statics, and so
  // destroyed before them. Its destructor can still use both.
  static TDBGridVxUnit Unit;
}

void DBGridVxFinalization() {
  // Calls beyond the number of starts are ignored, so the count does not fall below zero.
  if (DBGridVxStartCount == 0 || --DBGridVxStartCount > 0) return;
  TUnitObjects& O = Objects();
  TDBGridVxStartUpHooksVx& Hooks = DBGridVxStartUpHooks();
  // The grids an application leaves alive at exit hang on the center, the
  // style and the pictures; freeing those would make the grids lay out
  // again. They go with the process.
  if (ProcessEnding() && O.Center && O.Center->GridCount() > 0) return;
  FreeUnitObject(O.Indicators);
  FreeUnitObject(O.SortMarkerImages);
  if (Hooks.FreeDefaultStyle) Hooks.FreeDefaultStyle();
  // The center's destructor clears the global slot itself.
  delete O.Center;
  O.Center = nullptr;
  FreeUnitObject(O.CellParams);
  FreeDBGridVxCenterMenus();
  FreeDBGridVxRes();
  FreeDBGridFilterListItemsVx();
  FreeUnitObject(O.CellParams2);
  if (O.StyleHookRegistered) {
    // The hook still has to hold the class it held at start-up, since registration and removal
    // both read it from there.
    TCustomStyleEngine::UnRegisterStyleHook(Hooks.RowDetailPanelControlClass, TScrollBoxStyleHook::StaticClass());
    O.StyleHookRegistered = false;
  }
  if (O.DetailPanelClassRegistered) {
    UnRegisterClass(Hooks.RowDetailPanelControlClass);
    O.DetailPanelClassRegistered = false;
  }
  if (O.InterceptorsRegistered) {
    UnregisterReadPropertyInterceptor(TColumnVx::StaticClass(), TColumnVxPropertyInterceptor::StaticClass());
    UnregisterReadPropertyInterceptor(TDBGridColumnsVx::StaticClass(), TColumnsVxPropertyInterceptor::StaticClass());
    O.InterceptorsRegistered = false;
  }
  DBGridVxEmptyDataInfoText.clear();
}

bool DBGridVxStarted() { return DBGridVxStartCount > 0; }

// Starts the unit on first use, so a grid can be created without an explicit start-up call.
TDBGridVxCenter* DBGridVxCenter() {
  if (DBGridVxStartCount == 0) DBGridVxInitialization();
  return Objects().Center;
}

// Puts another center in place and hands back the old one without freeing it, so the caller
// decides what becomes of it. The shut-down deletes the center that is in the slot by then.
TDBGridVxCenter* SetDBGridVxCenter(TDBGridVxCenter* Center) {
  if (DBGridVxStartCount == 0) DBGridVxInitialization();
  TDBGridVxCenter* Old = Objects().Center;
  // The slot is changed before the notification, so code that asks for the global center during it
  // finds the new one.
  Objects().Center = Center;
  if (Center) Center->Changed();
  return Old;
}

// ---------------------------------------------------------------------------
// The grid's side
// ---------------------------------------------------------------------------

void TCustomDBGridVx::SetEmptyDataInfo(TGridEmptyDataInfoVx* Value) { FEmptyDataInfo->Assign(Value); }

}  // namespace vx
