// TReader: values, properties and components from the binary stream.

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "platform/rtl/Collection.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

namespace vx {

VX_IMPLEMENT_CLASS(TReader)

namespace detail {
// Declared here by hand and defined elsewhere, so a parameter list changed on one side shows up
// only when linking.
void AddGlobalFixup(TPersistent* Instance, TPersistent* Owner, TComponent* InstanceRoot, PPropInfo PropInfo,
                    const String& RootName, const String& Name);
bool OwnedByChain(TPersistent* Object, TPersistent* Gone);
bool SetReference(TPersistent* Instance, PPropInfo PropInfo, TComponent* Reference);
std::vector<TComponent*>* GlobalLoadedList();
}  // namespace detail

// A component reference to resolve once the whole stream is read.
struct TReader::TFixup {
  // The object whose property takes the reference. For a path such as "Sub.Target" in a
  // component's record this is the object Sub, while Owner is the component.
  TPersistent* Instance;
  // The component or collection item whose record set the reference; the
  // fixup goes when it does.
  TPersistent* Owner;
  // The root at the time the property was read; the search for Name starts here.
  TComponent* InstanceRoot;
  PPropInfo PropInfo;
  // The name as the stream has it, possibly dotted. ReferenceName may change a copy of it when the
  // fixup is resolved.
  String Name;
};

namespace {

// A value the property declares no stream may set is passed over.
bool InReadRange(PPropInfo P, Int64 V) { return V >= P->ReadMin && V <= P->ReadMax; }

// 8-bit text: UTF-8 when it is valid UTF-8 (streams of UTF-8 platforms),
// otherwise the ANSI code page, as the class library reads such strings.
String Decode8Bit(String&& Bytes) {
  // The order matters: C3 A9 is valid UTF-8 and stays as it is, while a lone E9 is not and becomes
  // U+00E9 through the code page. Plain ASCII reads the same either way.
  if (IsValidUtf8(Bytes)) return std::move(Bytes);
  return TEncoding::ANSI()->GetString(reinterpret_cast<const Byte*>(Bytes.data()), Bytes.size());
}

// Does not extend the sign for a Count below 8: the bytes FE FF give 65534, and the caller narrows
// that to Int16 to get -2. The sum is built unsigned so that a shift into the top bit is well
// defined.
Int64 LittleEndian(const Byte* P, int Count) {
  UInt64 V = 0;
  for (int I = 0; I < Count; ++I) V |= UInt64(P[I]) << (8 * I);
  return static_cast<Int64>(V);
}

// Exactly the markers ReadInteger accepts; vaInt64 is left out. In a collection such a value
// before an item's list is the item's optional number.
bool IsIntegerValue(TValueType V) { return V == vaInt8 || V == vaInt16 || V == vaInt32; }

}  // namespace

// The check throws before the increment, because a constructor that throws gets no destructor call
// to undo it. StreamError makes the failure one that OnError cannot wave through.
TReader::TNestingScope::TNestingScope(TReader* AReader) : FReader(AReader) {
  if (FReader->FNesting >= MaxStreamNesting) FReader->StreamError(Format(SStreamNestingTooDeep, {MaxStreamNesting}));
  ++FReader->FNesting;
}

TReader::TReader(TStream* Stream, Integer BufSize) : TFiler(Stream, BufSize) {
  try {
    // FBufStart is the stream position of the first byte in the buffer, so FBufStart + FBufPos is
    // the reader's logical position. The stream may already stand past its beginning when the
    // reader is made.
    FBufStart = Stream->Position();
  } catch (const Exception&) {
    // A stream that cannot tell its position is counted from 0; clearing FSeekable keeps
    // FlushBuffer from seeking and makes Remaining report an unknown length.
    FBufStart = 0;
    FSeekable = false;
  }
}

// Tells its reader of each watched component's end.
class TReader::TLoadWatcher : public TComponent {
 public:
  // Has no owner, because the reader holds it through FLoadWatcher and frees it itself.
  explicit TLoadWatcher(TReader* AReader) : TComponent(nullptr), FReader(AReader) {}

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    // Gone is on its way out here, so ForgetComponent only compares its address.
    if (Operation == opRemove) FReader->ForgetComponent(AComponent);
  }

 private:
  TReader* FReader;
};

TReader::~TReader() {
  // Must come before the members are destroyed, or the watched components would keep links to a
  // watcher that is gone.
  UnwatchLoaded();
  try {
    FlushBuffer();
  } catch (...) {
    // The stream cannot be put back (a pipe): it stays where the buffer left it.
  }
}

// Gives the bytes read ahead back to the stream. With a buffer of 4096 bytes loaded at 100 and 10
// of them used, the stream stands at 4196 and is moved back to 110.
void TReader::FlushBuffer() {
  if (FBufPos < FBufEnd && FSeekable) {
    const Int64 Logical = FBufStart + FBufPos;
    FStream->Seek(Logical, soBeginning);
    FBufStart = Logical;
  } else {
    // When the whole buffer has been used, the stream already stands at the logical position and
    // no seek is needed.
    FBufStart += FBufPos;
  }
  FBufPos = FBufEnd = 0;
}

// For errors after which the place in the stream is no longer known. The flag is set before the
// throw because ReadProperty and ReadComponent test it and pass such an error on without asking
// OnError.
void TReader::StreamError(const String& Message) {
  FStreamError = true;
  throw EReadError(Message);
}

// For errors in a value, as opposed to the stream's structure: FStreamError stays clear, so
// OnError may let reading go on.
void TReader::ReadError(const String& Message) { throw EReadError(Message); }

void TReader::PropValueError() { ReadError(SInvalidPropertyValue); }

// Expects the property's name to have been read and its value not yet, since it skips that value
// before raising.
void TReader::PropertyError(const String& Name) {
  SkipValue();
  ReadError(Format(SUnknownProperty, {Name}));
}

// Refills only when every buffered byte has been used; otherwise it leaves the buffer alone and
// returns true. False means the stream gave no more bytes.
bool TReader::FillBuffer() {
  if (FBufPos < FBufEnd) return true;
  // The new block begins where the old one ended, so the start must move on before FBufEnd is
  // reset.
  FBufStart += FBufEnd;
  FBufPos = FBufEnd = 0;
  const Int64 N = FStream->Read(FBuffer.data(), static_cast<Int64>(FBuffer.size()));
  FBufEnd = static_cast<Integer>(std::max<Int64>(N, 0));
  return FBufEnd > 0;
}

