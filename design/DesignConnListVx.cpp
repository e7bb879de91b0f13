// The engine dialog, the design connection list and the list-selection
// dialog.

#include "design/DesignConnListVx.h"

#include "dbgrid/DBGridVx.h"
#include "design/SQLDataEditWinVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/vcl/ActnList.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

namespace vx {

namespace {

template <class T>
T* AddControl(TWinControl* Parent, const String& Name, Integer Left, Integer Top, Integer Width, Integer Height) {
  auto* C = new T(Parent);
  C->SetName(Name);
  C->SetParent(Parent);
  C->SetBounds(Left, Top, Width, Height);
  return C;
}

TButton* AddDialogButton(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top,
                         TModalResult Result) {
  auto* B = AddControl<TButton>(Parent, Name, Left, Top, 75, 25);
  B->SetCaption(Caption);
  B->SetModalResult(Result);
  return B;
}

void AddCaptionLabel(TWinControl* Parent, const String& Name, const String& Caption, Integer Left, Integer Top) {
  AddControl<TLabel>(Parent, Name, Left, Top, 120, 16)->SetCaption(Caption);
}

void SetUpForm(TForm* Form, const String& Caption, Integer Width, Integer Height) {
  Form->SetCaption(Caption);
  Form->SetClientWidth(Width);
  Form->SetClientHeight(Height);
}

// DB service classes ride in the combo box's object slots.
TObject* ServiceSlot(TCustomDBServiceClass C) { return reinterpret_cast<TObject*>(const_cast<TDBServiceClassVx*>(C)); }

}  // namespace

// ---------------------------------------------------------------------------
// TSQLEditFrame

namespace {

TAction* AddEditAction(TActionList* List, const String& Name, const String& Caption, Word Key,
                       std::function<void()> Run) {
  auto* A = new TAction(List->Owner());
  A->SetName(Name);
  A->SetCaption(Caption);
  A->SetShortCut(ShortCut(Key, TShiftState{ssCtrl}));
  A->SetActionList(List);
  A->SetOnExecute([Run](TObject*) { Run(); });
  return A;
}

TToolButton* AddActionButton(TToolBar* Bar, const String& Name, TAction* Action) {
  auto* B = new TToolButton(Bar->Owner());
  B->SetName(Name);
  B->SetCaption(Action ? Action->Caption() : String());
  B->SetParent(Bar);
  if (Action) {
    B->SetOnClick([Action](TObject*) { Action->Execute(); });
    B->SetEnabled(Action->Enabled());
  }
  return B;
}

TSpeedButton* AddSmallButton(TWinControl* Parent, const String& Name, const String& Caption, const String& Hint,
                             Integer Left, Integer Top) {
  auto* B = new TSpeedButton(Parent->Owner());
  B->SetName(Name);
  B->SetCaption(Caption);
  B->SetHint(Hint);
  B->SetShowHint(!Hint.empty());
  B->SetParent(Parent);
  B->SetBounds(Left, Top, 20, 20);
  return B;
}

void AddParamColumn(TDBGridVx* Grid, const char* Field, const char* Title, Integer Width) {
  TColumnVx* C = Grid->Columns()->Add();
  C->SetFieldName(Field);
  C->Title()->SetCaption(Title);
  C->SetWidth(Width);
}

}  // namespace

TSQLEditFrame::TSQLEditFrame(TComponent* AOwner) : TFrame(AOwner) {
  SetName("SQLEditFrame");
  SetBounds(0, 0, 573, 311);
  FmtParams = CreateParamsTable(nullptr);
  FdsParams = std::make_unique<TDataSource>(nullptr);
  FdsParams->SetDataSet(FmtParams.get());

  FPanelMain = AddControl<TPanel>(this, "PanelMain", 0, 0, 573, 311);
  FPanelMain->SetAlign(alClient);
  FPanelMain->SetCaption(String());
  FActionList = new TActionList(this);
  FActionList->SetName("ActionList1");
  FacCut = AddEditAction(FActionList, "acCut", "Cut", 'X', [this] { FRichEdit1->CutToClipboard(); });
  FacCopy = AddEditAction(FActionList, "acCopy", "Copy", 'C', [this] { FRichEdit1->CopyToClipboard(); });
  FacPaste = AddEditAction(FActionList, "acPaste", "Paste", 'V', [this] { FRichEdit1->PasteFromClipboard(); });
  FacSelectAll = AddEditAction(FActionList, "acSelectAll", "Select All", 'A', [this] { FRichEdit1->SelectAll(); });
  FacCut->SetEnabled(false);
  FacCopy->SetEnabled(false);

  FPanel3 = AddControl<TPanel>(FPanelMain, "Panel3", 368, 0, 205, 311);
  FPanel3->SetAlign(alRight);
  FPanel3->SetCaption(String());
  FSplitter = AddControl<TSplitter>(FPanelMain, "Splitter1", 365, 0, 3, 311);
  FSplitter->SetAlign(alRight);
  FSplitter->SetOnMoved([this](TObject*) { Panel3Width = -1; });
  FToolBar = AddControl<TToolBar>(FPanelMain, "ToolBar1", 0, 0, 365, 26);
  FToolBar->SetAlign(alTop);
  FToolBar->SetShowCaptions(true);
  AddActionButton(FToolBar, "tbCut", FacCut);
  AddActionButton(FToolBar, "tbCopy", FacCopy);
  AddActionButton(FToolBar, "tbPaste", FacPaste);
  AddActionButton(FToolBar, "tbSelectAll", FacSelectAll);
  for (const char* Caption : {"Execute", "Check", "Query plan"}) {
    TToolButton* B = AddActionButton(FToolBar, String("tb") + (Caption[0] == 'Q' ? "QueryPlan" : Caption), nullptr);
    B->SetCaption(Caption);
    B->SetVisible(false);
  }
  FRichEdit1 = AddControl<TRichEdit>(FPanelMain, "RichEdit1", 0, 26, 365, 285);
  FRichEdit1->SetAlign(alClient);
  FRichEdit1->SetScrollBars(ssBoth);
  FRichEdit1->SetOnSelectionChange([this](TObject*) { SelectionChanged(); });

  FsbRefresh = AddSmallButton(FPanel3, "sbRefresh", "R", "Refresh list of params", 2, 2);
  FgridParams = AddControl<TDBGridVx>(FPanel3, "gridParams", 0, 24, 205, 287);
  FgridParams->SetAlign(alBottom);
  FgridParams->TitleParams()->SetMultiTitle(true);
  AddParamColumn(FgridParams, "ParName", "Params|Name", 77);
  AddParamColumn(FgridParams, "ParType", "Params|Type", 70);
  AddParamColumn(FgridParams, "ParValue", "Params|Value", 38);
  FgridParams->Columns()->Columns(1)->SetDropDownRows(37);
  FgridParams->SetDataSource(FdsParams.get());
  FsbHideParams = AddSmallButton(FPanelMain, "sbHideParams", ">", String(), 551, 2);
  FsbHideParams->SetOnClick([this](TObject* S) { sbHideParamsClick(S); });
}

TSQLEditFrame::~TSQLEditFrame() {
  FgridParams->SetDataSource(nullptr);
  FRichEdit1->SetOnSelectionChange(nullptr);
}

void TSQLEditFrame::Created() {
  // The memo shows its name until it is placed on a window.
  FRichEdit1->Lines()->Clear();
  TMemTableVx* Table = FmtParams.get();
  for (Integer I = 0; I < FgridParams->Columns()->Count(); ++I) {
    TColumnVx* C = FgridParams->Columns()->Columns(I);
    const String Field = C->FieldName();
    C->SetOnUpdateData([Table, Field](TObject*, String& Text, Variant&, bool&, bool& Handled) {
      if (Field == "ParValue")
        SetParamRowValueText(Table, Text);
      else
        SetParamRowText(Table->FieldByName(Field), Text);
      Handled = true;
    });
  }
  TColumnVx* Types = FgridParams->Columns()->Columns(1);
  Types->PickList()->Clear();
  GetDataTypeNames(Types->PickList());
  FsbRefresh->SetOnClick([this](TObject* S) { sbRefreshClick(S); });
}

void TSQLEditFrame::AssignToDesignControls(TCustomSQLCommandVx* ACommand) {
  if (!ACommand) return;
  FRichEdit1->Lines()->Assign(ACommand->GetCommandText());
  ParamsToTable(ACommand->GetParams(), FmtParams.get(), false);
}

void TSQLEditFrame::sbRefreshClick(TObject*) {
  auto* Window = dynamic_cast<TSQLDataEditWin*>(GetParentForm(this));
  if (Window) Window->AssignControlsDataToDesignDriver();
  if (!FCommand) return;
  FCommand->GetCommandText()->Assign(FRichEdit1->Lines());
  TDataDriverEditInteractorVxClass Interactor = Window ? Window->DDEditInteractor() : nullptr;
  if (!Interactor) Interactor = TDataDriverEditInteractorVx::Instance();
  Interactor->RefreshParams(FCommand, Window);
  if (Window)
    Window->AssignDesignDriverToControls();
  else
    AssignToDesignControls(FCommand);
}

void TSQLEditFrame::sbHideParamsClick(TObject*) {
  FPanelMain->DisableAlign();
  if (Panel3Width <= 0) {
    Panel3Width = FPanel3->Width();
    FPanel3->SetLeft(FPanel3->Left() + Panel3Width);
    FPanel3->SetWidth(0);
  } else {
    FPanel3->SetLeft(FPanel3->Left() - Panel3Width);
    FPanel3->SetWidth(Panel3Width);
    Panel3Width = -1;
  }
  FPanelMain->EnableAlign();
}

void TSQLEditFrame::SelectionChanged() {
  const bool Selected = FRichEdit1->SelLength() > 0;
  FacCut->SetEnabled(Selected);
  FacCopy->SetEnabled(Selected);
  for (Integer I = 0; I < FToolBar->ButtonCount(); ++I) {
    TToolButton* B = FToolBar->Buttons(I);
    if (B->Name() == "tbCut" || B->Name() == "tbCopy") B->SetEnabled(Selected);
  }
}

// ---------------------------------------------------------------------------
// TfSelectFromList

TfSelectFromList::TfSelectFromList(TComponent* AOwner) : TForm(AOwner, 0) {
  SetUpForm(this, "Select Engine and DB Service", 315, 132);
  SetPosition(poScreenCenter);
  AddCaptionLabel(this, "lEngine", "Engine:", 8, 8);
  FcbEngine = AddControl<TComboBox>(this, "cbEngine", 8, 24, 145, 24);
  FcbEngine->SetText("BDE");
  FcbEngine->SetOnChange([this](TObject* Sender) { cbEngineChange(Sender); });
  AddCaptionLabel(this, "lDBService", "DB Service:", 162, 8);
  FcbDBService = AddControl<TComboBox>(this, "cbDBService", 162, 24, 145, 24);
  FcbDBService->Items()->Add("(Auto)");
  FcbDBService->SetText("(Auto)");
  AddCaptionLabel(this, "lDataBaseName", "Database name:", 8, 54);
  FeDataBaseName = AddControl<TEdit>(this, "eDataBaseName", 8, 70, 299, 24);
  FeDataBaseName->SetText(String());
  FbOk = AddDialogButton(this, "bOk", "Ok", 152, 102, mrOk);
  FbOk->SetDefault(true);
  AddDialogButton(this, "bCancel", "Cancel", 232, 102, mrNo)->SetCancel(true);
}

void TfSelectFromList::SetDBServiceEngineList(TObjectList* List) {
  FDBServiceEngineList = List;
  UpdateComboboxes();
}

void TfSelectFromList::UpdateComboboxes() {
  if (!FDBServiceEngineList) return;
  FcbDBService->Clear();
  const String Engine = FcbEngine->Text();
  for (Integer I = 0; I < FDBServiceEngineList->Count(); ++I) {
    auto* Item = static_cast<TDBServiceItem*>(FDBServiceEngineList->Items(I));
    if (Item->AccessEngine && Item->DBService && Item->AccessEngine->AccessEngineName() == Engine)
      AddServiceItem(FcbDBService, Item->DBService->DBServiceName(), Item->DBService);
  }
  if (FcbDBService->Items()->Count() > 0) FcbDBService->SetItemIndex(0);
}

void TfSelectFromList::cbEngineChange(TObject*) { UpdateComboboxes(); }

void TfSelectFromList::AddServiceItem(TComboBox* Box, const String& Name, TCustomDBServiceClass ServiceClass) {
  Box->Items()->AddObject(Name, ServiceSlot(ServiceClass));
}

TCustomDBServiceClass TfSelectFromList::ServiceOfItem(TComboBox* Box, Integer Index) {
  return reinterpret_cast<TCustomDBServiceClass>(Box->Items()->Objects(Index));
}

Integer SelectFromList(TObjectList* List) {
  TfSelectFromList Dialog(nullptr);
  Dialog.SetDBServiceEngineList(List);
  Dialog.ShowModal();
  return -1;
}

// ---------------------------------------------------------------------------
// TfDesignConnectionListVx

namespace {

TToolButton* AddToolButton(TToolBar* Bar, const String& Name, const String& Caption, TNotifyEvent OnClick) {
  auto* B = new TToolButton(Bar);
  B->SetName(Name);
  B->SetCaption(Caption);
  B->SetParent(Bar);
  if (OnClick) B->SetOnClick(std::move(OnClick));
  return B;
}

void AddTableField(TMemTableVx* T, const String& Name, TFieldType Type, Integer Size = 0) {
  T->FieldDefs()->Add(Name, Type, Size);
}

}  // namespace

TfDesignConnectionListVx::TfDesignConnectionListVx(TComponent* AOwner) : TForm(AOwner, 0) {
  SetUpForm(this, "Active design connections", 588, 322);
  auto* Bar = AddControl<TToolBar>(this, "ToolBar1", 0, 0, 588, 29);
  Bar->SetAlign(alTop);
  Bar->SetShowCaptions(true);
  FtbSelect = AddToolButton(Bar, "tbSelect", "&Select", [this](TObject* S) { SelectClick(S); });
  FtbCancel = AddToolButton(Bar, "tbCancel", "&Cancel", [this](TObject*) { SetModalResult(mrCancel); });
  FtbEdit = AddToolButton(Bar, "tbEdit", "&Edit", [this](TObject* S) { EditClick(S); });
  FtbNew = AddToolButton(Bar, "tbNew", "&New", [this](TObject* S) { NewClick(S); });
  FtbDelete = AddToolButton(Bar, "tbDelete", "&Delete", [this](TObject* S) { DeleteClick(S); });

  FTable = std::make_unique<TMemTableVx>(nullptr);
  AddTableField(FTable.get(), "ConnectionName", ftString, 255);
  AddTableField(FTable.get(), "Engine", ftString, 255);
  AddTableField(FTable.get(), "ServerType", ftString, 255);
  AddTableField(FTable.get(), "Connected", ftBoolean);
  AddTableField(FTable.get(), "RefObject", ftUnknown);
  FTable->CreateDataSet();
  FTable->FieldByName("ConnectionName")->SetDisplayLabel("Connection Name");
  FTable->FieldByName("RefObject")->SetVisible(false);
  FSource = std::make_unique<TDataSource>(nullptr);
  FSource->SetDataSet(FTable.get());
  FSource->SetOnDataChange([this](TObject*, TField*) { RowsChanged(); });

  FGrid = AddControl<TDBGridVx>(this, "DBGridVx1", 0, 29, 588, 293);
  FGrid->SetAlign(alClient);
  FGrid->SetAutoFitColWidths(true);
  FGrid->TitleParams()->SetMultiTitle(true);
  TDBGridOptions Options = FGrid->Options();
  Options.Exclude(dgEditing);
  FGrid->SetOptions(Options);
  FGrid->SetDataSource(FSource.get());
  RowsChanged();
}

TfDesignConnectionListVx::~TfDesignConnectionListVx() {
  // The grid goes with the form's controls; it lets go of the source first.
  FGrid->SetDataSource(nullptr);
  FSource->SetOnDataChange(nullptr);
}

void TfDesignConnectionListVx::PrepareList(TObjectList* List) {
  for (Integer I = 0; List && I < List->Count(); ++I) {
    auto* DB = dynamic_cast<TDesignDataBaseVx*>(List->Items(I));
    if (!DB) continue;
    FTable->Append();
    FTable->FieldByName("ConnectionName")->SetAsString(DB->DesignConnectionName());
    FTable->FieldByName("Engine")->SetAsString(DB->GetEngineName());
    FTable->FieldByName("ServerType")->SetAsString(DB->GetServerTypeName());
    FTable->FieldByName("Connected")->SetAsBoolean(DB->GetConnected());
    static_cast<TRefObjectField*>(FTable->FieldByName("RefObject"))->SetValue(DB);
    FTable->Post();
  }
  RowsChanged();
}

TDesignDataBaseVx* TfDesignConnectionListVx::RowDataBase() {
  if (FTable->IsEmpty()) return nullptr;
  return dynamic_cast<TDesignDataBaseVx*>(static_cast<TRefObjectField*>(FTable->FieldByName("RefObject"))->Value());
}

void TfDesignConnectionListVx::RowsChanged() {
  const bool HasRows = FTable && FTable->Active() && !FTable->IsEmpty();
  for (TToolButton* B : {FtbSelect, FtbDelete, FtbEdit}) B->SetEnabled(HasRows);
}

void TfDesignConnectionListVx::SelectClick(TObject*) {
  FDesignDataBase = RowDataBase();
  SetModalResult(mrOk);
}

void TfDesignConnectionListVx::NewClick(TObject*) {
  TSelectDBService Select;
  if (GUISelectAccessEngine(&Select) && Select.AccessEngine)
    Select.AccessEngine->CreateDesignDataBase(nullptr, Select.DBServiceClass, Select.DBName);
  FTable->EmptyTable();
  PrepareList(GetDesignDataBaseList());
}

void TfDesignConnectionListVx::EditClick(TObject*) {
  if (TDesignDataBaseVx* DB = RowDataBase()) DB->EditDatabaseParams();
}

void TfDesignConnectionListVx::DeleteClick(TObject*) {
  if (FTable->IsEmpty()) return;
  TDesignDataBaseVx* DB = RowDataBase();
  FTable->Edit();
  static_cast<TRefObjectField*>(FTable->FieldByName("RefObject"))->SetValue(nullptr);
  FTable->Post();
  FTable->Delete();
  delete DB;
  RowsChanged();
}

TDesignDataBaseVx* SelectDesignConnectionListVx(TObjectList* DesignDataBaseList) {
  TfDesignConnectionListVx Form(nullptr);
  Form.PrepareList(DesignDataBaseList);
  if (Form.ShowModal() != mrOk) return nullptr;
  return Form.DesignDataBase();
}

// ---------------------------------------------------------------------------
// TfSelectFromListDialog

TfSelectFromListDialog::TfSelectFromListDialog(TComponent* AOwner) : TForm(AOwner, 0) {
  SetUpForm(this, "Dialog", 350, 199);
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  auto* Bevel = AddControl<TBevel>(this, "Bevel1", 8, 8, 334, 150);
  Bevel->SetShape(bsFrame);
  FListBox = AddControl<TListBox>(this, "ListBox1", 16, 16, 318, 134);
  AddDialogButton(this, "OKBtn", "OK", 186, 166, mrOk)->SetDefault(true);
  AddDialogButton(this, "CancelBtn", "Cancel", 267, 166, mrCancel)->SetCancel(true);
}

Integer SelectFromList(TStrings* Strings) {
  TfSelectFromListDialog Dialog(nullptr);
  if (Strings) Dialog.ListBox()->Items()->Assign(Strings);
  if (Dialog.ShowModal() != mrOk) return -1;
  return Dialog.ListBox()->ItemIndex();
}

VX_IMPLEMENT_CLASS(TSQLEditFrame)
VX_IMPLEMENT_CLASS(TfSelectFromList)
VX_IMPLEMENT_CLASS(TfDesignConnectionListVx)
VX_IMPLEMENT_CLASS(TfSelectFromListDialog)

}  // namespace vx
