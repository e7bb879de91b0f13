/*
 * Keeps the library's texts as published string properties and replaces them when another language
 * becomes active. The texts start from built-in defaults; the manager then streams a component
 * resource, embedded or from a .dfm file, into each registered object. Languages have to be listed
 * before one can be activated, because activation accepts listed abbreviations. It reloads the
 * registered objects, calls the change consumers and sends a message to the screen's forms. The
 * texts and the manager are single objects made on demand, and the manager holds bare pointers to
 * components it does not own.
 */
#include "foundation/VexorLangConsts.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/DynVarsVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Locale.h"

namespace vx {

VX_IMPLEMENT_CLASS(TVexorLanguageConsts)
VX_IMPLEMENT_CLASS(TResObjectVx)
VX_IMPLEMENT_CLASS(TLanguageResourceManagerVx)

VX_PUBLISHED(TVexorLanguageConsts) {
// The constructor expands the same list, so a text added there gets both its property and its
// default. The property name is what a language resource uses to address the text.
#define VX_LANG_CONST_PUBLISH(Name, Text) \
  Prop(#Name, &TVexorLanguageConsts::Name, &TVexorLanguageConsts::Set##Name);
  VX_LANGUAGE_CONSTS(VX_LANG_CONST_PUBLISH)
#undef VX_LANG_CONST_PUBLISH
}

String LanguageResourcesFolder = "Res";

namespace {

// The locales the library knows languages of, the default sub-language of
// each primary language first: LCID, three-letter abbreviation, native name.
struct TLocaleEntry {
  LCID Locale;
  const char* Abbr;
  const char* NativeName;
};
// GetPriLangAbbrByLCID returns the first row whose primary language matches, so moving rows
// changes its answer: for 0x1007 the primary part is 0x07, and DEU wins because it stands before
// DES and DEA. The abbreviations must stay upper case, since CheckLangExtIsCorrect compares them
// exactly with upper-cased file names.
const TLocaleEntry LocaleTable[] = {
    {0x0401, "ARA", "\u0627\u0644\u0639\u0631\u0628\u064a\u0629"},
    {0x0402, "BGR", "\u0431\u044a\u043b\u0433\u0430\u0440\u0441\u043a\u0438"},
    {0x0804, "CHS", "\u4e2d\u6587(\u7b80\u4f53)"},
    {0x0404, "CHT", "\u4e2d\u6587(\u7e41\u9ad4)"},
    {0x0405, "CSY", "\u010de\u0161tina"},
    {0x0406, "DAN", "dansk"},
    {0x0407, "DEU", "Deutsch"},
    {0x0807, "DES", "Deutsch"},
    {0x0C07, "DEA", "Deutsch"},
    {0x0408, "ELL", "\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac"},
    {0x0409, "ENU", "English"},
    {0x0809, "ENG", "English"},
    {0x040A, "ESP", "Espa\u00f1ol"},
    {0x0C0A, "ESN", "Espa\u00f1ol"},
    {0x0429, "FAR", "\u0641\u0627\u0631\u0633\u0649"},
    {0x040B, "FIN", "suomi"},
    {0x040C, "FRA", "fran\u00e7ais"},
    {0x080C, "FRB", "fran\u00e7ais"},
    {0x040D, "HEB", "\u05e2\u05d1\u05e8\u05d9\u05ea"},
    {0x040E, "HUN", "magyar"},
    {0x0410, "ITA", "italiano"},
    {0x0411, "JPN", "\u65e5\u672c\u8a9e"},
    {0x0412, "KOR", "\ud55c\uad6d\uc5b4"},
    {0x0413, "NLD", "Nederlands"},
    {0x0414, "NOR", "norsk"},
    {0x0415, "PLK", "polski"},
    {0x0416, "PTB", "Portugu\u00eas"},
    {0x0816, "PTG", "portugu\u00eas"},
    {0x0419, "RUS", "\u0440\u0443\u0441\u0441\u043a\u0438\u0439"},
    {0x041B, "SKY", "sloven\u010dina"},
    {0x041D, "SVE", "svenska"},
    {0x041F, "TRK", "T\u00fcrk\u00e7e"},
    {0x0422, "UKR", "\u0443\u043a\u0440\u0430\u0457\u043d\u0441\u044c\u043a\u0430"},
};

const TLocaleEntry* FindLocale(LCID Locale) {
  for (const auto& e : LocaleTable)
    if (e.Locale == Locale) return &e;
  return nullptr;
}

// The prefix of the embedded resource names, remembered from the last listing.
String EmbeddedPrefix;

// Reads a component from a stream in either form: text is first converted to binary in memory,
// binary is read directly, and an unrecognized format raises.
void ReadLanguageStream(TComponent* Component, TStream* Stream) {
  switch (TestStreamFormat(Stream)) {
    case sofUnknown:
      throw Exception("Invalid stream format.");
    case sofText:
    case sofUTF8Text: {
      TMemoryStream binary;
      ObjectTextToBinary(Stream, &binary);
      // The conversion leaves the position at the end of what it wrote, so reading has to start
      // again from 0.
      binary.SetPosition(0);
      ReadComponent(binary, Component);
      break;
    }
    default:
      ReadComponent(*Stream, Component);
  }
}

// The folder the executable is in, with a trailing separator.
String ExecutableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable link to the executable, the current directory takes its place.
  if (ec) return std::filesystem::current_path(ec).string() + "/";
  return exe.parent_path().string() + "/";
}

String WithSeparator(const String& Folder) {
  if (Folder.empty() || Folder.back() == '/' || Folder.back() == '\\') return Folder;
  return Folder + "/";
}

}  // namespace

// ---------------------------------------------------------------------------
// TVexorLanguageConsts

TVexorLanguageConsts::TVexorLanguageConsts(TComponent* AOwner) : TComponent(AOwner) {
// The defaults go in before the resource is read, so a text the resource does not mention keeps
// its built-in value, and a module without the resource keeps them all.
#define VX_LANG_CONST_INIT(Name, Text) F##Name = Text;
  VX_LANGUAGE_CONSTS(VX_LANG_CONST_INIT)
#undef VX_LANG_CONST_INIT
  HINSTANCE module = FindResourceHInstance(FindClassHInstance(ClassType()));
  if (FindResource(module, "TVEXORLANGUAGECONSTS", RT_RCDATA)) {
    TResourceStream stream(module, "TVEXORLANGUAGECONSTS", RT_RCDATA);
    ReadLanguageStream(this, &stream);
  }
}

namespace {
std::unique_ptr<TVexorLanguageConsts> GLanguageConsts;
// Declared after the texts it points to, so it is destroyed before them and never outlives a
// registered GLanguageConsts.
std::unique_ptr<TLanguageResourceManagerVx> GLanguageManager;

// Dynamic variables raise their duplicate-name error in the active language.
// Declared after the texts so that it lets go of them first at exit.
struct TLangConstsUnit {
  TLangConstsUnit() {
    // The texts are fetched when the lambda runs, so installing it during static initialization
    // creates neither the texts nor the manager.
    SetDuplicateVarNameTextProcVx([] { return VexorLanguageConsts()->DuplicateVarNameVx(); });
  }
  ~TLangConstsUnit() { SetDuplicateVarNameTextProcVx(nullptr); }
  TLangConstsUnit(const TLangConstsUnit&) = delete;
  TLangConstsUnit& operator=(const TLangConstsUnit&) = delete;
} GLangConstsUnit;
}  // namespace

TVexorLanguageConsts* VexorLanguageConsts() {
  if (!GLanguageConsts) {
    GLanguageConsts = std::make_unique<TVexorLanguageConsts>(nullptr);
    // GLanguageConsts is already set here, so a nested call during registration gets the existing
    // object instead of making a second one. Registration also loads the active language at once
    // if one other than ENU was chosen before the texts were first needed.
    LanguageResourceManagerVx()->AddLocalizableObject(GLanguageConsts.get(), GLanguageConsts->ClassName(),
                                                      "VexorLangConsts", "ENU");
  }
  return GLanguageConsts.get();
}

TLanguageResourceManagerVx* LanguageResourceManagerVx() {
  if (!GLanguageManager) GLanguageManager = std::make_unique<TLanguageResourceManagerVx>();
  return GLanguageManager.get();
}

// ---------------------------------------------------------------------------
// TLanguageResourceManagerVx

TLanguageResourceManagerVx::TLanguageResourceManagerVx()
    : FLanguageList(std::make_unique<TStringList>()),
      FLocObjects(std::make_unique<TObjectListVx>()),
      FChangeNotifyConsumers(std::make_unique<TObjectListVx>()) {}

TLanguageResourceManagerVx::~TLanguageResourceManagerVx() {
  // Frees the records only; the components they refer to belong to others.
  for (Integer i = 0; i < FLocObjects->Count(); ++i) delete FLocObjects->Items(i);
}

String TLanguageResourceManagerVx::ResourceFolderPath() {
  // Computed once and then kept: changing LanguageResourcesFolder after the first call has no
  // effect on this manager. With the executable in /opt/app the default is /opt/app/Res.
  if (FResourceFolderPath.empty()) FResourceFolderPath = ExecutableFolder() + LanguageResourcesFolder;
  return FResourceFolderPath;
}

// Rebuilds the list from scratch and leaves the active language alone. BaseFileName follows the
// placement: a resource name stem such as TVexorLanguageConsts when embedded, a file name stem
// such as VexorLangConsts when external.
void TLanguageResourceManagerVx::LoadListOfAvailableLanguages(const String& BaseFileName) {
  FLanguageList->Clear();
  if (FResourcePlacement == lrpEmbeddedVx)
    LoadEmbeddedLanguages(BaseFileName);
  else
    LoadExternalLanguages(BaseFileName);
}

void TLanguageResourceManagerVx::LoadExternalLanguages(const String& BaseFileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(fs::path(ResourceFolderPath()), ec);
  // A folder that is missing or cannot be opened leaves the list empty and raises nothing.
  if (ec) return;
  std::vector<String> names;
  for (const auto& entry : it) {
    if (entry.is_directory(ec)) continue;
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting makes the language list come out the same on each run.
  std::sort(names.begin(), names.end());
  const String base = UpperCase(BaseFileName) + ".";
  for (const String& name : names) {
    // base.???.dfm, letter case ignored as a Windows file mask does.
    const String upper = UpperCase(name);
    // The 7 is three letters plus ".DFM". For base VexorLangConsts the prefix with its dot has 16
    // characters, so VexorLangConsts.deu.dfm, 23 long, passes and yields DEU.
    if (upper.size() != base.size() + 7 || upper.compare(0, base.size(), base) != 0 ||
        upper.compare(upper.size() - 4, 4, ".DFM") != 0)
      continue;
    const String ext = upper.substr(base.size(), 3);
    // Names that differ only in letter case give the same abbreviation, which is added once;
    // letters not in LocaleTable are ignored.
    if (CheckLangExtIsCorrect(ext) && FLanguageList->IndexOf(ext) < 0) FLanguageList->Add(ext);
  }
}

void TLanguageResourceManagerVx::LoadEmbeddedLanguages(const String& BaseFileName) {
  EmbeddedPrefix = UpperCase(BaseFileName) + "_";
  EnumResourceNames(HInstance(), RT_RCDATA,
                    [this](HMODULE, const TResourceId&, const TResourceId& Name, NativeInt) {
                      const String name = Name.ToString();
                      // With the prefix TVEXORLANGUAGECONSTS_ of 21 characters, the 24-character
                      // name TVEXORLANGUAGECONSTS_DEU adds DEU.
                      if (name.size() == EmbeddedPrefix.size() + 3 && name.find(EmbeddedPrefix) != String::npos)
                        FLanguageList->Add(name.substr(EmbeddedPrefix.size(), 3));
                      // Returning true keeps the enumeration going to the next resource.
                      return true;
                    });
}

// The list must be loaded first, or a new value raises. Listing ignores letter case, while the
// test for an unchanged value does not: going from "DEU" to "deu" is accepted and reloads
// everything.
void TLanguageResourceManagerVx::SetActiveLanguageAbbr(const String& Value) {
  if (Value == FActiveLanguageAbbr) return;
  bool listed = false;
  for (Integer i = 0; i < FLanguageList->Count(); ++i)
    if (SameText(FLanguageList->Strings(i), Value)) listed = true;
  if (!listed) throw Exception("Language \"" + Value + "\" is not supported");
  // Stored before the reload, because the resource and file names are built from it.
  FActiveLanguageAbbr = Value;
  ActiveLanguageChanged();
}

// Objects are reloaded before anyone is notified, so consumers already find the new texts. A
// missing resource does not stop the loop: its name is collected in FLastMissingResource, which
// starts empty on each change, and the object keeps the texts it had.
void TLanguageResourceManagerVx::ActiveLanguageChanged() {
  FLastMissingResource.clear();
  if (!FActiveLanguageAbbr.empty())
    for (Integer i = 0; i < FLocObjects->Count(); ++i)
      ReadObjectResource(static_cast<TResObjectVx*>(FLocObjects->Items(i)));
  NotifyAllConsumersChange();
}

// For the library's texts and DEU, the embedded name is TVexorLanguageConsts_DEU, built from the
// class name, and the external file is VexorLangConsts.DEU.dfm, built from ExtResourceFileName.
void TLanguageResourceManagerVx::ReadObjectResource(TResObjectVx* ResObject) {
  if (FResourcePlacement == lrpEmbeddedVx)
    ReadComponentEmbeddedResource(ResObject->RefResObject);
  else
    ReadComponentExternalResource(ResObject->RefResObject, ResObject->ExtResourceFileName);
}

void TLanguageResourceManagerVx::ReadComponentEmbeddedResource(TComponent* Component) {
  ReadComponentResource(Component, Component->ClassName() + "_" + FActiveLanguageAbbr);
}

bool TLanguageResourceManagerVx::ReadComponentResource(TComponent* Component, const String& ResourceName) {
  HINSTANCE module = FindResourceHInstance(FindClassHInstance(Component->ClassType()));
  if (!FindResource(module, ResourceName, RT_RCDATA)) {
    FLastMissingResource += (FLastMissingResource.empty() ? "" : ", ") + ResourceName;
    return false;
  }
  TResourceStream stream(module, ResourceName, RT_RCDATA);
  ReadLanguageStream(Component, &stream);
  // A component that implements the interface hears about its own reload here, before the
  // registered consumers are called.
  if (auto* consumer = dynamic_cast<ILanguageResourceLoadNotificationConsumer*>(Component))
    consumer->ResourceLanguageChanged();
  return true;
}

String TLanguageResourceManagerVx::ExternalFileName(const String& ResourceName) {
  // File systems here tell letter case apart: the files carry the upper-case
  // abbreviation, whatever case the application chose.
  return WithSeparator(ResourceFolderPath()) + ResourceName + "." + UpperCase(FActiveLanguageAbbr) + ".dfm";
}

bool TLanguageResourceManagerVx::ReadComponentExternalResource(TComponent* Component, const String& ResourceName) {
  // ActiveLanguageChanged and AddLocalizableObject check this beforehand; a direct call without an
  // active language raises, as no file name could be built.
  if (FActiveLanguageAbbr.empty()) throw Exception("ActiveLanguage is not defined");
  const String fileName = ExternalFileName(ResourceName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(std::filesystem::path(fileName), ec)) {
    FLastMissingResource += (FLastMissingResource.empty() ? "" : ", ") + fileName;
    return false;
  }
  TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
  ReadComponentFromStream(Component, &stream);
  return true;
}

void TLanguageResourceManagerVx::ReadComponentFromStream(TComponent* Component, TStream* Stream) {
  ReadLanguageStream(Component, Stream);
}

// Component is kept as a bare pointer, so it must be taken out with DeleteLocalizableObject before
// it is freed while the manager lives. An object registered late catches up at once, unless the
// active language is the one its texts already have.
void TLanguageResourceManagerVx::AddLocalizableObject(TComponent* Component, const String& ResourceName,
                                                      const String& ExtResourceFileName,
                                                      const String& DefaultResourceLanguage) {
  auto* res = new TResObjectVx;
  res->RefResObject = Component;
  res->ResourceName = ResourceName;
  res->ExtResourceFileName = ExtResourceFileName;
  res->DefaultResourceLanguage = DefaultResourceLanguage;
  FLocObjects->Add(res);
  if (!FActiveLanguageAbbr.empty() && FActiveLanguageAbbr != DefaultResourceLanguage) ReadObjectResource(res);
}

void TLanguageResourceManagerVx::DeleteLocalizableObject(TComponent* Component) {
  // Runs backwards because Delete shifts the later records down; all records of the component go,
  // even if it was registered more than once.
  for (Integer i = FLocObjects->Count() - 1; i >= 0; --i) {
    auto* res = static_cast<TResObjectVx*>(FLocObjects->Items(i));
    if (res->RefResObject == Component) {
      FLocObjects->Delete(i);
      delete res;
    }
  }
}

void TLanguageResourceManagerVx::AddChangeNotifyConsumer(TComponent* Component,
                                                         const String& DefaultResourceLanguage) {
  FChangeNotifyConsumers->Add(Component);
  // A consumer that joins after a switch is called immediately, since it missed that notification.
  if (!FActiveLanguageAbbr.empty() && FActiveLanguageAbbr != DefaultResourceLanguage)
    NotifyConsumerChange(Component);
}

void TLanguageResourceManagerVx::DeleteChangeNotifyConsumer(TComponent* Component) {
  FChangeNotifyConsumers->Remove(Component);
}

void TLanguageResourceManagerVx::NotifyConsumerChange(TComponent* Component) {
  if (auto* consumer = dynamic_cast<ILanguageResourceLoadNotificationConsumer*>(Component))
    consumer->ResourceLanguageChanged();
}

void TLanguageResourceManagerVx::NotifyAllConsumersChange() {
  for (Integer i = 0; i < FChangeNotifyConsumers->Count(); ++i)
    NotifyConsumerChange(static_cast<TComponent*>(FChangeNotifyConsumers->Items(i)));
  // Sent after the consumers have updated, so that controls handling the message see the finished
  // state.
  BroadcastPerformMessage(WM_WININICHANGE, 0, 0);
}

// Tries the exact locale, then its primary language, then ENU, and returns an empty string if none
// is listed. For 0x0C07 with only DEU and ENU listed, DEA fails and DEU is returned. Nothing is
// activated; that is left to the caller.
String TLanguageResourceManagerVx::AutoselectLanguage(LCID Locale) {
  auto listed = [this](const String& Abbr) {
    if (Abbr.empty()) return false;
    for (Integer i = 0; i < FLanguageList->Count(); ++i)
      if (SameText(FLanguageList->Strings(i), Abbr)) return true;
    return false;
  };
  String abbr = GetLangAbbrByLCID(Locale);
  if (listed(abbr)) return abbr;
  abbr = GetPriLangAbbrByLCID(Locale);
  if (listed(abbr)) return abbr;
  if (FLanguageList->Count() > 0 && listed("ENU")) return "ENU";
  return String();
}

String TLanguageResourceManagerVx::AutoselectLanguage() {
  String result = AutoselectLanguage(GetThreadLocale());
  if (FOnAutoselectLanguage) FOnAutoselectLanguage(this, result);
  return result;
}

// Letter case counts here, unlike in SetActiveLanguageAbbr, so "deu" gives -1 in a list holding
// "DEU".
Integer TLanguageResourceManagerVx::IndexOfLanguage(const String& LangID) const {
  for (Integer i = 0; i < FLanguageList->Count(); ++i)
    if (FLanguageList->Strings(i) == LangID) return i;
  return -1;
}

String TLanguageResourceManagerVx::GetNativeLanguageName(const String& LanguageAbbr) const {
  for (const auto& e : LocaleTable)
    if (LanguageAbbr == e.Abbr) return e.NativeName;
  return String();
}

// Knows just the locales in LocaleTable and returns an empty string for others, whereas
// GetLangAbbrByLCID goes on to ask the system.
String TLanguageResourceManagerVx::GetSuffixForLocale(LCID Locale) const {
  const TLocaleEntry* e = FindLocale(Locale);
  return e ? String(e->Abbr) : String();
}

bool TLanguageResourceManagerVx::CheckLangExtIsCorrect(const String& Ext) const {
  for (const auto& e : LocaleTable)
    if (Ext == e.Abbr) return true;
  return false;
}

TResObjectVx* TLanguageResourceManagerVx::GetResObject(Integer Index) const {
  return static_cast<TResObjectVx*>(FLocObjects->Items(Index));
}

Integer TLanguageResourceManagerVx::GetResObjectCount() const { return FLocObjects->Count(); }

// ---------------------------------------------------------------------------
// Free routines

void BroadcastPerformMessage(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TScreen* screen = Screen();
  for (Integer i = 0; i < screen->CustomFormCount(); ++i) {
    TCustomForm* form = screen->CustomForms(i);
    form->Perform(Msg, WParam, LParam);
    for (Integer j = 0; j < form->ComponentCount(); ++j)
      if (auto* control = dynamic_cast<TControl*>(form->Components(j))) control->Perform(Msg, WParam, LParam);
  }
}

String GetLocaleDataW(LCID Locale, LCTYPE LCType) {
  char buffer[1024];
  const Integer n = GetLocaleInfo(Locale, LCType, buffer, sizeof(buffer));
  // GetLocaleInfo returns 0 on failure, in which case the buffer was not filled and must not be
  // read.
  return n > 0 ? String(buffer) : String();
}

String GetLangAbbrByLCID(LCID Locale) {
  const TLocaleEntry* e = FindLocale(Locale);
  return e ? String(e->Abbr) : GetLocaleDataW(Locale, LOCALE_SABBREVLANGNAME);
}

String GetPriLangAbbrByLCID(LCID Locale) {
  // The primary language stands for its default sub-language.
  const WORD primary = Locale & 0x3FF;
  for (const auto& e : LocaleTable)
    if (PRIMARYLANGID(LANGIDFROMLCID(e.Locale)) == primary) return e.Abbr;
  return String();
}

}  // namespace vx
