// ReadOnlyAttribute: the marker of published run-time state. Passed as the
// access of a published field it shows that field read-only in state dumps and
// inspectors; it changes nothing in the running game.
#pragma once

#include "engine/state_writer.h"

struct ReadOnlyAttribute {
  constexpr operator engine::FieldAccess() const { return engine::FieldAccess::ReadOnly; }
};
