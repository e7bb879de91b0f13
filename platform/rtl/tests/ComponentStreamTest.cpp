// Components through the binary and the text form: a form with owned and
// nested children, every property kind, references, events, collections,
// defined properties, inherited forms, the reader's events and errors, and
// components in resources.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/GraphicsTypes.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/tests/TestHelpers.h"

namespace vx {

enum TCsAlign { caNone, caTop, caClient };
// The text form writes these names, as in "Align = caClient", and a name that is not among them,
// such as caNowhere, is an invalid value to the reader.
VX_ENUM_NAMES(TCsAlign, caNone, caTop, caClient)
enum TCsStyle { cyBold, cyItalic, cyUnderline };
VX_ENUM_NAMES(TCsStyle, cyBold, cyItalic, cyUnderline)
using TCsStyles = TSet<TCsStyle, 8>;
// Each member takes the bit of its ordinal, so [cyItalic,cyBold] has the bits 2 + 1 = 3, and
// {cyBold, cyUnderline} has 1 + 4 = 5. Describe prints sets in this way.
VX_SET_NAME(TCsStyles)

// A persistent sub-object, streamed as "Font.Size".
class TCsFont : public TPersistent {
  VX_CLASS(TCsFont, TPersistent)
 public:
  const String& Name() const { return FName; }
  void SetName(const String& V) { FName = V; }
  Integer Size() const { return FSize; }
  void SetSize(Integer V) { FSize = V; }
  TCsStyles Style() const { return FStyle; }
  void SetStyle(TCsStyles V) { FStyle = V; }
  // Copies the values and leaves the object itself in place. A source of another class, or a null
  // one, fails the cast and is left to the inherited method.
  void Assign(TPersistent* Source) override {
    if (auto* F = dynamic_cast<TCsFont*>(Source)) {
      FName = F->FName;
      FSize = F->FSize;
      FStyle = F->FStyle;
    } else {
      inherited::Assign(Source);
    }
  }

 private:
  String FName;
  // Must equal the Default(8) given to "Size" below. The writer leaves a default value out and the
  // reader then leaves the field alone, so if the two differed, a size equal to the declared
  // default would come back as the field's initial value.
  Integer FSize = 8;
  TCsStyles FStyle;
};

// Never registered by name: a button's collection is constructed with this class and makes its
// items from it.
class TCsColumn : public TCollectionItem {
  VX_CLASS(TCsColumn, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  const String& Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) { FWidth = V; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool V) { FVisible = V; }
  // Copies what the item shows, not its place in a collection.
  void Assign(TPersistent* Source) override {
    if (auto* C = dynamic_cast<TCsColumn*>(Source)) {
      FTitle = C->FTitle;
      FWidth = C->FWidth;
      FVisible = C->FVisible;
    } else {
      inherited::Assign(Source);
    }
  }

 private:
  String FTitle;
  // Has to agree with Default(64) in the published list, as FVisible has to agree with
  // Default(true).
  Integer FWidth = 64;
  bool FVisible = true;
};

class TCsPanel;

// An interface a component implements, for an interface-typed reference.
class ICsTicker : public virtual IInterface {
 public:
  virtual Integer Ticks() = 0;

 protected:
  // Protected, so that nobody can delete an object through an ICsTicker pointer; a button that
  // refers to a ticker does not own it.
  ~ICsTicker() = default;
};

// A control: owned by the form, placed in a parent (the form or a panel).
class TCsControl : public TComponent {
  VX_CLASS(TCsControl, TComponent)
 public:
  explicit TCsControl(TComponent* AOwner) : TComponent(AOwner) {}
  // Defined after TCsPanel, since leaving a parent needs the panel's complete type.
  ~TCsControl() override;
  // True even while FParent is null, which is why TCsForm::GetChildren also asks for the parent
  // itself.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override { return FParent; }
  Integer Left() const { return FLeft; }
  void SetLeft(Integer V) { FLeft = V; }
  Integer LoadedCount = 0;

  using TComponent::SetParentComponent;
  void SetParentComponent(TComponent* Value) override;

 protected:
  // The tests expect exactly 1 after a load: 0 means the component was forgotten, 2 that it was
  // told twice.
  void Loaded() override {
    inherited::Loaded();
    ++LoadedCount;
  }

 private:
  TComponent* FParent = nullptr;
  Integer FLeft = 0;
};

// A container control whose children stream inside its record.
class TCsPanel : public TCsControl {
  VX_CLASS(TCsPanel, TCsControl)
 public:
  using TCsControl::TCsControl;
  ~TCsPanel() override {
    for (TCsControl* C : FControls) C->SetParentComponent(nullptr);
  }
  // Children owned by something other than Root are passed over, since they do not belong to the
  // tree being written. The order of FControls becomes the order in the stream.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override {
    for (TCsControl* C : FControls)
      if (C->Owner() == Root) Proc(C);
  }
  // Holds no ownership. SetParentComponent adds and removes the entries, and SetChildOrder moves
  // them.
  std::vector<TCsControl*> FControls;
  std::vector<Integer> ChildOrders;

 protected:
  // Takes the child out before putting it in at Order, with the place capped at the end of what
  // remains. With A, B, C in the list, order 0 for C gives C, A, B, and order 9 for A gives B, C,
  // A. A negative order becomes a huge unsigned number and so also means the end. A component that
  // is not in the list moves nothing.
  void SetChildOrder(TComponent* Child, Integer Order) override {
    ChildOrders.push_back(Order);
    auto It = std::find(FControls.begin(), FControls.end(), Child);
    if (It == FControls.end()) return;
    auto* C = *It;
    FControls.erase(It);
    FControls.insert(FControls.begin() + std::min<std::size_t>(static_cast<std::size_t>(Order), FControls.size()), C);
  }
};

// Leaves the parent panel, so that the panel keeps no pointer to a freed control. TCsKeeper counts
// on this to empty its list.
TCsControl::~TCsControl() { SetParentComponent(nullptr); }

// Leaves the old panel before joining the new one, so a control is in one list at a time; setting
// the same panel again moves it to the end. A parent that is no panel, such as the form, is just
// remembered, because the form finds its children through Components().
void TCsControl::SetParentComponent(TComponent* Value) {
  if (auto* P = dynamic_cast<TCsPanel*>(FParent))
    P->FControls.erase(std::remove(P->FControls.begin(), P->FControls.end(), this), P->FControls.end());
  FParent = Value;
  if (auto* P = dynamic_cast<TCsPanel*>(Value)) P->FControls.push_back(this);
}

