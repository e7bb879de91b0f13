#pragma once
// What the tests of the planner, children, pivot, vertical grid and wizard
// editors share: named parts of a window, clicks on list rows and menu
// verbs, the open windows of a class, and lines of a string list.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DesignTestSupport.h"
#include "design/ComponentChildrenDesignEditorsVx.h"
#include "design/DesignerHost.h"
#include "planner/PlannerViewsVx.h"
#include "planner/PlannersVx.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Headless.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"

namespace vx::design_editors_test {

template <class T>
T* Part(TComponent* Form, const String& Name) {
  auto* P = dynamic_cast<T*>(Form->FindComponent(Name));
  EXPECT_NE(P, nullptr) << Name;
  return P;
}

inline std::vector<String> Lines(const TStrings* S) {
  std::vector<String> R;
  for (Integer I = 0; I < S->Count(); ++I) R.push_back(S->Strings(I));
  return R;
}

// A click on line Index of a list box, as the mouse gives it.
inline void ClickRow(TCustomListBox* List, Integer Index) {
  const TRect R = List->ItemRect(Index);
  const LPARAM At = MAKELPARAM(static_cast<WORD>(R.Left + 4), static_cast<WORD>(R.Top + 2));
  SendMessage(List->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, At);
  SendMessage(List->Handle(), WM_LBUTTONUP, 0, At);
}

// The captions of the designer's context menu for Component.
inline std::vector<String> Verbs(TDesignModule* Module, TComponent* Component) {
  Module->SelectComponent(Component);
  auto Menu = Module->GetSelectionContextMenu(TPoint(0, 0));
  std::vector<String> R;
  for (Integer I = 0; I < Menu->Items()->Count(); ++I) R.push_back(Menu->Items()->Items(I)->Caption());
  return R;
}

// Clicks the verb of that caption in the context menu of Component.
inline void ClickVerb(TDesignModule* Module, TComponent* Component, const String& Caption) {
  Module->SelectComponent(Component);
  auto Menu = Module->GetSelectionContextMenu(TPoint(0, 0));
  for (Integer I = 0; I < Menu->Items()->Count(); ++I)
    if (Menu->Items()->Items(I)->Caption() == Caption) {
      Menu->Items()->Items(I)->Click();
      return;
    }
  ADD_FAILURE() << "no verb " << Caption;
}

// The editor the host makes for property Name of Object.
inline std::unique_ptr<TPropertyEditor> EditorOf(IDesigner* Designer, TPersistent* Object, const String& Name) {
  auto List = CreateSelectionList();
  List->Add(Object);
  std::unique_ptr<TPropertyEditor> Found;
  GetComponentProperties(List.get(), tkProperties, Designer, [&](std::unique_ptr<TPropertyEditor> E) {
    if (E && E->GetName() == Name) Found = std::move(E);
  });
  return Found;
}

// The value list of a property editor, in its order.
inline std::vector<String> Values(TPropertyEditor* E) {
  std::vector<String> R;
  E->GetValues([&](const String& S) { R.push_back(S); });
  return R;
}

// The open windows of class T, oldest first.
template <class T>
std::vector<T*> OpenWindows() {
  std::vector<T*> R;
  for (Integer I = 0; I < Screen()->FormCount(); ++I)
    if (auto* F = dynamic_cast<T*>(Screen()->Forms(I))) R.push_back(F);
  return R;
}

// A form designed with the package loaded and a planner control on it;
// no modal form or message may be left unanswered at the end.
class PlannerDesignHostTest : public DesignHostTest {
 protected:
  void SetUp() override {
    DesignHostTest::SetUp();
    Host->LoadPackage(DesignPackageName);
    Module = Host->NewModule(TForm::StaticClass());
    Planner = static_cast<TPlannerControlVx*>(
        Module->CreateComponent(TPlannerControlVx::StaticClass(), nullptr, 0, 0, 400, 300));
  }
  void TearDown() override {
    EXPECT_EQ(Host->PendingModalAnswers(), 0u);
    EXPECT_EQ(HeadlessDialogResponder()->PendingAnswers(), 0u);
    Host.reset();
    Application()->ProcessMessages();
    DesignHostTest::TearDown();
  }
  TCompChildrenDesignServiceVxClass Service() { return GetDesignServiceByClass(TPlannerControlVx::StaticClass()); }
  // A view made as the children editor makes one.
  TCustomPlannerViewVx* AddView(TClass ViewClass) {
    return static_cast<TCustomPlannerViewVx*>(Service()->CreateChild(Planner, ViewClass));
  }
  // Deletes C as the designer does.
  void Delete(TComponent* C) {
    Module->SelectComponent(C);
    Module->DeleteSelection();
  }

  TDesignModule* Module = nullptr;
  TPlannerControlVx* Planner = nullptr;
};

}  // namespace vx::design_editors_test
