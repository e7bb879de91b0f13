/*
 * Lets the user edit the SQL commands, parameters, macros and update options of a data driver in a
 * modal window. EditSQLDataDriverVx makes a design copy of the driver, and the window's controls
 * are filled from that copy and written back to it. The edited driver takes over the copy's
 * contents only when the window closes with Ok. Commands are run against the copy too, through the
 * design database, which also supplies the object tree on the left. Parameters pass through a
 * memory table on the way, one row per parameter, so that a grid can edit them. The database must
 * be set on the edited driver before the window is told of it, since the tree is looked up through
 * that driver.
 */
#include "design/SQLDataEditWinVx.h"

#include <array>

#include "dbgrid/DBGridColumnsVx.h"
#include "dbgrid/DBGridVx.h"
#include "design/DBServicesVx.h"
#include "design/DesignConnListVx.h"
#include "design/DesignerHost.h"
#include "design/SQLEditFormParts.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FMTBcd.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/SqlTimSt.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

VX_IMPLEMENT_CLASS(TSQLDataEditWin)

using namespace sql_edit_parts;

// ===========================================================================
// Field-type names and parameter tables

namespace {

// A name's position is the ordinal of its TFieldType value, and the lookups in both directions
// rely on that: "ftInteger" stands at index 3 and so converts to and from the value 3. Names must
// therefore follow the enumeration's order. The array size is given explicitly, so a forgotten
// name would leave a null pointer at the end rather than fail to compile.
constexpr std::array<const char*, 52> DataTypeNames = {
    "ftUnknown",     "ftString",        "ftSmallint",   "ftInteger",      "ftWord",        "ftBoolean",
    "ftFloat",       "ftCurrency",      "ftBCD",        "ftDate",         "ftTime",        "ftDateTime",
    "ftBytes",       "ftVarBytes",      "ftAutoInc",    "ftBlob",         "ftMemo",        "ftGraphic",
    "ftFmtMemo",     "ftParadoxOle",    "ftDBaseOle",   "ftTypedBinary",  "ftCursor",      "ftFixedChar",
    "ftWideString",  "ftLargeint",      "ftADT",        "ftArray",        "ftReference",   "ftDataSet",
    "ftOraBlob",     "ftOraClob",       "ftVariant",    "ftInterface",    "ftIDispatch",   "ftGuid",
    "ftTimeStamp",   "ftFMTBcd",        "ftFixedWideChar", "ftWideMemo",  "ftOraTimeStamp", "ftOraInterval",
    "ftLongWord",    "ftShortint",      "ftByte",       "ftExtended",     "ftConnection",  "ftParams",
    "ftStream",      "ftTimeStampOffset", "ftObject",   "ftSingle"};

}  // namespace

// The match is exact, case included. Empty or unrecognised text gives ftUnknown, the same result
// as the name "ftUnknown" itself, so callers can't tell the two apart.
TFieldType GetDataTypeByName(const String& Name) {
  for (std::size_t I = 0; I < DataTypeNames.size(); ++I)
    if (Name == DataTypeNames[I]) return static_cast<TFieldType>(I);
  return ftUnknown;
}

// The cast to an unsigned type turns a negative value into a very large one, so the single upper
// bound check catches bad values on both sides and answers "ftUnknown" for them.
String GetDataTypeName(TFieldType DataType) {
  const auto I = static_cast<std::size_t>(DataType);
  return I < DataTypeNames.size() ? DataTypeNames[I] : DataTypeNames[0];
}

void GetDataTypeNames(TStrings* List) {
  List->Clear();
  for (const char* Name : DataTypeNames) List->Add(Name);
}

// Gives the Variant type in which a parameter value of this field type is held. varEmpty means
// that there is none, as for ftBlob or ftBytes; ConvertParamText depends on that answer to leave
// the typed text alone instead of attempting a conversion.
TVarType FieldTypeToVarType(TFieldType FieldType) {
  switch (FieldType) {
    case ftString: case ftMemo: case ftFmtMemo: case ftFixedChar: case ftGuid:
      return varString;
    case ftWideString: case ftFixedWideChar: case ftWideMemo:
      return varUString;
    case ftSmallint: return varSmallint;
    case ftInteger: case ftAutoInc: return varInteger;
    case ftWord: return varWord;
    case ftBoolean: return varBoolean;
    case ftFloat: case ftExtended: return varDouble;
    case ftSingle: return varSingle;
    case ftCurrency: return varCurrency;
    case ftBCD: case ftFMTBcd: return VarFMTBcd();
    case ftDate: case ftTime: case ftDateTime: return varDate;
    case ftTimeStamp: case ftOraTimeStamp: return VarSQLTimeStamp();
    case ftLargeint: return varInt64;
    case ftLongWord: return varLongWord;
    case ftShortint: return varShortInt;
    case ftByte: return varByte;
    case ftVariant: return varVariant;
    case ftInterface: return varUnknown;
    case ftIDispatch: return varDispatch;
    default: return varEmpty;
  }
}

// Each row keeps a value twice: "ParValue" is the text shown in the grid, "ParVarValue" the typed
// value that goes to the parameter. Code that changes one has to keep the other in step, as
// SetParamRowValueText does. The inner quotes in the default expression make it a string constant,
// so a row added by hand starts as ftString.
std::unique_ptr<TMemTableVx> CreateParamsTable(TComponent* AOwner) {
  auto T = std::make_unique<TMemTableVx>(AOwner);
  T->FieldDefs()->Add("ParName", ftString, 255);
  T->FieldDefs()->Add("ParType", ftString, 255);
  T->FieldDefs()->Add("ParValue", ftString, 255);
  T->FieldDefs()->Add("ParVarValue", ftVariant);
  T->CreateDataSet();
  T->FieldByName("ParType")->SetDefaultExpression("'ftString'");
  T->SetCachedUpdates(true);
  return T;
}

namespace {

// A row just being appended is already in insert state and stays so; Edit is called only on a row
// that is merely being browsed.
void EnsureEditing(TDataSet* Table) {
  if (Table->State() != dsEdit && Table->State() != dsInsert) Table->Edit();
}

// A type without a Variant form of its own keeps the text as typed.
Variant ConvertParamText(const String& Text, TFieldType DataType) {
  const TVarType VT = FieldTypeToVarType(DataType);
  if (VT == varEmpty || VT == varVariant || VT == varUnknown || VT == varDispatch) return Variant(Text);
  return VarAsType(Variant(Text), VT);
}

}  // namespace

void SetParamRowText(TField* Field, const String& Text) {
  TDataSet* Table = Field->DataSet();
  EnsureEditing(Table);
  Field->SetAsString(Text);
  Table->Post();
}

// Writes the typed text to both value columns of the current row and posts it. Empty text clears
// the typed value to null. With a type set, the text is converted first: "007" under ftInteger
// stores the number 7, and Text comes back as "7". With no type name only the text column is
// written and the typed value stays as it was.
void SetParamRowValueText(TDataSet* Table, String& Text) {
  EnsureEditing(Table);
  const String TypeName = Table->FieldByName("ParType")->AsString();
  if (Text.empty()) {
    Table->FieldByName("ParVarValue")->Clear();
  } else if (!TypeName.empty()) {
    // A failing conversion raises here, with the row still in edit.
    const Variant Value = ConvertParamText(Text, GetDataTypeByName(TypeName));
    Table->FieldByName("ParVarValue")->SetAsVariant(Value);
    // Text belongs to the caller, so the grid gets the converted spelling back and shows the same
    // text as the row holds.
    Text = VarToStr(Value);
  }
  Table->FieldByName("ParValue")->SetAsString(Text);
  Table->Post();
}

