/*
 * Runs a modal dialog that edits a list of lookup and key field pairs plus a result field. Setup
 * loads the incoming values, the button and list handlers change them, and EditLookupLink reads
 * them back after OK. The joined list's text is the only store of the pairs: each field is
 * recovered by splitting its line. A field sits either in its own list or in a pair, so joining
 * removes it and deleting or clearing puts it back. Two ordered copies of the field names, taken
 * before any pair is joined, give returned fields their former places.
 */
#include "design/LookupLinkDesignVx.h"

#include "design/DesignFormPartsVx.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

VX_IMPLEMENT_CLASS(TLookupLinkFields)

namespace {

constexpr const char* SArrow = "->";
// Pair lines are built with this spaced form, and the two Pair functions skip one character on
// each side of the bare arrow. The two constants and that arithmetic must change together.
constexpr const char* SPairArrow = " -> ";

// The mark of a joined lookup field, kept as the line's object.
TObject* const JoinedMark = reinterpret_cast<TObject*>(static_cast<std::uintptr_t>(1));

// "A;B;C" read one token at a time: the text up to the next ";", which is
// consumed.
String NextToken(const String& Text, std::size_t& Pos) {
  // With "A;B;C" and Pos 0 this returns "A" and leaves Pos at 2. The last token sets Pos to the
  // text's size, which ends the caller's loop, so a trailing ";" yields no extra empty token.
  const std::size_t End = Text.find(';', Pos);
  String Token = Text.substr(Pos, End == String::npos ? String::npos : End - Pos);
  Pos = End == String::npos ? Text.size() : End + 1;
  return Token;
}

void FieldNamesOf(TDataSet* DataSet, TStrings* List) {
  // Clearing first means a null data set leaves an empty list rather than the previous data set's
  // names.
  List->Clear();
  if (DataSet) DataSet->GetFieldNames(List);
}

}  // namespace

TLookupLinkFields::TLookupLinkFields(TComponent* AOwner)
    : TForm(AOwner, 0),
      OrderedKeyFieldList(std::make_unique<TStringList>()),
      OrderedLookupKeyList(std::make_unique<TStringList>()) {
  SetUpDesignDialog(this, "Lookup Link Designer", 352, 304);
  AddDesignLabel(this, "DataSetLabel", "Lookup DataSet", 8, 8);
  FDataSetBox = AddDesignPart<TComboBox>(this, "DataSetBox", 8, 26, 336, 21);
  FDataSetBox->SetStyle(csDropDownList);
  AddDesignLabel(this, "KeyFieldsLabel", "Key Fields", 8, 54);
  AddDesignLabel(this, "LookupFieldsLabel", "Lookup Fields", 216, 54);
  FKeyList = AddDesignPart<TListBox>(this, "KeyFieldList", 8, 72, 128, 80);
  FLookupList = AddDesignPart<TListBox>(this, "LookupFieldList", 216, 72, 128, 80);
  FAddButton = AddDesignButton(this, "AddButton", "&Add", 140, 100);
  FAddButton->SetWidth(72);
  AddDesignLabel(this, "JoinedLabel", "&Joined Fields", 8, 158);
  FJoinedList = AddDesignPart<TListBox>(this, "JoinedList", 8, 176, 256, 64);
  FJoinedList->SetMultiSelect(true);
  FDeleteButton = AddDesignButton(this, "DeleteButton", "&Delete", 272, 176);
  FDeleteButton->SetWidth(72);
  FClearButton = AddDesignButton(this, "ClearButton", "&Clear", 272, 206);
  FClearButton->SetWidth(72);
  AddDesignLabel(this, "ResultLabel", "&Result Field:", 8, 250);
  FResultBox = AddDesignPart<TComboBox>(this, "ResultFieldBox", 8, 270, 160, 21);
  AddDesignButton(this, "OKButton", "OK", 176, 270, mrOk)->SetDefault(true);
  AddDesignButton(this, "CancelButton", "Cancel", 264, 270, mrCancel)->SetCancel(true);

  FDataSetBox->SetOnChange([this](TObject*) { LookupDataSetChosen(); });
  FDataSetBox->SetOnClick([this](TObject*) { LookupDataSetChosen(); });
  FKeyList->SetOnClick([this](TObject*) { FieldListClicked(); });
  FLookupList->SetOnClick([this](TObject*) { FieldListClicked(); });
  FAddButton->SetOnClick([this](TObject*) { AddPair(); });
  FJoinedList->SetOnClick([this](TObject*) { FDeleteButton->SetEnabled(FJoinedList->SelCount() > 0); });
  FDeleteButton->SetOnClick([this](TObject*) { DeleteSelectedPairs(); });
  FClearButton->SetOnClick([this](TObject*) { ClearPairs(); });
}

