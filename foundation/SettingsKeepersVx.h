#pragma once
// Settings keepers: a small tree of named settings (strings, integers and
// nested keepers) with a JSON form. Grids write their layouts into a keeper
// and read them back; the JSON text is what an application stores.
//
// JSON form: a keeper is an object, each pair a member; every leaf is
// written as a JSON string (integers as their decimal text). Members come in
// the keeper's internal order, which carries no meaning. Reading takes
// objects, strings and numbers (as their text); true, false, null and arrays
// raise EInvalidCast. Invalid JSON text reads nothing and raises nothing.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/Object.h"

namespace vx {

class TSettingsKeeperVx;

// A string value of a keeper.
class TStringObject : public TObject {
  VX_CLASS(TStringObject, TObject)
 public:
  explicit TStringObject(const String& Value) : FValue(Value) {}
  const String& ToString() const { return FValue; }

 private:
  String FValue;
};

// An integer value of a keeper.
class TIntegerObject : public TObject {
  VX_CLASS(TIntegerObject, TObject)
 public:
  explicit TIntegerObject(Integer Value) : FValue(Value) {}
  Integer Value() const { return FValue; }
  String ToString() const;

 private:
  Integer FValue;
};

using TSettingsKeeperPairVx = std::pair<String, TObject*>;

// Keys compared exactly (case-sensitive) to values it owns: a value that
// leaves it is freed.
class TSettingsKeeperDicVx {
 public:
  // Raises EListError "Duplicates not allowed" for a key that exists; the
  // value is then freed and the dictionary unchanged.
  void Add(const String& Key, std::unique_ptr<TObject> Value);
  bool TryGetValue(const String& Key, TObject*& Value) const;
  bool ContainsKey(const String& Key) const { return FItems.count(Key) != 0; }
  void Remove(const String& Key) { FItems.erase(Key); }
  void Clear() { FItems.clear(); }
  Integer Count() const { return static_cast<Integer>(FItems.size()); }
  std::vector<TSettingsKeeperPairVx> ToArray() const;

 private:
  std::map<String, std::unique_ptr<TObject>> FItems;
};

// A tree of named settings.
class TSettingsKeeperVx : public TObject {
  VX_CLASS(TSettingsKeeperVx, TObject)
 public:
  TSettingsKeeperVx() = default;

  // An existing key raises EListError "Duplicates not allowed".
  void Add(const String& Key, const String& Value);
  void Add(const String& Key, const char* Value) { Add(Key, String(Value)); }
  void Add(const String& Key, Integer Value);
  // Takes ownership of Value, also when the key exists (it is freed then).
  void Add(const String& Key, TSettingsKeeperVx* Value);

  std::vector<TSettingsKeeperPairVx> ToArray() const { return FDic.ToArray(); }
  Integer Count() const { return FDic.Count(); }
  TSettingsKeeperDicVx& Dic() { return FDic; }

  bool TryGetValue(const String& Key, TObject*& Value) const { return FDic.TryGetValue(Key, Value); }
  // True for a nested keeper.
  bool TryGetSubsettingsValue(const String& Key, TSettingsKeeperVx*& Value) const;
  // True for an integer, and for a string that is an integer's text.
  bool TryGetIntegerValue(const String& Key, Integer& Value) const;
  // Value is "" unless the key holds a string.
  bool TryGetStringValue(const String& Key, String& Value) const;

 private:
  TSettingsKeeperDicVx FDic;
};

// Orders pairs whose values are keepers by their "ColIndex" integers (a
// missing or non-integer one counts as 0); other values raise EInvalidCast.
class TSettingsKeeperVxCollectionByIndexComparer : public TObject {
  VX_CLASS(TSettingsKeeperVxCollectionByIndexComparer, TObject)
 public:
  TSettingsKeeperVxCollectionByIndexComparer() = default;
  // The single instance, made on first use.
  static TSettingsKeeperVxCollectionByIndexComparer* Ordinal();

  Integer Compare(const TSettingsKeeperPairVx& Left, const TSettingsKeeperPairVx& Right) const;
  bool Equals(const TSettingsKeeperPairVx& Left, const TSettingsKeeperPairVx& Right) const {
    return Compare(Left, Right) == 0;
  }
  Integer GetHashCode(const TSettingsKeeperPairVx& /*Value*/) const { return 0; }
};

TSettingsKeeperVxCollectionByIndexComparer* SettingsKeeperVxCollectionByIndexComparer();

class TJSONSettingsWriterVx : public TObject {
  VX_CLASS(TJSONSettingsWriterVx, TObject)
 public:
  TJSONSettingsWriterVx() = default;
  String GetAsJSON(const TSettingsKeeperVx* Keeper) const;
};

// Reading stops with EConvertError at objects nested deeper than this: a
// keeper that deep is no layout, and freeing it would overflow the stack.
inline constexpr Integer MaxSettingsNestingVx = 1000;
inline constexpr const char* SSettingsNestingTooDeepVx = "Settings are nested deeper than %d levels";

class TJSONSettingsReaderVx : public TObject {
  VX_CLASS(TJSONSettingsReaderVx, TObject)
 public:
  TJSONSettingsReaderVx() = default;
  // Adds the content of JSON to Keeper, which is not cleared first. A
  // repeated key raises the duplicate error with the earlier members read.
  void FillByJSON(TSettingsKeeperVx* Keeper, const String& JSON) const;
};

String SettingsKeeperToJSONString(const TSettingsKeeperVx* Keeper);
void JSONStringToSettingsKeeper(TSettingsKeeperVx* Keeper, const String& JSON);

}  // namespace vx
