#pragma once
// TObject and class references: every class of the library that takes part in
// class-by-name lookup, streaming or "is"/"as" tests derives from TObject and
// describes itself with VX_CLASS in its declaration and VX_IMPLEMENT_CLASS in
// its source.

#include <type_traits>

#include "platform/rtl/Types.h"

namespace vx {

class TObject;
class TMetaClass;

// A class reference ("class of TObject").
using TClass = const TMetaClass*;

// Describes one class: its name, its parent and how to make an instance of it
// (virtual construction). One exists per class, made on first use.
class TMetaClass {
 public:
  // Makes an instance; Arg is the owner for components, the collection for
  // collection items and ignored for other classes.
  using TFactory = TObject* (*)(TObject* Arg);

  TMetaClass(const char* AName, TClass AParent, TFactory AFactory)
      : FName(AName), FParent(AParent), FFactory(AFactory) {}
  TMetaClass(const TMetaClass&) = delete;
  TMetaClass& operator=(const TMetaClass&) = delete;

  const String& ClassName() const { return FName; }
  TClass ClassParent() const { return FParent; }
  bool InheritsFrom(TClass AClass) const;
  // Compares the name without regard to ASCII case, as the class library does.
  bool ClassNameIs(const String& AName) const;
  // False for abstract classes and for classes without a suitable constructor.
  bool CanCreate() const { return FFactory != nullptr; }
  // Virtual construction. Raises EAbstractError when the class cannot be made.
  TObject* Create(TObject* Arg = nullptr) const;

 private:
  String FName;
  TClass FParent;
  TFactory FFactory;
};

// Declares the class-reference members of a class. Put it first in the class
// body; it leaves the access at private.
#define VX_CLASS(ThisClass, ParentClass)                          \
 public:                                                          \
  using inherited = ParentClass;                                  \
  static ::vx::TClass StaticClass();                              \
  ::vx::TClass ClassType() const override { return StaticClass(); } \
                                                                  \
 private:

// Defines them; put it in the class's source, in the class's namespace.
#define VX_IMPLEMENT_CLASS(ThisClass) VX_IMPLEMENT_CLASS_NAMED(ThisClass, #ThisClass)
#define VX_IMPLEMENT_CLASS_NAMED(ThisClass, Name)                                      \
  ::vx::TClass ThisClass::StaticClass() {                                              \
    static const ::vx::TMetaClass Meta(Name, ThisClass::inherited::StaticClass(),      \
                                       ::vx::detail::FactoryFor<ThisClass>());          \
    return &Meta;                                                                      \
  }

// The root of the class hierarchy.
class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;

  static TClass StaticClass();
  virtual TClass ClassType() const { return StaticClass(); }

  const String& ClassName() const { return ClassType()->ClassName(); }
  TClass ClassParent() const { return ClassType()->ClassParent(); }
  bool InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }
  bool ClassNameIs(const String& AName) const { return ClassType()->ClassNameIs(AName); }

 protected:
  // Objects are referred to, not copied; classes that are values (exceptions)
  // open these up.
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
};

[[noreturn]] void RaiseInvalidCast();

// "Obj is T".
template <typename T>
bool Is(const TObject* Obj) {
  return dynamic_cast<const T*>(Obj) != nullptr;
}

// "Obj as T": nil stays nil, an object of another class raises EInvalidCast.
template <typename T>
T* As(TObject* Obj) {
  if (!Obj) return nullptr;
  T* r = dynamic_cast<T*>(Obj);
  if (!r) RaiseInvalidCast();
  return r;
}
template <typename T>
const T* As(const TObject* Obj) {
  return As<T>(const_cast<TObject*>(Obj));
}

// Frees the object and clears the reference first, so that code reached from
// the destructor sees it gone.
template <typename T>
void FreeAndNil(T*& Obj) {
  T* tmp = Obj;
  Obj = nullptr;
  delete tmp;
}

namespace detail {
// A class whose instances need a constructor argument names the argument's
// class as TCreateArg (TComponent names TComponent, TCollectionItem names
// TCollection); the argument is passed when it is of that class. A class that
// is abstract or has no public constructor of either form gets no factory.
template <typename T>
constexpr TMetaClass::TFactory FactoryFor() {
  if constexpr (std::is_abstract_v<T>) {
    return nullptr;
  } else if constexpr (requires { typename T::TCreateArg; }) {
    using A = typename T::TCreateArg;
    if constexpr (std::is_constructible_v<T, A*>)
      return [](TObject* Arg) -> TObject* { return new T(dynamic_cast<A*>(Arg)); };
    else if constexpr (std::is_default_constructible_v<T>)
      return [](TObject*) -> TObject* { return new T(); };
    else
      return nullptr;
  } else if constexpr (std::is_default_constructible_v<T>) {
    return [](TObject*) -> TObject* { return new T(); };
  } else {
    return nullptr;
  }
}
}  // namespace detail

}  // namespace vx
