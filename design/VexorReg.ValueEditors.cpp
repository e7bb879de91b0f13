// The editors of the data-aware edit controls, the property storage and
// several value properties: image indexes drawn with their images, Variant
// dates and numbers, the registry key and print-service references.

#include <cstdint>

#include "dbctrls/DBCtrlsVx.h"
#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/PropStorageEditVx.h"
#include "design/VexorReg.h"
#include "foundation/PropStorageVx.h"
#include "printing/BasePrintGridPageSetupDialogVx.h"
#include "printing/PrintUtilsVx.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ImgList.h"
#include "toolctrls/ToolCtrlsVx.h"
#include "vertgrid/DBVertGridRowsVx.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TDBEditVxEditor)
VX_IMPLEMENT_CLASS(TDBMemoVxEditor)
VX_IMPLEMENT_CLASS(TPropStorageVxEditor)
VX_IMPLEMENT_CLASS(TCustomImageIndexPropertyEditor)
VX_IMPLEMENT_CLASS(TDBGridColumnTitleImageIndexEditorVx)
VX_IMPLEMENT_CLASS(TDBVertGridRowLabelImageIndexEditorVx)
VX_IMPLEMENT_CLASS(TEditControlImageIndexEditorVx)
VX_IMPLEMENT_CLASS(TEditButtonImageIndexEditorVx)
VX_IMPLEMENT_CLASS(TVarDateProperty)
VX_IMPLEMENT_CLASS(TVarNumberProperty)
VX_IMPLEMENT_CLASS(TPropertyNamesVxProperty)
VX_IMPLEMENT_CLASS(TRegistryKeyProperty)
VX_IMPLEMENT_CLASS(TBasePrintControlComponentPropertyVx)

namespace {

// Fills the catalogue during static initialisation, before the design units run their Register
// steps. The strings must match the editor names in the component and property editor rows,
// because a row whose name is not found registers nothing. TCustomImageIndexPropertyEditor is
// absent as it is just the base of the four image index editors.
struct TValueEditorsRegistrar {
  TValueEditorsRegistrar() {
    RegisterVexorComponentEditor("TDBEditVxEditor", TComponentEditorClass::Of<TDBEditVxEditor>());
    RegisterVexorComponentEditor("TDBMemoVxEditor", TComponentEditorClass::Of<TDBMemoVxEditor>());
    RegisterVexorComponentEditor("TPropStorageVxEditor", TComponentEditorClass::Of<TPropStorageVxEditor>());
    const std::pair<const char*, TPropertyEditorClass> Properties[] = {
        {"TDBGridColumnTitleImageIndexEditorVx", TPropertyEditorClass::Of<TDBGridColumnTitleImageIndexEditorVx>()},
        {"TDBVertGridRowLabelImageIndexEditorVx", TPropertyEditorClass::Of<TDBVertGridRowLabelImageIndexEditorVx>()},
        {"TEditControlImageIndexEditorVx", TPropertyEditorClass::Of<TEditControlImageIndexEditorVx>()},
        {"TEditButtonImageIndexEditorVx", TPropertyEditorClass::Of<TEditButtonImageIndexEditorVx>()},
        {"TVarDateProperty", TPropertyEditorClass::Of<TVarDateProperty>()},
        {"TVarNumberProperty", TPropertyEditorClass::Of<TVarNumberProperty>()},
        {"TPropertyNamesVxProperty", TPropertyEditorClass::Of<TPropertyNamesVxProperty>()},
        {"TRegistryKeyProperty", TPropertyEditorClass::Of<TRegistryKeyProperty>()},
        {"TBasePrintControlComponentPropertyVx", TPropertyEditorClass::Of<TBasePrintControlComponentPropertyVx>()},
    };
    for (const auto& [Name, Editor] : Properties) RegisterVexorPropertyEditor(Name, Editor);
  }
} ValueEditorsRegistrar;

// The stored-properties dialog for the storage P belongs to; marks the
// designer modified when it was accepted.
void EditStoredProps(TPersistent* P, IDesigner* Designer) {
  // Reached from the storage's own component editor and from its StoredProps property. Without a
  // storage no dialog opens; without a designer the dialog still opens, but nothing is marked as
  // modified.
  auto* Storage = dynamic_cast<TPropStorageVx*>(FindOwningComponent(P));
  if (Storage && EditPropStorage(Storage) && Designer) Designer->Modified();
}

}  // namespace

