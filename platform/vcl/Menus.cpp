#include "platform/vcl/Menus.h"

#include <algorithm>
#include <unordered_map>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/ImgList.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace vx {

VX_IMPLEMENT_CLASS(EMenuError)
VX_IMPLEMENT_CLASS(TMenuActionLink)
VX_IMPLEMENT_CLASS(TMenuItem)
VX_IMPLEMENT_CLASS(TMenu)
VX_IMPLEMENT_CLASS(TMainMenu)
VX_IMPLEMENT_CLASS(TPopupMenu)

VX_ENUM_NAMES(TMenuBreak, mbNone, mbBreak, mbBarBreak)
VX_ENUM_NAMES(TMenuAutoFlag, maAutomatic, maManual, maParent)
VX_ENUM_NAMES(TPopupAlignment, paLeft, paRight, paCenter)
VX_ENUM_NAMES(TTrackButton, tbRightButton, tbLeftButton)

namespace {

// Live items by command number: commands are unique while their items live.
std::unordered_map<Word, TMenuItem*>& ItemsByCommand() {
  static std::unordered_map<Word, TMenuItem*> M;
  return M;
}

Word UniqueCommand() {
  static Word Next = 0;
  auto& M = ItemsByCommand();
  for (Integer Tries = 0; Tries < 0x10000; ++Tries) {
    ++Next;
    if (Next != 0 && !M.count(Next)) return Next;
  }
  throw EMenuError(SMenuCommandsExhausted);
}

// Handles are the command numbers moved above the range of real pointers'
// low pages, so that a handle never looks like null.
constexpr UINT_PTR HandleBase = 0x10000;

struct TMenusRegistrar {
  TMenusRegistrar() {
    RegisterClasses({TMenuItem::StaticClass(), TMainMenu::StaticClass(), TPopupMenu::StaticClass()});
  }
};
const TMenusRegistrar MenusRegistrar;

}  // namespace

// --- Short cuts ---

TShortCut ShortCut(Word Key, TShiftState Shift) {
  if (Key & 0xFF00) return 0;
  TShortCut R = Key;
  if (Shift.Contains(ssShift)) R |= scShift;
  if (Shift.Contains(ssCtrl)) R |= scCtrl;
  if (Shift.Contains(ssAlt)) R |= scAlt;
  return R;
}

void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
  Key = ShortCut & ~(scShift | scCtrl | scAlt);
  Shift = TShiftState();
  if (ShortCut & scShift) Shift.Include(ssShift);
  if (ShortCut & scCtrl) Shift.Include(ssCtrl);
  if (ShortCut & scAlt) Shift.Include(ssAlt);
}

namespace {

String KeyName(Word Key) {
  static const char* const Space[] = {SmkcSpace, SmkcPgUp, SmkcPgDn, SmkcEnd,  SmkcHome,
                                      SmkcLeft,  SmkcUp,   SmkcRight, SmkcDown};
  if (Key == VK_BACK) return SmkcBkSp;
  if (Key == VK_TAB) return SmkcTab;
  if (Key == VK_RETURN) return SmkcEnter;
  if (Key == VK_ESCAPE) return SmkcEsc;
  if (Key >= VK_SPACE && Key <= VK_DOWN) return Space[Key - VK_SPACE];
  if (Key == VK_INSERT) return SmkcIns;
  if (Key == VK_DELETE) return SmkcDel;
  if (Key >= '0' && Key <= '9') return String(1, static_cast<char>(Key));
  if (Key >= 'A' && Key <= 'Z') return String(1, static_cast<char>(Key));
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return String(1, static_cast<char>('0' + Key - VK_NUMPAD0));
  if (Key >= VK_F1 && Key <= VK_F24) return "F" + IntToStr(Key - VK_F1 + 1);
  // The others by their key's name, as the keyboard calls them.
  switch (Key) {
    case VK_MULTIPLY: return "Num *";
    case VK_ADD: return "Num +";
    case VK_SUBTRACT: return "Num -";
    case VK_DECIMAL: return "Num Del";
    case VK_DIVIDE: return "Num /";
    case VK_PAUSE: return "Pause";
    case VK_SNAPSHOT: return "Sys Req";
    case VK_APPS: return "Application";
    default: break;
  }
  const UINT Ch = MapVirtualKey(Key, MAPVK_VK_TO_CHAR) & 0x7FFF;
  if (Ch > ' ' && Ch < 0x7F) return String(1, static_cast<char>(Ch));
  return String();
}

bool TakeFront(String& Text, const String& Front) {
  if (Text.size() < Front.size() || !SameText(Text.substr(0, Front.size()), Front)) return false;
  Text.erase(0, Front.size());
  return true;
}

}  // namespace

