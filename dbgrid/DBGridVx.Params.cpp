// The data grid's settings objects: titles, indicator, footers, lines,
// tree glyphs and background, and the rules they share.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "grids/GridExtentsVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBGridTitleParamsVx)
VX_IMPLEMENT_CLASS(TDBGridIndicatorParamsVx)
VX_IMPLEMENT_CLASS(TDBGridFooterParamsVx)
VX_IMPLEMENT_CLASS(TDBGridLineParamsVx)
VX_IMPLEMENT_CLASS(TGridTreeViewParamsVx)
VX_IMPLEMENT_CLASS(TDBGridBackgroundDataVx)
VX_IMPLEMENT_CLASS(TGridHighlightTextParamsVx)

namespace {

// What the grid's style object decides for these objects (none while the
// grid is still being made).
bool StyleGradientEnabledInClassicTheme(TCustomDBGridVx* Grid) {
  TDBGridVxStyle* S = Grid ? Grid->Style() : nullptr;
  return S && S->GradientEnabledInClassicTheme();
}
TSortMarkerStyleVx StyleSortMarkerStyle(TCustomDBGridVx* Grid) {
  TDBGridVxStyle* S = Grid ? Grid->Style() : nullptr;
  return S ? S->SortMarkerStyle() : smstDefaultVx;
}
TTreeViewGlyphStyleVx StyleActualTreeGlyphStyle(TCustomDBGridVx* Grid) {
  TDBGridVxStyle* S = Grid ? Grid->Style() : nullptr;
  if (S) return S->GetActualTreeGlyphStyle(Grid);
  return ThemesEnabled() ? tvgsThemedVx : tvgsClassicVx;
}

// The fill style in force. Own: the object's FillStyle; Flag3D: whether the
// grid draws that area 3D; ThemedFallsBack: an explicit themed fill without
// themes becomes gradient (3D) or solid.
TGridCellFillStyleVx ResolveFillStyle(TCustomDBGridVx* Grid, TGridCellFillStyleVx Own, bool Flag3D,
                                      bool ThemedFallsBack) {
  const bool Themes = ThemesEnabled();
  TGridCellFillStyleVx R = Own;
  if (Own == cfstDefaultVx) {
    if (Flag3D && Themes)
      R = Grid->Flat() ? cfstGradientVx : cfstThemedVx;
    else
      R = cfstSolidVx;
  } else if (Own == cfstThemedVx && !Themes && ThemedFallsBack) {
    R = Flag3D ? cfstGradientVx : cfstSolidVx;
  }
  if (R == cfstGradientVx && !Themes && !StyleGradientEnabledInClassicTheme(Grid)) R = cfstSolidVx;
  return R;
}

TColor LineDarkColor(TCustomDBGridVx* Grid) { return Grid->GridLineParams()->GetDarkColor(); }

// Stores a plain setting and tells whether it changed.
template <class T>
bool StoreIfChanged(T& Field, const T& Value) {
  if (Field == Value) return false;
  Field = Value;
  return true;
}

// Hears of the end of components a settings object only refers to.
class TFreeNotifierVx : public TComponent {
 public:
  explicit TFreeNotifierVx(std::function<void(TComponent*)> OnRemove)
      : TComponent(nullptr), FOnRemove(std::move(OnRemove)) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && FOnRemove) FOnRemove(AComponent);
  }

 private:
  std::function<void(TComponent*)> FOnRemove;
};

bool GridLoading(TCustomDBGridVx* Grid) { return Grid->ComponentState().Contains(csLoading); }

// The grid changes its footer font itself (never before its footers exist).
bool SelfChangingFooterFont(TCustomDBGridVx* Grid) {
  return Grid->FootersPart() && Grid->FootersPart()->SelfChangingFooterFont();
}

// Each column footer takes the grid's footer font again unless it has its own.
void RefreshColumnFooterFonts(TCustomDBGridVx* Grid) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  if (!Cols) return;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    C->Footer()->RefreshDefaultFont();
    for (Integer J = 0; J < C->Footers()->Count(); ++J) C->Footers()->Items(J)->RefreshDefaultFont();
  }
  Grid->InvalidateFooter();
}

// A line switch's default: the grid's option (off without a grid).
bool GridOption(TCustomDBGridVx* Grid, TDBGridOption Option) { return Grid && Grid->Options().Contains(Option); }

}  // namespace