// Replaces all rows with one per parameter and leaves the cursor on the first. A row still in edit
// is cancelled, not posted, because its contents are about to be thrown away. A null Params simply
// gives an empty table. With Values false, "ParVarValue" is left unset and only the display text
// is carried over.
void ParamsToTable(TParams* Params, TMemTableVx* Table, bool Values) {
  if (Table->State() == dsEdit || Table->State() == dsInsert) Table->Cancel();
  Table->EmptyTable();
  for (Integer I = 0; Params && I < Params->Count(); ++I) {
    TParam* P = Params->Items(I);
    Table->Append();
    Table->FieldByName("ParName")->SetAsString(P->Name());
    Table->FieldByName("ParType")->SetAsString(GetDataTypeName(P->DataType()));
    Table->FieldByName("ParValue")->SetAsString(P->IsNull() ? String() : VarToStr(P->Value()));
    if (Values && !P->IsNull()) Table->FieldByName("ParVarValue")->SetAsVariant(P->Value());
    Table->Post();
  }
  Table->First();
}

// Makes Params match the table in three passes: drop parameters that have no row, create those
// that are missing, then set type and value from the rows. A row still being edited is posted
// first so that its last change counts. The table's cursor is moved on the way, and ends on the
// first row whatever row was current before.
void AssignTableParToParams(TMemTableVx* Table, TParams* Params) {
  if (Table->State() == dsEdit || Table->State() == dsInsert) Table->Post();
  auto RowOf = [Table](const String& Name, bool ExactCase) {
    for (Table->First(); !Table->Eof(); Table->Next()) {
      const String RowName = Table->FieldByName("ParName")->AsString();
      if (ExactCase ? RowName == Name : SameText(RowName, Name)) return true;
    }
    return false;
  };
  // Deleting an item shortens the collection, so the loop runs from the end to keep the remaining
  // indexes valid. The comparison here respects case on purpose: if "id" was renamed to "ID" in
  // the grid, the old parameter goes and the next pass creates it again with the new spelling.
  for (Integer I = Params->Count() - 1; I >= 0; --I)
    if (!RowOf(Params->Items(I)->Name(), true)) delete Params->Items(I);
  // The rows are copied out once, so the passes below can search them repeatedly without moving
  // the table's cursor.
  std::vector<std::pair<String, std::pair<String, Variant>>> Rows;
  for (Table->First(); !Table->Eof(); Table->Next())
    Rows.push_back({Table->FieldByName("ParName")->AsString(),
                    {Table->FieldByName("ParType")->AsString(), Table->FieldByName("ParVarValue")->AsVariant()}});
  // The lookup is repeated for each row, after any creation by an earlier one. Two rows of the
  // same name therefore produce one parameter, not two.
  for (const auto& [Name, Row] : Rows) {
    if (!Params->FindParam(Name)) Params->CreateParam(GetDataTypeByName(Row.first), Name, ptInput);
  }
  for (Integer I = 0; I < Params->Count(); ++I) {
    TParam* P = Params->Items(I);
    // The first row with a matching name wins: the break keeps a later duplicate from overwriting
    // its type and value.
    for (const auto& [Name, Row] : Rows) {
      if (!SameText(Name, P->Name())) continue;
      // The old value is not converted to the new type: the row's value replaces it.
      P->Clear();
      P->SetDataType(GetDataTypeByName(Row.first));
      P->SetValue(Row.second);
      break;
    }
  }
  Table->First();
}

// ===========================================================================
// TSQLDataEditWin

namespace {

constexpr const char* SNotConnected = "Database is not connected.";
constexpr const char* SClearSpecParams =
    "SpecString have data. Do you want to clear exisiting data before filling?";
constexpr Integer MaxResultColumnWidth = 200;
// The sizes and positions the layout store may give.
constexpr Integer MaxLayoutExtent = 16384;
constexpr Integer MinWinExtent = 200;

// Size is passed as both width and height, and the alignment decides which one lasts. With
// alBottom and 110 the panel stays 110 high and is stretched to its parent's width; with alRight
// and 159 it stays 159 wide and takes the parent's height.
TPanel* AddPanel(TWinControl* Parent, const String& Name, TAlign Align, Integer Size) {
  auto* P = AddPart<TPanel>(Parent, Name, 0, 0, Size, Size);
  P->SetCaption(String());
  P->SetBevelOuter(bvNone);
  P->SetAlign(Align);
  return P;
}

TSplitter* AddSplitter(TWinControl* Parent, const String& Name, TAlign Align) {
  auto* S = AddPart<TSplitter>(Parent, Name, 0, 0, 4, 4);
  S->SetAlign(Align);
  return S;
}

TSpeedButton* AddSpeedButton(TWinControl* Parent, const String& Name, const String& Caption, const String& Hint,
                             Integer Left, Integer Top) {
  auto* B = AddPart<TSpeedButton>(Parent, Name, Left, Top, 22, 22);
  B->SetCaption(Caption);
  B->SetHint(Hint);
  B->SetShowHint(!Hint.empty());
  return B;
}

// The parameter grid's three columns over "ParName", "ParType", "ParValue".
void SetUpParamsGrid(TDBGridVx* Grid, TDataSet* Table) {
  Grid->Columns()->Clear();
  const std::pair<const char*, const char*> Cols[] = {
      {"ParName", "Params|Name"}, {"ParType", "Params|Type"}, {"ParValue", "Params|Value"}};
  for (auto [Field, Title] : Cols) {
    TColumnVx* C = Grid->Columns()->Add();
    C->SetFieldName(Field);
    C->Title()->SetCaption(Title);
    if (String(Field) == "ParType") {
      GetDataTypeNames(C->PickList());
      C->SetDropDownRows(50);
    }
    // The handler runs long after this function has returned, so it captures by value. Field
    // points to a string literal and stays valid; Table must outlive the grid, which the window's
    // destructor ensures by destroying the grids first. Handled tells the grid that the row has
    // already been written and posted here.
    C->SetOnUpdateData([Table, Field](TObject*, String& Text, Variant&, bool&, bool& Handled) {
      if (String(Field) == "ParValue")
        SetParamRowValueText(Table, Text);
      else
        SetParamRowText(Table->FieldByName(Field), Text);
      Handled = true;
    });
  }
}

// Whether S ends with a line break (its last character a line feed).
bool EndsWithLineFeed(const String& S) { return !S.empty() && S.back() == '\n'; }

// The four command frames.
TSQLEditFrame* CreateFrame(TSQLDataEditWin* Owner, TTabSheet* Tab, const char* Name) {
  // The window owns the frame and frees it together with its other components, so the pointers
  // kept in FFrames must not be deleted separately.
  auto* F = new TSQLEditFrame(Owner);
  F->SetName(Name);
  F->SetParent(Tab);
  F->SetAlign(alClient);
  F->Created();
  // A wrapped line would come back as two lines of SQL.
  F->RichEdit1()->SetWordWrap(false);
  return F;
}

void SetFrameCommand(TSQLEditFrame* Frame, TCustomSQLCommandVx* Command) { Frame->SetCommand(Command); }

void FrameFromCommand(TSQLEditFrame* Frame) {
  if (Frame->Command()) Frame->AssignToDesignControls(Frame->Command());
}

// A frame without a command, as when no design driver is set, is passed over. The transfer goes
// through the interactor, so a driver class with its own interactor can decide how text and
// parameters reach the command.
void FrameToCommand(TSQLEditFrame* Frame, const TDataDriverEditInteractorVx* Interactor) {
  if (Frame->Command()) Interactor->AssignEditDataToCommant(Frame->RichEdit1()->Lines(), Frame->mtParams(), Frame->Command());
}

// The tree's pictures: small squares of one colour each (a server, a
// table, a view, a column, a procedure, a generator, anything else).
TImageList* MakeTreeImages(TComponent* Owner) {
  // Each picture is a 10 by 10 square, from 3 up to but not including 13, centred in a 16 by 16
  // bitmap. The fuchsia around it is the mask colour and becomes transparent, so fuchsia can't
  // serve as a picture colour. The position in Colors is the index stored in the tree's rows, so
  // new colours belong at the end.
  auto* Images = new TImageList(Owner);
  Images->SetName("TreeImages");
  Images->SetSize(16, 16);
  const TColor Colors[] = {clGray, clBlue, clTeal, clGreen, clMaroon, clPurple, clOlive};
  for (TColor Color : Colors) {
    TBitmap Picture;
    Picture.SetSize(16, 16);
    Picture.Canvas()->Brush()->SetColor(clFuchsia);
    Picture.Canvas()->FillRect(TRect(0, 0, 16, 16));
    Picture.Canvas()->Brush()->SetColor(Color);
    Picture.Canvas()->FillRect(TRect(3, 3, 13, 13));
    Images->AddMasked(&Picture, clFuchsia);
  }
  return Images;
}

// The picture of the row being drawn from its integer field Name.
void SetImageFromField(TDataSet* Table, const char* Name, TAxisColCellParamsVx* Params) {
  // With no table, no such field or a null value, Params is left untouched and the grid's own
  // choice of picture stands.
  TField* F = Table ? Table->FindField(Name) : nullptr;
  if (F && !F->IsNull()) Params->SetImageIndex(F->AsInteger());
}

String LayoutKey() {
  // An empty key means that no designer host is running. LoadLayout and SaveLayout both take it as
  // a sign to do nothing.
  TDesignerHost* Host = TDesignerHost::Running();
  if (!Host) return String();
  return Host->BaseRegKey() + "\\" + VexorRegKey + "\\" + SQLDataEditWinRegKey;
}

}  // namespace

