#pragma once
// Intrusive red-black tree. The caller embeds an rbtree_Node in each of its
// records and supplies the ordering; the tree allocates nothing.
//
// The tree record is laid out like the start of a node so that the root's
// parent word can point at the tree itself (marked black). That way erasing a
// node needs no tree argument, and a node finds out it is the root by looking
// at its parent's first word, which is 0 for the tree record.

#include <cstdint>

struct rbtree_Node {
    // Parent address with the colour in the lowest bit: 1 black, 0 red.
    std::uintptr_t parentAndColour;
    // child[0] the smaller side, child[1] the greater side.
    rbtree_Node* child[2];
};

struct rbtree_Tree {
    // Always 0: tells a node whose parent is the tree record that it is the root.
    std::uintptr_t zero;
    rbtree_Node* root;
};

// True when the first node (being inserted) belongs before the second (in the tree).
typedef bool (*rbtree_Before)(const rbtree_Node* inserted, const rbtree_Node* inTree, void* context);

// Links the node in order (after every node that compares equal) and rebalances.
// The node must not be in a tree.
void rbtree_insert(rbtree_Tree* tree, rbtree_Node* node, rbtree_Before before, void* context) noexcept;

// Unlinks the node from whatever tree holds it and rebalances; the node's fields become zero.
void rbtree_erase(rbtree_Node* node) noexcept;

// Neighbour of the node in direction 1 (next) or 0 (previous). A null node gives the
// first (direction 1) or the last (direction 0) node. Null past either end.
rbtree_Node* rbtree_step(const rbtree_Tree* tree, const rbtree_Node* node, int direction) noexcept;

// Name under which the session-information and driver-core code steps through a tree.
inline rbtree_Node* rbtree_findUInt(const rbtree_Tree* tree, const rbtree_Node* node, int direction) noexcept
{
    return rbtree_step(tree, node, direction);
}
