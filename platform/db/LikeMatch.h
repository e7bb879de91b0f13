#pragma once
// SQL's LIKE for the filters of every data set and grid: "%" matches any run
// of characters (none included), "_" exactly one; no escapes. The filter
// expression evaluator, the in-memory table's filters and the data grid's
// column filters all match through here.

#include <string>

#include "platform/rtl/Types.h"

namespace vx {

// Over UTF-8 texts; CaseInsensitive upper-cases both first. With
// OneCharWildcard off "_" is an ordinary character.
bool MatchLikeText(const String& Value, const String& Mask, bool CaseInsensitive, bool OneCharWildcard = true);
// Over decoded characters, their case as given.
bool MatchLikeChars(const std::u32string& Value, const std::u32string& Mask, bool OneCharWildcard = true);

}  // namespace vx