// The tables and data sources have no component owner; the unique_ptr members hold them, so that
// they outlast the controls. They must exist before BuildLayout, which hands their raw pointers to
// the grids and to the handlers it installs.
TSQLDataEditWin::TSQLDataEditWin(TComponent* AOwner) : TForm(AOwner, 0) {
  FmtParams = CreateParamsTable(nullptr);
  FMemTableVx1 = std::make_unique<TMemTableVx>(nullptr);
  FdsParams = std::make_unique<TDataSource>(nullptr);
  FdsParams->SetDataSet(FmtParams.get());
  FDataSource1 = std::make_unique<TDataSource>(nullptr);
  FDataSource1->SetDataSet(FMemTableVx1.get());
  FdsDBTree = std::make_unique<TDataSource>(nullptr);
  FdsTreeDetail = std::make_unique<TDataSource>(nullptr);
  BuildLayout();
}

TSQLDataEditWin::~TSQLDataEditWin() {
  CloseTables();
  // The memo's window procedure captures this window and may draw on FSQLCanvas. The marker is
  // switched off and the procedure replaced before the canvas goes, so that a late paint message
  // can't reach it.
  FShowCaretMarker = false;
  FMemo1->SetWindowProc(nullptr);
  FSQLCanvas.reset();
  // Takes the window off the database's notification list. The setter also updates the name box
  // and the connection buttons, so it has to run while those controls still exist, that is, before
  // DestroyComponents.
  SetDesignDataBase(nullptr);
  // The detail grid lets go of its data first; the grids go before the
  // tables they show.
  FgridTreeDetail->SetDataSource(nullptr);
  DestroyComponents();
  // Cuts the result table's link to the driver copy while both are still alive.
  // EditSQLDataDriverVx keeps the copy until the window has been destroyed.
  FMemTableVx1->SetDataDriver(nullptr);
}

void TSQLDataEditWin::BuildLayout() {
  SetCaption("Edit SQLDataDriver");
  SetPosition(poScreenCenter);
  Font()->Assign(Screen()->IconFont());
  SetClientWidth(690);
  SetClientHeight(398);
  // Bottom: the result grid, the status bar and the two buttons.
  FGridPanel = AddPanel(this, "GridPanel", alBottom, 110);
  AddSplitter(this, "GridSplitter", alBottom);
  auto* ButtonsPanel = AddPanel(FGridPanel, "ButtonsPanel", alBottom, 30);
  // The buttons keep to the right edge as the window is sized.
  auto* Buttons = AddPanel(ButtonsPanel, "ButtonsRight", alRight, 172);
  auto* Ok = AddButton(Buttons, "bOk", "Ok", 2, 3, 80);
  Ok->SetModalResult(mrOk);
  auto* Cancel = AddButton(Buttons, "bCancel", "Cancel", 87, 3, 80);
  Cancel->SetModalResult(mrCancel);
  Cancel->SetCancel(true);
  FStatusBar = AddPart<TStatusBar>(FGridPanel, "StatusBar1", 0, 0, 690, 19);
  FStatusBar->SetAlign(alBottom);
  FStatusBar->SetSimplePanel(true);
  FDBGridVx1 = AddPart<TDBGridVx>(FGridPanel, "DBGridVx1", 0, 0, 690, 60);
  FDBGridVx1->SetAlign(alClient);
  FDBGridVx1->SetDataSource(FDataSource1.get());
  FDBGridVx1->SetOptions(FDBGridVx1->Options() + dgMultiSelect + dgIndicator);
  FDBGridVx1->SetEditButtonsShowOptions(TEditButtonsShowOptionsVx());

  // Left column: database box, object tree and detail grid.
  auto* Left = AddPanel(this, "LeftPanel", alLeft, 127);
  AddSplitter(this, "LeftSplitter", alLeft);
  auto* Strip = AddPanel(Left, "DBStrip", alTop, 24);
  FDBNameEdit = AddPart<TEdit>(Strip, "DBNameEdit", 0, 1, 60, 22);
  FDBNameEdit->SetReadOnly(true);
  FEditConnection = AddSpeedButton(Strip, "DBNameEditParams", "...", String(), 60, 1);
  FEditConnection->SetOnClick([this](TObject*) { EditConnectionClick(); });
  FSelectConnection = AddSpeedButton(Strip, "DBNameEditSelect", "v", String(), 82, 1);
  FSelectConnection->SetOnClick([this](TObject*) { SelectConnectionClick(); });
  AddSpeedButton(Strip, "sbRefreshTree", "R", "Refresh schema", 104, 1)->SetOnClick([this](TObject*) {
    RefreshSchemaClick();
  });
  FgridTreeDetail = AddPart<TDBGridVx>(Left, "gridTreeDetail", 0, 0, 127, 117);
  FgridTreeDetail->SetAlign(alBottom);
  FgridTreeDetail->SetDataSource(FdsTreeDetail.get());
  AddSplitter(Left, "TreeSplitter", alBottom);
  FgridDBTree = AddPart<TDBGridVx>(Left, "gridDBTree", 0, 0, 127, 150);
  FgridDBTree->SetAlign(alClient);
  FgridDBTree->SetDataSource(FdsDBTree.get());
  FgridDBTree->SetOptions(FgridDBTree->Options() + dgRowSelect - dgIndicator);
  // A title filter row that filters the tree table itself.
  FgridDBTree->STFilter()->SetVisible(true);
  FgridDBTree->STFilter()->SetLocal(true);
  FTreeImages = MakeTreeImages(this);
  for (const char* Field : {"Name", "ChieldCount", "Description", "Id", "RefParent", "RefData", "ImageIndex"}) {
    TColumnVx* C = FgridDBTree->Columns()->Add();
    C->SetFieldName(Field);
    C->Title()->SetCaption(Field);
    if (String(Field) != "Name") continue;
    C->SetWidth(119);
    C->SetImageList(FTreeImages);
    C->SetShowImageAndText(true);
    // The table is fetched from the data source at each call instead of being captured, because it
    // is replaced whenever another database is chosen or the schema is refreshed.
    C->SetOnGetCellParams([this](TObject*, bool, TAxisColCellParamsVx* Params) {
      SetImageFromField(FdsDBTree->DataSet(), "ImageIndex", Params);
    });
  }
  // Only a node with a drop handler can be dragged. It is remembered here because the start-drag
  // event below isn't told which node was pressed. BeginDrag(false) waits until the mouse has
  // moved some distance, so a plain click still just selects the row.
  FgridDBTree->SetOnMouseDown([this](TObject*, TMouseButton Button, TShiftState, Integer, Integer) {
    TSQLTreeNode* Node = Button == mbLeft ? CurrentTreeNode() : nullptr;
    if (!Node || !Node->OnDragDrop) return;
    DragSQLTreeNode = Node;
    FgridDBTree->BeginDrag(false);
  });
  FgridDBTree->SetOnStartDrag([this](TObject*, TDragObject*& DragObject) {
    auto* Drag = new TSQLTreeDragObjectEx;
    Drag->SQLTreeNode = DragSQLTreeNode;
    DragObject = Drag;
  });
  // A null Field means that the record as a whole has changed, as on moving to another row.
  // Changes to a single field don't reload the detail grid.
  FdsDBTree->SetOnDataChange([this](TObject*, TField* Field) {
    if (!Field) TreeRowChanged();
  });

  // Right: the pages.
  FPageControl = AddPart<TPageControl>(this, "PageControl1", 0, 0, 560, 280);
  FPageControl->SetAlign(alClient);
  auto AddTab = [this](const char* Name, const char* Caption) {
    auto* T = new TTabSheet(this);
    T->SetName(Name);
    T->SetCaption(Caption);
    T->SetPageControl(FPageControl);
    return T;
  };
  BuildSelectTab(AddTab("tsSelect", "Select"));
  // The order insert, update, delete, get record is shared with the Commands array in
  // SetDesignDriver, which pairs frames and commands by index. Changing one without the other
  // would put a command's text on the wrong page.
  const char* FrameTabs[4][2] = {{"tsInsert", "Insert"}, {"tsUpdate", "Update"}, {"tsDelete", "Delete"},
                                 {"tsGetRec", "GetRec"}};
  const char* FrameNames[4] = {"FrameInsertSQL", "FrameUpdateSQL", "FrameDeleteSQL", "FrameGetRecSQL"};
  for (int I = 0; I < 4; ++I) {
    FFrames[I] = CreateFrame(this, AddTab(FrameTabs[I][0], FrameTabs[I][1]), FrameNames[I]);
  }
  BuildOtherTab(AddTab("tsOther", "Other"));
  // The button's parent is the page control, not one of its tabs, so it remains visible whichever
  // page is open.
  auto* BuildUpdates = AddButton(FPageControl, "bBuildUpdates", "Build updates", 450, 0, 100);
  BuildUpdates->SetOnClick([this](TObject*) { BuildUpdatesClick(); });
  // DrawCaretMarker multiplies line numbers by this height, so it is measured with the memo's font
  // before the marker can first be drawn.
  SetOnShow([this](TObject*) {
    FSQLCanvas->Font()->Assign(FMemo1->Font());
    FCharHeight = FSQLCanvas->TextHeight("0");
  });
  // Ok itself only sets the modal result; the controls are written to the driver copy here, as the
  // window closes. After Cancel nothing is transferred at this point.
  SetOnClose([this](TObject*, TCloseAction&) {
    if (ModalResult() == mrOk) AssignControlsDataToDesignDriver();
  });
}

