// The bar's title: caption, colour, font and the other header settings that
// follow the grid-wide title defaults until they are set.

#include "axisgrid/AxisBarsVxInternal.h"

namespace vx {

using namespace axisbars;

// Supplies the header settings of one bar, each taken from the title itself once it was set and
// from a default until then. The flags that tell the two apart are kept in the bar's
// AssignedValues, not here, so every getter, setter and stored rule goes through the bar. Defaults
// come from the grid's title defaults, from the field for the caption and from the grid's title
// font. The font needs more care, since it is a live object whose change handler marks it as set.
VX_IMPLEMENT_CLASS(TAxisBarTitleVx)

namespace {

bool Has(TAxisBarVx* Bar, TAxisBarVxValue Member) { return Bar->AssignedValues().Contains(Member); }

// Goes through the bar's setter with the whole set plus one member, so the other flags are kept.
void Mark(TAxisBarVx* Bar, TAxisBarVxValue Member) { Bar->SetAssignedValues(Bar->AssignedValues() + Member); }

TAxisBarCaptionDefValuesVx* TitleDefaults(TAxisBarVx* Bar) {
  // Null without a grid or without bar defaults; the Default methods below then return fixed
  // values.
  if (!Bar->Grid()) return nullptr;
  TAxisBarDefValuesVx* D = GridBarDefValues(Bar->Grid());
  return D ? D->Title() : nullptr;
}

// The common setter: nothing when assigned and equal, else store, mark and
// (when asked) tell the bar.
template <class T>
void SetTitleValue(TAxisBarVx* Bar, TAxisBarVxValue Member, T& Field, T Value, bool NotifyChange) {
  // A value equal to the stored one still has to be marked when the flag is missing, or it would
  // go on following the default. The value is stored before the bar is told, so a reader called
  // from Changed sees the new one.
  if (Has(Bar, Member) && Field == Value) return;
  Field = Value;
  Mark(Bar, Member);
  if (NotifyChange) Bar->Changed(false);
}

}  // namespace

TAxisBarTitleVx::TAxisBarTitleVx(TAxisBarVx* AxisBar) : FAxisBar(AxisBar) {
  FFont = std::make_unique<TFont>();
  // The default font is copied before the handler is attached. In the other order the copy would
  // run FontChanged, and a new title would count as having its own font. DefaultFont asks the bar
  // for its grid and font, so both must be usable when the title is created.
  FFont->Assign(DefaultFont());
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  FTitleButton = false;
  SetImageIndex(-1);
}

TAxisBarTitleVx::~TAxisBarTitleVx() = default;

// --- defaults ------------------------------------------------------------

TAlignment TAxisBarTitleVx::DefaultAlignment() const {
  TAxisBarCaptionDefValuesVx* D = TitleDefaults(FAxisBar);
  return D ? D->Alignment() : taLeftJustify;
}

// The field's display name is used while the bar has a field, otherwise the field name the bar was
// given.
String TAxisBarTitleVx::DefaultCaption() const {
  TField* F = FAxisBar->GetField();
  return F ? F->DisplayName() : FAxisBar->FieldName();
}

TColor TAxisBarTitleVx::DefaultColor() const {
  TAxisBarCaptionDefValuesVx* D = TitleDefaults(FAxisBar);
  return D ? D->Color() : clBtnFace;
}

bool TAxisBarTitleVx::DefaultEndEllipsis() const {
  TAxisBarCaptionDefValuesVx* D = TitleDefaults(FAxisBar);
  return D && D->EndEllipsis();
}

// Falls back to the bar's own font when there is no grid or the grid gives no title font.
TFont* TAxisBarTitleVx::DefaultFont() const {
  if (FAxisBar->Grid()) {
    if (TFont* F = GridTitleFont(FAxisBar->Grid())) return F;
  }
  return FAxisBar->Font();
}

TTextOrientationVx TAxisBarTitleVx::DefaultOrientation() const {
  TAxisBarCaptionDefValuesVx* D = TitleDefaults(FAxisBar);
  return D ? D->Orientation() : tohHorizontal;
}

bool TAxisBarTitleVx::DefaultTitleButton() const {
  TAxisBarCaptionDefValuesVx* D = TitleDefaults(FAxisBar);
  return D && D->TitleButton();
}

bool TAxisBarTitleVx::DefaultToolTips() const {
  TAxisBarCaptionDefValuesVx* D = TitleDefaults(FAxisBar);
  return D && D->ToolTips();
}

// --- getters and setters -------------------------------------------------

TAlignment TAxisBarTitleVx::Alignment() const {
  return Has(FAxisBar, cvTitleAlignment) ? FAlignment : DefaultAlignment();
}
void TAxisBarTitleVx::SetAlignment(TAlignment Value) {
  SetTitleValue(FAxisBar, cvTitleAlignment, FAlignment, Value, true);
}

String TAxisBarTitleVx::Caption() const { return Has(FAxisBar, cvTitleCaption) ? FCaption : DefaultCaption(); }

void TAxisBarTitleVx::SetCaption(const String& Value) {
  // In this mode the caption belongs to the field: it is written as the display label and no flag
  // is set, so Caption goes on reading it from the field. With an inactive link or no field the
  // value is dropped.
  if (FAxisBar->SeenPassthrough()) {
    TCustomDBAxisGridVx* G = FAxisBar->Grid();
    if (G && GridLinkActive(G)) {
      if (TField* F = FAxisBar->GetField()) F->SetDisplayLabel(Value);
    }
    return;
  }
  SetTitleValue(FAxisBar, cvTitleCaption, FCaption, Value, true);
}

TColor TAxisBarTitleVx::Color() const { return Has(FAxisBar, cvTitleColor) ? FColor : DefaultColor(); }
void TAxisBarTitleVx::SetColor(TColor Value) { SetTitleValue(FAxisBar, cvTitleColor, FColor, Value, true); }

bool TAxisBarTitleVx::EndEllipsis() const {
  return Has(FAxisBar, cvTitleEndEllipsis) ? FEndEllipsis : DefaultEndEllipsis();
}
void TAxisBarTitleVx::SetEndEllipsis(bool Value) {
  SetTitleValue(FAxisBar, cvTitleEndEllipsis, FEndEllipsis, Value, true);
}

TTextOrientationVx TAxisBarTitleVx::Orientation() const {
  return Has(FAxisBar, cvTitleOrientation) ? FOrientation : DefaultOrientation();
}
void TAxisBarTitleVx::SetOrientation(TTextOrientationVx Value) {
  SetTitleValue(FAxisBar, cvTitleOrientation, FOrientation, Value, true);
}

bool TAxisBarTitleVx::TitleButton() const {
  return Has(FAxisBar, cvTitleButton) ? FTitleButton : DefaultTitleButton();
}
void TAxisBarTitleVx::SetTitleButton(bool Value) {
  SetTitleValue(FAxisBar, cvTitleButton, FTitleButton, Value, true);
}

bool TAxisBarTitleVx::ToolTips() const { return Has(FAxisBar, cvTitleToolTips) ? FToolTips : DefaultToolTips(); }
void TAxisBarTitleVx::SetToolTips(bool Value) {
  // The one setter here that marks its value without telling the bar.
  SetTitleValue(FAxisBar, cvTitleToolTips, FToolTips, Value, false);
}

TFont* TAxisBarTitleVx::Font() {
  if (!Has(FAxisBar, cvTitleFont)) {
    TFont* Def = DefaultFont();
    // While no font was set, the owned copy is brought up to date when it is read. Handle and
    // colour are compared first, so an unchanged default costs no copy. The copy must not reach
    // FontChanged, which would mark the font as set.
    if (Def != FFont.get() && (Def->Handle() != FFont->Handle() || Def->Color() != FFont->Color()))
      AssignFontQuietly(FFont.get(), Def);
  }
  return FFont.get();
}

// The flag is not set here: the assignment fires the change handler, and FontChanged marks the
// font. The same happens when a caller changes the object returned by Font directly.
void TAxisBarTitleVx::SetFont(TFont* Value) { FFont->Assign(Value); }

void TAxisBarTitleVx::FontChanged(TObject*) {
  Mark(FAxisBar, cvTitleFont);
  FAxisBar->Changed(true);
}

void TAxisBarTitleVx::RefreshDefaultFont() {
  if (!Has(FAxisBar, cvTitleFont)) AssignFontQuietly(FFont.get(), DefaultFont());
}

void TAxisBarTitleVx::SetImageIndex(TImageIndex Value) {
  FImageIndex = Value;
  TCustomDBAxisGridVx* G = FAxisBar->Grid();
  auto* Bars = dynamic_cast<TGridAxisBarsVx*>(FAxisBar->Collection());
  // A new layout is requested only outside a BeginUpdate block of the collection, so a batch of
  // changes does not ask for one per bar.
  if (G && Bars && Bars->GetUpdateCount() == 0) GridLayoutChanged(G);
}

void TAxisBarTitleVx::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  FPopupMenu = Value;
  // The notice goes to the grid, which is a component and can hear of the menu being freed; the
  // title keeps a bare pointer.
  if (Value && FAxisBar->Grid()) Value->FreeNotification(FAxisBar->Grid());
}

