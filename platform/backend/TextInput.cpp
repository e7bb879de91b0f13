/*
 * Remembers the last text input setting under a lock and forwards it when GTK is the backend.
 */
#include "platform/backend/TextInput.h"

#include <mutex>

#include "platform/backend/Backend.h"
#include "platform/backend/GtkBackend.h"

namespace vx {

namespace {

struct TTextInputState {
  std::mutex Lock;
  TBackendTextInput Last;
};

TTextInputState& TextInputState() {
  // Never deleted, so it stays usable while static objects are destroyed.
  static auto* S = new TTextInputState;
  return *S;
}

}  // namespace

void SetBackendTextInput(const TBackendTextInput& Input) {
  {
    std::lock_guard G(TextInputState().Lock);
    TextInputState().Last = Input;
  }
  // Runs after the lock is released.
  if (dynamic_cast<TGtkBackend*>(&Backend())) GtkSetTextInput(Input);
}

TBackendTextInput BackendTextInput() {
  std::lock_guard G(TextInputState().Lock);
  return TextInputState().Last;
}

}  // namespace vx