// A control with a property of every streamed kind.
class TCsButton : public TCsControl {
  VX_CLASS(TCsButton, TCsControl)
 public:
  using TCsControl::TCsControl;
  // Withdraws the free notification, so that a buddy freed later does not call back into a button
  // that is gone.
  ~TCsButton() override { SetBuddy(nullptr); }

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  TCsAlign Align() const { return FAlign; }
  void SetAlign(TCsAlign V) { FAlign = V; }
  TCsStyles Styles() const { return FStyles; }
  void SetStyles(TCsStyles V) { FStyles = V; }
  Single Ratio() const { return FRatio; }
  void SetRatio(Single V) { FRatio = V; }
  Double Weight() const { return FWeight; }
  void SetWeight(Double V) { FWeight = V; }
  Extended Precise() const { return FPrecise; }
  void SetPrecise(Extended V) { FPrecise = V; }
  Currency Price() const { return FPrice; }
  void SetPrice(Currency V) { FPrice = V; }
  TDateTime When() const { return FWhen; }
  void SetWhen(TDateTime V) { FWhen = V; }
  Int64 Big() const { return FBig; }
  void SetBig(Int64 V) { FBig = V; }
  Char Letter() const { return FLetter; }
  void SetLetter(Char V) { FLetter = V; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool V) { FEnabled = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  Byte Small() const { return FSmall; }
  void SetSmall(Byte V) { FSmall = V; }
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& V) { FValue = V; }
  const String& Hint() const { return FHint; }
  void SetHint(const String& V) { FHint = V; }
  // Keeps a hint of "auto" out of the stream. An empty hint passes this test but is still not
  // written, as an empty string is left out anyway.
  bool IsHintStored() const { return FHint != "auto"; }
  // Has no setter, so the writer skips it and a stream that names it gets "Property is read-only".
  Integer Fixed() const { return 42; }
  TStringList* Lines() const { return FLines.get(); }
  // Copies into the button's own list; the caller keeps the object it passes. SetColumns and
  // SetFont work in the same way.
  void SetLines(TStringList* V) { FLines->Assign(V); }
  TOwnedCollection* Columns() const { return FColumns.get(); }
  void SetColumns(TOwnedCollection* V) { FColumns->Assign(V); }
  TCsFont* Font() const { return FFont.get(); }
  void SetFont(TCsFont* V) { FFont->Assign(V); }
  TComponent* Buddy() const { return FBuddy; }
  // The old buddy is released before the new one is stored and asked to announce its end. Setting
  // the same buddy again therefore leaves one notification in place, and null just clears the
  // reference.
  void SetBuddy(TComponent* V) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = V;
    if (V) V->FreeNotification(this);
  }
  const TNotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(const TNotifyEvent& V) { FOnClick = V; }
  ICsTicker* Ticker() const { return FTicker; }
  void SetTicker(ICsTicker* V) { FTicker = V; }
  String Data;  // streamed as the defined binary property "Data"
  std::vector<Integer> Marks;  // streamed as the defined property "Marks"

 protected:
  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    // Written when there is data, or when it differs from the ancestor's.
    auto* A = dynamic_cast<TCsButton*>(Filer->Ancestor());
    // Reading sizes Data by the stream it is handed, so that stream has to hold this property's
    // bytes alone. The last argument decides about writing. Against an ancestor it compares and
    // does not ask for emptiness: where the ancestor has "AB" and this button has nothing, the
    // empty value must be written, or the copy would inherit "AB".
    Filer->DefineBinaryProperty(
        "Data",
        [this](TStream* S) {
          Data.resize(static_cast<std::size_t>(S->Size()));
          S->ReadBuffer(Data.data(), S->Size());
        },
        [this](TStream* S) { S->WriteBuffer(Data.data(), static_cast<Int64>(Data.size())); },
        A ? A->Data != Data : !Data.empty());
    // The same rule for writing holds here. The numbers stand between list marks, and as EndOfList
    // is asked before each number, an empty list reads as well.
    Filer->DefineProperty(
        "Marks",
        [this](TReader* R) {
          // Clearing first makes a streamed list replace an inherited one and not extend it.
          Marks.clear();
          R->ReadListBegin();
          while (!R->EndOfList()) Marks.push_back(R->ReadInteger());
          R->ReadListEnd();
        },
        [this](TWriter* W) {
          W->WriteListBegin();
          for (Integer M : Marks) W->WriteInteger(M);
          W->WriteListEnd();
        },
        A ? A->Marks != Marks : !Marks.empty());
  }
  // Answers the request made in SetBuddy: when the buddy is being freed, the pointer is cleared
  // before anyone can follow it.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
  }

 private:
  String FCaption;
  // The initial values from here on must match the defaults in the published list, or a fresh
  // button would write properties nobody set, or lose a value that equals the declared default.
  TCsAlign FAlign = caNone;
  TCsStyles FStyles;
  Single FRatio = 0;
  Double FWeight = 0;
  Extended FPrecise = 0;
  Currency FPrice;
  TDateTime FWhen = 0;
  Int64 FBig = 0;
  Char FLetter = U'a';
  bool FEnabled = true;
  TColor FColor = clWindow;
  Byte FSmall = 0;
  Variant FValue;
  String FHint;
  // The three sub-objects exist from construction on, so the reader can put "Lines.Strings" or
  // "Font.Size" straight into them without making anything.
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  // The class given here is what Add() creates, which is why Describe may cast each item to
  // TCsColumn without a check.
  std::unique_ptr<TOwnedCollection> FColumns = std::make_unique<TOwnedCollection>(this, TCsColumn::StaticClass());
  std::unique_ptr<TCsFont> FFont = std::make_unique<TCsFont>();
  TComponent* FBuddy = nullptr;
  TNotifyEvent FOnClick;
  ICsTicker* FTicker = nullptr;
};

// A component without a parent, listed by the form itself.
class TCsTimer : public TComponent, public ICsTicker {
  VX_CLASS(TCsTimer, TComponent)
 public:
  explicit TCsTimer(TComponent* AOwner) : TComponent(AOwner) {}
  // Derived from the interval, so that a printed value shows which timer a reference reached: 250
  // gives 25, and 64 gives 6 by integer division.
  Integer Ticks() override { return FInterval / 10; }
  Integer Interval() const { return FInterval; }
  void SetInterval(Integer V) { FInterval = V; }

 private:
  Integer FInterval = 1000;
};

// A container that frees the controls it holds, though the form owns them,
// as a data structure frees its fields.
class TCsKeeper : public TCsPanel {
  VX_CLASS(TCsKeeper, TCsPanel)
 public:
  using TCsPanel::TCsPanel;
  // Each delete runs ~TCsControl, which removes the control from FControls, so the list shrinks
  // and the loop ends. Asking for back() afresh each time avoids holding an iterator over a list
  // that changes underneath. Nothing is left for the panel's destructor to walk.
  ~TCsKeeper() override {
    while (!FControls.empty()) delete FControls.back();
  }
};

// The root: lists the components it owns that have no other parent, and
// publishes the event handlers.
class TCsForm : public TComponent {
  VX_CLASS(TCsForm, TComponent)
 public:
  explicit TCsForm(TComponent* AOwner) : TComponent(AOwner) {}
  // Frees the owned components while the form is still a whole TCsForm, before its own members go.
  ~TCsForm() override { DestroyComponents(); }
  // Timers have no parent, and controls either name the form or have not been placed yet; all of
  // these are listed here. Button1 inside Panel1 is left out, because the panel lists it and it
  // would otherwise be written twice.
  void GetChildren(TGetChildProc Proc, TComponent*) override {
    for (TComponent* C : Components())
      if (!C->HasParent() || C->GetParentComponent() == this || !C->GetParentComponent()) Proc(C);
  }
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  // Records who called, so a test can tell both which handler ran and for which sender. The cast
  // relies on the sender being a component.
  void ButtonClick(TObject* Sender) { Calls.push_back("ButtonClick:" + static_cast<TComponent*>(Sender)->Name()); }
  void OtherClick(TObject*) { Calls.push_back("OtherClick"); }
  std::vector<String> Calls;
  Integer LoadedCount = 0;

 protected:
  void Loaded() override {
    inherited::Loaded();
    ++LoadedCount;
  }

 private:
  String FCaption;
};

// A form class derived from another, for inherited resources.
class TCsSubForm : public TCsForm {
  // Adds nothing but a class name of its own, which a derived form's resource is stored under.
  VX_CLASS(TCsSubForm, TCsForm)
 public:
  using TCsForm::TCsForm;
};

VX_IMPLEMENT_CLASS(TCsFont)
VX_IMPLEMENT_CLASS(TCsColumn)
VX_IMPLEMENT_CLASS(TCsControl)
VX_IMPLEMENT_CLASS(TCsPanel)
VX_IMPLEMENT_CLASS(TCsKeeper)
VX_IMPLEMENT_CLASS(TCsButton)
VX_IMPLEMENT_CLASS(TCsTimer)
VX_IMPLEMENT_CLASS(TCsForm)
VX_IMPLEMENT_CLASS(TCsSubForm)

VX_PUBLISHED(TCsFont) {
  Prop("Name", &TCsFont::Name, &TCsFont::SetName);
  // A size of 8 is not written. Name has no default given and is left out while it is empty.
  Prop("Size", &TCsFont::Size, &TCsFont::SetSize).Default(8);
  Prop("Style", &TCsFont::Style, &TCsFont::SetStyle).Default(0);
}

VX_PUBLISHED(TCsColumn) {
  Prop("Title", &TCsColumn::Title, &TCsColumn::SetTitle);
  // The range binds the stream reader and not code: a streamed 32768 leaves the width at 64, while
  // SetOrdProp may still set 40000.
  Prop("Width", &TCsColumn::Width, &TCsColumn::SetWidth).Default(64).ReadRange(0, 32767);
  Prop("Visible", &TCsColumn::Visible, &TCsColumn::SetVisible).Default(true);
}

VX_PUBLISHED(TCsControl) { Prop("Left", &TCsControl::Left, &TCsControl::SetLeft).Default(0); }

