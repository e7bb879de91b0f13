// TWriter: values, properties and components to the binary stream.

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/rtl/Collection.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

namespace vx {

// Serializes a component tree into a tagged binary stream, writing only what differs from an
// ancestor or from property defaults. WriteDescendent sets the roots, emits the signature and
// starts at WriteComponent, which picks the matching ancestor and hands over to the component's
// state writer. WriteData produces one record: header, properties, list end, children, list end,
// with the children going back through WriteComponent. WriteProperty pairs a name with a value
// from the typed Write methods. FAncestor, FRoot, FLookupRoot, FRootAncestor, FPropPath and the
// ancestor list counters describe the current nesting level, so code that changes them for a
// nested object must restore them, also when an exception passes.
VX_IMPLEMENT_CLASS(TWriter)

namespace {

// Shifting makes the output independent of the host's byte order. Bytes of V above Count are
// dropped, so 0x1234 with Count 2 gives 34 12. Count may not exceed 8, the width of V.
void PutLittleEndian(Byte* P, UInt64 V, int Count) {
  for (int I = 0; I < Count; ++I) P[I] = static_cast<Byte>(V >> (8 * I));
}

// The cast matters where char is signed, since bytes from 0x80 up would otherwise be negative and
// pass the test. An empty string counts as ASCII.
bool IsAscii(const String& S) {
  return std::all_of(S.begin(), S.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; });
}

// Whether the ancestor has the property, so that its value can be compared.
bool AncestorHas(TPersistent* Ancestor, PPropInfo PropInfo) {
  return Ancestor && PropInfo->ClassType && Ancestor->InheritsFrom(PropInfo->ClassType);
}

// Walks up the owner chain starting with Component itself, so a component counts as owned by
// itself. A null Owner is never found, because the loop ends before comparing null.
bool OwnedBy(TComponent* Component, TComponent* Owner) {
  for (TComponent* C = Component; C; C = C->Owner())
    if (C == Owner) return true;
  return false;
}

}  // namespace

TWriter::TWriter(TStream* Stream, Integer BufSize) : TFiler(Stream, BufSize) {}

TWriter::~TWriter() = default;

// References are named relative to FLookupRoot, so it has to follow the root. WriteData later
// moves both to an inline component while that component's children are written.
void TWriter::SetRoot(TComponent* Value) {
  TFiler::SetRoot(Value);
  FLookupRoot = Value;
}

// Bytes go straight to FStream with no buffering at this level, which is why Position and
// SetPosition can use the stream's own position.
void TWriter::Write(const void* Buf, Int64 Count) { FStream->WriteBuffer(Buf, Count); }

void TWriter::WriteValue(TValueType Value) {
  const Byte B = Value;
  Write(&B, 1);
}

void TWriter::WriteSignature() {
  Byte B[4];
  PutLittleEndian(B, FilerSignature, 4);
  Write(B, 4);
}

// The high nibble 0xF marks a prefix and the low nibble carries the flags, so flag bits 0x05 give
// 0xF5. The child position follows only when its flag is set, so a reader must look at the flags
// first. Without flags nothing is written and the record starts with the class name's length byte.
void TWriter::WritePrefix(const TFilerFlags& Flags, Integer AChildPos) {
  if (Flags.Empty()) return;
  const Byte Prefix = static_cast<Byte>(0xF0 | (Flags.ToBits() & 0x0F));
  Write(&Prefix, 1);
  if (Flags.Contains(ffChildPos)) WriteInteger(AChildPos);
}

