/*
 * Feeds small grammars and bigram tables to the engine and checks the structures it builds or the
 * errors it raises. A grammar goes into the test streams under the name the parser opens, and the
 * resulting network is reduced to sets of names, so that the order of nodes and links does not
 * matter. The bigram tests first parse a network and attach instances to it, because loading
 * stores row indices in them. Every test that allocates engine objects opens a memory scope first,
 * and table-driven tests open one per case to keep cases apart.
 */
#include "LS_Bigram.h"
#include "LS_Error.h"
#include "LS_Labels.h"
#include "LS_Network.h"
#include "LS_PhoneInstance.h"
#include "LS_TestReport.h"
#include "LS_TestStreams.h"
#include "test_locale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

using namespace lipsync;

namespace {

std::string NameOf(Node const* node)
{
    return node->name ? node->name->name : "<glue>";
}

// Links are numbered from 1, and a null set gives an empty result. Two links to nodes of the same
// name count as one.
std::set<std::string> Names(LinkSet const* set)
{
    std::set<std::string> names;
    for (int i = 1; set && i <= set->nLinks; ++i)
        names.insert(NameOf(set->links[i]));
    return names;
}

// Every link a -> b has its mirror b <- a.
bool Consistent(Network const* net)
{
    for (Node const* a = net->chain; a; a = a->chain) {
        // A node without a successor set has nothing to check, but a target without a predecessor
        // set counts as a missing mirror.
        for (int i = 1; a->succ && i <= a->succ->nLinks; ++i) {
            Node const* b = a->succ->links[i];
            bool found = false;
            for (int k = 1; b->pred && k <= b->pred->nLinks; ++k)
                found = found || b->pred->links[k] == a;
            if (!found)
                return false;
        }
    }
    return true;
}

// The caller needs an open scope, since the engine allocates nothing without one.
Network* Parse(char const* grammar, LS_TestStreams& streams)
{
    streams.Set("network", grammar);
    return ParseNetwork("network", streams);
}

// Indexing the map creates an entry even for a node without successors, so EXIT appears with an
// empty set instead of being absent.
std::map<std::string, std::set<std::string>> Successors(Network const* net)
{
    std::map<std::string, std::set<std::string>> out;
    for (Node const* node = net->chain; node; node = node->chain)
        out[NameOf(node)].merge(Names(node->succ));
    return out;
}

} // namespace

TEST(LipsyncNetwork, the_built_in_grammar_is_a_loop_of_the_eight_letters)
{
    LipsyncMemoryManager scope;
    LipSyncConfigAdaptor config;
    Network* net = ParseNetwork("network", config);
    // Eight letters plus ENTER and EXIT.
    EXPECT_EQ(CountNodes(net), 10);
    EXPECT_TRUE(Consistent(net));
    std::set<std::string> const letters = {"A", "B", "C", "D", "E", "F", "G", "X"};
    std::set<std::string> withExit = letters;
    withExit.insert("EXIT");
    auto const successors = Successors(net);
    EXPECT_EQ(successors.at("ENTER"), letters);
    // Each letter may be followed by any letter, itself included, or by the end.
    for (std::string const& letter : letters)
        EXPECT_EQ(successors.at(letter), withExit) << letter;
    EXPECT_EQ(successors.at("EXIT"), std::set<std::string>{});
    EXPECT_EQ(Names(net->exitNode->pred), letters);
    EXPECT_EQ(NameOf(net->enterNode), "ENTER");
    for (Node const* node = net->chain; node; node = node->chain) {
        EXPECT_NE(node->name, nullptr) << "a glue node is left";
        if (node->succ) {
            // Finished successor sets are trimmed to size, so there is no spare room for adding a
            // link in place.
            EXPECT_EQ(node->succ->maxLinks, node->succ->nLinks);
        }
    }
}

