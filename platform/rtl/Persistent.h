#pragma once
// TPersistent: the base of every object that can be assigned to another of a
// compatible class and that can take part in component streaming.

#include "platform/rtl/Object.h"

namespace vx {

class TFiler;

class TPersistent : public TObject {
  VX_CLASS(TPersistent, TObject)
 public:
  TPersistent() = default;
  ~TPersistent() override = default;

  // Copies the contents of Source into this object. The base asks Source to
  // assign itself to this object (AssignTo); a class that knows how to copy
  // from Source overrides Assign and calls inherited::Assign for the rest.
  // A null Source raises EConvertError naming "nil", as the class library does.
  virtual void Assign(TPersistent* Source);

  // The object that owns this one in the streaming and naming sense, or null.
  virtual TPersistent* GetOwner();
  // The name the object is known by in a designer or the property filer:
  // "OwnerPath.ClassName", or the class name when there is no owner path.
  virtual String GetNamePath();

 protected:
  // The filers call DefineProperties.
  friend class TFiler;
  friend class TReader;
  friend class TWriter;

  // The other half of Assign: copies this object into Dest. The base raises
  // EConvertError "Cannot assign a <this class> to a <Dest class>".
  virtual void AssignTo(TPersistent* Dest);
  // Lets a class stream data that is not a published property.
  virtual void DefineProperties(TFiler* Filer);

  // Raises the assignment error for Source (null names "nil") into this object.
  [[noreturn]] void AssignError(TPersistent* Source);
};

// A class reference to TPersistent or a descendant.
using TPersistentClass = TClass;

}  // namespace vx
