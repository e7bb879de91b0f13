#pragma once
// Resources: named blocks of bytes (bitmaps, cursors, component streams)
// kept in modules and found by type and name, with the Windows resource
// interface the library calls (FindResource, LoadResource, LockResource,
// SizeofResource, EnumResourceNames).
//
// The library's own module, HInstance(), holds the files under resources/
// of the source tree, compiled in by the build (see resources/README.md).
// An application or a test makes further modules (TResourceModule), fills
// them at run time and passes them as the module handle.
//
// Types and names are strings or integer ids (MAKEINTRESOURCE), as in
// Windows; "#123" stands for the id 123. Names are compared without regard
// to ASCII case and reported upper-cased, as the resource compiler stores
// them. Data is byte for byte the file or block that was added (a bitmap
// resource keeps its file header, unlike a Windows RT_BITMAP resource).

#include <cstdint>
#include <functional>

#include "platform/rtl/Types.h"

namespace vx {

class TMetaClass;
class TResourceModule;
struct TResourceEntry;

// A module handle is the module itself; null means "the application":
// FindResource searches the main module, the registered modules and then
// the library's.
using HMODULE = TResourceModule*;
using HINSTANCE = HMODULE;
using HRSRC = const TResourceEntry*;
using HGLOBAL = void*;

// A resource type or name: a string or an integer id. It refers to the
// caller's text, which must live for the call (as a Windows LPCTSTR does).
// As in Windows, a pointer below 0x10000 (what MAKEINTRESOURCE gives) is an
// id, and so is a text "#123".
class TResourceId {
 public:
  TResourceId(const char* AName) {
    const auto v = reinterpret_cast<std::uintptr_t>(AName);
    if (AName && (v >> 16) == 0) {
      FIsId = true;
      FId = static_cast<Word>(v);
    } else {
      FName = AName;
    }
  }
  TResourceId(const String& AName) : FName(AName.c_str()) {}
  static constexpr TResourceId FromId(Word AId) {
    TResourceId r;
    r.FId = AId;
    r.FIsId = true;
    return r;
  }

  // True for an integer id, also one written "#123".
  bool IsId() const;
  Word Id() const;
  // The text; null for an id given as a number.
  const char* Name() const { return FName; }
  // The text, or "#<id>" for an id.
  String ToString() const;

 private:
  constexpr TResourceId() = default;
  const char* FName = nullptr;
  Word FId = 0;
  bool FIsId = false;
};

// Integer resource names in a pointer, as in Windows. platform/win/WinTypes.h
// declares the same pair (plain functions, for window-class and cursor
// names); these are templates so that both can be in scope at once, and the
// two agree.
template <typename = void>
inline const char* MAKEINTRESOURCE(Word Id) {
  return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(Id));
}
template <typename = void>
inline bool IS_INTRESOURCE(const char* P) {
  return (reinterpret_cast<std::uintptr_t>(P) >> 16) == 0;
}
inline bool IS_INTRESOURCE(const TResourceId& R) { return R.IsId(); }

// The predefined resource types.
inline constexpr TResourceId RT_CURSOR = TResourceId::FromId(1);
inline constexpr TResourceId RT_BITMAP = TResourceId::FromId(2);
inline constexpr TResourceId RT_ICON = TResourceId::FromId(3);
inline constexpr TResourceId RT_MENU = TResourceId::FromId(4);
inline constexpr TResourceId RT_DIALOG = TResourceId::FromId(5);
inline constexpr TResourceId RT_STRING = TResourceId::FromId(6);
inline constexpr TResourceId RT_FONTDIR = TResourceId::FromId(7);
inline constexpr TResourceId RT_FONT = TResourceId::FromId(8);
inline constexpr TResourceId RT_ACCELERATOR = TResourceId::FromId(9);
inline constexpr TResourceId RT_RCDATA = TResourceId::FromId(10);
inline constexpr TResourceId RT_MESSAGETABLE = TResourceId::FromId(11);
inline constexpr TResourceId RT_GROUP_CURSOR = TResourceId::FromId(12);
inline constexpr TResourceId RT_GROUP_ICON = TResourceId::FromId(14);
inline constexpr TResourceId RT_VERSION = TResourceId::FromId(16);
inline constexpr TResourceId RT_ANICURSOR = TResourceId::FromId(21);
inline constexpr TResourceId RT_ANIICON = TResourceId::FromId(22);
inline constexpr TResourceId RT_HTML = TResourceId::FromId(23);
inline constexpr TResourceId RT_MANIFEST = TResourceId::FromId(24);

