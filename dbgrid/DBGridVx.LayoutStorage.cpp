// The grid's side of its layout storage: the layout members an application
// calls or overrides on the grid, forwarding to the layout storage, which
// the grid makes when a layout is first saved, restored, written or read;
// and the host through which the layout storage runs the grid's
// overridable settings-keeper steps.

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "dbgrid/DBGridLayoutStorageVx.h"

namespace vx {

namespace {

// The steps are public members of the grid: the host needs no more.
class TLayoutStorageHost final : public IDBGridLayoutStorageHostVx {
 public:
  // Keeps a plain pointer and owns nothing. The grid makes the host for itself and gives it to the
  // layout storage it holds, so the host must not be used once that grid is gone.
  explicit TLayoutStorageHost(TCustomDBGridVx* Grid) : G(Grid) {}

  TSettingsKeeperVx* WriteSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                   TColumnVxSettingsKeeperOptions ColumnOptions) override {
    // The call goes out through the grid rather than straight to the storage, so that an override
    // in a derived grid takes part. Without an override the path is storage, host, grid, then back
    // into the storage method of the same name by way of LayoutStorageWork. A storage method that
    // called the host's step of its own name would then never end.
    return G->WriteSettings(Keeper, GridOptions, ColumnOptions);
  }
  void WriteGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) override {
    G->WriteGridSettings(Keeper, Options);
  }
  void WriteSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) override {
    G->WriteSearchPanelSettings(Keeper, Options);
  }
  void WriteColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) override {
    G->WriteColumnsSettings(Keeper, Options);
  }
  void WriteColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                           TColumnVxSettingsKeeperOptions Options) override {
    // The column travels as an argument, so an override can treat one column in its own way and
    // hand the others to the inherited step.
    G->WriteColumnSettings(Keeper, Column, Options);
  }
  void ReadSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                    TColumnVxSettingsKeeperOptions ColumnOptions) override {
    // Only the form with both option sets passes through the host. The grid's one-argument
    // ReadSettings and WriteSettings have no counterpart here, so overriding those does not change
    // what the storage runs through this interface.
    G->ReadSettings(Keeper, GridOptions, ColumnOptions);
  }
  void ReadGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) override {
    G->ReadGridSettings(Keeper, Options);
  }
  void ReadSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) override {
    G->ReadSearchPanelSettings(Keeper, Options);
  }
  void ReadColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) override {
    G->ReadColumnsSettings(Keeper, Options);
  }
  void ReadColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                          TColumnVxSettingsKeeperOptions Options) override {
    G->ReadColumnSettings(Keeper, Column, Options);
  }

 private:
  TCustomDBGridVx* G;
};

}  // namespace

// The single way to the storage for the forwarding members below. None of them tests
// FLayoutStorage, so a new member should come through here too, or it may meet a null pointer on a
// grid that has not yet used its layout.
TDBGridLayoutStorageVx& TCustomDBGridVx::LayoutStorageWork() {
  // The storage receives the grid twice: directly, as the object it serves, and inside the host,
  // whose ownership moves to the storage. Later calls find the pointer set and get the same
  // object, so anything the storage remembers lasts between calls.
  if (!FLayoutStorage)
    FLayoutStorage = std::make_unique<TDBGridLayoutStorageVx>(this, std::make_unique<TLayoutStorageHost>(this));
  return *FLayoutStorage;
}

// INI-style stores.

void TCustomDBGridVx::SaveColumnsLayout(TRegIniFile* RegIni) {
  // The section name is worked out from the grid at each call and is not stored.
  // RestoreColumnsLayout asks the same function, so the two meet in one section only while its
  // answer for this grid stays the same. The closing flag is fixed at true here and at false in
  // the overload where the caller names the section.
  LayoutStorageWork().SaveColumnsLayout(RegIni, dbgrid::GetDefaultSection(this), true);
}
void TCustomDBGridVx::RestoreColumnsLayout(TRegIniFile* RegIni, TColumnVxRestoreParams RestoreParams) {
  LayoutStorageWork().RestoreColumnsLayout(RegIni, dbgrid::GetDefaultSection(this), RestoreParams);
}
void TCustomDBGridVx::SaveColumnsLayout(TCustomIniFile* CustomIni, const String& Section) {
  // Here the caller names the section and has to give the same name again when restoring. The flag
  // is fixed at false; a caller who wants to choose for himself has the DeleteSection argument of
  // SaveColumnsLayoutIni.
  LayoutStorageWork().SaveColumnsLayout(CustomIni, Section, false);
}
void TCustomDBGridVx::RestoreColumnsLayout(TCustomIniFile* CustomIni, const String& Section,
                                           TColumnVxRestoreParams RestoreParams) {
  LayoutStorageWork().RestoreColumnsLayout(CustomIni, Section, RestoreParams);
}
void TCustomDBGridVx::SaveGridLayout(TRegIniFile* RegIni) {
  // Follows the same pattern as the column layout: default section with true here, the caller's
  // section with false in the next overload.
  LayoutStorageWork().SaveGridLayout(RegIni, dbgrid::GetDefaultSection(this), true);
}
void TCustomDBGridVx::SaveGridLayout(TCustomIniFile* CustomIni, const String& Section) {
  LayoutStorageWork().SaveGridLayout(CustomIni, Section, false);
}
void TCustomDBGridVx::RestoreGridLayout(TRegIniFile* RegIni, TDBGridVxRestoreParams RestoreParams) {
  // RestoreParams goes on unchanged, and nothing is checked here against what was saved.
  LayoutStorageWork().RestoreGridLayout(RegIni, dbgrid::GetDefaultSection(this), RestoreParams);
}
void TCustomDBGridVx::RestoreGridLayout(TCustomIniFile* CustomIni, const String& Section,
                                        TDBGridVxRestoreParams RestoreParams) {
  LayoutStorageWork().RestoreGridLayout(CustomIni, Section, RestoreParams);
}