TEST(LipsyncNetwork, constructs_give_their_loops_skips_and_choices)
{
    // A bar gives a choice; square brackets make an item skippable, so A leads to both B and C;
    // angle brackets repeat it at least once, so B leads to itself and C but A cannot skip it.
    struct Case
    {
        char const* grammar;
        // Keyed by name, so copies of a variable add up. In ($y $x) the A inside $y leads to C and
        // the A of the last $x leads to EXIT, which gives {C, EXIT}.
        std::map<std::string, std::set<std::string>> successors;
    } const cases[] = {
        {"(A B)", {{"ENTER", {"A"}}, {"A", {"B"}}, {"B", {"EXIT"}}, {"EXIT", {}}}},
        {"(A | B)", {{"ENTER", {"A", "B"}}, {"A", {"EXIT"}}, {"B", {"EXIT"}}, {"EXIT", {}}}},
        {"(A [B] C)", {{"ENTER", {"A"}}, {"A", {"B", "C"}}, {"B", {"C"}}, {"C", {"EXIT"}}, {"EXIT", {}}}},
        {"(A <B> C)", {{"ENTER", {"A"}}, {"A", {"B"}}, {"B", {"B", "C"}}, {"C", {"EXIT"}}, {"EXIT", {}}}},
        {"/* a comment */ ( A /* inside */ B )",
         {{"ENTER", {"A"}}, {"A", {"B"}}, {"B", {"EXIT"}}, {"EXIT", {}}}},
        {"$x = A | B;\n$y = $x C;\n($y $x)",
         {{"ENTER", {"A", "B"}},
          {"A", {"C", "EXIT"}},
          {"B", {"C", "EXIT"}},
          {"C", {"A", "B"}},
          {"EXIT", {}}}},
    };
    for (Case const& c : cases) {
        LipsyncMemoryManager scope;
        LS_TestStreams streams;
        Network* net = Parse(c.grammar, streams);
        EXPECT_TRUE(Consistent(net)) << c.grammar;
        auto successors = Successors(net);
        // Nodes of one name (clones of a variable) are merged.
        EXPECT_EQ(successors, c.successors) << c.grammar;
    }
}

TEST(LipsyncNetwork, braces_keep_a_glue_node_that_allows_no_repetition)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    Network* net = Parse("(A {B} C)", streams);
    EXPECT_TRUE(Consistent(net));
    // A reaches C directly or through B any number of times.
    std::set<std::string> reachable;
    // Work list for a walk that starts at A and collects the names it can reach.
    std::vector<Node const*> todo;
    for (Node const* node = net->chain; node; node = node->chain)
        if (NameOf(node) == "A")
            todo.push_back(node);
    // The repetition makes a cycle, so without this set the walk would never finish.
    std::set<Node const*> seen;
    while (!todo.empty()) {
        Node const* node = todo.back();
        todo.pop_back();
        for (int i = 1; node->succ && i <= node->succ->nLinks; ++i) {
            Node const* next = node->succ->links[i];
            if (seen.insert(next).second) {
                reachable.insert(NameOf(next));
                // Only glue and B are expanded. C is recorded but not followed, so finding it
                // means that A gets there through nothing but those two.
                if (next->name == nullptr || NameOf(next) == "B")
                    todo.push_back(next);
            }
        }
    }
    EXPECT_TRUE(reachable.count("B"));
    EXPECT_TRUE(reachable.count("C"));
}

TEST(LipsyncNetwork, output_names_and_escaped_identifiers)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    // The parser sees a backslash before the inner parenthesis, which makes that character part of
    // the name. A plain item outputs its own name, %out replaces it, and %% leaves no output name
    // at all.
    Network* net = Parse("(\\(x A%out B%%)", streams);
    std::map<std::string, Node const*> byName;
    for (Node const* node = net->chain; node; node = node->chain)
        byName[NameOf(node)] = node;
    ASSERT_TRUE(byName.count("(x"));
    EXPECT_STREQ(byName["(x"]->outName->name, "(x");
    EXPECT_STREQ(byName["A"]->outName->name, "out");
    EXPECT_EQ(byName["B"]->outName, nullptr);
}

