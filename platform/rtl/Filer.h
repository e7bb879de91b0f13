#pragma once
// Component streaming: TFiler and its two halves, TReader and TWriter, which
// read and write the class library's binary component stream ("TPF0").
//
// A stream is the signature "TPF0" and one object record: an optional prefix
// byte (0xF0 | TFilerFlags, followed by the child position as an integer
// value when ffChildPos is set), the class name and the object name as short
// strings (a length byte and UTF-8 bytes), the properties as (short-string
// name, value) pairs ending with a vaNull byte, the child records, and a
// vaNull byte ending the children. Values start with a TValueType tag; all
// numbers are little endian. The layout is byte for byte the class library's,
// so streams saved by applications of the original platform load here.
//
// The writer's choices, which the text form (FormText.h) reproduces exactly:
// integers take the smallest of vaInt8/vaInt16/vaInt32/vaInt64 that holds
// them; a string with only ASCII characters is vaString (up to 255 bytes) or
// vaLString, any other string vaUTF8String when its UTF-8 form is shorter
// than its UTF-16 form, else vaWString; Extended and Double properties are
// vaExtended (the 10-byte x87 format), Single vaSingle, Currency vaCurrency
// and TDateTime vaDate.
//
// Reading checks everything it takes from the stream: a tag that is no value
// type, a length beyond the end of the stream, nesting deeper than
// MaxStreamNesting or reading past the end raise EReadError and never read
// or allocate beyond what the stream holds.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Object.h"

namespace vx {

class TStream;
class TPersistent;
class TComponent;
class TCollection;
class TReader;
class TWriter;
class Variant;
class Currency;
class TResourceModule;
class TPropInfo;
struct TTypeInfo;
namespace detail {
struct TFilerInternal;
}

// The value tags of the binary format, with their stream numbers.
enum TValueType : Byte {
  vaNull = 0,
  vaList = 1,
  vaInt8 = 2,
  vaInt16 = 3,
  vaInt32 = 4,
  vaExtended = 5,
  vaString = 6,
  vaIdent = 7,
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,
  vaSet = 11,
  vaLString = 12,
  vaNil = 13,
  vaCollection = 14,
  vaSingle = 15,
  vaCurrency = 16,
  vaDate = 17,
  vaWString = 18,
  vaInt64 = 19,
  vaUTF8String = 20,
  vaDouble = 21
};

// The flags of an object record's prefix.
enum TFilerFlag { ffInherited, ffChildPos, ffInline };
using TFilerFlags = TSet<TFilerFlag, 8>;

// "TPF0" as the little-endian 32-bit number that starts every stream.
inline constexpr Cardinal FilerSignature = 0x30465054;

// How deep lists, collections and child records may nest in a stream (and in
// the text form) before reading gives up with EReadError.
inline constexpr Integer MaxStreamNesting = 256;

// The 10-byte x87 extended format, little endian. From a double the
// conversion is exact; back to a double it rounds to nearest (ties to even),
// overflowing to an infinity and underflowing to a denormal or zero. NaN
// payloads survive the round trip.
void DoubleToExtended80(Double Value, Byte (&Bytes)[10]);
Double Extended80ToDouble(const Byte (&Bytes)[10]);

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

// What the readers and writers share: the stream, the root component, the
// ancestor being compared with, and DefineProperty, through which an object
// streams data that is not a published property (TPersistent::DefineProperties).
class TFiler : public TObject {
  VX_CLASS(TFiler, TObject)
 public:
  // The filer does not own Stream. BufSize is the reader's buffer (at least 16).
  TFiler(TStream* Stream, Integer BufSize);
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;
  ~TFiler() override;

  // Streams a property that the object handles itself: a reader calls
  // ReadData when the stream holds a property of that name; a writer writes
  // the name and calls WriteData when HasData says there is something to write.
  virtual void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                              bool HasData) = 0;
  // The same for raw bytes, streamed as a vaBinary value: ReadData gets a
  // memory stream holding them, WriteData fills one.
  virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;
  // The reader gives back to the stream what it buffered but did not use.
  virtual void FlushBuffer() = 0;