// ---------------------------------------------------------------------------
// Area lines shared by titles, indicator and footers
// ---------------------------------------------------------------------------

VX_IMPLEMENT_CLASS(TDBGridAreaParamsVx)

void TDBGridAreaParamsVx::Repaint() {
  if (FGrid) FGrid->Invalidate();
}

void TDBGridAreaParamsVx::SetFillStyle(TGridCellFillStyleVx Value) {
  if (StoreIfChanged(FFillStyle, Value)) Repaint();
}

void TDBGridAreaParamsVx::SetHorzLineColor(TColor Value) {
  if (StoreIfChanged(FHorzLineColor, Value)) Repaint();
}

void TDBGridAreaParamsVx::SetVertLineColor(TColor Value) {
  if (StoreIfChanged(FVertLineColor, Value)) Repaint();
}

bool TDBGridAreaParamsVx::HorzLines() const {
  return TStoredPropertyVx::Get(FHorzLines, FHorzLinesStored, [this] { return GridOption(FGrid, dgRowLines); });
}

void TDBGridAreaParamsVx::SetHorzLines(bool Value) {
  if (TStoredPropertyVx::Set(FHorzLines, FHorzLinesStored, Value, [this] { return GridOption(FGrid, dgRowLines); }))
    LinesChanged();
}

void TDBGridAreaParamsVx::SetHorzLinesStored(bool Value) {
  if (TStoredPropertyVx::SetStored(FHorzLines, FHorzLinesStored, Value,
                                   [this] { return GridOption(FGrid, dgRowLines); }))
    LinesChanged();
}

bool TDBGridAreaParamsVx::VertLines() const {
  return TStoredPropertyVx::Get(FVertLines, FVertLinesStored, [this] { return GridOption(FGrid, dgColLines); });
}

void TDBGridAreaParamsVx::SetVertLines(bool Value) {
  if (TStoredPropertyVx::Set(FVertLines, FVertLinesStored, Value, [this] { return GridOption(FGrid, dgColLines); }))
    LinesChanged();
}

void TDBGridAreaParamsVx::SetVertLinesStored(bool Value) {
  if (TStoredPropertyVx::SetStored(FVertLines, FVertLinesStored, Value,
                                   [this] { return GridOption(FGrid, dgColLines); }))
    LinesChanged();
}

TColor TDBGridAreaParamsVx::GetVertLineColor() {
  return FVertLineColor != clDefault ? FVertLineColor : DefaultVertLineColor();
}

TColor TDBGridAreaParamsVx::GetHorzLineColor() {
  return FHorzLineColor != clDefault ? FHorzLineColor : DefaultHorzLineColor();
}

TColor TDBGridAreaParamsVx::DefaultHorzLineColor() { return LineDarkColor(FGrid); }

TColor TDBGridAreaParamsVx::DefaultVertLineColor() { return LineDarkColor(FGrid); }

void TDBGridAreaParamsVx::AssignLines(const TDBGridAreaParamsVx& Source) {
  FFillStyle = Source.FFillStyle;
  FHorzLineColor = Source.FHorzLineColor;
  FHorzLines = Source.FHorzLines;
  FHorzLinesStored = Source.FHorzLinesStored;
  FVertLineColor = Source.FVertLineColor;
  FVertLines = Source.FVertLines;
  FVertLinesStored = Source.FVertLinesStored;
}

// ---------------------------------------------------------------------------
// Title parameters
// ---------------------------------------------------------------------------

TDBGridTitleParamsVx::TDBGridTitleParamsVx(TCustomDBGridVx* AGrid)
    : TDBGridAreaParamsVx(AGrid),
      FFreeNotifier(std::make_unique<TFreeNotifierVx>([this](TComponent* C) { FreeNotified(C); })),
      FFont([this] { return FGrid ? FGrid->Font() : nullptr; },
            [this] { return FGrid && (FGrid->SelfChangingTitleFont() || GridLoading(FGrid)); },
            [this](TObject*) {
              if (FGrid && FGrid->Options().Contains(dgTitles)) FGrid->LayoutChanged();
            }) {
  FImageChangeLink->SetOnChange([this](TObject*) {
    if (FGrid && !FGrid->GridDestroying()) FGrid->LayoutChanged();
  });
}

