/*
 * Checks the engine's scoped memory and its error reports. A LipsyncMemoryManager on the stack
 * becomes the current one, the static allocation calls count their blocks in it, and its end puts
 * the engine's globals and label table back to their defaults. Tests therefore dirty that state
 * inside a block and inspect it after the closing brace, or compare two whole runs. The report
 * tests capture the output streams before raising a warning or fatal error, then compare the text.
 */
#include "LS_Bigram.h"
#include "LS_Error.h"
#include "LS_FrontEndSettings.h"
#include "LS_HModel.h"
#include "LS_Labels.h"
#include "LS_Network.h"
#include "LS_ParamData.h"
#include "LS_PhoneInstance.h"
#include "LS_TestReport.h"
#include "LS_TestStreams.h"
#include "LipsyncMemoryManager.h"
#include "test_locale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace lipsync;

TEST(LipsyncMemoryScope, every_allocation_of_the_scope_is_one_of_its_blocks_until_freed)
{
    LipsyncMemoryManager scope;
    EXPECT_EQ(LipsyncMemoryManager::Current(), &scope);
    void* a = LipsyncMemoryManager::malloc(10);
    void* b = LipsyncMemoryManager::calloc(4, 8);
    Vector* v = new Vector(5);
    ASSERT_TRUE(a && b && v);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b) % 16, 0u);
    // The vector object and its elements.
    EXPECT_EQ(scope.BlockCount(), 4u);
    // calloc(4, 8) gives 4 * 8 = 32 bytes, and each must be zero.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(static_cast<unsigned char*>(b)[i], 0);
    // Freeing a takes away one block and deleting v two, so the count drops from 4 to 1 and b is
    // left.
    LipsyncMemoryManager::free(a);
    delete v;
    EXPECT_EQ(scope.BlockCount(), 1u);
    // Freeing null is allowed and releases nothing; Dealloc then gives back the calloc block.
    LipsyncMemoryManager::free(nullptr);
    LipsyncMemoryManager::Dealloc(b);
    EXPECT_EQ(scope.BlockCount(), 0u);
}

TEST(LipsyncMemoryScope, realloc_keeps_the_first_bytes_and_frees_the_old_block)
{
    LipsyncMemoryManager scope;
    char* p = static_cast<char*>(LipsyncMemoryManager::malloc(8));
    std::memcpy(p, "abcdefgh", 8);
    char* smaller = static_cast<char*>(LipsyncMemoryManager::realloc(p, 3));
    EXPECT_EQ(std::string(smaller, 3), "abc");
    EXPECT_EQ(scope.BlockCount(), 1u);
    // Growing from 3 to 100 bytes carries over just the 3 old ones, so nothing is asserted about
    // the other 97.
    char* larger = static_cast<char*>(LipsyncMemoryManager::realloc(smaller, 100));
    EXPECT_EQ(std::string(larger, 3), "abc");
    EXPECT_EQ(scope.BlockCount(), 1u);
    // A null pointer makes realloc allocate afresh, which adds a second block beside larger.
    char* fresh = static_cast<char*>(LipsyncMemoryManager::realloc(nullptr, 5));
    EXPECT_NE(fresh, nullptr);
    EXPECT_EQ(scope.BlockCount(), 2u);
}

TEST(LipsyncMemoryScope, without_a_scope_nothing_is_allocated)
{
    // Holds only if no earlier test left a scope open.
    EXPECT_EQ(LipsyncMemoryManager::Current(), nullptr);
    EXPECT_EQ(LipsyncMemoryManager::malloc(16), nullptr);
    LS_CapturedReports reports;
    // malloc answers a missing scope with null, whereas new on an engine class has to throw.
    EXPECT_THROW(new Vector(3), std::bad_alloc);
    // The same failure as the engine's fatal error 2, reported as one.
    std::string text;
    EXPECT_EQ(LS_ErrorCode([] { new Matrix(2, 2); }, &text), 2);
    EXPECT_EQ(text, "LipsyncMemoryManager: Cannot allocate an object of " + std::to_string(sizeof(Matrix)) +
                        " bytes");
    // Matching from the colon on accepts whatever program name or earlier output comes before it.
    EXPECT_NE(reports.Err().find(": ERROR " + text + "\nABORTED [2]\n"), std::string::npos);
}