TShortCut ShortCutFromMessage(const TWMKey& Message) {
  TShiftState Shift;
  if (GetKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
  if (GetKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
  if (Message.KeyData & 0x20000000) Shift.Include(ssAlt);
  return ShortCut(static_cast<Word>(Message.CharCode & 0xFF), Shift);
}

String ShortCutToText(TShortCut ShortCut) {
  const String Name = KeyName(ShortCut & 0xFF);
  if (Name.empty()) return String();
  String R;
  if (ShortCut & scShift) R += SmkcShift;
  if (ShortCut & scCtrl) R += SmkcCtrl;
  if (ShortCut & scAlt) R += SmkcAlt;
  return R + Name;
}

TShortCut TextToShortCut(String Text) {
  TShortCut Shift = 0;
  for (;;) {
    if (TakeFront(Text, SmkcShift))
      Shift |= scShift;
    else if (TakeFront(Text, "^"))
      Shift |= scCtrl;
    else if (TakeFront(Text, SmkcCtrl))
      Shift |= scCtrl;
    else if (TakeFront(Text, SmkcAlt))
      Shift |= scAlt;
    else
      break;
  }
  if (Text.empty()) return 0;
  for (Word Key = 0x08; Key <= 0xFF; ++Key)
    if (SameText(Text, ShortCutToText(Key))) return Key | Shift;
  return 0;
}

String StripHotkey(const String& Text) {
  String R;
  R.reserve(Text.size());
  for (std::size_t I = 0; I < Text.size(); ++I) {
    if (Text[I] == '&') {
      // "&&" is a literal "&".
      if (I + 1 < Text.size() && Text[I + 1] == '&') {
        R += '&';
        ++I;
      }
      continue;
    }
    R += Text[I];
  }
  return R;
}

String GetHotkey(const String& Text) {
  String R;
  std::size_t I = 0;
  while (I < Text.size()) {
    if (Text[I] != '&' || I + 1 >= Text.size()) {
      ++I;
      continue;
    }
    ++I;
    if (Text[I] == '&') {
      ++I;
      continue;
    }
    // The whole character after the marker; a later marker wins.
    const std::size_t Start = I;
    Utf8NextCodePoint(Text, I);
    R = Text.substr(Start, I - Start);
  }
  return R;
}

bool IsHotkey(const String& Text, const String& Hotkey) {
  const String H = GetHotkey(Text);
  return !H.empty() && AnsiSameText(H, Hotkey);
}

// --- TMenuActionLink ---

TMenuActionLink::TMenuActionLink(TObject* AClient) : TActionLink(AClient) { AssignClient(AClient); }

void TMenuActionLink::AssignClient(TObject* AClient) { FClient = dynamic_cast<TMenuItem*>(AClient); }

TCustomAction* TMenuActionLink::CustomAction() const { return dynamic_cast<TCustomAction*>(FAction); }

bool TMenuActionLink::IsAutoCheckLinked() {
  TCustomAction* A = CustomAction();
  return A && FClient && FClient->AutoCheck() == A->AutoCheck();
}
bool TMenuActionLink::IsCaptionLinked() {
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}
bool TMenuActionLink::IsCheckedLinked() {
  return TActionLink::IsCheckedLinked() && FClient->Checked() == CustomAction()->Checked();
}
bool TMenuActionLink::IsEnabledLinked() {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}
bool TMenuActionLink::IsGroupIndexLinked() {
  return TActionLink::IsGroupIndexLinked() && FClient->GroupIndex() == CustomAction()->GroupIndex();
}
bool TMenuActionLink::IsHelpContextLinked() {
  return TActionLink::IsHelpContextLinked() && FClient->HelpContext() == CustomAction()->HelpContext();
}
bool TMenuActionLink::IsHintLinked() {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}
bool TMenuActionLink::IsImageIndexLinked() {
  return TActionLink::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}
bool TMenuActionLink::IsShortCutLinked() {
  return TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}
bool TMenuActionLink::IsVisibleLinked() {
  return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}

void TMenuActionLink::SetAutoCheck(bool Value) {
  if (IsAutoCheckLinked()) FClient->SetAutoCheck(Value);
}
void TMenuActionLink::SetCaption(const String& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}
void TMenuActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) FClient->SetChecked(Value);
}
void TMenuActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}
void TMenuActionLink::SetGroupIndex(Integer Value) {
  if (IsGroupIndexLinked()) FClient->SetGroupIndex(static_cast<Byte>(Value));
}
void TMenuActionLink::SetHelpContext(THelpContext Value) {
  if (IsHelpContextLinked()) FClient->SetHelpContext(Value);
}
void TMenuActionLink::SetHint(const String& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}
void TMenuActionLink::SetImageIndex(TImageIndex Value) {
  if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}