// The type a resource-script keyword stands for ("RCDATA" -> RT_RCDATA,
// "BITMAP", "CURSOR", "ICON", "GROUP_CURSOR", "GROUP_ICON", "STRING", ...;
// case ignored); any other text is a string type of that name. This is how
// the folders under resources/ become types.
TResourceId ResourceTypeFromKeyword(const char* Keyword);

// A module of resources. It is a valid module handle from construction to
// destruction; handles found in it (HRSRC, locked data) are valid as long
// as the module lives, even when the resource is replaced or removed.
// Thread-safe.
class TResourceModule {
 public:
  explicit TResourceModule(const String& AName = String());
  ~TResourceModule();
  TResourceModule(const TResourceModule&) = delete;
  TResourceModule& operator=(const TResourceModule&) = delete;

  // A name for messages and debugging.
  const String& Name() const { return FName; }

  // Adds a copy of the data; an existing resource of the same type and name
  // is replaced. An empty name or type raises EArgumentException.
  void AddResource(const TResourceId& Type, const TResourceId& Name, const void* Data,
                   std::size_t Size);
  void AddResource(const TResourceId& Type, const TResourceId& Name, const TBytes& Data);
  // As AddResource, but refers to Data, which lives as long as the module
  // (compiled-in data).
  void AddStaticResource(const TResourceId& Type, const TResourceId& Name, const void* Data,
                         std::size_t Size);
  // False when there was no such resource.
  bool RemoveResource(const TResourceId& Type, const TResourceId& Name);
  std::size_t ResourceCount() const;

 private:
  friend struct TResourceModuleAccess;
  struct TImpl;
  String FName;
  TImpl* FImpl;
};

// The library's own module.
HINSTANCE HInstance();
// The application's module: empty until the application adds resources.
HINSTANCE MainInstance();

// Adds Module to the modules that a null module handle searches, after the
// main module and the modules registered before it and before the
// library's. Unregistering (also done by the module's destructor) removes it.
void RegisterResourceModule(HINSTANCE Module);
void UnregisterResourceModule(HINSTANCE Module);

// The module that supplies the resources of Instance: the one set with
// SetResourceHInstance (a language module, say), else Instance itself.
HINSTANCE FindResourceHInstance(HINSTANCE Instance);
// ResInstance null removes the redirection.
void SetResourceHInstance(HINSTANCE Instance, HINSTANCE ResInstance);
// The module of the library's classes: HInstance().
HINSTANCE FindClassHInstance(const TMetaClass* AClass = nullptr);

// Null when the resource is not there or Module is no live module.
HRSRC FindResource(HMODULE Module, const TResourceId& Name, const TResourceId& Type);
// The module that a null handle would find the resource in, or null.
HMODULE FindResourceModule(const TResourceId& Name, const TResourceId& Type);
// The data of the resource (never null for a resource, also an empty one);
// null for a null resource or one that is not Module's.
HGLOBAL LoadResource(HMODULE Module, HRSRC ResInfo);
const void* LockResource(HGLOBAL ResData);
Cardinal SizeofResource(HMODULE Module, HRSRC ResInfo);
// Resources need no freeing; false, as on current Windows.
bool FreeResource(HGLOBAL ResData);

// Callbacks return false to stop. The ids refer to texts that live for the call.
using ENUMRESTYPEPROC = std::function<bool(HMODULE Module, const TResourceId& Type, NativeInt Param)>;
using ENUMRESNAMEPROC = std::function<bool(HMODULE Module, const TResourceId& Type,
                                           const TResourceId& Name, NativeInt Param)>;
// Types and names in the resource compiler's order: strings alphabetically,
// then ids ascending. A null module enumerates the library's. True when
// there was something to enumerate and no callback stopped.
bool EnumResourceTypes(HMODULE Module, const ENUMRESTYPEPROC& EnumFunc, NativeInt Param = 0);
bool EnumResourceNames(HMODULE Module, const TResourceId& Type, const ENUMRESNAMEPROC& EnumFunc,
                       NativeInt Param = 0);

// One compiled-in resource: the build's generated sources define one such
// object per file under resources/, which adds the file to HInstance().
class TCompiledResource {
 public:
  TCompiledResource(const char* TypeKeyword, const char* Name, const void* Data, std::size_t Size);
};

}  // namespace vx
