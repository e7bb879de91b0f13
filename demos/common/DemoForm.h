#pragma once
// The stored form of a demo program. Every demo names its main form class
// TForm1, so each keeps its stored form in a resource module of its own
// (see vexor_add_demo in demos/CMakeLists.txt) instead of the library's,
// where the stored forms of two demos linked into one program would meet
// under one name.

namespace vx {
class TComponent;
class TResourceModule;
}  // namespace vx

namespace vx::demo {

// Reads into Form its stored form: the component stream, in text or binary
// form, that Module holds as the RT_RCDATA resource named after Form's
// class. A form made with TForm(AOwner, 0) calls it from AfterConstruction
// before its own, so that OnCreate runs on the read form. Raises
// EResNotFound when Module has no such resource and the reader's error for
// a damaged stream.
void ReadStoredForm(TComponent* Form, TResourceModule* Module);

}  // namespace vx::demo