// Loops because Count may be larger than what the buffer holds. A stream that ends early raises a
// stream error, by which time part of Buf may already be filled.
void TReader::Read(void* Buf, Int64 Count) {
  Byte* Dest = static_cast<Byte*>(Buf);
  while (Count > 0) {
    if (FBufPos == FBufEnd && !FillBuffer()) StreamError(SReadError);
    const Int64 N = std::min<Int64>(Count, FBufEnd - FBufPos);
    std::memcpy(Dest, FBuffer.data() + FBufPos, static_cast<std::size_t>(N));
    FBufPos += static_cast<Integer>(N);
    Dest += N;
    Count -= N;
  }
}

Byte TReader::ReadByte() {
  if (FBufPos == FBufEnd && !FillBuffer()) StreamError(SReadError);
  return FBuffer[static_cast<std::size_t>(FBufPos++)];
}

Int64 TReader::Position() { return FBufStart + FBufPos; }

void TReader::SetPosition(Int64 Value) {
  // A target inside the loaded block, its end included, only moves the index: with FBufStart 1000
  // and 4096 bytes loaded, 1500 sets FBufPos to 500. Any other target seeks and drops the buffer.
  if (Value >= FBufStart && Value <= FBufStart + FBufEnd) {
    FBufPos = static_cast<Integer>(Value - FBufStart);
    return;
  }
  FStream->Seek(Value, soBeginning);
  FBufStart = Value;
  FBufPos = FBufEnd = 0;
}

// Bytes left from the logical position, or -1 when the stream cannot tell; ReadLength then leaves
// out its size check.
Int64 TReader::Remaining() {
  if (!FSeekable) return -1;
  try {
    return std::max<Int64>(FStream->Size() - Position(), 0);
  } catch (const Exception&) {
    return -1;
  }
}

// Reads a four-byte count of elements and returns elements, not bytes: a count of 3 with Unit 2
// needs 6 bytes. A count with the top bit set comes out negative and is refused.
Integer TReader::ReadLength(Integer Unit) {
  Byte B[4];
  Read(B, 4);
  const Integer L = static_cast<Integer>(LittleEndian(B, 4));
  if (L < 0) StreamError(SInvalidImage);
  // Multiplied in 64 bits, since a count of 2^30 with Unit 2 would already overflow an Integer.
  const Int64 Bytes = Int64(L) * Unit;
  const Int64 Left = Remaining();
  if (Left >= 0 && Bytes > Left) StreamError(Format(SStreamValueTooLong, {Bytes}));
  return L;
}

String TReader::ReadBytes(Integer Count) {
  // In chunks, so that a length the stream does not back never allocates
  // more than it holds.
  constexpr Integer Chunk = 1 << 16;
  String S;
  S.reserve(static_cast<std::size_t>(std::min(Count, Chunk)));
  while (Count > 0) {
    // A Count of 150000 is read as 65536, 65536 and 18928 bytes; each piece must arrive before the
    // string grows again.
    const Integer N = std::min(Count, Chunk);
    const std::size_t Old = S.size();
    S.resize(Old + static_cast<std::size_t>(N));
    Read(S.data() + Old, N);
    Count -= N;
  }
  return S;
}

// Looks at the next marker without taking it and without checking its range. ReadPrefix depends on
// this, since a prefix byte such as F1 is no value type.
TValueType TReader::NextValue() {
  if (FBufPos == FBufEnd && !FillBuffer()) StreamError(SReadError);
  return static_cast<TValueType>(FBuffer[static_cast<std::size_t>(FBufPos)]);
}

// vaDouble is the highest marker accepted, so a new value type above it must raise this bound. The
// byte taken stays in the buffer, which lets callers step back over it with --FBufPos as long as
// they have read nothing more.
TValueType TReader::ReadValue() {
  const Byte B = ReadByte();
  if (B > vaDouble) StreamError(SInvalidImage);
  return static_cast<TValueType>(B);
}

void TReader::CheckValue(TValueType Value) {
  if (ReadValue() != Value) {
    // Steps back onto the marker so that SkipValue sees the whole value. The stream then stands
    // after the wrong value when the error is raised; the other typed readers use the same steps.
    --FBufPos;
    SkipValue();
    PropValueError();
  }
}

void TReader::ReadSignature() {
  Byte Signature[4];
  Read(Signature, 4);
  if (static_cast<Cardinal>(LittleEndian(Signature, 4)) != FilerSignature) StreamError(SInvalidImage);
}

// The prefix is optional. A high half-byte of F marks one, with the flags in the low three bits;
// any other byte is the length byte of the class name and is left in place. AChildPos is written
// only when ffChildPos is set, so callers initialise it.
void TReader::ReadPrefix(TFilerFlags& Flags, Integer& AChildPos) {
  Flags.Clear();
  if ((NextValue() & 0xF0) == 0xF0) {
    const Byte Prefix = ReadByte();
    Flags = TFilerFlags::FromBits(Prefix & 0x07);
    if (Flags.Contains(ffChildPos)) AChildPos = ReadInteger();
  }
}

// ---------------------------------------------------------------------------
// Typed values

bool TReader::ReadBoolean() {
  const TValueType V = ReadValue();
  if (V == vaTrue) return true;
  if (V == vaFalse) return false;
  --FBufPos;
  SkipValue();
  PropValueError();
}

// A character is stored as a string of exactly one code point; an empty or longer string is
// refused after it has been read.
Char TReader::ReadChar() {
  const std::u32string S = Utf8Decode(ReadString());
  if (S.size() != 1) PropValueError();
  return S[0];
}

WideChar TReader::ReadWideChar() {
  const Char C = ReadChar();
  // A code point such as U+1F600 needs two UTF-16 units and does not fit one WideChar.
  if (C > 0xFFFF) PropValueError();
  return static_cast<WideChar>(C);
}

// Each width is narrowed to its signed type before it is widened, so the byte FF after vaInt8
// reads as -1. A vaInt64 value is refused here even when it is small; ReadInt64 takes it.
Integer TReader::ReadInteger() {
  Byte B[4];
  switch (ReadValue()) {
    case vaInt8:
      Read(B, 1);
      return static_cast<Int8>(B[0]);
    case vaInt16:
      Read(B, 2);
      return static_cast<Int16>(LittleEndian(B, 2));
    case vaInt32:
      Read(B, 4);
      return static_cast<Int32>(LittleEndian(B, 4));
    default:
      --FBufPos;
      SkipValue();
      PropValueError();
  }
}

