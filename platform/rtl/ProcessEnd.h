#pragma once
// Whether the process is ending: the units' shut-downs are running from
// static destructors. Components an application leaves alive at exit are
// still there then; a shut-down calls into none of them and leaves what they
// hang on (styles, centers, shared pictures) to go with the process. A unit's
// shut-down object calls SetProcessEnding before it shuts the unit down.

namespace vx {

bool ProcessEnding();
void SetProcessEnding();

}  // namespace vx
