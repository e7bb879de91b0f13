#pragma once
// Event types shared across the run-time library. Events are method pointers in
// the class library; here they are std::function values held by property.

#include <functional>

namespace vx {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vx
