#pragma once
// What the window with the keyboard focus takes as text, for the input
// method: whether it composes at all, and what the text is (an input method
// or an on-screen keyboard may offer digits only, or keep a password out of
// its history). The window manager tells it whenever the focus moves or the
// focus window's settings change; the backend in use passes it on (GTK to
// its input context) and the last one told is kept for tests.

namespace vx {

enum TBackendTextPurpose { btpFreeForm, btpDigits, btpNumber, btpPassword };

struct TBackendTextInput {
  bool Enabled = true;  // false: keys reach the window without composition
  TBackendTextPurpose Purpose = btpFreeForm;
  bool operator==(const TBackendTextInput&) const = default;
};

void SetBackendTextInput(const TBackendTextInput& Input);
TBackendTextInput BackendTextInput();

// The GTK backend's part (nothing without GTK or off its thread).
void GtkSetTextInput(const TBackendTextInput& Input);

}  // namespace vx
