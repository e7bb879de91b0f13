// vx-designer: the designer host with a designed form. With a display it
// shows a window with the palette, the designed form (a data grid over an
// in-memory table through a data source) and the object inspector until
// it is closed; a click selects a component (a column by its title), the
// inspector edits the selection. Without one (or with VX_BACKEND=headless)
// it prints the module's components and the inspector's rows for the
// selected grid, then walks the steps below with injected input. Under a
// virtual X server,
//   vx-designer --check [--screenshot FILE.png]
// selects the grid and a column with real input (xdotool), types a new
// colour into the inspector and checks it on the column, then clicks the
// "none" icon of the grid's design panel while the grid has no data source
// and the data source's icon once it has one again (the screenshot shows
// the panel with its selection corners).
#include <iostream>

#include "dbgrid/DBGridVx.h"
#include "demos/common/DemoInput.h"
#include "design/DesignInspector.h"
#include "design/GridVxEd.h"
#include "design/VexorReg.h"
#include "grids/ObjectInspectorVx.h"
#include "memtable/MemTableVx.h"
#include "platform/backend/GtkBackend.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/Windows.h"
#include "tools/vx-designer/DesignedForm.h"

using namespace vx;
using namespace vx::demo;
using vx::designer::TDesignedForm;

namespace {

// A palette bitmap of the design library, nullptr when it has none.
std::unique_ptr<TBitmap> PaletteBitmap(TClass ComponentClass) {
  const String Name = TDesignRegistries::PaletteBitmapName(ComponentClass, false);
  if (!FindResource(DesignResourceModule(), TResourceId(Name), RT_BITMAP)) return nullptr;
  auto B = std::make_unique<TBitmap>();
  B->LoadFromResourceName(DesignResourceModule(), Name);
  return B;
}

// The designer's window: the palette on top, the designed form's surface
// and the object inspector beside it.
class TDesignerWindow : public TForm {
 public:
  explicit TDesignerWindow(TDesignedForm* ASession) : TForm(nullptr), FSession(ASession) {
    SetCaption("Vexor Designer - " + ASession->Module()->Root()->Name());
    SetBounds(40, 40, 980, 560);
    BuildPalette();
    FInspector = new TObjectInspectorVx(this);
    FInspector->SetParent(this);
    FInspector->SetAlign(alRight);
    FInspector->SetWidth(360);
    FInspector->SetLabelColWidth(150);
    FSurface = new TPanel(this);
    FSurface->SetParent(this);
    FSurface->SetAlign(alClient);
    FSurface->SetCaption("");
    FSurface->SetColor(clBtnFace);
    FDesignInspector = std::make_unique<TDesignInspector>(FInspector);
    PlaceComponents();
  }
  // The designed controls belong to the module: they go back onto its root
  // before the surface, which would free them, goes.
  ~TDesignerWindow() override {
    FDesignInspector.reset();
    FInspector->SetSelection({});
    auto* Root = static_cast<TWinControl*>(Module()->Root());
    for (TComponent* C : Module()->Root()->Components())
      if (auto* Control = dynamic_cast<TControl*>(C)) Control->SetParent(Root);
  }

  TObjectInspectorVx* Inspector() const { return FInspector; }
  TDesignModule* Module() const { return FSession->Module(); }
  TDBGridVx* Grid() const { return FSession->Grid(); }
  TDataSource* Source() const { return FSession->Source(); }
  // The one selected object, nullptr for none or several.
  TPersistent* Selected() const {
    const auto& S = Module()->Selection();
    return S.size() == 1 ? S.front() : nullptr;
  }

