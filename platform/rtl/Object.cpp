/*
 * Implements run-time class descriptions as a chain of metaclass objects linked by parent
 * pointers. Ancestry tests walk that chain and compare addresses, which relies on each class
 * having a single description.
 */
#include "platform/rtl/Object.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/RtlConsts.h"

namespace vx {

TClass TObject::StaticClass() {
  // The null parent ends the walk in InheritsFrom.
  static const TMetaClass Meta("TObject", nullptr, detail::FactoryFor<TObject>());
  return &Meta;
}

bool TMetaClass::InheritsFrom(TClass AClass) const {
  for (TClass c = this; c; c = c->FParent)
    if (c == AClass) return true;
  return false;
}

bool TMetaClass::ClassNameIs(const String& AName) const {
  // Equal lengths let the loop index both names by one counter.
  if (AName.size() != FName.size()) return false;
  for (std::size_t i = 0; i < FName.size(); ++i) {
    unsigned char a = static_cast<unsigned char>(FName[i]);
    unsigned char b = static_cast<unsigned char>(AName[i]);
    if (a >= 'A' && a <= 'Z') a = static_cast<unsigned char>(a + 32);
    if (b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b + 32);
    if (a != b) return false;
  }
  return true;
}

TObject* TMetaClass::Create(TObject* Arg) const {
  if (!FFactory) throw EAbstractError(SAbstractError);
  return FFactory(Arg);
}

void RaiseInvalidCast() { throw EInvalidCast(SInvalidCast); }

}  // namespace vx