void TMenuActionLink::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) FClient->SetShortCut(Value);
}
void TMenuActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}

// --- TMenuItem ---

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {
  FCommand = UniqueCommand();
  ItemsByCommand()[FCommand] = this;
}

TMenuItem::~TMenuItem() {
  while (!FItems.empty()) delete FItems.back();
  if (FParent) {
    TMenuItem* P = FParent;
    P->FItems.erase(std::find(P->FItems.begin(), P->FItems.end(), this));
    FParent = nullptr;
    if (!P->ComponentState().Contains(csDestroying)) P->MenuChanged(true);
  }
  FActionLink.reset();
  ItemsByCommand().erase(FCommand);
}

TMenuItem* TMenuItem::Items(Integer Index) const {
  if (Index < 0 || Index >= Count()) throw EMenuError(SMenuIndexError);
  return FItems[Index];
}

Integer TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
  const String Wanted = StripHotkey(ACaption);
  for (TMenuItem* I : FItems)
    if (AnsiSameText(Wanted, StripHotkey(I->FCaption))) return I;
  return nullptr;
}

Integer TMenuItem::MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }

void TMenuItem::SetMenuIndex(Integer Value) {
  if (!FParent) return;
  TMenuItem* P = FParent;
  const Integer Cur = P->IndexOf(this);
  Value = std::clamp<Integer>(Value, 0, P->Count() - 1);
  if (Value == Cur) return;
  P->FItems.erase(P->FItems.begin() + Cur);
  P->FItems.insert(P->FItems.begin() + Value, this);
  P->MenuChanged(true);
}

void TMenuItem::Insert(Integer Index, TMenuItem* Item) {
  if (!Item) throw EMenuError(SMenuIndexError);
  if (Item->FParent || Item->FMenu) throw EMenuError(SMenuReinserted);
  if (Index < 0 || Index > Count()) throw EMenuError(SMenuIndexError);
  // An item cannot hold one of its ancestors.
  for (const TMenuItem* P = this; P; P = P->FParent)
    if (P == Item) throw EMenuError(SMenuReinserted);
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
  if (Item->FRadioItem && Item->FChecked) Item->TurnSiblingsOff();
  MenuChanged(true);
}

void TMenuItem::Add(const std::vector<TMenuItem*>& AItems) {
  for (TMenuItem* I : AItems) Add(I);
}

void TMenuItem::Delete(Integer Index) {
  if (Index < 0 || Index >= Count()) throw EMenuError(SMenuIndexError);
  TMenuItem* Item = FItems[Index];
  FItems.erase(FItems.begin() + Index);
  Item->FParent = nullptr;
  MenuChanged(true);
}

void TMenuItem::Remove(TMenuItem* Item) {
  const Integer I = IndexOf(Item);
  if (I < 0) throw EMenuError(SMenuNotFound);
  Delete(I);
}

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* I = this;
  while (I->FParent) I = I->FParent;
  return I->FMenu;
}

HMENU TMenuItem::Handle() const { return reinterpret_cast<HMENU>(HandleBase + FCommand); }