TDBGridTitleParamsVx::~TDBGridTitleParamsVx() {
  // The change link takes itself off the list as it goes.
  if (FImages) FImages->RemoveFreeNotification(FFreeNotifier.get());
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(FFreeNotifier.get());
}

void TDBGridTitleParamsVx::LinesChanged() {
  if (!FGrid) return;
  if (FGrid->IsUseMultiTitle())
    FGrid->LayoutChanged();
  else
    FGrid->Invalidate();
}

void TDBGridTitleParamsVx::RowsChanged() {
  if (!FGrid) return;
  if (FGrid->DataGrouping() && FGrid->DataGrouping()->GroupPanelVisible())
    FGrid->GroupPanelVisibleChanged();
  else
    FGrid->LayoutChanged();
}

TColor TDBGridTitleParamsVx::DefaultColor() const { return FGrid ? FGrid->FixedColor() : clBtnFace; }

void TDBGridTitleParamsVx::SetBorderInFillStyle(bool Value) {
  if (StoreIfChanged(FBorderInFillStyle, Value) && FGrid) FGrid->LayoutChanged();
}

TColor TDBGridTitleParamsVx::Color() const {
  return TStoredPropertyVx::Get(FColor, FColorStored, [this] { return DefaultColor(); });
}

void TDBGridTitleParamsVx::SetColor(TColor Value) {
  if (TStoredPropertyVx::Set(FColor, FColorStored, Value, [this] { return DefaultColor(); })) Repaint();
}

void TDBGridTitleParamsVx::SetColorStored(bool Value) {
  if (TStoredPropertyVx::SetStored(FColor, FColorStored, Value, [this] { return DefaultColor(); })) Repaint();
}

void TDBGridTitleParamsVx::SetParentFont(bool Value) {
  if (FFont.SetParentFont(Value)) Repaint();
}

