// The data grid's footers: the sum list binding, the footer texts, the
// grand-total rows and the footer and indicator cell steps.

#include "dbgrid/DBGridFootersVx.h"

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"

namespace vx {

namespace {

// Walks the root's footer nodes whose footer is visible, in order; stops
// when Each answers true and gives the number walked.
template <class F>
Integer WalkVisibleRootFooters(TGroupDataTreeNodeVx* Root, F Each) {
  // N numbers the visible footers only and is what Each receives. With the root's footers visible,
  // hidden, visible, Each sees 0 and 1, and 1 belongs to the third item. A null Root gives 0.
  Integer N = 0;
  for (Integer I = 0; Root && I < Root->FooterItemCount(); ++I) {
    TGroupDataTreeNodeVx* Node = Root->FooterItem(I);
    TGridDataGroupFooterVx* Footer = Node ? Node->DataGroupFooter() : nullptr;
    if (!Footer || !Footer->Visible()) continue;
    // The break comes before the increment, so a stopped walk returns the index of the node it
    // stopped at, while a full walk returns the count of visible footers.
    if (Each(Node, N)) break;
    ++N;
  }
  return N;
}

// The footer text of a sum or an average of Field, in the footer's display
// format, else the field's, else as currency or a plain number.
String SumFooterText(TDBSum* Sum, TField* Field, TColumnFooterVx* Footer) {
  // The range check comes first, so an out-of-range sum shows its message whatever the format. A
  // missing sum counts as zero and is still formatted.
  if (Sum && Sum->OutOfRange()) return SDBSumOutOfRange;
  const Currency V = Sum ? Sum->SumValue() : Currency();
  String Format = Footer->DisplayFormat();
  if (Format.empty())
    if (auto* N = dynamic_cast<TNumericField*>(Field)) Format = N->DisplayFormat();
  // A format from either source decides the text alone. The field's currency flag matters only
  // when both are empty.
  if (!Format.empty()) return FormatFloat(Format, V.ToExtended());
  bool IsCurrency = false;
  if (auto* Fl = dynamic_cast<TFloatField*>(Field)) IsCurrency = Fl->IsCurrency();
  if (auto* B = dynamic_cast<TBCDField*>(Field)) IsCurrency = B->IsCurrency();
  if (auto* B = dynamic_cast<TFMTBCDField*>(Field)) IsCurrency = B->IsCurrency();
  if (IsCurrency) return CurrToStrF(V, ffCurrency, FormatSettings().CurrencyDecimals);
  return CurrToStr(V);
}

}  // namespace

// The sum list's handlers capture this and reach the grid through FHost, which is set in the
// initializer list before they are installed.
TDBGridFootersVx::TDBGridFootersVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridFootersHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {
  FSumList = std::make_unique<TDBGridVxSumList>(Grid);
  FSumList->SetSumListChanged([this](TObject* Sender) { FHost->SumListChanged(Sender); });
  FSumList->SetOnRecalcAll([this](TObject* Sender) { FHost->SumListRecalcAll(Sender); });
  FSumList->SetOnAfterRecalcAll([this](TObject* Sender) { FHost->SumListAfterRecalcAll(Sender); });
  FIndicatorParams = std::make_unique<TDBGridIndicatorParamsVx>(Grid);
  FFooterParams = std::make_unique<TDBGridFooterParamsVx>(Grid);
}

// Defined here and not in the header, where the types the unique_ptr members own are only forward
// declared and could not be deleted.
TDBGridFootersVx::~TDBGridFootersVx() = default;

void TDBGridFootersVx::AssignSumList(TDBGridVxSumList* Value) {
  FSumList->Assign(Value);
  UpdateSumListDataSet();
}

void TDBGridFootersVx::UpdateSumListDataSet() {
  // While the grid is being destroyed the list keeps the binding it has.
  if (!FGrid->GridDestroying()) FSumList->SetDataSet(FGrid->DataSet());
}

void TDBGridFootersVx::Loaded() {
  // Without a data source the list is neither bound nor told that loading ended. Otherwise the
  // binding goes first, so that Loaded runs on a list that already has its data set.
  if (!FGrid->DataSource()) return;
  UpdateSumListDataSet();
  FSumList->Loaded();
}

void TDBGridFootersVx::StopSumList() { FSumList->SetActive(false); }

String TDBGridFootersVx::FooterValue(Integer Row, TColumnVx* Column) const {
  TColumnFooterVx* Footer = Column->UsedFooter(Row);
  // DS stays null without a data source, and the cases below then fall back to "0", an empty text
  // or sums read from the list alone.
  TDataSet* DS = FGrid->DataLink()->DataSource() ? FGrid->DataSet() : nullptr;
  switch (Footer->ValueType()) {
    case fvtSum:
    case fvtAvg: {
      const String& Name = Footer->FieldName().empty() ? Column->FieldName() : Footer->FieldName();
      // FindField gives null for an unknown name, which shows as "0" instead of raising an
      // exception.
      TField* F = DS ? DS->FindField(Name) : nullptr;
      if (!F) return "0";
      const TGroupOperation Operation = Footer->ValueType() == fvtSum ? goSum : goAvg;
      return SumFooterText(FSumList->SumCollection()->GetSumByOpAndFName(Operation, F->FieldName()), F, Footer);
    }
    case fvtCount: {
      // The count is looked up without a field name, so the footer's and the column's field play
      // no part in it.
      TDBSum* Sum = FSumList->SumCollection()->GetSumByOpAndFName(goCount, String());
      if (Sum && Sum->OutOfRange()) return SDBSumOutOfRange;
      const Extended N = Sum ? Sum->SumValue().ToExtended() : 0;
      if (!Footer->DisplayFormat().empty()) return FormatFloat(Footer->DisplayFormat(), N);
      return FloatToStr(N);
    }
    case fvtFieldValue:
      // Unlike the sums, this does not fall back to the column's field: an empty footer field name
      // gives an empty text.
      if (DS && DS->Active() && !Footer->FieldName().empty())
        return FormatFieldDisplayValue(DS->FieldByName(Footer->FieldName()), Footer->DisplayFormat());
      return String();
    case fvtStaticText: return Footer->Value();
    case fvtNon: break;
  }
  return String();
}

TGroupDataTreeNodeVx* TDBGridFootersVx::GrandTotalFooterNode(Integer Index) {
  if (Index < 0 || !FHost->GroupingWorks()) return nullptr;
  TGroupDataTreeNodeVx* Found = nullptr;
  WalkVisibleRootFooters(FGrid->DataGrouping()->GroupDataTree()->Root(), [&](TGroupDataTreeNodeVx* Node, Integer N) {
    // Returning false passes over earlier rows. Index 1 skips visible footer 0 and stops at the
    // next one; an index past the last leaves Found null.
    if (N != Index) return false;
    Found = Node;
    return true;
  });
  return Found;
}

Integer TDBGridFootersVx::GrandTotalRowCount() {
  if (!FHost->GroupingWorks()) return 0;
  // The callback never stops the walk, so the result is the full count, and the valid indexes for
  // GrandTotalFooterNode run from 0 to one less.
  return WalkVisibleRootFooters(FGrid->DataGrouping()->GroupDataTree()->Root(),
                                [](TGroupDataTreeNodeVx*, Integer) { return false; });
}

Integer TDBGridFootersVx::IndicatorMarkWidth() const {
  if (!FGrid->Options().Contains(dgIndicator)) return 0;
  return FGrid->OptionsVx().Contains(dghShowRecNo) ? 9 : 11;
}

bool TDBGridFootersVx::RowIsMultiSelected() const {
  if (!FGrid->DataLink()->Active()) return false;
  TDBGridVxSelection* Selection = FGrid->Selection();
  const TDBGridVxSelectionType Kind = Selection->SelectionType();
  // A node that is not a data record, such as a group row, is settled here without asking for a
  // bookmark: it counts as selected only when everything is.
  if (TGroupDataTreeNodeVx* Node = FGrid->InstantReadCurDataNode(); Node && Node->NodeType() != dntDataSetRecordVx)
    return Kind == gstAll;
  if (Kind != gstRecordBookmarks && Kind != gstAll) return false;
  // The bookmark is that of the data set's current record, so the answer depends on where the data
  // set stands at the call.
  return Selection->DataCellSelected(-1, FGrid->DataSet()->Bookmark());
}

TRect TDBGridFootersVx::DrawFooterCellBackground(const TRect& ARect, TGridDrawState State, bool The3D, bool ByThemes,
                                                 bool MultiSelected) {
  TCanvas* C = FGrid->Canvas();
  TDBGridVxStyle* S = FGrid->Style();
  const TGridCellFillStyleVx FillStyle = FFooterParams->GetActualFillStyle();
  // These colours must be set before FS is filled, because FS copies the brush and font colours
  // from the canvas.
  if (S && S->IsCustomStyleActive()) {
    if (FillStyle != cfstSolidVx) {
      C->Brush()->SetColor(FGrid->InternalFixedColor());
      C->Font()->SetColor(FGrid->InternalFixedFontColor());
    } else if (C->Brush()->Color() == clWindow) {
      C->Brush()->SetColor(FGrid->InternalColor());
      C->Font()->SetColor(FGrid->InternalFontColor());
    }
  }
  // Without a style the cell gets a plain fill in the current brush, and the whole rectangle is
  // left for text. The code after this relies on S being non-null.
  if (!S) {
    C->FillRect(ARect);
    return ARect;
  }
  TDBGridDrawFixedStateVx FS;
  FS.ClipRect = TRect();
  FS.DrawByThemesOverLines = ByThemes && S->ThemeTitleFillElement() == gtfeSplitButtonVx;
  FS.EndGradientColor = clDefault;
  FS.StartGradientColor = clDefault;
  FS.FillColor = C->Brush()->Color();
  FS.FillStyle = FillStyle;
  FS.FontColor = C->Font()->Color();
  FS.HorzLineColor = clNone;
  FS.VertLineColor = clNone;
  FS.Selected = MultiSelected;
  FS.The3DRect = The3D;
  TRect Inside;
  S->DrawFixedCellBackground(FGrid, C, ARect, FillStyle != cfstSolidVx, Inside, State, FS);
  // The font colour is read back from FS after the background is drawn, so text painted later on
  // this canvas uses it.
  C->Font()->SetColor(FS.FontColor);
  return Inside;
}

}  // namespace vx