  TStream* Stream() const { return FStream; }
  // The component that owns the components being streamed; method and
  // component names are resolved against it.
  TComponent* Root() const { return FRoot; }
  virtual void SetRoot(TComponent* Value);
  // The root that references are looked up from (an inline frame while its
  // contents are streamed).
  TComponent* LookupRoot() const { return FLookupRoot; }
  // The object that the one being written is compared with (WriteDescendent);
  // null when every property is compared with its default.
  TPersistent* Ancestor() const { return FAncestor; }
  void SetAncestor(TPersistent* Value) { FAncestor = Value; }
  // Skip the child components when set.
  bool IgnoreChildren() const { return FIgnoreChildren; }
  void SetIgnoreChildren(bool Value) { FIgnoreChildren = Value; }

 protected:
  // The protected hooks of the object model, for filers derived from these.
  static void CallDefineProperties(TPersistent* Instance, TFiler* Filer);
  static void CallReadState(TComponent* Instance, TReader* Reader);
  static void CallWriteState(TComponent* Instance, TWriter* Writer);
  static void CallSetChildOrder(TComponent* Parent, TComponent* Child, Integer Order);
  static void CallSetParentComponent(TComponent* Instance, TComponent* Parent);
  static void CallLoaded(TComponent* Instance);
  // Sets or clears one TComponentStateItem of Instance.
  static void SetStateFlag(TComponent* Instance, Integer Item, bool Value);

  TStream* FStream;
  TBytes FBuffer;
  Integer FBufPos = 0;
  Integer FBufEnd = 0;
  TComponent* FRoot = nullptr;
  TComponent* FLookupRoot = nullptr;
  TPersistent* FAncestor = nullptr;
  bool FIgnoreChildren = false;

 private:
  friend struct detail::TFilerInternal;
};

// ---------------------------------------------------------------------------
// TReader

// Handler of a reading error: set Handled to skip the property and go on.
using TReaderError = std::function<void(TReader* Reader, const String& Message, bool& Handled)>;
// Asked for an event handler named in the stream. Instance and Error come in
// as the root resolved them (Instance is null when it could not); set
// Instance to the object whose class publishes the method, and Error to
// false to accept it.
using TFindMethodEvent =
    std::function<void(TReader* Reader, const String& MethodName, TObject*& Instance, bool& Error)>;
// May change the name a component read from the stream gets.
using TSetNameEvent = std::function<void(TReader* Reader, TComponent* Component, String& Name)>;
// May change the name of a referenced component before it is looked up.
using TReferenceNameEvent = std::function<void(TReader* Reader, String& Name)>;
// Asked for an inherited component that the lookup root does not have.
using TAncestorNotFoundEvent = std::function<void(TReader* Reader, const String& ComponentName,
                                                  TClass ComponentClass, TComponent*& Component)>;
// May make the component of a record itself (Component null: the reader makes it).
using TCreateComponentEvent =
    std::function<void(TReader* Reader, TClass ComponentClass, TComponent*& Component)>;
// May supply the class of a record's class name.
using TFindComponentClassEvent =
    std::function<void(TReader* Reader, const String& ClassName, TClass& ComponentClass)>;

// Reads values and components from a stream at its position. The reader
// buffers: FlushBuffer (also run by the destructor) puts the stream back
// just after what was read.
class TReader : public TFiler {
  VX_CLASS(TReader, TFiler)
 public:
  TReader(TStream* Stream, Integer BufSize = 4096);
  ~TReader() override;

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;
  void FlushBuffer() override;

  // Reads Count bytes; fewer left in the stream raise EReadError "Stream read error".
  void Read(void* Buf, Int64 Count);
  // The 32-bit count that follows vaBinary, vaLString, vaUTF8String (Unit 1)
  // and vaWString (Unit 2); EReadError when negative or when the stream does
  // not hold Count * Unit more bytes.
  Integer ReadLength(Integer Unit);
  // The next tag without taking it; at the end of the stream EReadError.
  TValueType NextValue();
  // Takes the next tag; a byte that is no value type raises EReadError
  // "Invalid stream format".
  TValueType ReadValue();
  // Takes a tag that must be Value; otherwise skips the value there and
  // raises EReadError "Invalid property value".
  void CheckValue(TValueType Value);
  bool EndOfList() { return NextValue() == vaNull; }
  void ReadListBegin() { CheckValue(vaList); }
  void ReadListEnd() { CheckValue(vaNull); }
  // Raises EReadError "Invalid stream format" unless the stream starts "TPF0".
  void ReadSignature();
  // An optional object prefix; AChildPos is set only with ffChildPos.
  virtual void ReadPrefix(TFilerFlags& Flags, Integer& AChildPos);