void TDBGridTitleParamsVx::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  if (FImages) {
    FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages->RemoveFreeNotification(FFreeNotifier.get());
  }
  FImages = Value;
  if (FImages) {
    FImages->RegisterChanges(FImageChangeLink.get());
    FImages->FreeNotification(FFreeNotifier.get());
  }
  if (FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::SetMultiTitle(bool Value) {
  if (StoreIfChanged(FMultiTitle, Value) && FGrid) FGrid->LayoutChanged();
}

void TDBGridTitleParamsVx::SetPopupMenu(TPopupMenu* Value) {
  if (FPopupMenu == Value) return;
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(FFreeNotifier.get());
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(FFreeNotifier.get());
}

void TDBGridTitleParamsVx::FreeNotified(TComponent* AComponent) {
  if (AComponent == FImages) {
    // The list is going: it unregisters its links itself.
    FImages = nullptr;
    if (FGrid && !FGrid->GridDestroying()) FGrid->LayoutChanged();
  }
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TDBGridTitleParamsVx::SetRowHeight(Integer Value) {
  // Below 0 it takes from the height of the lines.
  Value = std::clamp(Value, -MaxGridExtentVx, MaxGridExtentVx);
  if (StoreIfChanged(FRowHeight, Value)) RowsChanged();
}

void TDBGridTitleParamsVx::SetRowLines(Integer Value) {
  Value = std::min(Value, MaxGridTextLinesVx);
  if (StoreIfChanged(FRowLines, Value)) RowsChanged();
}

TColor TDBGridTitleParamsVx::SecondColor() const {
  return TStoredPropertyVx::Get(FSecondColor, FSecondColorStored,
                                [this] { return const_cast<TDBGridTitleParamsVx*>(this)->DefaultSecondColor(); });
}

void TDBGridTitleParamsVx::SetSecondColor(TColor Value) {
  if (TStoredPropertyVx::Set(FSecondColor, FSecondColorStored, Value, [this] { return DefaultSecondColor(); }))
    Repaint();
}

void TDBGridTitleParamsVx::SetSecondColorStored(bool Value) {
  if (TStoredPropertyVx::SetStored(FSecondColor, FSecondColorStored, Value, [this] { return DefaultSecondColor(); }))
    Repaint();
}

TColor TDBGridTitleParamsVx::DefaultSecondColor() { return FGrid ? FGrid->Color() : clWindow; }

TSortMarkerStyleVx TDBGridTitleParamsVx::SortMarkerStyle() const {
  return TStoredPropertyVx::Get(FSortMarkerStyle, FSortMarkerStyleStored,
                                [this] { return StyleSortMarkerStyle(FGrid); });
}

void TDBGridTitleParamsVx::SetSortMarkerStyle(TSortMarkerStyleVx Value) {
  if (TStoredPropertyVx::Set(FSortMarkerStyle, FSortMarkerStyleStored, Value,
                             [this] { return StyleSortMarkerStyle(FGrid); }))
    Repaint();
}

void TDBGridTitleParamsVx::SetSortMarkerStyleStored(bool Value) {
  if (TStoredPropertyVx::SetStored(FSortMarkerStyle, FSortMarkerStyleStored, Value,
                                   [this] { return StyleSortMarkerStyle(FGrid); }))
    Repaint();
}

void TDBGridTitleParamsVx::SetVTitleMargin(Integer Value) {
  Value = std::clamp(Value, -MaxGridExtentVx, MaxGridExtentVx);
  if (StoreIfChanged(FVTitleMargin, Value) && FGrid) FGrid->LayoutChanged();
}

TGridCellFillStyleVx TDBGridTitleParamsVx::GetActualFillStyle() {
  return ResolveFillStyle(FGrid, FFillStyle, FGrid->OptionsVx().Contains(dghFixed3D), true);
}

void TDBGridTitleParamsVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBGridTitleParamsVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  AssignLines(*Src);
  FBorderInFillStyle = Src->FBorderInFillStyle;
  FColor = Src->FColor;
  FColorStored = Src->FColorStored;
  FMultiTitle = Src->FMultiTitle;
  FRowHeight = Src->FRowHeight;
  FRowLines = Src->FRowLines;
  FSecondColor = Src->FSecondColor;
  FSecondColorStored = Src->FSecondColorStored;
  FSortMarkerStyle = Src->FSortMarkerStyle;
  FSortMarkerStyleStored = Src->FSortMarkerStyleStored;
  FVTitleMargin = Src->FVTitleMargin;
  FFont.AssignFrom(Src->FFont);
  SetImages(Src->FImages);
  SetPopupMenu(Src->FPopupMenu);
  if (FGrid) FGrid->LayoutChanged();
}

// ---------------------------------------------------------------------------
// Indicator parameters
// ---------------------------------------------------------------------------

TDBGridIndicatorParamsVx::TDBGridIndicatorParamsVx(TCustomDBGridVx* AGrid) : TDBGridAreaParamsVx(AGrid) {}

TColor TDBGridIndicatorParamsVx::Color() const {
  return TStoredPropertyVx::Get(FColor, FColorStored, [this] { return FGrid->FixedColor(); });
}

void TDBGridIndicatorParamsVx::SetColor(TColor Value) {
  if (TStoredPropertyVx::Set(FColor, FColorStored, Value, [this] { return FGrid->FixedColor(); })) Repaint();
}

void TDBGridIndicatorParamsVx::SetColorStored(bool Value) {
  if (TStoredPropertyVx::SetStored(FColor, FColorStored, Value, [this] { return FGrid->FixedColor(); })) Repaint();
}

void TDBGridIndicatorParamsVx::SetRecNoShowStep(Integer Value) {
  // Any step is valid: 0 and below number only the first, the last and the
  // current record, and the indicator never divides by them.
  if (StoreIfChanged(FRecNoShowStep, Value)) Repaint();
}

TGridCellFillStyleVx TDBGridIndicatorParamsVx::GetActualFillStyle() {
  return ResolveFillStyle(FGrid, FFillStyle, FGrid->OptionsVx().Contains(dghFixed3D), false);
}

void TDBGridIndicatorParamsVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBGridIndicatorParamsVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  AssignLines(*Src);
  FColor = Src->FColor;
  FColorStored = Src->FColorStored;
  FRecNoShowStep = Src->FRecNoShowStep;
  Repaint();
}

// ---------------------------------------------------------------------------
// Footer parameters
// ---------------------------------------------------------------------------

