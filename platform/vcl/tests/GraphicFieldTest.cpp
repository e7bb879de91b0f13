// Pictures stored in blob fields: a graphic or a picture assigned to a blob
// field leaves the graphic's stream in the field, and reading it back gives
// the same image.

#include <gtest/gtest.h>

#include <memory>

#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Graphics.h"

namespace vx {
namespace {

class GraphicField : public ::testing::Test {
 protected:
  void SetUp() override {
    DS = std::make_unique<TRefDataSet>(nullptr);
    DS->FieldDefs()->Add("Pic", ftGraphic, 0);
    DS->Open();
    DS->Append();
    Bitmap.SetSize(5, 3);
    Bitmap.Canvas()->Brush()->SetColor(clRed);
    Bitmap.Canvas()->FillRect(TRect(0, 0, 5, 3));
    Bitmap.Canvas()->SetPixels(4, 2, clBlue);
  }
  TBlobField* Field() { return static_cast<TBlobField*>(DS->FieldByName("Pic")); }
  // The field's bytes read back as a bitmap.
  void ExpectFieldHoldsTheBitmap() {
    TMemoryStream M;
    Field()->SaveToStream(&M);
    M.SetPosition(0);
    TBitmap Back;
    Back.LoadFromStream(&M);
    EXPECT_EQ(Back.Width(), 5);
    EXPECT_EQ(Back.Height(), 3);
    EXPECT_EQ(Back.Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(Back.Canvas()->Pixels(4, 2), clBlue);
  }
  std::unique_ptr<TRefDataSet> DS;
  TBitmap Bitmap;
};

TEST_F(GraphicField, AGraphicAssignedToABlobFieldLeavesItsStream) {
  Field()->Assign(&Bitmap);
  EXPECT_FALSE(Field()->IsNull());
  ExpectFieldHoldsTheBitmap();
}

TEST_F(GraphicField, APictureAssignedToABlobFieldHandsOverItsGraphic) {
  TPicture P;
  P.SetGraphic(&Bitmap);
  Field()->Assign(&P);
  ExpectFieldHoldsTheBitmap();
}

TEST_F(GraphicField, AnEmptyPictureCannotBeAssigned) {
  TPicture P;
  EXPECT_THROW(Field()->Assign(&P), EConvertError);
  EXPECT_TRUE(Field()->IsNull());
}

}  // namespace
}  // namespace vx
