#pragma once
// What the design tests share: a fixture with a running host on the headless
// backend, probe components with published properties of several kinds, a
// component editor with verbs, and a recorder of design notifications.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "design/DesignerHost.h"
#include "design/IdeInterfaces.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/rtl/Component.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"

namespace vx {

// A non-visual component with a caption, a count, a colour, a font and a
// reference to another component.
class TProbeBaseVx : public TComponent {
  VX_CLASS(TProbeBaseVx, TComponent)
 public:
  explicit TProbeBaseVx(TComponent* AOwner) : TComponent(AOwner) {}
  ~TProbeBaseVx() override;
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  const String& Other() const { return FOther; }
  void SetOther(const String& Value) { FOther = Value; }
  Integer Count() const { return FCount; }
  void SetCount(Integer Value) { FCount = Value; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TComponent* Link() const { return FLink; }
  void SetLink(TComponent* Value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  String FCaption, FOther;
  Integer FCount = 0;
  TColor FColor = clBlack;
  std::unique_ptr<TFont> FFont = std::make_unique<TFont>();
  TComponent* FLink = nullptr;
};

// A descendant that adds a property of its own.
class TProbeDerivedVx : public TProbeBaseVx {
  VX_CLASS(TProbeDerivedVx, TProbeBaseVx)
 public:
  explicit TProbeDerivedVx(TComponent* AOwner) : TProbeBaseVx(AOwner) {}
  bool Active() const { return FActive; }
  void SetActive(bool Value) { FActive = Value; }

 private:
  bool FActive = false;
};

// Another class that shares Caption and Count with the probes.
class TProbeOtherVx : public TComponent {
  VX_CLASS(TProbeOtherVx, TComponent)
 public:
  explicit TProbeOtherVx(TComponent* AOwner) : TComponent(AOwner) {}
  const String& Caption() const { return FCaption; }
  void SetCaption(const String& Value) { FCaption = Value; }
  Integer Count() const { return FCount; }
  void SetCount(Integer Value) { FCount = Value; }
  const String& Extra() const { return FExtra; }
  void SetExtra(const String& Value) { FExtra = Value; }

 private:
  String FCaption, FExtra;
  Integer FCount = 0;
};

// Whose streaming fails: writing it raises.
class TProbeBrokenVx : public TComponent {
  VX_CLASS(TProbeBrokenVx, TComponent)
 public:
  explicit TProbeBrokenVx(TComponent* AOwner) : TComponent(AOwner) {}

 protected:
  void DefineProperties(TFiler* Filer) override;
};

// The verbs "Edit Items...", "-", "Options" (with two sub-items) and
// "Reset"; the verbs run are recorded.
class TProbeEditorVx : public TComponentEditor {
  VX_CLASS(TProbeEditorVx, TComponentEditor)
 public:
  using TComponentEditor::TComponentEditor;
  Integer GetVerbCount() override { return 4; }
  String GetVerb(Integer Index) override;
  void ExecuteVerb(Integer Index) override;
  void PrepareItem(Integer Index, TMenuItem* AItem) override;
  static std::vector<String>& Log();
};

// Records every design notification as "<event> <item name>".
class TNotificationRecorder : public IDesignNotification {
 public:
  explicit TNotificationRecorder(String ATag, std::vector<String>* ALog) : FTag(std::move(ATag)), FLog(ALog) {}
  void ItemDeleted(IDesigner*, TPersistent* AItem) override { Add("ItemDeleted", AItem); }
  void ItemInserted(IDesigner*, TPersistent* AItem) override { Add("ItemInserted", AItem); }
  void ItemsModified(IDesigner*) override { Add("ItemsModified", nullptr); }
  void SelectionChanged(IDesigner*, const IDesignerSelections* S) override {
    Add("SelectionChanged", S && S->Count() ? S->Items(0) : nullptr);
  }
  void DesignerOpened(IDesigner*, bool) override { Add("DesignerOpened", nullptr); }
  void DesignerClosed(IDesigner*, bool) override { Add("DesignerClosed", nullptr); }

 private:
  void Add(const char* Event, TPersistent* Item) {
    String S = FTag + " " + Event;
    if (auto* C = dynamic_cast<TComponent*>(Item)) S += " " + C->Name();
    FLog->push_back(S);
  }
  String FTag;
  std::vector<String>* FLog;
};

class TMemTableVx;

// An in-memory table of the module named Name, with a string field of each
// name (persistent fields, owned by the module's root).
TMemTableVx* AddDesignTable(TDesignModule* Module, const String& Name, std::initializer_list<const char*> Fields);

// The editor the host makes for property Name of Objects on Designer, as
// the object inspector gets it; nullptr when none of that name is offered.
std::unique_ptr<TPropertyEditor> PropertyEditorOf(IDesigner* Designer, std::initializer_list<TPersistent*> Objects,
                                                  const String& Name);
// The editor's value list, in its order.
std::vector<String> ValueListOf(TPropertyEditor* Editor);

// A running host; a modal form or message that meets no answer fails the test.
class DesignHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads a package "Probe" whose one unit runs Register.
  void LoadProbePackage(std::function<void()> Register);

  std::unique_ptr<TDesignerHost> Host;
};

}  // namespace vx
