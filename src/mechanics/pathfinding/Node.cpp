/*
 * Node state for the grid: resetting before a recheck and testing the neighbours.
 */
#include "mechanics/pathfinding/Node.h"

void Node::Reset() {
  valid = true;
  gCost = 0;
  hCost = 0;
  parent = nullptr;
  associatedObject.reset();
}

bool Node::AnyConnectionsBad() const {
  for (const Node* n : connections)
    if (!n || !n->valid) return true;
  return false;
}
