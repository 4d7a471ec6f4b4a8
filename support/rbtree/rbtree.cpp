/*
 * Keeps a red-black tree whose nodes are supplied by the caller; each node packs its parent
 * address and a colour bit into one word, and the root's parent word holds the tree record's
 * address, so upward walks stop there. rbtree_insert descends by the caller's before predicate,
 * links the node as a leaf and rebalances it with rbtree_insertFixup. rbtree_erase unlinks a node,
 * moving its in-order successor into its place when it has two children, and calls
 * rbtree_eraseFixup only when a black position was removed. rbtree_step walks in order in either
 * direction by following parent words, with no stack.
 */
#include "support/rbtree/rbtree.h"

namespace {

// Bit 0 of parentAndColour marks black, so node and tree addresses must be even for the mask in
// parentOf to recover them.
constexpr std::uintptr_t kBlack = 1;

rbtree_Node* parentOf(const rbtree_Node* n) noexcept
{
    return reinterpret_cast<rbtree_Node*>(n->parentAndColour & ~kBlack);
}

// The tree record's first word is 0; a linked node's first word holds an address.
bool isTreeRecord(const rbtree_Node* p) noexcept
{
    return *reinterpret_cast<const std::uintptr_t*>(p) <= kBlack;
}

bool isBlack(const rbtree_Node* n) noexcept
{
    // Null children count as black leaves, so the fixups can test absent nephews and uncles
    // without null checks.
    return n == nullptr || (n->parentAndColour & kBlack) != 0;
}

bool isRed(const rbtree_Node* n) noexcept
{
    return !isBlack(n);
}

void setBlack(rbtree_Node* n) noexcept
{
    n->parentAndColour |= kBlack;
}

void setRed(rbtree_Node* n) noexcept
{
    n->parentAndColour &= ~kBlack;
}

void setParent(rbtree_Node* n, const rbtree_Node* p) noexcept
{
    n->parentAndColour = reinterpret_cast<std::uintptr_t>(p) | (n->parentAndColour & kBlack);
}

void copyColour(rbtree_Node* to, const rbtree_Node* from) noexcept
{
    to->parentAndColour = (to->parentAndColour & ~kBlack) | (from->parentAndColour & kBlack);
}

// Points the slot of p that held oldChild at newChild; p may be the tree record.
void replaceChild(rbtree_Node* p, const rbtree_Node* oldChild, rbtree_Node* newChild) noexcept
{
    if (isTreeRecord(p))
        reinterpret_cast<rbtree_Tree*>(p)->root = newChild;
    else
        p->child[p->child[1] == oldChild ? 1 : 0] = newChild;
}

// Lifts x's child on side 1 - d into x's place; x goes down on side d.
void rotate(rbtree_Node* x, int d) noexcept
{
    // With d = 0 this is a left rotation: y = x's right child, y's left subtree becomes x's right
    // subtree, and y takes x's slot under p.
    rbtree_Node* y = x->child[1 - d];
    rbtree_Node* p = parentOf(x);
    x->child[1 - d] = y->child[d];
    if (y->child[d])
        setParent(y->child[d], x);
    replaceChild(p, x, y);
    setParent(y, p);
    y->child[d] = x;
    setParent(x, y);
}

void transplant(rbtree_Node* u, rbtree_Node* v) noexcept
{
    rbtree_Node* p = parentOf(u);
    replaceChild(p, u, v);
    if (v)
        setParent(v, p);
}

rbtree_Node* outermost(rbtree_Node* n, int side) noexcept
{
    while (n->child[side])
        n = n->child[side];
    return n;
}

void rbtree_insertFixup(rbtree_Node* n) noexcept
{
    // The new node starts red so black heights stay equal; only a red parent breaks the rules.
    setRed(n);
    for (;;) {
        rbtree_Node* p = parentOf(n);
        if (isTreeRecord(p)) {
            setBlack(n);
            return;
        }
        if (isBlack(p))
            return;
        rbtree_Node* g = parentOf(p); // p is red, so it is not the root
        const int pd = g->child[1] == p ? 1 : 0;
        rbtree_Node* u = g->child[1 - pd];
        // Red uncle: recolour and push the red up to the grandparent, which may now clash with its
        // own parent.
        if (isRed(u)) {
            setBlack(p);
            setBlack(u);
            setRed(g);
            n = g;
            continue;
        }
        // An inner grandchild is first rotated outward; after the rotation n sits where p was, so
        // p is renamed to keep pointing at g's child.
        if (p->child[1 - pd] == n) {
            rotate(p, pd);
            p = n;
        }
        rotate(g, 1 - pd);
        setBlack(p);
        setRed(g);
        return;
    }
}

// x carries one extra black and may be null, so its parent xp is passed separately.
void rbtree_eraseFixup(rbtree_Node* x, rbtree_Node* xp) noexcept
{
    while (!isTreeRecord(xp) && isBlack(x)) {
        const int d = xp->child[0] == x ? 0 : 1;
        rbtree_Node* w = xp->child[1 - d];
        // A red sibling is rotated above xp so that x gets a black sibling and the cases below
        // apply.
        if (isRed(w)) {
            setBlack(w);
            setRed(xp);
            rotate(xp, d);
            w = xp->child[1 - d];
        }
        // Both nephews black: the sibling turns red, and the extra black moves up to xp.
        if (isBlack(w->child[0]) && isBlack(w->child[1])) {
            setRed(w);
            x = xp;
            xp = parentOf(x);
            continue;
        }
        // The far nephew is black, so the near one is red; rotating w makes a red far nephew for
        // the final case.
        if (isBlack(w->child[1 - d])) {
            setBlack(w->child[d]);
            setRed(w);
            rotate(w, 1 - d);
            w = xp->child[1 - d];
        }
        copyColour(w, xp);
        setBlack(xp);
        setBlack(w->child[1 - d]);
        rotate(xp, d);
        return;
    }
    // A red x, or the root, absorbs the extra black by becoming black.
    if (x)
        setBlack(x);
}

} // namespace