TLookupLinkFields::~TLookupLinkFields() = default;

// Builds the name used to find the data set in the designer's list, so it has to match the form
// listed there. A data set called Customers gives "Customers" when it shares the edited
// component's owner or has none, and "Data1.Customers" when its owner is another component called
// Data1.
String TLookupLinkFields::DataSetName(TDataSet* DataSet) const {
  if (!DataSet) return String();
  const TComponent* Home = FComponent ? FComponent->Owner() : nullptr;
  if (DataSet->Owner() != Home && DataSet->Owner()) return DataSet->Owner()->Name() + "." + DataSet->Name();
  return DataSet->Name();
}

void TLookupLinkFields::Setup(TComponent* Component, IDesigner* Designer, TDataSet* DataSet,
                              const String& KeyFieldNames, const String& LookupKeyFieldNames,
                              const String& LookupResultField, TDataSet* LookupDataSet) {
  FComponent = Component;
  FDesigner = Designer;
  FDataSet = DataSet;
  FLookupDataSet = LookupDataSet;
  FDataSetBox->Items()->Clear();
  if (FDesigner)
    FDesigner->GetComponentNames(TDataSet::StaticClass(), [this](const String& S) { FDataSetBox->Items()->Add(S); });
  FDataSetBox->SetItemIndex(FDataSetBox->Items()->IndexOf(DataSetName(FLookupDataSet)));
  // Must run before the pairs are read: it fills both field lists the pairs are checked against,
  // and it empties the joined list.
  SetupLookupSide();
  FieldNamesOf(FDataSet, FKeyList->Items());
  // Copied while the key list is still complete, because JoinPair below takes names out of it.
  OrderedKeyFieldList->Assign(FKeyList->Items());
  // The stored pairs, read in parallel until either list ends; a pair
  // naming a field the lists no longer hold is dropped.
  std::size_t KeyPos = 0, LookupPos = 0;
  while (KeyPos < KeyFieldNames.size() && LookupPos < LookupKeyFieldNames.size()) {
    // Both tokens are taken before the check, so a dropped pair does not put the two lists out of
    // step. Keys "A;B;C" with lookups "X;Y" give two pairs, and C is ignored.
    const String Key = NextToken(KeyFieldNames, KeyPos);
    const String Lookup = NextToken(LookupKeyFieldNames, LookupPos);
    // JoinPair has already removed the fields of earlier pairs, so a later pair that repeats one
    // of them is dropped here too.
    if (FKeyList->Items()->IndexOf(Key) < 0 || FLookupList->Items()->IndexOf(Lookup) < 0) continue;
    JoinPair(Lookup, Key);
    FJoinedList->Items()->Add(Lookup + SPairArrow + Key);
    FClearButton->SetEnabled(true);
  }
  // The text is not checked against the box's items, so a stored name that is no longer a field is
  // still shown and handed back.
  FResultBox->SetText(LookupResultField);
}

void TLookupLinkFields::LookupDataSetChosen() {
  const Integer I = FDataSetBox->ItemIndex();
  TComponent* Chosen = I >= 0 && FDesigner ? FDesigner->GetComponent(FDataSetBox->Items()->Strings(I)) : nullptr;
  // A failed lookup or a component that is not a data set gives null, which empties the lookup
  // side.
  FLookupDataSet = dynamic_cast<TDataSet*>(Chosen);
  SetupLookupSide();
}

