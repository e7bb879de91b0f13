#pragma once
// The registry of classes that can be made by name (what component streaming
// looks up for "object Button1: TButton"), and the identifier maps of integer
// types (colour and cursor names) that streaming and inspectors use to write
// and read such integers as names. Both registries are safe to use from
// several threads.

#include <functional>
#include <initializer_list>
#include <span>

#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Object.h"

namespace vx {

struct TTypeInfo;

// Registers AClass and its ancestors up to TPersistent under their class
// names. Registering a class again does nothing; a class named like another
// registered class (letter case ignored) raises EFilerError "A class named %s
// already exists" and registers nothing. A null class raises
// EArgumentNilException.
void RegisterClass(TClass AClass);
// Registers every class, or none when one of them cannot be registered.
void RegisterClasses(std::initializer_list<TClass> AClasses);
// Registers AClass (as RegisterClass) and makes Alias find it too. An alias
// that names another class or alias raises EFilerError "A class named %s
// already exists".
void RegisterClassAlias(TClass AClass, const String& Alias);
// Takes the class and the aliases that find it out of the registry; its
// ancestors stay. A class that is not registered is ignored.
void UnRegisterClass(TClass AClass);
void UnRegisterClasses(std::initializer_list<TClass> AClasses);
// The registered class (or alias) of the name, letter case ignored: GetClass
// gives null when there is none, FindClass raises EClassNotFound "Class %s not
// found".
TClass GetClass(const String& AClassName);
TClass FindClass(const String& ClassName);

// An entry of an identifier map: an integer and its name.
struct TIdentMapEntry {
  Integer Value;
  const char* Name;
};
using TIdentToInt = std::function<bool(const String& Ident, Integer& Int)>;
using TIntToIdent = std::function<bool(Integer Int, String& Ident)>;

// Looks Ident up in Map (letter case ignored) / Int in Map (the first entry
// of the value); true and the result when found, false and no change otherwise.
bool IdentToInt(const String& Ident, Integer& Int, std::span<const TIdentMapEntry> Map);
bool IntToIdent(Integer Int, String& Ident, std::span<const TIdentMapEntry> Map);

// Registers the name conversions of an integer type (its type information,
// TypeInfoTColor() for instance). The latest registration for a type wins.
void RegisterIntegerConsts(const TTypeInfo* AIntegerType, TIdentToInt AIdentToInt, TIntToIdent AIntToIdent);
// Takes the latest registration of the type out.
void UnregisterIntegerConsts(const TTypeInfo* AIntegerType);
// The conversions registered for the type; empty functions when there are none.
TIdentToInt FindIdentToInt(const TTypeInfo* AIntegerType);
TIntToIdent FindIntToIdent(const TTypeInfo* AIntegerType);

// The colour names ("clRed", "clBtnFace"), registered for TColor. A value
// named twice (clSilver and clLtGray) gives the first name of the map.
bool ColorToIdent(Integer Color, String& Ident);
bool IdentToColor(const String& Ident, Integer& Color);
// The name, or "$" and eight hex digits.
String ColorToString(TColor Color);
// A name or a number ("$FF", "255"); EConvertError for anything else.
TColor StringToColor(const String& S);
// Calls Proc with every colour name in map order.
void GetColorValues(const std::function<void(const String&)>& Proc);
std::span<const TIdentMapEntry> ColorIdentMap();

// The cursor names ("crDefault", "crHourGlass"), registered for TCursor.
bool CursorToIdent(Integer Cursor, String& Ident);
bool IdentToCursor(const String& Ident, Integer& Cursor);
// The name, or the decimal number.
String CursorToString(TCursor Cursor);
// A name or a number; EConvertError for anything else.
TCursor StringToCursor(const String& S);
void GetCursorValues(const std::function<void(const String&)>& Proc);
std::span<const TIdentMapEntry> CursorIdentMap();

}  // namespace vx