// The order of these lines is the order in the stream, after the inherited Left and before the
// defined Data and Marks. The exact text expected below depends on it.
VX_PUBLISHED(TCsButton) {
  Prop("Caption", &TCsButton::Caption, &TCsButton::SetCaption);
  Prop("Align", &TCsButton::Align, &TCsButton::SetAlign).Default(caNone);
  Prop("Styles", &TCsButton::Styles, &TCsButton::SetStyles).Default(0);
  Prop("Ratio", &TCsButton::Ratio, &TCsButton::SetRatio);
  Prop("Weight", &TCsButton::Weight, &TCsButton::SetWeight);
  Prop("Precise", &TCsButton::Precise, &TCsButton::SetPrecise);
  Prop("Price", &TCsButton::Price, &TCsButton::SetPrice);
  // The type is named so that the value streams as a date, "45291.75d" in text, and not as a plain
  // floating-point number.
  Prop("When", &TCsButton::When, &TCsButton::SetWhen).Type(TypeInfoTDateTime());
  Prop("Big", &TCsButton::Big, &TCsButton::SetBig);
  Prop("Letter", &TCsButton::Letter, &TCsButton::SetLetter).Default('a');
  Prop("Enabled", &TCsButton::Enabled, &TCsButton::SetEnabled).Default(true);
  // With the colour type the text form can use names such as clRed; a colour without a name is
  // written as a number, 0x123456 as 1193046.
  Prop("Color", &TCsButton::Color, &TCsButton::SetColor).Type(TypeInfoTColor()).Default(clWindow);
  Prop("Small", &TCsButton::Small, &TCsButton::SetSmall).Default(0);
  Prop("Value", &TCsButton::Value, &TCsButton::SetValue);
  Prop("Hint", &TCsButton::Hint, &TCsButton::SetHint).Stored(&TCsButton::IsHintStored);
  // Published with a getter alone, to have a read-only property for the error cases.
  Prop("Fixed", &TCsButton::Fixed);
  Prop("Lines", &TCsButton::Lines, &TCsButton::SetLines);
  Prop("Columns", &TCsButton::Columns, &TCsButton::SetColumns);
  Prop("Font", &TCsButton::Font, &TCsButton::SetFont);
  Prop("Buddy", &TCsButton::Buddy, &TCsButton::SetBuddy);
  // Streamed as the name of a method. A handler with no published name cannot be written and is
  // left out.
  Event("OnClick", &TCsButton::OnClick, &TCsButton::SetOnClick);
  Prop("Ticker", &TCsButton::Ticker, &TCsButton::SetTicker);
}

VX_PUBLISHED(TCsTimer) { Prop("Interval", &TCsTimer::Interval, &TCsTimer::SetInterval).Default(1000); }

VX_PUBLISHED(TCsForm) {
  Prop("Caption", &TCsForm::Caption, &TCsForm::SetCaption);
  // These names are what "OnClick = ButtonClick" is looked up by; a handler missing here could not
  // be bound on reading.
  Method("ButtonClick", &TCsForm::ButtonClick);
  Method("OtherClick", &TCsForm::OtherClick);
}

