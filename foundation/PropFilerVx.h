#pragma once
// The property filer: writes chosen properties of an owner component (a
// form) and of the components nested in it to a component stream, and reads
// such a stream back onto the live objects. The properties are named by path
// entries: component names, the token "<P>", then a property path
// ("<P>.Width", "Panel1.Button1.<P>.Font.Size", "Grid1.<P>.Columns.<Item2>.Width",
// "Grid1.<P>.Columns.<ForAllItems>.Width").
//
// Read-property interceptors let a class name a substitute whose properties
// are written and read in place of the target's own (forms store their normal
// placement through one).

#include <functional>
#include <memory>
#include <vector>

#include "platform/rtl/Filer.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

class TStrings;
class TStringList;
class TCollection;
class TWinControl;

// When False (the default) errors inside one property record are handled and
// reading goes on with the next record.
extern bool IsRaiseReadErrorVx;

bool CanRead(PPropInfo PropInfo);
bool CanWrite(PPropInfo PropInfo);
// The text before the first ".", or S when it has none.
String GetNextPointSeparatedToken(const String& S);
// Fills List (Name=Component object pairs) with the children that Component
// enumerates; with RootRule the enumeration's root is the component itself
// for a frame, its owner when it is not Root, else Root.
void GetComponentChildListVx(TComponent* Component, TComponent* Root, TStrings* List, bool RootRule);
// The child of that name (letter case ignored), or nil.
TComponent* FindChildComponent(TComponent* Component, TComponent* Root, const String& Name, bool RootRule);

// ---------------------------------------------------------------------------
// Interceptors

class TStoragePropertyInterceptor : public TPersistent {
  VX_CLASS(TStoragePropertyInterceptor, TPersistent)
 public:
  explicit TStoragePropertyInterceptor(TObject* ATarget) : FTarget(ATarget) {}
  virtual bool NeedIntercept() { return true; }
  // After a record's properties were read into the interceptor.
  virtual void Readed() {}
  TObject* Target() const { return FTarget; }

 protected:
  TObject* FTarget;
};

// An interceptor class: its class (whose published properties stand in for
// the target's) and how to make one for a target.
struct TReadPropertyInterceptorClass {
  TClass Class = nullptr;
  std::function<TStoragePropertyInterceptor*(TObject* Target)> Create;
  explicit operator bool() const { return Class != nullptr; }
};

template <class I>
TReadPropertyInterceptorClass InterceptorClassOf() {
  return {I::StaticClass(), [](TObject* Target) -> TStoragePropertyInterceptor* { return new I(Target); }};
}

void RegisterReadPropertyInterceptor(TClass TargetClass, const TReadPropertyInterceptorClass& Interceptor);
void UnregisterReadPropertyInterceptor(TClass TargetClass, TClass InterceptorClass);
// The interceptor of the nearest registered ancestor of AClass (or AClass
// itself); empty when none applies.
TReadPropertyInterceptorClass GetInterceptorForTarget(TClass AClass);

// Stores a form's normal placement (also while it is maximised), window
// state, active control and the screen resolution of the stored values.
class TFormStoragePropertyInterceptor : public TStoragePropertyInterceptor {
  VX_CLASS(TFormStoragePropertyInterceptor, TStoragePropertyInterceptor)
 public:
  explicit TFormStoragePropertyInterceptor(TObject* ATarget);
  void Readed() override;

  Integer GetLeft() const;
  Integer GetTop() const;
  Integer GetWidth() const;
  Integer GetHeight() const;
  Integer GetPixelsPerInch() const { return FPixelsPerInch; }
  void SetLeft(Integer Value);
  void SetTop(Integer Value);
  void SetWidth(Integer Value) { FWidth = Value; }
  void SetHeight(Integer Value) { FHeight = Value; }
  void SetPixelsPerInch(Integer Value) { FPixelsPerInch = Value; }
  void SetActiveControl(TWinControl* Value) { FActiveControl = Value; }
  // A TWindowState.
  void SetWindowState(int Value) { FWindowState = Value; }

 private:
  TRect NormalPlacement() const;

  TWinControl* FActiveControl = nullptr;
  Integer FHeight = 0;
  Integer FLeft = 0;
  Integer FPixelsPerInch = 96;
  bool FPosPresent = false;
  Integer FTop = 0;
  Integer FWidth = 0;
  int FWindowState = 0;
};

