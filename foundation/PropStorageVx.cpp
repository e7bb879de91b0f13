#include "foundation/PropStorageVx.h"

#include <filesystem>

#include "foundation/PropFilerVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

namespace vx {

VX_IMPLEMENT_CLASS(TPropStorageManagerVx)
VX_IMPLEMENT_CLASS(TIniPropStorageManVx)
VX_IMPLEMENT_CLASS(TRegPropStorageManVx)
VX_IMPLEMENT_CLASS(TPropertyNamesVx)
VX_IMPLEMENT_CLASS(TDefinePropertyFiler)
VX_IMPLEMENT_CLASS(TPropStorageVx)

VX_PUBLISHED(TIniPropStorageManVx) {
  Prop("IniFileName", &TIniPropStorageManVx::IniFileName, &TIniPropStorageManVx::SetIniFileName);
  Prop("WriteAsText", &TIniPropStorageManVx::WriteAsText, &TIniPropStorageManVx::SetWriteAsText).Default(true);
}

VX_PUBLISHED(TRegPropStorageManVx) {
  // The key itself is stored only when it is no root key: RegistryKey says
  // which root it is.
  Prop("Key", &TRegPropStorageManVx::Key, &TRegPropStorageManVx::SetKey).StoredFn([](TObject* O) {
    return static_cast<TRegPropStorageManVx*>(O)->RegistryKey() == rkCustomRegistryKeyVx;
  });
  Prop("RegistryKey", &TRegPropStorageManVx::RegistryKey, &TRegPropStorageManVx::SerRegistryKey)
      .Default(rkCurrentUserVx);
  Prop("Path", &TRegPropStorageManVx::Path, &TRegPropStorageManVx::SetPath);
  Prop("WriteAsText", &TRegPropStorageManVx::WriteAsText, &TRegPropStorageManVx::SetWriteAsText).Default(true);
}

VX_PUBLISHED(TPropStorageVx) {
  using C = TPropStorageVx;
  Prop("Active", &C::Active, &C::SetActive).Default(true);
  Prop("Section", &C::Section, &C::SetSection);
  Prop("StorageManager", &C::StorageManager, &C::SetStorageManager);
  Prop("StoredProps", &C::StoredProps, &C::SetStoredProps);
  Event("AfterLoadProps", &C::AfterLoadProps, &C::SetAfterLoadProps);
  Event("AfterSaveProps", &C::AfterSaveProps, &C::SetAfterSaveProps);
  Event("BeforeLoadProps", &C::BeforeLoadProps, &C::SetBeforeLoadProps);
  Event("BeforeSaveProps", &C::BeforeSaveProps, &C::SetBeforeSaveProps);
  Event("OnWriteCustomProps", &C::OnWriteCustomProps, &C::SetOnWriteCustomProps);
  Event("OnReadProp", &C::OnReadProp, &C::SetOnReadProp);
}

namespace {

const char* const InvalidStreamFormat = "Invalid stream format.";
constexpr Integer HexChunkLength = 80;

const TIdentMapEntry RegistryKeyNames[] = {
    {static_cast<Integer>(HKEY_CLASSES_ROOT), "HKEY_CLASSES_ROOT"},
    {static_cast<Integer>(HKEY_CURRENT_USER), "HKEY_CURRENT_USER"},
    {static_cast<Integer>(HKEY_LOCAL_MACHINE), "HKEY_LOCAL_MACHINE"},
    {static_cast<Integer>(HKEY_USERS), "HKEY_USERS"},
    {static_cast<Integer>(HKEY_PERFORMANCE_DATA), "HKEY_PERFORMANCE_DATA"},
    {static_cast<Integer>(HKEY_CURRENT_CONFIG), "HKEY_CURRENT_CONFIG"},
    {static_cast<Integer>(HKEY_DYN_DATA), "HKEY_DYN_DATA"},
};
const HKEY RootKeys[] = {HKEY_CLASSES_ROOT,     HKEY_CURRENT_USER,   HKEY_LOCAL_MACHINE, HKEY_USERS,
                         HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA};

String RegLineName(Integer Index) { return Format("Line%.10d", {Index}); }

String StreamText(TMemoryStream& Stream) {
  return String(static_cast<const char*>(Stream.Memory()), static_cast<std::size_t>(Stream.Size()));
}

// The stream's bytes as upper-case hexadecimal chunks of 80 characters.
void HexChunks(TStream* Stream, TStrings* Chunks) {
  TBytes bytes;
  StreamReadBytes(Stream, bytes, static_cast<Integer>(Stream->Size() - Stream->Position()));
  String hex;
  BinToHexVx(bytes, hex, static_cast<Integer>(bytes.size()));
  for (std::size_t i = 0; i < hex.size(); i += HexChunkLength) Chunks->Add(hex.substr(i, HexChunkLength));
}

// Frees the default manager at exit when nobody else owns it, and forgets
// it whenever it is freed.
class TDefaultManagerHolder : public TComponent {
 public:
  TDefaultManagerHolder() : TComponent(nullptr) {}
  ~TDefaultManagerHolder() override {
    if (Manager && !Manager->Owner()) delete Manager;
  }
  void Set(TPropStorageManagerVx* Value) {
    if (Manager) Manager->RemoveFreeNotification(this);
    Manager = Value;
    if (Manager) Manager->FreeNotification(this);
  }
  TPropStorageManagerVx* Manager = nullptr;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == Manager) Manager = nullptr;
  }
};