Int64 TReader::ReadInt64() {
  if (NextValue() == vaInt64) {
    ReadValue();
    Byte B[8];
    Read(B, 8);
    return LittleEndian(B, 8);
  }
  return ReadInteger();
}

// Takes every numeric form. Integer markers fall through to ReadInt64, which also raises the error
// for values that are not numbers.
Extended TReader::ReadFloat() {
  Byte B[10];
  switch (NextValue()) {
    case vaExtended:
      ReadValue();
      Read(B, 10);
      return Extended80ToDouble(B);
    case vaDouble:
    case vaDate: {
      ReadValue();
      Read(B, 8);
      return std::bit_cast<Double>(static_cast<UInt64>(LittleEndian(B, 8)));
    }
    case vaSingle: {
      ReadValue();
      Read(B, 4);
      return std::bit_cast<Single>(static_cast<UInt32>(LittleEndian(B, 4)));
    }
    case vaCurrency:
      ReadValue();
      Read(B, 8);
      // The stored integer counts units of 1/Scale.
      return static_cast<Extended>(LittleEndian(B, 8)) / Currency::Scale;
    case vaIdent: {
      // The text form has no number for NaN; it writes the word.
      const Int64 Start = Position();
      const String S = ReadIdent();
      if (SameText(S, "NAN")) return std::numeric_limits<Double>::quiet_NaN();
      // ReadIdent has used up the value, so the reader returns to its marker and skips it once,
      // leaving the stream just after it.
      SetPosition(Start);
      SkipValue();
      PropValueError();
    }
    default:
      return static_cast<Extended>(ReadInt64());
  }
}

Double TReader::ReadDouble() { return static_cast<Double>(ReadFloat()); }

Single TReader::ReadSingle() {
  if (NextValue() == vaSingle) {
    ReadValue();
    Byte B[4];
    Read(B, 4);
    return std::bit_cast<Single>(static_cast<UInt32>(LittleEndian(B, 4)));
  }
  return static_cast<Single>(ReadFloat());
}

Currency TReader::ReadCurrency() {
  if (NextValue() == vaCurrency) {
    ReadValue();
    Byte B[8];
    Read(B, 8);
    // Takes the stored integer as it is, with no trip through floating point that could round it.
    return Currency::FromRaw(LittleEndian(B, 8));
  }
  // Integers go in directly because a Double cannot hold every whole number above 2^53.
  if (IsIntegerValue(NextValue()) || NextValue() == vaInt64) return Currency::FromInt64(ReadInt64());
  return Currency::FromDouble(static_cast<Double>(ReadFloat()));
}

TDateTime TReader::ReadDate() {
  if (NextValue() == vaDate) {
    ReadValue();
    Byte B[8];
    Read(B, 8);
    return std::bit_cast<Double>(static_cast<UInt64>(LittleEndian(B, 8)));
  }
  return static_cast<TDateTime>(ReadFloat());
}

// False, True, nil and Null have markers of their own and no text in the stream. Turning them back
// into names lets ReadPropValue look up a boolean with GetEnumValue like any other enumeration.
String TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent:
      return ReadStr();
    case vaFalse:
      return "False";
    case vaTrue:
      return "True";
    case vaNil:
      return "nil";
    case vaNull:
      return "Null";
    default:
      --FBufPos;
      SkipValue();
      PropValueError();
  }
}

// Reads text that has no value marker, such as class, component and property names. Its single
// length byte limits it to 255 bytes; an empty one ends a set.
String TReader::ReadStr() {
  const Byte L = ReadByte();
  return Decode8Bit(ReadBytes(L));
}

String TReader::ReadString() {
  switch (ReadValue()) {
    case vaString:
      return Decode8Bit(ReadBytes(ReadByte()));
    case vaLString:
      return Decode8Bit(ReadBytes(ReadLength(1)));
    case vaUTF8String:
      // This marker states the encoding, so there is no fallback to the ANSI code page as in the
      // cases above.
      return Utf8Sanitize(ReadBytes(ReadLength(1)));
    case vaWString: {
      const Integer L = ReadLength(2);
      std::u16string W;
      // Reserves at most 32768 units up front, so a large count does not claim memory before its
      // data has arrived.
      W.reserve(static_cast<std::size_t>(std::min(L, 1 << 15)));
      Byte B[2];
      for (Integer I = 0; I < L; ++I) {
        Read(B, 2);
        // The units are stored low byte first: 41 00 gives U+0041.
        W.push_back(static_cast<char16_t>(B[0] | (B[1] << 8)));
      }
      return Utf16ToUtf8(W);
    }
    default:
      --FBufPos;
      SkipValue();
      PropValueError();
  }
}

Variant TReader::ReadVariant() {
  // Only looks at the marker, because the typed reader called in each case takes it itself. The
  // casts keep the stored width, so a vaInt8 value becomes a variant of that size and not a
  // general integer.
  switch (NextValue()) {
    case vaNil:
      ReadValue();
      return Variant();
    case vaNull:
      ReadValue();
      return Null();
    case vaInt8:
      return Variant(static_cast<signed char>(ReadInteger()));
    case vaInt16:
      return Variant(static_cast<short>(ReadInteger()));
    case vaInt32:
      return Variant(static_cast<int>(ReadInteger()));
    case vaInt64:
      return Variant(static_cast<long long>(ReadInt64()));
    case vaExtended:
    case vaDouble:
      return Variant(static_cast<double>(ReadFloat()));
    case vaSingle:
      return Variant(ReadSingle());
    case vaCurrency:
      return Variant(ReadCurrency());
    case vaDate:
      return VarFromDateTime(ReadDate());
    case vaString:
    case vaLString:
    case vaUTF8String:
      return Variant(ReadString());
    case vaWString:
      // ReadString returns UTF-8 for every string form, so the wide type is put back here.
      return VarAsType(Variant(ReadString()), varOleStr);
    case vaFalse:
    case vaTrue:
      return Variant(ReadBoolean());
    default:
      // Lists, sets, identifiers, binary data and collections have no variant form; they are
      // passed over whole before the error.
      SkipValue();
      PropValueError();
  }
}

