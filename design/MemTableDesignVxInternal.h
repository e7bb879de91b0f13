#pragma once
// What the sources of the in-memory table's design editors share: the
// dialogs' font and candidate list, and the table's file commands.

#include "design/IdeInterfaces.h"
#include "platform/vcl/Forms.h"
#include "design/DesignFormPartsVx.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {

class TCustomMemTableVx;

// The IDE's data-set editor caption: the owner's name, a full stop and the
// data set's name.
inline constexpr const char* SDataSetEditorCaptionVx = "%s%s%s";

// The system's message font for a dialog that inherits its parent's.
void UseMessageFontVx(TForm* Form);

// Lists the data sets the table's dialogs offer (the candidate rule) in
// List: with none the focus goes to FocusWhenEmpty and the answer is
// false; otherwise the list is enabled, its first line selected and focused.
bool ListDataSetCandidatesVx(TForm* Form, TListBox* List, IDesigner* Designer, TComponent* Edited,
                             TWinControl* FocusWhenEmpty);

// "Load from file...": the open dialog "Open File" for form files; a chosen
// file is read into the table, which is opened. False when none was chosen.
bool LoadMemTableFromFileVx(TCustomMemTableVx* Table);
// "Save to file...": the save dialog (overwrite prompt) for form files; the
// table is written in the text form of component streams. False when no
// name was chosen.
bool SaveMemTableToFileVx(TCustomMemTableVx* Table);

}  // namespace vx
