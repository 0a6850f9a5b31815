// NodeState: the look of a rope anchor, also the index of its head image. Available: free;
// Unavailable: a rope end is hooked there; InUse and CanAttach: an occupied or a free anchor
// under the finger while a rope end is dragged.
#pragma once
#include "platform/core/FieldCodec.h"

enum class NodeState { Available = 0, Unavailable = 1, InUse = 2, CanAttach = 3 };

TK_ENUM(NodeState, "Available", "Unavailable", "InUse", "CanAttach")
