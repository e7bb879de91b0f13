#pragma once
// The "Lookup Link Designer" dialog: pairs key fields of a data set with
// key fields of a lookup data set and chooses the lookup result field. The
// lookup property editors of the grid call it.

#include <memory>

#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"

namespace vx {

class TButton;
class TComboBox;
class TDataSet;
class TListBox;
class TStringList;

// The dialog form. Pairs show as "Lookup -> Key".
class TLookupLinkFields : public TForm {
  VX_CLASS(TLookupLinkFields, TForm)
 public:
  explicit TLookupLinkFields(TComponent* AOwner);
  ~TLookupLinkFields() override;

  // Fills the dialog from the values being edited.
  void Setup(TComponent* Component, IDesigner* Designer, TDataSet* DataSet, const String& KeyFieldNames,
             const String& LookupKeyFieldNames, const String& LookupResultField, TDataSet* LookupDataSet);
  // The values as the dialog holds them: the pairs' fields joined by ";"
  // in the pairs' order (empty without pairs), the result field box's text.
  String KeyFieldNames() const;
  String LookupKeyFieldNames() const;
  String LookupResultField() const;
  TDataSet* LookupDataSet() const { return FLookupDataSet; }

  // The lookup field and the key field of a shown pair: split at its last
  // "->", less the one character on either side of it.
  static String PairLookupField(const String& Pair);
  static String PairKeyField(const String& Pair);

 private:
  void LookupDataSetChosen();
  void SetupLookupSide();
  void FieldListClicked();
  void AddPair();
  void DeleteSelectedPairs();
  void ClearPairs();
  void JoinPair(const String& LookupField, const String& KeyField);
  void SetMarked(const String& LookupField, bool Value);
  // Moves each remaining entry to its place in the field order.
  static void PutInOrder(TStrings* List, const TStringList* Order);
  String DataSetName(TDataSet* DataSet) const;

  TComponent* FComponent = nullptr;
  IDesigner* FDesigner = nullptr;
  TDataSet* FDataSet = nullptr;
  TDataSet* FLookupDataSet = nullptr;
  std::unique_ptr<TStringList> OrderedKeyFieldList;
  std::unique_ptr<TStringList> OrderedLookupKeyList;
  TComboBox* FDataSetBox = nullptr;
  TListBox* FKeyList = nullptr;
  TListBox* FLookupList = nullptr;
  TListBox* FJoinedList = nullptr;
  TButton* FAddButton = nullptr;
  TButton* FDeleteButton = nullptr;
  TButton* FClearButton = nullptr;
  TComboBox* FResultBox = nullptr;
};

// Shows the dialog; true when it closed with OK, and only then are the
// four var arguments replaced by the dialog's values.
bool EditLookupLink(TComponent* Component, IDesigner* Designer, TDataSet* DataSet, String& KeyFieldNames,
                    String& LookupKeyFieldNames, String& LookupResultField, TDataSet*& LookupDataSet);

}  // namespace vx
