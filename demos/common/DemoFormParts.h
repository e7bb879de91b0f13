#pragma once
// What a demo's form takes from its stored form after reading it: its
// components by name and the pictures of its tool bar.

#include <initializer_list>

#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"

namespace vx {
class TCustomImageList;
class TResourceModule;
}  // namespace vx

namespace vx::demo {

// The component Name of Form, of class T; a stored form without it raises
// EComponentError naming the form's class, the class and the name.
template <class T>
T* StoredFormComponent(TComponent* Form, const char* Name) {
  T* C = dynamic_cast<T*>(Form->FindComponent(Name));
  if (!C)
    throw EComponentError(Form->ClassName() + ": the stored form has no " + T::StaticClass()->ClassName() + " \"" +
                          Name + "\"");
  return C;
}

// Registers the classes of a stored form's components that no unit has
// registered yet, so that the reader finds them by name.
void RegisterStoredFormClasses(std::initializer_list<TClass> Classes);

// Adds the pictures of the PNG strip Name (resource type "VXIMAGES" of
// Module: pictures as wide as List is high, side by side) to List. A
// missing strip raises EResNotFound; one of another height raises
// EComponentError and adds nothing.
void LoadStoredImageStrip(TCustomImageList* List, TResourceModule* Module, const char* Name);

}  // namespace vx::demo