void TSQLDataEditWin::BuildSelectTab(TTabSheet* Tab) {
  FPanelParams = AddPanel(Tab, "PanelParams", alRight, 159);
  // Panel3Width holds the width to restore while the parameter panel is hidden, and is zero or
  // less while it is shown. Dragging the splitter sizes the panel by hand, so a remembered width
  // no longer applies.
  AddSplitter(Tab, "ParamsSplitter", alRight)->SetOnMoved([this](TObject*) { Panel3Width = -1; });
  auto* Bar = AddPanel(Tab, "SelectToolBar", alTop, 26);
  FExecute = AddButton(Bar, "bExecute", "&Execute", 0, 0, 70);
  FExecute->SetOnClick([this](TObject*) { ExecuteClick(); });
  FCheck = AddButton(Bar, "bCheck", "C&heck", 72, 0, 60);
  FQueryPlan = AddButton(Bar, "bQueryPlan", "Query &plan", 134, 0, 80);
  FQueryPlan->SetOnClick([this](TObject*) { QueryPlanClick(); });
  // At the tab's top right, whatever its width.
  auto* Corner = AddPanel(Bar, "SelectCorner", alRight, 26);
  AddSpeedButton(Corner, "sbShowParams", ">", String(), 2, 2)->SetOnClick([this](TObject*) {
    ToggleParamsPanelClick();
  });
  FMemo1 = AddPart<TMemo>(Tab, "Memo1", 0, 0, 300, 200);
  FMemo1->SetAlign(alClient);
  FMemo1->SetScrollBars(ssBoth);
  FMemo1->SetWordWrap(false);
  FSQLCanvas = std::make_unique<TControlCanvas>();
  FSQLCanvas->SetControl(FMemo1);
  // The marker goes on after each paint while the memo has no focus (its
  // own paint on losing the focus would wipe it at once).
  FMemo1->SetOnExit([this](TObject*) {
    FShowCaretMarker = true;
    DrawCaretMarker();
  });
  FMemo1->SetOnEnter([this](TObject*) {
    FShowCaretMarker = false;
    FMemo1->Invalidate();
  });
  // The memo's previous procedure is kept and called first for every message. The marker has to
  // follow the memo's own painting, which would otherwise cover it.
  const TWndMethod MemoProc = FMemo1->WindowProc();
  FMemo1->SetWindowProc([this, MemoProc](TMessage& Message) {
    MemoProc(Message);
    if (Message.Msg == WM_PAINT && FShowCaretMarker) DrawCaretMarker();
  });
  FMemo1->SetOnDragOver([](TObject*, TObject* Source, Integer, Integer, TDragState, bool& Accept) {
    Accept = dynamic_cast<TSQLTreeDragObjectEx*>(Source) != nullptr;
  });
  FMemo1->SetOnDragDrop([this](TObject*, TObject* Source, Integer X, Integer Y) {
    if (auto* Drag = dynamic_cast<TSQLTreeDragObjectEx*>(Source)) {
      DragSQLTreeNode = Drag->SQLTreeNode;
      DropTreeNodeOnMemo(X, Y);
    }
  });
  auto* ParamsStrip = AddPanel(FPanelParams, "ParamsStrip", alTop, 24);
  AddSpeedButton(ParamsStrip, "sbRefreshParams", "R", "Refresh list of params", 0, 1)->SetOnClick(
      [this](TObject*) { RefreshParamsClick(); });
  FgridParams = AddPart<TDBGridVx>(FPanelParams, "gridParams", 0, 24, 159, 150);
  FgridParams->SetAlign(alClient);
  FgridParams->SetDataSource(FdsParams.get());
  SetUpParamsGrid(FgridParams, FmtParams.get());
}