void TCustomDBGridVx::SaveColumnsLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection) {
  // Takes a file name instead of an open store, so opening the file is left to the storage and the
  // caller has no store object to free.
  LayoutStorageWork().SaveColumnsLayoutIni(IniFileName, Section, DeleteSection);
}
void TCustomDBGridVx::RestoreColumnsLayoutIni(const String& IniFileName, const String& Section,
                                              TColumnVxRestoreParams RestoreParams) {
  LayoutStorageWork().RestoreColumnsLayoutIni(IniFileName, Section, RestoreParams);
}
void TCustomDBGridVx::SaveGridLayoutIni(const String& IniFileName, const String& Section, bool DeleteSection) {
  LayoutStorageWork().SaveGridLayoutIni(IniFileName, Section, DeleteSection);
}
void TCustomDBGridVx::RestoreGridLayoutIni(const String& IniFileName, const String& Section,
                                           TDBGridVxRestoreParams RestoreParams) {
  LayoutStorageWork().RestoreGridLayoutIni(IniFileName, Section, RestoreParams);
}

// Settings keepers.

TSettingsKeeperVx* TCustomDBGridVx::WriteSettings(TSettingsKeeperVx* Keeper) {
  // Leaves the choice of options to the storage. The returned keeper, not the argument, is the one
  // to go on with, since the result comes from the storage and is passed back as it is.
  return LayoutStorageWork().WriteSettings(Keeper);
}
TSettingsKeeperVx* TCustomDBGridVx::WriteSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                                  TColumnVxSettingsKeeperOptions ColumnOptions) {
  return LayoutStorageWork().WriteSettings(Keeper, GridOptions, ColumnOptions);
}
void TCustomDBGridVx::WriteGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) {
  // This is the default body of a step that the storage may reach through the host. An override
  // that does not call it leaves out the storage's own writing for this part.
  LayoutStorageWork().WriteGridSettings(Keeper, Options);
}
void TCustomDBGridVx::WriteSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) {
  LayoutStorageWork().WriteSearchPanelSettings(Keeper, Options);
}
void TCustomDBGridVx::WriteColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) {
  LayoutStorageWork().WriteColumnsSettings(Keeper, Options);
}
void TCustomDBGridVx::WriteColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                                          TColumnVxSettingsKeeperOptions Options) {
  LayoutStorageWork().WriteColumnSettings(Keeper, Column, Options);
}

void TCustomDBGridVx::ReadSettings(TSettingsKeeperVx* Keeper) { LayoutStorageWork().ReadSettings(Keeper); }
void TCustomDBGridVx::ReadSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions GridOptions,
                                   TColumnVxSettingsKeeperOptions ColumnOptions) {
  // Reading mirrors writing, step for step, so an override that adds values in a Write step needs
  // its partner in the Read step of the same name.
  LayoutStorageWork().ReadSettings(Keeper, GridOptions, ColumnOptions);
}
void TCustomDBGridVx::ReadGridSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) {
  LayoutStorageWork().ReadGridSettings(Keeper, Options);
}
void TCustomDBGridVx::ReadSearchPanelSettings(TSettingsKeeperVx* Keeper, TDBGridVxSettingsKeeperOptions Options) {
  LayoutStorageWork().ReadSearchPanelSettings(Keeper, Options);
}
void TCustomDBGridVx::ReadColumnsSettings(TSettingsKeeperVx* Keeper, TColumnVxSettingsKeeperOptions Options) {
  LayoutStorageWork().ReadColumnsSettings(Keeper, Options);
}
void TCustomDBGridVx::ReadColumnSettings(TSettingsKeeperVx* Keeper, TColumnVx* Column,
                                         TColumnVxSettingsKeeperOptions Options) {
  LayoutStorageWork().ReadColumnSettings(Keeper, Column, Options);
}

}  // namespace vx
