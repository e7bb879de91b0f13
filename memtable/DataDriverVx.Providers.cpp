// Connection providers and inline connections.

#include "memtable/DataDriverVx.h"
#include "memtable/DataDriverVxInternal.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/MessageQueue.h"

namespace vx {

// Lets a connection provider take over a data driver's work: running commands, writing records,
// reading back server values and filling a memory table. Methods report through Processed whether
// the work was done, and a false sends the driver on to its next candidate. Event handlers are
// asked before the built-in behaviour, which relies on the server operations object that
// SetServerType creates from a name. An inline connection asked to open while its provider is
// still loading notes the wish and opens later, through a message posted to its own hidden window.
VX_IMPLEMENT_CLASS(TConnectionProviderVx)
VX_IMPLEMENT_CLASS(TSQLConnectionProviderVx)
VX_IMPLEMENT_CLASS(TCustomInlineConnectionVx)

inline constexpr const char* SServerTypeNotExistsVx = "Server type w ith name \"%s\" does not exist.";

// ---------------------------------------------------------------------------
// TConnectionProviderVx

TConnectionProviderVx::~TConnectionProviderVx() = default;

String TConnectionProviderVx::GetServerTypes(Integer AIndex) { return ServerTypeName(AIndex); }

Integer TConnectionProviderVx::GetServerTypesCount() { return ServerTypeCount(); }

// The name is not stored; it comes from the operations object, so it is empty as long as there is
// none.
String TConnectionProviderVx::GetServerType() {
  return FServerSpecOperations ? FServerSpecOperations->ServerTypeNameOf() : String();
}

void TConnectionProviderVx::SetServerType(const String& Value) {
  // Setting the same name again keeps the present operations object, and with it the pointers
  // handed out by GetServerSpecOperations.
  if (Value == GetServerType()) return;
  TServerSpecOperationsVxClass Class = nullptr;
  std::unique_ptr<TServerSpecOperationsVx> Operations;
  if (!Value.empty()) {
    // Looked up first: an unknown name leaves the provider as it was.
    Class = FindServerTypeClass(Value);
    if (!Class) throw Exception(Format(SServerTypeNotExistsVx, {Value}));
    std::unique_ptr<TObject> Instance(Class->Create());
    // For a moment both pointers hold the same object. Instance gives it up only if the cast
    // succeeded; otherwise Instance stays the owner and deletes it.
    Operations.reset(dynamic_cast<TServerSpecOperationsVx*>(Instance.get()));
    if (Operations) Instance.release();
  }
  // Destroys the former operations object, so pointers to it obtained earlier end here. An empty
  // name arrives with a null Operations and simply removes it.
  FServerSpecOperations = std::move(Operations);
  if (auto* Design = dynamic_cast<IDesignDataBaseVx*>(GetDesignDataBase()))
    Design->SetServerTypeAsServerSpecOperationsClass(Class);
}

// The base provider runs nothing: Processed is false and -1 stands for no row count.
Integer TConnectionProviderVx::DefaultExecuteCommand(TCustomSQLDataDriverVx*, TCustomSQLCommandVx*, TDataSet*&,
                                                     bool&, bool& Processed) {
  Processed = false;
  return -1;
}

Integer TConnectionProviderVx::ExecuteCommand(TCustomSQLDataDriverVx* SQLDataDriver, TCustomSQLCommandVx* Command,
                                              TDataSet*& Cursor, bool& FreeOnEof, bool& Processed) {
  // The handler replaces the default completely. Its own setting of Processed is what the caller
  // sees, as nothing is preset here.
  if (FOnExecuteCommand) return FOnExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof, Processed);
  return DefaultExecuteCommand(SQLDataDriver, Command, Cursor, FreeOnEof, Processed);
}

Integer TConnectionProviderVx::ExecuteSQL(const String&, TParams*, bool& Processed) {
  Processed = false;
  return 0;
}

TServerSpecOperationsVx* TConnectionProviderVx::GetServerSpecOperations(bool& Processed) {
  Processed = false;
  TServerSpecOperationsVx* Result = nullptr;
  if (FOnGetServerSpecOperations) FOnGetServerSpecOperations(Processed, Result);
  // Unless the handler set Processed, the provider's own operations replace the handler's result.
  // That result survives only if the provider has none.
  if (!Processed && FServerSpecOperations) Result = FServerSpecOperations.get();
  return Result;
}

