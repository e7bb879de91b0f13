// Dynamic SQL: the insert, update or delete statement written for one
// changed record, in the ANSI form every server class of the library uses.

#include "memtable/DataDriverVx.h"
#include "memtable/DataDriverVxInternal.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

// Turns one changed record into the text of an insert, update or delete and stores it in a
// command. GenerateDynaSQLCommand chooses the statement by the record's update status and takes
// table, key and field names from the driver's DynaSQLParams. The helpers write the two lists of
// an insert, narrow an update to the columns that differ and tie update and delete to the key. The
// text holds parameter markers instead of values, so the command's parameters must be filled from
// the same record before it runs.
inline constexpr const char* SDynaSQLNoKeyFieldsVx =
    "DynaSQLParams.KeyFields is empty: no update or delete without a where clause";
inline constexpr const char* SDynaSQLNoUpdateFieldsVx = "DynaSQLParams: no update fields for table %s";
inline constexpr const char* SDynaSQLInvalidFieldVx = "Invalid field name \"%s\" in field list \"%s\"";

namespace {

String JoinedFieldList(const TStrings& List) {
  String R;
  for (Integer i = 0; i < List.Count(); ++i) R += (i ? "," : "") + List.Strings(i);
  return R;
}

// The match ignores case, so a key listed as "id" is found among update fields that spell it "ID".
Integer IndexOfText(const TStrings& List, const String& Name) {
  for (Integer i = 0; i < List.Count(); ++i)
    if (SameText(List.Strings(i), Name)) return i;
  return -1;
}

// One parenthesised list of an insert: the column names, or with Values
// their parameter markers; the key fields first, unless they are update
// fields too. Long lists wrap after the name that passes 70 characters.
void AddFieldListBlock(TStrings* SQL, const TStringList& KeyList, const TStringList& FieldList, bool Values,
                       TUpdateStatus Status, TCustomSQLDataDriverVx* Driver) {
  String Line = "  (";
  String Separator;
  const auto Add = [&](const String& Name, bool Last) {
    Line += Separator + (Values ? SQLParamMarkerVx(Name) : SQLIdentifierVx(Name));
    // The next line starts with the comma, because Separator is written before a name and not
    // after it: the continuation reads "   , NAME".
    if (Line.size() > 70 && !Last) {
      SQL->Add(Line);
      Line = "   ";
    }
    Separator = ", ";
  };
  // The caller runs this once for names and once for markers. Both runs must pass the same lists
  // and the same tests, or the columns and values of the insert would no longer pair up.
  for (Integer i = 0; i < KeyList.Count(); ++i) {
    const String& K = KeyList.Strings(i);
    // A key that is also an update field is left to the second loop. With key ID and fields ID,
    // NAME the list is (ID, NAME), with ID once.
    if (!Driver->CheckAddFieldInDynaSQL(Status, K) || IndexOfText(FieldList, K) >= 0) continue;
    Add(K, i == KeyList.Count() - 1);
  }
  for (Integer i = 0; i < FieldList.Count(); ++i) {
    const String& F = FieldList.Strings(i);
    if (!Driver->CheckAddFieldInDynaSQL(Status, F)) continue;
    Add(F, i == FieldList.Count() - 1);
  }
  SQL->Add(Line + ")");
}

}  // namespace

void datadriver::SplitFieldList(const String& Text, TStrings* List) {
  List->Clear();
  std::size_t Start = 0;
  // Start may equal the size after a trailing comma; that last piece is empty and dropped. " ID,
  // ,NAME," gives ID and NAME, and an empty text gives an empty list.
  while (Start <= Text.size()) {
    std::size_t End = Text.find(',', Start);
    if (End == String::npos) End = Text.size();
    const String Name = Trim(Text.substr(Start, End - Start));
    if (!Name.empty()) List->Add(Name);
    Start = End + 1;
  }
}

