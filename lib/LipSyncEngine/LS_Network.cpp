/*
 * Parses a grammar text into a network of word nodes joined by successor and predecessor sets.
 * Characters pass from ReadLine through PGetCh to PGetSym, which keeps one symbol of look-ahead,
 * and the recursive PExpr, PSequence, PFactor and PTriLoop build nodes from those symbols.
 * Variable definitions come first, on chains of their own, and CloneNetwork copies them wherever
 * the variable is used. CleanUp then removes dead ends and bypasses unnamed glue nodes. Nodes may
 * share a link set, which nUse counts, and the parser's state is global, so parses must not
 * overlap.
 */
#include "LS_Network.h"

#include "LS_Error.h"
#include "LipSyncConfigAdaptor.h"
#include "LipsyncMemoryManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

namespace lipsync {

namespace {

// Both the usual capacity of a link set and the step by which a full one grows. Only sets of
// exactly this capacity are kept for reuse.
constexpr int kLinkChunk = 10;
constexpr int kMaxLineLength = 254;
constexpr int kMaxIdentLength = 80;
// Bounds on what a grammar may ask for: variables nested in variables
// multiply their nodes, and parentheses recurse.
constexpr int kMaxNodes = 20000;
constexpr int kMaxNesting = 200;

enum Symbol {
    kSymName,
    kSymVar,
    kSymLParen,
    kSymRParen,
    kSymLBrace,
    kSymRBrace,
    kSymLBrack,
    kSymRBrack,
    kSymLAngle,
    kSymRAngle,
    kSymLTri,
    kSymRTri,
    kSymEquals,
    kSymSemi,
    kSymBar,
    kSymPercent,
    kSymEOF,
};

// Parser state, reset at the end of every run.
std::istream* s_netIn = nullptr;
std::string s_netLine;
// Index of the next character to read; the current one, s_netCh, has already been taken from the
// position before it.
std::size_t s_netPos = 0;
// One character of look-ahead, 0 at the end of the data.
int s_netCh = 0;
bool s_netEnded = false;
Symbol s_netSym = kSymEOF;
LabId s_netIdent = nullptr;
// The chain that receives new nodes: a definition's while it is parsed, then the network's own.
Node** s_netChain = nullptr;
std::vector<LabId> s_netDefined;
// Released sets of capacity kLinkChunk, linked through their spare field.
LinkSet* s_netFreeSets = nullptr;
// Counts every node created since the last reset, copies and glue included. Freeing a node does
// not lower it, so it limits total work rather than live nodes.
int s_netNodeCount = 0;
int s_netLinkCount = 0;
int s_netSetCount = 0;
int s_netDepth = 0;

// Loads the next line and makes sure it ends in a blank, so that a name cannot run on into the
// following line. "abc" with or without a newline becomes "abc ".
bool ReadLine()
{
    if (s_netEnded || !s_netIn)
        return false;
    std::string raw;
    int c = s_netIn->get();
    if (c == std::char_traits<char>::eof()) {
        s_netEnded = true;
        return false;
    }
    while (c != std::char_traits<char>::eof()) {
        raw += static_cast<char>(c);
        if (c == '\n')
            break;
        c = s_netIn->get();
    }
    std::size_t const length = raw.size() - (raw.back() == '\n' ? 1 : 0);
    // An overlong line ends the data: the parser sees the end symbol here and reads nothing
    // further.
    if (length > kMaxLineLength) {
        s_netEnded = true;
        return false;
    }
    // A NUL ends the line's text, as in a C string.
    std::size_t const nul = raw.find('\0');
    if (nul != std::string::npos)
        raw.resize(nul);
    // A line can be empty at this point when it starts with a NUL. It still needs one character,
    // because PGetCh reads from the line right after a successful ReadLine.
    if (raw.empty())
        raw = " ";
    else if (std::iscntrl(static_cast<unsigned char>(raw.back())))
        raw.back() = ' ';
    else
        raw += ' ';
    s_netLine = raw;
    s_netPos = 0;
    return true;
}

void PGetCh()
{
    if (s_netPos >= s_netLine.size() && !ReadLine()) {
        s_netCh = 0;
        return;
    }
    s_netCh = static_cast<unsigned char>(s_netLine[s_netPos++]);
}

// Looks no further than the current line. That is enough for the comment marks, since the blank at
// the end of a line would separate their two characters anyway.
int Peek()
{
    return s_netPos < s_netLine.size() ? static_cast<unsigned char>(s_netLine[s_netPos]) : 0;
}

bool IsBlank(int c)
{
    return c != 0 && std::isspace(c);
}

[[noreturn]] void PError(int number)
{
    static char const* const kMessages[] = {
        "ParseError: Unexpected EOF",  "ParseError: Garbage at end of file",
        "ParseError: Factor expected", "ParseError: variable expected",
        "ParseError: = expected",      "ParseError: ; expected",
        "ParseError: ) expected",      "ParseError: ] expected",
        "ParseError: } expected",      "ParseError: > expected",
        "ParseError: >> expected",     "ParseError: External name expected"};
    std::FILE* err = ReportErr();
    std::string line = s_netLine;
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n'))
        line.pop_back();
    std::fprintf(err, "%s\n", line.c_str());
    // s_netPos is one past the look-ahead character, so the caret goes under that character. With
    // s_netPos at 5, four spaces precede it.
    std::size_t const column = s_netPos > 0 ? s_netPos - 1 : 0;
    std::fprintf(err, "%s^  *** Error %d\n", std::string(column, ' ').c_str(), number);
    char const* message =
        number >= 1 && number <= 12 ? kMessages[number - 1] : "ParseError: Unknown error number!!!";
    Error(22, "%s", message);
    throw LS_EngineError(22, message); // not reached: Error throws for fatal codes
}

void PGetIdent()
{
    char buffer[kMaxIdentLength + 1];
    int length = 0;
    // The first character is taken whatever it is, so a stray one such as a lone slash starts a
    // name and the scanner still moves forward. A backslash makes the next character part of the
    // name even if it is a blank or a bracket. Characters beyond the eightieth are consumed but
    // not kept. The test for 0 must come before strchr, which would find 0 as the terminator of
    // its string.
    do {
        if (s_netCh == '\\') {
            PGetCh();
            if (s_netCh == 0)
                break;
        }
        if (length < kMaxIdentLength)
            buffer[length++] = static_cast<char>(s_netCh);
        PGetCh();
    } while (s_netCh != 0 && !IsBlank(s_netCh) && !std::strchr("{}[]<>()=;|/%", s_netCh));
    buffer[length] = '\0';
    s_netIdent = GetLabId(buffer, true);
}

void PGetSym()
{
    // Loops because blanks and comments may alternate in any number before a symbol.
    for (;;) {
        while (IsBlank(s_netCh))
            PGetCh();
        if (s_netCh == '/' && Peek() == '*') {
            PGetCh();
            PGetCh();
            while (s_netCh != 0 && !(s_netCh == '*' && Peek() == '/'))
                PGetCh();
            if (s_netCh != 0) {
                PGetCh();
                PGetCh();
            }
            continue;
        }
        break;
    }
    switch (s_netCh) {
    case 0:
        s_netSym = kSymEOF;
        return;
    case '$':
        PGetCh();
        PGetIdent();
        s_netSym = kSymVar;
        return;
    case '<':
        PGetCh();
        // The longer mark wins, so "<<" opens a tri-loop, and two nested plain loops need a blank
        // between their brackets. The same holds for ">>" at the closing end.
        if (s_netCh == '<') {
            PGetCh();
            s_netSym = kSymLTri;
        } else {
            s_netSym = kSymLAngle;
        }
        return;
    case '>':
        PGetCh();
        if (s_netCh == '>') {
            PGetCh();
            s_netSym = kSymRTri;
        } else {
            s_netSym = kSymRAngle;
        }
        return;
    default:
        break;
    }
    static constexpr std::pair<char, Symbol> kSingles[] = {
        {'(', kSymLParen}, {')', kSymRParen}, {'{', kSymLBrace}, {'}', kSymRBrace}, {'[', kSymLBrack},
        {']', kSymRBrack}, {'=', kSymEquals}, {';', kSymSemi},   {'|', kSymBar},    {'%', kSymPercent}};
    for (auto const& [c, symbol] : kSingles)
        if (s_netCh == c) {
            PGetCh();
            s_netSym = symbol;
            return;
        }
    PGetIdent();
    s_netSym = kSymName;
}

bool Contains(LinkSet const* set, Node const* node)
{
    for (int i = 1; i <= set->nLinks; ++i)
        if (set->links[i] == node)
            return true;
    return false;
}

// Closes the gaps in place and keeps the order of the remaining links. A node that is not in the
// set changes nothing, so repeating the call on a shared set is harmless.
void RemoveLink(LinkSet* set, Node const* node)
{
    int kept = 0;
    for (int i = 1; i <= set->nLinks; ++i)
        if (set->links[i] != node)
            set->links[++kept] = set->links[i];
    set->nLinks = static_cast<short>(kept);
}

// Adds node to the set (growing it), returning the set that holds it.
LinkSet* AddLink(LinkSet* set, Node* node)
{
    if (Contains(set, node))
        return set;
    // Growing replaces the array inside the set and not the set itself, so other nodes sharing it
    // see the new link as well.
    if (set->nLinks >= set->maxLinks)
        set = ResizeLinkSet(set, set->maxLinks + kLinkChunk);
    set->links[++set->nLinks] = node;
    ++s_netLinkCount;
    return set;
}

// A node without a name: it carries structure during the parse and is bypassed later where CleanUp
// can do so.
Node* GlueNode()
{
    return CreateNode(nullptr, s_netChain, kLinkChunk, kLinkChunk);
}

void UnlinkFromChain(Node** chain, Node* node)
{
    // Walks the addresses of the links, so the head of the chain needs no case of its own.
    for (Node** link = chain; *link; link = &(*link)->chain)
        if (*link == node) {
            *link = node->chain;
            return;
        }
}

// Gives up one node's use of the set; the last user hands it to FreeLinkSet.
void ReleaseSet(LinkSet* set)
{
    if (set && --set->nUse <= 0)
        FreeLinkSet(set);
}

// Every node whose `field` set is `from` now uses `to`.
void Redirect(LinkSet const* nodesOf, LinkSet* Node::*field, LinkSet* from, LinkSet* to)
{
    // The use counts move node by node. If both sets are the same, each step cancels out and the
    // set is kept.
    for (int i = 1; i <= nodesOf->nLinks; ++i) {
        Node* node = nodesOf->links[i];
        if (node->*field == from) {
            node->*field = to;
            ++to->nUse;
            --from->nUse;
        }
    }
    if (from != to && from->nUse <= 0)
        FreeLinkSet(from);
}

// The sets of the nodes in `around` (g's preds or succs) lose g and gain
// `gained` (g's own set on the other side).
void BypassSide(Node* g, LinkSet* around, LinkSet* Node::*field, LinkSet* gained)
{
    // Several neighbours may share one set, which must be changed once. The results are recorded
    // because Redirect gives all sharers the new set, and they are then skipped. Links go both
    // ways, so any node whose set holds g is itself in `around`, and Redirect reaches all users.
    std::vector<LinkSet*> done;
    std::vector<Node*> nodes(around->links + 1, around->links + 1 + around->nLinks);
    for (Node* node : nodes) {
        LinkSet* set = node->*field;
        if (std::find(done.begin(), done.end(), set) != done.end())
            continue;
        // With g as its sole link, the set has nothing else to keep, so the neighbour takes over
        // g's own set. If P leads to g alone and g leads to X and Y, P ends up sharing {X, Y}.
        if (set->nLinks == 1 && set->links[1] == g) {
            Redirect(around, field, set, gained);
            done.push_back(gained);
            continue;
        }
        RemoveLink(set, g);
        // The other links stay: {g, Z} becomes {Z} and, merged with {X, Y}, {Z, X, Y}. `gained`
        // cannot be the same set, since CleanUp passes nodes that do not link to themselves.
        LinkSet* merged = MergeLinks(gained, set);
        if (merged != set) {
            // A new set starts with a count of 1 for its creator, but here Redirect counts each
            // user itself.
            merged->nUse = 0;
            Redirect(around, field, set, merged);
        }
        done.push_back(merged);
    }
}

bool AllNamed(LinkSet const* set)
{
    for (int i = 1; i <= set->nLinks; ++i)
        if (!set->links[i]->name)
            return false;
    return true;
}

// Takes the node out of its neighbours' sets before freeing it, so no link to freed memory
// remains. Links of the node to itself are skipped, as that would alter a set while it is being
// walked.
void RemoveNode(Network* net, Node* node)
{
    if (node->pred)
        for (int i = 1; i <= node->pred->nLinks; ++i)
            if (Node* p = node->pred->links[i]; p != node && p->succ)
                RemoveLink(p->succ, node);
    if (node->succ)
        for (int i = 1; i <= node->succ->nLinks; ++i)
            if (Node* s = node->succ->links[i]; s != node && s->pred)
                RemoveLink(s->pred, node);
    UnlinkFromChain(&net->chain, node);
    FreeNode(node);
}

// Works in three steps whose order matters: dead ends go first, so that the glue nodes left have
// neighbours on both sides; then glue is bypassed; last, the sets are cut to size, when no more
// links will be added.
void CleanUp(Network* net)
{
    // Removing a node can leave a neighbour without links, so passes repeat until one finds
    // nothing. The entry and exit nodes are exempt because one of their sides is empty by design.
    for (bool changed = true; changed;) {
        changed = false;
        for (Node* node = net->chain; node;) {
            Node* next = node->chain;
            if (node != net->enterNode && node != net->exitNode &&
                (!node->succ || !node->pred || node->succ->nLinks == 0 || node->pred->nLinks == 0)) {
                RemoveNode(net, node);
                changed = true;
            }
            node = next;
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        // A glue node goes once all its successors or all its predecessors are named. One between
        // other glue nodes may have to wait for a neighbour to be bypassed, hence the repeated
        // passes. A node linked to itself stays, because BypassSide would put it back into its
        // neighbours' sets.
        for (Node* node = net->chain; node;) {
            Node* next = node->chain;
            if (!node->name && node->succ && node->pred && !Contains(node->succ, node) &&
                !Contains(node->pred, node) && (AllNamed(node->succ) || AllNamed(node->pred))) {
                LinkSet* succ = node->succ;
                LinkSet* pred = node->pred;
                // Predecessors gain the node's successors and the other way round, so links stay
                // two-way. The node still holds a use of both sets, which keeps them alive until
                // FreeNode.
                BypassSide(node, pred, &Node::succ, succ);
                BypassSide(node, succ, &Node::pred, pred);
                UnlinkFromChain(&net->chain, node);
                // Only the glue node itself is freed: the next one stays.
                FreeNode(node);
                changed = true;
            }
            node = next;
        }
    }
    // Sets already handled, so that a shared one is resized once.
    std::vector<LinkSet*> shrunk;
    for (Node* node = net->chain; node; node = node->chain)
        for (LinkSet** set : {&node->succ, &node->pred}) {
            if (!*set || std::find(shrunk.begin(), shrunk.end(), *set) != shrunk.end())
                continue;
            if ((*set)->maxLinks != (*set)->nLinks) {
                LinkSet* old = *set;
                LinkSet* resized = ResizeLinkSet(old, old->nLinks);
                if (resized != old)
                    for (Node* other = net->chain; other; other = other->chain) {
                        if (other->succ == old)
                            other->succ = resized;
                        if (other->pred == old)
                            other->pred = resized;
                    }
                shrunk.push_back(resized);
            } else {
                shrunk.push_back(*set);
            }
        }
    // Nothing creates sets after this point, so the recycled ones, including those of the freed
    // definitions, are released.
    while (s_netFreeSets) {
        LinkSet* next = static_cast<LinkSet*>(s_netFreeSets->spare);
        LipsyncMemoryManager::free(s_netFreeSets->links);
        LipsyncMemoryManager::free(s_netFreeSets);
        s_netFreeSets = next;
    }
}

void PExpr(Node** begin, Node** end);

// Lets the alternatives of an expression share one predecessor set {glueBegin}, so that a | b | c
// needs one set and not three. It can do so while the first alternative has no other predecessor;
// in <a> | b the first one also follows its own end, and b gets a normal join. Sharing holds
// because callers of PExpr add links to its glue nodes, not to the alternatives inside.
void HeadMerge(Node* glueBegin, Node* first, Node* other)
{
    LinkSet* shared = first->pred;
    if (shared->nLinks == 1 && shared->links[1] == glueBegin && other->pred->nLinks == 0 &&
        other->pred->nUse == 1 && other->pred != shared) {
        ReleaseSet(other->pred);
        other->pred = shared;
        ++shared->nUse;
        glueBegin->succ = AddLink(glueBegin->succ, other);
    } else {
        JoinNodes(glueBegin, other);
    }
}

// The mirror of HeadMerge for successor sets: the alternatives share {glueEnd}, and glueEnd still
// lists each of them as a predecessor.
void TailMerge(Node* glueEnd, Node* first, Node* other)
{
    LinkSet* shared = first->succ;
    if (shared->nLinks == 1 && shared->links[1] == glueEnd && other->succ->nLinks == 0 &&
        other->succ->nUse == 1 && other->succ != shared) {
        ReleaseSet(other->succ);
        other->succ = shared;
        ++shared->nUse;
        glueEnd->pred = AddLink(glueEnd->pred, other);
    } else {
        JoinNodes(other, glueEnd);
    }
}

// Each use gets nodes of its own, so links added around one use do not show up in another.
void CloneVariable(LabId name, Node** begin, Node** end)
{
    SubNetDef const* def = name->subnet;
    if (!def)
        Error(23, "PVariable: Variable %s is undefined", name->name);
    CloneNetwork(*def, s_netChain, begin, end);
}

// Centre and contexts of a member name l-c+r.
struct TriName
{
    std::string left, centre, right;
};

// Cuts at the first minus and the last plus: "s-a+b" gives left "s", centre "a", right "b". A
// missing context stays empty, which PTriLoop takes as fitting any neighbour.
TriName SplitTriName(std::string const& name)
{
    TriName split;
    std::string rest = name;
    if (std::size_t const minus = rest.find('-'); minus != std::string::npos) {
        split.left = rest.substr(0, minus);
        rest = rest.substr(minus + 1);
    }
    if (std::size_t const plus = rest.rfind('+'); plus != std::string::npos) {
        split.right = rest.substr(plus + 1);
        rest = rest.substr(0, plus);
    }
    split.centre = rest;
    return split;
}

struct TriMember
{
    Node* begin;
    Node* end;
    TriName name;                     // contexts (none for a variable)
    std::vector<std::string> centres; // a variable stands for its entry's successors
};

void PTriLoop(Node** begin, Node** end)
{
    std::vector<TriMember> members;
    for (;;) {
        TriMember member{};
        if (s_netSym == kSymName) {
            Node* node = CreateNode(s_netIdent, s_netChain, kLinkChunk, kLinkChunk);
            member.begin = member.end = node;
            member.name = SplitTriName(s_netIdent->name);
            member.centres.push_back(member.name.centre);
        } else if (s_netSym == kSymVar) {
            CloneVariable(s_netIdent, &member.begin, &member.end);
            // A member stands for its entry's successors, each of which must
            // end it: as many ways in as out.
            if (!member.begin->succ || !member.end->pred ||
                member.begin->succ->nLinks != member.end->pred->nLinks)
                Error(22, "MakeTriLoop: Incorrectly formed tri-loop detected");
            // Unnamed successors, such as the glue of a nested expression, add no centre.
            for (int i = 1; i <= member.begin->succ->nLinks; ++i)
                if (LabId label = member.begin->succ->links[i]->name)
                    member.centres.push_back(SplitTriName(label->name).centre);
        } else if (s_netSym == kSymEOF) {
            PError(1);
        } else {
            PError(3);
        }
        members.push_back(member);
        PGetSym();
        if (s_netSym != kSymBar)
            break;
        PGetSym();
    }
    // Returns the first match or -1. Variables have an empty centre here and so cannot be taken
    // for a loop edge.
    auto find = [&](char const* centre) {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].name.centre == centre)
                return static_cast<int>(i);
        return -1;
    };
    // An edge the grammar does not mention is added without contexts, so it places no limit on the
    // members. A written "TLOOP_BEGIN+a" lets the loop start with members of centre a alone.
    for (char const* edge : {"TLOOP_BEGIN", "TLOOP_END"})
        if (find(edge) < 0) {
            TriMember member{};
            member.begin = member.end = CreateNode(GetLabId(edge, true), s_netChain, kLinkChunk, kLinkChunk);
            member.name.centre = edge;
            member.centres.push_back(edge);
            members.push_back(member);
        }
    int const loopBegin = find("TLOOP_BEGIN");
    int const loopEnd = find("TLOOP_END");
    auto hasCentre = [](TriMember const& m, std::string const& c) {
        return std::find(m.centres.begin(), m.centres.end(), c) != m.centres.end();
    };
    // The join matrix: row i holds the members i may be followed by, the
    // loop's end included.
    int const count = static_cast<int>(members.size());
    // References into the vector, so no member may be added from here on.
    TriMember const& first = members[loopBegin];
    TriMember const& last = members[loopEnd];
    std::vector<std::vector<bool>> rows(members.size(), std::vector<bool>(members.size(), false));
    for (int i = 0; i < count; ++i) {
        if (i == loopBegin || i == loopEnd)
            continue;
        TriMember const& a = members[i];
        for (int j = 0; j < count; ++j) {
            if (j == loopBegin || j == loopEnd)
                continue;
            TriMember const& b = members[j];
            // Both sides must agree. "s-a+b" may be followed by "a-b+c", since b is the wanted
            // right context and a the wanted left one; the reverse fails because c is not a.
            bool const rightFits = a.name.right.empty() || hasCentre(b, a.name.right);
            bool const leftFits = b.name.left.empty() || hasCentre(a, b.name.left);
            rows[i][j] = rightFits && leftFits;
        }
        // The edges are checked on one side each: a member may end the loop if it fits the left
        // context of the end, and start it if it fits the right context of the beginning.
        rows[i][loopEnd] = last.name.left.empty() || hasCentre(a, last.name.left);
        if (first.name.right.empty() || hasCentre(a, first.name.right))
            JoinNodes(first.end, a.begin);
    }
    for (int i = 0; i < count; ++i) {
        if (i == loopBegin || i == loopEnd)
            continue;
        Node* from = members[i].end;
        // Members with equal rows share one successor set.
        int same = -1;
        // Finds the earliest member with the same row, whose successors are already joined because
        // members are handled in order.
        for (int k = 0; k < i && same < 0; ++k)
            if (k != loopBegin && k != loopEnd && rows[k] == rows[i])
                same = k;
        LinkSet* own = from->succ;
        // The member's own set can be dropped only if it is empty and used by nobody else;
        // otherwise its links are added one by one below.
        if (same >= 0 && own->nLinks == 0 && own->nUse == 1 && members[same].end->succ != own) {
            ReleaseSet(own);
            from->succ = members[same].end->succ;
            ++from->succ->nUse;
            // The shared set already holds the successors, so just the opposite direction is
            // added, the loop's end included.
            for (int j = 0; j < count; ++j)
                if (rows[i][j])
                    members[j].begin->pred = AddLink(members[j].begin->pred, from);
            continue;
        }
        for (int j = 0; j < count; ++j)
            if (rows[i][j])
                JoinNodes(from, members[j].begin);
    }
    *begin = members[loopBegin].begin;
    *end = members[loopEnd].end;
    // Both become glue nodes, which the clean-up bypasses.
    (*begin)->name = (*begin)->outName = nullptr;
    (*end)->name = (*end)->outName = nullptr;
}

bool StartsFactor(Symbol symbol)
{
    return symbol == kSymName || symbol == kSymVar || symbol == kSymLParen || symbol == kSymLBrace ||
           symbol == kSymLAngle || symbol == kSymLBrack || symbol == kSymLTri;
}

void PFactor(Node** begin, Node** end)
{
    // Counts open factors, so 200 nested levels pass and the next one is an error. An error leaves
    // the count raised, and ParseNetwork sets it back to 0.
    if (++s_netDepth > kMaxNesting)
        Error(22, "ParseError: Expression nested too deeply");
    Node* b = nullptr;
    Node* e = nullptr;
    switch (s_netSym) {
    case kSymName: {
        // Made before the next symbol is read, because PGetSym may overwrite s_netIdent. The
        // output name starts out equal to the name: "a%b" changes it to b, and "a%%" removes it.
        Node* node = CreateNode(s_netIdent, s_netChain, kLinkChunk, kLinkChunk);
        PGetSym();
        if (s_netSym == kSymPercent) {
            PGetSym();
            if (s_netSym == kSymPercent)
                node->outName = nullptr;
            else if (s_netSym == kSymName)
                node->outName = s_netIdent;
            else
                PError(12);
            PGetSym();
        }
        b = e = node;
        break;
    }
    case kSymVar:
        CloneVariable(s_netIdent, &b, &e);
        PGetSym();
        break;
    case kSymLParen:
        PGetSym();
        PExpr(&b, &e);
        if (s_netSym != kSymRParen)
            PError(7);
        PGetSym();
        break;
    case kSymLBrace: {
        PGetSym();
        PExpr(&b, &e);
        if (s_netSym != kSymRBrace)
            PError(9);
        PGetSym();
        // Zero or more times: one glue node is both entry and exit, so a path can go straight
        // through it or run round the contents and come back.
        Node* g = GlueNode();
        JoinNodes(g, b);
        JoinNodes(e, g);
        b = e = g;
        break;
    }
    case kSymLAngle:
        PGetSym();
        PExpr(&b, &e);
        if (s_netSym != kSymRAngle)
            PError(10);
        PGetSym();
        // One or more times: the end leads back to the beginning, and there is no way around the
        // contents.
        JoinNodes(e, b);
        break;
    case kSymLBrack: {
        PGetSym();
        PExpr(&b, &e);
        if (s_netSym != kSymRBrack)
            PError(8);
        PGetSym();
        // Optional: b is the glue node PExpr put in front, so the link from b to the new node
        // skips the contents.
        Node* g = GlueNode();
        JoinNodes(e, g);
        JoinNodes(b, g);
        e = g;
        break;
    }
    case kSymLTri:
        PGetSym();
        PTriLoop(&b, &e);
        if (s_netSym != kSymRTri)
            PError(11);
        PGetSym();
        break;
    case kSymEOF:
        PError(1);
    default:
        PError(3);
    }
    --s_netDepth;
    *begin = b;
    *end = e;
}

void PSequence(Node** begin, Node** end)
{
    PFactor(begin, end);
    // Stops at a bar, a closing mark or any other symbol that cannot start a factor, and leaves
    // that symbol to the caller.
    while (StartsFactor(s_netSym)) {
        Node* b = nullptr;
        Node* e = nullptr;
        PFactor(&b, &e);
        JoinNodes(*end, b);
        *end = e;
    }
}

void PExpr(Node** begin, Node** end)
{
    Node* firstBegin = nullptr;
    Node* firstEnd = nullptr;
    PSequence(&firstBegin, &firstEnd);
    // An expression thus has a single way in and out, and callers can link to it without knowing
    // how many alternatives it has.
    Node* glueBegin = GlueNode();
    Node* glueEnd = GlueNode();
    JoinNodes(glueBegin, firstBegin);
    JoinNodes(firstEnd, glueEnd);
    while (s_netSym == kSymBar) {
        PGetSym();
        Node* b = nullptr;
        Node* e = nullptr;
        PSequence(&b, &e);
        HeadMerge(glueBegin, firstBegin, b);
        TailMerge(glueEnd, firstEnd, e);
    }
    *begin = glueBegin;
    *end = glueEnd;
}

void FreeChain(Node* chain)
{
    // Sets may be shared between the chain's nodes: count each once.
    while (chain) {
        // Read first, since FreeNode releases the node that holds it.
        Node* next = chain->chain;
        FreeNode(chain);
        chain = next;
    }
}

} // namespace

