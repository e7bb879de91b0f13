#pragma once
// VX_GRID_EVENT: how the data grids declare their events. An event is a
// handler held in the private field F<Name>, read through <Name>() and
// assigned through Set<Name>(), the pair the published interface registers.

#include <utility>

// Declares event Name of handler type Type; the class goes on public.
#define VX_GRID_EVENT(Type, Name)              \
 private:                                      \
  Type F##Name;                                \
                                               \
 public:                                       \
  const Type& Name() const { return F##Name; } \
  void Set##Name(Type Value) { F##Name = std::move(Value); }
