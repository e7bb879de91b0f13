#pragma once
// The pictures of a demo form's tool bar, kept beside its stored form in
// the demo's resource module.

namespace vx {
class TCustomImageList;
class TResourceModule;
}  // namespace vx

namespace vx::demo {

// Adds the pictures of the PNG strip Name (resource type "VXIMAGES" of
// Module: pictures as wide as List is high, side by side) to List. A
// missing strip raises EResNotFound; one of another height raises
// EComponentError and adds nothing.
void LoadStoredImageStrip(TCustomImageList* List, TResourceModule* Module, const char* Name);

}  // namespace vx::demo
