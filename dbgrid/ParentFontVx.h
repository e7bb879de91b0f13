#pragma once
// TParentFontVx: the ParentFont rule of a settings object's own font,
// shared by the data grid's settings objects and its grouping model.

#include <functional>
#include <memory>

#include "platform/rtl/Events.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// The ParentFont rule of a settings object's own font. While ParentFont is
// True the font follows a parent font (RefreshDefaultFont copies it without
// counting as a change); a change of the own font clears ParentFont unless
// KeepParentFont answers True (the owner changing the font itself, or
// loading). OnFontChanged runs after every change of the own font that is
// not a refresh. The font is written to the form only when ParentFont is
// False. Owns the font.
class TParentFontVx {
 public:
  using TFontSource = std::function<TFont*()>;
  using TKeepParentFont = std::function<bool()>;
  TParentFontVx(TFontSource ParentFontSource, TKeepParentFont KeepParentFont, TNotifyEvent OnFontChanged);
  ~TParentFontVx();
  TParentFontVx(const TParentFontVx&) = delete;
  TParentFontVx& operator=(const TParentFontVx&) = delete;

  TFont* Font() const { return FFont.get(); }
  // Takes Value's description; a real change clears ParentFont by the rule.
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  // Stores the flag and refreshes from the parent; whether it changed.
  bool SetParentFont(bool Value);
  // While ParentFont: copies the parent's font into the own one.
  void RefreshDefaultFont();
  bool IsFontStored() const { return !FParentFont; }
  // Copies font and flag of another rule (for Assign), without the rule.
  void AssignFrom(const TParentFontVx& Source);

 private:
  void FontChanged(TObject* Sender);
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FRefreshing = false;
  TFontSource FParentFontSource;
  TKeepParentFont FKeepParentFont;
  TNotifyEvent FOnFontChanged;
};

}  // namespace vx
