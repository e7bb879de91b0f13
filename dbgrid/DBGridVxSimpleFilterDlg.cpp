// The two-condition column filter dialog.

#include "dbgrid/DBGridVxSimpleFilterDlg.h"

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

// Turns a column's filter into two rows of operator and value, and turns the rows back into filter
// text on OK. ExecuteDBGridVxSimpleFilterDialog sets Column before Init, because the operator
// lists, value lists and selections are built from it. A row's operator travels as a code stored
// in its combo item, and that code indexes the table holding the sign and wildcards to write. Text
// is handed to the filter inside CloseQuery, so a parse error can still keep the window open. The
// form is reused between calls, so Init has to reset what the previous column left behind.
VX_IMPLEMENT_CLASS(TDBGridVxSimpleFilterDialog)

namespace {

// An operator line's text and what it writes.
struct TOperatorLine {
  // A getter rather than a stored string, so the text is fetched in the current language whenever
  // a list is filled. Null gives the blank line.
  const String& (TVexorLanguageConsts::*Text)() const;
  const char* Sign;
  bool PercentInFront;
  bool PercentAppended;
};

// Has to match the rows of the table below. A row too few would leave a null Sign, which cannot be
// turned into a String.
constexpr Integer CodeCount = 19;

// The row position is the code and the index is not checked, so Code must be 0 to 18. Reordering
// rows would break the switch that reads a filter and the code ranges tested below.
const TOperatorLine& Line(Integer Code) {
  using L = TVexorLanguageConsts;
  static const TOperatorLine Lines[CodeCount] = {
      {nullptr, "", false, false},
      {&L::SimpFilter_equals, "=", false, false},
      {&L::SimpFilter_does_not_equal, "<>", false, false},
      {&L::SimpFilter_is_greate_than, ">", false, false},
      {&L::SimpFilter_is_greate_than_or_equall_to, ">=", false, false},
      {&L::SimpFilter_is_less_than, "<", false, false},
      {&L::SimpFilter_is_less_than_or_equall_to, "<=", false, false},
      {&L::SimpFilter_begins_with, "~", false, true},
      {&L::SimpFilter_does_not_begin_with, "!~", false, true},
      {&L::SimpFilter_ends_with, "~", true, false},
      {&L::SimpFilter_does_not_end_with, "!~", true, false},
      {&L::SimpFilter_contains, "~", true, true},
      {&L::SimpFilter_does_not_contain, "!~", true, true},
      {&L::SimpFilter_like, "~", false, false},
      {&L::SimpFilter_not_like, "!~", false, false},
      {&L::SimpFilter_in_list, "in", false, false},
      {&L::SimpFilter_not_in_list, "!in", false, false},
      {&L::SimpFilter_is_blank, "=Null", false, false},
      {&L::SimpFilter_is_not_blank, "<>Null", false, false},
  };
  return Lines[Code];
}

// Codes 7 to 14 are the lines that write ~ or !~, from "begins with" to "not like".
bool IsLikeCode(Integer Code) { return Code >= 7 && Code <= 14; }

// The operand type the column's filter parses with.
TSTOperandTypeVx ColumnOperandType(TColumnVx* Column) {
  // The type already held by the filter expression wins. A lookup column without one counts as
  // string, whatever its field stores, and the field's type is asked last.
  if (!Column) return botNon;
  const TSTOperandTypeVx Own = Column->STFilter()->GetExpression().ExpressionType;
  if (Own != botNon) return Own;
  if (Column->LookupParams()->LookupActive()) return botString;
  if (TField* F = Column->Field()) return STFldTypeMapVx[F->DataType()];
  return botNon;
}

// A doubled percent at the edge does not count as a wildcard: "%ab" passes, "%%ab" does not. A
// lone "%" passes both this test and the one for the end.
bool SinglePercentAtStart(const String& S) { return S.size() >= 1 && S[0] == '%' && (S.size() < 2 || S[1] != '%'); }

bool SinglePercentAtEnd(const String& S) {
  const std::size_t N = S.size();
  return N >= 1 && S[N - 1] == '%' && (N < 2 || S[N - 2] != '%');
}

struct TDialogSlot {
  TDBGridVxSimpleFilterDialog* Dialog = nullptr;
  TComponent* Keeper = nullptr;
};

// Keeper remembers which application object the dialog was made for, so a replaced application can
// be noticed.
TDialogSlot& Slot() {
  static TDialogSlot S;
  return S;
}

}  // namespace