  // The typed values. Each raises EReadError "Invalid property value" when
  // the stream holds a value of another kind (that value is then skipped).
  bool ReadBoolean();
  // A one-character string.
  Char ReadChar();
  WideChar ReadWideChar();
  // vaInt8, vaInt16 or vaInt32.
  Integer ReadInteger();
  // Any integer value.
  Int64 ReadInt64();
  // Any float value, or an integer.
  Extended ReadFloat();
  Double ReadDouble();
  Single ReadSingle();
  Currency ReadCurrency();
  TDateTime ReadDate();
  // vaIdent, or the words of vaFalse, vaTrue, vaNil and vaNull.
  String ReadIdent();
  // A short string without a tag (names).
  String ReadStr();
  // Any string value.
  String ReadString();
  String ReadWideString() { return ReadString(); }
  // Unassigned (vaNil), Null (vaNull), integers, floats, strings and Booleans.
  Variant ReadVariant();
  // Skips one value of any type, nested values included.
  void SkipValue();
  // Copies the next value to Writer unchanged.
  void CopyValue(TWriter* Writer);

  // Reads a vaCollection value's items into Collection (the tag already
  // taken): its items are replaced unless the value holds none.
  void ReadCollection(TCollection* Collection);
  // Reads one object record. With Component null the component is found
  // (ffInherited) or made with Owner as owner and named; with Component it
  // is read into that component.
  TComponent* ReadComponent(TComponent* Component);
  // Reads a whole stream (the signature, the root record and its children)
  // into Root, or into a new component of the record's class when Root is
  // null; then calls Loaded on every component read and resolves the
  // component references. On failure a component made here is freed.
  TComponent* ReadRootComponent(TComponent* Root);
  // Reads the property list and the children of Instance (TComponent's ReadState).
  void ReadData(TComponent* Instance);

  // The owner and the parent of components that records create.
  TComponent* Owner() const { return FOwner; }
  void SetOwner(TComponent* Value) { FOwner = Value; }
  TComponent* Parent() const { return FParent; }
  void SetParent(TComponent* Value) { FParent = Value; }
  // The logical position in the stream.
  Int64 Position();
  void SetPosition(Int64 Value);

  const TReaderError& OnError() const { return FOnError; }
  void SetOnError(const TReaderError& Value) { FOnError = Value; }
  const TFindMethodEvent& OnFindMethod() const { return FOnFindMethod; }
  void SetOnFindMethod(const TFindMethodEvent& Value) { FOnFindMethod = Value; }
  const TSetNameEvent& OnSetName() const { return FOnSetName; }
  void SetOnSetName(const TSetNameEvent& Value) { FOnSetName = Value; }
  const TReferenceNameEvent& OnReferenceName() const { return FOnReferenceName; }
  void SetOnReferenceName(const TReferenceNameEvent& Value) { FOnReferenceName = Value; }
  const TAncestorNotFoundEvent& OnAncestorNotFound() const { return FOnAncestorNotFound; }
  void SetOnAncestorNotFound(const TAncestorNotFoundEvent& Value) { FOnAncestorNotFound = Value; }
  const TCreateComponentEvent& OnCreateComponent() const { return FOnCreateComponent; }
  void SetOnCreateComponent(const TCreateComponentEvent& Value) { FOnCreateComponent = Value; }
  const TFindComponentClassEvent& OnFindComponentClass() const { return FOnFindComponentClass; }
  void SetOnFindComponentClass(const TFindComponentClassEvent& Value) { FOnFindComponentClass = Value; }

