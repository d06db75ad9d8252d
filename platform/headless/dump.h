// The `dump` of a headless run: a scene graph as the JSON tree the trace carries.
#pragma once

#include "platform/core/trace.h"

namespace platform {
class Node;
}

namespace platform::headless {

// Every field of the trace's node table, for `node` and its subtree; children in drawing order.
TraceFields dump_tree(const Node& node);

}  // namespace platform::headless