namespace {

const String CRLF = "\r\n";

// The static local makes the registration run once, however many tests call this from SetUp. Fonts
// and columns are absent because their owners make them, and TCsControl because no stream here
// names it.
void RegisterTestClasses() {
  static const bool Done = [] {
    RegisterClasses({TCsPanel::StaticClass(), TCsKeeper::StaticClass(), TCsButton::StaticClass(), TCsTimer::StaticClass(),
                     TCsForm::StaticClass(), TCsSubForm::StaticClass()});
    return true;
  }();
  (void)Done;
}

class ComponentStream : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

// Takes the length from the stream and does not stop at a zero byte, as the binary form is full of
// them.
String Contents(TMemoryStream& S) {
  return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

TBytes ToBytes(const String& S) { return TBytes(S.begin(), S.end()); }

// Ends every line with CRLF, the last one too, as the text writer does.
String Lines(std::initializer_list<String> L) {
  String S;
  for (const String& Line : L) S += Line + CRLF;
  return S;
}

// Without an ancestor the whole component is written; with one, just what differs from it.
String WriteBinary(TComponent* C, TComponent* Ancestor = nullptr) {
  TMemoryStream S;
  WriteDescendent(S, C, Ancestor);
  return Contents(S);
}

String ToText(const String& Bin) {
  TBytesStream In(ToBytes(Bin));
  TMemoryStream Out;
  ObjectBinaryToText(&In, &Out);
  return Contents(Out);
}

String ToBinary(const String& Text) {
  TBytesStream In(ToBytes(Text));
  TMemoryStream Out;
  ObjectTextToBinary(&In, &Out);
  return Contents(Out);
}

String WriteText(TComponent* C, TComponent* Ancestor = nullptr) { return ToText(WriteBinary(C, Ancestor)); }

// The root exists already and is filled in place. Components it already owns are met by
// "inherited" records, while "object" records make new ones.
void ReadBinary(const String& Bin, TComponent* Root) {
  TBytesStream S(ToBytes(Bin));
  ReadComponent(S, Root);
}

void ReadText(const String& Text, TComponent* Root) { ReadBinary(ToBinary(Text), Root); }

// Null means either no such name or another class. A control nested in a panel is found as well,
// since the form owns it all the same.
template <typename T>
T* Find(TComponent* Root, const String& Name) {
  return dynamic_cast<T*>(Root->FindComponent(Name));
}

// Everything a button holds, as text, to compare a component with its copy.
String Describe(TCsButton* B) {
  char Buf[64];
  String S = B->Name() + ": Caption=" + B->Caption() + " Left=" + std::to_string(B->Left()) +
             " Align=" + std::to_string(B->Align()) + " Styles=" + std::to_string(B->Styles().ToBits());
  // The hexadecimal form shows every bit of a number, so rounding in the output cannot hide a
  // difference: 2.5 prints as 0x1.4p+1.
  std::snprintf(Buf, sizeof(Buf), " Ratio=%a Weight=%a", static_cast<double>(B->Ratio()), B->Weight());
  S += Buf;
  std::snprintf(Buf, sizeof(Buf), " Precise=%La When=%a", B->Precise(), B->When());
  S += Buf;
  // The Variant's type goes before its text, as an empty and a null Variant both print no text and
  // would otherwise look alike. Buddy carries its owner's name, so a component of the same name
  // under another form does not pass for it.
  S += " Price=" + std::to_string(B->Price().Raw()) + " Big=" + std::to_string(B->Big()) +
       " Letter=" + std::to_string(B->Letter()) + " Enabled=" + std::to_string(B->Enabled()) +
       " Color=" + std::to_string(B->Color()) + " Small=" + std::to_string(B->Small()) + " Value=" +
       std::to_string(VarType(B->Value())) + ":" + (VarIsNullOrEmpty(B->Value()) ? "" : B->Value().AsString()) +
       " Hint=" + B->Hint() + " Lines=" + B->Lines()->Text() + " Font=" + B->Font()->Name() + "/" +
       std::to_string(B->Font()->Size()) + "/" + std::to_string(B->Font()->Style().ToBits()) + " Buddy=" +
       (B->Buddy() ? B->Buddy()->Name() + "@" + (B->Buddy()->Owner() ? B->Buddy()->Owner()->Name() : "") : "nil") +
       " OnClick=" + GetMethodProp(B, "OnClick").Name +
       " Ticker=" + (B->Ticker() ? std::to_string(B->Ticker()->Ticks()) : String("nil")) + " Data=" + B->Data +
       " Marks=";
  for (Integer M : B->Marks) S += std::to_string(M) + ",";
  S += " Parent=" + (B->GetParentComponent() ? B->GetParentComponent()->Name() : "nil") + " Columns=";
  for (TCollectionItem* I : *B->Columns()) {
    auto* C = static_cast<TCsColumn*>(I);
    S += C->Title() + "/" + std::to_string(C->Width()) + "/" + std::to_string(C->Visible()) + ";";
  }
  return S;
}

// Follows the order of Components(), so a copy that holds the same parts in another order counts
// as different. A panel also lists its children, which checks that they were put back in the right
// parent.
String DescribeForm(TCsForm* F) {
  String S = F->Name() + ": Caption=" + F->Caption() + "\n";
  for (TComponent* C : F->Components()) {
    if (auto* B = dynamic_cast<TCsButton*>(C)) {
      S += Describe(B) + "\n";
    } else if (auto* T = dynamic_cast<TCsTimer*>(C)) {
      S += T->Name() + ": Interval=" + std::to_string(T->Interval()) + "\n";
    } else if (auto* P = dynamic_cast<TCsPanel*>(C)) {
      S += P->Name() + ": Left=" + std::to_string(P->Left()) + " Children=";
      for (TCsControl* K : P->FControls) S += K->Name() + ",";
      S += "\n";
    }
  }
  return S;
}

// Form1 with Panel1 (holding Button1), Button2 and Timer1, every property
// kind set away from its default.
std::unique_ptr<TCsForm> MakeForm() {
  auto F = std::make_unique<TCsForm>(nullptr);
  F->SetName("Form1");
  // The dash is given as its UTF-8 bytes and comes out in the text form as the character number
  // #8212.
  F->SetCaption("Main \xE2\x80\x94 window");
  auto* Panel = new TCsPanel(F.get());
  Panel->SetName("Panel1");
  Panel->SetParentComponent(F.get());
  Panel->SetLeft(8);
  auto* B1 = new TCsButton(F.get());
  B1->SetName("Button1");
  B1->SetParentComponent(Panel);
  // The literal is split before the "e" because a hex escape takes in every hex digit that
  // follows, and "\x9Fe" would be one escape. The emoji lies beyond 16 bits and so appears in text
  // as a surrogate pair, #55357#56832.
  B1->SetCaption("Gr\xC3\xBC\xC3\x9F" "e \xD0\x9C\xD0\xB8\xD1\x80 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80");
  B1->SetLeft(-300);
  B1->SetAlign(caClient);
  B1->SetStyles(TCsStyles{cyBold, cyUnderline});
  B1->SetRatio(0.1f);
  // The sum is not exactly 0.3, so the text must carry 17 digits, 0.30000000000000004, for the
  // same value to come back.
  B1->SetWeight(0.1 + 0.2);
  B1->SetPrecise(1e-300);
  B1->SetPrice(Currency::FromRaw(-1234567890123));
  B1->SetWhen(45291.75);
  // Too large for 32 bits, so a reader or writer that narrows the value would show up.
  B1->SetBig(-(Int64(1) << 50));
  B1->SetLetter(U'\u0416');
  B1->SetEnabled(false);
  B1->SetColor(clRed);
  B1->SetSmall(200);
  B1->SetValue(Variant(12.5));
  B1->SetHint("Press me");
  B1->Lines()->Add("first");
  // An empty line in the middle has to survive and must not be taken for the end of the list.
  B1->Lines()->Add("");
  B1->Lines()->Add("third 'quoted'");
  B1->Font()->SetName("Courier");
  B1->Font()->SetSize(12);
  B1->Font()->SetStyle(TCsStyles{cyItalic});
  auto* C1 = static_cast<TCsColumn*>(B1->Columns()->Add());
  C1->SetTitle("Name");
  C1->SetWidth(120);
  auto* C2 = static_cast<TCsColumn*>(B1->Columns()->Add());
  // Title and width stay at their defaults, so this item's record holds nothing but "Visible =
  // False".
  C2->SetVisible(false);
  // The length is given because the first byte is zero and a plain C string would end there: four
  // bytes and the seven of " binary" make 11.
  B1->Data = String("\x00\x01\xFE\xFF binary", 11);
  // A small, a negative and a large number; 70000 does not fit into 16 bits.
  B1->Marks = {3, -1, 70000};
  // The method is given as an object and a published name, so the writer has a name to put into
  // the stream.
  SetMethodProp(B1, "OnClick", TMethod{F.get(), "ButtonClick"});
  auto* B2 = new TCsButton(F.get());
  B2->SetName("Button2");
  B2->SetParentComponent(F.get());
  // Longer than one line of text may hold, so it is written as a piece of 64 characters and one of
  // 36, joined by "+".
  B2->SetCaption(String(100, 'x'));
  B2->SetColor(0x123456);  // no colour name
  B2->SetBuddy(B1);
  B2->SetValue(Variant("text value"));
  // Minus infinity is written as -1E5000, a number too large for the type, which overflows back to
  // infinity on reading.
  B2->SetWeight(-HUGE_VAL);
  SetMethodProp(B2, "OnClick", TMethod{F.get(), "OtherClick"});
  auto* T = new TCsTimer(F.get());
  T->SetName("Timer1");
  T->SetInterval(250);
  // Timer1 comes after Button2 in the stream, so this reference names a component that does not
  // exist yet when it is read and has to be resolved later.
  B2->SetTicker(T);
  return F;
}

// ---------------------------------------------------------------------------
// Round trips

TEST_F(ComponentStream, TheWholeTreeRoundTripsThroughBothForms) {
  auto F = MakeForm();
  const String Bin = WriteBinary(F.get());
  ASSERT_EQ(Bin.substr(0, 4), "TPF0");
  const String Text = ToText(Bin);
  // Byte for byte, so the text form may lose nothing, neither a value's kind nor the order of the
  // properties.
  EXPECT_EQ(ToBinary(Text), Bin);

  // Both forms are read into a fresh form and must pass the same checks.
  for (const String& Form : {String("binary"), String("text")}) {
    SCOPED_TRACE(Form);
    TCsForm G(nullptr);
    if (Form == "binary") {
      ReadBinary(Bin, &G);
    } else {
      ReadText(Text, &G);
    }
    EXPECT_EQ(DescribeForm(&G), DescribeForm(F.get()));
    // Writing the copy gives the same stream.
    EXPECT_EQ(WriteBinary(&G), Bin);
    // Loaded ran once for each component, and none is left loading.
    EXPECT_EQ(G.LoadedCount, 1);
    for (TComponent* C : G.Components()) {
      if (auto* K = dynamic_cast<TCsControl*>(C)) {
        EXPECT_EQ(K->LoadedCount, 1) << K->Name();
      }
      EXPECT_FALSE(C->ComponentState().Contains(csLoading)) << C->Name();
      EXPECT_FALSE(C->ComponentState().Contains(csReading)) << C->Name();
    }
    EXPECT_FALSE(G.ComponentState().Contains(csLoading));
    // The events call the loaded form's handlers.
    Find<TCsButton>(&G, "Button1")->OnClick()(Find<TCsButton>(&G, "Button1"));
    Find<TCsButton>(&G, "Button2")->OnClick()(Find<TCsButton>(&G, "Button2"));
    // Calls belongs to the copy. Had the events stayed bound to the original form, its list would
    // have grown and this one would be empty.
    EXPECT_EQ(G.Calls, (std::vector<String>{"ButtonClick:Button1", "OtherClick"}));
    // The reference points at the copy's sibling.
    EXPECT_EQ(Find<TCsButton>(&G, "Button2")->Buddy(), Find<TCsButton>(&G, "Button1"));
  }
}

TEST_F(ComponentStream, TheTextFormLooksAsTheClassLibrarysDoes) {
  auto F = MakeForm();
  const String Text = WriteText(F.get());
  // Left comes first because the base class publishes it, defined properties follow the published
  // ones, and children come after all properties of their parent. Whatever stands at its default
  // is missing, apart from an empty collection, which is written as "<>".
  const std::vector<String> Expected = {
      "object Form1: TCsForm",
      "  Caption = 'Main '#8212' window'",
      "  object Panel1: TCsPanel",
      "    Left = 8",
      "    object Button1: TCsButton",
      "      Left = -300",
      "      Caption = 'Gr'#252#223'e '#1052#1080#1088' '#26085#26412' '#55357#56832",
      "      Align = caClient",
      "      Styles = [cyBold, cyUnderline]",
      "      Ratio = 0.100000001490116s",
      "      Weight = 0.30000000000000004",
      "      Precise = 1E-300",
      "      Price = -1234567890123c",
      "      When = 45291.75d",
      "      Big = -1125899906842624",
      "      Letter = #1046",
      "      Enabled = False",
      "      Color = clRed",
      "      Small = 200",
      "      Value = 12.500000000000000000",
      "      Hint = 'Press me'",
      "      Lines.Strings = (",
      "        'first'",
      "        ''",
      "        'third '#39'quoted'#39)",
      "      Columns = <",
      "        item",
      "          Title = 'Name'",
      "          Width = 120",
      "        end",
      "        item",
      "          Visible = False",
      "        end>",
      "      Font.Name = 'Courier'",
      "      Font.Size = 12",
      "      Font.Style = [cyItalic]",
      "      OnClick = ButtonClick",
      "      Data = {0001FEFF2062696E617279}",
      "      Marks = (",
      "        3",
      "        -1",
      "        70000)",
      "    end",
      "  end",
      "  object Button2: TCsButton",
      "    Caption = ",
      "      'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' +",
      "      'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'",
      "    Weight = -1E5000",
      "    Color = 1193046",
      "    Value = 'text value'",
      "    Columns = <>",
      "    Buddy = Button1",
      "    OnClick = OtherClick",
      "    Ticker = Timer1",
      "  end",
      "  object Timer1: TCsTimer",
      "    Interval = 250",
      "  end",
      "end",
  };
  String Joined;
  for (const String& L : Expected) Joined += L + CRLF;
  EXPECT_EQ(Text, Joined);
}

TEST_F(ComponentStream, AHandWrittenFormFileLoads) {
  // Uses what a person may write and the writer does not: bare line feeds, a hexadecimal number
  // ($40 is 64), "false" in small letters, lists on one line and an item with an index. "Buddy =
  // Cancel" points forward to a later component, and "Owner" stands for the component's owner,
  // here the form.
  const String Text =
      "object MainForm: TCsForm\n"
      "  Caption = 'Hand'#32 +\n"
      "    'made'\n"
      "  object Timer1: TCsTimer\n"
      "    Interval = $40\n"
      "  end\n"
      "  object Ok: TCsButton\n"
      "    Caption = 'OK'\n"
      "    Align = caTop\n"
      "    Styles = [cyItalic,cyBold]\n"
      "    Ratio = 2.5\n"
      "    Weight = 1E3\n"
      "    Price = 25000c\n"
      "    Big = 10000000000\n"
      "    Enabled = false\n"
      "    Color = clBlack\n"
      "    Lines.Strings = ('a' 'b')\n"
      "    Font.Size = 9\n"
      "    Columns = <item Width = 10 end item [5] Title = 'T' end>\n"
      "    Buddy = Cancel\n"
      "    OnClick = ButtonClick\n"
      "    Ticker = Timer1\n"
      "    Data = {4142}\n"
      "  end\n"
      "  object Cancel: TCsButton\n"
      "    Left = 100\n"
      "    Buddy = Owner\n"
      "  end\n"
      "end\n";
  TCsForm F(nullptr);
  ReadText(Text, &F);
  EXPECT_EQ(F.Name(), "MainForm");
  EXPECT_EQ(F.Caption(), "Hand made");
  EXPECT_EQ(Find<TCsTimer>(&F, "Timer1")->Interval(), 64);
  auto* Ok = Find<TCsButton>(&F, "Ok");
  ASSERT_NE(Ok, nullptr);
  // Some of the values are worked out: Styles=3 is cyBold and cyItalic, Ticker=6 is the interval
  // 64 divided by 10, and the bytes 41 and 42 of Data are "AB".
  EXPECT_EQ(Describe(Ok),
            "Ok: Caption=OK Left=0 Align=1 Styles=3 Ratio=0x1.4p+1 Weight=0x1.f4p+9 Precise=0x0p+0 When=0x0p+0 "
            "Price=25000 Big=10000000000 Letter=97 Enabled=0 Color=0 Small=0 Value=0: Hint= Lines=a\nb\n "
            "Font=/9/0 Buddy=Cancel@MainForm OnClick=ButtonClick Ticker=6 Data=AB Marks= Parent=MainForm "
            "Columns=/10/1;T/64/1;");
  EXPECT_EQ(Find<TCsButton>(&F, "Cancel")->Buddy(), &F);
}

// ---------------------------------------------------------------------------
// What is written

TEST_F(ComponentStream, DefaultsAndUnstoredValuesAreNotWritten) {
  struct TCase {
    const char* Name;
    std::function<void(TCsButton*)> Change;
    std::vector<String> Lines;  // the properties written besides Columns
  };
  const std::vector<TCase> Cases = {
      {"fresh", [](TCsButton*) {}, {}},
      {"defaults set again", [](TCsButton* B) {
         // Each setter is called, yet nothing may be written: what counts is the value compared
         // with its default, not whether somebody set it.
         B->SetLeft(0);
         B->SetAlign(caNone);
         B->SetEnabled(true);
         B->SetColor(clWindow);
         B->SetLetter(U'a');
         B->SetCaption("");
         B->SetRatio(0);
         B->Font()->SetSize(8);
         B->SetValue(Variant());
       },
       {}},
      {"unstored hint", [](TCsButton* B) { B->SetHint("auto"); }, {}},
      {"stored hint", [](TCsButton* B) { B->SetHint("manual"); }, {"Hint = 'manual'"}},
      {"negative zero is zero", [](TCsButton* B) { B->SetWeight(-0.0); }, {}},
      {"one value", [](TCsButton* B) { B->SetSmall(1); }, {"Small = 1"}},
      {"a null Variant", [](TCsButton* B) { B->SetValue(Null()); }, {"Value = Null"}},
      {"an event no form publishes", [](TCsButton* B) { B->SetOnClick([](TObject*) {}); }, {}},
  };
  for (const TCase& C : Cases) {
    // The form is there to own the button and to be the writer's root, which references and event
    // names are resolved against. It is not written itself.
    TCsForm F(nullptr);
    F.SetName("Form1");
    auto* B = new TCsButton(&F);
    B->SetName("Button1");
    C.Change(B);
    std::vector<String> Expected = {"object Button1: TCsButton"};
    for (const String& L : C.Lines) Expected.push_back("  " + L);
    Expected.push_back("  Columns = <>");
    Expected.push_back("end");
    String Joined;
    for (const String& L : Expected) Joined += L + CRLF;
    TMemoryStream S;
    TWriter W(&S);
    W.SetRoot(&F);
    // The button goes out alone, without a record for the form, so the signature that
    // WriteDescendent would supply is written by hand.
    W.WriteSignature();
    W.WriteComponent(B);
    EXPECT_EQ(ToText(Contents(S)), Joined) << C.Name;
  }
}

TEST_F(ComponentStream, WriteDescendentWritesOnlyTheDifferences) {
  // Two equal forms made separately, so each difference in the text comes from a change made
  // below.
  auto Ancestor = MakeForm();
  auto F = MakeForm();
  auto* B1 = Find<TCsButton>(F.get(), "Button1");
  B1->SetCaption("Changed");
  B1->Font()->SetSize(14);
  auto* Added = new TCsButton(F.get());
  Added->SetName("Button3");
  Added->SetParentComponent(F.get());
  Added->SetLeft(5);
  // Index 2 among the owned components becomes position [1] in the text: Button1 sits inside
  // Panel1 and does not count among the form's direct children, which leaves Panel1 at 0 and
  // Button3 at 1.
  Added->SetComponentIndex(2);  // among the inherited ones: its position is written
  // A cleared reference has to be written as nil, or the copy would keep the ancestor's buddy.
  Find<TCsButton>(F.get(), "Button2")->SetBuddy(nullptr);
  const String Text = WriteText(F.get(), Ancestor.get());
  // Unchanged components still get a record, though an empty one, as with Timer1. Button2's Ticker
  // is absent although it points at another object than the ancestor's does: each form has its own
  // Timer1, and the two count as the same reference.
  EXPECT_EQ(Text, Lines({"inherited Form1: TCsForm",
                         "  inherited Panel1: TCsPanel",
                         "    inherited Button1: TCsButton",
                         "      Caption = 'Changed'",
                         "      Font.Size = 14",
                         "    end",
                         "  end",
                         "  object Button3: TCsButton [1]",
                         "    Left = 5",
                         "    Columns = <>",
                         "  end",
                         "  inherited Button2: TCsButton",
                         "    Buddy = nil",
                         "  end",
                         "  inherited Timer1: TCsTimer",
                         "  end",
                         "end"}));

  // Read onto a form made like the ancestor, the differences apply.
  auto G = MakeForm();
  // The "inherited" records find G's components by name and change them, while the "object" record
  // for Button3 creates one.
  ReadText(Text, G.get());
  auto* B = Find<TCsButton>(G.get(), "Button1");
  EXPECT_EQ(B->Caption(), "Changed");
  EXPECT_EQ(B->Font()->Size(), 14);
  EXPECT_EQ(B->Left(), -300);  // inherited value kept
  EXPECT_EQ(Find<TCsButton>(G.get(), "Button2")->Buddy(), nullptr);
  ASSERT_NE(Find<TCsButton>(G.get(), "Button3"), nullptr);
  EXPECT_EQ(Find<TCsButton>(G.get(), "Button3")->Left(), 5);

  // An unchanged collection is left out; a changed one is written whole.
  auto H = MakeForm();
  // Changes the second column alone, yet the text must start with the first one, since a
  // collection has no way to write a single item's difference.
  static_cast<TCsColumn*>(Find<TCsButton>(H.get(), "Button1")->Columns()->Items(1))->SetWidth(7);
  const String Changed = WriteText(H.get(), Ancestor.get());
  EXPECT_NE(Changed.find("      Columns = <" + CRLF + "        item" + CRLF + "          Title = 'Name'"),
            String::npos);
  EXPECT_EQ(WriteText(MakeForm().get(), Ancestor.get()).find("Columns"), String::npos);
}

// ---------------------------------------------------------------------------
// Errors

TEST_F(ComponentStream, ReaderErrorsNameTheProperty) {
  // Line is put into Button1's record and Message is what an unhandled error raises.
  struct TCase {
    String Line;
    String Message;
    String Handled = String();  // what OnError sees, when not Message
  };
  // Several values have more to come after the point of failure, such as the rest of a set or the
  // list given to Font.Nope. The reader must pass over the whole value, or it would take what is
  // left for the next property.
  const std::vector<TCase> Cases = {
      {"Foo = 1", "Error reading Button1.Foo: Property Foo does not exist"},
      {"Left = 'x'", "Error reading Button1.Left: Invalid property value"},
      {"Align = caNowhere", "Error reading Button1.Align: Invalid property value"},
      {"Styles = [cyBold, cyNone, cyItalic]", "Error reading Button1.Styles: Invalid property value"},
      {"Styles = 3", "Error reading Button1.Styles: Invalid property value"},
      {"Font.Nope = (1 2)", "Error reading Button1.Font.Nope: Property Nope does not exist"},
      {"Caption.X = 1", "Error reading Button1.Caption.X: Invalid property path"},
      {"OnClick = NoSuchMethod", "Error reading Button1.OnClick: Invalid property value"},
      {"Color = clNoColor", "Error reading Button1.Color: Invalid property value"},
      {"Fixed = 5", "Error reading Button1.Fixed: Property is read-only"},
      {"Data = 5", "Error reading Button1.Data: Invalid property value"},
      {"Small = 300", "Error reading Button1.Small: Range check error"},
      {"Letter = 'ab'", "Error reading Button1.Letter: Invalid property value"},
      // An item's error is offered as the item's; unhandled, the property's error wraps it.
      {"Columns = <item Nope = 1 end>",
       "Error reading Button1.Columns: Error reading TCsColumn.Nope: Property Nope does not exist",
       "Error reading TCsColumn.Nope: Property Nope does not exist"},
  };
  for (const TCase& C : Cases) {
    // The caption after the bad line and the timer after the button show that reading went on at
    // the right place, within the same component and beyond it.
    const String Text = "object Form1: TCsForm\n  object Button1: TCsButton\n    " + C.Line +
                        "\n    Caption = 'after'\n  end\n  object Timer1: TCsTimer\n    Interval = 5\n  end\nend\n";
    const String Bin = ToBinary(Text);
    {
      TCsForm F(nullptr);
      // No handler is set here, so the first error ends the read.
      ExpectRaises<EReadError>([&] { ReadBinary(Bin, &F); }, C.Message);
    }
    // With a handler that skips the property, everything else loads.
    TCsForm F(nullptr);
    std::vector<String> Seen;
    TBytesStream S(ToBytes(Bin));
    TReader R(&S);
    // Setting Handled to true makes the reader drop the property and carry on; the message is kept
    // to show what was offered.
    R.SetOnError([&](TReader*, const String& Message, bool& Handled) {
      Seen.push_back(Message);
      Handled = true;
    });
    R.ReadRootComponent(&F);
    // Exactly one message: a reader that lost its place after the error would report more.
    EXPECT_EQ(Seen, std::vector<String>{C.Handled.empty() ? C.Message : C.Handled});
    ASSERT_NE(Find<TCsButton>(&F, "Button1"), nullptr) << C.Line;
    EXPECT_EQ(Find<TCsButton>(&F, "Button1")->Caption(), "after") << C.Line;
    EXPECT_EQ(Find<TCsTimer>(&F, "Timer1")->Interval(), 5) << C.Line;
  }
}

TEST_F(ComponentStream, UnknownClassesAndBadNames) {
  struct TCase {
    TFilerFlags Flags;
    String ClassName;
    String Name;
    String Message;
  };
  const std::vector<TCase> Cases = {
      {TFilerFlags(), "TNoSuchClass", "X", "Class TNoSuchClass not found"},
      {TFilerFlags(), "TCsButton", "1X", "'1X' is not a valid component name"},
      {TFilerFlags(), "TCsButton", "Timer1", "A component named Timer1 already exists"},
      {TFilerFlags{ffInherited}, "TCsButton", "Missing", "Ancestor for 'Missing' not found"},
  };
  // Each case runs twice, first without a handler, where the error ends the read, and then with
  // one that skips the record.
  for (const TCase& C : Cases) {
    // The bad record has a property and a child of its own, which go with it.
    TMemoryStream Stream;
    {
      TWriter W(&Stream);
      W.WriteSignature();
      // A record is a header, its properties closed by a list end, and its children closed by
      // another. The form's first list end closes its properties, and Timer1 follows as its first
      // child with both of its lists empty.
      W.WriteHeader(TFilerFlags(), 0, "TCsForm", "Form1");
      W.WriteListEnd();
      W.WriteHeader(TFilerFlags(), 0, "TCsTimer", "Timer1");
      W.WriteListEnd();
      W.WriteListEnd();
      // The record under test. Timer1 is already there when it is read, which is what makes the
      // duplicate name a duplicate.
      W.WriteHeader(C.Flags, 0, C.ClassName, C.Name);
      W.WriteStr("Left");
      W.WriteInteger(1);
      W.WriteListEnd();
      W.WriteHeader(TFilerFlags(), 0, "TCsButton", "Inner");
      W.WriteListEnd();
      W.WriteListEnd();
      W.WriteListEnd();
      // A good record after the bad one. Its last two list ends close its own children and then
      // the form's.
      W.WriteHeader(TFilerFlags(), 0, "TCsButton", "Button9");
      W.WriteStr("Left");
      W.WriteInteger(9);
      W.WriteListEnd();
      W.WriteListEnd();
      W.WriteListEnd();
    }
    const String Bin = Contents(Stream);
    {
      TCsForm F(nullptr);
      TBytesStream S(ToBytes(Bin));
      // The cases raise different exception classes, so the common base is caught and just the
      // message compared.
      try {
        ReadComponent(S, &F);
        ADD_FAILURE() << "no exception: " << C.Message;
      } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), C.Message);
      }
      // The error stopped the read before this record was reached.
      EXPECT_EQ(Find<TCsButton>(&F, "Button9"), nullptr);
    }
    TCsForm F(nullptr);
    TBytesStream S(ToBytes(Bin));
    TReader R(&S);
    std::vector<String> Seen;
    R.SetOnError([&](TReader*, const String& Message, bool& Handled) {
      Seen.push_back(Message);
      // For a component's error, Handled means that its whole record goes, with the property and
      // the child Inner in it.
      Handled = true;
    });
    R.ReadRootComponent(&F);
    EXPECT_EQ(Seen, std::vector<String>{C.Message});
    EXPECT_EQ(F.ComponentCount(), 2) << C.Message;  // Timer1 and Button9: the bad record is skipped
    ASSERT_NE(Find<TCsButton>(&F, "Button9"), nullptr);
    EXPECT_EQ(Find<TCsButton>(&F, "Button9")->Left(), 9);
  }
}