// Looks for operations in the provider first, then in the driver's two sources. If none is found,
// Processed is left as it came, so that the driver can ask the resolver next.
void TConnectionProviderVx::DefaultGetUpdatedServerValues(TCustomSQLDataDriverVx* SQLDataDriver,
                                                          TMemoryRecordVx* MemRec, TCustomSQLCommandVx* Command,
                                                          TDataSet* ResDataSet, bool& Processed) {
  bool Chosen = false;
  TServerSpecOperationsVx* Ops = GetServerSpecOperations(Chosen);
  if (!Ops) Ops = SQLDataDriver->ServerSpecOperations();
  if (!Ops) Ops = SQLDataDriver->InternalGetServerSpecOperations();
  if (!Ops) return;
  Ops->GetBackUpdatedValues(MemRec, Command, ResDataSet);
  Processed = true;
}

// Writes the record by the first operations found, or else by the driver itself. The last branch
// calls DoUpdateRecord because the driver's DefaultUpdateRecord would ask its provider again and
// come back here. Processed is set only after the write, so an exception leaves it untouched.
void TConnectionProviderVx::DefaultUpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                                TMemoryRecordVx* MemRec, bool& Processed) {
  bool Chosen = false;
  if (TServerSpecOperationsVx* Ops = GetServerSpecOperations(Chosen))
    Ops->UpdateRecord(SQLDataDriver, MemTableData, MemRec);
  else if (TServerSpecOperationsVx* Own = SQLDataDriver->InternalGetServerSpecOperations())
    Own->UpdateRecord(SQLDataDriver, MemTableData, MemRec);
  else
    SQLDataDriver->DoUpdateRecord(MemTableData, MemRec);
  Processed = true;
}

void TConnectionProviderVx::FillMemTableForSQL(const String& SQLText, TParams* AParams, TMemTableDataVx* MemTableData,
                                               bool& Processed) {
  datadriver::TCursorGuard Result;
  GetDataReaderForSQL(SQLText, AParams, Result.Cursor, Result.FreeOnEof, Processed);
  // Leaves before DestroyTable, so a request without a cursor keeps the table's present contents.
  // The GetDataReaderForSQL of this class always ends here; a derived provider has to supply the
  // cursor.
  if (!Processed || !Result.Cursor) return;
  TDataSet* Cursor = Result.Cursor;
  if (!Cursor->Active()) Cursor->Open();
  MemTableData->DestroyTable();
  // The structure must exist before the first NewRecord, and it is built from the open cursor's
  // fields, so structure index i and cursor column i mean the same column in the loop below.
  MemTableData->DataStruct()->BuildStructFromFields(Cursor->Fields());
  TRecordsListVx* Records = MemTableData->RecordsList();
  const Integer Count = MemTableData->DataStruct()->Count();
  Cursor->First();
  while (!Cursor->Eof()) {
    std::unique_ptr<TMemoryRecordVx> Rec = Records->NewRecord();
    // Bounded by both counts, so neither the record nor the cursor is read past its last column.
    for (Integer i = 0; i < Count && i < Cursor->FieldCount(); ++i)
      Rec->SetDataValue(i, dvvValueVx, Cursor->Fields()->Fields(i)->Value());
    // Ownership of the filled record passes to the list; Rec is empty afterwards and a new one is
    // made for the next row.
    Records->FetchRecord(std::move(Rec));
    Cursor->Next();
  }
}

void TConnectionProviderVx::GetBackUpdatedValues(TCustomSQLDataDriverVx* SQLDataDriver, TMemoryRecordVx* MemRec,
                                                 TCustomSQLCommandVx* Command, TDataSet* ResDataSet, bool& Processed) {
  if (FOnGetBackUpdatedValues)
    FOnGetBackUpdatedValues(SQLDataDriver, MemRec, Command, ResDataSet, Processed);
  else
    DefaultGetUpdatedServerValues(SQLDataDriver, MemRec, Command, ResDataSet, Processed);
}

void TConnectionProviderVx::GetDataReaderForSQL(const String&, TParams*, TDataSet*&, bool&, bool& Processed) {
  Processed = false;
}