TDefaultManagerHolder& DefaultHolder() {
  static TDefaultManagerHolder holder;
  return holder;
}

}  // namespace

// ---------------------------------------------------------------------------
// Default manager and registry keys

TPropStorageManagerVx* DefaultPropStorageManager() { return DefaultHolder().Manager; }

TPropStorageManagerVx* SetDefaultPropStorageManager(TPropStorageManagerVx* Manager) {
  TPropStorageManagerVx* previous = DefaultHolder().Manager;
  DefaultHolder().Set(Manager);
  return previous;
}

String GetDefaultRegKey() {
  String title = Application()->Title();
  if (title.empty()) title = std::filesystem::path(Application()->ExeName()).stem().string();
  return "Software\\" + title;
}

bool RegistryKeyToIdent(Integer Key, String& Ident) { return IntToIdent(Key, Ident, RegistryKeyNames); }
bool IdentToRegistryKey(const String& Ident, Integer& Key) { return IdentToInt(Ident, Key, RegistryKeyNames); }

void GetRegistryKeyValues(const std::function<void(const String&)>& Proc) {
  for (const auto& e : RegistryKeyNames) Proc(e.Name);
}

// ---------------------------------------------------------------------------
// TPropStorageManagerVx

TPropStorageManagerVx::TPropStorageManagerVx(TComponent* AOwner) : TComponent(AOwner) {}
TPropStorageManagerVx::~TPropStorageManagerVx() = default;

void TPropStorageManagerVx::ReadProperties(TPropStorageVx*) {}
void TPropStorageManagerVx::WritePropertiesStream(TPropStorageVx*, TStream*) {}
void TPropStorageManagerVx::WritePropertiesText(TPropStorageVx*, const String&) {}

void TPropStorageManagerVx::WriteProperties(TPropStorageVx* PropStorage) {
  TMemoryStream stream;
  PropStorage->WritePropValues(&stream);
  stream.SetPosition(0);
  if (FWriteAsText) {
    TMemoryStream text;
    ObjectBinaryToText(&stream, &text);
    WritePropertiesText(PropStorage, StreamText(text));
  } else {
    WritePropertiesStream(PropStorage, &stream);
  }
}

void TPropStorageManagerVx::ReadPropertiesStream(TStream* Stream, TPropStorageVx* PropStorage) {
  switch (TestStreamFormat(Stream)) {
    case sofUnknown:
      throw Exception(InvalidStreamFormat);
    case sofText:
    case sofUTF8Text: {
      TMemoryStream binary;
      ObjectTextToBinary(Stream, &binary);
      binary.SetPosition(0);
      PropStorage->ReadPropValues(&binary);
      break;
    }
    default:
      PropStorage->ReadPropValues(Stream);
  }
}

void TPropStorageManagerVx::ReadPropertiesLines(TStrings* Lines, TPropStorageVx* PropStorage) {
  if (Lines->Count() == 0) return;
  TMemoryStream first;
  const String line0 = Lines->Strings(0);
  first.Write(line0.data(), static_cast<Int64>(line0.size()));
  first.SetPosition(0);
  const TStreamOriginalFormat format = TestStreamFormat(&first);
  TMemoryStream stream;
  if (format == sofText || format == sofUTF8Text) {
    for (Integer i = 0; i < Lines->Count(); ++i) {
      const String line = Lines->Strings(i) + "\r\n";
      stream.Write(line.data(), static_cast<Int64>(line.size()));
    }
  } else {
    String hex;
    for (Integer i = 0; i < Lines->Count(); ++i) hex += Lines->Strings(i);
    TBytes bytes;
    HexToBinVx(hex, bytes, static_cast<Integer>(hex.size()));
    StreamWriteBytes(&stream, bytes);
  }
  stream.SetPosition(0);
  ReadPropertiesStream(&stream, PropStorage);
}