// Resets everything that depends on the lookup data set. Existing pairs name its fields, so they
// are discarded, and the key list is refilled because those pairs had taken names out of it.
void TLookupLinkFields::SetupLookupSide() {
  FieldNamesOf(FLookupDataSet, FLookupList->Items());
  FResultBox->Items()->Assign(FLookupList->Items());
  OrderedLookupKeyList->Assign(FLookupList->Items());
  for (Integer I = 0; I < OrderedLookupKeyList->Count(); ++I) OrderedLookupKeyList->SetObjects(I, nullptr);
  FJoinedList->Items()->Clear();
  FieldNamesOf(FDataSet, FKeyList->Items());
  FKeyList->SetItemIndex(-1);
  FLookupList->SetItemIndex(-1);
  FAddButton->SetEnabled(false);
  FClearButton->SetEnabled(false);
  FDeleteButton->SetEnabled(false);
}

void TLookupLinkFields::FieldListClicked() {
  const Integer K = FKeyList->ItemIndex();
  if (K >= 0) {
    // A selected key field brings along the lookup field of the same name if that one is still
    // free.
    const Integer Same = FLookupList->Items()->IndexOf(FKeyList->Items()->Strings(K));
    if (Same >= 0) FLookupList->SetItemIndex(Same);
  }
  FAddButton->SetEnabled(FKeyList->ItemIndex() >= 0 && FLookupList->ItemIndex() >= 0);
}

void TLookupLinkFields::SetMarked(const String& LookupField, bool Value) {
  const Integer I = OrderedLookupKeyList->IndexOf(LookupField);
  if (I >= 0) OrderedLookupKeyList->SetObjects(I, Value ? JoinedMark : nullptr);
}

// Marks the lookup field and takes both fields off their lists.
void TLookupLinkFields::JoinPair(const String& LookupField, const String& KeyField) {
  SetMarked(LookupField, true);
  if (const Integer L = FLookupList->Items()->IndexOf(LookupField); L >= 0) FLookupList->Items()->Delete(L);
  if (const Integer K = FKeyList->Items()->IndexOf(KeyField); K >= 0) FKeyList->Items()->Delete(K);
}

void TLookupLinkFields::AddPair() {
  const Integer K = FKeyList->ItemIndex(), L = FLookupList->ItemIndex();
  if (K < 0 || L < 0) return;
  // The names are copied out first because JoinPair deletes both entries.
  const String Key = FKeyList->Items()->Strings(K), Lookup = FLookupList->Items()->Strings(L);
  // Pairs stand in the lookup data set's field order.
  const Integer Rank = OrderedLookupKeyList->IndexOf(Lookup);
  // The new pair goes before the first one of higher rank, or at the end if there is none. With
  // lookup fields A, B, C and pairs for A and C, adding B (rank 1) stops at C (rank 2) and inserts
  // at index 1.
  Integer At = FJoinedList->Items()->Count();
  for (Integer I = 0; I < FJoinedList->Items()->Count(); ++I)
    if (OrderedLookupKeyList->IndexOf(PairLookupField(FJoinedList->Items()->Strings(I))) > Rank) {
      At = I;
      break;
    }
  FJoinedList->Items()->Insert(At, Lookup + SPairArrow + Key);
  JoinPair(Lookup, Key);
  FClearButton->SetEnabled(true);
  FAddButton->SetEnabled(false);
}

void TLookupLinkFields::DeleteSelectedPairs() {
  TStrings* Pairs = FJoinedList->Items();
  // Runs from the end so that a deletion does not shift the lines still to be visited.
  for (Integer I = Pairs->Count() - 1; I >= 0; --I) {
    if (!FJoinedList->Selected(I)) continue;
    const String Pair = Pairs->Strings(I);
    FLookupList->Items()->Add(PairLookupField(Pair));
    FKeyList->Items()->Add(PairKeyField(Pair));
    SetMarked(PairLookupField(Pair), false);
    Pairs->Delete(I);
  }
  const bool Remain = Pairs->Count() > 0;
  // The first remaining pair is selected, which keeps the enabled Delete button in line with a
  // selection.
  if (Remain) FJoinedList->SetSelected(0, true);
  FDeleteButton->SetEnabled(Remain);
  FClearButton->SetEnabled(Remain);
  PutInOrder(FLookupList->Items(), OrderedLookupKeyList.get());
  PutInOrder(FKeyList->Items(), OrderedKeyFieldList.get());
  FKeyList->SetItemIndex(-1);
  FLookupList->SetItemIndex(-1);
  FAddButton->SetEnabled(false);
}

