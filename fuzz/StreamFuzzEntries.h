#pragma once
// The entry points of the stream fuzzers, shared by the libFuzzer targets and
// by the corpus test that replays testdata/streams/ in every normal test run
// (see FuzzSupport.h).
// Include this header in one source of a program only: it defines the
// component classes that the fuzzed streams are read into.
//
// Each entry feeds its input to the stream readers and converters and checks
// what must hold for any input: nothing but the library's exceptions comes
// out, and whatever the text converter writes converts back to text and
// again to the very same bytes.

#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"

namespace vx {

enum TFuzzKind { fkNone, fkSome, fkMany };
VX_ENUM_NAMES(TFuzzKind, fkNone, fkSome, fkMany)
using TFuzzKinds = TSet<TFuzzKind, 8>;
VX_SET_NAME(TFuzzKinds)

class TFuzzSub : public TPersistent {
  VX_CLASS(TFuzzSub, TPersistent)
 public:
  Integer Size() const { return FSize; }
  void SetSize(Integer V) { FSize = V; }
  const String& Face() const { return FFace; }
  void SetFace(const String& V) { FFace = V; }

 private:
  Integer FSize = 8;
  String FFace;
};

class TFuzzItem : public TCollectionItem {
  VX_CLASS(TFuzzItem, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  Integer Value() const { return FValue; }
  void SetValue(Integer V) { FValue = V; }
  const String& Text() const { return FText; }
  void SetText(const String& V) { FText = V; }

 private:
  Integer FValue = 0;
  String FText;
};

// A component with a property of every streamed kind.
class TFuzzPart : public TComponent {
  VX_CLASS(TFuzzPart, TComponent)
 public:
  explicit TFuzzPart(TComponent* AOwner) : TComponent(AOwner) {}

  Integer Number() const { return FNumber; }
  void SetNumber(Integer V) { FNumber = V; }
  const String& Text() const { return FText; }
  void SetText(const String& V) { FText = V; }
  Double Ratio() const { return FRatio; }
  void SetRatio(Double V) { FRatio = V; }
  Single Scale() const { return FScale; }
  void SetScale(Single V) { FScale = V; }
  Currency Price() const { return FPrice; }
  void SetPrice(Currency V) { FPrice = V; }
  Int64 Big() const { return FBig; }
  void SetBig(Int64 V) { FBig = V; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V) { FEnabled = V; }
  TFuzzKind Kind() const { return FKind; }
  void SetKind(TFuzzKind V) { FKind = V; }
  TFuzzKinds Kinds() const { return FKinds; }
  void SetKinds(TFuzzKinds V) { FKinds = V; }
  Char Letter() const { return FLetter; }
  void SetLetter(Char V) { FLetter = V; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& V) { FValue = V; }
  TStringList* Lines() const { return FLines.get(); }
  void SetLines(TStringList* V) { FLines->Assign(V); }
  TOwnedCollection* Items() const { return FItems.get(); }
  void SetItems(TOwnedCollection* V) { FItems->Assign(V); }
  TFuzzSub* Sub() const { return FSub.get(); }
  void SetSub(TFuzzSub* V) {
    if (V) FSub->SetSize(V->Size());
  }
  TFuzzPart* Buddy() const { return FBuddy; }
  void SetBuddy(TFuzzPart* V) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = V;
    if (V) V->FreeNotification(this);
  }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(const TNotifyEvent& V) { FOnChange = V; }
  const String& Data() const { return FData; }

  void Changed(TObject*) {}
  void GetChildren(TGetChildProc Proc, TComponent*) override {
    for (TComponent* C : Components()) Proc(C);
  }

 protected:
  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    Filer->DefineBinaryProperty(
        "Data",
        [this](TStream* S) {
          FData.resize(static_cast<std::size_t>(S->Size()));
          S->ReadBuffer(FData.data(), S->Size());
        },
        [this](TStream* S) { S->WriteBuffer(FData.data(), static_cast<Int64>(FData.size())); }, !FData.empty());
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
  }

 private:
  Integer FNumber = 0;
  String FText;
  Double FRatio = 0;
  Single FScale = 0;
  Currency FPrice;
  Int64 FBig = 0;
  bool FEnabled = true;
  TFuzzKind FKind = fkNone;
  TFuzzKinds FKinds;
  Char FLetter = U'a';
  Variant FValue;
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  std::unique_ptr<TOwnedCollection> FItems =
      std::make_unique<TOwnedCollection>(this, TFuzzItem::StaticClass());
  std::unique_ptr<TFuzzSub> FSub = std::make_unique<TFuzzSub>();
  TFuzzPart* FBuddy = nullptr;
  TNotifyEvent FOnChange;
  String FData;
};

class TFuzzRoot : public TFuzzPart {
  VX_CLASS(TFuzzRoot, TFuzzPart)
 public:
  using TFuzzPart::TFuzzPart;
  ~TFuzzRoot() override { DestroyComponents(); }
};

VX_IMPLEMENT_CLASS(TFuzzSub)
VX_IMPLEMENT_CLASS(TFuzzItem)
VX_IMPLEMENT_CLASS(TFuzzPart)
VX_IMPLEMENT_CLASS(TFuzzRoot)

