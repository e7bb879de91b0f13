/*
 * Gives the design tests probe components to edit, a component editor that logs what it is told to
 * do, and a fixture that runs each test in its own headless designer host. The probe classes are
 * registered by a static object before the tests start. The editor's log and the dialog responder
 * are shared by the whole process, so the fixture clears them in SetUp. The free functions at the
 * end fetch one property editor, read its values, and place a table with fields in a module.
 */
#include "DesignTestSupport.h"

#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/TypInfo.h"
#include "platform/vcl/Menus.h"

namespace vx {

VX_IMPLEMENT_CLASS(TProbeBaseVx)
VX_IMPLEMENT_CLASS(TProbeDerivedVx)
VX_IMPLEMENT_CLASS(TProbeOtherVx)
VX_IMPLEMENT_CLASS(TProbeBrokenVx)
VX_IMPLEMENT_CLASS(TProbeEditorVx)

VX_PUBLISHED(TProbeBaseVx) {
  Prop("Caption", &TProbeBaseVx::Caption, &TProbeBaseVx::SetCaption);
  Prop("Other", &TProbeBaseVx::Other, &TProbeBaseVx::SetOther);
  Prop("Count", &TProbeBaseVx::Count, &TProbeBaseVx::SetCount).Default(0);
  // The explicit type makes this a colour for the property editors instead of a plain integer.
  Prop("Color", &TProbeBaseVx::Color, &TProbeBaseVx::SetColor).Type(TypeInfoTColor()).Default(clBlack);
  Prop("Font", &TProbeBaseVx::Font, &TProbeBaseVx::SetFont);
  Prop("Link", &TProbeBaseVx::Link, &TProbeBaseVx::SetLink);
}

VX_PUBLISHED(TProbeDerivedVx) { Prop("Active", &TProbeDerivedVx::Active, &TProbeDerivedVx::SetActive).Default(0); }

VX_PUBLISHED(TProbeOtherVx) {
  Prop("Caption", &TProbeOtherVx::Caption, &TProbeOtherVx::SetCaption);
  Prop("Count", &TProbeOtherVx::Count, &TProbeOtherVx::SetCount).Default(0);
  Prop("Extra", &TProbeOtherVx::Extra, &TProbeOtherVx::SetExtra);
}

TProbeBaseVx::~TProbeBaseVx() = default;

// Gives up the notification of the old component before asking for the new one's. Setting the same
// component again thus ends with one registration, and nullptr just clears the link.
void TProbeBaseVx::SetLink(TComponent* Value) {
  if (FLink) FLink->RemoveFreeNotification(this);
  FLink = Value;
  if (FLink) FLink->FreeNotification(this);
}

void TProbeBaseVx::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The linked component is being destroyed; without this FLink would point to freed memory.
  if (Operation == opRemove && AComponent == FLink) FLink = nullptr;
}

void TProbeBrokenVx::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  // The last argument says there is always data to write, so saving this component is sure to
  // reach the writer and raise; reading ignores the property.
  Filer->DefineProperty(
      "Broken", [](TReader*) {}, [](TWriter*) { throw EWriteError("the probe refuses to be written"); }, true);
}

namespace {
// Its constructor runs during static initialization, so streaming can find the probe classes by
// name in any test.
struct TProbeRegistrar {
  TProbeRegistrar() {
    RegisterClasses({TProbeBaseVx::StaticClass(), TProbeDerivedVx::StaticClass(), TProbeOtherVx::StaticClass(),
                     TProbeBrokenVx::StaticClass()});
  }
} ProbeRegistrar;
}  // namespace

String TProbeEditorVx::GetVerb(Integer Index) {
  static const char* const Verbs[] = {"Edit Items...", "-", "Options", "Reset"};
  // An index outside 0 to 3 gives an empty text instead of reading past the array. Index 1 is the
  // caption that menus draw as a separator.
  return Index >= 0 && Index < 4 ? Verbs[Index] : "";
}

// For a component named Probe1 and index 3 the entry is "Probe1 Reset".
void TProbeEditorVx::ExecuteVerb(Integer Index) { Log().push_back(Component()->Name() + " " + GetVerb(Index)); }

void TProbeEditorVx::PrepareItem(Integer Index, TMenuItem* AItem) {
  // Index 3 is "Reset", shown disabled; index 2 is "Options", the one verb that gets a submenu.
  if (Index == 3) AItem->SetEnabled(false);
  if (Index != 2) return;
  for (const char* Caption : {"First", "Second"}) {
    auto* Sub = new TMenuItem(AItem);
    Sub->SetCaption(Caption);
    // Read before the item is added: "First" gets 0 + 10 = 10, "Second" gets 1 + 10 = 11.
    Sub->SetTag(AItem->Count() + 10);
    Sub->SetOnClick([C = String(Caption)](TObject*) { Log().push_back("sub " + C); });
    AItem->Add(Sub);
  }
}

std::vector<String>& TProbeEditorVx::Log() {
  static std::vector<String> L;
  return L;
}

void DesignHostTest::SetUp() {
  ASSERT_NE(HeadlessBackend(), nullptr);
  HeadlessDialogResponder()->Reset();
  TProbeEditorVx::Log().clear();
  Host = std::make_unique<TDesignerHost>();
  // A dialog that no queued answer fits becomes a test failure with its message.
  Host->SetOnUnanswered([](const String& Message) { ADD_FAILURE() << Message; });
}

void DesignHostTest::TearDown() {
  // The host goes first, so nothing it does while closing is left in the responder for the next
  // test.
  Host.reset();
  HeadlessDialogResponder()->Reset();
}

void DesignHostTest::LoadProbePackage(std::function<void()> Register) {
  Host->LoadPackage(TDesignPackageInfo{"Probe", {TDesignUnit{"ProbeReg", nullptr, std::move(Register), nullptr}}, nullptr});
}

std::unique_ptr<TPropertyEditor> PropertyEditorOf(IDesigner* Designer, std::initializer_list<TPersistent*> Objects,
                                                  const String& Name) {
  std::unique_ptr<IDesignerSelections> List = CreateSelectionList();
  for (TPersistent* O : Objects) List->Add(O);
  std::unique_ptr<TPropertyEditor> Found;
  GetComponentProperties(List.get(), tkProperties, Designer, [&](std::unique_ptr<TPropertyEditor> E) {
    // Editors that do not match are freed as the callback returns. If none matches, the result is
    // nullptr.
    if (E && E->GetName() == Name) Found = std::move(E);
  });
  return Found;
}

std::vector<String> ValueListOf(TPropertyEditor* Editor) {
  std::vector<String> V;
  // Accepts nullptr, so the result of PropertyEditorOf can be passed straight in; a missing editor
  // then looks like one without values.
  if (Editor) Editor->GetValues([&](const String& S) { V.push_back(S); });
  return V;
}

TMemTableVx* AddDesignTable(TDesignModule* Module, const String& Name, std::initializer_list<const char*> Fields) {
  auto* T = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
  T->SetName(Name);
  for (const char* F : Fields) {
    // Owned by the module's root, like fields made at design time, and merely attached to the
    // table.
    auto* Field = new TStringField(Module->Root());
    Field->SetFieldName(F);
    Field->SetDataSet(T);
  }
  return T;
}

}  // namespace vx