Node* CreateNode(LabId name, Node** chain, int numSucc, int numPred)
{
    Node* node = nullptr;
    // Past the limit the node stays null and is reported like a failed allocation.
    if (s_netNodeCount < kMaxNodes)
        node = static_cast<Node*>(LipsyncMemoryManager::calloc(1, sizeof(Node)));
    if (!node)
        Error(2, "CreateNode: Cannot allocate Node %s", name ? name->name : "");
    ++s_netNodeCount;
    node->name = name;
    node->outName = name;
    // A size of 0 leaves the set null, which CloneNetwork relies on to attach its own copies. New
    // nodes go to the head of the chain, so it runs from the newest to the oldest.
    node->succ = numSucc > 0 ? CreateLinkSet(numSucc) : nullptr;
    node->pred = numPred > 0 ? CreateLinkSet(numPred) : nullptr;
    if (chain) {
        node->chain = *chain;
        *chain = node;
    }
    return node;
}

LinkSet* CreateLinkSet(int n)
{
    // A recycled set has room for 10 links, enough for any n below 11, so the caller may get more
    // room than it asked for. The old array is kept, and nLinks = 0 is what empties it.
    if (n < 11 && s_netFreeSets) {
        LinkSet* set = s_netFreeSets;
        s_netFreeSets = static_cast<LinkSet*>(set->spare);
        set->nUse = 1;
        set->nLinks = 0;
        set->spare = nullptr;
        return set;
    }
    // maxLinks is a short, so larger sizes do not fit. Links are numbered from 1, hence the extra
    // slot in the array.
    if (n > 32767)
        Error(2, "CreateLinkSet: Cannot allocate LinkSet[%d]", n);
    LinkSet* set = static_cast<LinkSet*>(LipsyncMemoryManager::calloc(1, sizeof(LinkSet)));
    if (!set)
        Error(2, "CreateLinkSet: Cannot allocate LinkSet[%d]", n);
    set->links =
        static_cast<Node**>(LipsyncMemoryManager::calloc(static_cast<unsigned long>(n) + 1, sizeof(Node*)));
    if (!set->links)
        Error(2, "CreateLinkSet: Cannot allocate Link Array[%d]", n);
    set->nUse = 1;
    set->maxLinks = static_cast<short>(n);
    ++s_netSetCount;
    return set;
}