 private:
  void BuildPalette() {
    auto* Pages = new TPageControl(this);
    Pages->SetParent(this);
    Pages->SetAlign(alTop);
    Pages->SetHeight(64);
    const TDesignRegistries& R = FSession->Host()->Registries();
    for (const String& Page : R.Pages()) {
      auto* Sheet = new TTabSheet(this);
      Sheet->SetPageControl(Pages);
      Sheet->SetCaption(Page);
      Integer X = 4;
      for (TClass C : R.PageClasses(Page)) {
        auto* B = new TSpeedButton(this);
        B->SetParent(Sheet);
        B->SetBounds(X, 4, 30, 30);
        B->SetFlat(true);
        B->SetHint(C->ClassName());
        B->SetShowHint(true);
        if (auto Bmp = PaletteBitmap(C)) B->SetGlyph(Bmp.get());
        X += 32;
      }
      if (!Pages->ActivePage()) Pages->SetActivePage(Sheet);
    }
  }

  // The designed controls go onto the surface, the other components show as
  // their palette pictures at their design positions.
  void PlaceComponents() {
    for (TComponent* C : Module()->Root()->Components()) {
      if (auto* Control = dynamic_cast<TControl*>(C)) {
        Control->SetParent(FSurface);
        continue;
      }
      const TPoint P = Module()->ComponentPosition(C);
      auto* Icon = new TSpeedButton(this);
      Icon->SetParent(FSurface);
      Icon->SetBounds(P.X, P.Y, 30, 30);
      Icon->SetHint(C->Name());
      Icon->SetShowHint(true);
      if (auto Bmp = PaletteBitmap(C->ClassType()))
        Icon->SetGlyph(Bmp.get());
      else
        Icon->SetCaption(C->ClassName().substr(1, 2));
      Icon->SetOnClick([this, C](TObject*) { Module()->SelectComponent(C); });
    }
    Grid()->SetOnMouseDown([this](TObject*, TMouseButton, TShiftState, Integer X, Integer Y) { SelectInGrid(X, Y); });
  }

  // A click on a column's title selects the column, anywhere else the grid.
  void SelectInGrid(Integer X, Integer Y) {
    const TGridCoord Cell = Grid()->MouseCoord(X, Y);
    const Integer Column = Grid()->RawToDataColumn(Cell.X);
    if (Cell.Y >= 0 && Cell.Y < Grid()->FixedRowCount() && Column >= 0 && Column < Grid()->Columns()->Count())
      Module()->SelectComponent(Grid()->Columns()->Items(Column));
    else
      Module()->SelectComponent(Grid());
  }