// ---------------------------------------------------------------------------
// Writer and reader

class TPropWriterVx;
class TPropReaderVx;
using TWriteOwnerPropsEventVx = std::function<void(TPropWriterVx* Writer)>;
using TReadOwnerPropEventVx = std::function<void(TPropReaderVx* Reader, const String& PropName, bool& Processed)>;

class TPropWriterVx : public TWriter {
  VX_CLASS(TPropWriterVx, TWriter)
 public:
  TPropWriterVx(TStream* Stream, Integer BufSize);
  ~TPropWriterVx() override;

  // The stream of the entries of PropList for Owner.
  void WriteOwnerProperties(TComponent* Owner, TStrings* PropList);
  // The records of one property path on Instance.
  void SaveObjectProperyValue(TPersistent* Instance, const String& Path, const String& FullPath);
  // The current prefix and Name; follow it with one value primitive.
  void WritePropName(const String& Name);
  void WriteAllProperties(TPersistent* Instance);
  // The names of all properties of Instance (published by name, then defined).
  void BuildPropsList(TPersistent* Instance, TStrings* List);
  void DefineObjectProperties(TPersistent* Instance);

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  const TWriteOwnerPropsEventVx& OnWriteOwnerProps() const { return FOnWriteOwnerProps; }
  void SetOnWriteOwnerProps(TWriteOwnerPropsEventVx Value) { FOnWriteOwnerProps = std::move(Value); }

 private:
  struct TDefined;
  TStoragePropertyInterceptor* CheckInterceptor(TPersistent* Instance, const String& Name);
  void WritePublished(TObject* Instance, PPropInfo Prop, const String& Rest, const String& FullPath);
  void WriteCollectionItem(TCollection* Collection, Integer Index, const String& Rest, const String& FullPath);
  String ComponentReference(TComponent* Component);

  std::vector<TComponent*> FCurRootsList;
  std::vector<std::unique_ptr<TDefined>> FDefnPropList;
  std::vector<std::unique_ptr<TStoragePropertyInterceptor>> FInterceptorList;
  String FPropPath;
  TWriteOwnerPropsEventVx FOnWriteOwnerProps;
};

class TPropReaderVx : public TReader {
  VX_CLASS(TPropReaderVx, TReader)
 public:
  TPropReaderVx(TStream* Stream, Integer BufSize);
  ~TPropReaderVx() override;

  // Reads the signature and the root record onto Component.
  void ReadOwnerProperties(TComponent* Component);
  // Applies only the properties these entries name; records of other
  // properties are skipped. Null (the default): every record applies.
  void SetStoredProps(TStrings* Entries) { FStoredProps = Entries; }

  void DefineProperty(const String& Name, const TReaderProc& ReadData, const TWriterProc& WriteData,
                      bool HasData) override;
  void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData, const TStreamProc& WriteData,
                            bool HasData) override;

  const TReadOwnerPropEventVx& OnReadOwnerProp() const { return FOnReadOwnerProp; }
  void SetOnReadOwnerProp(TReadOwnerPropEventVx Value) { FOnReadOwnerProp = std::move(Value); }

 protected:
  bool Error(const String& Message) override;

 private:
  void ReadRecord(TComponent* Component, bool IsRoot);
  void SkipRecord(bool HeaderRead);
  void ReadPropertyRecord(TPersistent* Instance);
  void ReadValueOnto(TPersistent* Instance, const String& Segments, const String& FullName);
  void ReadPropValueVx(TObject* Instance, PPropInfo Prop);
  Int64 ReadSetValue(PTypeInfo SetType);
  bool IsStored(const String& RecordName) const;
  TStoragePropertyInterceptor* CheckInterceptor(TPersistent* Instance, const String& Name);

  TStrings* FStoredProps = nullptr;
  std::vector<String> FComponentPath;
  std::vector<TCollection*> FCollectionList;
  std::vector<std::unique_ptr<TStoragePropertyInterceptor>> FInterceptorList;
  String FPendingName;
  bool FRaiseErrors = false;
  TReadOwnerPropEventVx FOnReadOwnerProp;
};

}  // namespace vx
