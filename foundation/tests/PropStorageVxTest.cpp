// The property filer, the storage managers and the storage component:
// stream records, their INI and registry forms, default sections, the
// ordering of stored entries and restoring a form's properties.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/PropFilerVx.h"
#include "foundation/PropStorageVx.h"
#include "platform/rtl/tests/TestDir.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Registry.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/tests/TestHelpers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

namespace vx {

// Checks how published properties of a form and its components travel through a stream, an INI
// file or the registry and back. The fixture builds a form with fixed values; tests write entries
// such as "Item1.<P>.Width" from it, change a second form built the same way and read the stream
// into that one, so a value that matches again came from the stream. Part of the tests drive
// TPropWriterVx and TPropReaderVx directly, the later ones go through a TPropStorageVx and a
// storage manager. The default manager, the registry directory, the interceptor registry and
// IsRaiseReadErrorVx are shared beyond one test, so whoever changes them puts them back.
enum TTestShape { tsCircle, tsSquare, tsTriangle };
// The text form of a stream prints these names, so a Shape of 1 appears as tsSquare.
VX_ENUM_NAMES(TTestShape, tsCircle, tsSquare, tsTriangle)
using TTestShapes = TSet<TTestShape, 8>;

// The object behind TTestItem's Inner property. An entry that names Inner as a whole is written as
// one record per published property, Inner.Size and Inner.Title.
class TTestInner : public TPersistent {
  VX_CLASS(TTestInner, TPersistent)
 public:
  Integer Size() const { return FSize; }
  void SetSize(Integer V) { FSize = V; }
  String Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }

 private:
  Integer FSize = 0;
  String FTitle;
};

// Item class of the Columns collection. Its published Width is what "Columns.<ForAllItems>.Width"
// reaches in each item.
class TTestColumn : public TCollectionItem {
  VX_CLASS(TTestColumn, TCollectionItem)
 public:
  explicit TTestColumn(TCollection* C) : TCollectionItem(C) {}
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) { FWidth = V; }

 private:
  Integer FWidth = 0;
};

// Carries one published property of each kind the filer has to tell apart: integer, string,
// enumeration, set, float, nested object, collection and event.
class TTestItem : public TComponent {
  VX_CLASS(TTestItem, TComponent)
 public:
  // The collection is given the class of its items, so its Add creates TTestColumn objects; the
  // casts in Column and AddColumns rely on that.
  explicit TTestItem(TComponent* AOwner)
      : TComponent(AOwner), FInner(std::make_unique<TTestInner>()),
        FColumns(std::make_unique<TCollection>(TTestColumn::StaticClass())) {}
  Integer Width() const { return FWidth; }
  void SetWidth(Integer V) { FWidth = V; }
  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  TTestShape Shape() const { return FShape; }
  void SetShape(TTestShape V) { FShape = V; }
  TTestShapes Shapes() const { return FShapes; }
  void SetShapes(TTestShapes V) { FShapes = V; }
  Double Ratio() const { return FRatio; }
  void SetRatio(Double V) { FRatio = V; }
  TTestInner* Inner() const { return FInner.get(); }
  // Copies a value into the object already held. The pointer passed in is not kept, so its owner
  // does not change.
  void SetInner(TTestInner* V) { FInner->SetSize(V->Size()); }
  TCollection* Columns() const { return FColumns.get(); }
  // Copies the items over; the collection created in the constructor stays the one in use.
  void SetColumns(TCollection* V) { FColumns->Assign(V); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent V) { FOnChange = std::move(V); }
  TTestColumn* Column(Integer I) const { return static_cast<TTestColumn*>(FColumns->Items(I)); }
  // Appends to what is there. On a form from MakeForm, which already has widths 10 and 20, the
  // collection must be cleared first to get just the given widths.
  void AddColumns(std::initializer_list<Integer> Widths) {
    for (Integer w : Widths) static_cast<TTestColumn*>(FColumns->Add())->SetWidth(w);
  }

 private:
  Integer FWidth = 0;
  String FCaption;
  TTestShape FShape = tsCircle;
  TTestShapes FShapes;
  Double FRatio = 0;
  std::unique_ptr<TTestInner> FInner;
  std::unique_ptr<TCollection> FColumns;
  TNotifyEvent FOnChange;
};

VX_IMPLEMENT_CLASS(TTestInner)
VX_IMPLEMENT_CLASS(TTestColumn)
VX_IMPLEMENT_CLASS(TTestItem)

VX_PUBLISHED(TTestInner) {
  // These names form the last part of an entry, as in "Item1.<P>.Inner.Size". The expected texts
  // list Size before Title, as here.
  Prop("Size", &TTestInner::Size, &TTestInner::SetSize);
  Prop("Title", &TTestInner::Title, &TTestInner::SetTitle);
}
VX_PUBLISHED(TTestColumn) { Prop("Width", &TTestColumn::Width, &TTestColumn::SetWidth); }
VX_PUBLISHED(TTestItem) {
  // An entry can name what is published here; a name that is not, such as Nope, makes the writer
  // raise.
  Prop("Width", &TTestItem::Width, &TTestItem::SetWidth);
  Prop("Caption", &TTestItem::Caption, &TTestItem::SetCaption);
  Prop("Shape", &TTestItem::Shape, &TTestItem::SetShape);
  Prop("Shapes", &TTestItem::Shapes, &TTestItem::SetShapes);
  Prop("Ratio", &TTestItem::Ratio, &TTestItem::SetRatio);
  Prop("Inner", &TTestItem::Inner, &TTestItem::SetInner);
  Prop("Columns", &TTestItem::Columns, &TTestItem::SetColumns);
  // Registered as an event, so its record holds a method instead of a value. With no handler
  // assigned it is written as nil, and the reader treats such a record as an error.
  Event("OnChange", &TTestItem::OnChange, &TTestItem::SetOnChange);
}