// ---------------------------------------------------------------------------
// Skipping and copying

void TReader::SkipValue() {
  // Walks through the buffer instead of seeking, so it also works on a stream that cannot seek and
  // notices when the data ends too soon.
  auto SkipBytes = [this](Int64 Count) {
    while (Count > 0) {
      if (FBufPos == FBufEnd && !FillBuffer()) StreamError(SReadError);
      const Int64 N = std::min<Int64>(Count, FBufEnd - FBufPos);
      FBufPos += static_cast<Integer>(N);
      Count -= N;
    }
  };
  switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      break;
    case vaList: {
      // Lists may hold lists, so the recursion counts against the nesting limit.
      TNestingScope Scope(this);
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      break;
    }
    case vaInt8:
      SkipBytes(1);
      break;
    case vaInt16:
      SkipBytes(2);
      break;
    case vaInt32:
    case vaSingle:
      SkipBytes(4);
      break;
    case vaExtended:
      SkipBytes(10);
      break;
    case vaCurrency:
    case vaDate:
    case vaInt64:
    case vaDouble:
      SkipBytes(8);
      break;
    case vaString:
    case vaIdent:
      SkipBytes(ReadByte());
      break;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
      SkipBytes(ReadLength(1));
      break;
    case vaWString:
      SkipBytes(Int64(ReadLength(2)) * 2);
      break;
    case vaSet:
      SkipSetBody();
      break;
    case vaCollection: {
      TNestingScope Scope(this);
      // Each item is an optional number, then vaList, then name and value pairs up to a list end.
      // One more list end closes the collection.
      while (!EndOfList()) {
        if (IsIntegerValue(NextValue())) SkipValue();
        // Without the list marker there is no telling where the item ends, so this is a stream
        // error and not a value error.
        if (ReadValue() != vaList) StreamError(SInvalidImage);
        while (!EndOfList()) SkipProperty();
        ReadListEnd();
      }
      ReadListEnd();
      break;
    }
  }
}

// The body is a row of names closed by an empty one, so the zero length byte that ends it is
// consumed too.
void TReader::SkipSetBody() {
  while (!ReadStr().empty()) {
  }
}

void TReader::SkipProperty() {
  ReadStr();
  SkipValue();
}

// SkipHeader is false when the caller has already read the prefix, class and name, as
// ReadComponent has when it recovers. What follows is the list of properties and then the list of
// child records, each with its own end.
void TReader::SkipComponent(bool SkipHeader) {
  if (SkipHeader) {
    TFilerFlags Flags;
    Integer Position = 0;
    ReadPrefix(Flags, Position);
    ReadStr();
    ReadStr();
  }
  while (!EndOfList()) SkipProperty();
  ReadListEnd();
  TNestingScope Scope(this);
  while (!EndOfList()) SkipComponent(true);
  ReadListEnd();
}

// Follows SkipValue case by case, so a new value type needs a case in both. Text is copied as raw
// bytes and is neither decoded nor converted on the way.
void TReader::CopyValue(TWriter* Writer) {
  auto CopyBytes = [&](Int64 Count) {
    Byte B[256];
    while (Count > 0) {
      const Int64 N = std::min<Int64>(Count, sizeof(B));
      Read(B, N);
      Writer->Write(B, N);
      Count -= N;
    }
  };
  auto CopyLength = [&](Integer Unit) {
    // L counts elements and is written back as four little-endian bytes; only the copy that
    // follows turns it into bytes.
    const Integer L = ReadLength(Unit);
    Byte B[4];
    for (int I = 0; I < 4; ++I) B[I] = static_cast<Byte>(static_cast<UInt32>(L) >> (8 * I));
    Writer->Write(B, 4);
    CopyBytes(Int64(L) * Unit);
  };
  auto CopyStr = [&]() {
    const Byte L = ReadByte();
    Writer->Write(&L, 1);
    CopyBytes(L);
  };
  const TValueType V = ReadValue();
  Writer->WriteValue(V);
  switch (V) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
      break;
    case vaList: {
      TNestingScope Scope(this);
      while (!EndOfList()) CopyValue(Writer);
      ReadListEnd();
      Writer->WriteListEnd();
      break;
    }
    case vaInt8:
      CopyBytes(1);
      break;
    case vaInt16:
      CopyBytes(2);
      break;
    case vaInt32:
    case vaSingle:
      CopyBytes(4);
      break;
    case vaExtended:
      CopyBytes(10);
      break;
    case vaCurrency:
    case vaDate:
    case vaInt64:
    case vaDouble:
      CopyBytes(8);
      break;
    case vaString:
    case vaIdent:
      CopyStr();
      break;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
      CopyLength(1);
      break;
    case vaWString:
      CopyLength(2);
      break;
    case vaSet:
      while (true) {
        const Byte L = ReadByte();
        // The length byte is written before the test, so the zero that ends the set reaches the
        // writer as well.
        Writer->Write(&L, 1);
        if (L == 0) break;
        CopyBytes(L);
      }
      break;
    case vaCollection: {
      TNestingScope Scope(this);
      while (!EndOfList()) {
        // Copies the item's number together with its marker, keeping its stored width.
        if (IsIntegerValue(NextValue())) CopyValue(Writer);
        if (ReadValue() != vaList) StreamError(SInvalidImage);
        Writer->WriteListBegin();
        while (!EndOfList()) {
          CopyStr();
          CopyValue(Writer);
        }
        ReadListEnd();
        Writer->WriteListEnd();
      }
      ReadListEnd();
      Writer->WriteListEnd();
      break;
    }
  }
}

// ---------------------------------------------------------------------------
// Defined properties

void TReader::DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc&, bool) {
  // Called back while CallDefineProperties runs, once for each property the object defines.
  // FPropName is the name being looked for; clearing it tells ReadProperty that the value was
  // taken, and a name still set afterwards is reported as unknown.
  if (!FPropName.empty() && SameText(Name, FPropName) && ReadData) {
    ReadData(this);
    FPropName.clear();
  }
}