TDBGridFooterParamsVx::TDBGridFooterParamsVx(TCustomDBGridVx* AGrid)
    : TDBGridAreaParamsVx(AGrid),
      FFont([this] { return FGrid ? FGrid->Font() : nullptr; },
            [this] { return FGrid && (SelfChangingFooterFont(FGrid) || GridLoading(FGrid)); },
            // Every change relayouts, also one the grid makes itself.
            [this](TObject*) {
              if (!FGrid) return;
              RefreshColumnFooterFonts(FGrid);
              FGrid->LayoutChanged();
            }) {}

TDBGridFooterParamsVx::~TDBGridFooterParamsVx() = default;

void TDBGridFooterParamsVx::SetColor(TColor Value) {
  if (StoreIfChanged(FColor, Value)) Repaint();
}

void TDBGridFooterParamsVx::SetParentFont(bool Value) {
  if (FFont.SetParentFont(Value)) Repaint();
}

void TDBGridFooterParamsVx::SetRowHeight(Integer Value) {
  // Below 0 it takes from the height of the lines.
  Value = std::clamp(Value, -MaxGridExtentVx, MaxGridExtentVx);
  if (StoreIfChanged(FRowHeight, Value) && FGrid) FGrid->LayoutChanged();
}

void TDBGridFooterParamsVx::SetRowLines(Integer Value) {
  Value = GridTextLinesInRangeVx(Value);
  if (StoreIfChanged(FRowLines, Value) && FGrid) FGrid->LayoutChanged();
}

TColor TDBGridFooterParamsVx::GetColor() { return FColor != clDefault ? FColor : FGrid->Color(); }

TGridCellFillStyleVx TDBGridFooterParamsVx::GetActualFillStyle() {
  return ResolveFillStyle(FGrid, FFillStyle, FGrid->OptionsVx().Contains(dghFooter3D), false);
}

void TDBGridFooterParamsVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TDBGridFooterParamsVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  AssignLines(*Src);
  FColor = Src->FColor;
  FRowHeight = Src->FRowHeight;
  FRowLines = Src->FRowLines;
  FFont.AssignFrom(Src->FFont);
  if (FGrid) FGrid->LayoutChanged();
}

// ---------------------------------------------------------------------------
// Line parameters
// ---------------------------------------------------------------------------

TDBGridLineParamsVx::TDBGridLineParamsVx(TCustomDBGridVx* AGrid) : TDBAxisGridLineParamsVx(AGrid) {}

TCustomDBGridVx* TDBGridLineParamsVx::GetGrid() const { return static_cast<TCustomDBGridVx*>(AxisGrid()); }

void TDBGridLineParamsVx::SetHorzEmptySpaceStyle(TDBGridHorzEmptySpaceStyleVx Value) {
  if (StoreIfChanged(FHorzEmptySpaceStyle, Value)) GetGrid()->Invalidate();
}

TColor TDBGridLineParamsVx::GetVertAreaContraVertColor() {
  // The engine keeps no own colour for this line: the footer decides.
  TCustomDBGridVx* G = GetGrid();
  TDBGridFooterParamsVx* F = G->FooterParams();
  if (!G->OptionsVx().Contains(dghFooter3D) && F && F->Color() == clWindow) return GetBrightColor();
  return GetDarkColor();
}

bool TDBGridLineParamsVx::DefaultDataHorzLines() { return GetGrid()->Options().Contains(dgRowLines); }

bool TDBGridLineParamsVx::DefaultDataVertLines() { return GetGrid()->Options().Contains(dgColLines); }

void TDBGridLineParamsVx::SetGridBoundaries(bool Value) {
  if (Value == GridBoundaries()) return;
  TDBAxisGridLineParamsVx::SetGridBoundaries(Value);
  GetGrid()->ResetOptions(GetGrid()->Options());
}

void TDBGridLineParamsVx::SetVertEmptySpaceStyle(TDrawEmptySpaceStyle Value) {
  const TDrawEmptySpaceStyle Old = VertEmptySpaceStyle();
  if (Value == Old) return;
  TDBAxisGridLineParamsVx::SetVertEmptySpaceStyle(Value);
  TCustomDBGridVx* G = GetGrid();
  // Written directly: the options' setter would relayout the whole grid.
  if (Old == dessNonVx) G->FOptionsVx.Include(dghExtendVertLines);
  if (Value == dessNonVx) G->FOptionsVx.Exclude(dghExtendVertLines);
  TGridOptionsVx Base = G->BaseGridOptions();
  if (G->FOptionsVx.Contains(dghExtendVertLines))
    Base.Include(goExtendVertLinesVx);
  else
    Base.Exclude(goExtendVertLinesVx);
  G->SetBaseGridOptions(Base);
  G->Invalidate();
}