void TLookupLinkFields::ClearPairs() {
  TStrings* Pairs = FJoinedList->Items();
  // The lookup names have to be read back before the pairs are cleared, since the lines are their
  // source.
  for (Integer I = 0; I < Pairs->Count(); ++I) FLookupList->Items()->Add(PairLookupField(Pairs->Strings(I)));
  Pairs->Clear();
  FClearButton->SetEnabled(false);
  FDeleteButton->SetEnabled(false);
  PutInOrder(FLookupList->Items(), OrderedLookupKeyList.get());
  // With no pairs left every key field is free, so the full ordered copy replaces the list and
  // needs no sorting.
  FKeyList->Items()->Assign(OrderedKeyFieldList.get());
  for (Integer I = 0; I < OrderedLookupKeyList->Count(); ++I) OrderedLookupKeyList->SetObjects(I, nullptr);
  FKeyList->SetItemIndex(-1);
  FLookupList->SetItemIndex(-1);
  FAddButton->SetEnabled(false);
}

// A selection sort by position in Order. Names missing from Order rank after all others. With
// Order A, B, C, D and List A, D, B, position 1 finds B at index 2 and moves it ahead of D, giving
// A, B, D.
void TLookupLinkFields::PutInOrder(TStrings* List, const TStringList* Order) {
  auto Rank = [Order](const String& S) {
    const Integer I = Order->IndexOf(S);
    return I < 0 ? Order->Count() : I;
  };
  for (Integer Pos = 0; Pos < List->Count(); ++Pos) {
    Integer Best = Pos;
    for (Integer I = Pos + 1; I < List->Count(); ++I)
      if (Rank(List->Strings(I)) < Rank(List->Strings(Best))) Best = I;
    if (Best != Pos) List->Move(Best, Pos);
  }
}

String TLookupLinkFields::PairLookupField(const String& Pair) {
  // In "CustNo -> Id" the arrow is at 7, so the lookup field is the first 6 characters and the key
  // field starts at 10. A line without an arrow counts as a lookup field with an empty key.
  const std::size_t At = Pair.rfind(SArrow);
  if (At == String::npos) return Pair;
  return Pair.substr(0, At > 0 ? At - 1 : 0);
}

String TLookupLinkFields::PairKeyField(const String& Pair) {
  const std::size_t At = Pair.rfind(SArrow);
  if (At == String::npos) return String();
  const std::size_t From = At + 2 + 1;
  return From < Pair.size() ? Pair.substr(From) : String();
}

namespace {

// Both results walk the same lines in the same order, so the nth key field belongs to the nth
// lookup field. "Id -> CustNo" and "Line -> LineNo" give keys "CustNo;LineNo" and lookups
// "Id;Line".
String JoinedSide(TStrings* Pairs, String (*Side)(const String&)) {
  String R;
  for (Integer I = 0; I < Pairs->Count(); ++I) {
    if (I > 0) R += ";";
    R += Side(Pairs->Strings(I));
  }
  return R;
}

}  // namespace

String TLookupLinkFields::KeyFieldNames() const { return JoinedSide(FJoinedList->Items(), &PairKeyField); }

String TLookupLinkFields::LookupKeyFieldNames() const {
  return JoinedSide(FJoinedList->Items(), &PairLookupField);
}

String TLookupLinkFields::LookupResultField() const { return FResultBox->Text(); }

bool EditLookupLink(TComponent* Component, IDesigner* Designer, TDataSet* DataSet, String& KeyFieldNames,
                    String& LookupKeyFieldNames, String& LookupResultField, TDataSet*& LookupDataSet) {
  // The form has no owner, so this pointer frees it on either return. It must outlive ShowModal
  // because the results are read from its controls afterwards.
  auto Form = std::make_unique<TLookupLinkFields>(nullptr);
  Form->Setup(Component, Designer, DataSet, KeyFieldNames, LookupKeyFieldNames, LookupResultField, LookupDataSet);
  if (Form->ShowModal() != mrOk) return false;
  KeyFieldNames = Form->KeyFieldNames();
  LookupKeyFieldNames = Form->LookupKeyFieldNames();
  LookupResultField = Form->LookupResultField();
  LookupDataSet = Form->LookupDataSet();
  return true;
}

}  // namespace vx
