// The recognition network: nodes joined by link sets, built from the
// textual network grammar, cleaned of glue nodes, and cloned for variables.
#pragma once

#include "LS_Labels.h"

namespace lipsync {

class LipSyncConfigAdaptor;
struct _Node;

struct LinkSet
{
    int nUse; // nodes sharing the set
    short nLinks;
    short maxLinks;
    _Node** links; // 1-based
    void* spare;   // free list; a per-set token for the decoder
};

struct _Node
{
    LabId name;    // empty for glue nodes
    LabId outName; // the name itself unless set otherwise; empty: no output
    LinkSet* succ;
    LinkSet* pred;
    _Node* chain;
    void* inst; // the node's model instance (while cloning: the clone)
};
using Node = _Node;

struct Network
{
    Node* enterNode;
    Node* exitNode;
    Node* chain;
};

// A variable's definition, kept in its label while the grammar is parsed.
struct SubNetDef
{
    Node* entry;
    Node* exit;
    Node* chain;
};

Network* ParseNetwork(char const* name, LipSyncConfigAdaptor& config);

Node* CreateNode(LabId name, Node** chain, int numSucc, int numPred);
LinkSet* CreateLinkSet(int n);
void FreeLinkSet(LinkSet* set);
LinkSet* ResizeLinkSet(LinkSet* set, int n);
void FreeNode(Node* node);
void JoinNodes(Node* a, Node* b);
// Removes from b every node a links to, then appends a's links; returns b,
// or the larger set that replaced it.
LinkSet* MergeLinks(LinkSet* a, LinkSet* b);
// Clones the nodes of `chain` into *into; returns the clones of entry and exit.
void CloneNetwork(SubNetDef const& source, Node** into, Node** entry, Node** exit);

// Nodes of a network, ENTER and EXIT included.
int CountNodes(Network const* net);
void ResetNetworkGlobals();

} // namespace lipsync