// ---------------------------------------------------------------------------
// TIniPropStorageManVx

void TIniPropStorageManVx::WritePropertiesText(TPropStorageVx* PropStorage, const String& Text) {
  const String section = PropStorage->Section();
  TMemIniFile ini(FIniFileName);
  ini.EraseSection(section);
  if (!Trim(Text).empty()) {
    TStringList lines;
    lines.SetText(Text);
    // Quoted, so that spaces at either end of a line survive.
    for (Integer i = 0; i < lines.Count(); ++i)
      ini.WriteString(section, "Line" + IntToStr(i), "'" + lines.Strings(i) + "'");
  }
  ini.UpdateFile();
}

void TIniPropStorageManVx::WritePropertiesStream(TPropStorageVx* PropStorage, TStream* Stream) {
  const String section = PropStorage->Section();
  TStringList chunks;
  HexChunks(Stream, &chunks);
  // The in-memory INI file writes the quotes as they are (a file written
  // through at once would protect them as Windows does).
  TMemIniFile ini(FIniFileName);
  for (Integer i = 0; i < chunks.Count(); ++i)
    ini.WriteString(section, "Line" + IntToStr(i), "'" + chunks.Strings(i) + "'");
  for (Integer i = chunks.Count(); ini.ValueExists(section, "Line" + IntToStr(i)); ++i)
    ini.DeleteKey(section, "Line" + IntToStr(i));
  ini.UpdateFile();
}

void TIniPropStorageManVx::ReadProperties(TPropStorageVx* PropStorage) {
  const String section = PropStorage->Section();
  TMemIniFile ini(FIniFileName);
  if (!ini.SectionExists(section)) return;
  TStringList values, lines;
  ini.ReadSectionValues(section, &values);
  for (Integer i = 0; i < values.Count(); ++i) {
    const String line = values.Strings(i);
    const auto eq = line.find('=');
    String value = eq == String::npos ? String() : line.substr(eq + 1);
    value = value.size() >= 2 ? value.substr(1, value.size() - 2) : String();
    lines.Add(value);
  }
  ReadPropertiesLines(&lines, PropStorage);
}

// ---------------------------------------------------------------------------
// TRegPropStorageManVx

TRegPropStorageManVx::TRegPropStorageManVx(TComponent* AOwner)
    : TPropStorageManagerVx(AOwner), FKey(HKEY_CURRENT_USER) {}

void TRegPropStorageManVx::SetKey(NativeUInt Value) {
  if (Value == FKey) return;
  FKey = Value;
  FRegistryKey = rkCustomRegistryKeyVx;
  for (Integer i = 0; i < 7; ++i)
    if (RootKeys[i] == Value) FRegistryKey = static_cast<TRegistryKeyVx>(i);
}

void TRegPropStorageManVx::SerRegistryKey(TRegistryKeyVx Value) {
  if (Value == FRegistryKey) return;
  FRegistryKey = Value;
  if (Value != rkCustomRegistryKeyVx) FKey = RootKeys[Value];
}

String TRegPropStorageManVx::BaseKey() const { return FPath.empty() ? GetDefaultRegKey() : FPath; }

void TRegPropStorageManVx::WriteLines(TPropStorageVx* PropStorage, TStrings* Lines) {
  const String key = BaseKey() + "\\" + PropStorage->Section();
  TRegistry reg;
  reg.SetRootKey(FKey);
  if (!reg.OpenKey(key, true)) throw ERegistryException("Failed to create key " + key);
  for (Integer i = 0; i < Lines->Count(); ++i) reg.WriteString(RegLineName(i), Lines->Strings(i));
  for (Integer i = Lines->Count(); reg.ValueExists(RegLineName(i)); ++i) reg.DeleteValue(RegLineName(i));
  reg.CloseKey();
}

void TRegPropStorageManVx::WritePropertiesText(TPropStorageVx* PropStorage, const String& Text) {
  TStringList lines;
  lines.SetText(Text);
  WriteLines(PropStorage, &lines);
}

