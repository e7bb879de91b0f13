// The host's side of the object inspector's property hook: each shown line
// is one property editor, and the inspector follows the designers'
// selections.

#include <algorithm>
#include <vector>

#include "design/DesignInspector.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

namespace {

// One property editor as an inspector line: its attributes, its value (empty
// when the objects differ), its lists, its dialog, its sub-properties and its
// drawing.
class TPropertyEditorLine final : public TInspectorLineVx {
 public:
  explicit TPropertyEditorLine(std::unique_ptr<TPropertyEditor> Editor) : FEditor(std::move(Editor)) {}

  String Name() override { return FEditor->GetName(); }

  TInspectorLineAttrsVx Attributes() override {
    const TPropertyAttributes A = FEditor->GetAttributes();
    TInspectorLineAttrsVx R;
    // A list's lines are the editor's to draw (the base writes the text).
    if (A.Contains(paValueList)) R.Include(ilaValueList).Include(ilaOwnerDrawList);
    if (A.Contains(paSortList)) R.Include(ilaSortList);
    if (A.Contains(paSubProperties)) R.Include(ilaSubProperties);
    if (A.Contains(paDialog)) R.Include(ilaDialog);
    if (A.Contains(paReadOnly)) R.Include(ilaReadOnly);
    return R;
  }

  String Value() override { return FEditor->GetVisualValue(); }
  void SetValue(const String& Value) override { FEditor->SetValue(Value); }
  Integer EditLimit() override { return FEditor->GetEditLimit(); }

  void GetValues(TStrings* Values) override {
    FEditor->GetValues([Values](const String& S) { Values->Add(S); });
  }

  void Edit() override { FEditor->Edit(); }
  void Activate() override { FEditor->Activate(); }

  void GetSubLines(TInspectorLinesVx& Lines) override {
    FEditor->GetProperties([&Lines](std::unique_ptr<TPropertyEditor> Sub) {
      if (Sub) Lines.push_back(MakePropertyEditorLine(std::move(Sub)));
    });
  }

  // A property of the editor's own at its default, or a value line (a set
  // element, a "Stored" flag) that reads empty or "False".
  bool IsDefault() override {
    PPropInfo P = FEditor->GetPropInfo();
    TPersistent* C = FEditor->PropCount() > 0 ? FEditor->GetComponent(0) : nullptr;
    if (P && C && SameText(P->Name, FEditor->GetName()))
      return !IsStoredProp(C, P) || IsDefaultPropertyValue(C, P);
    const String V = FEditor->GetVisualValue();
    return V.empty() || SameText(V, "False");
  }

  // Names keep the inspector's own drawing; the value is the editor's.
  bool DrawValue(TCanvas* Canvas, const TRect& Rect, bool Selected) override {
    auto* Drawing = dynamic_cast<ICustomPropertyDrawing80*>(FEditor.get());
    FEditor->PropDrawValue(Canvas, Drawing ? Drawing->PropDrawValueRect(Rect) : Rect, Selected);
    return true;
  }

  bool ValueClick(const TRect& Rect, const TPoint& P) override {
    auto* Message = dynamic_cast<ICustomPropertyMessage*>(FEditor.get());
    if (!Message) return false;
    bool Handled = false;
    Message->MouseUp(mbLeft, TShiftState(), P.X, P.Y, TRect(0, Rect.Top, Rect.Left - 2, Rect.Bottom), Handled);
    return Handled;
  }

  Integer ListMeasureWidth(const String& Value, TCanvas* Canvas, Integer Width) override {
    FEditor->ListMeasureWidth(Value, Canvas, Width);
    return Width;
  }

  Integer ListMeasureHeight(const String& Value, TCanvas* Canvas, Integer Height) override {
    FEditor->ListMeasureHeight(Value, Canvas, Height);
    return Height;
  }

  void ListDrawValue(const String& Value, TCanvas* Canvas, const TRect& Rect, bool Selected) override {
    FEditor->ListDrawValue(Value, Canvas, Rect, Selected);
  }

 private:
  std::unique_ptr<TPropertyEditor> FEditor;
};

// The designer the objects are designed on: that of the first component's
// root (a collection item counts through its collection's owner), else the
// host's active module.
IDesigner* DesignerOf(const std::vector<TObject*>& Objects) {
  for (TObject* O : Objects) {
    if (TComponent* C = FindOwningComponent(dynamic_cast<TPersistent*>(O)))
      if (IDesigner* D = FindRootDesigner(C)) return D;
  }
  TDesignerHost* Host = TDesignerHost::Running();
  return Host ? Host->ActiveModule() : nullptr;
}

class TDesignInspectorHook final : public TObjectInspectorHookVx {
 public:
  bool GetLines(TObjectInspectorVx*, const std::vector<TObject*>& Objects, TInspectorLinesVx& Lines) override {
    if (!TDesignerHost::Running() || Objects.empty()) return false;
    std::unique_ptr<IDesignerSelections> Selection = CreateSelectionList();
    for (TObject* O : Objects) {
      auto* P = dynamic_cast<TPersistent*>(O);
      if (!P) return false;
      Selection->Add(P);
    }
    GetComponentProperties(Selection.get(), tkProperties, DesignerOf(Objects),
                           [&Lines](std::unique_ptr<TPropertyEditor> Editor) {
                             if (Editor) Lines.push_back(MakePropertyEditorLine(std::move(Editor)));
                           });
    return true;
  }
};

}  // namespace

std::unique_ptr<TInspectorLineVx> MakePropertyEditorLine(std::unique_ptr<TPropertyEditor> Editor) {
  return std::make_unique<TPropertyEditorLine>(std::move(Editor));
}

TObjectInspectorHookVx* DesignInspectorHook() {
  static TDesignInspectorHook Hook;
  return &Hook;
}

// ---------------------------------------------------------------------------
// TDesignInspector

TDesignInspector::TDesignInspector(TObjectInspectorVx* AInspector) : FInspector(AInspector) {
  RegisterDesignNotification(this);
}

TDesignInspector::~TDesignInspector() {
  if (TDesignerHost::Running()) UnregisterDesignNotification(this);
}

void TDesignInspector::ItemDeleted(IDesigner*, TPersistent* AItem) {
  // Components tell the inspector themselves; other objects (collection
  // items) leave its selection here.
  std::vector<TObject*> Shown = FInspector->Selection();
  const auto It = std::find(Shown.begin(), Shown.end(), static_cast<TObject*>(AItem));
  if (It == Shown.end()) return;
  Shown.erase(It);
  FInspector->SetSelection(Shown);
}

void TDesignInspector::ItemInserted(IDesigner*, TPersistent*) {}

void TDesignInspector::ItemsModified(IDesigner*) { FInspector->RefreshValues(); }

void TDesignInspector::SelectionChanged(IDesigner* ADesigner, const IDesignerSelections* ASelection) {
  FDesigner = ADesigner;
  std::vector<TObject*> Objects;
  if (ASelection)
    for (Integer I = 0; I < ASelection->Count(); ++I) Objects.push_back(ASelection->Items(I));
  FInspector->SetSelection(Objects);
}

void TDesignInspector::DesignerOpened(IDesigner*, bool) {}

void TDesignInspector::DesignerClosed(IDesigner* ADesigner, bool) {
  if (ADesigner != FDesigner) return;
  FDesigner = nullptr;
  FInspector->SetSelection({});
}

}  // namespace vx