void TMenuItem::Click() {
  if (!FEnabled) return;
  if (FAutoCheck && !(FActionLink && FActionLink->IsAutoCheckLinked())) {
    if (FRadioItem)
      SetChecked(true);
    else
      SetChecked(!FChecked);
  }
  // An OnClick of its own wins over the action; without one the action runs.
  if (FOnClick)
    FOnClick(this);
  else if (FActionLink && !ComponentState().Contains(csDesigning))
    FActionLink->Execute(this);
}

std::vector<TMenuItem*> TMenuItem::ShownItems() const {
  TMenu* M = GetParentMenu();
  const bool Reduce = !M || M->AutoLineReduction() != maManual;
  std::vector<TMenuItem*> R;
  for (TMenuItem* I : FItems) {
    if (!I->Visible()) continue;
    if (Reduce && I->IsLine() && (R.empty() || R.back()->IsLine())) continue;
    R.push_back(I);
  }
  if (Reduce && !R.empty() && R.back()->IsLine()) R.pop_back();
  return R;
}

void TMenuItem::InitiateAction() {
  if (FActionLink) FActionLink->Update();
}

void TMenuItem::InitiateActions() {
  for (TMenuItem* I : std::vector<TMenuItem*>(FItems)) I->InitiateAction();
}

TBasicAction* TMenuItem::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

void TMenuItem::SetAction(TBasicAction* Value) {
  if (!Value) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink) FActionLink = std::make_unique<TMenuActionLink>(this);
  FActionLink->SetAction(Value);
  FActionLink->SetOnChange([this](TObject* Sender) { DoActionChange(Sender); });
  ActionChange(Value, Value->ComponentState().Contains(csLoading));
  Value->FreeNotification(this);
}

void TMenuItem::DoActionChange(TObject* Sender) {
  if (FActionLink && Sender == FActionLink->Action()) ActionChange(Sender, false);
}

void TMenuItem::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* A = dynamic_cast<TCustomAction*>(Sender);
  if (!A) return;
  if (!CheckDefaults || !FAutoCheck) SetAutoCheck(A->AutoCheck());
  if (!CheckDefaults || FCaption.empty()) SetCaption(A->Caption());
  if (!CheckDefaults || !FChecked) SetChecked(A->Checked());
  if (!CheckDefaults || FEnabled) SetEnabled(A->Enabled());
  if (!CheckDefaults || FHelpContext == 0) SetHelpContext(A->HelpContext());
  if (!CheckDefaults || FHint.empty()) SetHint(A->Hint());
  if (!CheckDefaults || FGroupIndex == 0) SetGroupIndex(static_cast<Byte>(A->GroupIndex()));
  if (!CheckDefaults || FImageIndex == -1) SetImageIndex(A->ImageIndex());
  if (!CheckDefaults || FShortCut == 0) SetShortCut(A->ShortCut());
  if (!CheckDefaults || FVisible) SetVisible(A->Visible());
}

void TMenuItem::SetAutoCheck(bool Value) {
  if (Value == FAutoCheck) return;
  FAutoCheck = Value;
  MenuChanged(false);
}

void TMenuItem::SetBreak(TMenuBreak Value) {
  if (Value == FBreak) return;
  FBreak = Value;
  MenuChanged(true);
}

void TMenuItem::SetCaption(const String& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  MenuChanged(true);
}

void TMenuItem::TurnSiblingsOff() {
  if (!FParent) return;
  for (TMenuItem* I : std::vector<TMenuItem*>(FParent->FItems))
    if (I != this && I->FRadioItem && I->FGroupIndex == FGroupIndex) I->SetChecked(false);
}

void TMenuItem::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  if (Value && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetDefault(bool Value) {
  if (Value == FDefault) return;
  // One default item per sub-menu.
  if (Value && FParent)
    for (TMenuItem* I : FParent->FItems)
      if (I != this) I->FDefault = false;
  FDefault = Value;
  MenuChanged(true);
}

void TMenuItem::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  MenuChanged(false);
}