  TDesignedForm* FSession;
  TObjectInspectorVx* FInspector = nullptr;
  TPanel* FSurface = nullptr;
  std::unique_ptr<TDesignInspector> FDesignInspector;
};

// The row of the inspector's line of this name, -1 when none is shown.
Integer InspectorRow(TObjectInspectorVx* I, const String& Name) {
  for (Integer R = 0; R < I->RowCount(); ++R)
    if (TPropTreeNodeVx* N = I->GetTreeNodeAt(R))
      if (N->PropName() == Name) return R;
  return -1;
}

TPoint CellCentre(TCustomGridVx* Grid, Integer Col, Integer Row) {
  const TRect R = Grid->CellRect(Col, Row, false, true);
  return Grid->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
}

void PrintSession(TDesignerWindow* W) {
  std::cout << "Components of " << W->Module()->Root()->Name() << ":\n";
  for (TComponent* C : W->Module()->Root()->Components())
    std::cout << "  " << C->Name() << ": " << C->ClassName() << "\n";
  W->Module()->SelectComponent(W->Grid());
  ProcessPendingMessages();
  TObjectInspectorVx* I = W->Inspector();
  std::cout << "Object inspector, " << W->Grid()->Name() << " selected:\n";
  for (Integer R = 0; R < I->RowCount(); ++R)
    if (TPropTreeNodeVx* N = I->GetTreeNodeAt(R)) std::cout << "  " << N->PropName() << " = " << I->GetEditText(1, R) << "\n";
}

// The walk with input: selects the grid, then its CITY column by the title,
// types a colour for the column into the inspector.
std::vector<TDemoStepResult> WalkDesigner(TDesignerWindow* W, TDemoInput& Input, const String& ShotFile) {
  TDemoStepLog Log;
  W->Show();
  Input.Settle({}, 500);
  TDBGridVx* Grid = W->Grid();
  auto* City = static_cast<TColumnVx*>(Grid->Columns()->Items(1));
  TObjectInspectorVx* I = W->Inspector();
  Log.Step("select the grid", [&] {
    Input.Click(CellCentre(Grid, Grid->FixedColCount(), Grid->FixedRowCount() + 1));
    return Log.Saw(Input.Settle([&] { return W->Selected() == Grid; }), "a click on a cell selects the grid");
  });
  Log.Step("select a column", [&] {
    Input.Click(CellCentre(Grid, Grid->FixedColCount() + 1, 0));
    return Log.Saw(Input.Settle([&] { return W->Selected() == City; }), "a click on the CITY title selects the column") &&
           Log.Saw(Input.Settle([&] { return InspectorRow(I, "Color") >= 0; }), "the inspector shows its Color");
  });
  Log.Step("type a colour", [&] {
    Input.Click(CellCentre(I, 1, InspectorRow(I, "Color")));
    Input.Settle({}, 300);
    Input.Key(VK_END);
    for (Integer K = 0; K < 16; ++K) Input.Key(VK_BACK);
    Input.Type("clYellow");
    Input.Key(VK_RETURN);
    const bool Set = Input.Settle([&] { return City->Color() == clYellow; });
    return Log.Saw(Set, "the column's colour is " + ColorToString(City->Color())) &&
           Log.Saw(W->Module()->ModifiedCount() > 0, "the designer is told");
  });
  // The design panel's icons, in the grid's bottom right corner.
  auto PanelIcon = [&](Integer Slot) {
    TControl* Panel = Grid->FindChildControl("DesignTimePanel");
    return Panel ? Panel->ClientToScreen(TPoint{16 + 32 * Slot, 16}) : TPoint{-1, -1};
  };
  Log.Step("click the none icon", [&] {
    Grid->SetDataSource(nullptr);
    Input.Settle({}, 300);
    Input.Click(PanelIcon(0));
    return Log.Saw(Input.Settle([&] { return dynamic_cast<TNotAssignedPropertyVx*>(W->Selected()) != nullptr; }),
                   "the grid without a data source shows \"none\", and a click selects its placeholder");
  });
  Log.Step("select the data source in the panel", [&] {
    Grid->SetDataSource(W->Source());
    Input.Settle({}, 300);
    Input.Click(PanelIcon(0));
    return Log.Saw(Input.Settle([&] { return W->Selected() == W->Source(); }),
                   "a click on the data source's icon selects it");
  });
  if (!ShotFile.empty())
    Log.Step("screenshot", [&] {
      Input.Settle({}, 300);
      return Log.Saw(SaveScreenPicture(W, ShotFile), "written to " + ShotFile);
    });
  return Log.Results();
}

// The session of the program's run and its window, made once the
// application is up; the window goes first.
std::unique_ptr<TDesignedForm> GSession;
std::unique_ptr<TDesignerWindow> GWindow;

TDesignerWindow* NewSessionWindow() {
  GSession = std::make_unique<TDesignedForm>();
  // Nothing here answers dialogs: one that shows says so and is cancelled.
  GSession->Host()->SetOnUnanswered([](const String& Message) { std::cerr << "vx-designer: " << Message << "\n"; });
  GWindow = std::make_unique<TDesignerWindow>(GSession.get());
  return GWindow.get();
}

void EndSession() {
  GWindow.reset();
  GSession.reset();
}

int RunSteps(bool RealInput, const String& ShotFile) {
  TDesignerWindow* Window = NewSessionWindow();
  if (!RealInput) PrintSession(Window);
  std::unique_ptr<TDemoInput> Input = RealInput ? NewXdotoolDemoInput() : NewHeadlessDemoInput();
  std::cout << "The designer, " << (RealInput ? "real" : "injected") << " input:\n";
  const bool All = PrintDemoSteps(std::cout, WalkDesigner(Window, *Input, ShotFile));
  EndSession();
  return All ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int Result = RunDemoProgram(argc, argv, "vx-designer", RunSteps, NewSessionWindow);
  EndSession();
  return Result;
}