TDBGridVxSimpleFilterDialog* DBGridVxSimpleFilterDialog() {
  TDialogSlot& S = Slot();
  // The dialog belongs to its application object, so after a change of application the old pointer
  // is dropped without being touched and a new form is made.
  if (!S.Dialog || S.Keeper != Application()) {
    S.Keeper = Application();
    S.Dialog = new TDBGridVxSimpleFilterDialog(Application());
  }
  return S.Dialog;
}

void InstallDBGridVxSimpleFilterDialog() {
  static bool Installed = false;
  if (Installed) return;
  Installed = true;
  // An application's own dialog stays.
  if (!StartDBGridVxColumnFilterDialogProc) StartDBGridVxColumnFilterDialogProc = ExecuteDBGridVxSimpleFilterDialog;
}

bool ExecuteDBGridVxSimpleFilterDialog(TColumnVx* Column) {
  if (!Column) return false;
  TDBGridVxSimpleFilterDialog* D = DBGridVxSimpleFilterDialog();
  D->Column = Column;
  D->Init();
  // mrOk comes back only after CloseQuery has let the filter text through, so true means the
  // filter took it.
  return D->ShowModal() == mrOk;
}

TDBGridVxSimpleFilterDialog::TDBGridVxSimpleFilterDialog(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetClientWidth(410);
  SetClientHeight(218);
  SetPosition(poScreenCenter);
  // A width of 0 keeps the control's own width, as the labels and radio buttons need.
  auto Place = [this](TControl* C, Integer L, Integer T, Integer W) {
    C->SetParent(this);
    C->SetLeft(L);
    C->SetTop(T);
    if (W > 0) C->SetWidth(W);
  };
  Label1 = new TLabel(this);
  Place(Label1, 6, 7, 0);
  Bevel1 = new TBevel(this);
  Place(Bevel1, 4, 27, 399);
  Bevel1->SetHeight(2);
  Bevel1->SetShape(bsTopLine);
  ComboBox1 = new TComboBox(this);
  Place(ComboBox1, 8, 39, 191);
  ComboBox1->SetStyle(csDropDownList);
  ComboBox2 = new TComboBox(this);
  Place(ComboBox2, 8, 92, 191);
  ComboBox2->SetStyle(csDropDownList);
  Edit1 = new TEdit(this);
  // The two edits stay hidden and serve as position marks: Init puts the value boxes at their Left
  // and Top. Being children, they are mirrored too, so the boxes land correctly in either reading
  // direction.
  Place(Edit1, 207, 39, 191);
  Edit1->SetVisible(false);
  Edit2 = new TEdit(this);
  Place(Edit2, 207, 92, 191);
  Edit2->SetVisible(false);
  for (TDBComboBoxVx** Box : {&DBComboBoxVx1, &DBComboBoxVx2}) {
    *Box = new TDBComboBoxVx(this);
    (*Box)->SetParent(this);
    (*Box)->SetVisible(false);
    (*Box)->SetWidth(191);
    (*Box)->DropDownBox()->SetRows(17);
    (*Box)->DropDownBox()->SetSizable(true);
    (*Box)->SetOnChange([this](TObject* Sender) { DBComboBoxVx1Change(Sender); });
  }
  rbAnd = new TRadioButton(this);
  Place(rbAnd, 38, 69, 0);
  rbAnd->SetChecked(true);
  rbOr = new TRadioButton(this);
  Place(rbOr, 105, 69, 0);
  Label2 = new TLabel(this);
  Place(Label2, 6, 131, 0);
  Label3 = new TLabel(this);
  Place(Label3, 6, 151, 0);
  bOk = new TButton(this);
  Place(bOk, 237, 188, 78);
  bOk->SetHeight(22);
  bOk->SetDefault(true);
  bOk->SetModalResult(mrOk);
  bCancel = new TButton(this);
  Place(bCancel, 323, 188, 78);
  bCancel->SetHeight(22);
  bCancel->SetCancel(true);
  bCancel->SetModalResult(mrCancel);
  // Has to come last, since it sets captions on the controls made above.
  FormCreate();
}