void TMenuItem::SetGroupIndex(Byte Value) {
  if (Value == FGroupIndex) return;
  FGroupIndex = Value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetImageIndex(TImageIndex Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  MenuChanged(true);
}

void TMenuItem::SetRadioItem(bool Value) {
  if (Value == FRadioItem) return;
  FRadioItem = Value;
  if (FChecked && FRadioItem) TurnSiblingsOff();
  MenuChanged(false);
}

void TMenuItem::SetShortCut(TShortCut Value) {
  if (Value == FShortCut) return;
  FShortCut = Value;
  MenuChanged(true);
}

void TMenuItem::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  MenuChanged(true);
}

void TMenuItem::SetOnDrawItem(const TMenuDrawItemEvent& Value) {
  FOnDrawItem = Value;
  MenuChanged(true);
}

void TMenuItem::SetOnMeasureItem(const TMenuMeasureItemEvent& Value) {
  FOnMeasureItem = Value;
  MenuChanged(true);
}

void TMenuItem::MenuChanged(bool Rebuild) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  if (TMenu* M = GetParentMenu()) M->MenuChanged(M, this, Rebuild);
}

TComponent* TMenuItem::GetParentComponent() const {
  if (FParent && FParent->FMenu) return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (FParent) FParent->Remove(this);
  if (!Value) return;
  if (auto* M = dynamic_cast<TMenu*>(Value))
    M->Items()->Add(this);
  else if (auto* I = dynamic_cast<TMenuItem*>(Value))
    I->Add(this);
}

void TMenuItem::GetChildren(TGetChildProc Proc, TComponent*) {
  for (TMenuItem* I : std::vector<TMenuItem*>(FItems)) Proc(I);
}

void TMenuItem::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* I = dynamic_cast<TMenuItem*>(Child); I && I->FParent == this) I->SetMenuIndex(Order);
}

void TMenuItem::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == Action()) SetAction(nullptr);
  if (Operation == opRemove && AComponent == FSubMenuImages) {
    FSubMenuImages = nullptr;
    MenuChanged(true);
  }
}

TBitmap* TMenuItem::Bitmap() {
  if (!FBitmap) {
    FBitmap = std::make_unique<TBitmap>();
    // A bitmap drawn into or resized by the caller changes the item's size.
    FBitmap->SetOnChange([this](TObject*) { MenuChanged(true); });
  }
  return FBitmap.get();
}

void TMenuItem::SetBitmap(TBitmap* Value) {
  if (!Value) {
    FBitmap.reset();
    MenuChanged(true);
    return;
  }
  Bitmap()->Assign(Value);
  MenuChanged(true);
}

TCustomImageList* TMenuItem::GetImageList() const {
  for (const TMenuItem* P = FParent; P; P = P->FParent)
    if (P->FSubMenuImages) return P->FSubMenuImages;
  TMenu* M = GetParentMenu();
  return M ? M->Images() : nullptr;
}

void TMenuItem::SetSubMenuImages(TCustomImageList* Value) {
  if (Value == FSubMenuImages) return;
  if (FSubMenuImages) FSubMenuImages->RemoveFreeNotification(this);
  FSubMenuImages = Value;
  if (Value) Value->FreeNotification(this);
  MenuChanged(true);
}

void TMenuItem::Loaded() {
  inherited::Loaded();
  if (FActionLink && FActionLink->Action()) ActionChange(FActionLink->Action(), true);
}

bool TMenuItem::IsCaptionStored() const { return !FActionLink || !FActionLink->IsCaptionLinked(); }
bool TMenuItem::IsCheckedStored() const { return !FActionLink || !FActionLink->IsCheckedLinked(); }
bool TMenuItem::IsEnabledStored() const { return !FActionLink || !FActionLink->IsEnabledLinked(); }
bool TMenuItem::IsHintStored() const { return !FActionLink || !FActionLink->IsHintLinked(); }
bool TMenuItem::IsHelpContextStored() const { return !FActionLink || !FActionLink->IsHelpContextLinked(); }
bool TMenuItem::IsImageIndexStored() const { return !FActionLink || !FActionLink->IsImageIndexLinked(); }
bool TMenuItem::IsShortCutStored() const { return !FActionLink || !FActionLink->IsShortCutLinked(); }
bool TMenuItem::IsVisibleStored() const { return !FActionLink || !FActionLink->IsVisibleLinked(); }
bool TMenuItem::IsGroupIndexStored() const { return !FActionLink || !FActionLink->IsGroupIndexLinked(); }
bool TMenuItem::IsAutoCheckStored() const { return !FActionLink || !FActionLink->IsAutoCheckLinked(); }