void TSQLDataEditWin::BuildOtherTab(TTabSheet* Tab) {
  AddLabel(Tab, "lSpecParams", "SpecParams", 4, 4);
  FmSpecParams = AddPart<TMemo>(Tab, "mSpecParams", 4, 22, 250, 90);
  FmSpecParams->SetWordWrap(false);
  AddButton(Tab, "bLoadList", "Load list", 170, 114, 84)->SetOnClick([this](TObject*) { LoadListClick(); });
  AddLabel(Tab, "lMacros", "Macros", 4, 142);
  FmMacros = AddPart<TMemo>(Tab, "mMacros", 4, 160, 250, 60);
  FmMacros->SetWordWrap(false);
  FmMacros->SetOnEnter([this](TObject*) { FMacrosModified = false; });
  FmMacros->SetOnChange([this](TObject*) { FMacrosModified = true; });
  FmMacros->SetOnExit([this](TObject*) {
    if (FMacrosModified) AssignControlsDataToDesignDriver();
  });
  AddSpeedButton(Tab, "sbRefreshMacros", "R", "Refresh list of params", 232, 138)->SetOnClick(
      [this](TObject*) { RefreshMacrosClick(); });
  FlFilterMacroName = AddLabel(Tab, "lFilterMacroName", "FilterMacroName", 4, 226);
  FeFilterMacroName = AddPart<TEdit>(Tab, "eFilterMacroName", 120, 224, 134, 22);
  FlSortOrderMacroName = AddLabel(Tab, "lSortOrderMacroName", "SortOrderMacroName", 4, 252);
  FeSortOrderMacroName = AddPart<TEdit>(Tab, "eSortOrderMacroName", 120, 250, 134, 22);
  auto* Group = AddPart<TGroupBox>(Tab, "gbDynamic", 262, 4, 290, 268);
  Group->SetCaption(" Dynamic generation ");
  // These boxes run update, insert, delete, unlike the frames, which begin with insert. The
  // methods that load and store the options use the indexes 0, 1 and 2 in this order.
  const char* Checks[3] = {"Dynamic update SQL", "Dynamic insert SQL", "Dynamic delete SQL"};
  for (int I = 0; I < 3; ++I) {
    FDynamicChecks[I] = AddPart<TCheckBox>(Group, "cbDynamic" + IntToStr(I + 1), 8, 16 + I * 22, 150, 20);
    FDynamicChecks[I]->SetCaption(Checks[I]);
  }
  AddLabel(Group, "lUpdateTable", "Update table", 8, 84);
  FdbeUpdateTable = AddPart<TEdit>(Group, "dbeUpdateTable", 8, 102, 270, 22);
  AddLabel(Group, "lKeyFields", "Key fields", 8, 130);
  FMemoKeyFields = AddPart<TMemo>(Group, "MemoKeyFields", 8, 148, 130, 110);
  AddLabel(Group, "lUpdateFields", "Update fields", 148, 130);
  FMemoUpdateFields = AddPart<TMemo>(Group, "MemoUpdateFields", 148, 148, 130, 110);
}

// Falls back to the shared default interactor, so callers can use the result without a null check
// even when no interactor was set for the driver's class.
const TDataDriverEditInteractorVx* TSQLDataEditWin::Interactor() const {
  return FDDEditInteractor ? FDDEditInteractor : TDataDriverEditInteractorVx::Instance();
}

// Gives each frame its command from the driver, or null when Value is null. The texts on screen
// are not touched: AssignDesignDriverToControls has to be called afterwards to show them.
void TSQLDataEditWin::SetDesignDriver(TCustomSQLDataDriverVx* Value) {
  FDesignDriver = Value;
  TCustomSQLCommandVx* Commands[4] = {nullptr, nullptr, nullptr, nullptr};
  if (Value)
    Commands[0] = Value->InsertCommand(), Commands[1] = Value->UpdateCommand(), Commands[2] = Value->DeleteCommand(),
    Commands[3] = Value->GetrecCommand();
  for (int I = 0; I < 4; ++I) SetFrameCommand(FFrames[I], Commands[I]);
}

// The free notification makes the database report its own destruction to Notification, which keeps
// FDesignDataBase from dangling. Registration moves from the old database to the new one, and
// choosing the same one again does nothing.
void TSQLDataEditWin::SetDesignDataBase(TDesignDataBaseVx* Value) {
  if (Value == FDesignDataBase) return;
  if (FDesignDataBase) FDesignDataBase->RemoveFreeNotification(this);
  FDesignDataBase = Value;
  if (Value) Value->FreeNotification(this);
  DesignDatabaseChanged();
}

void TSQLDataEditWin::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || !AComponent || AComponent != FDesignDataBase) return;
  // The tree table belongs to the database that goes.
  FdsDBTree->SetDataSet(nullptr);
  FdsTreeDetail->SetDataSet(nullptr);
  // The field is cleared directly and not through SetDesignDataBase, which would call back into a
  // database that is already being destroyed.
  FDesignDataBase = nullptr;
  DesignDatabaseChanged();
}

// The tree is filled only if the database is already connected, so merely opening the window
// doesn't start a connection. Both connection buttons are enabled only for a public database.
void TSQLDataEditWin::DesignDatabaseChanged() {
  if (FDesignDataBase && FDesignDataBase->GetConnected()) SetObjectTreeParams();
  const bool Public = FDesignDataBase && FDesignDataBase->IsPublicDataBase();
  FEditConnection->SetEnabled(Public);
  FSelectConnection->SetEnabled(Public);
  FDBNameEdit->SetText(FDesignDataBase ? FDesignDataBase->Description() : String());
}

// The handler captures nothing and asks the copy for its database at each run, so a connection
// chosen later takes effect without installing it again. It returns -1 when the copy has no
// TDesignDataBaseVx.
void TSQLDataEditWin::InstallCommandExecutor() {
  FDesignDriver->TCustomSQLDataDriverVx::SetOnExecuteCommand(
      [](TCustomSQLDataDriverVx* Copy, TCustomSQLCommandVx* Command, TDataSet*& Cursor, bool& FreeOnEof) {
        auto* DDB = dynamic_cast<TDesignDataBaseVx*>(Copy->GetDesignDataBase());
        return DDB ? DDB->Execute(Command, Cursor, FreeOnEof) : -1;
      });
}

// The edited driver itself receives the database first, and at once, without waiting for Ok.
// SetDesignDataBase below leads to SetObjectTreeParams, which looks the database up through that
// driver; in the opposite order the tree would come from the previous one.
void TSQLDataEditWin::ReassignDesignDataBaseVx(TDesignDataBaseVx* DDB) {
  FDataDriver->SetDesignDataBase(DDB);
  if (FDataDriver->GetDesignDataBase()) {
    InstallCommandExecutor();
    FDesignDriver->SetDesignDataBase(FDataDriver->ForceGetNewDesignDataBase());
  }
  SetDesignDataBase(DDB);
  Interactor()->DesignDataBaseReassigned(this);
}

// Asks for a database only when the driver has none. The request may yield nothing, so callers
// still have to test FDesignDataBase afterwards.
void TSQLDataEditWin::CheckRequestDesignDataBaseVx() {
  if (FDataDriver->GetDesignDataBase()) return;
  if (auto* DDB = dynamic_cast<TDesignDataBaseVx*>(FDataDriver->ForceGetNewDesignDataBase()))
    ReassignDesignDataBaseVx(DDB);
}

bool TSQLDataEditWin::ConnectDesignDataBase() {
  if (!FDesignDataBase) return false;
  if (!FDesignDataBase->GetConnected()) FDesignDataBase->SetConnected(true);
  return FDesignDataBase->GetConnected();
}

// Connects if needed and shows the database's object tree. A database error is reported to the
// user and goes no further, so the window stays usable with the tree as it was; other exceptions
// pass through.
void TSQLDataEditWin::SetObjectTreeParams() {
  auto* DDB = dynamic_cast<TDesignDataBaseVx*>(FDataDriver ? FDataDriver->GetDesignDataBase() : nullptr);
  if (!DDB) return;
  try {
    if (!DDB->GetConnected()) DDB->SetConnected(true);
    if (DDB->GetConnected()) FdsDBTree->SetDataSet(DDB->GetObjectTreeDataSet());
  } catch (const EDatabaseError&) {
    Application()->HandleException(this);
  }
}

