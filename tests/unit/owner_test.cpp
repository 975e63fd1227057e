/*
 * Checks an owning handle wrapper through policies that note each release in a list instead of
 * freeing anything. A test keeps its owners in an inner block, so that their destructors run at
 * its closing brace and the list can be read afterwards. The counting policies share one list,
 * which the fixture empties before each test; the table tests empty it again for each case and
 * once more before the block ends. The last test has a list of its own, filled by a plain
 * function.
 */
#include "common/owner.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Every release, as (handle, the releaser's tag), in order.
struct Released {
    int handle;
    int tag;
};
// Outlives the owners, so what their destructors append can still be read once the block that held
// them has ended.
std::vector<Released> released;

// Handles are small numbers; 0 owns nothing. The tag stands for what a
// policy may carry, such as the window whose DC it gives back.
struct CountingPolicy {
    using Handle = int;
    // Owners built without a policy record tag 0; tests that compare tags pass another number, so
    // a policy lost on the way shows up.
    int tag = 0;
    static Handle None() { return 0; }
    void operator()(Handle handle) const { released.push_back({handle, tag}); }
};
using Counted = Owned<CountingPolicy>;

// A policy whose None is not the type's zero, as a file's INVALID_HANDLE_VALUE.
struct MinusOnePolicy : CountingPolicy {
    // Hides the base's None rather than overriding it, so the policy type given to Owned decides.
    // Tag and call operator are inherited: these releases land in the same list.
    static Handle None() { return -1; }
};

class OwnerTest : public ::testing::Test {
protected:
    void SetUp() override { released.clear(); }

    // Keeps order and repeats, so a double release shows: {7, 7} is not {7}.
    static std::vector<int> ReleasedHandles() {
        std::vector<int> handles;
        for (const Released& r : released) handles.push_back(r.handle);
        return handles;
    }
};

TEST_F(OwnerTest, AHandleIsReleasedOnceWhenItsOwnerGoes) {
    {
        const Counted owner(7, CountingPolicy{3});
        EXPECT_TRUE(owner.IsSet());
        EXPECT_EQ(owner.get(), 7);
        EXPECT_TRUE(released.empty());
    }
    // Must stop the test on failure, since the next lines index the first entry.
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].handle, 7);
    EXPECT_EQ(released[0].tag, 3);
}

TEST_F(OwnerTest, NoneIsNeverReleased) {
    {
        const Counted empty;
        const Counted none(0);
        const Owned<MinusOnePolicy> file(-1);
        EXPECT_FALSE(empty.IsSet());
        EXPECT_FALSE(none.IsSet());
        EXPECT_FALSE(file.IsSet());
        // This temporary dies at the end of the statement, so a wrong release of -1 would be in
        // the list checked below.
        EXPECT_EQ(Owned<MinusOnePolicy>().get(), -1);
    }
    EXPECT_TRUE(released.empty());
    {
        // Where None is -1, 0 is a handle like any other.
        const Owned<MinusOnePolicy> file(0);
        EXPECT_TRUE(file.IsSet());
    }
    // The braces make a list of one element, 0; parentheses would make an empty one.
    EXPECT_EQ(ReleasedHandles(), std::vector<int>{0});
}

TEST_F(OwnerTest, AMoveTakesTheHandleAndTheWayOfReleasingIt) {
    {
        Counted from(5, CountingPolicy{9});
        const Counted to(std::move(from));
        EXPECT_FALSE(from.IsSet());
        EXPECT_EQ(to.get(), 5);
        EXPECT_TRUE(released.empty());
    }
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].handle, 5);
    EXPECT_EQ(released[0].tag, 9);
}