// --- TMenu ---

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner) {
  FItems = new TMenuItem(this);
  FItems->FMenu = this;
  FImageChangeLink = std::make_unique<TChangeLink>();
  FImageChangeLink->SetOnChange([this](TObject* Sender) { ImageListChange(Sender); });
}

TMenu::~TMenu() {
  if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
  // The items call back into the menu while they go.
  DestroyComponents();
}

void TMenu::SetImages(TCustomImageList* Value) {
  if (!SetImageListReference(FImages, Value, FImageChangeLink.get(), this)) return;
  MenuChanged(this, nullptr, true);
}

void TMenu::SetAutoLineReduction(TMenuAutoFlag Value) {
  if (Value == FAutoLineReduction) return;
  FAutoLineReduction = Value;
  MenuChanged(this, nullptr, true);
}

void TMenu::SetOwnerDraw(bool Value) {
  if (Value == FOwnerDraw) return;
  FOwnerDraw = Value;
  MenuChanged(this, nullptr, true);
}

void TMenu::ImageListChange(TObject*) { MenuChanged(this, nullptr, true); }

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    FImages = nullptr;
    MenuChanged(this, nullptr, true);
  }
}

void TMenu::MenuChanged(TObject* Sender, TMenuItem* Source, bool Rebuild) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
  if (FOnChange) FOnChange(Sender, Source, Rebuild);
}

