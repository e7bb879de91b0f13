#include "foundation/CompoMansVx.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TypInfo.h"

namespace vx {

VX_IMPLEMENT_CLASS(TCompoManVx)

VX_PUBLISHED(TCompoManVx) {}

TCompoManVx::TCompoManVx(TComponent* AOwner)
    : TComponent(AOwner), FVisibleComponentListPos(std::make_unique<TStringList>()) {}

// Leaving the owner is the inherited destructor's work (and `delete` has
// already told the owner's components); only the list is ours.
TCompoManVx::~TCompoManVx() = default;

void TCompoManVx::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      "VisibleComponentListPos", [this](TReader* R) { ReadCompoPoses(R); }, [this](TWriter* W) { WriteCompoPoses(W); },
      true);
}

void TCompoManVx::ReadCompoPoses(TReader* Reader) {
  FVisibleComponentListPos->Clear();
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) FVisibleComponentListPos->Add(Reader->ReadString());
  Reader->ReadListEnd();
}

void TCompoManVx::WriteCompoPoses(TWriter* Writer) {
  Writer->WriteListBegin();
  for (Integer I = 0; I < FVisibleComponentListPos->Count(); ++I)
    Writer->WriteString(FVisibleComponentListPos->Strings(I));
  Writer->WriteListEnd();
}

namespace {
// Forms that hold a component manager find its class by name while they load.
struct TCompoMansVxUnit {
  TCompoMansVxUnit() { RegisterClass(TCompoManVx::StaticClass()); }
  ~TCompoMansVxUnit() { UnRegisterClass(TCompoManVx::StaticClass()); }
};
const TCompoMansVxUnit CompoMansVxUnit;
}  // namespace

}  // namespace vx