void TSQLDataEditWin::ResetObjectTreeParams() {
  auto* DDB = dynamic_cast<TDesignDataBaseVx*>(FDataDriver ? FDataDriver->GetDesignDataBase() : nullptr);
  if (!DDB) return;
  if (!DDB->GetConnected()) DDB->SetConnected(true);
  if (!DDB->GetConnected()) return;
  // The grid lets go of the tree before the design information is reset, and then receives the
  // table as it stands afterwards, so it never displays one that is being discarded.
  FdsDBTree->SetDataSet(nullptr);
  DDB->ResetDesignInfo();
  FdsDBTree->SetDataSet(DDB->GetObjectTreeDataSet());
}

// Loads every control from the driver copy and so overwrites unsaved edits. Methods that call it
// after changing the copy first store the controls with AssignControlsDataToDesignDriver.
void TSQLDataEditWin::AssignDesignDriverToControls() {
  if (!FDesignDriver) return;
  TCustomSQLCommandVx* Select = FDesignDriver->SelectCommand();
  FMemo1->Lines()->Assign(Select->CommandText());
  ParamsToTable(Select->GetParams(), FmtParams.get(), true);
  for (TSQLEditFrame* F : FFrames) FrameFromCommand(F);
  FmSpecParams->Lines()->Assign(FDesignDriver->SpecParams());
  TDynaSQLParamsVx* Dyna = FDesignDriver->DynaSQLParams();
  CommaTextToLines(Dyna->UpdateFields(), FMemoUpdateFields->Lines());
  CommaTextToLines(Dyna->KeyFields(), FMemoKeyFields->Lines());
  FdbeUpdateTable->SetText(Dyna->UpdateTable());
  FDynamicChecks[0]->SetChecked(Dyna->Options().Contains(dsoDynamicSQLUpdateVx));
  FDynamicChecks[1]->SetChecked(Dyna->Options().Contains(dsoDynamicSQLInsertVx));
  FDynamicChecks[2]->SetChecked(Dyna->Options().Contains(dsoDynamicSQLDeleteVx));
  TMacroVarsVx* Macros = FDesignDriver->MacroVars();
  FmMacros->Lines()->Clear();
  for (Integer I = 0; I < Macros->Macros()->Count(); ++I)
    FmMacros->Lines()->Add(Macros->Macros()->Items(I)->Name() + "=" + Macros->Macros()->Items(I)->Value());
  // Filling the memo raises its change event, which sets this flag. Without the reset, text just
  // loaded from the driver would count as typed by the user.
  FMacrosModified = false;
  FeFilterMacroName->SetText(Macros->SpecMacros()->FilterMacroName());
  FeSortOrderMacroName->SetText(Macros->SpecMacros()->SortOrderMacroName());
  SetMacroEditsState();
}

void TSQLDataEditWin::DrawCaretMarker() {
  if (!FMemo1->HandleAllocated() || FMemo1->Focused()) return;
  const TPoint Caret = FMemo1->CaretPos();
  const String Line = Caret.Y < FMemo1->Lines()->Count() ? FMemo1->Lines()->Strings(Caret.Y) : String();
  FSQLCanvas->Font()->Assign(FMemo1->Font());
  const Integer X = FSQLCanvas->TextWidth(Line.substr(0, Utf8ByteOffset(Line, Caret.X + 1))) - 3;
  const Integer Y = (Caret.Y + 1) * FCharHeight;
  // A small arrow pointing up at the caret.
  FSQLCanvas->Pen()->SetColor(clRed);
  FSQLCanvas->Brush()->SetColor(clRed);
  FSQLCanvas->Polygon({TPoint(X + 3, Y), TPoint(X, Y + 4), TPoint(X + 6, Y + 4)});
  // Gives the device context back after each drawing instead of holding it until the next paint.
  FSQLCanvas->FreeHandle();
}

void TSQLDataEditWin::SetMacroEditsState() {
  const TSpecMacrosUsagesVx Usages = FDesignDriver->MacroVars()->SpecMacrosUsages();
  const std::pair<TEdit*, TLabel*> Edits[2] = {{FeFilterMacroName, FlFilterMacroName},
                                               {FeSortOrderMacroName, FlSortOrderMacroName}};
  const bool Used[2] = {Usages.Contains(smuUseFilterMacroVx), Usages.Contains(smuUseSortOrderMacroVx)};
  for (int I = 0; I < 2; ++I) {
    Edits[I].first->SetEnabled(Used[I]);
    Edits[I].second->SetEnabled(Used[I]);
    Edits[I].second->Font()->SetColor(Used[I] ? Font()->Color() : clGrayText);
  }
}

// The counterpart of AssignDesignDriverToControls: whatever that method loads must be stored here,
// or edits to it are lost. It writes to the driver copy only and can be called repeatedly, which
// the buttons do before they act on the copy.
void TSQLDataEditWin::AssignControlsDataToDesignDriver() {
  if (!FDesignDriver) return;
  const TDataDriverEditInteractorVx* I = Interactor();
  I->AssignEditDataToCommant(FMemo1->Lines(), FmtParams.get(), FDesignDriver->SelectCommand());
  for (TSQLEditFrame* F : FFrames) FrameToCommand(F, I);
  FDesignDriver->SetSpecParams(FmSpecParams->Lines());
  TDynaSQLParamsVx* Dyna = FDesignDriver->DynaSQLParams();
  Dyna->SetUpdateFields(LinesToCommaText(FMemoUpdateFields->Lines()));
  Dyna->SetKeyFields(LinesToCommaText(FMemoKeyFields->Lines()));
  Dyna->SetUpdateTable(FdbeUpdateTable->Text());
  TDynaSQLOptionsVx Options;
  if (FDynamicChecks[0]->Checked()) Options.Include(dsoDynamicSQLUpdateVx);
  if (FDynamicChecks[1]->Checked()) Options.Include(dsoDynamicSQLInsertVx);
  if (FDynamicChecks[2]->Checked()) Options.Include(dsoDynamicSQLDeleteVx);
  Dyna->SetOptions(Options);
  TMacroVarsVx* Macros = FDesignDriver->MacroVars();
  Macros->Macros()->Clear();
  for (Integer L = 0; L < FmMacros->Lines()->Count(); ++L) {
    const String Line = FmMacros->Lines()->Strings(L);
    const auto Eq = Line.find('=');
    // Lines with no equals sign or no name before it are skipped. The split is at the first sign,
    // so "Cond=a=b" gives the name "Cond" and the value "a=b".
    if (Eq == String::npos || Eq == 0) continue;
    Macros->Macros()->CreateDynVar(Line.substr(0, Eq), Line.substr(Eq + 1));
  }
  Macros->SpecMacros()->SetFilterMacroName(FeFilterMacroName->Text());
  Macros->SpecMacros()->SetSortOrderMacroName(FeSortOrderMacroName->Text());
}

void TSQLDataEditWin::UpdateControlsState() {
  FQueryPlan->SetVisible(Interactor()->CanBuildQueryPlan(FDesignDataBase));
  FCheck->SetVisible(Interactor()->CanCheckSQLText(FDesignDataBase));
}

// Only the result table belongs to the window and is closed. The tree and detail tables come from
// the design database and its nodes, so they are merely detached from the grids.
void TSQLDataEditWin::CloseTables() {
  FMemTableVx1->Close();
  FdsTreeDetail->SetDataSet(nullptr);
  FdsDBTree->SetDataSet(nullptr);
}

// Keeps one long text column from filling the result grid. A column 350 wide is cut to 200, and
// since its old maximum is put back, the user can still drag it wider.
void TSQLDataEditWin::CapResultColumns() {
  for (Integer I = 0; I < FDBGridVx1->Columns()->Count(); ++I) {
    // The limit clamps the width; lifting it again leaves the width clamped.
    auto* C = static_cast<TColumnVx*>(FDBGridVx1->Columns()->Items(I));
    const Integer OldMax = C->MaxWidth();
    C->SetMaxWidth(MaxResultColumnWidth);
    if (C->GetWidth() > MaxResultColumnWidth) C->SetWidth(MaxResultColumnWidth);
    C->SetMaxWidth(OldMax);
  }
}

