#include "demos/common/DemoForm.h"

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Resources.h"
#include "platform/rtl/RtlConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/Streams.h"

namespace vx::demo {

void ReadStoredForm(TComponent* Form, TResourceModule* Module) {
  const String Name = Form->ClassName();
  if (!Module || !FindResource(Module, Name, RT_RCDATA)) throw EResNotFound(SResNotFound, {Name});
  TResourceStream Res(Module, Name, RT_RCDATA);
  BeginGlobalLoading();
  TScopeGuard End([] { EndGlobalLoading(); });
  const TStreamOriginalFormat Format = TestStreamFormat(&Res);
  if (Format == sofText || Format == sofUTF8Text) {
    TMemoryStream Binary;
    ObjectTextToBinary(&Res, &Binary);
    Binary.SetPosition(0);
    ReadComponent(Binary, Form);
  } else {
    ReadComponent(Res, Form);
  }
  NotifyGlobalLoading();
}

}  // namespace vx::demo