// ---------------------------------------------------------------------------
// Component editors

String TDBEditVxEditor::GetVerb(Integer Index) { return Index == 0 ? "Edit buttons" : String(); }

// The cast yields null for a component that is not a TCustomDBEditVx, and the verb then does
// nothing.
void TDBEditVxEditor::ExecuteVerb(Integer Index) {
  auto* Edit = dynamic_cast<TCustomDBEditVx*>(Component());
  if (Index == 0 && Edit) ShowCollectionEditor(Designer(), Edit, Edit->EditButtons(), "EditButtons");
}

String TDBMemoVxEditor::GetVerb(Integer Index) { return Index == 0 ? "Edit lines" : String(); }

void TDBMemoVxEditor::ExecuteVerb(Integer Index) {
  auto* Memo = dynamic_cast<TCustomDBMemoVx*>(Component());
  if (Index != 0 || !Memo) return;
  TStringsEditDlg Dialog(nullptr);
  // The dialog works on a copy, so cancelling leaves the memo's lines as they were and the
  // designer unmodified.
  TStringList Edited;
  Edited.Assign(Memo->Lines());
  if (!Dialog.Execute(&Edited)) return;
  Memo->SetLines(&Edited);
  if (Designer()) Designer()->Modified();
}

String TPropStorageVxEditor::GetVerb(Integer Index) { return Index == 0 ? "Stored properties ..." : String(); }

void TPropStorageVxEditor::ExecuteVerb(Integer Index) {
  if (Index == 0) EditStoredProps(Component(), Designer());
}

// Shows the type rather than the contents, so a type named TStrings reads "(TStrings)"; without
// type information the result is "()".
String TPropertyNamesVxProperty::GetValue() {
  PTypeInfo T = GetPropType();
  return "(" + (T ? T->Name : String()) + ")";
}

void TPropertyNamesVxProperty::Edit() { EditStoredProps(GetComponent(0), Designer()); }

// ---------------------------------------------------------------------------
// Image indexes

TCustomImageList* TCustomImageIndexPropertyEditor::GetImageListAt(Integer) { return nullptr; }

// Offers the indexes of the first selected component's list: three images give "0", "1" and "2",
// and no list gives no values.
void TCustomImageIndexPropertyEditor::GetValues(const TGetStrProc& Proc) {
  if (TCustomImageList* Images = GetImageListAt(0))
    for (Integer I = 0; I < Images->Count(); ++I) Proc(IntToStr(I));
}

// Room for the text, four pixels of margin and one image: a text 12 wide beside 16-pixel images
// needs 12 + 4 + 16 = 32.
void TCustomImageIndexPropertyEditor::ListMeasureWidth(const String& Value, TCanvas* ACanvas, Integer& AWidth) {
  AWidth = ACanvas->TextWidth(Value) + 4;
  if (TCustomImageList* Images = GetImageListAt(0)) AWidth += Images->Width();
}

// The taller of text and image decides: a text 13 high needs 15, a 16-pixel image needs 20, so the
// line becomes 20 high.
void TCustomImageIndexPropertyEditor::ListMeasureHeight(const String& Value, TCanvas* ACanvas, Integer& AHeight) {
  AHeight = ACanvas->TextHeight(Value) + 2;
  if (TCustomImageList* Images = GetImageListAt(0)) AHeight = std::max(AHeight, Images->Height() + 4);
}

