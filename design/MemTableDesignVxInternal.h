#pragma once
// What the sources of the in-memory table's design editors share: the
// parts of their plain forms and the table's file commands.

#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

class TCustomMemTableVx;

// The IDE's data-set editor caption: the owner's name, a full stop and the
// data set's name.
inline constexpr const char* SDataSetEditorCaptionVx = "%s%s%s";

// A dialog of the client size, centred on the screen, in the system's
// message font when it inherits its parent's.
void SetUpDesignDialogVx(TForm* Form, const String& Caption, Integer Width, Integer Height);

// A named control on Parent at the bounds given, its text empty.
template <class T>
T* AddDesignPartVx(TWinControl* Parent, const String& Name, Integer Left, Integer Top, Integer Width,
                   Integer Height) {
  // Owned by the form, so that it is found there by name.
  TComponent* Owner = dynamic_cast<TCustomForm*>(Parent) ? Parent : Parent->Owner();
  auto* C = new T(Owner ? Owner : Parent);
  C->SetName(Name);
  if (auto* E = dynamic_cast<TCustomEdit*>(static_cast<TControl*>(C))) E->SetText(String());
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

TButton* AddDesignButtonVx(TWinControl* Parent, const String& Name, const String& Caption, Integer Left,
                           Integer Top, TModalResult Result);

// "Load from file...": the open dialog "Open File" for form files; a chosen
// file is read into the table, which is opened. False when none was chosen.
bool LoadMemTableFromFileVx(TCustomMemTableVx* Table);
// "Save to file...": the save dialog (overwrite prompt) for form files; the
// table is written in the text form of component streams. False when no
// name was chosen.
bool SaveMemTableToFileVx(TCustomMemTableVx* Table);

}  // namespace vx