void TRegPropStorageManVx::WritePropertiesStream(TPropStorageVx* PropStorage, TStream* Stream) {
  TStringList chunks;
  HexChunks(Stream, &chunks);
  WriteLines(PropStorage, &chunks);
}

void TRegPropStorageManVx::ReadPropertiesOld(TPropStorageVx* PropStorage) {
  const String section = PropStorage->Section();
  TRegistry reg;
  reg.SetRootKey(FKey);
  if (!reg.OpenKey(BaseKey(), false) || !reg.ValueExists(section)) return;
  TMemoryStream stream;
  if (reg.GetDataType(section) == rdBinary) {
    const Integer size = reg.GetDataSize(section);
    stream.SetSize(size);
    if (size > 0) reg.ReadBinaryData(section, stream.Memory(), size);
  } else {
    const String text = reg.ReadString(section);
    stream.Write(text.data(), static_cast<Int64>(text.size()));
  }
  stream.SetPosition(0);
  ReadPropertiesStream(&stream, PropStorage);
}

void TRegPropStorageManVx::ReadProperties(TPropStorageVx* PropStorage) {
  const String section = PropStorage->Section();
  {
    TRegistry reg;
    reg.SetRootKey(FKey);
    if (reg.OpenKey(BaseKey(), false) && reg.ValueExists(section)) {
      reg.CloseKey();
      ReadPropertiesOld(PropStorage);
      // Read once: the next save writes the current form.
      if (reg.OpenKey(BaseKey(), false)) reg.DeleteValue(section);
      return;
    }
  }
  TRegistry reg;
  reg.SetRootKey(FKey);
  if (!reg.OpenKeyReadOnly(BaseKey() + "\\" + section)) return;
  TStringList lines;
  // Value names are matched without regard to case, as the registry does.
  for (Integer i = 0; reg.ValueExists(RegLineName(i)); ++i) lines.Add(reg.ReadString(RegLineName(i)));
  reg.CloseKey();
  if (lines.Count() > 0) ReadPropertiesLines(&lines, PropStorage);
}

// ---------------------------------------------------------------------------
// TPropertyNamesVx

Integer TPropertyNamesVx::CompareStrings(const String& S1, const String& S2) const {
  if (S1.empty() && S2.empty()) return 0;
  const String t1 = GetNextPointSeparatedToken(S1);
  const String t2 = GetNextPointSeparatedToken(S2);
  const bool p1 = SameText(t1, "<P>"), p2 = SameText(t2, "<P>");
  if (p1 && !p2) return -1;
  if (p2 && !p1) return 1;
  const bool c1 = StartsStr("<", t1), c2 = StartsStr("<", t2);
  if (c1 && !c2) return 1;
  if (c2 && !c1) return -1;
  const Integer r = NlsCompareText(t1, t2);
  if (r != 0) return r;
  const std::size_t cut = t1.size() + 1;
  return CompareStrings(S1.size() > cut ? S1.substr(cut) : String(), S2.size() > cut ? S2.substr(cut) : String());
}

Integer TPropertyNamesVx::Add(const String& S) {
  if (FRoot && !FRoot->ComponentState().Contains(csLoading) && !CheckPropertyPath(S)) return -1;
  for (Integer i = 0; i < Count(); ++i) {
    const Integer r = CompareStrings(Strings(i), S);
    if (r == 0) return -1;
    if (r > 0) {
      Insert(i, S);
      return i;
    }
  }
  Insert(Count(), S);
  return Count() - 1;
}

void TPropertyNamesVx::SetRoot(TComponent* Value) {
  FRoot = Value;
  CheckPropertyNames();
}

void TPropertyNamesVx::CheckPropertyNames() {
  for (Integer i = Count() - 1; i >= 0; --i)
    if (!CheckPropertyPath(Strings(i))) Delete(i);
}

bool TPropertyNamesVx::CheckPropertyPath(const String& S) const {
  TComponent* current = FRoot;
  String path = S;
  String last;
  while (!path.empty()) {
    const auto dot = path.find('.');
    const String token = dot == String::npos ? path : path.substr(0, dot);
    const String rest = dot == String::npos ? String() : path.substr(dot + 1);
    if (SameText(token, "<P>")) return CheckObjectPropertyPath(current, rest);
    current = FindChildComponent(current, FRoot, token, true);
    if (!current) return false;
    last = token;
    path = rest;
  }
  throw Exception("Invalide property path: \"" + last + "\"");
}