void TDBGridVxSimpleFilterDialog::FormCreate() {
  Font()->SetName(DefFontData().Name);
  ResourceLanguageChanged();
  ChildrenRightToLeft = false;
}

void TDBGridVxSimpleFilterDialog::ResourceLanguageChanged() {
  TVexorLanguageConsts* L = VexorLanguageConsts();
  SetCaption(L->DBGridVxSimpleFilterDialog_Caption());
  Label1->SetCaption(L->DBGridVxSimpleFilterDialog_ShowRecordsWhere());
  Label2->SetCaption(L->DBGridVxSimpleFilterDialog_OneCharWildcardInfo());
  Label3->SetCaption(L->DBGridVxSimpleFilterDialog_SeveralCharsWildcardInfo());
  rbAnd->SetCaption(L->DBGridVxSimpleFilterDialog_And_Caption());
  rbOr->SetCaption(L->DBGridVxSimpleFilterDialog_Or_Caption());
  bOk->SetCaption(L->OKButtonVx());
  bCancel->SetCaption(L->CancelButtonVx());
}

void TDBGridVxSimpleFilterDialog::Init() {
  // The operator lists must be filled before the column's filter is read, because selecting an
  // operator searches their items.
  InitSignComboBox(ComboBox1);
  InitSignComboBox(ComboBox2);
  InitValuesComboBox(DBComboBoxVx1, TPoint{Edit1->Left(), Edit1->Top()});
  InitValuesComboBox(DBComboBoxVx2, TPoint{Edit2->Left(), Edit2->Top()});
  rbAnd->SetChecked(true);
  if (Column) FillDialogFromColumnFilter(Column->STFilter());
}

void TDBGridVxSimpleFilterDialog::InitSignComboBox(TComboBox* ComboBox) {
  TStrings* Items = ComboBox->Items();
  Items->Clear();
  const TSTOperandTypeVx T = ColumnOperandType(Column);
  // Pattern lines are left out for number, date and boolean fields. Without a column or field they
  // are offered.
  const bool Likes = !Column || !Column->Field() || (T != botNumber && T != botDateTime && T != botBoolean);
  TVexorLanguageConsts* L = VexorLanguageConsts();
  for (Integer Code = 0; Code < CodeCount; ++Code) {
    if (IsLikeCode(Code) && !Likes) continue;
    const TOperatorLine& O = Line(Code);
    // The code is kept in the item's object slot as a plain number, not a real object. Position
    // cannot replace it: on a number column the pattern lines are missing, so "in list", code 15,
    // sits at index 7.
    Items->AddObject(O.Text ? (L->*O.Text)() : String(), reinterpret_cast<TObject*>(static_cast<NativeInt>(Code)));
  }
  ComboBox->SetDropDownCount(Items->Count());
  ComboBox->SetItemIndex(-1);
}

void TDBGridVxSimpleFilterDialog::InitValuesComboBox(TDBComboBoxVx* ComboBox, const TPoint& Pos) {
  ComboBox->SetLeft(Pos.X);
  ComboBox->SetTop(Pos.Y);
  ComboBox->SetVisible(true);
  ComboBox->Items()->Clear();
  if (Column) FillColumnValueList(ComboBox->Items());
  ComboBox->SetText("");
}