// --- stored rules --------------------------------------------------------

bool TAxisBarTitleVx::IsAlignmentStored() const {
  return Has(FAxisBar, cvTitleAlignment) && FAlignment != DefaultAlignment();
}
bool TAxisBarTitleVx::IsCaptionStored() const {
  return Has(FAxisBar, cvTitleCaption) && FCaption != DefaultCaption();
}
bool TAxisBarTitleVx::IsColorStored() const { return Has(FAxisBar, cvTitleColor) && FColor != DefaultColor(); }
bool TAxisBarTitleVx::IsEndEllipsisStored() const {
  return Has(FAxisBar, cvTitleEndEllipsis) && FEndEllipsis != DefaultEndEllipsis();
}
// No comparison with the default font is made here; the flag alone decides.
bool TAxisBarTitleVx::IsFontStored() const { return Has(FAxisBar, cvTitleFont); }
bool TAxisBarTitleVx::IsOrientationStored() const {
  return Has(FAxisBar, cvTitleOrientation) && FOrientation != DefaultOrientation();
}
bool TAxisBarTitleVx::IsTitleButtonStored() const {
  return Has(FAxisBar, cvTitleButton) && FTitleButton != DefaultTitleButton();
}
bool TAxisBarTitleVx::IsToolTipsStored() const {
  return Has(FAxisBar, cvTitleToolTips) && FToolTips != DefaultToolTips();
}