void TServerSpecOperationsVx::GenerateDynaSQLCommand(TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command) {
  TCustomSQLDataDriverVx* Driver = Command->DataDriver();
  TDynaSQLParamsVx* Params = Driver->DynaSQLParams();
  const TUpdateStatus Status = MemRec->UpdateStatus();
  Command->SetCommandType(cthUpdateQuery);
  // No statement of an earlier record may survive a failure below.
  TStringList SQL;
  Command->SetCommandText(&SQL);

  TStringList UpdateList;
  Params->GetUpdateFields(&UpdateList, MemRec);
  TStringList ChangedList;
  const TStringList* FieldList = &UpdateList;
  // Only an update can leave columns out; an insert has no earlier row to compare with and writes
  // the full list.
  if (Params->SkipUnchangedFields() && Status == usModified) {
    BuildChangedFieldList(MemRec, &UpdateList, &ChangedList);
    FieldList = &ChangedList;
  }
  TStringList KeyList;
  datadriver::SplitFieldList(Params->KeyFields(), &KeyList);

  switch (Status) {
    case usInserted:
      if (UpdateList.Count() == 0) throw Exception(Format(SDynaSQLNoUpdateFieldsVx, {Params->UpdateTable()}));
      SQL.Add(Format("insert into %s", {SQLIdentifierVx(Params->UpdateTable())}));
      AddFieldListBlock(&SQL, KeyList, *FieldList, false, Status, Driver);
      SQL.Add("values");
      AddFieldListBlock(&SQL, KeyList, *FieldList, true, Status, Driver);
      break;
    case usModified:
      // The test looks at UpdateList, not at FieldList: no configured fields is an error, while
      // configured fields without a change are the quiet return that follows.
      if (UpdateList.Count() == 0) throw Exception(Format(SDynaSQLNoUpdateFieldsVx, {Params->UpdateTable()}));
      // Every listed field unchanged: nothing to write, and nothing is lost.
      if (FieldList->Count() == 0) return;
      // GenWhereClause writes nothing for an empty key, so without this stop the update would
      // reach every row of the table.
      if (KeyList.Count() == 0) throw Exception(SDynaSQLNoKeyFieldsVx);
      SQL.Add(Format("update %s", {SQLIdentifierVx(Params->UpdateTable())}));
      SQL.Add("set");
      for (Integer i = 0; i < FieldList->Count(); ++i) {
        const String& F = FieldList->Strings(i);
        SQL.Add(Format(" %s = %s%s", {SQLIdentifierVx(F), SQLParamMarkerVx(F), i < FieldList->Count() - 1 ? "," : ""}));
      }
      GenWhereClause(Params->KeyFields(), &SQL);
      break;
    case usDeleted:
      if (KeyList.Count() == 0) throw Exception(SDynaSQLNoKeyFieldsVx);
      SQL.Add(Format("delete from %s", {SQLIdentifierVx(Params->UpdateTable())}));
      GenWhereClause(Params->KeyFields(), &SQL);
      break;
    case usUnmodified:
      // The command keeps the empty text set at the top, which CommandForRecord reads as no
      // statement.
      return;
  }
  Command->SetCommandText(&SQL);
}

// For the key "ID,LINE" this adds "where", then one comparison for each column, the first ending
// in "and". The OLD_ prefix keeps these parameters apart from those of the set list, so an update
// can change a key column and still find its row.
void TServerSpecOperationsVx::GenWhereClause(const String& KeyFields, TStrings* SQL) {
  TStringList Keys;
  datadriver::SplitFieldList(KeyFields, &Keys);
  if (Keys.Count() == 0) return;
  SQL->Add("where");
  for (Integer i = 0; i < Keys.Count(); ++i) {
    const String& K = Keys.Strings(i);
    String Line = Format(" %s = %s", {SQLIdentifierVx(K), SQLParamMarkerVx(K, "OLD_")});
    if (i < Keys.Count() - 1) Line = Format("%s and", {Line});
    SQL->Add(Line);
  }
}

// Compares the old and the current version of each listed field and keeps the order of List. A
// name that the record does not have raises an exception instead of being skipped, and the message
// shows the full list.
void TServerSpecOperationsVx::BuildChangedFieldList(TMemoryRecordVx* MemRec, TStringList* List,
                                                    TStringList* ChangedList) {
  ChangedList->Clear();
  TMTDataStructVx* Struct = MemRec->DataStruct();
  for (Integer i = 0; i < List->Count(); ++i) {
    const String& Name = List->Strings(i);
    const Integer Index = Struct->FieldIndex(Name);
    if (Index < 0) throw Exception(Format(SDynaSQLInvalidFieldVx, {Name, JoinedFieldList(*List)}));
    if (!VarEquals(MemRec->GetDataValue(Index, dvvOldValueVx), MemRec->GetDataValue(Index, dvvValueVx)))
      ChangedList->Add(Name);
  }
}

}  // namespace vx
