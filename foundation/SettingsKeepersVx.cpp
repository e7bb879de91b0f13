/*
 * Keeps named settings as a tree of string, integer and nested keeper values, and turns that tree
 * into JSON text and back. Each keeper owns its values through a dictionary that refuses a
 * repeated key, and the typed getters find out what a value is by casting it. Writing walks the
 * tree recursively into an ordered JSON object. Reading first checks the whole text, then feeds
 * parser events to a handler that keeps a stack of open keepers. Integers travel as JSON strings,
 * so the integer getter also accepts a string that holds a number.
 */
#include "foundation/SettingsKeepersVx.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/StrUtils.h"

namespace vx {

VX_IMPLEMENT_CLASS(TStringObject)
VX_IMPLEMENT_CLASS(TIntegerObject)
VX_IMPLEMENT_CLASS(TSettingsKeeperVx)
VX_IMPLEMENT_CLASS(TSettingsKeeperVxCollectionByIndexComparer)
VX_IMPLEMENT_CLASS(TJSONSettingsWriterVx)
VX_IMPLEMENT_CLASS(TJSONSettingsReaderVx)

String TIntegerObject::ToString() const { return IntToStr(FValue); }

// ---------------------------------------------------------------------------
// TSettingsKeeperDicVx

void TSettingsKeeperDicVx::Add(const String& Key, std::unique_ptr<TObject> Value) {
  // Checked before the insert because emplace would leave the old entry and report nothing. When
  // this raises, the rejected value is freed with the parameter.
  if (FItems.count(Key)) throw EListError(SGenericDuplicateItem);
  FItems.emplace(Key, std::move(Value));
}

bool TSettingsKeeperDicVx::TryGetValue(const String& Key, TObject*& Value) const {
  const auto It = FItems.find(Key);
  Value = It == FItems.end() ? nullptr : It->second.get();
  return It != FItems.end();
}

// The pairs borrow their pointers: the dictionary still owns the objects, so the array must not
// outlive the entries.
std::vector<TSettingsKeeperPairVx> TSettingsKeeperDicVx::ToArray() const {
  std::vector<TSettingsKeeperPairVx> R;
  R.reserve(FItems.size());
  for (const auto& [Key, Value] : FItems) R.emplace_back(Key, Value.get());
  return R;
}

// ---------------------------------------------------------------------------
// TSettingsKeeperVx

void TSettingsKeeperVx::Add(const String& Key, const String& Value) {
  FDic.Add(Key, std::make_unique<TStringObject>(Value));
}

void TSettingsKeeperVx::Add(const String& Key, Integer Value) { FDic.Add(Key, std::make_unique<TIntegerObject>(Value)); }

// Takes ownership of Value even when the key is a duplicate: the caller must not free it after the
// exception.
void TSettingsKeeperVx::Add(const String& Key, TSettingsKeeperVx* Value) {
  FDic.Add(Key, std::unique_ptr<TObject>(Value));
}

// A key that is absent and a key holding a plain value give the same result, false and nil. A
// keeper that is found stays owned by this one.
bool TSettingsKeeperVx::TryGetSubsettingsValue(const String& Key, TSettingsKeeperVx*& Value) const {
  TObject* V = nullptr;
  Value = FDic.TryGetValue(Key, V) ? dynamic_cast<TSettingsKeeperVx*>(V) : nullptr;
  return Value != nullptr;
}

// A missing key or a nested keeper leaves Value untouched, so callers set their own default first.
bool TSettingsKeeperVx::TryGetIntegerValue(const String& Key, Integer& Value) const {
  TObject* V = nullptr;
  if (!FDic.TryGetValue(Key, V)) return false;
  if (auto* I = dynamic_cast<TIntegerObject*>(V)) {
    Value = I->Value();
    return true;
  }
  // Needed after a JSON round trip: an integer 120 is written as "120" and comes back as a string
  // object, yet still reads as 120 here.
  if (auto* S = dynamic_cast<TStringObject*>(V)) return TryStrToInt(S->ToString(), Value);
  return false;
}

bool TSettingsKeeperVx::TryGetStringValue(const String& Key, String& Value) const {
  Value.clear();
  TObject* V = nullptr;
  if (!FDic.TryGetValue(Key, V)) return false;
  // Integers are not converted: a value added as the integer 120 gives false here, but gives "120"
  // once it has been through JSON.
  auto* S = dynamic_cast<TStringObject*>(V);
  if (!S) return false;
  Value = S->ToString();
  return true;
}

// ---------------------------------------------------------------------------
// TSettingsKeeperVxCollectionByIndexComparer

TSettingsKeeperVxCollectionByIndexComparer* TSettingsKeeperVxCollectionByIndexComparer::Ordinal() {
  // Made on first use, freed with the unit at the end of the process; it
  // has no state, so a late user cannot see it half gone.
  static TSettingsKeeperVxCollectionByIndexComparer Instance;
  // Shared by all callers, who must not free it.
  return &Instance;
}

TSettingsKeeperVxCollectionByIndexComparer* SettingsKeeperVxCollectionByIndexComparer() {
  return TSettingsKeeperVxCollectionByIndexComparer::Ordinal();
}

Integer TSettingsKeeperVxCollectionByIndexComparer::Compare(const TSettingsKeeperPairVx& Left,
                                                            const TSettingsKeeperPairVx& Right) const {
  auto ColIndex = [](TObject* V) {
    const auto* K = As<TSettingsKeeperVx>(V);
    Integer I = 0;
    // An absent or non-numeric index counts as 0, so such an entry ties with a real index 0 and
    // sorts after negative ones.
    if (!K || !K->TryGetIntegerValue("ColIndex", I)) I = 0;
    return I;
  };
  // The difference of two extreme indexes does not fit an Integer: wrapped,
  // it would give the opposite order, so it is clamped instead.
  const Int64 D = Int64(ColIndex(Left.second)) - ColIndex(Right.second);
  // With a 32-bit Integer, 2147483647 against -1 differs by 2147483648, which becomes 2147483647
  // and keeps its positive sign.
  return static_cast<Integer>(std::clamp<Int64>(D, std::numeric_limits<Integer>::min(),
                                                 std::numeric_limits<Integer>::max()));
}

// ---------------------------------------------------------------------------
// JSON

namespace {

using TJson = nlohmann::ordered_json;

void WriteKeeper(TJson& JSONObject, const TSettingsKeeperVx* Keeper) {
  for (const auto& [Key, Value] : Keeper->ToArray()) {
    if (auto* Sub = dynamic_cast<const TSettingsKeeperVx*>(Value)) {
      // Starting from an explicit object makes an empty keeper come out as {} instead of null.
      TJson Nested = TJson::object();
      WriteKeeper(Nested, Sub);
      JSONObject[Key] = std::move(Nested);
    } else if (auto* I = dynamic_cast<const TIntegerObject*>(Value)) {
      JSONObject[Key] = I->ToString();
    } else if (auto* S = dynamic_cast<const TStringObject*>(Value)) {
      JSONObject[Key] = S->ToString();
    }
  }
}

// Reads members in document order straight into keepers: a parsed JSON
// object would silently drop a repeated member name, which must raise the
// duplicate-key error instead, and would lose the text of numbers.
class TKeeperReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit TKeeperReader(TSettingsKeeperVx* Target) : FTarget(Target) {}