  // Counts one level of nesting for as long as it lives; beyond
  // MaxStreamNesting levels EReadError. Converters that walk nested values
  // with this reader use it too.
  class TNestingScope {
   public:
    explicit TNestingScope(TReader* AReader);
    ~TNestingScope() { --FReader->FNesting; }
    TNestingScope(const TNestingScope&) = delete;
    TNestingScope& operator=(const TNestingScope&) = delete;

   private:
    TReader* FReader;
  };

 protected:
  // Offers a property error to OnError; true when it was handled.
  virtual bool Error(const String& Message);
  virtual TComponent* FindAncestorComponent(const String& Name, TClass ComponentClass);
  // The object that publishes the event handler MethodName (the root
  // normally); raises EReadError "Invalid property value" when none does.
  virtual TObject* FindMethodInstance(TComponent* ARoot, const String& MethodName);
  virtual TClass FindComponentClass(const String& ClassName);
  virtual void SetName(TComponent* Component, String& Name);
  virtual void ReferenceName(String& Name);
  // One property record: the name, then the value onto Instance. Errors
  // become EReadError "Error reading <object>.<property>: <message>" and are
  // offered to OnError; a handled one leaves the stream after the value.
  void ReadProperty(TPersistent* AInstance);
  void ReadPropValue(TPersistent* Instance, const TPropInfo* PropInfo);
  // Skips the value and raises EReadError "Property <Name> does not exist".
  [[noreturn]] void PropertyError(const String& Name);
  [[noreturn]] void PropValueError();
  [[noreturn]] static void ReadError(const String& Message);
  void SkipSetBody();
  void SkipProperty();
  void SkipComponent(bool SkipHeader);
  // The property name being read: a DefineProperty of this name reads it.
  const String& PropName() const { return FPropName; }
  bool CanHandleExceptions() const { return FCanHandleExcepts; }

 private:
  friend class TNestingScope;
  struct TFixup;
  class TLoadWatcher;
  // Something wrong with the stream itself: never offered to OnError.
  [[noreturn]] void StreamError(const String& Message);
  bool FillBuffer();
  Byte ReadByte();
  // The bytes left in the stream, or -1 when the stream cannot tell.
  Int64 Remaining();
  String ReadBytes(Integer Count);
  Int64 ReadSet(const TTypeInfo* SetType);
  void ReadDataInner(TComponent* Instance);
  void DoFixupReferences();
  void SetObjectIdent(TPersistent* Instance, const TPropInfo* PropInfo, const String& Ident);
  void SetMethodIdent(TPersistent* Instance, const TPropInfo* PropInfo, const String& Ident);
  // Drops what the reader holds of an object about to be freed (and of the
  // objects it owns): pending references and the components to be told Loaded.
  void ForgetObject(TPersistent* Gone);
  // A component to be told Loaded goes from the list when it is destroyed,
  // whoever destroys it: a failed read may free components that it does not
  // own (the fields of a data structure, which the root owns).
  // The component is linked to the watcher as a free notification would link
  // it, but stays unmarked: the link goes when the read ends (UnwatchLoaded).
  void WatchLoaded(TComponent* Component);
  void UnwatchLoaded() noexcept;
  void ForgetComponent(TComponent* Gone);

  Int64 FBufStart = 0;  // stream position of FBuffer[0]
  bool FSeekable = true;
  bool FStreamError = false;
  Integer FNesting = 0;
  TComponent* FOwner = nullptr;
  TComponent* FParent = nullptr;
  std::vector<TComponent*>* FLoaded = nullptr;
  std::vector<TFixup>* FFixups = nullptr;
  std::unique_ptr<TLoadWatcher> FLoadWatcher;
  TPersistent* FPropOwner = nullptr;  // the object whose record is being read
  String FPropName;
  bool FCanHandleExcepts = false;
  TReaderError FOnError;
  TFindMethodEvent FOnFindMethod;
  TSetNameEvent FOnSetName;
  TReferenceNameEvent FOnReferenceName;
  TAncestorNotFoundEvent FOnAncestorNotFound;
  TCreateComponentEvent FOnCreateComponent;
  TFindComponentClassEvent FOnFindComponentClass;
};