void TReader::DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc&, bool) {
  if (FPropName.empty() || !SameText(Name, FPropName) || !ReadData) return;
  if (NextValue() != vaBinary) {
    SkipValue();
    // ReadProperty cleared this flag before the call. The wrong value has been skipped whole, so
    // the error may go to OnError again.
    FCanHandleExcepts = true;
    PropValueError();
  }
  ReadValue();
  const Integer Count = ReadLength(1);
  TMemoryStream Stream;
  // ReadData gets its own copy of the bytes, so it cannot run past the value or leave part of it
  // unread in the main stream.
  const String Bytes = ReadBytes(Count);
  Stream.WriteBuffer(Bytes.data(), Count);
  Stream.SetPosition(0);
  // The value is read whole, so an error from here on leaves the stream aligned.
  FCanHandleExcepts = true;
  ReadData(&Stream);
  FPropName.clear();
}

// ---------------------------------------------------------------------------
// Properties

bool TReader::Error(const String& Message) {
  // With no handler, or one that leaves Handled alone, the answer is false and the caller raises
  // the error.
  bool Handled = false;
  if (FOnError) FOnError(this, Message, Handled);
  return Handled;
}

// Drops pending fixups and loaded entries that OwnedByChain ties to Gone. Callers run it before
// the object is deleted, while its owner chain can still be followed.
void TReader::ForgetObject(TPersistent* Gone) {
  if (FFixups)
    FFixups->erase(std::remove_if(FFixups->begin(), FFixups->end(),
                                  [&](const TFixup& F) { return detail::OwnedByChain(F.Owner, Gone); }),
                   FFixups->end());
  if (FLoaded)
    FLoaded->erase(std::remove_if(FLoaded->begin(), FLoaded->end(),
                                  [&](TComponent* C) { return detail::OwnedByChain(C, Gone); }),
                   FLoaded->end());
}

void TReader::WatchLoaded(TComponent* Component) {
  // Does nothing outside a root load, when there is no list, and adds a component only once.
  if (!FLoaded || std::find(FLoaded->begin(), FLoaded->end(), Component) != FLoaded->end()) return;
  FLoaded->push_back(Component);
  if (!FLoadWatcher) FLoadWatcher = std::make_unique<TLoadWatcher>(this);
  TComponent* Watcher = FLoadWatcher.get();
  auto& Links = Component->FFreeNotifies;
  if (std::find(Links.begin(), Links.end(), Watcher) != Links.end()) return;
  Links.push_back(Watcher);
  // The link is entered on both sides, so that UnwatchLoaded can find every component that still
  // refers to the watcher.
  Watcher->FFreeNotifies.push_back(Component);
}

void TReader::UnwatchLoaded() noexcept {
  if (!FLoadWatcher) return;
  TComponent* Watcher = FLoadWatcher.get();
  for (TComponent* C : Watcher->FFreeNotifies) C->RemoveNotification(Watcher);
  // Cleared after the loop, since the loop walks this very list.
  Watcher->FFreeNotifies.clear();
}

// Unlike ForgetObject it follows no owners: it runs while Gone is being destroyed and may only
// compare pointers.
void TReader::ForgetComponent(TComponent* Gone) {
  if (FFixups)
    FFixups->erase(std::remove_if(FFixups->begin(), FFixups->end(),
                                  [&](const TFixup& F) { return F.Owner == Gone || F.Instance == Gone; }),
                   FFixups->end());
  if (FLoaded) FLoaded->erase(std::remove(FLoaded->begin(), FLoaded->end(), Gone), FLoaded->end());
}

void TReader::ReadProperty(TPersistent* AInstance) {
  String PropPath;
  Int64 ValueStart = -1;
  // Reading a collection inside this property calls ReadProperty again with the item as owner, so
  // the outer owner is restored on every way out. SetObjectIdent stores it in the fixup.
  TPersistent* const OldPropOwner = FPropOwner;
  FPropOwner = AInstance;
  TScopeGuard Restore([this, OldPropOwner] { FPropOwner = OldPropOwner; });
  try {
    PropPath = ReadStr();
    // Marks the value's type byte; it stays -1 when the name itself could not be read.
    ValueStart = Position();
    try {
      TPersistent* Instance = AInstance;
      FCanHandleExcepts = true;
      std::size_t I = 0;
      const std::size_t L = PropPath.size();
      while (true) {
        const std::size_t J = I;
        while (I < L && PropPath[I] != '.') ++I;
        // For "Font.Size" the first pass yields "Font", whose object becomes Instance. The second
        // yields "Size" and leaves the loop, to be read as a property of that object.
        FPropName = PropPath.substr(J, I - J);
        if (I >= L) break;
        PPropInfo PropInfo = GetPropInfo(Instance, FPropName);
        if (!PropInfo) {
          // The object may define "Prop.SubProp" itself.
          FPropName = PropPath;
          // If the object's own reading code throws, the flag stays false and the outer handler
          // passes the error on. It is set again only after a normal return.
          FCanHandleExcepts = false;
          CallDefineProperties(Instance, this);
          FCanHandleExcepts = true;
          if (!FPropName.empty()) PropertyError(FPropName);
          return;
        }
        TObject* PropValue = nullptr;
        if (PropInfo->PropType && PropInfo->PropType->Kind == tkClass) PropValue = GetObjectProp(Instance, PropInfo);
        // Null when the property is no class, holds no object or holds one that is not persistent;
        // the path cannot go on in any of these cases.
        TPersistent* Next = dynamic_cast<TPersistent*>(PropValue);
        if (!Next) {
          SkipValue();
          ReadError(SInvalidPropertyPath);
        }
        Instance = Next;
        ++I;
      }
      PPropInfo PropInfo = GetPropInfo(Instance, FPropName);
      if (PropInfo) {
        ReadPropValue(Instance, PropInfo);
      } else {
        // An error inside a defined property cannot be recovered from reliably.
        FCanHandleExcepts = false;
        CallDefineProperties(Instance, this);
        FCanHandleExcepts = true;
        if (!FPropName.empty()) PropertyError(FPropName);
      }
    } catch (const Exception& E) {
      String Name;
      if (auto* C = dynamic_cast<TComponent*>(AInstance)) Name = C->Name();
      if (Name.empty()) Name = AInstance->ClassName();
      // Puts the component's name, or the class name when it has none, and the full path before
      // the message. Whatever was raised leaves here as an EReadError.
      throw EReadError(SPropertyException, {Name, ".", PropPath, E.Message()});
    }
  } catch (const Exception& E) {
    // The error is swallowed only if the value could be recovered, the stream's structure is
    // intact and OnError accepts it.
    if (!FCanHandleExcepts || FStreamError || !Error(E.Message())) throw;
    // Go on after the value, however much of it the failed read took.
    if (ValueStart >= 0) {
      // The failed read may have taken none, some or all of the value. Starting again at its
      // marker and skipping once gives the same end in each case.
      SetPosition(ValueStart);
      SkipValue();
    }
  }
}

