#pragma once
// Property storage: TPropStorageVx keeps chosen properties of its form (and
// of the form's components) between runs. It holds the property path entries
// (StoredProps), loads them when the form shows and saves them when it closes
// or is freed, through a storage manager that keeps the stored-properties
// stream in an INI file section or under a registry key, as the text form of
// component streams line by line or as hexadecimal text.

#include <functional>
#include <memory>

#include "platform/rtl/Component.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

class TStream;
class TPropWriterVx;
class TPropReaderVx;
class TPropStorageVx;
class TCustomForm;

// ---------------------------------------------------------------------------
// Storage managers

class TPropStorageManagerVx : public TComponent {
  VX_CLASS(TPropStorageManagerVx, TComponent)
 public:
  explicit TPropStorageManagerVx(TComponent* AOwner);
  ~TPropStorageManagerVx() override;

  virtual void ReadProperties(TPropStorageVx* PropStorage);
  // The binary or text form in Stream onto the storage component's owner;
  // anything else raises "Invalid stream format.".
  virtual void ReadPropertiesStream(TStream* Stream, TPropStorageVx* PropStorage);
  virtual void WriteProperties(TPropStorageVx* PropStorage);
  virtual void WritePropertiesStream(TPropStorageVx* PropStorage, TStream* Stream);
  virtual void WritePropertiesText(TPropStorageVx* PropStorage, const String& Text);

  bool WriteAsText() const { return FWriteAsText; }
  void SetWriteAsText(bool Value) { FWriteAsText = Value; }

 protected:
  // Lines as stored: the text form line by line, or hexadecimal chunks.
  void ReadPropertiesLines(TStrings* Lines, TPropStorageVx* PropStorage);

 private:
  bool FWriteAsText = true;
};

class TIniPropStorageManVx : public TPropStorageManagerVx {
  VX_CLASS(TIniPropStorageManVx, TPropStorageManagerVx)
 public:
  using TPropStorageManagerVx::TPropStorageManagerVx;

  void ReadProperties(TPropStorageVx* PropStorage) override;
  void WritePropertiesStream(TPropStorageVx* PropStorage, TStream* Stream) override;
  void WritePropertiesText(TPropStorageVx* PropStorage, const String& Text) override;

  const String& IniFileName() const { return FIniFileName; }
  void SetIniFileName(const String& Value) { FIniFileName = Value; }

 private:
  String FIniFileName;
};

enum TRegistryKeyVx {
  rkClassesRootVx,
  rkCurrentUserVx,
  rkLocalMachineVx,
  rkUsersVx,
  rkPerformanceDataVx,
  rkCurrentConfigVx,
  rkDynDataVx,
  rkCustomRegistryKeyVx
};
VX_ENUM_NAMES(TRegistryKeyVx, rkClassesRootVx, rkCurrentUserVx, rkLocalMachineVx, rkUsersVx, rkPerformanceDataVx,
              rkCurrentConfigVx, rkDynDataVx, rkCustomRegistryKeyVx)

class TRegPropStorageManVx : public TPropStorageManagerVx {
  VX_CLASS(TRegPropStorageManVx, TPropStorageManagerVx)
 public:
  explicit TRegPropStorageManVx(TComponent* AOwner);

  void ReadProperties(TPropStorageVx* PropStorage) override;
  void WritePropertiesStream(TPropStorageVx* PropStorage, TStream* Stream) override;
  void WritePropertiesText(TPropStorageVx* PropStorage, const String& Text) override;
  // The stream kept as one value named after the section, as older versions did.
  void ReadPropertiesOld(TPropStorageVx* PropStorage);

  NativeUInt Key() const { return FKey; }
  void SetKey(NativeUInt Value);
  TRegistryKeyVx RegistryKey() const { return FRegistryKey; }
  void SerRegistryKey(TRegistryKeyVx Value);
  void SetRegistryKey(TRegistryKeyVx Value) { SerRegistryKey(Value); }
  const String& Path() const { return FPath; }
  void SetPath(const String& Value) { FPath = Value; }

 private:
  String BaseKey() const;
  void WriteLines(TPropStorageVx* PropStorage, TStrings* Lines);

  NativeUInt FKey;
  String FPath;
  TRegistryKeyVx FRegistryKey = rkCurrentUserVx;
};

// The manager of storage components that name none, or nil. A manager
// without owner that is the default at exit is freed then; any manager that
// is freed stops being the default.
TPropStorageManagerVx* DefaultPropStorageManager();
// Returns the previous default; the caller owns it.
TPropStorageManagerVx* SetDefaultPropStorageManager(TPropStorageManagerVx* Manager);
// "Software\" and the application's title (or the executable's name).
String GetDefaultRegKey();
bool RegistryKeyToIdent(Integer Key, String& Ident);
bool IdentToRegistryKey(const String& Ident, Integer& Key);
void GetRegistryKeyValues(const std::function<void(const String&)>& Proc);

// ---------------------------------------------------------------------------
// Stored property entries