void rbtree_insert(rbtree_Tree* tree, rbtree_Node* node, rbtree_Before before, void* context) noexcept
{
    node->child[0] = nullptr;
    node->child[1] = nullptr;
    if (!tree->root) {
        // The root's parent word is the tree record's address, which lets isTreeRecord end upward
        // walks.
        node->parentAndColour = reinterpret_cast<std::uintptr_t>(tree) | kBlack;
        tree->root = node;
        return;
    }
    rbtree_Node* cur = tree->root;
    for (;;) {
        // Nodes for which before is false go right, so equal keys keep their insertion order in
        // traversal.
        const int side = before(node, cur, context) ? 0 : 1;
        if (!cur->child[side]) {
            cur->child[side] = node;
            node->parentAndColour = reinterpret_cast<std::uintptr_t>(cur);
            break;
        }
        cur = cur->child[side];
    }
    rbtree_insertFixup(node);
}

void rbtree_erase(rbtree_Node* z) noexcept
{
    rbtree_Node* x;
    rbtree_Node* xp;
    // When z has two children, the vacated position is the successor y's, so y's colour decides
    // whether fixup is needed.
    bool removedBlack = isBlack(z);
    if (!z->child[0] || !z->child[1]) {
        x = z->child[0] ? z->child[0] : z->child[1];
        xp = parentOf(z);
        transplant(z, x);
    } else {
        rbtree_Node* y = outermost(z->child[1], 0);
        removedBlack = isBlack(y);
        x = y->child[1];
        // If y is z's direct right child, x stays below y, so y is x's parent after the move.
        if (parentOf(y) == z) {
            xp = y;
        } else {
            xp = parentOf(y);
            transplant(y, x);
            y->child[1] = z->child[1];
            setParent(y->child[1], y);
        }
        transplant(z, y);
        y->child[0] = z->child[0];
        setParent(y->child[0], y);
        // y takes z's colour as well as its place, so only y's old position can lose a black.
        copyColour(y, z);
    }
    if (removedBlack)
        rbtree_eraseFixup(x, xp);
    // The erased node's links are zeroed.
    z->parentAndColour = 0;
    z->child[0] = nullptr;
    z->child[1] = nullptr;
}

rbtree_Node* rbtree_step(const rbtree_Tree* tree, const rbtree_Node* node, int direction) noexcept
{
    const int d = direction ? 1 : 0;
    // A null node starts from the extreme: direction 1 gives the first node in order, 0 the last.
    if (!node)
        return tree->root ? outermost(tree->root, 1 - d) : nullptr;
    if (node->child[d])
        return outermost(node->child[d], 1 - d);
    const rbtree_Node* n = node;
    rbtree_Node* p = parentOf(n);
    // Climb until arriving from p's side opposite the direction; reaching the tree record means
    // node was the last in that direction.
    while (!isTreeRecord(p)) {
        if (p->child[1 - d] == n)
            return p;
        n = p;
        p = parentOf(p);
    }
    return nullptr;
}