// The class name matters: it is printed in the text form and is the default section under which
// the managers store the form.
class TMainForm : public TForm {
  VX_CLASS(TMainForm, TForm)
 public:
  explicit TMainForm(TComponent* AOwner) : TForm(AOwner, 0) {}
};
VX_IMPLEMENT_CLASS(TMainForm)

namespace {

// Turns a binary stream into its readable form. It rewinds first, because writing leaves the
// position at the end and the conversion starts at the current position.
String TextOf(TMemoryStream& Bin) {
  Bin.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(&Bin, &text);
  return String(static_cast<const char*>(text.Memory()), static_cast<std::size_t>(text.Size()));
}

// Takes the length from the stream, so zero bytes inside the data are kept and can be compared.
String BytesOf(TMemoryStream& S) {
  return String(static_cast<const char*>(S.Memory()), static_cast<std::size_t>(S.Size()));
}

using TempDir = TTestDir;

// Opened in binary so that line ends arrive unchanged. A file that cannot be opened gives an empty
// string, in which a search finds nothing.
String ReadFile(const String& Name) {
  std::ifstream f(Name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class PropFilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = MakeForm();
  }
  // Item1, Panel1 and a storage component created with Form as owner are freed with it.
  void TearDown() override {
    delete Form;
  }
  // Builds a form with the same names and values on each call, so one form can be the source and
  // another the target of a read. The caller owns the result.
  TMainForm* MakeForm() {
    auto* form = new TMainForm(nullptr);
    form->SetName("MainForm");
    auto* item = new TTestItem(form);
    item->SetName("Item1");
    item->SetWidth(5);
    item->SetCaption("Hi");
    item->SetShape(tsSquare);
    // Leaves out the middle value, so the set has to be written as two separate names.
    item->SetShapes(TTestShapes{tsCircle, tsTriangle});
    item->Inner()->SetSize(9);
    item->Inner()->SetTitle("x");
    item->AddColumns({10, 20});
    auto* panel = new TPanel(form);
    panel->SetName("Panel1");
    panel->SetParent(form);
    // Left 1 and Width 30 are the numbers that later checks look for.
    panel->SetBounds(1, 2, 30, 40);
    panel->SetHint("panel hint");
    return form;
  }
  // The lookup is by name and gives null once the component has been deleted, so a test that frees
  // Item1 must not use this helper on that form afterwards.
  static TTestItem* Item(TForm* F) { return static_cast<TTestItem*>(F->FindComponent("Item1")); }
  static TPanel* Panel(TForm* F) { return static_cast<TPanel*>(F->FindComponent("Panel1")); }

  // Writes the given entries at the current position of Out and leaves the position at the end;
  // Read does the rewinding.
  void Write(TForm* F, std::initializer_list<const char*> Entries, TMemoryStream& Out) {
    TStringList list;
    for (const char* e : Entries) list.Add(e);
    TPropWriterVx writer(&Out, 1024);
    writer.WriteOwnerProperties(F, &list);
  }
  // Rewinds first, so the same stream can be read into several forms. With Stored left null no
  // filter is set and each record that finds its target is applied; with a list, records outside
  // it are passed over.
  void Read(TForm* F, TMemoryStream& In, TStrings* Stored = nullptr) {
    In.SetPosition(0);
    TPropReaderVx reader(&In, 1024);
    reader.SetStoredProps(Stored);
    reader.ReadOwnerProperties(F);
  }

  TMainForm* Form = nullptr;
};

TEST_F(PropFilerTest, StreamRecordsOfPropertyPaths) {
  struct Case {
    std::vector<const char*> Entries;
    const char* Text;
  };
  // The mark <P> separates the component path from the property path. <ForAllItems> gives one
  // record per collection item and <Item1> just the second one, since items count from 0: its
  // width is 20. An entry whose component does not exist is skipped without an error. Components
  // appear in the order of the entries, so naming Panel1 first puts its block before that of
  // Item1.
  const Case cases[] = {
      {{"Item1.<P>.Width"}, "object MainForm: TMainForm\r\n  object Item1: TTestItem\r\n    Width = 5\r\n  end\r\nend\r\n"},
      {{"Item1.<P>.Caption", "Item1.<P>.Shape", "Item1.<P>.Shapes"},
       "object MainForm: TMainForm\r\n  object Item1: TTestItem\r\n    Caption = 'Hi'\r\n    Shape = tsSquare\r\n"
       "    Shapes = [tsCircle, tsTriangle]\r\n  end\r\nend\r\n"},
      {{"Item1.<P>.Inner"},
       "object MainForm: TMainForm\r\n  object Item1: TTestItem\r\n    Inner.Size = 9\r\n    Inner.Title = 'x'\r\n"
       "  end\r\nend\r\n"},
      {{"Item1.<P>.Columns.<ForAllItems>.Width"},
       "object MainForm: TMainForm\r\n  object Item1: TTestItem\r\n    Columns.__Item0.Width = 10\r\n"
       "    Columns.__Item1.Width = 20\r\n  end\r\nend\r\n"},
      {{"Item1.<P>.Columns.<Item1>"},
       "object MainForm: TMainForm\r\n  object Item1: TTestItem\r\n    Columns.__Item1.Width = 20\r\n  end\r\nend\r\n"},
      {{"Item1.<P>.OnChange"}, "object MainForm: TMainForm\r\n  object Item1: TTestItem\r\n    OnChange = nil\r\n  end\r\nend\r\n"},
      {{"Missing.<P>.Width", "Item1.<P>.Width"},
       "object MainForm: TMainForm\r\n  object Item1: TTestItem\r\n    Width = 5\r\n  end\r\nend\r\n"},
      {{"Panel1.<P>.Width", "Item1.<P>.Width"},
       "object MainForm: TMainForm\r\n  object Panel1: TPanel\r\n    Width = 30\r\n  end\r\n"
       "  object Item1: TTestItem\r\n    Width = 5\r\n  end\r\nend\r\n"},
  };
  for (const Case& t : cases) {
    TStringList list;
    for (const char* e : t.Entries) list.Add(e);
    TMemoryStream out;
    TPropWriterVx writer(&out, 1024);
    writer.WriteOwnerProperties(Form, &list);
    // The writer is still alive here, so WriteOwnerProperties must have passed all its bytes to
    // the stream by the time it returns.
    EXPECT_EQ(TextOf(out), t.Text) << t.Entries[0];
  }
}

// With an empty entry list there are no component blocks, but the callback still adds a property
// at the level of the form.
TEST_F(PropFilerTest, WithoutChildEntriesTheStreamEndsWithThreeZeroBytes) {
  TMemoryStream out;
  TStringList list;
  TPropWriterVx writer(&out, 1024);
  // The handler has to be set before WriteOwnerProperties, which calls it. A record is a name
  // followed by its value, so the two calls belong together and in this order.
  writer.SetOnWriteOwnerProps([](TPropWriterVx* W) {
    W->WritePropName("Custom");
    W->WriteInteger(7);
  });
  writer.WriteOwnerProperties(Form, &list);
  const String bytes = BytesOf(out);
  // The size is unsigned: with fewer than three bytes, size() - 3 would wrap round to a huge
  // offset, so the test stops here.
  ASSERT_GE(bytes.size(), 3u);
  // Built with a count, because a literal of zero bytes would end at the first one.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), String(3, '\0'));
  // TPF0 is the signature that opens a binary component stream.
  EXPECT_EQ(bytes.substr(0, 4), "TPF0");
  EXPECT_NE(bytes.find("Custom"), String::npos);
}

TEST_F(PropFilerTest, WriterErrors) {
  struct Case {
    const char* Entry;
    const char* Message;
  };
  // Unlike a missing component, which is skipped, a malformed path or an unknown property raises.
  // An entry without <P>, such as "Width", counts as one without a component name. The messages
  // are compared as they stand, spelling included, so rewording one in the writer means changing
  // this table too.
  const Case cases[] = {
      {"Width", "Component name is empty."},
      {".<P>.Width", "Component name is empty."},
      {"Item1.<P>", "Property name is empty."},
      {"Item1.<P>.Nope", "Invalide property name: Nope"},
      {"Item1.<P>.Inner.<Item0>", "Component type is not Collection."},
  };
  for (const Case& t : cases) {
    TMemoryStream out;
    ExpectRaises<Exception>([&] { Write(Form, {t.Entry}, out); }, t.Message);
  }
}

TEST_F(PropFilerTest, ReadingRestoresTheWrittenValues) {
  TMemoryStream s;
  Write(Form, {"Item1.<P>.Width", "Item1.<P>.Caption", "Item1.<P>.Shapes", "Item1.<P>.Inner",
               "Item1.<P>.Columns.<ForAllItems>.Width", "Panel1.<P>.Width"},
        s);
  std::unique_ptr<TMainForm> other(MakeForm());
  TTestItem* item = Item(other.get());
  // Each value is moved away from the one in the stream, so that a record that was not applied
  // shows up as a mismatch below.
  item->SetWidth(0);
  item->SetCaption("");
  item->SetShapes(TTestShapes());
  item->Inner()->SetSize(0);
  // The items stay in place with width 0; records of single items write into existing items and do
  // not create them.
  item->Column(0)->SetWidth(0);
  item->Column(1)->SetWidth(0);
  Panel(other.get())->SetWidth(99);
  Read(other.get(), s);
  EXPECT_EQ(item->Width(), 5);
  EXPECT_EQ(item->Caption(), "Hi");
  EXPECT_TRUE((item->Shapes() == TTestShapes{tsCircle, tsTriangle}));
  EXPECT_EQ(item->Inner()->Size(), 9);
  EXPECT_EQ(item->Column(0)->Width(), 10);
  EXPECT_EQ(item->Column(1)->Width(), 20);
  EXPECT_EQ(Panel(other.get())->Width(), 30);
}

// An entry that ends at the collection itself stores it as a whole, unlike the records of single
// items.
TEST_F(PropFilerTest, AWholeCollectionIsRebuiltAndAnEmptyOneLeavesTheItems) {
  TMemoryStream s;
  Write(Form, {"Item1.<P>.Columns"}, s);
  std::unique_ptr<TMainForm> other(MakeForm());
  Item(other.get())->Columns()->Clear();
  // Three items meet a stream of two. Afterwards the count is 2 and the second width 20, so the
  // old items were replaced and not merged.
  Item(other.get())->AddColumns({1, 2, 3});
  Read(other.get(), s);
  ASSERT_EQ(Item(other.get())->Columns()->Count(), 2);
  EXPECT_EQ(Item(other.get())->Column(1)->Width(), 20);

  // Now the source is empty. Reading its stream leaves the two items from the first read in place.
  Item(Form)->Columns()->Clear();
  TMemoryStream empty;
  Write(Form, {"Item1.<P>.Columns"}, empty);
  Read(other.get(), empty);
  EXPECT_EQ(Item(other.get())->Columns()->Count(), 2);
}

TEST_F(PropFilerTest, ItemsBeyondTheCollectionAndMissingComponentsAreDropped) {
  TMemoryStream s;
  Write(Form, {"Item1.<P>.Columns.<ForAllItems>.Width", "Item1.<P>.Width"}, s);
  std::unique_ptr<TMainForm> other(MakeForm());
  // One item is left, so the record for __Item1 has no target. It is dropped without adding an
  // item, and the Width record written after it must still be read correctly.
  Item(other.get())->Columns()->Delete(1);
  Item(other.get())->SetWidth(0);
  Read(other.get(), s);
  EXPECT_EQ(Item(other.get())->Columns()->Count(), 1);
  EXPECT_EQ(Item(other.get())->Width(), 5);

  std::unique_ptr<TMainForm> without(MakeForm());
  // Deleting the component also takes it out of its owner's list, so the reader no longer finds
  // Item1 by name.
  delete Item(without.get());
  // The stream holds nothing for the panel; the 7 must survive the read.
  Panel(without.get())->SetWidth(7);
  Read(without.get(), s);  // the record of Item1 is read and dropped
  EXPECT_EQ(Panel(without.get())->Width(), 7);
}

TEST_F(PropFilerTest, OnlyTheStoredPropertiesAreApplied) {
  TMemoryStream s;
  Write(Form, {"Item1.<P>.Width", "Item1.<P>.Caption", "Panel1.<P>.Hint", "Panel1.<P>.Width"}, s);
  std::unique_ptr<TMainForm> other(MakeForm());
  Item(other.get())->SetWidth(0);
  Item(other.get())->SetCaption("mine");
  Panel(other.get())->SetHint("mine");
  Panel(other.get())->SetWidth(0);
  // Four records are in the stream but just two are listed here. The skipped Caption and Hint
  // records lie between or before listed ones, so their values must be read past for the Width
  // records to arrive intact.
  TStringList stored;
  stored.Add("Item1.<P>.Width");
  stored.Add("Panel1.<P>.Width");
  Read(other.get(), s, &stored);
  EXPECT_EQ(Item(other.get())->Width(), 5);
  EXPECT_EQ(Item(other.get())->Caption(), "mine");
  EXPECT_EQ(Panel(other.get())->Width(), 30);
  EXPECT_EQ(Panel(other.get())->Hint(), "mine");
}

TEST_F(PropFilerTest, ABadRecordDoesNotDisturbTheOnesAfterIt) {
  // An event record and a record of an unknown property.
  TMemoryStream s;
  // The event record comes first, so Width is restored only if the reader gets past the failed
  // record to the start of the next one.
  Write(Form, {"Item1.<P>.OnChange", "Item1.<P>.Width"}, s);
  std::unique_ptr<TMainForm> other(MakeForm());
  Item(other.get())->SetWidth(0);
  Read(other.get(), s);
  EXPECT_EQ(Item(other.get())->Width(), 5);

  // With this switch on, the error that was passed over above is raised to the caller.
  IsRaiseReadErrorVx = true;
  Item(other.get())->SetWidth(0);
  try {
    Read(other.get(), s);
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    // The message names the property by its path without the <P> mark.
    EXPECT_EQ(E.Message(), "Error reading Item1.OnChange: Unexpected Kind of Method: \"tkMethod\"");
  }
  // The switch is global and would otherwise change how later tests read.
  IsRaiseReadErrorVx = false;
}

TEST_F(PropFilerTest, FormPlacementGoesThroughTheInterceptor) {
  Form->SetBounds(10, 20, 300, 200);
  Form->SetPosition(poScreenCenter);
  TMemoryStream s;
  // An entry that starts with <P> addresses the form itself, so the records stand directly under
  // it with no component block.
  Write(Form, {"<P>.Left", "<P>.Top", "<P>.Width", "<P>.Height"}, s);
  EXPECT_EQ(TextOf(s),
            "object MainForm: TMainForm\r\n  Left = 10\r\n  Top = 20\r\n  Width = 300\r\n  Height = 200\r\nend\r\n");
  std::unique_ptr<TMainForm> other(MakeForm());
  // A form set to poScreenCenter is centred when shown, which would override a restored Left and
  // Top. Reading the placement therefore has to turn Position into poDesigned, as the last check
  // expects.
  other->SetPosition(poScreenCenter);
  Read(other.get(), s);
  EXPECT_EQ(other->Left(), 10);
  EXPECT_EQ(other->Top(), 20);
  EXPECT_EQ(other->Width(), 300);
  EXPECT_EQ(other->Height(), 200);
  EXPECT_EQ(other->Position(), poDesigned);
}

// No interceptor is registered here for TMainForm itself; the search climbs its ancestors. A
// registration for TForm takes over while it stands, and removing it brings the earlier result
// back.
TEST_F(PropFilerTest, InterceptorRegistryFindsTheNearestAncestor) {
  EXPECT_EQ(GetInterceptorForTarget(TMainForm::StaticClass()).Class, TFormStoragePropertyInterceptor::StaticClass());
  // Nothing is registered along the ancestors of TTestItem, so the result is empty and converts to
  // false.
  EXPECT_FALSE(GetInterceptorForTarget(TTestItem::StaticClass()));
  RegisterReadPropertyInterceptor(TForm::StaticClass(), InterceptorClassOf<TStoragePropertyInterceptor>());
  EXPECT_EQ(GetInterceptorForTarget(TMainForm::StaticClass()).Class, TStoragePropertyInterceptor::StaticClass());
  // Undoes the registration above, which would otherwise apply to the forms of later tests.
  UnregisterReadPropertyInterceptor(TForm::StaticClass(), TStoragePropertyInterceptor::StaticClass());
  EXPECT_EQ(GetInterceptorForTarget(TMainForm::StaticClass()).Class, TFormStoragePropertyInterceptor::StaticClass());
  // Gives the part before the first point, or the whole text when there is no point.
  EXPECT_EQ(GetNextPointSeparatedToken("A.B.C"), "A");
  EXPECT_EQ(GetNextPointSeparatedToken("ABC"), "ABC");
  // The last argument is true and the name is found although its case differs.
  EXPECT_EQ(FindChildComponent(Form, Form, "item1", true), Item(Form));
  EXPECT_EQ(FindChildComponent(Form, Form, "Nope", true), nullptr);
}

// ---------------------------------------------------------------------------
// Entries, sections

TEST_F(PropFilerTest, PropertyNamesAreOrderedWithoutDuplicates) {
  // Add returns the position taken, or -1 when the entry is refused. Entries of the form come
  // first, then those of Item1, then Panel1, with properties in name order for Item1. After the
  // accepted calls the list is <P>.Width, Caption, Columns, Inner.Size, Panel1 Color, Panel1
  // Width: six entries, with Panel1 Color moved from 0 to 4.
  TPropertyNamesVx names;
  names.SetRoot(Form);
  EXPECT_EQ(names.Add("Panel1.<P>.Color"), 0);
  EXPECT_EQ(names.Add("<P>.Width"), 0);
  // Case is ignored when looking for duplicates.
  EXPECT_EQ(names.Add("<p>.WIDTH"), -1);
  EXPECT_EQ(names.Add("Panel1.<P>.Width"), 2);
  EXPECT_EQ(names.Add("Item1.<P>.Columns.<ForAllItems>.Width"), 1);
  EXPECT_EQ(names.Add("Item1.<P>.Caption"), 1);
  EXPECT_EQ(names.Add("Nobody.<P>.Width"), -1);
  EXPECT_EQ(names.Add("Item1.<P>.NoSuchProperty"), -1);
  EXPECT_EQ(names.Add("Item1.<P>.Inner.Size"), 3);
  // The path is checked against the live object: the collection has two items, so <Item5> does not
  // exist.
  EXPECT_EQ(names.Add("Item1.<P>.Columns.<Item5>.Width"), -1);
  EXPECT_EQ(names.Count(), 6);
  EXPECT_EQ(names.IndexOf("panel1.<p>.color"), 4);
  EXPECT_EQ(names.Add("Item1.Width"), -1);  // Width is no child of Item1
  // A path that stops at a component cannot be parsed as an entry, and raises instead of returning
  // -1.
  ExpectRaises<Exception>([&] { names.Add("Item1"); }, "Invalide property path: \"Item1\"");
}

TEST_F(PropFilerTest, EntriesFromTheFormFileAreKeptWhileLoading) {
  TPropertyNamesVx names;
  names.Add("Nobody.<P>.Width");  // no root: not checked
  EXPECT_EQ(names.Count(), 1);
  // Setting the root checks what was collected before it, and the entry for the unknown component
  // is removed.
  names.SetRoot(Form);
  EXPECT_EQ(names.Count(), 0);
}

TEST_F(PropFilerTest, DefaultSections) {
  auto* frame = new TPanel(Form);
  frame->SetName("OrdersFrame");
  frame->SetParent(Form);
  auto* module = new TTestItem(Form);
  module->SetName("Module1");
  TPanel loose(nullptr);
  loose.SetName("Loose");
  TTestItem alone(nullptr);
  alone.SetName("Alone");
  struct Case {
    TComponent* Component;
    const char* Section;
  };
  // The name of the form's class leads for what the form owns: a panel's name is joined directly,
  // a plain component's after a point. Without an owner the component's own name is the section,
  // and null gives an empty one.
  const Case cases[] = {{nullptr, ""},
                        {Form, "TMainForm"},
                        {frame, "TMainFormOrdersFrame"},
                        {module, "TMainForm.Module1"},
                        {&loose, "Loose"},
                        {&alone, "Alone"}};
  for (const Case& t : cases) EXPECT_EQ(GetDefaultSection(t.Component), t.Section);
  // Lives on the stack although frame owns it. It is destroyed at the end of the test, before
  // TearDown frees the form, and leaves its owner's list then.
  TPropStorageVx storage(frame);
  // Until a section is set, the one derived from the owner is reported.
  EXPECT_EQ(storage.Section(), "TMainFormOrdersFrame");
  storage.SetSection("Mine");
  EXPECT_EQ(storage.Section(), "Mine");
}

// ---------------------------------------------------------------------------
// Managers and the storage component

class PropStorageTest : public PropFilerTest {
 protected:
  // The base part runs first, because the storage component needs Form as its owner.
  void SetUp() override {
    PropFilerTest::SetUp();
    // Kept before the next line replaces it, so that TearDown can put it back. Meanwhile registry
    // data goes to the test's own directory.
    SavedRegistryDirectory = RegistryStoreDirectory();
    SetRegistryStoreDirectory(Dir.Path.string());
    Storage = new TPropStorageVx(Form);
    Storage->SetName("PropStorage1");
    // Panel1's Hint is left out on purpose: ExpectRestored uses it to see that unlisted properties
    // stay as they are.
    Storage->StoredProps()->Add("Item1.<P>.Width");
    Storage->StoredProps()->Add("Panel1.<P>.Width");
    Storage->StoredProps()->Add("Item1.<P>.Caption");
  }
  // A new instance of the form, its values changed, with a storage
  // component for the same entries.
  std::unique_ptr<TMainForm> NewInstance(TPropStorageManagerVx* Manager) {
    std::unique_ptr<TMainForm> form(MakeForm());
    // The values are changed before loading; the other way round, the changes would cover what was
    // restored.
    Item(form.get())->SetWidth(0);
    Item(form.get())->SetCaption("new");
    Panel(form.get())->SetWidth(1);
    Panel(form.get())->SetHint("new hint");
    auto* storage = new TPropStorageVx(form.get());
    storage->SetStoredProps(Storage->StoredProps());
    // The manager has to be set before LoadProperties, which reads through it. The form's storage
    // component keeps using it, while its owner remains the caller.
    storage->SetStorageManager(Manager);
    storage->LoadProperties();
    return form;
  }
  void ExpectRestored(TMainForm* F) {
    EXPECT_EQ(Item(F)->Width(), 5);
    EXPECT_EQ(Item(F)->Caption(), "Hi");
    EXPECT_EQ(Panel(F)->Width(), 30);
    EXPECT_EQ(Panel(F)->Hint(), "new hint");  // not stored
    // NewInstance does not touch Left, so this is still the value from MakeForm.
    EXPECT_EQ(Panel(F)->Left(), 1);
  }
  // Undoes SetUp in reverse: the form and its storage component are gone before the registry
  // directory changes back.
  void TearDown() override {
    SetDefaultPropStorageManager(nullptr);
    PropFilerTest::TearDown();
    SetRegistryStoreDirectory(SavedRegistryDirectory);
  }
  TempDir Dir;
  String SavedRegistryDirectory;
  // Owned by Form, so it is not deleted separately.
  TPropStorageVx* Storage = nullptr;
};

TEST_F(PropStorageTest, IniFileInTextForm) {
  TIniPropStorageManVx ini(nullptr);
  ini.SetIniFileName(Dir.File("props.ini"));
  Storage->SetStorageManager(&ini);
  Storage->SaveProperties();
  // A second reader loads the file from disk, so SaveProperties must have written it out by now.
  TMemIniFile file(Dir.File("props.ini"));
  EXPECT_EQ(file.ReadString("TMainForm", "Line0", ""), "'object MainForm: TMainForm'");
  EXPECT_EQ(file.ReadString("TMainForm", "Line1", ""), "'  object Item1: TTestItem'");
  // Caption was added last to the stored list yet comes before Width, because the list orders its
  // entries. The outer quotes wrap the whole line and the inner ones belong to the property value.
  EXPECT_EQ(file.ReadString("TMainForm", "Line2", ""), "'    Caption = 'Hi''");
  // The temporary form lives until the end of the full expression, so the pointer stays valid
  // throughout the call.
  ExpectRestored(NewInstance(&ini).get());
  // Detaches the local manager, since Storage lives on until TearDown.
  Storage->SetStorageManager(nullptr);
}

TEST_F(PropStorageTest, IniFileInHexFormRemovesSurplusLines) {
  TIniPropStorageManVx ini(nullptr);
  ini.SetIniFileName(Dir.File("props.ini"));
  ini.SetWriteAsText(false);
  Storage->SetStorageManager(&ini);
  // 300 characters make at least 600 hex digits. At 80 digits a line that alone is seven and a
  // half lines, so with the other records the section has more than eight.
  Item(Form)->SetCaption(String(300, 'c'));
  Storage->SaveProperties();
  TMemIniFile before(Dir.File("props.ini"));
  TStringList keys;
  before.ReadSection("TMainForm", &keys);
  const Integer longCount = keys.Count();
  EXPECT_GT(longCount, 8);
  const String line0 = before.ReadString("TMainForm", "Line0", "");
  // 80 hex digits, standing for 40 bytes, and the two quotes round them.
  EXPECT_EQ(line0.size(), 82u);
  EXPECT_EQ(line0.substr(0, 9), "'54504630");  // "TPF0"
  Item(Form)->SetCaption("Hi");
  Storage->SaveProperties();
  // The earlier object holds the file as it was when loaded, so a new one is needed to see the
  // second save.
  TMemIniFile after(Dir.File("props.ini"));
  after.ReadSection("TMainForm", &keys);
  // The shorter stream needs fewer lines, and the lines left over from the first save must be
  // gone.
  EXPECT_LT(keys.Count(), longCount);
  ExpectRestored(NewInstance(&ini).get());
  // Switching the form back: the reader tells the form from the first line.
  ini.SetWriteAsText(true);
  Storage->SaveProperties();
  ExpectRestored(NewInstance(&ini).get());
  Storage->SetStorageManager(nullptr);
}

TEST_F(PropStorageTest, IniLinesKeepSpacesAndQuotes) {
  TIniPropStorageManVx ini(nullptr);
  ini.SetIniFileName(Dir.File("props.ini"));
  Storage->SetStorageManager(&ini);
  // Leading and trailing spaces are easily trimmed from INI values and the apostrophe is the quote
  // character itself, so this caption tries both at once.
  Item(Form)->SetCaption("  it's  ");
  Storage->SaveProperties();
  std::unique_ptr<TMainForm> other = NewInstance(&ini);
  EXPECT_EQ(Item(other.get())->Caption(), "  it's  ");
  Storage->SetStorageManager(nullptr);
}

TEST_F(PropStorageTest, RegistryInTextAndHexForm) {
  TRegPropStorageManVx reg(nullptr);
  reg.SetPath("Software\\VexorTest");
  Storage->SetStorageManager(&reg);
  Storage->SaveProperties();
  {
    TRegistry r;
    // The key is the manager's path followed by the section.
    ASSERT_TRUE(r.OpenKeyReadOnly("Software\\VexorTest\\TMainForm"));
    // Line numbers are padded to ten digits here, and the lines carry no outer quotes as they do
    // in the INI file.
    EXPECT_EQ(r.ReadString("Line0000000000"), "object MainForm: TMainForm");
    EXPECT_EQ(r.ReadString("Line0000000001"), "  object Item1: TTestItem");
  }
  ExpectRestored(NewInstance(&reg).get());
  reg.SetWriteAsText(false);
  Storage->SaveProperties();
  {
    TRegistry r;
    ASSERT_TRUE(r.OpenKeyReadOnly("Software\\VexorTest\\TMainForm"));
    EXPECT_EQ(r.ReadString("Line0000000000").substr(0, 8), "54504630");
    // The text form above takes nine lines, numbered 0 to 8, so the shorter hex form must have no
    // tenth.
    EXPECT_FALSE(r.ValueExists("Line0000000009"));
  }
  ExpectRestored(NewInstance(&reg).get());
  Storage->SetStorageManager(nullptr);
}

TEST_F(PropStorageTest, RegistryOlderOneValueFormIsReadOnceAndDeleted) {
  TRegPropStorageManVx reg(nullptr);
  reg.SetPath("Software\\VexorOld");
  TMemoryStream s;
  // Produces the plain stream without a manager, to be planted below as the single binary value of
  // the older form.
  Storage->WritePropValues(&s);
  {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("Software\\VexorOld", true));
    // The value is named after the section and lies directly under the path, where the line form
    // has a key of that name.
    r.WriteBinaryData("TMainForm", s.Memory(), static_cast<Integer>(s.Size()));
  }
  ExpectRestored(NewInstance(&reg).get());
  TRegistry r;
  ASSERT_TRUE(r.OpenKeyReadOnly("Software\\VexorOld"));
  // Loading has consumed the old value; a later load will not find it again.
  EXPECT_FALSE(r.ValueExists("TMainForm"));
}