// Property path entries kept in the order the filer needs: a component's own
// properties before its children's, collection tokens after plain names.
class TPropertyNamesVx : public TStringList {
  VX_CLASS(TPropertyNamesVx, TStringList)
 public:
  TPropertyNamesVx() = default;

  // -1 for an entry already there or, once Root is loaded, one whose path
  // names nothing.
  Integer Add(const String& S) override;
  Integer CompareStrings(const String& S1, const String& S2) const override;

  TComponent* Root() const { return FRoot; }
  void SetRoot(TComponent* Value);
  // Deletes the entries whose paths name nothing.
  void CheckPropertyNames();
  // Raises "Invalide property path: "<rest>"" for a path without "<P>".
  bool CheckPropertyPath(const String& S) const;
  bool CheckObjectPropertyPath(TObject* Obj, const String& Path) const;

 private:
  TComponent* FRoot = nullptr;
};

// A filer that only collects the names of the properties an object defines.
class TDefinePropertyFiler : public TFiler {
  VX_CLASS(TDefinePropertyFiler, TFiler)
 public:
  TDefinePropertyFiler();
  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;
  void FlushBuffer() override {}
  void GetDefinedObjectPropertyNames(TPersistent* AObject, TStrings* List);

 private:
  TStrings* fsl = nullptr;
};

void GetDefinePropertyList(TPersistent* AObject, TStrings* List);

// ---------------------------------------------------------------------------
// The storage component

using TWriteCustomPropsEventVx = std::function<void(TObject* Sender, TPropWriterVx* Writer)>;
using TReadPropEventVx =
    std::function<void(TObject* Sender, TPropReaderVx* Reader, const String& PropName, bool& Processed)>;

class TPropStorageVx : public TComponent {
  VX_CLASS(TPropStorageVx, TComponent)
 public:
  explicit TPropStorageVx(TComponent* AOwner);
  ~TPropStorageVx() override;

  void LoadProperties();
  void SaveProperties();
  void WritePropValues(TStream* Stream);
  // Applies the properties StoredProps names; other records in the stream
  // are skipped.
  void ReadPropValues(TStream* Stream);
  void WriteCustomProps(TPropWriterVx* Writer);
  void ReadProp(TPropReaderVx* Reader, const String& PropName, bool& Processed);
  TCustomForm* GetForm() const;
  void SetEvents();
  void RestoreEvents();

  bool Active() const { return FActive; }
  void SetActive(bool Value) { FActive = Value; }
  String Section() const { return GetSection(); }
  void SetSection(const String& Value) { FSection = Value; }
  String GetSection() const;
  TPropStorageManagerVx* StorageManager() const { return FStorageManager; }
  void SetStorageManager(TPropStorageManagerVx* Value);
  TPropertyNamesVx* StoredProps() const { return FStoredProps.get(); }
  void SetStoredProps(TPropertyNamesVx* Value) { FStoredProps->Assign(Value); }

  const TNotifyEvent& AfterLoadProps() const { return FAfterLoadProps; }
  void SetAfterLoadProps(TNotifyEvent Value) { FAfterLoadProps = std::move(Value); }
  const TNotifyEvent& AfterSaveProps() const { return FAfterSaveProps; }
  void SetAfterSaveProps(TNotifyEvent Value) { FAfterSaveProps = std::move(Value); }
  const TNotifyEvent& BeforeLoadProps() const { return FBeforeLoadProps; }
  void SetBeforeLoadProps(TNotifyEvent Value) { FBeforeLoadProps = std::move(Value); }
  const TNotifyEvent& BeforeSaveProps() const { return FBeforeSaveProps; }
  void SetBeforeSaveProps(TNotifyEvent Value) { FBeforeSaveProps = std::move(Value); }
  const TWriteCustomPropsEventVx& OnWriteCustomProps() const { return FOnWriteCustomProps; }
  void SetOnWriteCustomProps(TWriteCustomPropsEventVx Value) { FOnWriteCustomProps = std::move(Value); }
  const TReadPropEventVx& OnReadProp() const { return FOnReadProp; }
  void SetOnReadProp(TReadPropEventVx Value) { FOnReadProp = std::move(Value); }

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  TPropStorageManagerVx* Manager() const;
  void FormShow(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormDestroy(TObject* Sender);

  bool FActive = true;
  String FSection;
  TPropStorageManagerVx* FStorageManager = nullptr;
  std::unique_ptr<TPropertyNamesVx> FStoredProps;
  TNotifyEvent FAfterLoadProps, FAfterSaveProps, FBeforeLoadProps, FBeforeSaveProps;
  TWriteCustomPropsEventVx FOnWriteCustomProps;
  TReadPropEventVx FOnReadProp;
  TNotifyEvent FSaveFormShow;
  std::function<void(TObject*, bool&)> FSaveFormCloseQuery;
  TNotifyEvent FSaveFormDestroy;
  // Whether the form's events lead here: only then are they put back.
  bool FEventsSet = false;
  bool FPropsLoaded = false;
  bool FSaved = false;
};

// The default section of a storage component owned by Component.
String GetDefaultSection(TComponent* Component);

}  // namespace vx