void FreeLinkSet(LinkSet* set)
{
    if (!set)
        return;
    // Takes the set over for reuse whatever its use count; callers make sure that no node still
    // points to it. Sets of other sizes are freed at once.
    if (set->maxLinks == kLinkChunk) {
        set->nLinks = 0;
        set->nUse = 0;
        set->spare = s_netFreeSets;
        s_netFreeSets = set;
        return;
    }
    LipsyncMemoryManager::free(set->links);
    LipsyncMemoryManager::free(set);
}

LinkSet* ResizeLinkSet(LinkSet* set, int n)
{
    // Refuses to drop links: the new size must hold all those present.
    if (n > 32767 || n < set->nLinks)
        Error(2, "ResizeLinkSet: Cannot resize LinkSet from %d to %d", set->maxLinks, n);
    Node** links =
        static_cast<Node**>(LipsyncMemoryManager::calloc(static_cast<unsigned long>(n) + 1, sizeof(Node*)));
    if (!links)
        Error(2, "ResizeLinkSet: Cannot resize LinkSet from %d to %d", set->maxLinks, n);
    std::copy(set->links + 1, set->links + 1 + set->nLinks, links + 1);
    LipsyncMemoryManager::free(set->links);
    set->links = links;
    set->maxLinks = static_cast<short>(n);
    return set;
}