// ---------------------------------------------------------------------------
// TWriter

// May supply the ancestor a component is compared with (WriteDescendent).
using TFindAncestorEvent = std::function<void(TWriter* Writer, TComponent* Component, const String& Name,
                                              TComponent*& Ancestor, TComponent*& RootAncestor)>;
// May change the name an event handler is written with.
using TFindMethodNameEvent = std::function<void(TWriter* Writer, TObject* Instance, String& MethodName)>;

// Writes values and components to a stream at its position. Writes go
// straight to the stream, so an error surfaces at the call that caused it.
class TWriter : public TFiler {
  VX_CLASS(TWriter, TFiler)
 public:
  TWriter(TStream* Stream, Integer BufSize = 4096);
  ~TWriter() override;

  // Writes the name and the data when HasData (and WriteData is set).
  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;
  void FlushBuffer() override {}
  void SetRoot(TComponent* Value) override;

  void Write(const void* Buf, Int64 Count);
  void WriteValue(TValueType Value);
  void WriteSignature();
  // The object prefix; nothing for no flags.
  void WritePrefix(const TFilerFlags& Flags, Integer AChildPos);
  // The prefix and the two names that start an object record. A class name
  // of 240 bytes or more gets an empty prefix, which keeps it from being
  // read as one.
  void WriteHeader(const TFilerFlags& Flags, Integer AChildPos, const String& ClassName, const String& ObjectName);
  void WriteListBegin() { WriteValue(vaList); }
  void WriteListEnd() { WriteValue(vaNull); }

  void WriteBoolean(bool Value);
  void WriteChar(Char Value);
  void WriteWideChar(WideChar Value);
  // The smallest integer tag that holds Value.
  void WriteInteger(Int64 Value);
  // vaExtended.
  void WriteFloat(Extended Value);
  void WriteDouble(Double Value);
  void WriteSingle(Single Value);
  void WriteCurrency(const Currency& Value);
  void WriteDate(TDateTime Value);
  // vaFalse, vaTrue, vaNull and vaNil for those words (case ignored), else vaIdent.
  void WriteIdent(const String& Ident);
  // A short string without a tag. More than 255 bytes raise EWriteError
  // rather than cut a name short.
  void WriteStr(const String& Value);
  void WriteUTF8Str(const String& Value) { WriteStr(Value); }
  // By the rule at the top of this file.
  void WriteString(const String& Value);
  // vaUTF8String when shorter than UTF-16, else vaWString.
  void WriteWideString(const String& Value);
  // Unassigned, Null, integers, floats, dates, currency, strings and
  // Booleans; anything else raises EWriteError "Stream write error".
  void WriteVariant(const Variant& Value);
  // vaCollection, each item's properties in a list, vaNull.
  void WriteCollection(TCollection* Value);
  // The bytes WriteData puts in a memory stream, as a vaBinary value.
  void WriteBinary(const TStreamProc& WriteData);

  // The published properties of Instance that are stored and differ from
  // their defaults (or from the ancestor's values), then its defined properties.
  void WriteProperties(TPersistent* Instance);
  void WriteProperty(TPersistent* Instance, const TPropInfo* PropInfo);
  // One object record with its children (through the component's WriteState).
  void WriteComponent(TComponent* Component);
  // The signature and Root with its children; with AAncestor only what
  // differs from it, inherited components marked ffInherited.
  void WriteDescendent(TComponent* ARoot, TComponent* AAncestor);
  void WriteRootComponent(TComponent* ARoot) { WriteDescendent(ARoot, nullptr); }
  // The record of Instance: prefix, names, properties and children
  // (TComponent's WriteState).
  virtual void WriteData(TComponent* Instance);

  Int64 Position();
  void SetPosition(Int64 Value);
  TComponent* RootAncestor() const { return FRootAncestor; }
  void SetRootAncestor(TComponent* Value) { FRootAncestor = Value; }
  const TFindAncestorEvent& OnFindAncestor() const { return FOnFindAncestor; }
  void SetOnFindAncestor(const TFindAncestorEvent& Value) { FOnFindAncestor = Value; }
  const TFindMethodNameEvent& OnFindMethodName() const { return FOnFindMethodName; }
  void SetOnFindMethodName(const TFindMethodNameEvent& Value) { FOnFindMethodName = Value; }

