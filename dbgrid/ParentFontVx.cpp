/*
 * Keeps a settings object's font in step with a parent font until the own font is changed
 * directly. Copies from the parent run under FRefreshing, which FontChanged checks, so they
 * neither clear ParentFont nor reach the owner's handler.
 */
#include "dbgrid/ParentFontVx.h"

#include "platform/rtl/ScopeGuard.h"

namespace vx {

TParentFontVx::TParentFontVx(TFontSource ParentFontSource, TKeepParentFont KeepParentFont,
                             TNotifyEvent OnFontChanged)
    : FFont(std::make_unique<TFont>()),
      FParentFontSource(std::move(ParentFontSource)),
      FKeepParentFont(std::move(KeepParentFont)),
      FOnFontChanged(std::move(OnFontChanged)) {
  FFont->SetOnChange([this](TObject* Sender) { FontChanged(Sender); });
  RefreshDefaultFont();
}

TParentFontVx::~TParentFontVx() {
  // The font's last notices (if any) must not reach a half-gone owner.
  FFont->SetOnChange(nullptr);
}

void TParentFontVx::SetFont(TFont* Value) { FFont->Assign(Value); }

bool TParentFontVx::SetParentFont(bool Value) {
  if (FParentFont == Value) return false;
  FParentFont = Value;
  RefreshDefaultFont();
  return true;
}

void TParentFontVx::RefreshDefaultFont() {
  if (!FParentFont || !FParentFontSource) return;
  TFont* Parent = FParentFontSource();
  // A source may hand back this very font, which must not be assigned to itself.
  if (!Parent || Parent == FFont.get()) return;
  TScopedFlag Refreshing(FRefreshing);
  FFont->Assign(Parent);
}

void TParentFontVx::AssignFrom(const TParentFontVx& Source) {
  {
    TScopedFlag Refreshing(FRefreshing);
    FFont->Assign(Source.FFont.get());
  }
  FParentFont = Source.FParentFont;
  // When the copied flag is true, this object's own parent font replaces the one just copied.
  RefreshDefaultFont();
}

void TParentFontVx::FontChanged(TObject*) {
  if (FRefreshing) return;
  // Cleared before the handler runs, so the handler already sees the new ParentFont.
  if (!(FKeepParentFont && FKeepParentFont())) FParentFont = false;
  if (FOnFontChanged) FOnFontChanged(FFont.get());
}

}  // namespace vx