TEST(LipsyncNetwork, faulty_grammars_fail_with_their_error_numbers)
{
    struct Case
    {
        char const* grammar;
        // Printed beside the caret to tell the syntax errors apart; the code raised is 22 for all
        // of them.
        int number;
        char const* message;
    } const cases[] = {
        {"(A |", 1, "ParseError: Unexpected EOF"},
        {"(A B", 7, "ParseError: ) expected"},
        {"(A) B", 2, "ParseError: Garbage at end of file"},
        {"(A | )", 3, "ParseError: Factor expected"},
        {"A | B", 4, "ParseError: variable expected"},
        {"$x A;", 5, "ParseError: = expected"},
        {"$x = A (A)", 6, "ParseError: ; expected"},
        {"(A [B)", 8, "ParseError: ] expected"},
        {"(A {B)", 9, "ParseError: } expected"},
        {"(A <B)", 10, "ParseError: > expected"},
        {"(<<A | B)", 11, "ParseError: >> expected"},
        {"(A % = )", 12, "ParseError: External name expected"},
    };
    for (Case const& c : cases) {
        LipsyncMemoryManager scope;
        LS_CapturedReports reports;
        LS_TestStreams streams;
        std::string text;
        EXPECT_EQ(LS_ErrorCode([&] { Parse(c.grammar, streams); }, &text), 22) << c.grammar;
        EXPECT_EQ(text, c.message) << c.grammar;
        std::string const err = reports.Err();
        // The line break after the number keeps 1 from matching 10, 11 or 12.
        EXPECT_NE(err.find("^  *** Error " + std::to_string(c.number) + "\n"), std::string::npos) << err;
        EXPECT_NE(err.find(std::string(": ERROR ") + c.message + "\nABORTED [22]\n"), std::string::npos)
            << err;
    }
}

TEST(LipsyncNetwork, the_caret_stands_under_the_failing_position)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    LS_TestStreams streams;
    LS_ErrorCode([&] { Parse("(A | )", streams); });
    std::string const err = reports.Err();
    // The text has 6 characters and 6 spaces precede the caret, so it stands just past the closing
    // parenthesis.
    EXPECT_EQ(err.substr(0, err.find("Error")), "(A | )\n      ^  *** ");
}

TEST(LipsyncNetwork, other_failures_are_fatal_with_their_own_codes)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    // With false and no text set, there is no network to open, hence error 3. Parse supplies a
    // text for the calls that follow.
    LS_TestStreams streams(false);
    std::string text;
    EXPECT_EQ(LS_ErrorCode([&] { ParseNetwork("network", streams); }, &text), 3);
    EXPECT_EQ(text, "InitScan: Cannot open Network Defn file network");
    EXPECT_EQ(LS_ErrorCode([&] { Parse("($y)", streams); }, &text), 23);
    EXPECT_EQ(text, "PVariable: Variable y is undefined");
    // Variables of variables multiply: the grammar is refused, not built.
    std::string grammar = "$a0 = x x;\n";
    for (int i = 1; i < 20; ++i)
        grammar += "$a" + std::to_string(i) + " = $a" + std::to_string(i - 1) + " $a" +
                   std::to_string(i - 1) + ";\n";
    grammar += "($a19)\n";
    EXPECT_EQ(LS_ErrorCode([&] { Parse(grammar.c_str(), streams); }), 2);
    std::string nested;
    // Breaking the line after every 100 parentheses keeps it short enough to be read whole, so the
    // depth of 500 is what fails and not the line length.
    for (int i = 0; i < 500; ++i)
        nested += i % 100 == 99 ? "(\n" : "(";
    nested += "A";
    for (int i = 0; i < 500; ++i)
        nested += i % 100 == 99 ? ")\n" : ")";
    EXPECT_EQ(LS_ErrorCode([&] { Parse(nested.c_str(), streams); }, &text), 22);
    EXPECT_EQ(text, "ParseError: Expression nested too deeply");
}

TEST(LipsyncNetwork, long_lines_end_the_text_and_identifiers_keep_eighty_characters)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    LS_TestStreams streams;
    // Of these 100 characters the first 80 remain, and the grammar still parses.
    std::string const name(100, 'n');
    Network* net = Parse(("(" + name + ")").c_str(), streams);
    bool found = false;
    for (Node const* node = net->chain; node; node = node->chain)
        found = found || NameOf(node) == std::string(80, 'n');
    EXPECT_TRUE(found);
    // The 260 blanks make the line too long, so the text ends before the closing parenthesis is
    // seen and parsing fails.
    EXPECT_EQ(LS_ErrorCode([&] { Parse(("(A " + std::string(260, ' ') + ")").c_str(), streams); }), 22);
}