namespace {

TMenuItem* FindIn(TMenuItem* Item, NativeUInt Value, TFindItemKind Kind) {
  for (Integer I = 0; I < Item->Count(); ++I) {
    TMenuItem* Sub = Item->Items(I);
    switch (Kind) {
      case fkCommand:
        if (Sub->Command() == Value) return Sub;
        break;
      case fkHandle:
        if (reinterpret_cast<NativeUInt>(Sub->Handle()) == Value) return Sub;
        break;
      case fkShortCut:
        if (!Sub->Enabled() || !Sub->Visible()) continue;
        if (Sub->ShortCut() != 0 && Sub->ShortCut() == Value) return Sub;
        break;
    }
    if (TMenuItem* R = FindIn(Sub, Value, Kind)) return R;
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenu::FindItem(NativeUInt Value, TFindItemKind Kind) const {
  if (Kind == fkHandle && reinterpret_cast<NativeUInt>(FItems->Handle()) == Value) return FItems;
  return FindIn(FItems, Value, Kind);
}

bool TMenu::DispatchCommand(Word ACommand) {
  TMenuItem* Item = FindItem(ACommand, fkCommand);
  if (!Item) return false;
  Item->Click();
  return true;
}

bool TMenu::IsShortCut(Word Key, TShiftState Shift) {
  const TShortCut SC = ShortCut(Key, Shift);
  if (SC == 0) return false;
  TMenuItem* Item = FindItem(SC, fkShortCut);
  if (!Item) return false;
  // The parents' actions first, so that their OnUpdate can hide or disable.
  std::vector<TMenuItem*> Chain;
  for (TMenuItem* P = Item; P && P != FItems; P = P->Parent()) Chain.insert(Chain.begin(), P);
  for (TMenuItem* P : Chain) {
    P->InitiateAction();
    if (!P->Enabled() || !P->Visible()) return false;
  }
  Item->Click();
  return true;
}

bool TMenu::IsShortCut(TWMKey& Message) {
  Word Key = 0;
  TShiftState Shift;
  ShortCutToKey(ShortCutFromMessage(Message), Key, Shift);
  return IsShortCut(Key, Shift);
}

void TMenu::GetChildren(TGetChildProc Proc, TComponent* Root) {
  for (Integer I = 0; I < FItems->Count(); ++I)
    if (FItems->Items(I)->Owner() == Root) Proc(FItems->Items(I));
}

void TMenu::SetChildOrder(TComponent* Child, Integer Order) {
  if (auto* I = dynamic_cast<TMenuItem*>(Child); I && I->Parent() == FItems) I->SetMenuIndex(Order);
}

// --- Menu handles ---

TMenuItem* FindMenuItemByHandle(HMENU Menu) {
  const auto V = reinterpret_cast<UINT_PTR>(Menu);
  if (V <= HandleBase || V > HandleBase + 0xFFFF) return nullptr;
  auto& M = ItemsByCommand();
  auto It = M.find(static_cast<Word>(V - HandleBase));
  return It == M.end() ? nullptr : It->second;
}

namespace {
TMenuItem* VisibleItemAt(HMENU Menu, Integer Pos) {
  TMenuItem* Item = FindMenuItemByHandle(Menu);
  if (!Item || Pos < 0) return nullptr;
  const std::vector<TMenuItem*> Shown = Item->ShownItems();
  return Pos < static_cast<Integer>(Shown.size()) ? Shown[Pos] : nullptr;
}
}  // namespace

Integer GetMenuItemCount(HMENU Menu) {
  TMenuItem* Item = FindMenuItemByHandle(Menu);
  if (!Item) return -1;
  return static_cast<Integer>(Item->ShownItems().size());
}

UINT GetMenuItemID(HMENU Menu, Integer Pos) {
  TMenuItem* Item = VisibleItemAt(Menu, Pos);
  if (!Item || Item->Count() > 0) return 0xFFFFFFFF;
  return Item->Command();
}

HMENU GetSubMenu(HMENU Menu, Integer Pos) {
  TMenuItem* Item = VisibleItemAt(Menu, Pos);
  return Item && Item->Count() > 0 ? Item->Handle() : nullptr;
}

// --- Building menus in code ---

TMenuItem* NewItem(const String& ACaption, TShortCut AShortCut, bool AChecked, bool AEnabled,
                   const TNotifyEvent& AOnClick, THelpContext HelpContext, const String& AName) {
  auto* R = new TMenuItem(nullptr);
  try {
    R->SetName(AName);
  } catch (...) {
    delete R;
    throw;
  }
  R->SetCaption(ACaption);
  R->SetShortCut(AShortCut);
  R->SetOnClick(AOnClick);
  R->SetHelpContext(HelpContext);
  R->SetChecked(AChecked);
  R->SetEnabled(AEnabled);
  return R;
}

namespace {
// Building a menu of AItems with Make: when it fails, the items that were
// given loose are freed (each once) and the rest stay where they were, so
// that nothing leaks and nothing is freed twice.
template <typename F>
auto Guarded(const std::vector<TMenuItem*>& AItems, F Make) {
  std::vector<TMenuItem*> Loose;
  for (TMenuItem* I : AItems)
    if (I && !I->Parent() && std::find(Loose.begin(), Loose.end(), I) == Loose.end()) Loose.push_back(I);
  try {
    return Make();
  } catch (...) {
    for (TMenuItem* I : Loose) delete I;
    throw;
  }
}

// Frees a half-built container without the items it took, which Guarded frees.
void DiscardKeepingItems(TMenuItem* Container, TComponent* Whole) {
  while (Container->Count() > 0) Container->Delete(Container->Count() - 1);
  delete Whole;
}
}  // namespace

TMenuItem* NewSubMenu(const String& ACaption, THelpContext HelpContext, const String& AName,
                      const std::vector<TMenuItem*>& AItems, bool AEnabled) {
  return Guarded(AItems, [&] {
    TMenuItem* R = NewItem(ACaption, 0, false, AEnabled, nullptr, HelpContext, AName);
    try {
      R->Add(AItems);
    } catch (...) {
      DiscardKeepingItems(R, R);
      throw;
    }
    return R;
  });
}

TMenuItem* NewLine() {
  auto* R = new TMenuItem(nullptr);
  R->SetCaption(cLineCaption);
  return R;
}

TMainMenu* NewMenu(TComponent* Owner, const String& AName, const std::vector<TMenuItem*>& AItems) {
  return Guarded(AItems, [&] {
    auto* R = new TMainMenu(Owner);
    try {
      R->SetName(AName);
      R->Items()->Add(AItems);
    } catch (...) {
      DiscardKeepingItems(R->Items(), R);
      throw;
    }
    return R;
  });
}

TPopupMenu* NewPopupMenu(TComponent* Owner, const String& AName, TPopupAlignment Alignment, bool AutoPopup,
                         const std::vector<TMenuItem*>& AItems) {
  return Guarded(AItems, [&] {
    auto* R = new TPopupMenu(Owner);
    try {
      R->SetName(AName);
      R->SetAlignment(Alignment);
      R->SetAutoPopup(AutoPopup);
      R->Items()->Add(AItems);
    } catch (...) {
      DiscardKeepingItems(R->Items(), R);
      throw;
    }
    return R;
  });
}

// --- Published properties ---

VX_PUBLISHED(TMenuItem) {
  Prop("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck)
      .Default(false)
      .Stored(&TMenuItem::IsAutoCheckStored);
  Prop("Action", &TMenuItem::Action, &TMenuItem::SetAction);
  Prop("Break", &TMenuItem::Break, &TMenuItem::SetBreak).Default(mbNone);
  Prop("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption).Stored(&TMenuItem::IsCaptionStored);
  Prop("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false).Stored(&TMenuItem::IsCheckedStored);
  Prop("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
  Prop("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true).Stored(&TMenuItem::IsEnabledStored);
  Prop("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex)
      .Default(0)
      .Stored(&TMenuItem::IsGroupIndexStored);
  Prop("HelpContext", &TMenuItem::HelpContext, &TMenuItem::SetHelpContext)
      .Default(0)
      .Stored(&TMenuItem::IsHelpContextStored);
  Prop("Hint", &TMenuItem::Hint, &TMenuItem::SetHint).Stored(&TMenuItem::IsHintStored);
  Prop("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex)
      .Default(-1)
      .Stored(&TMenuItem::IsImageIndexStored);
  Prop("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
  Prop("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0).Stored(&TMenuItem::IsShortCutStored);
  Prop("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true).Stored(&TMenuItem::IsVisibleStored);
  Event("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
  Event("OnDrawItem", &TMenuItem::OnDrawItem, &TMenuItem::SetOnDrawItem);
  Event("OnMeasureItem", &TMenuItem::OnMeasureItem, &TMenuItem::SetOnMeasureItem);
}

VX_PUBLISHED(TMainMenu) {
  Prop("AutoHotkeys", &TMenu::AutoHotkeys, &TMenu::SetAutoHotkeys).Default(maAutomatic);
  Prop("AutoLineReduction", &TMenu::AutoLineReduction, &TMenu::SetAutoLineReduction).Default(maAutomatic);
  Prop("AutoMerge", &TMainMenu::AutoMerge, &TMainMenu::SetAutoMerge).Default(false);
  Prop("Images", &TMenu::Images, &TMenu::SetImages);
  Prop("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false);
  Event("OnChange", &TMenu::OnChange, &TMenu::SetOnChange);
}

VX_PUBLISHED(TPopupMenu) {
  Prop("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
  Prop("AutoHotkeys", &TMenu::AutoHotkeys, &TMenu::SetAutoHotkeys).Default(maAutomatic);
  Prop("AutoLineReduction", &TMenu::AutoLineReduction, &TMenu::SetAutoLineReduction).Default(maAutomatic);
  Prop("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  Prop("HelpContext", &TPopupMenu::HelpContext, &TPopupMenu::SetHelpContext).Default(0);
  Prop("Images", &TMenu::Images, &TMenu::SetImages);
  Prop("OwnerDraw", &TMenu::OwnerDraw, &TMenu::SetOwnerDraw).Default(false);
  Prop("TrackButton", &TPopupMenu::TrackButton, &TPopupMenu::SetTrackButton).Default(tbRightButton);
  Event("OnChange", &TMenu::OnChange, &TMenu::SetOnChange);
  Event("OnClose", &TPopupMenu::OnClose, &TPopupMenu::SetOnClose);
  Event("OnPopup", &TPopupMenu::OnPopup, &TPopupMenu::SetOnPopup);
}

}  // namespace vx