// Builds a bit mask from the element names: elements with the ordinals 0 and 2 give 5. Without
// type data every name counts as bad, while an empty set still reads as 0.
Int64 TReader::ReadSet(const TTypeInfo* SetType) {
  if (ReadValue() != vaSet) {
    --FBufPos;
    SkipValue();
    PropValueError();
  }
  const TTypeData* Data = GetTypeData(SetType);
  PTypeInfo CompType = Data ? Data->CompType : nullptr;
  Int64 Result = 0;
  bool Bad = false;
  while (true) {
    const String Name = ReadStr();
    if (Name.empty()) break;
    const Integer V = CompType ? GetEnumValue(CompType, Name) : -1;
    // A mask of 64 bits has no place for a larger ordinal, and a negative result means the name is
    // unknown.
    if (V < 0 || V >= 64)
      Bad = true;  // read the rest of the set first, so the stream stays aligned
    else
      Result |= Int64(1) << V;
  }
  if (Bad) PropValueError();
  return Result;
}

// While fixups are collected the reference waits, because the component it names may come later in
// the stream. Without a list it is looked up at once, and a name that is not found leaves the
// property as it was.
void TReader::SetObjectIdent(TPersistent* Instance, const TPropInfo* PropInfo, const String& Ident) {
  if (FFixups)
    FFixups->push_back({Instance, FPropOwner ? FPropOwner : Instance, FRoot, PropInfo, Ident});
  else if (TComponent* C = FindNestedComponent(FRoot, Ident))
    detail::SetReference(Instance, PropInfo, C);
}

void TReader::SetMethodIdent(TPersistent* Instance, const TPropInfo* PropInfo, const String& Ident) {
  // The OnFindMethod handler may clear Failed and still give no instance; the property then keeps
  // its value.
  if (TObject* Data = FindMethodInstance(FRoot, Ident)) SetMethodProp(Instance, PropInfo, TMethod{Data, Ident});
}

// Looks for the method on the root's class only. The handler runs in either case, so it can supply
// a missing method's instance as well as replace or reject one that was found.
TObject* TReader::FindMethodInstance(TComponent* ARoot, const String& MethodName) {
  TObject* Instance = nullptr;
  if (ARoot && MethodAddress(ARoot->ClassType(), MethodName)) Instance = ARoot;
  bool Failed = Instance == nullptr;
  if (FOnFindMethod) FOnFindMethod(this, MethodName, Instance, Failed);
  if (Failed) PropValueError();
  return Instance;
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* PropInfo) {
  PTypeInfo PropType = PropInfo->PropType;
  const TTypeKind Kind = PropType ? PropType->Kind : tkUnknown;
  // A property without a setter is refused unless it holds a component marked csSubComponent.
  if (!PropInfo->HasSetter()) {
    bool SubComponent = false;
    if (Kind == tkClass && PropInfo->HasGetter()) {
      auto* C = dynamic_cast<TComponent*>(GetObjectProp(Instance, PropInfo));
      SubComponent = C && C->ComponentStyle().Contains(csSubComponent);
    }
    if (!SubComponent) {
      SkipValue();
      ReadError(SReadOnlyProperty);
    }
  }
  switch (Kind) {
    case tkInteger:
      // An integer may be stored as the name of a constant; the function registered for the type
      // turns it into a number, and a name it does not know is an error.
      if (NextValue() == vaIdent) {
        const String Ident = ReadIdent();
        const TIdentToInt IdentToInt = FindIdentToInt(PropType);
        Integer V = 0;
        if (!IdentToInt || !IdentToInt(Ident, V)) PropValueError();
        if (InReadRange(PropInfo, V)) SetOrdProp(Instance, PropInfo, V);
      } else {
        const Int64 V = ReadInt64();
        if (InReadRange(PropInfo, V)) SetOrdProp(Instance, PropInfo, V);
      }
      break;
    case tkChar: {
      // An 8-bit character is written as the code point of its byte.
      const Char C = ReadChar();
      if (C > 0xFF) PropValueError();
      SetOrdProp(Instance, PropInfo, static_cast<Int64>(C));
      break;
    }
    case tkWChar:
      SetOrdProp(Instance, PropInfo, static_cast<Int64>(ReadChar()));
      break;
    case tkEnumeration: {
      const Integer V = GetEnumValue(PropType, ReadIdent());
      if (V < 0) PropValueError();
      SetOrdProp(Instance, PropInfo, V);
      break;
    }
    case tkFloat:
      // Currency goes through a Variant, so the value ReadCurrency kept exact is not turned into a
      // floating-point number here.
      if (PropType->TypeData.FloatType == TFloatType::ftCurr)
        SetPropValue(Instance, PropInfo, Variant(ReadCurrency()));
      else if (PropType->TypeData.FloatType == TFloatType::ftSingle)
        SetFloatProp(Instance, PropInfo, ReadSingle());
      else
        SetFloatProp(Instance, PropInfo, ReadFloat());
      break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
      SetStrProp(Instance, PropInfo, ReadString());
      break;
    case tkSet:
      SetOrdProp(Instance, PropInfo, ReadSet(PropType));
      break;
    case tkClass:
      switch (NextValue()) {
        case vaNil:
          ReadValue();
          SetObjectProp(Instance, PropInfo, nullptr);
          break;
        case vaCollection: {
          // The items go into the collection the object already has; no collection is created, so
          // one must exist.
          auto* Collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, PropInfo));
          if (!Collection) {
            SkipValue();
            PropValueError();
          }
          // ReadCollection starts at the first item, so the collection marker is taken here.
          ReadValue();
          ReadCollection(Collection);
          break;
        }
        default:
          SetObjectIdent(Instance, PropInfo, ReadIdent());
      }
      break;
    case tkMethod:
      if (NextValue() == vaNil) {
        ReadValue();
        SetMethodProp(Instance, PropInfo, TMethod{});
      } else {
        SetMethodIdent(Instance, PropInfo, ReadIdent());
      }
      break;
    case tkVariant:
      SetVariantProp(Instance, PropInfo, ReadVariant());
      break;
    case tkInt64:
      SetInt64Prop(Instance, PropInfo, ReadInt64());
      break;
    case tkInterface:
      if (NextValue() == vaNil) {
        ReadValue();
        SetInterfaceProp(Instance, PropInfo, nullptr);
      } else if (NextValue() == vaIdent) {
        SetObjectIdent(Instance, PropInfo, ReadIdent());
      } else {
        SkipValue();
      }
      break;
    default:
      // Kinds that are not streamed: the value is passed over.
      SkipValue();
  }
}

