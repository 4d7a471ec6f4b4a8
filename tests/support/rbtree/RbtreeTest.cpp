/*
 * Checks an intrusive red-black tree: each Item embeds an rbtree_Node, the comparator and checks
 * reach the Item back from the node through offsetof, and nodes link only through a parent word
 * and two children. checkTree verifies parent links, colours, black heights, ordering and the
 * depth bound, then walks rbtree_step forward and backward and compares both walks with the sorted
 * expected keys. The tests cover a first insert, ascending and random inserts and erases, equal
 * keys and erasing a root with two children.
 */
#include "support/rbtree/rbtree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <vector>

namespace {

struct Item {
    rbtree_Node node{};
    int key = 0;
    int serial = 0;
};

const Item* itemOf(const rbtree_Node* n)
{
    // Steps back from the embedded node to the start of its Item; valid only for nodes that live
    // inside an Item.
    return reinterpret_cast<const Item*>(reinterpret_cast<const char*>(n) - offsetof(Item, node));
}

// Strict less-than on keys, so equal keys compare false both ways; the context argument is unused.
bool byKey(const rbtree_Node* a, const rbtree_Node* b, void*)
{
    return itemOf(a)->key < itemOf(b)->key;
}

const rbtree_Node* parentOf(const rbtree_Node* n)
{
    // The parent word packs the parent address with the colour in bit 0, set meaning black, so
    // masking bit 0 leaves the parent.
    return reinterpret_cast<const rbtree_Node*>(n->parentAndColour & ~std::uintptr_t{1});
}

bool black(const rbtree_Node* n)
{
    // Null children count as black, as the red-black rules require of leaves.
    return n == nullptr || (n->parentAndColour & 1) != 0;
}

// Checks links, colours and black heights below n; returns the black height.
int checkSubtree(const rbtree_Node* n, int& minDepth, int& maxDepth, int depth)
{
    // A null records the path length for the depth bound and counts as one black node.
    if (!n) {
        minDepth = std::min(minDepth, depth);
        maxDepth = std::max(maxDepth, depth);
        return 1;
    }
    // Each child must link back to n, and a red n may have only black children.
    for (const rbtree_Node* c : n->child) {
        if (c) {
            EXPECT_EQ(parentOf(c), n);
            if (!black(n)) {
                EXPECT_TRUE(black(c)) << "red node with red child, key " << itemOf(n)->key;
            }
        }
    }
    // Equal keys are allowed, so the left child must not exceed n and the right child must not be
    // below it.
    if (n->child[0]) {
        EXPECT_FALSE(byKey(n, n->child[0], nullptr));
    }
    if (n->child[1]) {
        EXPECT_FALSE(byKey(n->child[1], n, nullptr));
    }
    const int left = checkSubtree(n->child[0], minDepth, maxDepth, depth + 1);
    const int right = checkSubtree(n->child[1], minDepth, maxDepth, depth + 1);
    EXPECT_EQ(left, right) << "black heights differ below key " << itemOf(n)->key;
    return left + (black(n) ? 1 : 0);
}

void checkTree(const rbtree_Tree& tree, std::vector<int> expectedKeys)
{
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(tree.zero, 0u);
    if (tree.root) {
        // The root is black and its parent word holds the tree record's address.
        EXPECT_EQ(tree.root->parentAndColour, reinterpret_cast<std::uintptr_t>(&tree) | 1);
        int minDepth = 1 << 30, maxDepth = 0;
        checkSubtree(tree.root, minDepth, maxDepth, 0);
        // The red-black rules bound the longest root-to-null path by twice the shortest.
        EXPECT_LE(maxDepth, 2 * minDepth);
    }
    std::vector<int> forward, backward;
    // Stepping from null in direction 1 starts at the smallest node, in direction 0 at the
    // largest; the backward walk is reversed before comparing.
    for (rbtree_Node* n = rbtree_step(&tree, nullptr, 1); n; n = rbtree_step(&tree, n, 1))
        forward.push_back(itemOf(n)->key);
    for (rbtree_Node* n = rbtree_step(&tree, nullptr, 0); n; n = rbtree_step(&tree, n, 0))
        backward.push_back(itemOf(n)->key);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, expectedKeys);
    EXPECT_EQ(backward, expectedKeys);
}

