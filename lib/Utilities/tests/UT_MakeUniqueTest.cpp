/*
 * Runs a table of names through UT_MakeUnique, which asks the list through a member function
 * pointer whether a candidate is taken and counts up until one is free.
 */
#include "UT_MakeUnique.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class NameList
{
public:
    NameList(std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            m_names.insert(UT_String(n));
    }
    bool IsUsed(const UT_String& name) const { return m_names.count(name) > 0; }

private:
    std::set<UT_String> m_names;
};

TEST(UT_MakeUnique, counts_on_from_the_number_a_name_already_ends_with)
{
    struct Case
    {
        NameList used;
        const char* name;
        const char* expected;
    };
    // A name without a number continues at 2: "Drawing" tries 2, finds it taken and gets 3. "A B
    // 2" likewise skips the taken 3 and gets 4. The minus sign counts as part of the number, so -3
    // becomes -2, and counting goes on beyond the largest 32-bit int.
    const Case cases[] = {
        {{"Drawing", "Drawing 2"}, "Drawing", "Drawing 3"},
        {{"Drawing 7"}, "Drawing 7", "Drawing 8"},
        {{"Take 0"}, "Take 0", "Take 0 2"}, // zero is not a number to count on from
        {{"Sky"}, "Cloud", "Cloud"},
        {{"A B 2", "A B 3"}, "A B 2", "A B 4"},
        {{"Scene -3"}, "Scene -3", "Scene -2"},
        {{"Last 2147483647"}, "Last 2147483647", "Last 2147483648"},
        {{"Trailing "}, "Trailing ", "Trailing  2"},
    };
    for (const Case& c : cases) {
        const UT_MakeUnique<NameList> maker(c.used, &NameList::IsUsed);
        EXPECT_EQ(maker.MakeUnique(UT_String(c.name)).utf8(), c.expected) << c.name;
    }
}

} // namespace