TEST_F(ComponentStream, DamagedStreamsRaiseReadErrors) {
  auto Source = MakeForm();
  const String Bin = WriteBinary(Source.get());
  // Cut short anywhere: a read error, and the form stays usable.
  for (std::size_t L = 0; L < Bin.size(); ++L) {
    TCsForm F(nullptr);
    // Starts with the empty stream, L = 0, and goes up to one byte short of the whole.
    TBytesStream S(ToBytes(Bin.substr(0, L)));
    EXPECT_THROW(ReadComponent(S, &F), EReadError) << L;
    EXPECT_FALSE(F.ComponentState().Contains(csLoading));
  }
  // Damaged anywhere: one of the library's exceptions, never a crash.
  std::mt19937 Random(12345);
  // The seed is fixed, so a failure can be repeated. Each round overwrites one to four bytes.
  // Damage inside a caption may still read without error, so no exception is demanded; one that
  // does not derive from Exception would escape the handler and fail the test.
  for (int I = 0; I < 3000; ++I) {
    String Damaged = Bin;
    const int Flips = 1 + static_cast<int>(Random() % 4);
    for (int K = 0; K < Flips; ++K) Damaged[Random() % Damaged.size()] = static_cast<char>(Random());
    TCsForm F(nullptr);
    TBytesStream S(ToBytes(Damaged));
    try {
      ReadComponent(S, &F);
    } catch (const Exception&) {
    }
  }
  // A whole stream that does not start as one.
  TCsForm F(nullptr);
  // The text form has to go through ObjectTextToBinary first; this read takes the binary form and
  // refuses a stream without its signature.
  TBytesStream S(ToBytes("object Form1: TCsForm\nend\n"));
  ExpectRaises<EReadError>([&] { ReadComponent(S, &F); }, "Invalid stream format");
}