void FreeNode(Node* node)
{
    ReleaseSet(node->succ);
    ReleaseSet(node->pred);
    LipsyncMemoryManager::free(node);
}

// Records the link on both sides, which removal and bypassing depend on. AddLink ignores a link
// that exists, so joining twice changes nothing.
void JoinNodes(Node* a, Node* b)
{
    a->succ = AddLink(a->succ, b);
    b->pred = AddLink(b->pred, a);
}

// Returns the union without duplicates: a = {X, Y} and b = {Y, Z} give {Z, X, Y}. The result is b
// itself if there is room, otherwise a new set; the old b then stays with the caller. a must not
// be b, as the removal would empty both.
LinkSet* MergeLinks(LinkSet* a, LinkSet* b)
{
    for (int i = 1; i <= a->nLinks; ++i)
        RemoveLink(b, a->links[i]);
    if (b->nLinks + a->nLinks > b->maxLinks) {
        LinkSet* bigger = CreateLinkSet(a->nLinks + b->nLinks + kLinkChunk);
        std::copy(b->links + 1, b->links + 1 + b->nLinks, bigger->links + 1);
        bigger->nLinks = b->nLinks;
        b = bigger;
    }
    for (int i = 1; i <= a->nLinks; ++i)
        b->links[++b->nLinks] = a->links[i];
    return b;
}