void TDBGridVxSimpleFilterDialog::FillColumnValueList(TStrings* Items) {
  TCustomDBGridVx* Grid = Column ? Column->Grid() : nullptr;
  // Without an active data link the list simply stays empty.
  if (!Grid || !Grid->Center() || !Grid->DataLink()->Active()) return;
  // The column's distinct values as its filter list shows them (lookup
  // columns show their display values there).
  TStringList Values;
  Grid->Center()->DefaultFillSTFilterListDataValues(Grid, Column, &Values);
  for (Integer I = 0; I < Values.Count(); ++I) Items->Add(Values.Strings(I));
}

Integer TDBGridVxSimpleFilterDialog::SelectedOperatorCode(TComboBox* ComboBox) {
  // No selection reads as code 0, which keeps the table index valid.
  const Integer I = ComboBox->ItemIndex();
  if (I < 0 || I >= ComboBox->Items()->Count()) return 0;
  return static_cast<Integer>(reinterpret_cast<NativeInt>(ComboBox->Items()->Objects(I)));
}

bool TDBGridVxSimpleFilterDialog::SelectOperatorCode(TComboBox* ComboBox, Integer Code) {
  TStrings* Items = ComboBox->Items();
  for (Integer I = 0; I < Items->Count(); ++I)
    if (reinterpret_cast<NativeInt>(Items->Objects(I)) == Code) {
      ComboBox->SetItemIndex(I);
      return true;
    }
  // The selection is left as it was, which after Init means none.
  return false;
}

void TDBGridVxSimpleFilterDialog::FillDialogFromColumnFilter(TSTColumnFilterVx* STFilter) {
  TSTFilterExpressionVx E = STFilter->GetExpression();
  if (!STFilter->ListSource()) STFilter->CheckRecodeKeyList(E, false);
  FillDialogFromColumnFilter1(E.Operator1, E.Operand1, ComboBox1, DBComboBoxVx1);
  FillDialogFromColumnFilter1(E.Operator2, E.Operand2, ComboBox2, DBComboBoxVx2);
  if (E.Relation == foOR)
    rbOr->SetChecked(true);
  else
    rbAnd->SetChecked(true);
}

// Reverses SetFilterFromDialog1: finds the operator line for a stored condition and strips the
// percents that line would add again.
void TDBGridVxSimpleFilterDialog::FillDialogFromColumnFilter1(Integer Operator, const Variant& Operand,
                                                              TComboBox* OperatorComboBox,
                                                              TDBComboBoxVx* OperandComboBox) {
  const auto Op = static_cast<TSTFilterOperatorVx>(Operator);
  String Text;
  if (Op != foNon && Op != foNull && Op != foNotNull) {
    // A string value is shown as typed: building quotes it again.
    if (ColumnOperandType(Column) == botString && Op != foIn && Op != foNotIn && !VarIsNull(Operand))
      Text = VarToStr(Operand);
    else
      Text = Column ? Column->STFilter()->GetOperandAsString(Op, Operand) : VarToStr(Operand);
  }
  Integer Code = 0;
  switch (Op) {
    case foEqual: Code = 1; break;
    case foNotEqual: Code = 2; break;
    case foGreaterThan: Code = 3; break;
    case foGreaterOrEqual: Code = 4; break;
    case foLessThan: Code = 5; break;
    case foLessOrEqual: Code = 6; break;
    case foIn: Code = 15; break;
    case foNotIn: Code = 16; break;
    case foNull: Code = 17; break;
    case foNotNull: Code = 18; break;
    case foLike:
    case foNotLike: {
      const bool Not = Op == foNotLike;
      const bool AtStart = SinglePercentAtStart(Text), AtEnd = SinglePercentAtEnd(Text);
      // Both ends are tested first, since either single test would match too and leave one percent
      // in the text. "%ab%" becomes "contains" with "ab", "ab%" becomes "begins with" with "ab",
      // and "a%b" stays whole as "like".
      if (AtStart && AtEnd && Text.size() >= 2) {
        Code = Not ? 12 : 11;
        Text = Text.substr(1, Text.size() - 2);
      } else if (AtStart) {
        Code = Not ? 10 : 9;
        Text = Text.substr(1);
      } else if (AtEnd) {
        Code = Not ? 8 : 7;
        Text.pop_back();
      } else {
        Code = Not ? 14 : 13;
      }
      break;
    }
    default: Code = 0; break;
  }
  SelectOperatorCode(OperatorComboBox, Code);
  OperandComboBox->SetText(Text);
}