// Fills the background first, as image and text are painted over it. With 16-pixel images the text
// starts at Left + 2 + 16 + 3 = Left + 21, without images at Left + 5. A value that is not a
// number asks for image -1 instead of raising.
void TCustomImageIndexPropertyEditor::ListDrawValue(const String& Value, TCanvas* ACanvas, const TRect& ARect,
                                                    bool) {
  TCustomImageList* Images = GetImageListAt(0);
  ACanvas->FillRect(ARect);
  Integer TextLeft = ARect.Left + 2;
  if (Images) {
    Images->Draw(ACanvas, ARect.Left + 2, ARect.Top + 2, StrToIntDef(Value, -1), true);
    TextLeft += Images->Width();
  }
  ACanvas->TextOut(TextLeft + 3, ARect.Top + 1, Value);
}

// Walks from the title through its column to the grid that holds the images. A title without a
// column, or a column without a grid, gives null, which the drawing and measuring methods take as
// "text only".
TCustomImageList* TDBGridColumnTitleImageIndexEditorVx::GetImageListAt(Integer Index) {
  auto* Title = dynamic_cast<TColumnTitleVx*>(GetComponent(Index));
  TCustomDBGridVx* Grid = Title && Title->Column() ? Title->Column()->Grid() : nullptr;
  return Grid ? Grid->TitleImages() : nullptr;
}

// The same walk for the vertical grid, where the images hang on the label column's parameters, one
// more link that may be null.
TCustomImageList* TDBVertGridRowLabelImageIndexEditorVx::GetImageListAt(Integer Index) {
  auto* Label = dynamic_cast<TRowLabelVx*>(GetComponent(Index));
  TCustomDBVertGridVx* Grid = Label && Label->Row() ? Label->Row()->VertGrid() : nullptr;
  return Grid && Grid->LabelColParams() ? Grid->LabelColParams()->Images() : nullptr;
}

TCustomImageList* TEditControlImageIndexEditorVx::GetImageListAt(Integer Index) {
  auto* Image = dynamic_cast<TEditImageVx*>(GetComponent(Index));
  return Image ? Image->Images() : nullptr;
}

// One editor serves four index properties, so the property's name picks the list. NormalIndex
// matches no branch and takes the normal images.
TCustomImageList* TEditButtonImageIndexEditorVx::GetImageListAt(Integer Index) {
  auto* Images = dynamic_cast<TEditButtonImagesVx*>(GetComponent(Index));
  if (!Images) return nullptr;
  const String Name = GetName();
  TCustomImageList* List = nullptr;
  if (Name == "HotIndex")
    List = Images->HotImages();
  else if (Name == "PressedIndex")
    List = Images->PressedImages();
  else if (Name == "DisabledIndex")
    List = Images->DisabledImages();
  // A state without a list of its own falls back to the normal images, so its index is then chosen
  // from those.
  return List ? List : Images->NormalImages();
}

// ---------------------------------------------------------------------------
// Variant dates and numbers

namespace {

// Anything that is not a date-time edit counts as holding both date and time.
TDateTimeKindVx DateTimeKindOf(TPersistent* P) {
  auto* Edit = dynamic_cast<TCustomDBDateTimeEditVx*>(P);
  return Edit ? Edit->Kind() : dtkDateTimeVx;
}

}  // namespace

// The kind of the first selected component decides the format, and SetValue reads by the same
// kind, so the text shown can be typed back.
String TVarDateProperty::GetValue() {
  const Variant V = GetVarValue();
  if (VarIsNullOrEmpty(V)) return String();
  const TDateTime D = V.AsDateTime();
  switch (DateTimeKindOf(GetComponent(0))) {
    case dtkDateVx: return DateToStr(D);
    case dtkTimeVx: return TimeToStr(D);
    default: return DateTimeToStr(D);
  }
}