  bool null() override { RaiseInvalidCast(); }
  bool boolean(bool) override { RaiseInvalidCast(); }
  bool number_integer(number_integer_t Val) override { return Leaf(std::to_string(Val)); }
  bool number_unsigned(number_unsigned_t Val) override { return Leaf(std::to_string(Val)); }
  bool number_float(number_float_t, const string_t& S) override { return Leaf(S); }
  bool string(string_t& Val) override { return Leaf(Val); }
  bool binary(binary_t&) override { RaiseInvalidCast(); }
  bool start_array(std::size_t) override { RaiseInvalidCast(); }
  bool end_array() override { return true; }

  bool start_object(std::size_t) override {
    // The top object counts as a level: with the limit's number of objects already open, the next
    // one raises.
    if (FLevels.size() >= std::size_t(MaxSettingsNestingVx))
      throw EConvertError(Format(SSettingsNestingTooDeepVx, {MaxSettingsNestingVx}));
    if (FLevels.empty())
      FLevels.push_back({FTarget, nullptr, String()});
    else {
      auto Nested = std::make_unique<TSettingsKeeperVx>();
      TSettingsKeeperVx* K = Nested.get();
      // The key is saved with the level because the members inside overwrite FKey. In
      // {"a":{"b":1}} FKey is "b" by the time the inner object closes, and the level still knows
      // "a".
      FLevels.push_back({K, std::move(Nested), FKey});
    }
    return true;
  }

  bool key(string_t& Val) override {
    FKey = Val;
    return true;
  }

  bool end_object() override {
    TLevel Done = std::move(FLevels.back());
    FLevels.pop_back();
    // A nested keeper joins its parent when its object closes, so a repeated name is detected only
    // then. Until that point the level owns it, and an exception frees it with the stack. The
    // outermost level has no parent and owns nothing.
    if (!FLevels.empty()) FLevels.back().Keeper->Add(Done.Key, Done.Owned.release());
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  struct TLevel {
    TSettingsKeeperVx* Keeper;
    std::unique_ptr<TSettingsKeeperVx> Owned;  // null for the target itself
    String Key;
  };

  bool Leaf(const String& Text) {
    // A bare value at the top is no keeper.
    if (FLevels.empty()) RaiseInvalidCast();
    FLevels.back().Keeper->Add(FKey, Text);
    return true;
  }

  TSettingsKeeperVx* FTarget;
  std::vector<TLevel> FLevels;
  String FKey;
};

}  // namespace

String TJSONSettingsWriterVx::GetAsJSON(const TSettingsKeeperVx* Keeper) const {
  TJson Root = TJson::object();
  WriteKeeper(Root, Keeper);
  // Text that is not UTF-8 is written with replacement characters rather
  // than failing the whole layout.
  return Root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Keeper is not cleared first: a name it already holds raises the duplicate-key error. Well-formed
// text can still raise, for example on null, a boolean or an array, and members added before that
// stay in Keeper.
void TJSONSettingsReaderVx::FillByJSON(TSettingsKeeperVx* Keeper, const String& JSON) const {
  // Invalid text reads nothing: check it whole before the first member goes in.
  if (!nlohmann::json::accept(JSON)) return;
  TKeeperReader Reader(Keeper);
  nlohmann::json::sax_parse(JSON, &Reader);
}

String SettingsKeeperToJSONString(const TSettingsKeeperVx* Keeper) { return TJSONSettingsWriterVx().GetAsJSON(Keeper); }

void JSONStringToSettingsKeeper(TSettingsKeeperVx* Keeper, const String& JSON) {
  TJSONSettingsReaderVx().FillByJSON(Keeper, JSON);
}

}  // namespace vx