TDBGridLinesColorSchemeVx TDBGridLineParamsVx::GetActualColorScheme() {
  if (ColorScheme() != glcsDefaultVx) return ColorScheme();
  TCustomDBGridVx* G = GetGrid();
  if (G->TitleParams() && G->TitleParams()->GetActualFillStyle() == cfstThemedVx) return glcsThemedVx;
  if (ThemesEnabled() || G->Flat()) return glcsFlatVx;
  return glcsClassicVx;
}

// ---------------------------------------------------------------------------
// Tree-view parameters
// ---------------------------------------------------------------------------

TGridTreeViewParamsVx::TGridTreeViewParamsVx(TCustomDBGridVx* AGrid) : FGrid(AGrid) {}

void TGridTreeViewParamsVx::SetGlyphStyle(TTreeViewGlyphStyleVx Value) {
  if (StoreIfChanged(FGlyphStyle, Value) && FGrid) FGrid->Invalidate();
}

void TGridTreeViewParamsVx::SetShowTreeLines(bool Value) {
  if (StoreIfChanged(FShowTreeLines, Value) && FGrid) FGrid->Invalidate();
}

TTreeViewGlyphStyleVx TGridTreeViewParamsVx::GetActualGlyphStyle() {
  return FGlyphStyle != tvgsDefaultVx ? FGlyphStyle : StyleActualTreeGlyphStyle(FGrid);
}

void TGridTreeViewParamsVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TGridTreeViewParamsVx*>(Source);
  if (!Src) {
    TPersistent::Assign(Source);
    return;
  }
  SetGlyphStyle(Src->FGlyphStyle);
  SetShowTreeLines(Src->FShowTreeLines);
}

// ---------------------------------------------------------------------------
// Background
// ---------------------------------------------------------------------------

TDBGridBackgroundDataVx::TDBGridBackgroundDataVx(TCustomDBGridVx* AGrid) : TGridBackgroundDataVx(AGrid) {}

TCustomDBGridVx* TDBGridBackgroundDataVx::Grid() const {
  return static_cast<TCustomDBGridVx*>(TGridBackgroundDataVx::Grid());
}

void TDBGridBackgroundDataVx::Changed(bool& Field, bool Value) {
  // As a change of the picture: the grid repaints its cells.
  if (StoreIfChanged(Field, Value)) Grid()->InvalidateGrid();
}

void TDBGridBackgroundDataVx::SetExcludeIndicator(bool Value) { Changed(FExcludeIndicator, Value); }
void TDBGridBackgroundDataVx::SetExcludeTitle(bool Value) { Changed(FExcludeTitle, Value); }
void TDBGridBackgroundDataVx::SetExcludeFooter(bool Value) { Changed(FExcludeFooter, Value); }

TRect TDBGridBackgroundDataVx::BoundRect() {
  TRect R = TGridBackgroundDataVx::BoundRect();
  TCustomDBGridVx* G = Grid();
  if (FExcludeFooter) R.Bottom = G->VertAxis()->ContraStart();
  // Only the fixed columns that do not scroll with the frozen ones.
  if (FExcludeIndicator) R.Left += G->HorzAxis()->FixedBoundary() - G->HorzAxis()->FrozenLen();
  if (FExcludeTitle) R.Top += G->VertAxis()->FixedBoundary();
  return R;
}

// ---------------------------------------------------------------------------
// Highlight text
// ---------------------------------------------------------------------------

TGridHighlightTextParamsVx::TGridHighlightTextParamsVx() : FColumnsList(std::make_unique<TColumnsVxList>()) {}

TGridHighlightTextParamsVx::~TGridHighlightTextParamsVx() = default;

void TGridHighlightTextParamsVx::SetColumnsList(TColumnsVxList* Value) {
  if (Value == FColumnsList.get()) return;
  FColumnsList->Clear();
  if (!Value) return;
  for (Integer I = 0; I < Value->Count(); ++I) FColumnsList->Add(Value->Items(I));
}

// ---------------------------------------------------------------------------
// The grid's side
// ---------------------------------------------------------------------------