// Empty text stores Null, the counterpart of GetValue showing Null and Empty as an empty text.
void TVarDateProperty::SetValue(const String& Value) {
  if (Value.empty()) {
    SetVarValue(Null());
    return;
  }
  // Read before anything is set: a text that does not read changes nothing.
  TDateTime D = 0;
  switch (DateTimeKindOf(GetComponent(0))) {
    case dtkDateVx: D = StrToDate(Value); break;
    case dtkTimeVx: D = StrToTime(Value); break;
    default: D = StrToDateTime(Value); break;
  }
  SetVarValue(VarFromDateTime(D));
}

String TVarNumberProperty::GetValue() {
  const Variant V = GetVarValue();
  return VarIsNullOrEmpty(V) ? String() : FloatToStr(V.AsDouble());
}

// As for dates, empty text stores Null. StrToFloat runs before SetVarValue, so a text that does
// not read leaves the old value.
void TVarNumberProperty::SetValue(const String& Value) {
  if (Value.empty()) {
    SetVarValue(Null());
    return;
  }
  SetVarValue(Variant(static_cast<Double>(StrToFloat(Value))));
}

// ---------------------------------------------------------------------------
// The registry key

namespace {

// The bounds admit both readings of a 32-bit pattern, signed from -2147483648 and unsigned up to
// 4294967295.
constexpr Int64 MinRegistryKeyText = INT32_MIN;
constexpr Int64 MaxRegistryKeyText = UINT32_MAX;

}  // namespace

// A key that is negative, wider than 32 bits or without a name is shown as a number.
// HKEY_CURRENT_USER is 2147483649; the casts turn it into the Integer -2147483647 with the same
// bits, which is the form the name lookup takes.
String TRegistryKeyProperty::GetValue() {
  const Int64 Key = GetOrdValue();
  String Ident;
  // The root keys are 32-bit patterns; a wider key is no root key.
  if (Key >= 0 && Key <= MaxRegistryKeyText &&
      RegistryKeyToIdent(static_cast<Integer>(static_cast<std::uint32_t>(Key)), Ident))
    return Ident;
  return IntToStr(Key);
}

void TRegistryKeyProperty::GetValues(const TGetStrProc& Proc) { GetRegistryKeyValues(Proc); }

// Names are tried first, then numbers. Typing -2147483647 stores 2147483649, the same key as
// HKEY_CURRENT_USER, while 4294967296 is past the range and raises before anything is set.
void TRegistryKeyProperty::SetValue(const String& Value) {
  Integer Root = 0;
  if (IdentToRegistryKey(Value, Root)) {
    // Going through uint32 keeps a root key positive when widened; a direct widening would extend
    // the sign and store a negative number.
    SetOrdValue(static_cast<std::uint32_t>(Root));
    return;
  }
  const Int64 Key = StrToInt64(Trim(Value));
  if (Key < MinRegistryKeyText || Key > MaxRegistryKeyText)
    throw EDesignError(Format("Value must be between %d and %d", {MinRegistryKeyText, MaxRegistryKeyText}));
  // A negative number is the key's 32-bit pattern, as a signed integer shows it.
  SetOrdValue(Key < 0 ? static_cast<Int64>(static_cast<std::uint32_t>(Key)) : Key);
}

// ---------------------------------------------------------------------------
// Print services

TPropertyAttributes TBasePrintControlComponentPropertyVx::GetAttributes() {
  // Adds the dialog button to what the inherited component reference editor already offers.
  return TComponentProperty::GetAttributes() + TPropertyAttributes{paDialog};
}

// Opens the page setup of the component the property refers to; an empty reference or another kind
// of object does nothing.
void TBasePrintControlComponentPropertyVx::Edit() {
  if (auto* Service = dynamic_cast<TBasePrintServiceComponentVx*>(GetObjectValue()))
    ShowSpreadGridPageSetupDialog(Service);
}

}  // namespace vx
