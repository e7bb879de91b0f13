// The popup editors, shown non-modally with sample content.

#include "tools/vx-screenshot/EditorScenes.h"

#include <cstring>
#include <memory>

#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/MemoEditFormsVx.h"
#include "toolctrls/PictureEditFormsVx.h"
#include "toolctrls/RichEditFormsVx.h"

namespace vx {

namespace {

HWND ShowForm(TCustomForm* Form) {
  Form->SetLeft(40);
  Form->SetTop(40);
  // The qualified call runs the base class's Show itself, even where the form's class overrides
  // it.
  Form->TCustomForm::Show();
  // Handles the messages that showing has queued before the caller gets the window handle.
  Application()->ProcessMessages();
  return Form->Handle();
}

HWND MemoScene() {
  auto* Form = static_cast<TMemoEditWinVx*>(TMemoEditWinVx::GetGlobalRef());
  TDynVarsVx Bag(nullptr);
  Bag.CreateDynVar("Notes", String("Deliveries on Mondays only.\r\nCall ahead: the gate is locked after 5 pm.\r\n"
                                   "Invoices go to the head office."));
  Form->CustomDropDownFormVxInitForm(Form, &Bag);
  return ShowForm(Form);
}

// A small drawing: sky, sun and hills.
std::unique_ptr<TBitmap> Landscape() {
  auto B = std::make_unique<TBitmap>();
  B->SetSize(220, 160);
  TCanvas* C = B->Canvas();
  // Colours are in blue-green-red order: 0xEBCE87 is red 87, green CE, blue EB, a light blue.
  C->Brush()->SetColor(TColor(0xEBCE87));
  C->FillRect(TRect(0, 0, 220, 160));
  C->Brush()->SetColor(TColor(0x00D7FF));
  C->Pen()->SetColor(TColor(0x00A5FF));
  C->Ellipse(150, 20, 190, 60);
  C->Brush()->SetColor(TColor(0x3C9E3C));
  C->Pen()->SetColor(TColor(0x2E7D2E));
  // Both hills are ellipses reaching below the 160-pixel bitmap, so just their upper parts show:
  // this one peaks at x 40, y 100, the next at x 190, y 110.
  C->Ellipse(-60, 100, 140, 260);
  C->Ellipse(80, 110, 300, 270);
  return B;
}

HWND PictureScene() {
  // The shared dialog, made as the dialog routine makes it.
  auto* Dialog = static_cast<TPictureEditorDialog*>(
      TPictureEditorDialog::StaticClass()->Create(Application()));
  Dialog->AfterConstruction();
  auto Picture = Landscape();
  Dialog->Image()->Picture()->SetGraphic(Picture.get());
  Dialog->Save()->SetEnabled(true);
  return ShowForm(Dialog);
}

HWND RichScene() {
  auto* Form = static_cast<TRichEditWinVx*>(TRichEditWinVx::GetGlobalRef());
  TDynVarsVx Bag(nullptr);
  // RTF sizes are in half points: fs28 is 14 pt, fs20 is 10 pt. A space that ends a control word
  // is not shown, so i0 needs a second one to part the words.
  Bag.CreateDynVar("Letter", String("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs28\\b Delivery notes\\b0\\par"
                                    "\\fs20 Deliveries on \\i Mondays\\i0  only.\\par"
                                    "\\ul Call ahead\\ulnone : the gate is locked after 5 pm.\\par}"));
  Form->CustomDropDownFormVxInitForm(Form, &Bag);
  return ShowForm(Form);
}

}  // namespace

// Names match exactly, case included; an unknown one gives nullptr and shows nothing. Name must
// not be null, as strcmp reads it.
HWND BuildEditorScene(const char* Name) {
  if (!std::strcmp(Name, "memo")) return MemoScene();
  if (!std::strcmp(Name, "picture")) return PictureScene();
  if (!std::strcmp(Name, "rich")) return RichScene();
  return nullptr;
}

}  // namespace vx
