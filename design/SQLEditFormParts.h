#pragma once
// Small helpers of the SQL design windows laid out in code: named parts,
// comma lists and the text of a name in double quotes.

#include "platform/rtl/StringList.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {
namespace sql_edit_parts {

// A part of Parent at the given bounds, named for tests; edits and combo
// boxes start empty (a named edit would show its name).
template <class T>
T* AddPart(TWinControl* Parent, const String& Name, Integer Left, Integer Top, Integer Width, Integer Height) {
  auto* C = new T(Parent->Owner() ? Parent->Owner() : Parent);
  C->SetName(Name);
  if (auto* E = dynamic_cast<TCustomEdit*>(static_cast<TControl*>(C))) E->SetText(String());
  if (auto* B = dynamic_cast<TCustomComboBox*>(static_cast<TControl*>(C))) B->SetText(String());
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

inline TLabel* AddLabel(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top) {
  auto* L = AddPart<TLabel>(Parent, Name, Left, Top, 120, 16);
  L->SetCaption(Caption);
  return L;
}

inline TButton* AddButton(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top,
                          Integer Width = 90) {
  auto* B = AddPart<TButton>(Parent, Name, Left, Top, Width, 25);
  B->SetCaption(Caption);
  return B;
}

// "A,B , C" as the lines A, B, C (empty names dropped).
inline void CommaTextToLines(const String& Text, TStrings* Lines) {
  Lines->Clear();
  std::size_t I = 0;
  while (I <= Text.size()) {
    std::size_t J = Text.find(',', I);
    if (J == String::npos) J = Text.size();
    const String Name = Trim(Text.substr(I, J - I));
    if (!Name.empty()) Lines->Add(Name);
    I = J + 1;
  }
}

// The non-empty lines, trimmed, joined by commas.
inline String LinesToCommaText(TStrings* Lines) {
  String R;
  for (Integer I = 0; I < Lines->Count(); ++I) {
    const String Name = Trim(Lines->Strings(I));
    if (Name.empty()) continue;
    if (!R.empty()) R += ",";
    R += Name;
  }
  return R;
}

}  // namespace sql_edit_parts
}  // namespace vx
