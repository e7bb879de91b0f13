#pragma once
// Fuzz entries of the stored grid layouts. FuzzGridLayout: the first byte
// chooses the store (an INI file, the registry store, the JSON text of a
// settings keeper, a bar-collection stream), the grid (the data grid, the
// vertical grid, the pivot grid, which keeps its layout in its form stream
// only), whether the data grid shows its row panel and fits its columns,
// and whether a stream is the grid's own form stream (the data and vertical
// grids' options, sizes and bounds) rather than its bars; the rest is the
// stored layout, restored with every option. FuzzBarStreams:
// the first byte chooses the data grid's columns or the vertical grid's rows;
// the rest is a bar-collection stream (binary, or its text form) loaded into
// them. Either way a refused layout leaves the grid usable (it paints and
// lays out again), no value beyond what a layout may set gets in, and a
// refused stream leaves the bars as they were.

#include <cstdint>
#include <cstring>
#include <memory>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/RowPanelLimitsVx.h"
#include "foundation/SettingsKeepersVx.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/IniFileFuzzEntries.h"
#include "fuzz/RegistryFuzzEntries.h"
#include "grids/GridExtentsVx.h"
#include "pivot/PivotGridsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx::fuzz {

namespace gridlayout {

// The widths and heights a layout or a stream may set.
constexpr Integer MaxExtent = MaxGridExtentVx;

inline TRefDataSet* MakeDataSet(TComponent* Owner) {
  auto* DS = new TRefDataSet(Owner);
  DS->FieldDefs()->Add("ID", ftInteger);
  DS->FieldDefs()->Add("NAME", ftString, 20);
  DS->FieldDefs()->Add("AMOUNT", ftFloat);
  for (Integer I = 1; I <= 3; ++I) DS->AddRecordValues({I, String("Name ") + IntToStr(I), I * 1.5});
  DS->Open();
  return DS;
}

// A stream in its text form goes to the binary form first; other bytes are
// taken as they are.
inline void StreamOf(const uint8_t* Data, size_t Size, TMemoryStream& Out) {
  TMemoryStream In;
  if (Size) In.WriteBuffer(Data, Int64(Size));
  In.SetPosition(0);
  if (Size >= 6 && (std::memcmp(Data, "object", 6) == 0 || std::memcmp(Data, "inline", 6) == 0)) {
    ObjectTextToBinary(&In, &Out);
  } else {
    Out.CopyFrom(&In, 0);
  }
  Out.SetPosition(0);
}

inline String BarsImage(TGridAxisBarsVx* Bars) {
  TMemoryStream S;
  Bars->SaveToStream(S);
  return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

// Loads the stream into Bars: a refused one leaves them as they were.
inline void LoadBars(TGridAxisBarsVx* Bars, const uint8_t* Data, size_t Size) {
  const String Before = BarsImage(Bars);
  try {
    TMemoryStream S;
    StreamOf(Data, Size, S);
    Bars->LoadFromStream(S);
  } catch (const Exception&) {
    if (BarsImage(Bars) != Before) InvariantBroken("a refused bar stream changed the bars");
  }
}

// Whatever the layout did, the grid paints and lays out again.
inline void Relayout(TCustomDBAxisGridVx* Grid) { Grid->LayoutChanged(); }
inline void Relayout(TCustomPivotGridVx* Grid) { Grid->GridLayoutChanged(); }

template <typename TGrid>
void CheckUsable(TGrid* Grid) {
  try {
    Grid->Invalidate();
    Grid->Update();
    Relayout(Grid);
    Grid->Invalidate();
    Grid->Update();
  } catch (const Exception&) {
    InvariantBroken("the grid no longer paints or lays out after a layout");
  }
}

inline void CheckColumns(TCustomDBGridVx* Grid) {
  for (Integer I = 0; I < Grid->Columns()->Count(); ++I) {
    TColumnVx* C = Grid->Columns()->Columns(I);
    if (C->InRowLinePos() >= MaxInRowPanelLinesVx || C->InRowLineHeight() > MaxInRowPanelLinesVx)
      InvariantBroken("a row panel place beyond the panel's lines got in");
    if (C->Width() < 0 || C->Width() > MaxExtent) InvariantBroken("a width beyond range got in");
  }
}

inline bool InRange(Integer Value, Integer Least, Integer Most) { return Value >= Least && Value <= Most; }

// The options a data grid's form stream sets.
inline void CheckOptions(TCustomDBGridVx* Grid) {
  TGridDataGroupRowDefValuesVx* Rows = Grid->DataGrouping()->GroupRowDefValues();
  TRowDetailPanelVx* Panel = Grid->RowDetailPanel();
  bool Sound = InRange(Rows->BottomLine()->Width(), 0, MaxExtent) && InRange(Rows->RowHeight(), 0, MaxExtent) &&
               InRange(Rows->RowLines(), 0, MaxGridTextLinesVx) &&
               InRange(Grid->STFilter()->RowHeight(), 0, MaxExtent) &&
               InRange(Grid->STFilter()->RowLines(), 0, MaxGridTextLinesVx) && InRange(Panel->Width(), 0, MaxExtent) &&
               InRange(Panel->Height(), 0, MaxExtent) && InRange(Panel->MinHeight(), 0, MaxExtent) &&
               InRange(Panel->MaxHeight(), 0, MaxExtent) && InRange(Panel->SizingBarHeight(), 0, MaxExtent) &&
               InRange(Panel->BevelWidth(), 0, MaxExtent) && InRange(Grid->HorzScrollBar()->Size(), 0, MaxExtent) &&
               InRange(Grid->VertScrollBar()->Size(), 0, MaxExtent) &&
               InRange(Grid->FooterRowCount(), 0, MaxGridFooterRowsVx) &&
               InRange(Grid->FooterParams()->RowLines(), 0, MaxGridTextLinesVx) &&
               InRange(Grid->FooterParams()->RowHeight(), -MaxExtent, MaxExtent) &&
               InRange(Grid->TitleParams()->VTitleMargin(), -MaxExtent, MaxExtent) && Grid->ContraColCount() >= 0;
  TGridDataGroupLevelsVx* Levels = Grid->DataGrouping()->GroupLevels();
  for (Integer I = 0; I < Levels->Count(); ++I)
    Sound = Sound && InRange(Levels->Items(I)->RowHeight(), 0, MaxExtent) &&
            InRange(Levels->Items(I)->RowLines(), 0, MaxGridTextLinesVx);
  if (!Sound) InvariantBroken("an option size beyond range got in");
}

inline void CheckBounds(TControl* Grid) {
  if (!InRange(Grid->Width(), 0, MaxControlExtent) || !InRange(Grid->Height(), 0, MaxControlExtent) ||
      !InRange(Grid->Left(), -MaxControlExtent, MaxControlExtent) ||
      !InRange(Grid->Top(), -MaxControlExtent, MaxControlExtent))
    InvariantBroken("a control bound beyond range got in");
}

// The grid's own form stream; the library's errors are the answer to bad input.
inline void ReadGrid(TComponent* Grid, const uint8_t* Data, size_t Size) {
  try {
    TMemoryStream S;
    StreamOf(Data, Size, S);
    ReadComponent(S, Grid);
  } catch (const Exception&) {
  }
}

inline void CheckRows(TCustomDBVertGridVx* Grid) {
  if (Grid->LabelColWidth() < 0 || Grid->LabelColWidth() > MaxExtent)
    InvariantBroken("a label width beyond range got in");
  for (Integer I = 0; I < Grid->Rows()->Count(); ++I) {
    TFieldRowVx* R = Grid->Rows()->Items(I);
    if (R->RowHeight() < 0 || R->RowHeight() > MaxExtent || R->RowLines() < 0 || R->RowLines() > MaxGridTextLinesVx)
      InvariantBroken("a row height or line count beyond range got in");
  }
}

inline void CheckSizes(TCustomPivotGridVx* Grid) {
  if (Grid->DefaultColWidth() < 0 || Grid->DefaultColWidth() > MaxExtent || Grid->RowHeight() < 0 ||
      Grid->RowHeight() > MaxExtent || Grid->RowLines() < 0 || Grid->RowLines() > MaxGridTextLinesVx)
    InvariantBroken("a pivot grid size beyond range got in");
}

inline const String& RegistrySection() {
  static const String Section = "Software\\Vexor\\Layouts";
  return Section;
}

// Restores Grid's whole layout from the store Store (an INI file, the
// registry, settings JSON); the library's errors are the answer to bad input.
template <typename TGrid, typename TParams>
void RestoreLayout(TGrid* Grid, int Store, const String& IniFile, TParams All, const uint8_t* Data, size_t Size) {
  try {
    if (Store == 0) {
      Grid->RestoreGridLayoutIni(IniFile, "S", All);
    } else if (Store == 1) {
      TRegIniFile Reg(RegistrySection());
      Grid->RestoreGridLayout(&Reg, All);
    } else if (Store == 2) {
      TSettingsKeeperVx Keeper;
      JSONStringToSettingsKeeper(&Keeper, String(reinterpret_cast<const char*>(Data), Size));
      Grid->ReadSettings(&Keeper);
    }
  } catch (const Exception&) {
  }
}

}  // namespace gridlayout

inline int FuzzBarStreams(const uint8_t* Data, size_t Size) {
  using namespace gridlayout;
  if (Size == 0) return 0;
  const bool Vertical = Data[0] % 2 == 1;
  TForm* Owner = new TForm(nullptr, 0);
  try {
    auto* Source = new TDataSource(Owner);
    Source->SetDataSet(MakeDataSet(Owner));
    Owner->Show();
    if (Vertical) {
      auto* Grid = new TDBVertGridVx(Owner);
      Grid->SetParent(Owner);
      Grid->SetDataSource(Source);
      LoadBars(Grid->Rows(), Data + 1, Size - 1);
      CheckRows(Grid);
      CheckUsable(Grid);
    } else {
      auto* Grid = new TDBGridVx(Owner);
      Grid->SetParent(Owner);
      Grid->SetDataSource(Source);
      Grid->GridRowPanel()->SetActive(Data[0] & 2);
      Grid->SetAutoFitColWidths(Data[0] & 4);
      LoadBars(Grid->Columns(), Data + 1, Size - 1);
      CheckColumns(Grid);
      CheckUsable(Grid);
    }
  } catch (const Exception&) {
  }
  test::FreeTestForm(Owner);
  return 0;
}

inline int FuzzGridLayout(const uint8_t* Data, size_t Size) {
  using namespace gridlayout;
  if (Size == 0) return 0;
  // The registry store of this entry's own, for this input only.
  struct TRegistryDirectory {
    String Saved = RegistryStoreDirectory();
    TRegistryDirectory() { SetRegistryStoreDirectory(FuzzDirectory()); }
    ~TRegistryDirectory() { SetRegistryStoreDirectory(Saved); }
  } RegistryDirectory;
  const uint8_t Selector = Data[0];
  ++Data;
  --Size;
  const int Store = Selector % 4;  // INI, registry, JSON, stream
  const int Kind = (Selector / 4) % 3;  // data, vertical, pivot grid
  const bool RowPanel = (Selector / 12) % 2 == 1;
  const bool AutoFit = (Selector / 24) % 2 == 1;
  const bool FormStream = (Selector / 48) % 2 == 1;
  const String IniFile = FuzzDirectory() + "/layout.ini";
  if (Store == 0) WriteFuzzFile(IniFile, Data, Size);
  if (Store == 1) WriteStoreInput(FuzzDirectory() + "/HKEY_CURRENT_USER.reg", Data, Size);

  TForm* Owner = new TForm(nullptr, 0);
  try {
    auto* Source = new TDataSource(Owner);
    Source->SetDataSet(MakeDataSet(Owner));
    Owner->Show();
    if (Kind == 0) {
      auto* Grid = new TDBGridVx(Owner);
      Grid->SetName("G");
      Grid->SetParent(Owner);
      Grid->SetDataSource(Source);
      Grid->GridRowPanel()->SetActive(RowPanel);
      Grid->SetAutoFitColWidths(AutoFit);
      RestoreLayout(Grid, Store, IniFile, TDBGridVxRestoreParams::FromBits(0xFF), Data, Size);
      if (Store == 3 && FormStream) ReadGrid(Grid, Data, Size);
      if (Store == 3 && !FormStream) LoadBars(Grid->Columns(), Data, Size);
      CheckColumns(Grid);
      CheckOptions(Grid);
      CheckBounds(Grid);
      CheckUsable(Grid);
    } else if (Kind == 1) {
      auto* Grid = new TDBVertGridVx(Owner);
      Grid->SetName("G");
      Grid->SetParent(Owner);
      Grid->SetDataSource(Source);
      RestoreLayout(Grid, Store, IniFile, TDBVertGridVxRestoreParams::FromBits(0xF), Data, Size);
      if (Store == 3 && FormStream) ReadGrid(Grid, Data, Size);
      if (Store == 3 && !FormStream) LoadBars(Grid->Rows(), Data, Size);
      CheckRows(Grid);
      CheckBounds(Grid);
      CheckUsable(Grid);
    } else {
      // The pivot grid keeps its layout in its form stream.
      auto* Grid = new TPivotGridVx(Owner);
      Grid->SetParent(Owner);
      ReadGrid(Grid, Data, Size);
      CheckSizes(Grid);
      CheckBounds(Grid);
      CheckUsable(Grid);
    }
  } catch (const Exception&) {
  }
  test::FreeTestForm(Owner);
  return 0;
}

}  // namespace vx::fuzz