// ---------------------------------------------------------------------------
// References, events and hooks

TEST_F(ComponentStream, ReferencesToOtherRootsWaitForThem) {
  TCsForm Other(nullptr);
  Other.SetName("Form2");
  auto* Target = new TCsButton(&Other);
  Target->SetName("Target");
  // One reference names a component under another root, the other a local name that does not
  // exist. Just the first can be resolved later.
  const String Bin = ToBinary(
      "object Form1: TCsForm\n object Button1: TCsButton\n Buddy = Form2.Target\n end\n"
      " object Button2: TCsButton\n Buddy = Nobody\n end\nend\n");
  TCsForm F(nullptr);
  ReadBinary(Bin, &F);
  // Form2 is not known yet: the reference waits, the unknown local one is dropped.
  EXPECT_EQ(Find<TCsButton>(&F, "Button1")->Buddy(), nullptr);
  EXPECT_EQ(Find<TCsButton>(&F, "Button2")->Buddy(), nullptr);
  EXPECT_TRUE(F.ComponentState().Contains(csFixups));
  std::vector<String> Names;
  GetFixupReferenceNames(&F, Names);
  EXPECT_EQ(Names, std::vector<String>{"Form2"});

  // The lookup makes Form2 known by name. It captures a local variable, so it is taken out again
  // as soon as the references are resolved.
  const Integer Handle = RegisterFindGlobalComponentProc(
      [&](const String& Name) -> TComponent* { return SameText(Name, "Form2") ? &Other : nullptr; });
  GlobalFixupReferences();
  UnregisterFindGlobalComponentProc(Handle);
  EXPECT_EQ(Find<TCsButton>(&F, "Button1")->Buddy(), Target);
  EXPECT_FALSE(F.ComponentState().Contains(csFixups));
  // Emptied first, so that what follows is the second call's answer alone.
  Names.clear();
  GetFixupReferenceNames(&F, Names);
  EXPECT_TRUE(Names.empty());

  // Written back, the reference names the other root.
  EXPECT_NE(WriteText(&F).find("Buddy = Form2.Target"), String::npos);

  // A form freed while its references wait takes them along.
  {
    TCsForm Gone(nullptr);
    ReadBinary(Bin, &Gone);
  }
  const Integer Again = RegisterFindGlobalComponentProc(
      [&](const String& Name) -> TComponent* { return SameText(Name, "Form2") ? &Other : nullptr; });
  // Form2 can be found now, so a reference left behind by Gone would be resolved by writing into a
  // freed button.
  GlobalFixupReferences();  // must not touch the freed form
  UnregisterFindGlobalComponentProc(Again);
}