TEST_F(PropStorageTest, RegistryKeys) {
  TRegPropStorageManVx reg(nullptr);
  EXPECT_EQ(reg.RegistryKey(), rkCurrentUserVx);
  EXPECT_EQ(reg.Key(), HKEY_CURRENT_USER);
  // RegistryKey and Key are two views of one setting: a known root sets the matching enumeration
  // value, an unknown one such as 0x1234 gives the custom value, and setting the enumeration
  // changes the key.
  reg.SetKey(HKEY_LOCAL_MACHINE);
  EXPECT_EQ(reg.RegistryKey(), rkLocalMachineVx);
  reg.SetKey(0x1234);
  EXPECT_EQ(reg.RegistryKey(), rkCustomRegistryKeyVx);
  reg.SerRegistryKey(rkUsersVx);
  EXPECT_EQ(reg.Key(), HKEY_USERS);
  String ident;
  EXPECT_TRUE(RegistryKeyToIdent(static_cast<Integer>(HKEY_DYN_DATA), ident));
  EXPECT_EQ(ident, "HKEY_DYN_DATA");
  Integer key = 0;
  EXPECT_TRUE(IdentToRegistryKey("HKEY_CLASSES_ROOT", key));
  // The predefined roots have the top bit set, so as an Integer they are negative. Going through
  // Cardinal first avoids sign extension if HKEY is wider.
  EXPECT_EQ(static_cast<HKEY>(static_cast<Cardinal>(key)), HKEY_CLASSES_ROOT);
  EXPECT_FALSE(IdentToRegistryKey("HKEY_NONE", key));
  std::vector<String> all;
  GetRegistryKeyValues([&](const String& S) { all.push_back(S); });
  EXPECT_EQ(all.size(), 7u);
  EXPECT_EQ(GetDefaultRegKey().substr(0, 9), "Software\\");
}