bool TPropertyNamesVx::CheckObjectPropertyPath(TObject* Obj, const String& Path) const {
  TObject* current = Obj;
  String path = Path;
  while (current && !path.empty()) {
    const auto dot = path.find('.');
    const String token = dot == String::npos ? path : path.substr(0, dot);
    const String rest = dot == String::npos ? String() : path.substr(dot + 1);
    if (auto* collection = dynamic_cast<TCollection*>(current);
        collection && (SameText(token, "<ForAllItems>") || StartsText("<Item", token))) {
      if (SameText(token, "<ForAllItems>")) return true;
      const Integer index = StrToInt(token.substr(5, token.size() >= 6 ? token.size() - 6 : 0));
      if (index < 0 || index >= collection->Count()) return false;
      current = collection->Items(index);
      if (rest.empty()) return true;
      path = rest;
      continue;
    }
    PPropInfo prop = nullptr;
    if (TReadPropertyInterceptorClass cls = GetInterceptorForTarget(current->ClassType()))
      prop = GetPropInfo(cls.Class, token);
    if (!prop) prop = GetPropInfo(current, token);
    if (!prop) {
      TStringList defined;
      if (auto* persistent = dynamic_cast<TPersistent*>(current)) GetDefinePropertyList(persistent, &defined);
      bool found = false;
      for (Integer i = 0; i < defined.Count(); ++i) found = found || SameText(defined.Strings(i), token);
      if (!found || !rest.empty()) return false;
      return true;
    }
    if (rest.empty()) return true;
    PPropInfo own = GetPropInfo(current, token);
    if (!own || own->PropType->Kind != tkClass || !own->HasGetter()) return false;
    current = GetObjectProp(current, own);
    if (!current) return false;
    path = rest;
  }
  return false;
}

// ---------------------------------------------------------------------------
// TDefinePropertyFiler

namespace {
// A filer needs a stream; this one never touches it.
TStream* UnusedStream() {
  static TMemoryStream stream;
  return &stream;
}
}  // namespace

TDefinePropertyFiler::TDefinePropertyFiler() : TFiler(UnusedStream(), 16) {}

void TDefinePropertyFiler::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc&, bool) {
  if (fsl) fsl->Add(Name);
}

void TDefinePropertyFiler::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc&, bool) {
  if (fsl) fsl->Add(Name);
}

void TDefinePropertyFiler::GetDefinedObjectPropertyNames(TPersistent* AObject, TStrings* List) {
  fsl = List;
  TFilerAccess(AObject).DefineProperties(this);
  fsl = nullptr;
}

void GetDefinePropertyList(TPersistent* AObject, TStrings* List) {
  TDefinePropertyFiler filer;
  filer.GetDefinedObjectPropertyNames(AObject, List);
}

// ---------------------------------------------------------------------------
// TPropStorageVx

TPropStorageVx::TPropStorageVx(TComponent* AOwner)
    : TComponent(AOwner), FStoredProps(std::make_unique<TPropertyNamesVx>()) {
  FStoredProps->SetRoot(AOwner);
}

TPropStorageVx::~TPropStorageVx() {
  if (!ComponentState().Contains(csDesigning)) RestoreEvents();
  SetStorageManager(nullptr);
}

TPropStorageManagerVx* TPropStorageVx::Manager() const {
  return FStorageManager ? FStorageManager : DefaultPropStorageManager();
}

void TPropStorageVx::LoadProperties() {
  if (FBeforeLoadProps) FBeforeLoadProps(this);
  FSaved = false;
  if (TPropStorageManagerVx* m = Manager()) m->ReadProperties(this);
  if (FAfterLoadProps) FAfterLoadProps(this);
  FPropsLoaded = true;
}

void TPropStorageVx::SaveProperties() {
  if (FBeforeSaveProps) FBeforeSaveProps(this);
  if (TPropStorageManagerVx* m = Manager()) {
    m->WriteProperties(this);
    FSaved = true;
  }
  if (FAfterSaveProps) FAfterSaveProps(this);
  FPropsLoaded = false;
}

void TPropStorageVx::WritePropValues(TStream* Stream) {
  TPropWriterVx writer(Stream, 1024);
  writer.SetOnWriteOwnerProps([this](TPropWriterVx* W) { WriteCustomProps(W); });
  writer.WriteOwnerProperties(Owner(), FStoredProps.get());
}