void TReader::ReadCollection(TCollection* Collection) {
  TNestingScope Scope(this);
  Collection->BeginUpdate();
  TScopeGuard End([&] { Collection->EndUpdate(); });
  // The old items are dropped only when the stream brings new ones; an empty collection in the
  // stream leaves them in place.
  if (!EndOfList()) {
    // References waiting for the old items must not outlive them.
    for (TCollectionItem* Item : *Collection) ForgetObject(Item);
    Collection->Clear();
  }
  while (!EndOfList()) {
    // The stored number is read and dropped; items are added in stream order.
    if (IsIntegerValue(NextValue())) ReadInteger();
    TCollectionItem* Item = Collection->Add();
    ReadListBegin();
    while (!EndOfList()) ReadProperty(Item);
    ReadListEnd();
  }
  ReadListEnd();
}

// ---------------------------------------------------------------------------
// Components

TClass TReader::FindComponentClass(const String& ClassName) {
  // The handler sees the registry's answer, null included, and may replace it. A class that exists
  // but is no component is reported as not found too.
  TClass Result = GetClass(ClassName);
  if (FOnFindComponentClass) FOnFindComponentClass(this, ClassName, Result);
  if (!Result || !Result->InheritsFrom(TComponent::StaticClass())) throw EClassNotFound(SClassNotFound, {ClassName});
  return Result;
}

// An inherited record describes a component that must already exist, so it is searched for in the
// lookup root and then left to the handler, but never created here.
TComponent* TReader::FindAncestorComponent(const String& Name, TClass ComponentClass) {
  TComponent* Result = FLookupRoot ? FLookupRoot->FindComponent(Name) : nullptr;
  if (!Result) {
    if (FOnAncestorNotFound) FOnAncestorNotFound(this, Name, ComponentClass, Result);
    if (!Result) throw EReadError(SAncestorNotFound, {Name});
  }
  return Result;
}

void TReader::SetName(TComponent* Component, String& Name) {
  // Runs before the name is set and may change it in the caller's string.
  if (FOnSetName) FOnSetName(this, Component, Name);
  Component->SetName(Name);
}

void TReader::ReferenceName(String& Name) {
  if (FOnReferenceName) FOnReferenceName(this, Name);
}

TComponent* TReader::ReadComponent(TComponent* Component) {
  TFilerFlags Flags;
  Integer ChildPos = 0;
  ReadPrefix(Flags, ChildPos);
  const String CompClass = ReadStr();
  String CompName = ReadStr();
  TComponent* const OldParent = FParent;
  TComponent* const OldLookupRoot = FLookupRoot;
  TComponent* Result = Component;
  bool Created = false;

  // An error about this record (its class, its name, its ancestor) may be
  // handled: the record is skipped and reading goes on.
  auto Recover = [&](const Exception& E) {
    // May be called only while the stream stands right after the record's header, since
    // SkipComponent(false) expects the property list next. All its callers come before
    // CallReadState.
    if (FStreamError) return false;
    if (Created) {
      ForgetObject(Result);
      delete Result;
    }
    // With Result null the later steps are passed over, and with Created false the outer handler
    // does not delete the object a second time.
    Result = nullptr;
    Created = false;
    SkipComponent(false);
    return Error(E.Message());
  };

  {
    TScopeGuard Restore([&] {
      FParent = OldParent;
      FLookupRoot = OldLookupRoot;
    });
    if (!Result) {
      if (Flags.Contains(ffInherited)) {
        try {
          Result = FindAncestorComponent(CompName, FindComponentClass(CompClass));
          // An inherited component keeps the parent it already has; the root stands in when it has
          // none.
          FParent = Result->GetParentComponent();
          if (!FParent) FParent = FRoot;
        } catch (const Exception& E) {
          if (!Recover(E)) throw;
        }
      } else {
        try {
          TClass ComponentClass = FindComponentClass(CompClass);
          if (FOnCreateComponent) FOnCreateComponent(this, ComponentClass, Result);
          if (!Result) {
            Result = As<TComponent>(ComponentClass->Create(FOwner));
            // Set only for an object made here. One supplied by OnCreateComponent or found as an
            // ancestor is not deleted when reading fails.
            Created = true;
            if (Flags.Contains(ffInline)) Result->FComponentState.Include(csInline);
          }
          Result->FComponentState.Include(csLoading);
        } catch (const Exception& E) {
          if (!Recover(E)) throw;
        }
      }
    }
    if (Result) {
      try {
        Result->FComponentState.Include(csLoading);
        if (!Flags.Contains(ffInherited)) {
          try {
            CallSetParentComponent(Result, FParent);
            SetName(Result, CompName);
          } catch (const Exception& E) {
            if (!Recover(E)) throw;
          }
        }
        // Tested again because Recover may just have cleared Result.
        if (Result) {
          // Names of inherited components inside an inline component are looked up in that
          // component until the guard puts the old lookup root back.
          if (Result->ComponentState().Contains(csInline)) FLookupRoot = Result;
          Result->FComponentState.Include(csReading);
          for (TComponent* Sub : Result->Components())
            if (Sub->ComponentStyle().Contains(csSubComponent)) Sub->FComponentState.Include(csReading);
          CallReadState(Result, this);
          Result->FComponentState.Exclude(csReading);
          for (TComponent* Sub : Result->Components())
            if (Sub->ComponentStyle().Contains(csSubComponent)) Sub->FComponentState.Exclude(csReading);
          if (Flags.Contains(ffChildPos) && FParent) CallSetChildOrder(FParent, Result, ChildPos);
          // Comes after the component's state has been read, so children read within it enter the
          // list first. csLoading stays set at this point; only csReading has been cleared.
          WatchLoaded(Result);
        }
      } catch (...) {
        if (Created) {
          // Fixups pointing into the new object must go before it is deleted.
          ForgetObject(Result);
          delete Result;
        }
        throw;
      }
    }
  }
  return Result;
}