VX_PUBLISHED(TFuzzSub) {
  Prop("Size", &TFuzzSub::Size, &TFuzzSub::SetSize).Default(8);
  Prop("Face", &TFuzzSub::Face, &TFuzzSub::SetFace);
}

VX_PUBLISHED(TFuzzItem) {
  Prop("Value", &TFuzzItem::Value, &TFuzzItem::SetValue).Default(0);
  Prop("Text", &TFuzzItem::Text, &TFuzzItem::SetText);
}

VX_PUBLISHED(TFuzzPart) {
  Prop("Number", &TFuzzPart::Number, &TFuzzPart::SetNumber).Default(0);
  Prop("Text", &TFuzzPart::Text, &TFuzzPart::SetText);
  Prop("Ratio", &TFuzzPart::Ratio, &TFuzzPart::SetRatio);
  Prop("Scale", &TFuzzPart::Scale, &TFuzzPart::SetScale);
  Prop("Price", &TFuzzPart::Price, &TFuzzPart::SetPrice);
  Prop("Big", &TFuzzPart::Big, &TFuzzPart::SetBig);
  Prop("Enabled", &TFuzzPart::Enabled, &TFuzzPart::SetEnabled).Default(true);
  Prop("Kind", &TFuzzPart::Kind, &TFuzzPart::SetKind).Default(fkNone);
  Prop("Kinds", &TFuzzPart::Kinds, &TFuzzPart::SetKinds).Default(0);
  Prop("Letter", &TFuzzPart::Letter, &TFuzzPart::SetLetter);
  Prop("Value", &TFuzzPart::Value, &TFuzzPart::SetValue);
  Prop("Lines", &TFuzzPart::Lines, &TFuzzPart::SetLines);
  Prop("Items", &TFuzzPart::Items, &TFuzzPart::SetItems);
  Prop("Sub", &TFuzzPart::Sub, &TFuzzPart::SetSub);
  Prop("Buddy", &TFuzzPart::Buddy, &TFuzzPart::SetBuddy);
  Event("OnChange", &TFuzzPart::OnChange, &TFuzzPart::SetOnChange);
  Method("Changed", &TFuzzPart::Changed);
}

namespace fuzz {

inline void RegisterFuzzClasses() {
  static const bool Done = [] {
    RegisterClasses({TFuzzPart::StaticClass(), TFuzzRoot::StaticClass()});
    return true;
  }();
  (void)Done;
}

inline String Bytes(TMemoryStream& S) {
  return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

// Text the converter made from Binary must convert back to text and then to
// exactly Binary again.
inline void CheckTextRoundTrip(TMemoryStream& Binary) {
  TMemoryStream Text, Again;
  try {
    Binary.SetPosition(0);
    ObjectBinaryToText(&Binary, &Text);
    Text.SetPosition(0);
    ObjectTextToBinary(&Text, &Again);
  } catch (const Exception&) {
    InvariantBroken("a stream the writer produced did not convert to text and back");
    return;
  }
  if (Bytes(Again) != Bytes(Binary)) InvariantBroken("text and back did not give the same bytes");
}

// Reads the stream onto a root of known classes, once letting errors
// propagate and once with an OnError handler that skips every bad property.
inline void ReadComponents(const uint8_t* Data, size_t Size) {
  RegisterFuzzClasses();
  for (int Pass = 0; Pass < 2; ++Pass) {
    TBytesStream In(TBytes(Data, Data + Size));
    TFuzzRoot Root(nullptr);
    try {
      TReader Reader(&In, 64);
      if (Pass == 1) Reader.SetOnError([](TReader*, const String&, bool& Handled) { Handled = true; });
      Reader.ReadRootComponent(&Root);
    } catch (const Exception&) {
    }
  }
}

// The binary reader: the value walk of the text converter, the component
// reader, and the text round trip of whatever converts.
inline int FuzzBinaryReader(const uint8_t* Data, size_t Size) {
  TBytesStream In(TBytes(Data, Data + Size));
  (void)TestStreamFormat(&In);
  TMemoryStream Text;
  bool Converted = false;
  try {
    ObjectBinaryToText(&In, &Text);
    Converted = true;
  } catch (const Exception&) {
  }
  if (Converted) {
    TMemoryStream Binary;
    bool Parsed = false;
    try {
      Text.SetPosition(0);
      ObjectTextToBinary(&Text, &Binary);
      Parsed = true;
    } catch (const Exception&) {
      // Foreign names (a blank in an identifier) need not survive as text.
    }
    if (Parsed) CheckTextRoundTrip(Binary);
  }
  ReadComponents(Data, Size);
  return 0;
}

// The text converter, then the same checks on what it wrote.
inline int FuzzTextToBinary(const uint8_t* Data, size_t Size) {
  TBytesStream In(TBytes(Data, Data + Size));
  TMemoryStream Binary;
  try {
    ObjectTextToBinary(&In, &Binary);
  } catch (const Exception&) {
    return 0;
  }
  CheckTextRoundTrip(Binary);
  ReadComponents(static_cast<const uint8_t*>(Binary.Memory()), static_cast<size_t>(Binary.Size()));
  return 0;
}

}  // namespace fuzz
}  // namespace vx