void TPropStorageVx::ReadPropValues(TStream* Stream) {
  TPropReaderVx reader(Stream, 1024);
  reader.SetOnReadOwnerProp([this](TPropReaderVx* R, const String& Name, bool& Processed) {
    ReadProp(R, Name, Processed);
  });
  reader.SetStoredProps(FStoredProps.get());
  reader.ReadOwnerProperties(Owner());
}

void TPropStorageVx::WriteCustomProps(TPropWriterVx* Writer) {
  if (FOnWriteCustomProps) FOnWriteCustomProps(this, Writer);
}

void TPropStorageVx::ReadProp(TPropReaderVx* Reader, const String& PropName, bool& Processed) {
  if (FOnReadProp) FOnReadProp(this, Reader, PropName, Processed);
}

String TPropStorageVx::GetSection() const {
  if (!FSection.empty()) return FSection;
  if (ComponentState().Contains(csDesigning)) return String();
  return GetDefaultSection(Owner());
}

TCustomForm* TPropStorageVx::GetForm() const { return dynamic_cast<TCustomForm*>(Owner()); }

void TPropStorageVx::SetStorageManager(TPropStorageManagerVx* Value) {
  if (Value == FStorageManager) return;
  if (FStorageManager) FStorageManager->RemoveFreeNotification(this);
  FStorageManager = Value;
  if (FStorageManager) FStorageManager->FreeNotification(this);
}

void TPropStorageVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FStorageManager) FStorageManager = nullptr;
}

void TPropStorageVx::Loaded() {
  const bool wasLoading = ComponentState().Contains(csLoading);
  TComponent::Loaded();
  if (wasLoading && !ComponentState().Contains(csDesigning)) SetEvents();
}

void TPropStorageVx::SetEvents() {
  TCustomForm* form = GetForm();
  if (!form || FEventsSet) return;
  FSaveFormShow = form->OnShow();
  form->SetOnShow([this](TObject* Sender) { FormShow(Sender); });
  FSaveFormCloseQuery = form->OnCloseQuery();
  form->SetOnCloseQuery([this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); });
  FSaveFormDestroy = form->OnDestroy();
  form->SetOnDestroy([this](TObject* Sender) { FormDestroy(Sender); });
  FEventsSet = true;
}

void TPropStorageVx::RestoreEvents() {
  // Only hooks that were installed are taken back: a storage component made
  // by code leaves the form's own handlers alone.
  TCustomForm* form = GetForm();
  if (!form || !FEventsSet) return;
  form->SetOnShow(FSaveFormShow);
  form->SetOnCloseQuery(FSaveFormCloseQuery);
  form->SetOnDestroy(FSaveFormDestroy);
  FEventsSet = false;
}

void TPropStorageVx::FormShow(TObject* Sender) {
  if (FActive) {
    try {
      LoadProperties();
    } catch (...) {
      if (IsRaiseReadErrorVx) Application()->HandleException(this);
    }
  }
  if (FSaveFormShow) FSaveFormShow(Sender);
}

void TPropStorageVx::FormCloseQuery(TObject* Sender, bool& CanClose) {
  if (FSaveFormCloseQuery) FSaveFormCloseQuery(Sender, CanClose);
  TCustomForm* form = GetForm();
  if (CanClose && FActive && form && form->HandleAllocated() && FPropsLoaded) {
    try {
      SaveProperties();
    } catch (...) {
      Application()->HandleException(this);
    }
  }
}

void TPropStorageVx::FormDestroy(TObject* Sender) {
  if (FActive && !FSaved && FPropsLoaded) {
    try {
      SaveProperties();
    } catch (...) {
      Application()->HandleException(this);
    }
  }
  if (FSaveFormDestroy) FSaveFormDestroy(Sender);
}

String GetDefaultSection(TComponent* Component) {
  if (!Component) return String();
  if (dynamic_cast<TCustomForm*>(Component)) return Component->ClassName();
  if (auto* control = dynamic_cast<TControl*>(Component)) {
    if (TCustomForm* form = GetParentForm(control, true)) return form->ClassName() + control->Name();
    if (control->Parent()) return control->Parent()->Name() + control->Name();
    return control->Name();
  }
  if (TComponent* owner = Component->Owner(); owner && dynamic_cast<TForm*>(owner))
    return Format("%s.%s", {owner->ClassName(), Component->Name()});
  return Component->Name();
}

}  // namespace vx