TEST(LipsyncMemoryScope, its_end_resets_every_engine_global)
{
    {
        LipsyncMemoryManager scope;
        char name[] = "nul";
        char* argv[] = {name};
        InitShell(1, argv);
        GetLabId("ENTER", true);
        GetLabId("A", true)->bigramIndex = 3;
        // Each value assigned here differs from its default, such as 12 against 30 for pOrder;
        // otherwise the checks after the block would pass without any reset.
        pOrder = 12;
        nParms = 4;
        fPeriod = 5.0f;
        preEmp = 0.5f;
        gramScale = 3.0f;
        bigTStrip = false;
        // This matrix is a block of the scope, so the global must be null again once the scope has
        // gone.
        bigram_ = new Matrix(2, 2);
        DataFile f;
        SpCreate(100000, 36, kKindMFCC_E, &f);
        SpOp(&f);
        // Shows that hcoerce really has moved away from ANON, which makes the later check for ANON
        // meaningful.
        EXPECT_EQ(hcoerce, kKindMFCC_E_D_A);
        EXPECT_EQ(ProgramName(), "nul");
    }
    EXPECT_EQ(LipsyncMemoryManager::Current(), nullptr);
    EXPECT_EQ(ProgramName(), "");
    EXPECT_EQ(pOrder, 30);
    EXPECT_EQ(nParms, 8);
    EXPECT_EQ(fPeriod, 10.0f);
    EXPECT_EQ(fDur, 25.0f);
    EXPECT_EQ(preEmp, 0.9375f);
    EXPECT_EQ(escale, 1.0f);
    EXPECT_EQ(gramScale, 1.0f);
    EXPECT_TRUE(bigTStrip);
    EXPECT_EQ(bigram_, nullptr);
    EXPECT_EQ(hcoerce, ANON);
    EXPECT_EQ(format, kFormatEngine);
    // Looking up without creating, in a new scope, shows that the label table itself was emptied.
    LipsyncMemoryManager next;
    EXPECT_EQ(GetLabId("ENTER", false), nullptr);
    EXPECT_EQ(GetLabId("A", false), nullptr);
}

namespace {

// What a run computes from the built-in streams: the loop's shape, every
// model's log transitions and the output of each state for one observation.
std::vector<double> OneRun()
{
    // Being local, the scope gives each call its own start and end. The result holds plain
    // doubles, so it can outlive the engine's blocks.
    LipsyncMemoryManager scope;
    LipSyncConfigAdaptor config;
    char name[] = "nul";
    char* argv[] = {name};
    InitShell(1, argv);
    auto const [list, net] = LS_LoadBuiltIns(config);
    std::vector<double> result{static_cast<double>(CountNodes(net))};
    Streams o;
    MakeStreams(&o, list->physical[1]->swidth);
    // Engine vectors count from 1, so the observation is 0.1, 0.2, 0.3 and so on.
    for (int i = 1; i <= o.fv[1]->Size(); ++i)
        (*o.fv[1])[i] = 0.1f * static_cast<float>(i);
    for (int p = 1; p <= list->numPhysical; ++p) {
        HMMDef* def = list->physical[p];
        // The first and last states are left out because they emit nothing: a model of 5 states
        // contributes outputs for 2, 3 and 4. The transitions below cover every state.
        for (int j = 2; j < def->numStates; ++j)
            result.push_back(OutP(o, def, j));
        for (int i = 1; i <= def->numStates; ++i)
            for (int j = 1; j <= def->numStates; ++j)
                result.push_back((*def->transP)[i][j]);
    }
    for (Node* node = net->chain; node; node = node->chain)
        if (node->inst)
            result.push_back(static_cast<_PhoneInstance*>(node->inst)->bigramIndex);
    return result;
}

} // namespace

