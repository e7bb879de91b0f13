// Connects the controls to the menus: a control's PopupMenu shows through
// these hooks, since Controls does not know the menus.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"

namespace vx {
namespace {

struct TMenusControlsRegistrar {
  TMenusControlsRegistrar() {
    TPopupMenuHooks H;
    H.AsComponent = [](TPopupMenu* Menu) -> TComponent* { return Menu; };
    H.Popup = [](TPopupMenu* Menu, TControl* PopupComponent, TPoint ScreenPos) {
      if (!Menu || !Menu->AutoPopup()) return;
      Menu->SetPopupComponent(PopupComponent);
      Menu->Popup(ScreenPos.X, ScreenPos.Y);
    };
    H.IsShortCut = [](TPopupMenu* Menu, TWMKey& Message) { return Menu && Menu->IsShortCut(Message); };
    SetPopupMenuHooks(H);
  }
};
const TMenusControlsRegistrar MenusControlsRegistrar;

}  // namespace
}  // namespace vx
