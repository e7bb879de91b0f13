#include "design/VexorDesignEditFavouriteComponents.h"

#include <memory>

#include "design/DesignFormPartsVx.h"
#include "design/DesignerHost.h"
#include "design/VexorReg.h"
#include "platform/rtl/Registry.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

constexpr const char* SFavoriteComponentList = "FavoriteComponentList";

// The form designer the favourites are read and written for.
IDesigner* ActiveFormDesigner() {
  TDesignerHost* Host = TDesignerHost::Running();
  return Host ? Host->ActiveModule() : nullptr;
}

// The key the favourites live in, below the designer's base key.
String FavouritesKey(IDesigner* Designer) {
  return Designer->GetBaseRegKey() + "\\" + VexorRegKey + "\\" + SFavoriteComponentList;
}

bool IsSeparator(const TStrings* List, Integer Index) { return List->Strings(Index) == "-"; }

// No separator first or last, none right after another.
void TrimSeparators(TStrings* List) {
  while (List->Count() > 0 && IsSeparator(List, List->Count() - 1)) List->Delete(List->Count() - 1);
  for (Integer I = List->Count() - 1; I > 0; --I)
    if (IsSeparator(List, I) && IsSeparator(List, I - 1)) List->Delete(I);
  while (List->Count() > 0 && IsSeparator(List, 0)) List->Delete(0);
}

}  // namespace

bool GetFavouriteComponentList(TClass BaseClass, TStrings* List, bool WithSeparators) {
  IDesigner* Designer = ActiveFormDesigner();
  if (!Designer || !BaseClass || !List) return false;
  TStringList Stored;
  {
    // Read-only: reading makes no keys.
    TRegistry Reg(KEY_READ);
    if (!Reg.OpenKeyReadOnly(FavouritesKey(Designer) + "\\" + BaseClass->ClassName())) return false;
    Reg.GetValueNames(&Stored);
  }
  TStringList Creatable;
  GetComponentNamesVx(&Creatable, BaseClass, WithSeparators, nullptr, "");
  TStringList Result;
  if (WithSeparators) {
    // Palette order, grouped by package.
    for (Integer I = 0; I < Creatable.Count(); ++I)
      if (IsSeparator(&Creatable, I) || Stored.IndexOf(Creatable.Strings(I)) >= 0)
        Result.AddObject(Creatable.Strings(I), Creatable.Objects(I));
    TrimSeparators(&Result);
  } else {
    // Stored order; a class no installed package offers any more is dropped.
    for (Integer I = 0; I < Stored.Count(); ++I) {
      const Integer Found = Creatable.IndexOf(Stored.Strings(I));
      if (Found >= 0) Result.AddObject(Creatable.Strings(Found), Creatable.Objects(Found));
    }
  }
  List->Assign(&Result);
  return true;
}

bool SetFavouriteComponentList(TClass BaseClass, TStrings* List) {
  IDesigner* Designer = ActiveFormDesigner();
  if (!Designer || !BaseClass || !List) return false;
  TRegIniFile Ini(FavouritesKey(Designer));
  if (!Ini.CurrentKey()) return false;
  std::vector<std::pair<String, String>> Values;
  for (Integer I = 0; I < List->Count(); ++I) Values.emplace_back(List->Strings(I), String());
  Ini.WriteSectionStrings(BaseClass->ClassName(), Values, true);
  // An empty list still leaves the key: "no favourites" differs from "none stored".
  if (Values.empty() && !Ini.CreateKey(BaseClass->ClassName())) return false;
  // A failing save raises here rather than passing for success.
  Ini.CloseKey();
  return true;
}

namespace {

// The "Select favorite components" dialog.
class TSelectFavouritesForm : public TForm {
 public:
  TSelectFavouritesForm() : TForm(nullptr, 0) {
    SetUpDesignDialog(this, "Select favorite components", 300, 360);
    AddDesignLabel(this, "CaptionLabel", "Register classes of ... type", 8, 8)->SetWidth(284);
    FList = AddDesignPart<TDesignCheckListBox>(this, "ClassesList", 8, 28, 284, 286);
    AddDesignButton(this, "OkButton", "Ok", 104, 324, mrOk)->SetDefault(true);
    AddDesignButton(this, "CancelButton", "Cancel", 202, 324, mrCancel)->SetCancel(true);
  }
  TDesignCheckListBox* List() const { return FList; }

 private:
  TDesignCheckListBox* FList;
};

}  // namespace

bool SelectFavouriteComponentList(TStrings* Favourites, TStrings* AllClasses) {
  if (!Favourites || !AllClasses) return false;
  auto Form = std::make_unique<TSelectFavouritesForm>();
  TDesignCheckListBox* Check = Form->List();
  Check->Items()->Assign(AllClasses);
  for (Integer I = 0; I < Check->Items()->Count(); ++I)
    if (Favourites->IndexOf(Check->Items()->Strings(I)) >= 0) Check->SetChecked(I, true);
  if (Form->ShowModal() != mrOk) return false;
  TStringList Marked;
  for (Integer I = 0; I < Check->Items()->Count(); ++I)
    if (Check->Checked(I)) Marked.AddObject(Check->Items()->Strings(I), Check->Items()->Objects(I));
  Favourites->Assign(&Marked);
  return true;
}

}  // namespace vx