// Names longer than 255 bytes skip the special case here and are rejected by WriteStr.
void TWriter::WriteHeader(const TFilerFlags& Flags, Integer AChildPos, const String& ClassName,
                          const String& ObjectName) {
  // A class name of 240 bytes or more starts with a byte a reader takes for
  // a prefix, so such a record always gets one (an empty prefix is allowed).
  if (Flags.Empty() && ClassName.size() >= 0xF0 && ClassName.size() <= 255) {
    const Byte Prefix = 0xF0;
    Write(&Prefix, 1);
  } else {
    WritePrefix(Flags, AChildPos);
  }
  WriteStr(ClassName);
  WriteStr(ObjectName);
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

// A character is stored as a string of one character, so one above 0x7F takes WriteString's wide
// path.
void TWriter::WriteChar(Char Value) { WriteString(CharToStr(Value)); }

void TWriter::WriteWideChar(WideChar Value) { WriteChar(Value); }

// Picks the narrowest signed form that holds the value, so the tag tells a reader how many bytes
// follow. 127 takes one byte, while 200 exceeds INT8_MAX and goes as vaInt16 with bytes C8 00.
// Negative values survive the cut because the dropped high bytes are only sign extension: -1
// becomes vaInt8 FF.
void TWriter::WriteInteger(Int64 Value) {
  Byte B[8];
  if (Value >= INT8_MIN && Value <= INT8_MAX) {
    WriteValue(vaInt8);
    PutLittleEndian(B, static_cast<UInt64>(Value), 1);
    Write(B, 1);
  } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
    WriteValue(vaInt16);
    PutLittleEndian(B, static_cast<UInt64>(Value), 2);
    Write(B, 2);
  } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
    WriteValue(vaInt32);
    PutLittleEndian(B, static_cast<UInt64>(Value), 4);
    Write(B, 4);
  } else {
    WriteValue(vaInt64);
    PutLittleEndian(B, static_cast<UInt64>(Value), 8);
    Write(B, 8);
  }
}

// The value passes through Double before being expanded to the 10-byte format, so the stored
// precision is that of a Double even if Extended is wider.
void TWriter::WriteFloat(Extended Value) {
  Byte B[10];
  DoubleToExtended80(static_cast<Double>(Value), B);
  WriteValue(vaExtended);
  Write(B, 10);
}

void TWriter::WriteDouble(Double Value) {
  Byte B[8];
  PutLittleEndian(B, std::bit_cast<UInt64>(Value), 8);
  WriteValue(vaDouble);
  Write(B, 8);
}

void TWriter::WriteSingle(Single Value) {
  Byte B[4];
  PutLittleEndian(B, std::bit_cast<UInt32>(Value), 4);
  WriteValue(vaSingle);
  Write(B, 4);
}

// Stores the raw integer form, so no floating-point conversion can round the amount.
void TWriter::WriteCurrency(const Currency& Value) {
  Byte B[8];
  PutLittleEndian(B, static_cast<UInt64>(Value.Raw()), 8);
  WriteValue(vaCurrency);
  Write(B, 8);
}

void TWriter::WriteDate(TDateTime Value) {
  Byte B[8];
  PutLittleEndian(B, std::bit_cast<UInt64>(Value), 8);
  WriteValue(vaDate);
  Write(B, 8);
}