void CloneNetwork(SubNetDef const& source, Node** into, Node** entry, Node** exit)
{
    // All nodes are copied before any link, so that links to nodes later in the chain find their
    // copy. While this runs, inst points from an original to its copy.
    std::vector<Node*> nodes;
    for (Node* node = source.chain; node; node = node->chain) {
        Node* clone = CreateNode(node->name, into, 0, 0);
        clone->outName = node->outName;
        node->inst = clone;
        nodes.push_back(node);
    }
    std::unordered_map<LinkSet*, LinkSet*> sets;
    auto cloneSet = [&](LinkSet* set, char const* which) -> LinkSet* {
        if (!set)
            return nullptr;
        // Nodes that shared a set in the definition share its copy too, and the count rises by one
        // for each further user.
        if (auto found = sets.find(set); found != sets.end()) {
            ++found->second->nUse;
            return found->second;
        }
        LinkSet* copy = CreateLinkSet(set->maxLinks > 0 ? set->maxLinks : 1);
        for (int i = 1; i <= set->nLinks; ++i) {
            Node* target = set->links[i];
            // Links leave the definition only through a damaged network.
            if (!target->inst)
                Error(999, "CloneNetwork: Overwriting a %s linkset", which);
            copy = AddLink(copy, static_cast<Node*>(target->inst));
        }
        sets.emplace(set, copy);
        return copy;
    };
    for (Node* node : nodes) {
        Node* clone = static_cast<Node*>(node->inst);
        if (clone->succ)
            Error(999, "CloneNetwork: Overwriting a succ linkset");
        clone->succ = cloneSet(node->succ, "succ");
        if (clone->pred)
            Error(999, "CloneNetwork: Overwriting a pred linkset");
        clone->pred = cloneSet(node->pred, "pred");
    }
    // Counts that differ mean that the original set is also used from outside the definition's
    // chain, or was miscounted.
    for (auto const& [original, copy] : sets)
        if (original->nUse != copy->nUse) {
            bool const succ =
                std::any_of(nodes.begin(), nodes.end(), [set = original](Node* n) { return n->succ == set; });
            if (succ)
                Error(999, "CloneNetwork: shared succ linkset count %d vs %d", copy->nUse, original->nUse);
            Error(999, "CloneNetwork: shared pred linkset count %d vs %d", copy->nUse, original->nUse);
        }
    *entry = static_cast<Node*>(source.entry->inst);
    *exit = static_cast<Node*>(source.exit->inst);
    // Cleared so that a later copy cannot mistake an old pointer for a node of its own definition.
    for (Node* node : nodes)
        node->inst = nullptr;
}