void TCustomDBGridVx::CreateParamsCompanions() {
  FTreeViewParams = std::make_unique<TGridTreeViewParamsVx>(this);
  RecreateScrollBarPanelControls();
}

TDBGridLineParamsVx* TCustomDBGridVx::GridLineParams() const {
  return dynamic_cast<TDBGridLineParamsVx*>(GridLineColors());
}

TDBGridBackgroundDataVx* TCustomDBGridVx::DBGridBackgroundData() const {
  return dynamic_cast<TDBGridBackgroundDataVx*>(BackgroundData());
}

TGridBackgroundDataVx* TCustomDBGridVx::CreateBackgroundData() { return new TDBGridBackgroundDataVx(this); }

void TCustomDBGridVx::CMFontChanged(TMessage& Message) {
  TCustomDBAxisGridVx::CMFontChanged(Message);
  // One layout for all the fonts that follow the grid's; the rows then
  // take their heights from the new fonts.
  BeginLayout();
  {
    TScopeGuard Cleanup([&] { EndLayout(); });
    if (DataGrouping()) DataGrouping()->RefreshDefaultFont();
    if (EmptyDataInfo()) EmptyDataInfo()->RefreshDefaultFont();
    if (FTitleParams) FTitleParams->RefreshDefaultFont();
    if (FooterParams()) FooterParams()->RefreshDefaultFont();
    if (FSTFilter) FSTFilter->RefreshDefaultFont();
  }
  UpdateAllDataRowHeights();
}

}  // namespace vx

VX_PUBLISHED(vx::TDBGridAreaParamsVx) {
  using T = vx::TDBGridAreaParamsVx;
  Prop("FillStyle", &T::FillStyle, &T::SetFillStyle).Default(vx::cfstDefaultVx);
  Prop("HorzLineColor", &T::HorzLineColor, &T::SetHorzLineColor).Default(vx::clDefault);
  Prop("HorzLines", &T::HorzLines, &T::SetHorzLines).NoDefault().Stored(&T::HorzLinesStored);
  Prop("HorzLinesStored", &T::HorzLinesStored, &T::SetHorzLinesStored).Stored(false);
  Prop("VertLineColor", &T::VertLineColor, &T::SetVertLineColor).Default(vx::clDefault);
  Prop("VertLines", &T::VertLines, &T::SetVertLines).NoDefault().Stored(&T::VertLinesStored);
  Prop("VertLinesStored", &T::VertLinesStored, &T::SetVertLinesStored).Stored(false);
}

VX_PUBLISHED(vx::TDBGridTitleParamsVx) {
  using T = vx::TDBGridTitleParamsVx;
  Prop("BorderInFillStyle", &T::BorderInFillStyle, &T::SetBorderInFillStyle).Default(false);
  Prop("Color", &T::Color, &T::SetColor).NoDefault().Stored(&T::ColorStored);
  Prop("ColorStored", &T::ColorStored, &T::SetColorStored).Stored(false);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  Prop("Images", &T::Images, &T::SetImages);
  Prop("MultiTitle", &T::MultiTitle, &T::SetMultiTitle).Default(false);
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
  Prop("PopupMenu", &T::PopupMenu, &T::SetPopupMenu);
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight)
      .Default(0)
      .ReadRange(-vx::MaxGridExtentVx, vx::MaxGridExtentVx);
  Prop("RowLines", &T::RowLines, &T::SetRowLines).Default(0).ReadRange(vx::MinInt64, vx::MaxGridTextLinesVx);
  Prop("SecondColor", &T::SecondColor, &T::SetSecondColor).NoDefault().Stored(&T::SecondColorStored);
  Prop("SecondColorStored", &T::SecondColorStored, &T::SetSecondColorStored).Stored(false);
  Prop("SortMarkerStyle", &T::SortMarkerStyle, &T::SetSortMarkerStyle).NoDefault().Stored(&T::SortMarkerStyleStored);
  Prop("SortMarkerStyleStored", &T::SortMarkerStyleStored, &T::SetSortMarkerStyleStored).Stored(false);
  Prop("VTitleMargin", &T::VTitleMargin, &T::SetVTitleMargin)
      .Default(10)
      .ReadRange(-vx::MaxGridExtentVx, vx::MaxGridExtentVx);
}