// Identifiers with a tag of their own shrink to that single byte, compared without regard to case.
// An enumeration value named "True" therefore ends up as vaTrue, the same byte WriteBoolean
// writes.
void TWriter::WriteIdent(const String& Ident) {
  if (SameText(Ident, "False"))
    WriteValue(vaFalse);
  else if (SameText(Ident, "True"))
    WriteValue(vaTrue);
  else if (SameText(Ident, "Null"))
    WriteValue(vaNull);
  else if (SameText(Ident, "nil"))
    WriteValue(vaNil);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

// Short form without a type tag: one length byte, then the text. The limit is checked before
// anything is written, and the error quotes only the first 64 bytes. An empty string is a single
// zero byte, which also ends a set in WriteProperty.
void TWriter::WriteStr(const String& Value) {
  if (Value.size() > 255) throw EWriteError(SStreamNameTooLong, {Value.substr(0, 64) + "..."});
  const Byte L = static_cast<Byte>(Value.size());
  Write(&L, 1);
  Write(Value.data(), L);
}

namespace {
// Lengths are stored in four bytes but limited to MaxInt, so a stored length stays non-negative
// when read as a signed 32-bit integer.
void CheckLength(std::size_t Length) {
  if (Length > static_cast<std::size_t>(MaxInt)) throw EWriteError(SWriteError);
}
}  // namespace

// ASCII text of up to 255 bytes gets a one-byte length and longer text a four-byte one: 255
// characters go as vaString, 256 as vaLString. Text with a byte from 0x80 up is left to
// WriteWideString, so these two tags carry pure ASCII.
void TWriter::WriteString(const String& Value) {
  if (!IsAscii(Value)) {
    WriteWideString(Value);
    return;
  }
  CheckLength(Value.size());
  if (Value.size() <= 255) {
    WriteValue(vaString);
    const Byte L = static_cast<Byte>(Value.size());
    Write(&L, 1);
  } else {
    WriteValue(vaLString);
    Byte B[4];
    PutLittleEndian(B, Value.size(), 4);
    Write(B, 4);
  }
  Write(Value.data(), static_cast<Int64>(Value.size()));
}

// Chooses the smaller of UTF-8 and UTF-16, after repairing invalid UTF-8 so that both forms hold
// the same text. Two CJK characters of three bytes each need 6 bytes against 4, so UTF-16 is used;
// three ASCII letters need 3 against 6, so UTF-8 is. A tie, the empty string included, goes to
// UTF-16.
void TWriter::WriteWideString(const String& Value) {
  const String Text = IsValidUtf8(Value) ? Value : Utf8Sanitize(Value);
  const std::u16string W = Utf8ToUtf16(Text);
  Byte B[4];
  if (Text.size() < W.size() * 2) {
    CheckLength(Text.size());
    WriteValue(vaUTF8String);
    PutLittleEndian(B, Text.size(), 4);
    Write(B, 4);
    Write(Text.data(), static_cast<Int64>(Text.size()));
    return;
  }
  // For vaWString the stored length counts 16-bit units, not bytes; the data that follows is twice
  // as long.
  CheckLength(W.size());
  WriteValue(vaWString);
  PutLittleEndian(B, W.size(), 4);
  Write(B, 4);
  String Bytes(W.size() * 2, '\0');
  for (std::size_t I = 0; I < W.size(); ++I) {
    Bytes[2 * I] = static_cast<char>(W[I] & 0xFF);
    Bytes[2 * I + 1] = static_cast<char>(W[I] >> 8);
  }
  Write(Bytes.data(), static_cast<Int64>(Bytes.size()));
}

void TWriter::WriteVariant(const Variant& Value) {
  if (VarIsArray(Value)) throw EWriteError(SWriteError);
  // Masking strips the modifier bits, leaving the base type for the cases.
  switch (VarType(Value) & varTypeMask) {
    case varEmpty:
      WriteValue(vaNil);
      break;
    case varNull:
      WriteValue(vaNull);
      break;
    // Goes directly to the wide form, so even pure ASCII text from such a variant is not stored as
    // vaString.
    case varOleStr:
      WriteWideString(Value.AsString());
      break;
    case varString:
    case varUString:
      WriteString(Value.AsString());
      break;
    case varShortInt:
    case varByte:
    case varSmallint:
    case varWord:
    case varInteger:
    case varLongWord:
    case varInt64:
      WriteInteger(Value.AsInt64());
      break;
    case varUInt64: {
      const Double D = Value.AsDouble();
      // The bound is 2^63, the first value that no longer fits the signed Int64 WriteInteger
      // takes. Larger values are refused rather than stored as negative numbers.
      if (D >= 9223372036854775808.0) throw EWriteError(SWriteError);
      WriteInteger(Value.AsInt64());
      break;
    }
    case varSingle:
      WriteSingle(static_cast<Single>(Value.AsDouble()));
      break;
    // Doubles are tagged vaExtended, as in the default float case of WriteProperty; WriteDouble is
    // not used for either.
    case varDouble:
      WriteFloat(Value.AsDouble());
      break;
    case varDate:
      WriteDate(Value.AsDateTime());
      break;
    case varCurrency:
      WriteCurrency(Value.AsCurrency());
      break;
    case varBoolean:
      WriteBoolean(Value.AsBoolean());
      break;
    default:
      throw EWriteError(SWriteError);
  }
}

// The data is collected in memory first because its length must precede it. The callback therefore
// writes to a temporary stream, not to FStream, and if it throws, nothing of the value has been
// written.
void TWriter::WriteBinary(const TStreamProc& WriteData) {
  TMemoryStream Stream;
  WriteData(&Stream);
  CheckLength(static_cast<std::size_t>(Stream.Size()));
  WriteValue(vaBinary);
  Byte B[4];
  PutLittleEndian(B, static_cast<UInt64>(Stream.Size()), 4);
  Write(B, 4);
  Write(Stream.Memory(), Stream.Size());
}

// FPropPath is empty or ends in a dot, so inside a sub-object Font a property Size is written as
// "Font.Size". The 255-byte limit of WriteStr applies to the whole path.
void TWriter::WritePropName(const String& PropName) { WriteStr(FPropPath + PropName); }

// Called back while an object defines its extra properties. The name goes out only when a value
// will follow, since a name alone would leave the stream out of step. WriteData has to write
// exactly one complete value.
void TWriter::DefineProperty(const String& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData) {
  if (HasData && WriteData) {
    WritePropName(Name);
    WriteData(this);
  }
}

void TWriter::DefineBinaryProperty(const String& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData) {
  if (HasData && WriteData) {
    WritePropName(Name);
    WriteBinary(WriteData);
  }
}

// A null collection is written like an empty one: the tag followed directly by the list end.
void TWriter::WriteCollection(TCollection* Value) {
  // Items are written whole: a reader replaces the items, so nothing may
  // rest on an ancestor's. Their property names start afresh.
  TPersistent* const OldAncestor = FAncestor;
  const String OldPath = FPropPath;
  FAncestor = nullptr;
  FPropPath.clear();
  // A guard is used because writing an item can throw, and the caller's ancestor and path must
  // come back in that case too.
  TScopeGuard Restore([&] {
    FAncestor = OldAncestor;
    FPropPath = OldPath;
  });
  WriteValue(vaCollection);
  if (Value)
    for (Integer I = 0; I < Value->Count(); ++I) {
      WriteListBegin();
      WriteProperties(Value->Items(I));
      WriteListEnd();
    }
  WriteListEnd();
}

Int64 TWriter::Position() { return FStream->Position(); }

void TWriter::SetPosition(Int64 Value) { FStream->SetPosition(Value); }

// ---------------------------------------------------------------------------
// Properties

String TWriter::FindMethodName(TObject* Instance, const String& MethodName) {
  // The handler may replace the name or clear it. WriteProperty leaves out an event whose name
  // comes back empty.
  String Result = MethodName;
  if (FOnFindMethodName) FOnFindMethodName(this, Instance, Result);
  return Result;
}

// Builds the name under which a reader can find the component, and the order of the tests matters.
// Something owned directly by the lookup root needs only its own name, and the root itself is
// "Owner". With a named owner the result is a dotted path: Edit1 in Frame1 under the root gives
// "Frame1.Edit1", built by recursion up to the root, while Table1 in an unrelated Data1 gives
// "Data1.Table1". A named component without a named owner becomes "Name.Owner". An empty result
// means it cannot be named, and callers then skip the property. Component must not be null.
String TWriter::GetComponentValue(TComponent* Component) {
  if (Component->Owner() == FLookupRoot) return Component->Name();
  if (Component == FLookupRoot) return "Owner";
  TComponent* Owner = Component->Owner();
  if (Owner && !Owner->Name().empty() && !Component->Name().empty()) {
    if (OwnedBy(Owner, FLookupRoot)) return GetComponentValue(Owner) + "." + Component->Name();
    return Owner->Name() + "." + Component->Name();
  }
  if (!Component->Name().empty()) return Component->Name() + ".Owner";
  return String();
}

// Property table entries come first, up to the first null one, then whatever the object adds
// through DefineProperty and DefineBinaryProperty. The caller writes the list end, because a
// sub-object's properties belong to the list of the object around it.
void TWriter::WriteProperties(TPersistent* Instance) {
  for (PPropInfo PropInfo : GetPropInfos(Instance->ClassType())) {
    if (!PropInfo) break;
    if (IsStoredProp(Instance, PropInfo)) WriteProperty(Instance, PropInfo);
  }
  CallDefineProperties(Instance, this);
}

// Compares by streaming both collections into memory and matching the bytes. Each side is written
// with its own owner as root, so references to a Button1 in either owner both become "Button1" and
// count as equal. A null collection equals only another null one, not an empty one.
bool CollectionsEqual(TCollection* C1, TCollection* C2, TComponent* Owner1, TComponent* Owner2) {
  if (!C1 || !C2) return C1 == C2;
  if (C1->ClassType() != C2->ClassType() || C1->Count() != C2->Count()) return false;
  auto Image = [](TCollection* C, TComponent* Owner) {
    TMemoryStream S;
    TWriter W(&S, 1024);
    W.SetRoot(Owner);
    W.WriteCollection(C);
    return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
  };
  return Image(C1, Owner1) == Image(C2, Owner2);
}

// Names and values must stay paired, so each path decides whether there is something to write
// before it calls WritePropName.
void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* PropInfo) {
  PTypeInfo PropType = PropInfo->PropType;
  if (!PropType || !PropInfo->HasGetter()) return;
  const TTypeKind Kind = PropType->Kind;
  if (!PropInfo->HasSetter()) {
    // Only a sub-component is written through a read-only property.
    if (Kind != tkClass) return;
    auto* C = dynamic_cast<TComponent*>(GetObjectProp(Instance, PropInfo));
    if (!C || !C->ComponentStyle().Contains(csSubComponent)) return;
  }
  // An ancestor is compared with only when it has the property too.
  const bool HasAncestor = AncestorHas(FAncestor, PropInfo);
  // Tells the default-value check what to compare with. The ancestor is hidden when it lacks this
  // property, because reading the property from an object of an unrelated class would be invalid.
  const TGetLookupInfoEvent LookupInfo = [this, HasAncestor](TPersistent*& AAncestor, TPersistent*& ARoot,
                                                             TComponent*& ALookupRoot, TComponent*& ARootAncestor) {
    AAncestor = HasAncestor ? FAncestor : nullptr;
    ARoot = FRoot;
    ALookupRoot = FLookupRoot;
    ARootAncestor = FRootAncestor;
  };

  if (Kind == tkClass) {
    TObject* Value = GetObjectProp(Instance, PropInfo);
    TObject* AncestorValue = HasAncestor ? GetObjectProp(FAncestor, PropInfo) : nullptr;
    auto* Component = dynamic_cast<TComponent*>(Value);
    // A component that is not a sub-component belongs to someone else, so only a reference to it
    // is written. Null values take this path as well; other objects are written by content below.
    if (!Value || (Component && !Component->ComponentStyle().Contains(csSubComponent))) {
      if (IsDefaultPropertyValue(Instance, PropInfo, LookupInfo)) return;
      // A null that got past the default check differs from what a reader would otherwise have, so
      // it is stored explicitly as nil.
      if (!Value) {
        WritePropName(PropInfo->Name);
        WriteValue(vaNil);
        return;
      }
      const String Ref = GetComponentValue(Component);
      if (Ref.empty()) return;
      WritePropName(PropInfo->Name);
      WriteIdent(Ref);
      return;
    }
    auto* Persistent = dynamic_cast<TPersistent*>(Value);
    if (!Persistent) return;
    // A sub-object writes its own properties as "Prop.SubProp".
    TPersistent* const OldAncestor = FAncestor;
    const String OldPath = FPropPath;
    FPropPath += PropInfo->Name + ".";
    // Nested properties are compared with the ancestor's matching sub-object. If the ancestor has
    // none, this becomes null and they are written as if there were no ancestor.
    FAncestor = dynamic_cast<TPersistent*>(AncestorValue);
    {
      TScopeGuard Restore([&] {
        FAncestor = OldAncestor;
        FPropPath = OldPath;
      });
      WriteProperties(Persistent);
    }
    // Runs after the guard has restored FPropPath, so the items get the collection's own name and
    // not a name with a trailing dot. The collection's published properties were already written
    // above. If the items differ at all from the ancestor's, the whole list is written.
    if (auto* Collection = dynamic_cast<TCollection*>(Persistent)) {
      if (!HasAncestor ||
          !CollectionsEqual(Collection, dynamic_cast<TCollection*>(AncestorValue), FRoot, FRootAncestor)) {
        WritePropName(PropInfo->Name);
        WriteCollection(Collection);
      }
    }
    return;
  }

  if (Kind == tkInterface) {
    IInterface* Value = GetInterfaceProp(Instance, PropInfo);
    if (!Value) {
      // Nil is stored only to override an interface the ancestor has set; otherwise a null needs
      // no entry.
      if (!HasAncestor || !GetInterfaceProp(FAncestor, PropInfo)) return;
      WritePropName(PropInfo->Name);
      WriteValue(vaNil);
      return;
    }
    // Only an interface of a component can be named in a stream.
    auto* Component = dynamic_cast<TComponent*>(Value);
    if (!Component) return;
    // The same component counts as unchanged, and so does its counterpart: equal names, one owned
    // by the root ancestor and the other by the lookup root. Comparing pointers alone would report
    // a difference for each descendant, which has its own instances.
    if (HasAncestor) {
      auto* AncestorComponent = dynamic_cast<TComponent*>(GetInterfaceProp(FAncestor, PropInfo));
      if (AncestorComponent == Component ||
          (AncestorComponent && SameText(AncestorComponent->Name(), Component->Name()) &&
           AncestorComponent->Owner() == FRootAncestor && Component->Owner() == FLookupRoot))
        return;
    }
    const String Ref = GetComponentValue(Component);
    if (Ref.empty()) return;
    WritePropName(PropInfo->Name);
    WriteIdent(Ref);
    return;
  }

  // Filters out kinds the second switch has no writer for before their value is compared with a
  // default.
  switch (Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
    case tkFloat:
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
    case tkInt64:
    case tkVariant:
    case tkMethod:
      break;
    default:
      return;  // not streamed
  }
  if (IsDefaultPropertyValue(Instance, PropInfo, LookupInfo)) return;

  switch (Kind) {
    case tkInteger: {
      // The reinterpretation below turns a Cardinal of 4294967295 into -1, which WriteInteger then
      // stores in one byte as vaInt8.
      Int64 Value = GetOrdProp(Instance, PropInfo);
      // A Cardinal goes as the 32-bit pattern the class library writes.
      if (PropType->TypeData.OrdType == otULong) Value = static_cast<Int32>(static_cast<UInt32>(Value));
      String Ident;
      // Types with registered names, if the value has one, are stored by identifier and otherwise
      // as a number. The range test in the condition below keeps the cast to Integer from cutting
      // a value down to one that happens to have a name.
      const TIntToIdent IntToIdent = FindIntToIdent(PropType);
      WritePropName(PropInfo->Name);
      if (IntToIdent && Value >= INT32_MIN && Value <= INT32_MAX && IntToIdent(static_cast<Integer>(Value), Ident))
        WriteIdent(Ident);
      else
        WriteInteger(Value);
      break;
    }
    case tkChar:
      // The code point of the byte, as the class library widens an AnsiChar.
      WritePropName(PropInfo->Name);
      WriteChar(static_cast<Char>(GetOrdProp(Instance, PropInfo) & 0xFF));
      break;
    case tkWChar:
      WritePropName(PropInfo->Name);
      WriteChar(static_cast<Char>(GetOrdProp(Instance, PropInfo)));
      break;
    case tkEnumeration:
      WritePropName(PropInfo->Name);
      WriteIdent(GetEnumName(PropType, static_cast<Integer>(GetOrdProp(Instance, PropInfo))));
      break;
    // A set is a list of element names ended by an empty string. Bits 101 write the names of
    // elements 0 and 2, then a zero byte. The count stops at 64, the width of the mask, since a
    // larger shift would be undefined. Without an element type only the terminator is written.
    case tkSet: {
      const UInt64 Bits = static_cast<UInt64>(GetOrdProp(Instance, PropInfo));
      PTypeInfo CompType = PropType->TypeData.CompType;
      WritePropName(PropInfo->Name);
      WriteValue(vaSet);
      const Integer Count = CompType ? std::min<Integer>(GetEnumNameCount(CompType), 64) : 0;
      for (Integer I = 0; I < Count; ++I)
        if (Bits & (UInt64(1) << I)) WriteStr(GetEnumName(CompType, I));
      WriteStr(String());
      break;
    }
    case tkFloat:
      WritePropName(PropInfo->Name);
      switch (PropType->TypeData.FloatType) {
        case TFloatType::ftSingle:
          WriteSingle(static_cast<Single>(GetFloatProp(Instance, PropInfo)));
          break;
        case TFloatType::ftCurr:
          WriteCurrency(GetPropValue(Instance, PropInfo, false).AsCurrency());
          break;
        default:
          // Dates share the floating kind with other numbers, so the type is recognised by its
          // type information or by name.
          if (PropType == TypeInfoTDateTime() || SameText(PropType->Name, "TDateTime"))
            WriteDate(static_cast<TDateTime>(GetFloatProp(Instance, PropInfo)));
          else
            WriteFloat(GetFloatProp(Instance, PropInfo));
      }
      break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      WritePropName(PropInfo->Name);
      WriteString(GetStrProp(Instance, PropInfo));
      break;
    case tkInt64:
      WritePropName(PropInfo->Name);
      WriteInteger(GetInt64Prop(Instance, PropInfo));
      break;
    case tkVariant:
      WritePropName(PropInfo->Name);
      WriteVariant(GetVariantProp(Instance, PropInfo));
      break;
    case tkMethod: {
      const TMethod Method = GetMethodProp(Instance, PropInfo);
      // An unassigned event reaches this point only if it is not the default, so nil is stored to
      // undo an inherited handler.
      if (!Method.Assigned()) {
        WritePropName(PropInfo->Name);
        WriteValue(vaNil);
        break;
      }
      const String Name = FindMethodName(Method.Data, Method.Name);
      if (Name.empty()) break;
      WritePropName(PropInfo->Name);
      WriteIdent(Name);
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Components

void TWriter::WriteComponent(TComponent* Component) {
  TPersistent* const OldAncestor = FAncestor;
  TComponent* const OldRootAncestor = FRootAncestor;
  auto SetWriting = [Component](bool Value) {
    if (Value)
      Component->FComponentState.Include(csWriting);
    else
      Component->FComponentState.Exclude(csWriting);
    // Direct sub-components are written as part of this component's properties rather than by a
    // call of their own, so they are marked along with it.
    for (TComponent* Sub : Component->Components())
      if (Sub->ComponentStyle().Contains(csSubComponent)) {
        if (Value)
          Sub->FComponentState.Include(csWriting);
        else
          Sub->FComponentState.Exclude(csWriting);
      }
  };
  try {
    SetWriting(true);
    if (FAncestorList) {
      // The match is by name, without regard to case. Clearing first matters: a component absent
      // from the ancestor's list must not be compared with its parent's ancestor. With no list, as
      // for the root, the FAncestor set by the caller stays.
      FAncestor = nullptr;
      for (TComponent* A : *FAncestorList)
        if (SameText(A->Name(), Component->Name())) {
          FAncestor = A;
          break;
        }
    }
    // The handler may supply or replace both the ancestor and the root ancestor. The type test
    // protects the static_cast below, since FAncestor can also be a persistent object that is not
    // a component.
    if (FOnFindAncestor && (!FAncestor || dynamic_cast<TComponent*>(FAncestor))) {
      TComponent* AncestorComponent = static_cast<TComponent*>(FAncestor);
      FOnFindAncestor(this, Component, Component->Name(), AncestorComponent, FRootAncestor);
      FAncestor = AncestorComponent;
    }
    CallWriteState(Component, this);
    SetWriting(false);
  } catch (...) {
    // The writing flag must not outlive a failed write, so it is cleared before the exception
    // moves on.
    SetWriting(false);
    FAncestor = OldAncestor;
    FRootAncestor = OldRootAncestor;
    throw;
  }
  FAncestor = OldAncestor;
  FRootAncestor = OldRootAncestor;
}

// With a null AAncestor the tree is written on its own, without inherited values. The signature is
// written here once, ahead of the root record; nested components go through WriteComponent without
// it.
void TWriter::WriteDescendent(TComponent* ARoot, TComponent* AAncestor) {
  FRootAncestor = AAncestor;
  FAncestor = AAncestor;
  FRoot = ARoot;
  FLookupRoot = ARoot;
  WriteSignature();
  WriteComponent(ARoot);
}

void TWriter::WriteData(TComponent* Instance) {
  TFilerFlags Flags;
  // An inline component counts as inherited only if it came from the ancestor form and a list of
  // ancestor children is in use; otherwise it is marked inline, even when FAncestor is set. Other
  // components are inherited exactly when they have an ancestor.
  if (Instance->ComponentState().Contains(csInline)) {
    if (FAncestor && Instance->ComponentState().Contains(csAncestor) && FAncestorList)
      Flags.Include(ffInherited);  // from an ancestor form
    else
      Flags.Include(ffInline);  // the ancestor is the frame itself
  } else if (FAncestor) {
    Flags.Include(ffInherited);
  }
  const Integer AncestorCount = FAncestorList ? static_cast<Integer>(FAncestorList->size()) : 0;
  // A position is stored only when the child is not the next one expected from the ancestor. With
  // ancestor children A, B and a new X between them, A and B match in turn and only X gets
  // position 1. An X after B needs none, because the ancestor list is used up by then.
  if (FAncestorList && FAncestorPos < AncestorCount &&
      (!FAncestor || (*FAncestorList)[static_cast<std::size_t>(FAncestorPos)] != FAncestor))
    Flags.Include(ffChildPos);
  WriteHeader(Flags, FChildPos, Instance->ClassName(), Instance->Name());
  // Must follow the header, which needs the old position. A new component advances only the child
  // position, so the next inherited one is still checked against the right ancestor entry.
  if (FAncestorList && FAncestorPos < AncestorCount) {
    if (FAncestor) ++FAncestorPos;
    ++FChildPos;
  }
  WriteProperties(Instance);
  WriteListEnd();

  // Saved after the counters moved on, so the next sibling continues from the updated values while
  // the children start at zero.
  std::vector<TComponent*>* const OldAncestorList = FAncestorList;
  const Integer OldAncestorPos = FAncestorPos;
  const Integer OldChildPos = FChildPos;
  TComponent* const OldRoot = FRoot;
  TComponent* const OldLookupRoot = FLookupRoot;
  TComponent* const OldRootAncestor = FRootAncestor;
  auto Restore = [&] {
    FAncestorList = OldAncestorList;
    FAncestorPos = OldAncestorPos;
    FChildPos = OldChildPos;
    FRoot = OldRoot;
    FLookupRoot = OldLookupRoot;
    FRootAncestor = OldRootAncestor;
  };
  {
    TScopeGuard Again([&] { Restore(); });
    FAncestorList = nullptr;
    FAncestorPos = 0;
    FChildPos = 0;
    // When children are ignored, their list is still closed below, so a record always has the same
    // two-list shape.
    if (!FIgnoreChildren) {
      std::vector<TComponent*> AncestorList;
      if (auto* AncestorComponent = dynamic_cast<TComponent*>(FAncestor)) {
        // Children of an inline ancestor are relative to that ancestor, not to the outer form, so
        // it serves as root ancestor while they are gathered and compared.
        if (AncestorComponent->ComponentState().Contains(csInline)) FRootAncestor = AncestorComponent;
        FAncestorList = &AncestorList;
        AncestorComponent->GetChildren([&AncestorList](TComponent* C) { AncestorList.push_back(C); },
                                       FRootAncestor);
      }
      // Inside an inline component, references are named relative to it. The roots must change
      // before GetChildren, which receives FRoot as an argument.
      if (Instance->ComponentState().Contains(csInline)) {
        FRoot = Instance;
        FLookupRoot = Instance;
      }
      Instance->GetChildren([this](TComponent* Child) { WriteComponent(Child); }, FRoot);
      // The list is local to this block, so the pointer is dropped before the vector goes away.
      FAncestorList = nullptr;
    }
  }
  WriteListEnd();
}

}  // namespace vx