// --- restoring defaults and copying --------------------------------------

void TAxisBarTitleVx::RestoreDefaults() {
  // Read before the flags are cleared, because Changed needs it at the end.
  const bool HadFont = Has(FAxisBar, cvTitleFont);
  // Clears the title's bits and leaves those of the bar itself. The stored fields may keep old
  // values, since the getters ignore them without a flag.
  FAxisBar->SetAssignedValues(TAxisBarVxValues::FromBits(FAxisBar->AssignedValues().ToBits() & ~TitleValuesMask));
  FCaption.clear();
  // Must follow the clearing of the flags, since it does nothing while the font is marked as set.
  RefreshDefaultFont();
  FAxisBar->Changed(HadFont);
}

void TAxisBarTitleVx::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TAxisBarTitleVx*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  // The source's flags are in its own bar, so that bar is asked which values were really set.
  TAxisBarVx* SB = Src->AxisBar();
  // These four are copied only when set in the source; otherwise this title keeps what it has.
  if (Has(SB, cvTitleAlignment)) SetAlignment(Src->Alignment());
  if (Has(SB, cvTitleColor)) SetColor(Src->Color());
  if (Has(SB, cvTitleCaption)) SetCaption(Src->Caption());
  if (Has(SB, cvTitleFont)) SetFont(Src->Font());
  SetHint(Src->Hint());
  // Orientation, button, ellipsis and tool tips are copied as the source shows them, even when it
  // takes them from its defaults, and count as set here afterwards.
  SetOrientation(Src->Orientation());
  SetPopupMenu(Src->PopupMenu());
  SetImageIndex(Src->ImageIndex());
  SetTitleButton(Src->TitleButton());
  SetEndEllipsis(Src->EndEllipsis());
  SetToolTips(Src->ToolTips());
}

}  // namespace vx

VX_PUBLISHED(vx::TAxisBarTitleVx) {
  using T = vx::TAxisBarTitleVx;
  // NoDefault leaves the decision to write to the stored rule, because the default depends on the
  // grid and is no constant.
  Prop("Alignment", &T::Alignment, &T::SetAlignment).NoDefault().Stored(&T::IsAlignmentStored);
  Prop("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
  Prop("Color", &T::Color, &T::SetColor).Type(vx::TypeInfoTColor()).NoDefault().Stored(&T::IsColorStored);
  Prop("EndEllipsis", &T::EndEllipsis, &T::SetEndEllipsis).NoDefault().Stored(&T::IsEndEllipsisStored);
  Prop("Font", &T::Font, &T::SetFont).Stored(&T::IsFontStored);
  Prop("Hint", &T::Hint, &T::SetHint);
  // Matches the -1 set by the constructor, so a title without an image writes nothing.
  Prop("ImageIndex", &T::ImageIndex, &T::SetImageIndex).Default(-1);
  Prop("TitleButton", &T::TitleButton, &T::SetTitleButton).NoDefault().Stored(&T::IsTitleButtonStored);
  Prop("ToolTips", &T::ToolTips, &T::SetToolTips).NoDefault().Stored(&T::IsToolTipsStored);
}
