#pragma once
// The data grid's layout storage (TDBGridLayoutStorageVx): saving and
// restoring the columns' layout (order, widths, sort markers, visibility,
// drop-down sizes, row-panel places) and the grid's row height, in the
// registry-style store, in INI files and in settings keepers. The grid
// (dbgrid/DBGridVx.h) owns its layout storage, makes it when first needed
// and forwards its public layout members to it. This header holds the
// restore parameters the layout members take and does not include the
// grid's.

#include <memory>

#include "dbgrid/DBGridCenterVx.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
class TCustomIniFile;
class TRegIniFile;
class TSettingsKeeperVx;

// What a restore of the columns' layout from an INI-style store takes.
enum TColumnVxRestoreParam {
  crpColIndexVx, crpColWidthsVx, crpSortMarkerVx, crpColVisibleVx, crpDropDownRowsVx, crpDropDownWidthVx,
  crpRowPanelColPlacementVx
};
VX_ENUM_NAMES(TColumnVxRestoreParam, crpColIndexVx, crpColWidthsVx, crpSortMarkerVx, crpColVisibleVx,
              crpDropDownRowsVx, crpDropDownWidthVx, crpRowPanelColPlacementVx)
using TColumnVxRestoreParams = TSet<TColumnVxRestoreParam, 8>;
VX_SET_NAME(TColumnVxRestoreParams)

// The column members with the grid's row height after the first four.
enum TDBGridVxRestoreParam {
  grpColIndexVx, grpColWidthsVx, grpSortMarkerVx, grpColVisibleVx, grpRowHeightVx, grpDropDownRowsVx,
  grpDropDownWidthVx, grpRowPanelColPlacementVx
};
VX_ENUM_NAMES(TDBGridVxRestoreParam, grpColIndexVx, grpColWidthsVx, grpSortMarkerVx, grpColVisibleVx,
              grpRowHeightVx, grpDropDownRowsVx, grpDropDownWidthVx, grpRowPanelColPlacementVx)
using TDBGridVxRestoreParams = TSet<TDBGridVxRestoreParam, 8>;
VX_SET_NAME(TDBGridVxRestoreParams)

// Every option of a settings-keeper read without explicit options.
inline const TDBGridVxSettingsKeeperOptions GridSettingsKeeperAllOptionsVx =
    TDBGridVxSettingsKeeperOptions::FromBits(31);
inline const TColumnVxSettingsKeeperOptions ColumnSettingsKeeperAllOptionsVx =
    TColumnVxSettingsKeeperOptions::FromBits(255);

// What the layout storage asks of the grid that owns it: the grid's
// overridable steps of writing and reading a settings keeper, so that a
// grid class's own step is the one that runs.
class IDBGridLayoutStorageHostVx {
 public:
  virtual ~IDBGridLayoutStorageHostVx() = default;

  virtual TSettingsKeeperVx* WriteSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                           TColumnVxSettingsKeeperOptions ColumnOptions) = 0;
  virtual void WriteGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) = 0;
  virtual void WriteSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) = 0;
  virtual void WriteColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) = 0;
  virtual void WriteColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                                   TColumnVxSettingsKeeperOptions Options) = 0;
  virtual void ReadSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                            TColumnVxSettingsKeeperOptions ColumnOptions) = 0;
  virtual void ReadGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) = 0;
  virtual void ReadSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) = 0;
  virtual void ReadColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) = 0;
  virtual void ReadColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                                  TColumnVxSettingsKeeperOptions Options) = 0;
};

// The layout storage of one data grid. It keeps no state of its own: it
// reads and sets the grid's columns and row height through the grid's
// public members, and runs the settings-keeper steps through its host.
//
// INI-style stores (a TRegIniFile or a TCustomIniFile; any other store
// reads empty and writes nothing) keep one value per column under the key
// "<grid name>.<field name>" (a field name met again, an empty one too,
// adds "#2", "#3", ...): nine numbers, index, width, sort marker, visible,
// sort index, drop-down rows, drop-down width, row-panel position and
// height. A grid layout adds "<row height>,<row lines>" under the section's
// default value (registry) or the key "(Default)" (INI). A layout is
// written in one save of the store, and read whole before anything
// changes; a value beyond what the grid holds is ignored as an absent one.
//
// A settings keeper holds "RowHeight" and "RowLines", a "SearchPanel"
// subtree and a "Columns" subtree with one subtree per column that has a
// field name, each value under its option.
class TDBGridLayoutStorageVx {
 public:
  TDBGridLayoutStorageVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridLayoutStorageHostVx> Host);
  ~TDBGridLayoutStorageVx();
  TDBGridLayoutStorageVx(const TDBGridLayoutStorageVx&) = delete;
  TDBGridLayoutStorageVx& operator=(const TDBGridLayoutStorageVx&) = delete;

  // Store is a TRegIniFile or a TCustomIniFile. Saving erases Section
  // first in the registry, in an INI file only when DeleteSection is true.
  // A restore runs as one layout update with AutoFitColWidths off for its
  // duration, both given back on every path.
  void SaveColumnsLayout(TObject* Store, const String& Section, bool DeleteSection);
  void RestoreColumnsLayout(TObject* Store, const String& Section, TColumnVxRestoreParams RestoreParams);
  void SaveGridLayout(TObject* Store, const String& Section, bool DeleteSection);
  void RestoreGridLayout(TObject* Store, const String& Section, TDBGridVxRestoreParams RestoreParams);
  // The same in the INI file IniFileName, opened for the call.
  void SaveColumnsLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection);
  void RestoreColumnsLayoutIni(const String& IniFileName, const String& Section, TColumnVxRestoreParams RestoreParams);
  void SaveGridLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection);
  void RestoreGridLayoutIni(const String& IniFileName, const String& Section, TDBGridVxRestoreParams RestoreParams);

  // Settings keepers: the grid's steps by default. Writing without options
  // takes the grid center's choice; reading without them reads everything.
  TSettingsKeeperVx* WriteSettings(TSettingsKeeperVx* Keeper);
  TSettingsKeeperVx* WriteSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                   TColumnVxSettingsKeeperOptions ColumnOptions);
  void WriteGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  void WriteSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  void WriteColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options);
  void WriteColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column, TColumnVxSettingsKeeperOptions Options);
  void ReadSettings(TSettingsKeeperVx* Keeper);
  void ReadSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                    TColumnVxSettingsKeeperOptions ColumnOptions);
  void ReadGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  void ReadSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options);
  // Every column subtree is checked before any column changes, then they
  // are read in "ColIndex" order; a changed filter expression is applied
  // when the data link is active.
  void ReadColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options);
  void ReadColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column, TColumnVxSettingsKeeperOptions Options);

 private:
  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridLayoutStorageHostVx> FHost;
};

}  // namespace vx