 protected:
  // The property path prefix ("Font.") and Name as a short string.
  void WritePropName(const String& PropName);
  virtual String FindMethodName(TObject* Instance, const String& MethodName);
  const String& PropPath() const { return FPropPath; }

 private:
  // The name a reference to Component is written with, relative to the
  // lookup root ("Button1", "Owner", "Form2.Button1"); empty when it has none.
  String GetComponentValue(TComponent* Component);

  TComponent* FRootAncestor = nullptr;
  String FPropPath;
  std::vector<TComponent*>* FAncestorList = nullptr;
  Integer FAncestorPos = 0;
  Integer FChildPos = 0;
  TFindAncestorEvent FOnFindAncestor;
  TFindMethodNameEvent FOnFindMethodName;
};

// Whether the two collections would be written alike (same class, same
// items with the same properties), references taken relative to the owners.
bool CollectionsEqual(TCollection* C1, TCollection* C2, TComponent* Owner1, TComponent* Owner2);

// ---------------------------------------------------------------------------
// Components from and to streams, files and resources

// The class library's TStream.ReadComponent / WriteComponent family.
TComponent* ReadComponent(TStream& Stream, TComponent* Instance);
void WriteComponent(TStream& Stream, TComponent* Instance);
void WriteDescendent(TStream& Stream, TComponent* Instance, TComponent* Ancestor);
// The same behind a 16-bit resource header (0xFF, type 10, the upper-case
// name, flags 0x1030, the size), as .dfm files in resource form hold them.
// A stream without that header raises EInvalidImage "Invalid stream format".
void ReadResHeader(TStream& Stream);
TComponent* ReadComponentRes(TStream& Stream, TComponent* Instance);
void WriteComponentRes(TStream& Stream, const String& ResName, TComponent* Instance);
void WriteDescendentRes(TStream& Stream, const String& ResName, TComponent* Instance, TComponent* Ancestor);

// Reads the RT_RCDATA resource ResName (binary, or either text form) of the
// module of Instance's class into Instance (or a new component when it is
// null). A missing resource raises EResNotFound "Resource <name> not found".
TComponent* ReadComponentRes(const String& ResName, TComponent* Instance);
// The same from the module Instance (null: as FindResource searches).
TComponent* ReadComponentResEx(TResourceModule* Instance, const String& ResName);
// A file holding a component in resource form.
TComponent* ReadComponentResFile(const String& FileName, TComponent* Instance);
void WriteComponentResFile(const String& FileName, TComponent* Instance);
// Reads into Instance the resources named after its class and each ancestor
// class below RootAncestor, the most basic first, as a form's constructor
// does. False when there was none.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);

// Component references between roots. A reference that the reader could not
// resolve inside its root waits in a global list until GlobalFixupReferences
// finds the root it names ("Form2.Button1" waits for a global Form2).
using TFindGlobalComponent = std::function<TComponent*(const String& Name)>;
// Returns a handle for UnregisterFindGlobalComponentProc.
Integer RegisterFindGlobalComponentProc(const TFindGlobalComponent& Proc);
void UnregisterFindGlobalComponentProc(Integer Handle);
// The first component a registered proc finds by that name, or null.
TComponent* FindGlobalComponent(const String& Name);
// The component a name path ("Panel1.Button1", "Owner") leads to from Root.
TComponent* FindNestedComponent(TComponent* Root, const String& NamePath);
void GlobalFixupReferences();
// Drops the waiting references of objects under Root whose target root is
// RootName (every one with an empty RootName).
void RemoveFixupReferences(TComponent* Root, const String& RootName);
// Drops the waiting references of Instance (every one for null).
void RemoveFixups(TPersistent* Instance);
// The names of the roots that references of objects under Root wait for.
void GetFixupReferenceNames(TComponent* Root, std::vector<String>& Names);
// Loading several roots as one: Loaded runs for all of them at the end.
void BeginGlobalLoading();
void NotifyGlobalLoading();
void EndGlobalLoading();

}  // namespace vx
