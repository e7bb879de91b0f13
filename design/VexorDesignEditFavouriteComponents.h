#pragma once
// Favourite component lists: for a base class such as TDataSet, the
// component classes the "create" sub-menus of the design editors offer
// first. They live in the designer's registry branch under
// "FavoriteComponentList", one key per base class, and are read anew each
// time a menu is prepared.

#include "platform/rtl/Object.h"
#include "platform/rtl/StringList.h"

namespace vx {

// The favourites of BaseClass. False, and List untouched, without an
// active form designer or when none are stored. Without separators: the
// stored names that are still creatable, in stored order; with separators:
// the creatable classes in palette order that are favourites, grouped by
// package with "-" lines between the groups.
bool GetFavouriteComponentList(TClass BaseClass, TStrings* List, bool WithSeparators);
// Replaces the stored favourites of BaseClass by the lines of List.
bool SetFavouriteComponentList(TClass BaseClass, TStrings* List);
// The "Select favorite components" dialog: on "Ok" Favourites becomes the
// marked lines of AllClasses (text and object) and the answer is true.
bool SelectFavouriteComponentList(TStrings* Favourites, TStrings* AllClasses);

}  // namespace vx