TEST(Rbtree, FirstInsertMakesBlackRootUnderTreeRecord)
{
    rbtree_Tree tree{};
    Item a;
    a.key = 5;
    rbtree_insert(&tree, &a.node, byKey, nullptr);
    EXPECT_EQ(tree.root, &a.node);
    EXPECT_EQ(a.node.parentAndColour, reinterpret_cast<std::uintptr_t>(&tree) | 1);
    EXPECT_EQ(rbtree_step(&tree, &a.node, 1), nullptr);
    EXPECT_EQ(rbtree_step(&tree, &a.node, 0), nullptr);

    // Erasing the only node empties the tree and zeroes the node's parent word and children.
    rbtree_erase(&a.node);
    EXPECT_EQ(tree.root, nullptr);
    EXPECT_EQ(a.node.parentAndColour, 0u);
    EXPECT_EQ(a.node.child[0], nullptr);
    EXPECT_EQ(a.node.child[1], nullptr);
    EXPECT_EQ(rbtree_step(&tree, nullptr, 1), nullptr);
    EXPECT_EQ(rbtree_findUInt(&tree, nullptr, 0), nullptr);
}

TEST(Rbtree, AscendingInsertsStayBalancedAndStepInOrder)
{
    rbtree_Tree tree{};
    // Ascending keys always go to the rightmost place, which would turn an unbalanced tree into a
    // list; checkTree's depth bound catches that.
    std::vector<Item> items(1000);
    std::vector<int> keys;
    for (int i = 0; i < 1000; ++i) {
        items[i].key = i + 1;
        keys.push_back(i + 1);
        rbtree_insert(&tree, &items[i].node, byKey, nullptr);
    }
    checkTree(tree, keys);
    // The first node has no predecessor and the last no successor.
    EXPECT_EQ(rbtree_step(&tree, &items.front().node, 0), nullptr);
    EXPECT_EQ(rbtree_step(&tree, &items.back().node, 1), nullptr);
}

TEST(Rbtree, EqualKeysAreVisitedInInsertionOrder)
{
    rbtree_Tree tree{};
    std::vector<Item> items(20);
    // Keys cycle 0, 1, 2; stepping forward, equal keys must come in rising serial, so each insert
    // lands after existing equal nodes.
    for (int i = 0; i < 20; ++i) {
        items[i].key = i % 3;
        items[i].serial = i;
        rbtree_insert(&tree, &items[i].node, byKey, nullptr);
    }
    int lastKey = -1, lastSerial = -1;
    for (rbtree_Node* n = rbtree_step(&tree, nullptr, 1); n; n = rbtree_step(&tree, n, 1)) {
        const Item* it = itemOf(n);
        if (it->key == lastKey) {
            EXPECT_GT(it->serial, lastSerial);
        }
        lastKey = it->key;
        lastSerial = it->serial;
    }
}

TEST(Rbtree, RandomInsertsAndErasesKeepInvariants)
{
    // A fixed seed makes every shuffle, and so any failure, repeatable.
    std::mt19937 rng(4410);
    for (int size : {1, 2, 3, 10, 100, 1000}) {
        SCOPED_TRACE(size);
        rbtree_Tree tree{};
        std::vector<Item> items(size);
        std::vector<int> order(size);
        for (int i = 0; i < size; ++i) {
            items[i].key = i + 1;
            order[i] = i;
        }
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<int> present;
        for (int i : order) {
            rbtree_insert(&tree, &items[i].node, byKey, nullptr);
            present.push_back(items[i].key);
            // Trees of up to 100 nodes are checked after every insert and erase; the 1000-node
            // tree only after all inserts and at erases k = 0, 97, 194 and so on.
            if (size <= 100)
                checkTree(tree, present);
        }
        checkTree(tree, present);

        std::shuffle(order.begin(), order.end(), rng);
        for (std::size_t k = 0; k < order.size(); ++k) {
            Item& victim = items[order[k]];
            rbtree_erase(&victim.node);
            // Erase zeroes the removed node's parent word.
            EXPECT_EQ(victim.node.parentAndColour, 0u);
            // Keys are unique, so find removes exactly that key.
            present.erase(std::find(present.begin(), present.end(), victim.key));
            if (size <= 100 || k % 97 == 0)
                checkTree(tree, present);
        }
        EXPECT_EQ(tree.root, nullptr);
    }
}

TEST(Rbtree, ErasingNodeWithTwoChildrenKeepsOrderOfTheRest)
{
    rbtree_Tree tree{};
    std::vector<Item> items(7);
    for (int i = 0; i < 7; ++i) {
        items[i].key = i;
        rbtree_insert(&tree, &items[i].node, byKey, nullptr);
    }
    // Erases the root after checking it has two children, then checks the six remaining keys.
    rbtree_Node* root = tree.root;
    ASSERT_NE(root->child[0], nullptr);
    ASSERT_NE(root->child[1], nullptr);
    const int rootKey = itemOf(root)->key;
    rbtree_erase(root);
    std::vector<int> rest;
    for (int i = 0; i < 7; ++i)
        if (i != rootKey)
            rest.push_back(i);
    checkTree(tree, rest);
}

} // namespace