// Expects any number of definitions "$name = expression ;" followed by one "( expression )" and
// nothing else. The returned network holds copies of the definitions' nodes and does not depend on
// them.
Network* ParseNetwork(char const* name, LipSyncConfigAdaptor& config)
{
    std::istringstream stream;
    config.get_stream(name, stream);
    if (stream.str().empty())
        Error(3, "InitScan: Cannot open Network Defn file %s", name);
    s_netIn = &stream;
    s_netLine.clear();
    s_netPos = 0;
    s_netEnded = false;
    s_netDepth = 0;
    // s_netIn points to a local stream, so it is cleared on every way out, including an exception.
    struct StreamGuard
    {
        ~StreamGuard() { s_netIn = nullptr; }
    } guard;
    // Loads the first character and then the first symbol, as the parse functions expect both to
    // be ready.
    PGetCh();
    PGetSym();
    Network* net = static_cast<Network*>(LipsyncMemoryManager::calloc(1, sizeof(Network)));
    if (!net)
        Error(2, "CreateNode: Cannot allocate Node %s", "ENTER");
    std::vector<SubNetDef*> definitions;
    while (s_netSym != kSymLParen) {
        if (s_netSym != kSymVar)
            PError(4);
        LabId variable = s_netIdent;
        PGetSym();
        if (s_netSym != kSymEquals)
            PError(5);
        PGetSym();
        SubNetDef* def = static_cast<SubNetDef*>(LipsyncMemoryManager::calloc(1, sizeof(SubNetDef)));
        if (!def)
            Error(2, "DefineSubNet: Unable to allocate space for subnet def");
        s_netChain = &def->chain;
        // The variable gets its definition only after this call, so its own name inside the
        // expression means an earlier definition or, without one, is an error. That rules out
        // endless copying.
        PExpr(&def->entry, &def->exit);
        if (s_netSym != kSymSemi)
            PError(6);
        PGetSym();
        // A later definition of the same name replaces the earlier one.
        variable->subnet = def;
        s_netDefined.push_back(variable);
        // Kept apart from the variables, because a replaced definition can no longer be reached
        // through its name but still has to be freed.
        definitions.push_back(def);
    }
    s_netChain = &net->chain;
    PGetSym();
    Node* begin = nullptr;
    Node* end = nullptr;
    PExpr(&begin, &end);
    if (s_netSym != kSymRParen)
        PError(7);
    PGetSym();
    if (s_netSym != kSymEOF)
        PError(2);
    // Created last, these two come at the head of the chain. They have names, so CleanUp does not
    // bypass them as glue.
    net->enterNode = CreateNode(GetLabId("ENTER", true), &net->chain, kLinkChunk, 1);
    net->exitNode = CreateNode(GetLabId("EXIT", true), &net->chain, 1, kLinkChunk);
    JoinNodes(net->enterNode, begin);
    JoinNodes(end, net->exitNode);
    s_netChain = nullptr;
    // Must precede CleanUp, which releases the sets recycled here.
    for (SubNetDef* def : definitions) {
        FreeChain(def->chain);
        LipsyncMemoryManager::free(def);
    }
    for (LabId variable : s_netDefined)
        variable->subnet = nullptr;
    s_netDefined.clear();
    CleanUp(net);
    return net;
}

// Includes the entry and exit nodes.
int CountNodes(Network const* net)
{
    int count = 0;
    for (Node const* node = net->chain; node; node = node->chain)
        ++count;
    return count;
}

// Returns to the starting state even after a parse that failed halfway. The node limit starts
// afresh here and not in ParseNetwork, so parses without a reset between them share it.
void ResetNetworkGlobals()
{
    s_netIn = nullptr;
    s_netLine.clear();
    s_netLine.shrink_to_fit();
    s_netPos = 0;
    s_netCh = 0;
    s_netEnded = false;
    s_netSym = kSymEOF;
    s_netIdent = nullptr;
    s_netChain = nullptr;
    s_netDefined.clear();
    s_netDefined.shrink_to_fit();
    s_netFreeSets = nullptr;
    s_netNodeCount = 0;
    s_netLinkCount = 0;
    s_netSetCount = 0;
    s_netDepth = 0;
}

} // namespace lipsync