TEST_F(OwnerTest, AMoveAssignmentReleasesWhatTheTargetHeld) {
    struct Case {
        int target;  // 0: the target owns nothing
        int source;  // 0: the source owns nothing
        std::vector<int> releasedAtAssignment;
        std::vector<int> releasedAtEnd;
    };
    const Case cases[] = {
        {1, 2, {1}, {2}},
        {0, 2, {}, {2}},
        {1, 0, {1}, {}},
        {0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        released.clear();
        {
            // The tags differ so that the loop at the end can tell that the source's policy moved
            // over together with its handle.
            Counted target(c.target, CountingPolicy{1});
            Counted source(c.source, CountingPolicy{2});
            target = std::move(source);
            EXPECT_EQ(ReleasedHandles(), c.releasedAtAssignment) << c.target << " <- " << c.source;
            EXPECT_FALSE(source.IsSet());
            EXPECT_EQ(target.get(), c.source);
            // Leaves only the destructors' releases for the next check: for 1 <- 2, handle 1 went
            // at the assignment and 2 goes at the brace.
            released.clear();
        }
        EXPECT_EQ(ReleasedHandles(), c.releasedAtEnd) << c.target << " <- " << c.source;
        for (const Released& r : released) EXPECT_EQ(r.tag, 2) << "released the source's way";
    }
}

TEST_F(OwnerTest, AMoveOntoItselfKeepsTheHandle) {
    {
        Counted owner(4);
        Counted& same = owner;
        owner = std::move(same);
        EXPECT_EQ(owner.get(), 4);
        EXPECT_TRUE(released.empty());
    }
    EXPECT_EQ(ReleasedHandles(), std::vector<int>{4});
}

TEST_F(OwnerTest, ResetReleasesTheHandleHeldBeforeOnly) {
    struct Case {
        int before;
        int after;
        std::vector<int> releasedAtReset;
    };
    const Case cases[] = {
        {1, 2, {1}},  // replaced
        {1, 0, {1}},  // emptied
        {0, 2, {}},   // filled
        {1, 1, {}},   // the same handle stays owned, and alive
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        released.clear();
        {
            Counted owner(c.before, CountingPolicy{6});
            owner.reset(c.after);
            EXPECT_EQ(ReleasedHandles(), c.releasedAtReset) << c.before << " -> " << c.after;
            EXPECT_EQ(owner.get(), c.after);
            released.clear();
        }
        const std::vector<int> atEnd = c.after ? std::vector<int>{c.after} : std::vector<int>{};
        EXPECT_EQ(ReleasedHandles(), atEnd) << c.before << " -> " << c.after;
        for (const Released& r : released) EXPECT_EQ(r.tag, 6) << "released the owner's way";
    }
}

TEST_F(OwnerTest, ResetWithNothingEmptiesTheOwner) {
    Counted owner(8);
    owner.reset();
    EXPECT_FALSE(owner.IsSet());
    EXPECT_EQ(ReleasedHandles(), std::vector<int>{8});
}

TEST_F(OwnerTest, AReleasedHandleIsNoLongerTheOwners) {
    int handedOver = 0;
    {
        Counted owner(3);
        // Gives the handle up without calling the policy, which is why the list stays empty to the
        // end.
        handedOver = owner.release();
        EXPECT_FALSE(owner.IsSet());
        EXPECT_EQ(owner.release(), 0) << "nothing left to release";
    }
    EXPECT_EQ(handedOver, 3);
    EXPECT_TRUE(released.empty());
}

std::vector<int> freed;
void FreeInt(int handle) {
    freed.push_back(handle);
}
void FreeBool(bool) {}

TEST_F(OwnerTest, FreedByCallsItsFunctionAndOwnsNothingAtZero) {
    freed.clear();
    using ByFunction = Owned<FreedBy<int, FreeInt>>;
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((FreedBy<int, FreeInt>::None()), 0);
    EXPECT_EQ((FreedBy<bool, FreeBool>::None()), false);
    {
        ByFunction a(11);
        ByFunction none;
        // Handle 11 passes from a to b, the reset frees it, and the end of the block frees 12; a
        // and none add nothing.
        ByFunction b(std::move(a));
        b.reset(12);
    }
    EXPECT_EQ(freed, (std::vector<int>{11, 12}));
}

}  // namespace