void TDBGridVxSimpleFilterDialog::SetFilterFromDialog1(String& FilterString, TComboBox* OperatorComboBox,
                                                       TDBComboBoxVx* OperandComboBox) {
  // An unset operator becomes the first line, the blank one, so the row shows what is being
  // written.
  if (OperatorComboBox->ItemIndex() < 0) OperatorComboBox->SetItemIndex(0);
  const Integer Code = SelectedOperatorCode(OperatorComboBox);
  const TOperatorLine& O = Line(Code);
  FilterString = O.Sign;
  // The signs of these two codes already contain Null, so a value left in the box is ignored.
  if (Code == 17 || Code == 18) return;
  String Text = OperandComboBox->Text();
  if (Text.empty()) return;
  // Percents go in before the quoting so that they end up inside the quotes. "Begins with" and O'B
  // on a string column give ~'O''B%'.
  if (O.PercentAppended) Text += "%";
  if (O.PercentInFront) Text = "%" + Text;
  if (Code >= 1 && Code <= 14 && ColumnOperandType(Column) == botString) Text = QuotedStr(Text);  // inner quotes doubled: read back as one value
  // List values are not quoted here, so strings need their quotes typed: 1,2 gives in(1,2).
  if (Code == 15 || Code == 16) Text = "(" + Text + ")";
  FilterString += Text;
}

String TDBGridVxSimpleFilterDialog::DialogFilterText() {
  String S1, S2;
  SetFilterFromDialog1(S1, ComboBox1, DBComboBoxVx1);
  SetFilterFromDialog1(S2, ComboBox2, DBComboBoxVx2);
  // The second row is empty only when it has neither sign nor value, and then no joining word is
  // written. With ">=" 5 and "<" 10 on a number column the result is ">=5 AND <10".
  if (S2.empty()) return S1;
  return S1 + (rbOr->Checked() ? " OR " : " AND ") + S2;
}

void TDBGridVxSimpleFilterDialog::SetFilterFromDialog() {
  if (!Column) return;
  Column->STFilter()->SetExpressionStr(DialogFilterText());
}

bool TDBGridVxSimpleFilterDialog::CloseQuery() {
  // Refuses a close request that arrives while the expression is still being set, so it is not set
  // twice.
  if (FSettingExpression) return false;
  // Closing any other way than OK leaves the column's filter untouched.
  if (ModalResult() == mrOk) {
    FSettingExpression = true;
    try {
      SetFilterFromDialog();
    } catch (Exception&) {
      FSettingExpression = false;
      // The parser's message; the dialog stays open for a correction.
      Application()->HandleException(this);
      return false;
    }
    FSettingExpression = false;
  }
  return TForm::CloseQuery();
}

void TDBGridVxSimpleFilterDialog::MirrorChildren() {
  for (Integer I = 0; I < ControlCount(); ++I) {
    TControl* C = Controls(I);
    // Reflects each control about the middle of the form: with a client width of 410, a box at 8
    // that is 191 wide moves to 211. A second pass brings it back to 8, so the flag must be
    // flipped with each pass.
    C->SetLeft(ClientWidth() - C->Left() - C->Width());
  }
  ChildrenRightToLeft = !ChildrenRightToLeft;
}

void TDBGridVxSimpleFilterDialog::WndProc(TMessage& Message) {
  TForm::WndProc(Message);
  if (Message.Msg == WM_SETTINGCHANGE) {
    ResourceLanguageChanged();
  } else if (Message.Msg == CM_BIDIMODECHANGED) {
    // Mirrors only when the layout differs from the wanted direction; a repeated message would
    // otherwise turn it back.
    if (UseRightToLeftAlignment() != ChildrenRightToLeft) MirrorChildren();
  }
}

}  // namespace vx