VX_PUBLISHED(vx::TDBGridIndicatorParamsVx) {
  using T = vx::TDBGridIndicatorParamsVx;
  Prop("Color", &T::Color, &T::SetColor).NoDefault().Stored(&T::ColorStored);
  Prop("ColorStored", &T::ColorStored, &T::SetColorStored).Stored(false);
  Prop("RecNoShowStep", &T::RecNoShowStep, &T::SetRecNoShowStep).Default(1);
}

VX_PUBLISHED(vx::TDBGridFooterParamsVx) {
  using T = vx::TDBGridFooterParamsVx;
  Prop("Color", &T::Color, &T::SetColor).Default(vx::clDefault);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  Prop("ParentFont", &T::ParentFont, &T::SetParentFont).Default(true);
  Prop("RowHeight", &T::RowHeight, &T::SetRowHeight)
      .Default(0)
      .ReadRange(-vx::MaxGridExtentVx, vx::MaxGridExtentVx);
  Prop("RowLines", &T::RowLines, &T::SetRowLines).Default(0).ReadRange(0, vx::MaxGridTextLinesVx);
}

VX_PUBLISHED(vx::TDBGridLineParamsVx) {
  using T = vx::TDBGridLineParamsVx;
  Prop("BrightColor", &T::BrightColor, &T::SetBrightColor).Default(vx::clDefault);
  Prop("ColorScheme", &T::ColorScheme, &T::SetColorScheme).Default(vx::glcsDefaultVx);
  Prop("DarkColor", &T::DarkColor, &T::SetDarkColor).Default(vx::clDefault);
  Prop("DataBoundaryColor", &T::DataBoundaryColor, &T::SetDataBoundaryColor).Default(vx::clDefault);
  Prop("DataHorzColor", &T::DataHorzColor, &T::SetDataHorzColor).Default(vx::clDefault);
  Prop("DataHorzLines", &T::DataHorzLines, &T::SetDataHorzLines).NoDefault().Stored(&T::DataHorzLinesStored);
  Prop("DataHorzLinesStored", &T::DataHorzLinesStored, &T::SetDataHorzLinesStored).Stored(false);
  Prop("DataVertColor", &T::DataVertColor, &T::SetDataVertColor).Default(vx::clDefault);
  Prop("DataVertLines", &T::DataVertLines, &T::SetDataVertLines).NoDefault().Stored(&T::DataVertLinesStored);
  Prop("DataVertLinesStored", &T::DataVertLinesStored, &T::SetDataVertLinesStored).Stored(false);
  Prop("GridBoundaries", &T::GridBoundaries, &T::SetGridBoundaries).Default(false);
  Prop("VertEmptySpaceStyle", &T::VertEmptySpaceStyle, &T::SetVertEmptySpaceStyle).Default(vx::dessGradiendVx);
  Prop("HorzEmptySpaceStyle", &T::HorzEmptySpaceStyle, &T::SetHorzEmptySpaceStyle).Default(vx::deshNonVx);
}

VX_PUBLISHED(vx::TGridTreeViewParamsVx) {
  using T = vx::TGridTreeViewParamsVx;
  Prop("GlyphStyle", &T::GlyphStyle, &T::SetGlyphStyle).Default(vx::tvgsDefaultVx);
  Prop("ShowTreeLines", &T::ShowTreeLines, &T::SetShowTreeLines).Default(true);
}

VX_PUBLISHED(vx::TDBGridBackgroundDataVx) {
  using T = vx::TDBGridBackgroundDataVx;
  Prop("ExcludeTitle", &T::ExcludeTitle, &T::SetExcludeTitle).Default(false);
  Prop("ExcludeIndicator", &T::ExcludeIndicator, &T::SetExcludeIndicator).Default(false);
  Prop("ExcludeFooter", &T::ExcludeFooter, &T::SetExcludeFooter).Default(false);
  Prop("HorzMargin", &T::HorzMargin, &T::SetImageHorzMargin).Default(0);
  Prop("Picture", &T::Picture, &T::SetPicture);
  Prop("Placement", &T::Placement, &T::SetImagePlacement).Default(vx::ipCenterCenterVx);
  Prop("VertMargin", &T::VertMargin, &T::SetImageVertMargin).Default(0);
  Prop("Visible", &T::Visible, &T::SetVisible).Default(false);
}