void TReader::ReadData(TComponent* Instance) {
  // The outermost call owns the list and resolves it; nested calls only add to it, so a reference
  // may name a component anywhere in the tree.
  if (FFixups) {
    ReadDataInner(Instance);
    return;
  }
  std::vector<TFixup> Fixups;
  FFixups = &Fixups;
  // FFixups points at a local vector and must be cleared even when reading throws.
  TScopeGuard Restore([&] { FFixups = nullptr; });
  ReadDataInner(Instance);
  DoFixupReferences();
}

void TReader::ReadDataInner(TComponent* Instance) {
  while (!EndOfList()) ReadProperty(Instance);
  ReadListEnd();
  TComponent* const OldParent = FParent;
  TComponent* const OldOwner = FOwner;
  // Children get the parent and owner this component names, not those it was read with; the guard
  // restores both for its siblings.
  FParent = Instance->GetChildParent();
  TScopeGuard Restore([&] {
    FOwner = OldOwner;
    FParent = OldParent;
  });
  FOwner = Instance->GetChildOwner();
  if (!FOwner) FOwner = FRoot;
  // Nested components count against the same limit as nested values.
  TNestingScope Scope(this);
  while (!EndOfList()) ReadComponent(nullptr);
  ReadListEnd();
}

void TReader::DoFixupReferences() {
  // Fixups that cannot be resolved in this root wait for the root they name.
  std::vector<TFixup> Fixups = std::move(*FFixups);
  FFixups->clear();
  for (const TFixup& F : Fixups) {
    String CompName = F.Name;
    ReferenceName(CompName);
    TComponent* Reference = FindNestedComponent(F.InstanceRoot, CompName);
    if (!Reference) {
      const std::size_t Dot = CompName.find('.');
      // "Form2.Panel1.Edit1" waits for a root named "Form2" and keeps "Panel1.Edit1" as the name
      // within it. A name with no dot that is not found is dropped without an error.
      if (Dot != String::npos)
        detail::AddGlobalFixup(F.Instance, F.Owner, F.InstanceRoot, F.PropInfo, CompName.substr(0, Dot),
                               CompName.substr(Dot + 1));
      continue;
    }
    try {
      // A reference the property does not accept becomes an error here, so that it gets the same
      // message and the same OnError treatment as one that was raised.
      if (!detail::SetReference(F.Instance, F.PropInfo, Reference)) PropValueError();
    } catch (const Exception& E) {
      String Name;
      if (auto* C = dynamic_cast<TComponent*>(F.Instance)) Name = C->Name();
      if (Name.empty()) Name = F.Instance->ClassName();
      const String Message = Format(SPropertyException, {Name, ".", F.PropInfo->Name, E.Message()});
      if (!Error(Message)) throw EReadError(Message);
    }
  }
}

TComponent* TReader::ReadRootComponent(TComponent* ARoot) {
  ReadSignature();
  TComponent* Result = nullptr;
  std::vector<TComponent*> LocalLoaded;
  // With a global list present, the loaded components are collected there and this call does not
  // run CallLoaded for them.
  std::vector<TComponent*>* GlobalLoaded = detail::GlobalLoadedList();
  try {
    TFilerFlags Flags;
    Integer ChildPos = 0;
    ReadPrefix(Flags, ChildPos);
    if (!ARoot) {
      const String ClassName = ReadStr();
      // The root's class comes straight from the registry; OnFindComponentClass is not asked.
      TClass C = FindClass(ClassName);
      if (!C->InheritsFrom(TComponent::StaticClass())) throw EClassNotFound(SClassNotFound, {ClassName});
      Result = As<TComponent>(C->Create(nullptr));
      Result->SetName(ReadStr());
    } else {
      Result = ARoot;
      ReadStr();  // the class name is not checked
      if (Result->ComponentState().Contains(csDesigning)) {
        // A root being designed keeps its own name; the stored one is read only to get past it.
        ReadStr();
      } else {
        Result->FComponentState.Include(csLoading);
        Result->FComponentState.Include(csReading);
        // A root of that name elsewhere gets the new one a "_1" suffix.
        const String Name = ReadStr();
        String Unique = Name;
        for (Integer I = 1;; ++I) {
          TComponent* G = FindGlobalComponent(Unique);
          if (!G || G == Result) break;
          // The number is added to the stored name and not to the last try: with "Form1" and
          // "Form1_1" taken, the result is "Form1_2".
          Unique = Name + "_" + IntToStr(I);
        }
        Result->SetName(Unique);
      }
    }
    FRoot = Result;
    FLookupRoot = Result;
    FLoaded = GlobalLoaded ? GlobalLoaded : &LocalLoaded;
    // The root enters the list first, so its CallLoaded runs before that of the components read
    // after it.
    WatchLoaded(FRoot);
    FOwner = FRoot;
    FRoot->FComponentState.Include(csLoading);
    FRoot->FComponentState.Include(csReading);
    CallReadState(FRoot, this);
    FRoot->FComponentState.Exclude(csReading);
    // Cleared before CallLoaded runs, so a component read from within it is not added to the list
    // being walked.
    FLoaded = nullptr;
    if (!GlobalLoaded)
      for (std::size_t I = 0; I < LocalLoaded.size(); ++I) CallLoaded(LocalLoaded[I]);
    // Done last, when the root has its name and its components, so that references waiting for
    // this root can be resolved.
    GlobalFixupReferences();
  } catch (...) {
    FLoaded = nullptr;
    // Waiting references tied to this root must go before it may be deleted below.
    if (Result) RemoveFixupReferences(Result, String());
    if (!ARoot) {
      // Only a root created here is deleted; one passed in belongs to the caller and survives with
      // its loading flags cleared.
      delete Result;
    } else {
      // The components already read stay, but none of them is left loading.
      for (TComponent* C : LocalLoaded) {
        C->FComponentState.Exclude(csLoading);
        C->FComponentState.Exclude(csReading);
      }
      ARoot->FComponentState.Exclude(csLoading);
      ARoot->FComponentState.Exclude(csReading);
    }
    throw;
  }
  return Result;
}

}  // namespace vx