// Runs the select command as it stands on screen. The parameter row in edit is posted and the
// controls are stored before the table opens, because the driver copy, not the screen, is what
// gets executed. The controls are stored even if no database turns up and nothing is run.
void TSQLDataEditWin::ExecuteClick() {
  if (FmtParams->State() == dsEdit || FmtParams->State() == dsInsert) FmtParams->Post();
  FMemTableVx1->Close();
  CheckRequestDesignDataBaseVx();
  AssignControlsDataToDesignDriver();
  if (!FDesignDataBase) return;
  if (!ConnectDesignDataBase()) {
    MessageDlg(SNotConnected, mtError, TMsgDlgButtons{mbOK}, 0);
    return;
  }
  // A query plan may have left its own structure in the table.
  if (FMemTableVx1->DataDriver() != FDesignDriver) {
    // Assigning the driver again only when it differs lets repeated runs keep the table's setup.
    // The old field definitions are cleared first so that the new result isn't forced into the
    // plan's columns.
    FMemTableVx1->FieldDefs()->Clear();
    FMemTableVx1->SetDataDriver(FDesignDriver);
  }
  FMemTableVx1->Open();
  CapResultColumns();
}

// The plan goes into the same table that shows query results, which is why ExecuteClick checks the
// table's driver before it opens it again.
void TSQLDataEditWin::QueryPlanClick() {
  AssignControlsDataToDesignDriver();
  if (FDesignDataBase) FDesignDataBase->BuildQueryPlan(FMemTableVx1.get(), FDesignDriver->SelectCommand());
}

// The statements are built from the driver copy, so the controls are stored first. They are loaded
// again only if the database reports success; otherwise the texts on screen stay as typed.
void TSQLDataEditWin::BuildUpdatesClick() {
  AssignControlsDataToDesignDriver();
  CheckRequestDesignDataBaseVx();
  auto* DDB = dynamic_cast<TDesignDataBaseVx*>(FDataDriver->GetDesignDataBase());
  if (DDB && DDB->BuildUpdates(FDesignDriver)) AssignDesignDriverToControls();
}

void TSQLDataEditWin::LoadListClick() {
  CheckRequestDesignDataBaseVx();
  if (!FDesignDataBase) return;
  if (!FmSpecParams->Text().empty()) {
    // Yes empties the memo so that the list replaces it, No keeps the text and the list is
    // appended, and Cancel leaves everything as it is.
    const TModalResult R = MessageDlg(SClearSpecParams, mtWarning, TMsgDlgButtons{mbYes, mbNo, mbCancel}, 0);
    if (R == mrCancel) return;
    if (R == mrYes) FmSpecParams->Lines()->Clear();
  }
  String Reason;
  if (!FDesignDataBase->CanFormSpecParamsList(Reason)) MessageDlg(Reason, mtInformation, TMsgDlgButtons{mbOK}, 0);
  if (!FDesignDataBase->GetCustomDBService()) SetObjectTreeParams();
  const String List = FDesignDataBase->GetSpecParamsList();
  String Text = FmSpecParams->Text();
  if (Text.empty()) {
    FmSpecParams->SetText(List);
    return;
  }
  // Starts the appended list on a line of its own. "A=1" gets a line break added, while text that
  // already ends in one doesn't, so no blank line appears between the two.
  if (!EndsWithLineFeed(Text)) Text += "\r\n";
  FmSpecParams->SetText(Text + List);
}

// The interactor works on the command, not on the memo, so the current text is stored before the
// refresh and all controls are loaded again after it to show the new parameters.
void TSQLDataEditWin::RefreshParamsClick() {
  AssignControlsDataToDesignDriver();
  FDesignDriver->SelectCommand()->SetCommandText(FMemo1->Lines());
  Interactor()->RefreshParams(FDesignDriver->SelectCommand(), this);
  AssignDesignDriverToControls();
}

void TSQLDataEditWin::RefreshMacrosClick() {
  TStringList* Found = nullptr;
  FDesignDriver->MacroVars()->ScanAllForMacros(Found);
  delete Found;
}

void TSQLDataEditWin::EditConnectionClick() {
  if (auto* DDB = dynamic_cast<TDesignDataBaseVx*>(FDataDriver->GetDesignDataBase())) DDB->EditDatabaseParams();
}

// A cancelled choice, or the current connection chosen again, changes nothing, so the tree and the
// results on screen are kept.
void TSQLDataEditWin::SelectConnectionClick() {
  TDesignDataBaseVx* Chosen = SelectDesignConnectionListVx(GetDesignDataBaseList());
  if (!Chosen || Chosen == FDataDriver->GetDesignDataBase()) return;
  ReassignDesignDataBaseVx(Chosen);
  FMemTableVx1->SetDataDriver(FDesignDriver);
}

// The detail grid shows a table that belongs to a tree node, so it lets go before the tree is
// rebuilt. The choice of a connection can be cancelled, hence the second check for a database.
void TSQLDataEditWin::RefreshSchemaClick() {
  FdsTreeDetail->SetDataSet(nullptr);
  if (!FDataDriver->GetDesignDataBase()) SelectConnectionClick();
  if (!FDesignDataBase) return;
  if (!ConnectDesignDataBase()) return;
  String Reason;
  if (!FDesignDataBase->CanBuildTreeDataSet(Reason)) MessageDlg(Reason, mtInformation, TMsgDlgButtons{mbOK}, 0);
  ResetObjectTreeParams();
  SetObjectTreeParams();
}

// Left and Width change together so that the panel's right edge stays put: a panel at 393 with
// width 159 goes to 552 with width 0, and back again. Alignment is suspended meanwhile, so the tab
// is laid out once, not after each half of the change.
void TSQLDataEditWin::ToggleParamsPanelClick() {
  FPanelParams->Parent()->DisableAlign();
  if (Panel3Width <= 0) {
    Panel3Width = FPanelParams->Width();
    FPanelParams->SetLeft(FPanelParams->Left() + Panel3Width);
    FPanelParams->SetWidth(0);
  } else {
    FPanelParams->SetLeft(FPanelParams->Left() - Panel3Width);
    FPanelParams->SetWidth(Panel3Width);
    Panel3Width = -1;
  }
  FPanelParams->Parent()->EnableAlign();
}

void TSQLDataEditWin::mtDBTreeExpanding(TObject* Sender, Integer RecordNumber, bool& AllowExpansion) {
  // The tree table's own handler (the design database's) loads the level;
  // the window only keeps its row changes out meanwhile.
  auto* Tree = dynamic_cast<TMemTableVx*>(FdsDBTree->DataSet());
  if (!Tree || !Tree->OnTreeNodeExpanding()) return;
  TScopedFlag Loading(mtDBTreeLoading);
  Tree->OnTreeNodeExpanding()(Sender, RecordNumber, AllowExpansion);
}

// Returns null when there is no open tree, when it is empty, or when it is in any state but
// browsing. Callers take null to mean that there is nothing to act on.
TSQLTreeNode* TSQLDataEditWin::CurrentTreeNode() const {
  TDataSet* Tree = FdsDBTree->DataSet();
  if (!Tree || !Tree->Active() || Tree->State() != dsBrowse || Tree->IsEmpty()) return nullptr;
  auto* Ref = dynamic_cast<TRefObjectField*>(Tree->FindField("RefData"));
  return Ref ? dynamic_cast<TSQLTreeNode*>(Ref->Value()) : nullptr;
}