TEST(LipsyncNetwork, a_context_loop_links_members_whose_contexts_agree)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    Network* net = Parse("(<< a+b | a-b | b-a+b >>)", streams);
    EXPECT_TRUE(Consistent(net));
    auto const successors = Successors(net);
    // a+b may be followed by members centred on b whose left context is a.
    // Member i may be followed by j when i's right context is j's centre and
    // j's left context is i's centre (a missing context fits anything).
    EXPECT_EQ(successors.at("a+b"), (std::set<std::string>{"a-b", "EXIT"}));
    // a-b is centred on b and has no right context, so any centre may follow. a+b has no left
    // context and b-a+b has b, so both fit; a-b itself wants a on its left and is left out.
    EXPECT_EQ(successors.at("a-b"), (std::set<std::string>{"a+b", "b-a+b", "EXIT"}));
    EXPECT_EQ(successors.at("b-a+b"), (std::set<std::string>{"a-b", "EXIT"}));
    // Entering the loop checks no context, so every member can come first.
    EXPECT_EQ(successors.at("ENTER"), (std::set<std::string>{"a+b", "a-b", "b-a+b"}));
    // Members whose rows are equal share one successor set.
    std::map<std::string, Node const*> byName;
    for (Node const* node = net->chain; node; node = node->chain)
        byName[NameOf(node)] = node;
    // Compares pointers, not contents: both nodes lead to a-b and EXIT and hold the very same set,
    // so a change made through one shows in the other.
    EXPECT_EQ(byName.at("a+b")->succ, byName.at("b-a+b")->succ);
    EXPECT_NE(byName.at("a+b")->succ, byName.at("a-b")->succ);
}

TEST(LipsyncNetwork, a_variable_in_a_context_loop_stands_for_its_entry_successors)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    Network* net = Parse("$v = p | q;\n(<< $v | a+p >>)", streams);
    EXPECT_TRUE(Consistent(net));
    auto const successors = Successors(net);
    // No member has a left context, and p and q have no right one either, so after p or q
    // everything fits. After a+p the variable fits because it contains p, and it brings q along as
    // well, while a+p is centred on a and cannot follow itself.
    std::set<std::string> const all = {"p", "q", "a+p"};
    EXPECT_EQ(successors.at("ENTER"), all);
    EXPECT_EQ(successors.at("p"), (std::set<std::string>{"p", "q", "a+p", "EXIT"}));
    EXPECT_EQ(successors.at("q"), (std::set<std::string>{"p", "q", "a+p", "EXIT"}));
    // a+p needs a member centred on p next: the variable's.
    EXPECT_EQ(successors.at("a+p"), (std::set<std::string>{"p", "q", "EXIT"}));
}