TEST(LipsyncMemoryScope, two_runs_in_a_row_give_identical_results)
{
    std::vector<double> const first = OneRun();
    std::vector<double> const second = OneRun();
    // Guards against two empty results passing as equal. The comparison after it is exact, with no
    // tolerance.
    ASSERT_GT(first.size(), 10u);
    EXPECT_EQ(first, second);
}

TEST(LipsyncReport, a_warning_prints_the_program_name_and_the_message_on_the_output)
{
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    char name[] = "nul";
    char* argv[] = {name};
    InitShell(1, argv);
    // A negative code prints a warning and returns, as 0 does in the next test; the positive 9
    // further down raises instead.
    Error(-340, "No tokens survived to end of input for %s", "nil");
    EXPECT_EQ(reports.Out(), "nul: WARNING No tokens survived to end of input for nil\n");
    EXPECT_EQ(reports.Err(), "");
}

TEST(LipsyncReport, only_the_engines_conversions_are_expanded)
{
    // The engine writes its numbers in the process's locale; these texts are the C one's.
    const TestLocale locale("C");
    LipsyncMemoryManager scope;
    LS_CapturedReports reports;
    // Not a literal, so that the compiler does not check it as printf's.
    char const* format = "%c|%d|%ld|%e|%f|%s|%x|%%|100%";
    // No InitShell has run, so the line starts with an empty program name. The unknown %x, the %%
    // and the lone % at the end each expand to nothing, which leaves the three bars before 100.
    Error(0, format, 'Q', -7, 123456789012L, 1.5, 2.25, "text");
    EXPECT_EQ(reports.Out(), ": WARNING Q|-7|123456789012|1.500000e+00|2.250000|text|||100\n");
}

TEST(LipsyncReport, a_fatal_error_prints_its_line_then_raises_the_code_and_text)
{
    LS_CapturedReports reports;
    std::string text;
    int code = 0;
    {
        LipsyncMemoryManager scope;
        char name[] = "nul";
        char* argv[] = {name};
        InitShell(1, argv);
        GetLabId("A", true);
        // LS_ErrorCode catches the error and hands back its code and text, so both can be checked
        // after the scope has ended.
        code = LS_ErrorCode([] { Error(9, "LUDecompose: Matrix is Singular"); }, &text);
    }
    EXPECT_EQ(code, 9);
    EXPECT_EQ(text, "LUDecompose: Matrix is Singular");
    EXPECT_EQ(reports.Err(), "nul: ERROR LUDecompose: Matrix is Singular\nABORTED [9]\n");
    EXPECT_EQ(reports.Out(), "");
    // The scope ended while the error unwound: the engine is reset.
    LipsyncMemoryManager next;
    EXPECT_EQ(GetLabId("A", false), nullptr);
    EXPECT_EQ(ProgramName(), "");
}

TEST(LipsyncReport, a_fatal_error_deep_in_a_reader_ends_the_scope_cleanly)
{
    LS_CapturedReports reports;
    LS_TestStreams streams;
    streams.Set("network", "(A B");
    // Here the exception itself passes through the scope's destructor, which must still leave no
    // current scope behind.
    EXPECT_THROW(
        {
            LipsyncMemoryManager scope;
            ParseNetwork("network", streams);
        },
        LS_EngineError);
    EXPECT_EQ(LipsyncMemoryManager::Current(), nullptr);
    // The next run starts clean and succeeds.
    LipsyncMemoryManager scope;
    streams.Set("network", "(A B)");
    Network* net = ParseNetwork("network", streams);
    // ENTER, A, B and EXIT make 4 nodes.
    EXPECT_EQ(CountNodes(net), 4);
}
