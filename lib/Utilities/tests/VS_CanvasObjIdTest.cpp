/*
 * Checks that a new counter yields 1, then 2, and that the shared counter is a single object.
 */
#include "VS_CanvasObjId.h"

#include <gtest/gtest.h>

namespace {

TEST(VS_CanvasObjIdCounter, counts_from_one_and_the_shared_counter_is_one)
{
    VS_CanvasObjIdCounter ids;
    EXPECT_EQ(ids.Next(), 1);
    EXPECT_EQ(ids.Next(), 2);
    // Other code in the process may already have advanced the shared counter, so only the increase
    // is compared.
    VS_CanvasObjId const next = VS_CanvasObjIdCounter::Shared().Next();
    EXPECT_GT(next, 0);
    EXPECT_EQ(VS_CanvasObjIdCounter::Shared().Next(), next + 1);
    EXPECT_EQ(&VS_CanvasObjIdCounter::Shared(), &VS_CanvasObjIdCounter::Shared());
}

} // namespace