TEST_F(ComponentStream, TheReadersEvents) {
  const String Bin = ToBinary(
      "object Form1: TCsForm\n"
      " object Button1: TLegacyButton\n OnClick = LegacyClick\n Buddy = OldName\n end\n"
      " object Button2: TCsButton\n end\n"
      " inherited Missing: TCsTimer\n Interval = 7\n end\n"
      "end\n");
  TCsForm F(nullptr);
  // Already owned by the form under another name, so that the ancestor event has something to
  // offer for "Missing".
  auto* Existing = new TCsTimer(&F);
  Existing->SetName("Substitute");
  TBytesStream S(ToBytes(Bin));
  TReader R(&S);
  std::vector<String> Log;
  // Asked about registered classes too, as the log shows; setting Class here lets an old class
  // name stand for a present one.
  R.SetOnFindComponentClass([&](TReader*, const String& ClassName, TClass& Class) {
    Log.push_back("class " + ClassName);
    if (ClassName == "TLegacyButton") Class = TCsButton::StaticClass();
  });
  // Whoever creates the component here must give it the reader's owner, or the form would not own
  // it. Leaving Component alone lets the reader create it.
  R.SetOnCreateComponent([&](TReader* Reader, TClass Class, TComponent*& Component) {
    Log.push_back("create " + Class->ClassName());
    if (Class == TCsButton::StaticClass()) Component = new TCsButton(Reader->Owner());
  });
  // Button2 gets its new name before references are resolved, so OldName can be led to "Renamed"
  // further down.
  R.SetOnSetName([&](TReader*, TComponent*, String& Name) {
    Log.push_back("name " + Name);
    if (Name == "Button2") Name = "Renamed";
  });
  R.SetOnFindMethod([&](TReader*, const String& Name, TObject*&, bool& Error) {
    Log.push_back("method " + Name);
    if (Name == "LegacyClick") Error = true;  // still unknown: the default answer stands
  });
  R.SetOnReferenceName([&](TReader*, String& Name) {
    Log.push_back("reference " + Name);
    if (Name == "OldName") Name = "Renamed";
  });
  // The component supplied takes over the record, so its Interval is read into Existing. That is
  // why the log has no "create" and no "name" for it.
  R.SetOnAncestorNotFound([&](TReader*, const String& Name, TClass, TComponent*& Component) {
    Log.push_back("ancestor " + Name);
    Component = Existing;
  });
  R.SetOnError([&](TReader*, const String& Message, bool& Handled) {
    Log.push_back("error " + Message);
    Handled = true;
  });
  R.ReadRootComponent(&F);
  // The order matters as well: class, creation and name come before a component's properties, and
  // the reference is looked up last, once all components have been read.
  EXPECT_EQ(Log, (std::vector<String>{"class TLegacyButton", "create TCsButton", "name Button1",
                                      "method LegacyClick",
                                      "error Error reading Button1.OnClick: Invalid property value",
                                      "class TCsButton", "create TCsButton", "name Button2", "class TCsTimer",
                                      "ancestor Missing", "reference OldName"}));
  EXPECT_EQ(Find<TCsButton>(&F, "Button1")->Buddy(), Find<TCsButton>(&F, "Renamed"));
  EXPECT_EQ(Existing->Interval(), 7);

  // OnFindMethod may supply the object that publishes a handler.
  TCsForm Handlers(nullptr);
  const String WithEvent = ToBinary("object Form1: TCsForm\n object B: TCsButton\n OnClick = OtherClick\n end\nend\n");
  TCsSubForm Plain(nullptr);
  TBytesStream S2(ToBytes(WithEvent));
  TReader R2(&S2);
  R2.SetOnFindMethod([&](TReader*, const String&, TObject*& Instance, bool& Error) {
    // Plain has an OtherClick of its own through TCsForm, so the pointer alone tells whose handler
    // was bound. Handlers is declared before Plain and so outlives the button that refers to it.
    Instance = &Handlers;
    Error = false;
  });
  R2.ReadRootComponent(&Plain);
  EXPECT_EQ(GetMethodProp(Find<TCsButton>(&Plain, "B"), "OnClick").Data, &Handlers);
}

TEST_F(ComponentStream, ReadRootComponentMakesTheRootByItsClass) {
  auto F = MakeForm();
  TBytesStream S(ToBytes(WriteBinary(F.get())));
  // With no root given, the class named in the stream is looked up and created, and the new object
  // belongs to the caller.
  std::unique_ptr<TComponent> Made(ReadComponent(S, nullptr));
  ASSERT_TRUE(Is<TCsForm>(Made.get()));
  EXPECT_EQ(DescribeForm(static_cast<TCsForm*>(Made.get())), DescribeForm(F.get()));

  TBytesStream Unknown(ToBytes(ToBinary("object X: TNoSuchForm\nend\n")));
  // Here the root's class is really needed, so an unknown one is an error with nothing to fall
  // back on.
  ExpectRaises<EClassNotFound>([&] { ReadComponent(Unknown, nullptr); }, "Class TNoSuchForm not found");
}

