// Order-by lists, the replaceable string list and the type tests.

#include <algorithm>

#include "platform/db/FMTBcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TOrderByItemVx)
VX_IMPLEMENT_CLASS(TOrderByList)
VX_IMPLEMENT_CLASS(TStringsVx)

// An owning list frees everything itself; a non-owning one frees only what
// the parser made and is still listed.
TOrderByList::~TOrderByList() {
  if (OwnsObjects()) return;
  std::vector<TOrderByItemVx*> Parsed;
  for (TOrderByItemVx* Item : FParsedItems)
    if (IndexOf(Item) >= 0) Parsed.push_back(Item);
  Clear();
  for (TOrderByItemVx* Item : Parsed) delete Item;
}

String TOrderByList::GetToken(const String& Exp, Integer& FromIndex) const {
  const std::u32string S = Utf8Decode(Exp);
  const Integer Length = Integer(S.size());
  auto At = [&S](Integer I) { return S[std::size_t(I - 1)]; };
  Integer I = std::max(FromIndex, 1);
  while (I <= Length && At(I) == U' ') ++I;
  std::u32string Token;
  if (I <= Length) {
    const Char C = At(I);
    if (C == U',' || C == U';') {
      Token = C;
      ++I;
    } else if (C == U'[') {
      ++I;
      while (I <= Length && At(I) != U']' && At(I) != 0) Token += At(I++);
      if (I <= Length && At(I) == U']') ++I;
    } else {
      while (I <= Length && At(I) != U' ' && At(I) != U',' && At(I) != U';' && At(I) != 0) Token += At(I++);
      // A #0 ends the text, so it must not stop the scan in one place.
      if (Token.empty()) I = Length + 1;
    }
  }
  FromIndex = I;
  return Utf8Encode(Token);
}

void TOrderByList::ParseOrderByStr(const String& OrderByStr) {
  std::vector<std::unique_ptr<TOrderByItemVx>> NewItems;
  Integer FromIndex = 1;
  String Token = GetToken(OrderByStr, FromIndex);
  while (!Token.empty()) {
    const Integer Index = FindFieldIndex(Token);
    if (Index == -1) throw Exception(" Field - \"" + Token + "\" not found.");
    bool Desc = false;
    while (true) {
      const String Next = GetToken(OrderByStr, FromIndex);
      if (SameText(Next, "ASC")) continue;
      if (SameText(Next, "DESC")) {
        Desc = true;
        continue;
      }
      if (Next.empty() || Next == "," || Next == ";") break;
      throw Exception(" Invalid token - \"" + Next + "\"");
    }
    auto Item = std::make_unique<TOrderByItemVx>();
    Item->FieldIndex = -1;
    Item->MTFieldIndex = -1;
    AssignFieldIndex(Item.get(), Index);
    Item->Desc = Desc;
    NewItems.push_back(std::move(Item));
    Token = GetToken(OrderByStr, FromIndex);
  }
  ClearFreeItems();
  for (auto& Item : NewItems) {
    FParsedItems.push_back(Item.get());
    Add(Item.release());
  }
}

void TOrderByList::ClearFreeItems() {
  std::vector<TObject*> Items;
  for (Integer I = 0; I < Count(); ++I) Items.push_back(TObjectListVx::Items(I));
  const bool Owns = OwnsObjects();
  SetOwnsObjects(false);
  Clear();
  SetOwnsObjects(Owns);
  FParsedItems.clear();
  for (TObject* Item : Items) delete Item;
}

void TOrderByList::AssignFieldIndex(TOrderByItemVx*, Integer) {}

Integer TOrderByList::FindFieldIndex(const String&) { return -1; }

Integer TStringsVx::Replace(const String&, const String&, Integer, Integer, TSearchTypes, bool) { return -1; }

bool IsFieldTypeNumeric(TFieldType FieldType) {
  return IsNumericFieldType(FieldType) && FieldType != ftAutoInc && FieldType != ftLargeint;
}

bool IsFieldTypeString(TFieldType FieldType) {
  return IsTextFieldType(FieldType) || FieldType == ftVariant || FieldType == ftGuid;
}

bool VarIsNumericType(const Variant& V) {
  switch (VarType(V)) {
    case varSmallint: case varInteger: case varSingle: case varDouble: case varCurrency: case varShortInt:
    case varByte: case varWord: case varLongWord: case varInt64:
      return true;
    default:
      return VarType(V) == VarFMTBcd();
  }
}

}  // namespace vx