// Follows the tree's cursor: reads the node's child level if it hasn't been loaded, then shows the
// node's table in the detail grid. Expanding moves the cursor and would bring control back here,
// so row changes are ignored while mtDBTreeLoading is set.
void TSQLDataEditWin::TreeRowChanged() {
  if (mtDBTreeLoading) return;
  TSQLTreeNode* Node = CurrentTreeNode();
  if (!Node) return;
  // Only a level still to be read is expanded: the expansion moves the
  // cursor and back, which would lose a walk's end of data.
  if (!Node->NodesLoaded() && Node->NodesTemplate()) {
    auto* Tree = static_cast<TMemTableVx*>(FdsDBTree->DataSet());
    bool Allow = true;
    mtDBTreeExpanding(Tree, Tree->RecNo(), Allow);
  }
  // Asked for only after the expansion, which is what may load the node's data. Without an open
  // table the detail grid keeps what it was showing.
  TMemTableVx* Table = Node->GetTable();
  if (!Table || !Table->Active()) return;
  FdsTreeDetail->SetDataSet(Table);
  TDBGridColumnsVx* Columns = FgridTreeDetail->Columns();
  Columns->BeginUpdate();
  TScopeGuard End([&] { Columns->EndUpdate(); });
  Columns->Clear();
  TSQLTreeNodeTemplate* Template = Node->NodesTemplate();
  // A template with column attributes fixes the fields, titles and order, and a width of 0 leaves
  // the grid's default. Without them there is one column for each field of the table.
  if (Template && !Template->ColumnAttributes().empty()) {
    for (const TColumnAtribute& A : Template->ColumnAttributes()) {
      TColumnVx* C = Columns->Add();
      C->SetFieldName(A.FieldName);
      C->Title()->SetCaption(A.Title);
      if (A.Width > 0) C->SetWidth(A.Width);
    }
  } else {
    Columns->AddAllColumns(true);
  }
  // The detail tables name this field with an underscore, unlike the tree's "ImageIndex". Tables
  // without it show their first column as plain text.
  if (Columns->Count() > 0 && Table->FindField("Image_Index")) {
    auto* First = static_cast<TColumnVx*>(Columns->Items(0));
    First->SetImageList(FTreeImages);
    First->SetShowImageAndText(true);
    First->SetOnGetCellParams([this](TObject* Sender, bool EditMode, TAxisColCellParamsVx* Params) {
      gridTreeDetailColumns0GetCellParams(Sender, EditMode, Params);
    });
  }
}

void TSQLDataEditWin::gridTreeDetailColumns0GetCellParams(TObject*, bool, TAxisColCellParamsVx* Params) {
  SetImageFromField(FdsTreeDetail->DataSet(), "Image_Index", Params);
}

bool TSQLDataEditWin::DropTreeNodeOnMemo(Integer X, Integer Y) {
  TSQLTreeNode* Node = DragSQLTreeNode ? DragSQLTreeNode : CurrentTreeNode();
  // Cleared before the handler runs, so a node from this drag can't be taken for the next one. If
  // no drag has set it, the tree's current row is used.
  DragSQLTreeNode = nullptr;
  if (!Node || !Node->OnDragDrop) return false;
  TSQLTreeDragObjectEx Drag;
  Drag.SQLTreeNode = Node;
  Node->OnDragDrop(FMemo1, &Drag, X, Y);
  return true;
}

void TSQLDataEditWin::LoadLayout() {
  const String Key = LayoutKey();
  if (Key.empty()) return;
  try {
    TRegistry Reg(KEY_READ);
    if (!Reg.OpenKeyReadOnly(Key)) return;
    // A value outside its range (a store edited by hand, or written by a
    // screen far larger) leaves the current one.
    auto Read = [&Reg](const char* Name, Integer Current, Integer Min, Integer Max) {
      if (!Reg.ValueExists(Name)) return Current;
      const Integer V = Reg.ReadInteger(Name);
      return V >= Min && V <= Max ? V : Current;
    };
    // Negative positions are allowed, since a monitor may lie to the left of or above the primary
    // one. A stored width of 120 is below the minimum of 200, so the window keeps its present
    // width.
    SetTop(Read("TopWinPos", Top(), -MaxLayoutExtent, MaxLayoutExtent));
    SetLeft(Read("LeftWinPos", Left(), -MaxLayoutExtent, MaxLayoutExtent));
    SetWidth(Read("WinWidth", Width(), MinWinExtent, MaxLayoutExtent));
    SetHeight(Read("WinHeight", Height(), MinWinExtent, MaxLayoutExtent));
    // These limits come from the client height, so the window's own size has to be restored first.
    // With a client height of 398, a stored panel height above 358 is ignored, which leaves at
    // least 40 pixels for the rest.
    FGridPanel->SetHeight(Read("GridPanel.Height", FGridPanel->Height(), 0, ClientHeight() - 40));
    FgridTreeDetail->SetHeight(Read("gridTreeDetail.Height", FgridTreeDetail->Height(), 0, ClientHeight() - 40));
  } catch (const Exception&) {
    // A damaged or unreadable store leaves the layout as it is.
  }
}

void TSQLDataEditWin::SaveLayout() {
  const String Key = LayoutKey();
  if (Key.empty()) return;
  try {
    TRegistry Reg;
    // The second argument creates the key if it is missing, as on the first save.
    if (!Reg.OpenKey(Key, true)) return;
    Reg.WriteInteger("TopWinPos", Top());
    Reg.WriteInteger("LeftWinPos", Left());
    Reg.WriteInteger("WinWidth", Width());
    Reg.WriteInteger("WinHeight", Height());
    Reg.WriteInteger("GridPanel.Height", FGridPanel->Height());
    Reg.WriteInteger("gridTreeDetail.Height", FgridTreeDetail->Height());
    Reg.CloseKey();
  } catch (const Exception&) {
    // The layout is a convenience: a store that refuses writes costs nothing.
  }
}

// ===========================================================================
// Opening

Integer EditSQLDataDriverVx(TCustomSQLDataDriverVx* Driver, IDesigner* Designer) {
  // The copy outlives the window, whose tables and frames refer to it.
  std::unique_ptr<TCustomSQLDataDriverVx> Copy;
  auto Win = std::make_unique<TSQLDataEditWin>(nullptr);
  Win->LoadLayout();
  // The edited driver has to be known before the window gets its database below, because
  // SetDesignDataBase looks for the object tree through it.
  Win->SetDataDriver(Driver);
  Copy.reset(Driver->CreateDesignCopy());
  Win->SetDesignDriver(Copy.get());
  Win->SetDDEditInteractor(GetDriverEditInteractorForDataDriverVx(Driver->ClassType()));
  if (auto* DDB = dynamic_cast<TDesignDataBaseVx*>(Driver->GetDesignDataBase())) {
    Win->InstallCommandExecutor();
    Copy->SetDesignDataBase(DDB);
    Win->SetDesignDataBase(DDB);
  }
  // The result table needs the copy as its driver before the first Execute; the controls are then
  // filled from the same copy. The button states depend on both the interactor and the database,
  // so they are settled last.
  Win->ResultTable()->SetDataDriver(Copy.get());
  Win->AssignDesignDriverToControls();
  Win->UpdateControlsState();
  Win->SetCaption("Edit - " + Driver->Name() + " (" + Driver->ClassName() + ")");
  const Integer Result = Win->ShowModal();
  if (Result == mrOk) {
    // By now the window's close handler has moved the controls into the copy, so this one call
    // transfers all the edits. The designer is then told of the change; if the caller gave none,
    // it is looked up from the driver.
    Driver->AssignFromDesignDriver(Copy.get());
    if (!Designer) Designer = FindRootDesigner(Driver);
    if (Designer) Designer->Modified();
  }
  // The layout is kept after Cancel as well as Ok. It must be read while the window still exists,
  // hence before the reset.
  Win->SaveLayout();
  Win.reset();
  return Result;
}

}  // namespace vx