TEST_F(PropStorageTest, StoredDataThatIsNoStreamIsRefused) {
  TIniPropStorageManVx ini(nullptr);
  TMemoryStream garbage;
  // Two bytes that do not begin with the stream signature.
  garbage.Write("\x01\x02", 2);
  // Reading starts at the current position, which the write has moved to the end.
  garbage.SetPosition(0);
  ExpectRaises<Exception>([&] { ini.ReadPropertiesStream(&garbage, Storage); }, "Invalid stream format.");
}

TEST_F(PropStorageTest, TheDefaultManagerIsForgottenWhenFreed) {
  auto* manager = new TIniPropStorageManVx(nullptr);
  manager->SetIniFileName(Dir.File("default.ini"));
  // The setter returns the previous default, which is null at this point.
  EXPECT_EQ(SetDefaultPropStorageManager(manager), nullptr);
  EXPECT_EQ(DefaultPropStorageManager(), manager);
  Storage->SaveProperties();  // through the default manager
  EXPECT_NE(ReadFile(Dir.File("default.ini")).find("[TMainForm]"), String::npos);
  delete manager;
  EXPECT_EQ(DefaultPropStorageManager(), nullptr);
  Storage->SaveProperties();  // nothing to save with: nothing happens
}

TEST_F(PropStorageTest, AnOwnManagerIsForgottenWhenFreed) {
  auto* manager = new TIniPropStorageManVx(nullptr);
  Storage->SetStorageManager(manager);
  delete manager;
  EXPECT_EQ(Storage->StorageManager(), nullptr);
}