TEST_F(ComponentStream, CollectionsAndStringListsAreReplacedWhole) {
  TCsForm F(nullptr);
  auto* B = new TCsButton(&F);
  B->SetName("Button1");
  B->Lines()->Add("old");
  // Two items, so that keeping them (2) and replacing them by one (1) give different counts.
  B->Columns()->Add();
  B->Columns()->Add();
  // An empty collection value leaves the items, as in the class library.
  const String Inherited =
      "object Form1: TCsForm\n inherited Button1: TCsButton\n Columns = <>\n Lines.Strings = ('new')\n end\nend\n";
  // The "inherited" record finds the existing button, so B stays valid through both reads.
  ReadText(Inherited, &F);
  EXPECT_EQ(B->Columns()->Count(), 2);
  EXPECT_EQ(B->Lines()->Text(), "new\n");
  ReadText("object Form1: TCsForm\n inherited Button1: TCsButton\n Columns = <item Width = 1 end>\n end\nend\n", &F);
  ASSERT_EQ(B->Columns()->Count(), 1);
  EXPECT_EQ(static_cast<TCsColumn*>(B->Columns()->Items(0))->Width(), 1);
}

// A property with a read range takes only those values from a stream; the
// reader passes over any other and reads on. Code sets what it likes.
TEST_F(ComponentStream, AValueBeyondAPropertysReadRangeIsPassedOverAndTheRestReads) {
  // Both ends of the range are taken and their neighbours are not. The last value does not fit
  // into 32 bits: cut down it would become -1, so it must be judged before it is narrowed.
  const struct {
    const char* Width;
    Integer Read;
  } Cases[] = {{"0", 0}, {"32767", 32767}, {"32768", 64}, {"-1", 64}, {"2147483647", 64}, {"-2147483648", 64},
               {"9223372036854775807", 64}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Width);
    TCsForm F(nullptr);
    auto* B = new TCsButton(&F);
    B->SetName("Button1");
    // Title follows the width inside the item and Caption follows the collection, which shows that
    // the reader lost its place in neither. No error handler is set, so passing over the value
    // must not raise anything.
    ReadText(String("object Form1: TCsForm\n inherited Button1: TCsButton\n Columns = <item Width = ") + C.Width +
                 " Title = 'T' end>\n Caption = 'After'\n end\nend\n",
             &F);
    ASSERT_EQ(B->Columns()->Count(), 1);
    auto* Col = static_cast<TCsColumn*>(B->Columns()->Items(0));
    EXPECT_EQ(Col->Width(), C.Read);
    EXPECT_EQ(Col->Title(), "T");
    EXPECT_EQ(B->Caption(), "After");
    SetOrdProp(Col, "Width", 40000);
    EXPECT_EQ(Col->Width(), 40000);
  }
}

// A component that a failed read frees takes with it controls the form owns;
// the reader forgets those too and touches none of them afterwards.
TEST_F(ComponentStream, AFailedReadForgetsWhatTheFreedComponentTookWithIt) {
  TCsForm F(nullptr);
  // The unknown class fails while Keeper's record is still open, so the reader frees Keeper, whose
  // destructor deletes Kept1 and Kept2. The reader had noted both as loading and must drop them
  // before it finishes its clean-up.
  EXPECT_THROW(ReadText("object Form1: TCsForm\n"
                        " object Before: TCsButton\n end\n"
                        " object Keeper: TCsKeeper\n"
                        "  object Kept1: TCsButton\n  end\n"
                        "  object Kept2: TCsPanel\n   object Inner: TCsButton\n   end\n  end\n"
                        "  object Broken: TCsNoSuchClass\n  end\n"
                        " end\n"
                        "end\n",
                        &F),
               Exception);
  EXPECT_EQ(Find<TCsKeeper>(&F, "Keeper"), nullptr);
  EXPECT_EQ(Find<TCsControl>(&F, "Kept1"), nullptr);
  EXPECT_EQ(Find<TCsControl>(&F, "Kept2"), nullptr);
  // What the freed ones only held stays with the form, and nothing is left loading.
  for (const char* Name : {"Before", "Inner"}) {
    SCOPED_TRACE(Name);
    // Inner survives because Kept2 is a plain panel, which holds its children without deleting
    // them; the form remains its owner.
    auto* C = Find<TCsControl>(&F, Name);
    ASSERT_NE(C, nullptr);
    EXPECT_FALSE(C->ComponentState().Contains(csLoading));
  }
  EXPECT_FALSE(F.ComponentState().Contains(csLoading));
}

// ---------------------------------------------------------------------------
// Resources and files

TEST_F(ComponentStream, ComponentsFromResources) {
  TResourceModule Module("component stream test");
  // A base form's stream, in text form, and a derived form's in binary form.
  const String Base = "object CsForm: TCsForm\n Caption = 'base'\n object Timer1: TCsTimer\n end\nend\n";
  // Stored under the class name, which is how InitInheritedComponent finds the stream for each
  // class.
  Module.AddResource(RT_RCDATA, "TCsForm", Base.data(), Base.size());
  // Says "inherited" for the form and for Timer1, so it makes sense only when read on top of the
  // base stream, which creates the timer.
  const String Derived = ToBinary(
      "inherited CsForm: TCsSubForm\n Caption = 'derived'\n inherited Timer1: TCsTimer\n Interval = 3\n end\n"
      " object Button1: TCsButton\n end\nend\n");
  Module.AddResource(RT_RCDATA, "TCsSubForm", Derived.data(), Derived.size());
  RegisterResourceModule(&Module);

  TCsSubForm F(nullptr);
  // Reads the streams of the classes below TComponent, base class first, so "derived" overwrites
  // "base" and Timer1 exists by the time its interval is changed.
  EXPECT_TRUE(InitInheritedComponent(&F, TComponent::StaticClass()));
  EXPECT_EQ(F.Caption(), "derived");
  EXPECT_EQ(Find<TCsTimer>(&F, "Timer1")->Interval(), 3);
  EXPECT_NE(Find<TCsButton>(&F, "Button1"), nullptr);
  EXPECT_EQ(F.LoadedCount, 1);  // once, after both streams

  TCsForm G(nullptr);
  ReadComponentRes("TCsForm", &G);
  EXPECT_EQ(G.Caption(), "base");
  ExpectRaises<EResNotFound>([&] { ReadComponentRes("TNoSuchResource", &G); }, "Resource TNoSuchResource not found");
  TCsForm H(nullptr);
  // The class to stop at is H's own, so no level is left to read and the answer is false.
  EXPECT_FALSE(InitInheritedComponent(&H, TCsForm::StaticClass()));
  // The module is a local variable and must leave the register before it is destroyed.
  UnregisterResourceModule(&Module);
}

TEST_F(ComponentStream, ComponentsInResourceFiles) {
  auto F = MakeForm();
  const String Name = ::testing::TempDir() + "vx_component_stream_test.res";
  WriteComponentResFile(Name, F.get());
  TCsForm G(nullptr);
  ReadComponentResFile(Name, &G);
  // Removed before the comparison, so a failing check leaves no file behind.
  std::remove(Name.c_str());
  EXPECT_EQ(DescribeForm(&G), DescribeForm(F.get()));

  TMemoryStream S;
  WriteComponentRes(S, "MyForm", F.get());
  const String Bytes = Contents(S);
  // The name is stored in capitals and ended by a zero byte. The length 10 is given because the
  // header has zero bytes within: three bytes, six letters and the closing zero.
  EXPECT_EQ(Bytes.substr(0, 10), String("\xFF\x0A\x00MYFORM\x00", 10));
  S.SetPosition(0);
  TCsForm H(nullptr);
  ReadComponentRes(S, &H);
  EXPECT_EQ(DescribeForm(&H), DescribeForm(F.get()));
  TBytesStream Plain(ToBytes(WriteBinary(F.get())));
  // The stream is a sound component but lacks the resource header, which this function insists on.
  ExpectRaises<EInvalidImage>([&] { ReadComponentRes(Plain, &H); }, "Invalid stream format");
}

}  // namespace
}  // namespace vx