void TConnectionProviderVx::UpdateRecord(TCustomSQLDataDriverVx* SQLDataDriver, TMemTableDataVx* MemTableData,
                                         TMemoryRecordVx* MemRec, bool& Processed) {
  // Unlike the handler for reading back values, this one may decline: if it leaves Processed
  // false, the default still writes the record. The caller must pass Processed in as false, or the
  // default is skipped.
  if (FOnUpdateRecord) FOnUpdateRecord(SQLDataDriver, MemTableData, MemRec, Processed);
  if (!Processed) DefaultUpdateRecord(SQLDataDriver, MemTableData, MemRec, Processed);
}

// ---------------------------------------------------------------------------
// TCustomInlineConnectionVx

TCustomInlineConnectionVx::TCustomInlineConnectionVx(TConnectionProviderVx* AConnectionProvider)
    : FWinControl(std::make_unique<TWinControl>(nullptr)), FConnectionProvider(AConnectionProvider) {
  TWndMethod Previous = FWinControl->WindowProc();
  // The lambda holds this, which works because the window belongs to this object. The former
  // window procedure runs first for each message, so normal handling is kept.
  FWinControl->SetWindowProc([this, Previous](TMessage& Message) {
    if (Previous) Previous(Message);
    // The deferred open, once the form has loaded.
    if (Message.Msg == WM_USER) SetConnected(true);
  });
  // A handle without a form: the application's window is the parent.
  FWinControl->SetParentWindow(Application()->Handle());
}

TCustomInlineConnectionVx::~TCustomInlineConnectionVx() = default;

// Opening while the provider is being read is only noted in FReadingTimeConnected, for Loaded to
// act on. Closing passes straight through even then, and so does opening when there is no
// provider.
void TCustomInlineConnectionVx::SetConnected(bool Value) {
  const TComponentState State = FConnectionProvider ? FConnectionProvider->ComponentState() : TComponentState();
  if (Value && (State.Contains(csReading) || State.Contains(csLoading))) {
    FReadingTimeConnected = true;
    return;
  }
  SetDesignConnected(Value);
}

// Acts only at design time and only if an opening was put off. PostMessage just queues the
// message, so the connection opens when the message loop reaches it; the second call of
// SetConnected then finds the loading flags gone and goes through.
void TCustomInlineConnectionVx::Loaded() {
  if (!FConnectionProvider || !FConnectionProvider->ComponentState().Contains(csDesigning) || !FReadingTimeConnected)
    return;
  try {
    PostMessage(FWinControl->Handle(), WM_USER, 0, 0);
  } catch (Exception& E) {
    // The designer shows the failure; the form goes on loading.
    if (ApplicationHandleException())
      ApplicationHandleException()(FConnectionProvider);
    else
      Application()->ShowException(&E);
  }
}

// ---------------------------------------------------------------------------
// Published properties and class registration

VX_PUBLISHED(TSQLConnectionProviderVx) {
  using C = TSQLConnectionProviderVx;
  Prop<String>("ServerType", &C::ServerType, &C::SetServerType);
  // The name texts are what a saved form refers to, so changing one would break the reading of
  // forms that already use it.
  Event("OnExecuteCommand", &C::OnExecuteCommand, &C::SetOnExecuteCommand);
  Event("OnGetBackUpdatedValues", &C::OnGetBackUpdatedValues, &C::SetOnGetBackUpdatedValues);
  Event("OnGetServerSpecOperations", &C::OnGetServerSpecOperations, &C::SetOnGetServerSpecOperations);
  Event("OnUpdateRecord", &C::OnUpdateRecord, &C::SetOnUpdateRecord);
}

namespace {

// Registers the provider for streaming at start-up, removes it at shut-down.
struct TConnectionProviderClassRegistrar {
  TConnectionProviderClassRegistrar() { RegisterClasses({TSQLConnectionProviderVx::StaticClass()}); }
  ~TConnectionProviderClassRegistrar() { UnRegisterClasses({TSQLConnectionProviderVx::StaticClass()}); }
};
// Needed for its constructor and destructor alone; nothing else refers to it.
const TConnectionProviderClassRegistrar GConnectionProviderClassRegistrar;

}  // namespace

}  // namespace vx
