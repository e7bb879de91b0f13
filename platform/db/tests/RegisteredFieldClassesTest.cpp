// The field classes offered to design tools: registered once each in
// order, refused whole when one of them is no field class, taken out again.

#include <gtest/gtest.h>

#include "platform/db/DBTypes.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Component.h"

namespace vx {
namespace {

// The registry is shared by the whole process, so TearDown takes out every class that a test here
// may have added.
class RegisteredFieldClasses : public ::testing::Test {
 protected:
  void TearDown() override {
    UnRegisterFields({TStringField::StaticClass(), TIntegerField::StaticClass(), TFloatField::StaticClass()});
  }
  static std::vector<TFieldClass> Listed() { return vx::RegisteredFieldClasses(); }
};

TEST_F(RegisteredFieldClasses, RegisteredOnceInOrderRefusedWholeAndTakenOut) {
  // Compared against a snapshot, so classes that were registered earlier do not matter.
  const std::vector<TFieldClass> Before = Listed();
  RegisterFields({TStringField::StaticClass(), TIntegerField::StaticClass(), TStringField::StaticClass()});
  std::vector<TFieldClass> Expected = Before;
  // The repeated TStringField adds no second entry; the first occurrence fixes its place.
  Expected.push_back(TStringField::StaticClass());
  Expected.push_back(TIntegerField::StaticClass());
  EXPECT_EQ(Listed(), Expected);

  const struct {
    std::vector<TFieldClass> Classes;
    const char* Message;
  } Bad[] = {{{TFloatField::StaticClass(), nullptr}, "RegisterFields: FieldClass is nil"},
             {{TFloatField::StaticClass(), TComponent::StaticClass()}, "RegisterFields: TComponent is not a field class"}};
  // Each bad list starts with the valid TFloatField, so registering class by class up to the bad
  // entry would leave it behind and show in Listed().
  for (const auto& B : Bad) {
    try {
      RegisterFields(B.Classes);
      ADD_FAILURE() << B.Message;
    } catch (const EDatabaseError& E) {
      EXPECT_EQ(E.Message(), B.Message);
    }
    EXPECT_EQ(Listed(), Expected) << "nothing of a refused call is registered";
  }

  // TFloatField is not registered at this point; naming it must not disturb the others.
  UnRegisterFields({TStringField::StaticClass(), TFloatField::StaticClass()});
  Expected.erase(Expected.end() - 2);
  EXPECT_EQ(Listed(), Expected);
}

}  // namespace
}  // namespace vx