TEST(LipsyncNetwork, a_clone_shares_its_link_sets_as_the_original_does)
{
    LipsyncMemoryManager scope;
    Node* chain = nullptr;
    SubNetDef def{};
    def.chain = nullptr;
    Node* begin = CreateNode(nullptr, &def.chain, 10, 10);
    Node* a = CreateNode(GetLabId("a", true), &def.chain, 10, 10);
    Node* b = CreateNode(GetLabId("b", true), &def.chain, 10, 0);
    JoinNodes(begin, a);
    // b shares a's predecessor set.
    b->pred = a->pred;
    // Two nodes now hold this set, so its use count must be raised by hand.
    ++a->pred->nUse;
    // Only begin's side needs the new link, since the shared predecessor set already lists begin
    // from joining a.
    begin->succ->links[++begin->succ->nLinks] = b;
    def.entry = begin;
    def.exit = b;
    Node* entry = nullptr;
    Node* exit = nullptr;
    CloneNetwork(def, &chain, &entry, &exit);
    ASSERT_NE(entry, begin);
    EXPECT_EQ(Names(entry->succ), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(NameOf(exit), "b");
    // a was joined first, so its clone is link 1 and b's is link 2.
    Node* clonedA = entry->succ->links[1];
    EXPECT_EQ(clonedA->pred, exit->pred);
    // The cloned set counts its own two users, the clones of a and b.
    EXPECT_EQ(exit->pred->nUse, 2);
    // Links inside the clone must lead to cloned nodes; begin here would tie the copy to the
    // original.
    EXPECT_EQ(exit->pred->links[1], entry);
}

TEST(LipsyncLabels, are_interned_once_by_their_hash)
{
    LipsyncMemoryManager scope;
    LabId a = GetLabId("A", true);
    EXPECT_EQ(GetLabId("A", true), a);
    EXPECT_EQ(GetLabId("A", false), a);
    // Asking twice shows that a lookup without creation leaves no entry behind.
    EXPECT_EQ(GetLabId("missing", false), nullptr);
    EXPECT_EQ(GetLabId("missing", false), nullptr);
    // Bytes above 127 hash as signed characters and still intern.
    char const high[] = {'\xe9', 't', '\xe9', '\0'};
    LabId h = GetLabId(high, true);
    EXPECT_STREQ(h->name, high);
    EXPECT_EQ(GetLabId(high, false), h);
    // A new label has index 0, which no row uses because rows count from 1.
    EXPECT_EQ(h->bigramIndex, 0);
    // Empties the table while the scope is still open, so a LabId obtained earlier can no longer
    // be found by name.
    InitLabel();
    EXPECT_EQ(GetLabId("A", false), nullptr);
}

TEST(LipsyncLabels, tristrip_keeps_the_centre_of_a_context_name)
{
    for (char const* name : {"a-b+c", "b+c", "a-b", "b"}) {
        // TriStrip edits the text in place, so it gets a writable copy; the longest name needs 6
        // bytes with its terminator.
        char buffer[16];
        std::strcpy(buffer, name);
        TriStrip(buffer);
        EXPECT_STREQ(buffer, "b") << name;
    }
    std::istringstream in("first line\nsecond\n");
    char label[100];
    // Reads a whole line, blanks included, drops the line break, and returns false once the input
    // is used up.
    EXPECT_TRUE(ReadLabel(in, label));
    EXPECT_STREQ(label, "first line");
    EXPECT_TRUE(ReadLabel(in, label));
    EXPECT_STREQ(label, "second");
    EXPECT_FALSE(ReadLabel(in, label));
}

namespace {

// The built-in network with an instance on every model node.
Network* NetworkWithInstances(LipSyncConfigAdaptor& config)
{
    GetLabId("ENTER", true);
    GetLabId("EXIT", true);
    Network* net = ParseNetwork("network", config);
    // LoadBigram stores each model's row index in its instance, so these must exist before it
    // runs.
    LS_AttachTestInstances(net);
    return net;
}

// Writes the column count, then each row as a label number followed by its probabilities, all as
// floats. The rows are not checked against n, so faulty tables can be built too. With n = 8 a row
// takes (1 + 8) * 4 = 36 bytes, the size used for zero filler rows further down.
std::string Bigram(int n, std::vector<std::pair<float, std::vector<float>>> const& rows)
{
    LS_TokenEncoder out;
    out << static_cast<float>(n);
    for (auto const& [label, probabilities] : rows) {
        out << label;
        out.Values(probabilities);
    }
    return out.Bytes();
}

} // namespace

TEST(LipsyncBigram, the_built_in_bigram_loads_and_indexes_every_letter)
{
    LipsyncMemoryManager scope;
    LipSyncConfigAdaptor config;
    Network* net = NetworkWithInstances(config);
    LoadBigram("bigram", config, net);
    ASSERT_NE(bigram_, nullptr);
    EXPECT_EQ(bigram_->Rows(), 8);
    std::set<int> indices;
    for (Node* node = net->chain; node; node = node->chain)
        if (node->inst) {
            int const index = static_cast<_PhoneInstance*>(node->inst)->bigramIndex;
            // The label and the instance must agree on the row.
            EXPECT_EQ(GetLabId(node->name->name, false)->bigramIndex, index);
            indices.insert(index);
        }
    // Eight model nodes and eight different indices mean that no two letters share a row.
    EXPECT_EQ(indices, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (int i = 1; i <= 8; ++i) {
        // Entries are natural logs, so exp gives the probabilities back and each row must add up
        // to 1.
        double sum = 0;
        for (int j = 1; j <= 8; ++j)
            sum += std::exp((*bigram_)[i][j]);
        EXPECT_NEAR(sum, 1.0, 1e-6);
    }
}

TEST(LipsyncBigram, a_bigram_in_the_format_loads_its_logs_and_enter_and_exit_rows)
{
    LipsyncMemoryManager scope;
    LS_TestStreams streams;
    GetLabId("ENTER", true);
    GetLabId("EXIT", true);
    Network* net = Parse("(<A | B>)", streams);
    LS_AttachTestInstances(net);
    // A letter is written as its character code, while -1 marks the ENTER row and -2 the EXIT row.
    // Rows are numbered as they come and columns follow the same order: ENTER 1, A 2, B 3, EXIT 4.
    streams.Set("bigram", Bigram(4, {{-1.0f, {0.0f, 0.5f, 0.5f, 0.0f}},
                                     {'A', {0.0f, 0.25f, 0.25f, 0.5f}},
                                     {'B', {0.0f, 0.7f, 0.2f, 0.1f}},
                                     {-2.0f, {1.0f, 0.0f, 0.0f, 0.0f}}}));
    LoadBigram("bigram", streams, net);
    EXPECT_EQ(GetLabId("ENTER", false)->bigramIndex, 1);
    EXPECT_EQ(GetLabId("A", false)->bigramIndex, 2);
    EXPECT_EQ(GetLabId("EXIT", false)->bigramIndex, 4);
    // Row 3, column 2 is B followed by A, given as 0.7.
    EXPECT_FLOAT_EQ((*bigram_)[3][2], std::log(0.7f));
    EXPECT_FLOAT_EQ((*bigram_)[2][4], std::log(0.5f));
    // A probability of zero has no finite log, so it is stored as kLogZero.
    EXPECT_EQ((*bigram_)[1][1], static_cast<float>(kLogZero));
}

TEST(LipsyncBigram, faulty_bigrams_fail_with_their_codes_and_texts)
{
    // The engine writes its numbers in the process's locale; these texts are the C one's.
    const TestLocale locale("C");
    std::vector<float> const uniform(8, 0.125f);
    auto rows = [&](std::string const& letters) {
        std::vector<std::pair<float, std::vector<float>>> out;
        for (char c : letters)
            out.push_back({static_cast<float>(c), uniform});
        return out;
    };
    // 0.2 + 7 * 0.125 = 1.075, the sum quoted in the error.
    std::vector<float> skewed = uniform;
    skewed[0] = 0.2f;
    // The row still adds up to 1, as 6 * 0.125 - 0.125 + 0.375, so the sign alone makes it fail.
    // Index 2 here is entry 3 in the message.
    std::vector<float> negative = uniform;
    negative[2] = -0.125f;
    negative[3] = 0.375f;
    struct Case
    {
        // An empty stream counts as one that cannot be opened, and two bytes are too short for the
        // leading float. Seven rows under a count of 8 leave too many columns; four bytes after
        // the eighth row count as one row too many.
        std::string bytes;
        int code;
        char const* text;
    } const cases[] = {
        {"", 3, "ReadBigram: Cannot open bigram file bigram"},
        {Bigram(0, {}), 350, "NumPhn: No nb of bigram probs in bigram"},
        {"ab", 350, "NumPhn: No nb of bigram probs in bigram"},
        {Bigram(8, rows("ABCDEFG")), 350, "ReadBigram: More columns than rows in bigram bigram"},
        {Bigram(8, rows("ABCDEFGX")) + Bigram(8, {}).substr(0, 4), 350,
         "ReadBigram: More rows than columns in bigram bigram"},
        {Bigram(8, rows("ABCDEFGQ")), 343, "ReadBigram: Label name Q in bigram file bigram is unknown"},
        {Bigram(8, rows("ABCDEFGA")), 350, "ReadBigram: Duplicated name A in bigram bigram"},
        {Bigram(8, {{'A', negative}}) + std::string(7 * 36, '\0'), 350,
         "ReadBigram: In bigram file (bigram), entry 3 for A is -ve (-1.250000e-01)"},
        {Bigram(8, {{'A', skewed}}) + std::string(7 * 36, '\0'), 350,
         "ReadBigram: Row A of bigram bigram adds up to 1.075000"},
    };
    for (Case const& c : cases) {
        LipsyncMemoryManager scope;
        LS_CapturedReports reports;
        LS_TestStreams streams;
        // The network name has no text set here, so the built-in grammar is parsed and only the
        // bigram is replaced.
        Network* net = NetworkWithInstances(streams);
        streams.Set("bigram", c.bytes);
        std::string text;
        EXPECT_EQ(LS_ErrorCode([&] { LoadBigram("bigram", streams, net); }, &text), c.code) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(LipsyncBigram, every_model_node_needs_a_row)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    LS_TestStreams streams;
    Network* net = NetworkWithInstances(streams);
    // The table itself is valid, 7 rows of 7 entries at 1/7 each, so loading gets as far as
    // matching rows to nodes. The network also has a node X without a row, and that raises 344.
    std::vector<float> seven(7, 1.0f / 7);
    LS_TokenEncoder out;
    out << 7.0f;
    for (char c : std::string("ABCDEFG")) {
        out << static_cast<float>(c);
        out.Values(seven);
    }
    streams.Set("bigram", out.Bytes());
    std::string text;
    EXPECT_EQ(LS_ErrorCode([&] { LoadBigram("bigram", streams, net); }, &text), 344);
    EXPECT_EQ(text, "SetBigramIndex: Label X not found in bigram file bigram");
}