TEST_F(PropStorageTest, EventsAreRaisedAroundLoadAndSave) {
  std::vector<String> log;
  // No manager is set, neither here nor as default, and the four events are still raised in order.
  Storage->SetBeforeLoadProps([&](TObject*) { log.push_back("BL"); });
  Storage->SetAfterLoadProps([&](TObject*) { log.push_back("AL"); });
  Storage->SetBeforeSaveProps([&](TObject*) { log.push_back("BS"); });
  Storage->SetAfterSaveProps([&](TObject*) { log.push_back("AS"); });
  Storage->LoadProperties();
  Storage->SaveProperties();
  EXPECT_EQ(log, (std::vector<String>{"BL", "AL", "BS", "AS"}));
}

TEST_F(PropStorageTest, CustomPropertiesAreWrittenAndReadBack) {
  TIniPropStorageManVx ini(nullptr);
  ini.SetIniFileName(Dir.File("custom.ini"));
  Storage->SetStorageManager(&ini);
  // The name goes first and its value directly after it; the reading handler below has to use the
  // matching ReadInteger.
  Storage->SetOnWriteCustomProps([](TObject*, TPropWriterVx* W) {
    W->WritePropName("Splitter");
    W->WriteInteger(42);
  });
  Storage->SaveProperties();
  Integer read = 0;
  Storage->SetOnReadProp([&](TObject*, TPropReaderVx* R, const String& Name, bool& Processed) {
    if (Name == "Splitter") {
      read = R->ReadInteger();
      // Tells the reader that the handler has taken the value from the stream. For other names it
      // neither reads nor sets this, so they are handled in the usual way.
      Processed = true;
    }
  });
  Storage->LoadProperties();
  EXPECT_EQ(read, 42);
  Storage->SetStorageManager(nullptr);
}

TEST_F(PropStorageTest, ACodeMadeStorageLeavesTheFormsHandlersAlone) {
  int shown = 0, destroyed = 0;
  bool asked = false;
  // Set after Storage was created. Had it hooked the form, deleting it could put back older
  // handlers over these three.
  Form->SetOnShow([&](TObject*) { ++shown; });
  Form->SetOnCloseQuery([&](TObject*, bool&) { asked = true; });
  Form->SetOnDestroy([&](TObject*) { ++destroyed; });
  delete Storage;
  Storage = nullptr;
  ASSERT_TRUE(static_cast<bool>(Form->OnShow()));
  ASSERT_TRUE(static_cast<bool>(Form->OnCloseQuery()));
  ASSERT_TRUE(static_cast<bool>(Form->OnDestroy()));
  Form->OnShow()(Form);
  EXPECT_EQ(shown, 1);
  bool can = true;
  Form->OnCloseQuery()(Form, can);
  EXPECT_TRUE(asked);
  // The handler refers to a local variable that is gone when TearDown deletes the form, and
  // deleting a form raises OnDestroy.
  Form->SetOnDestroy(nullptr);
}

TEST_F(PropStorageTest, HookedFormLoadsOnShowAndSavesOnCloseQuery) {
  TIniPropStorageManVx ini(nullptr);
  ini.SetIniFileName(Dir.File("hooks.ini"));
  Storage->SetStorageManager(&ini);
  int shown = 0;
  bool refuse = true;
  Form->SetOnShow([&](TObject*) { ++shown; });
  Form->SetOnCloseQuery([&](TObject*, bool& CanClose) { CanClose = !refuse; });
  // Called after the form's own handlers are set, so that the hooks can chain to them.
  Storage->SetEvents();
  Form->HandleNeeded();
  // Raised by hand, as the form is not really shown. The INI file does not exist yet, so this load
  // changes nothing.
  Form->OnShow()(Form);
  EXPECT_EQ(shown, 1);  // the form's own handler is chained
  bool can = true;
  // The form's own handler decides first, and a refusal keeps the hook from saving.
  Form->OnCloseQuery()(Form, can);
  EXPECT_FALSE(can);
  EXPECT_FALSE(std::filesystem::exists(Dir.File("hooks.ini")));  // refused: nothing saved
  refuse = false;
  can = true;
  Form->OnCloseQuery()(Form, can);
  EXPECT_TRUE(std::filesystem::exists(Dir.File("hooks.ini")));
  ExpectRestored(NewInstance(&ini).get());
  // Gives the form its own handler back, so the next call counts one more, to 2.
  Storage->RestoreEvents();
  Form->OnShow()(Form);
  EXPECT_EQ(shown, 2);
  Storage->SetStorageManager(nullptr);
}

}  // namespace
}  // namespace vx
