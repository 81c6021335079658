/*
 * Checks that the singleton is built on first access, returns one object from then on, and runs
 * its init hook once.
 */
#include <gtest/gtest.h>

#include "game/ui/Singleton.hpp"

namespace {

class Registry : public game::Singleton<Registry> {
public:
    static inline int s_Constructed = 0;
    int inits = 0;
    bool instanceReachableInInit = false;
    Registry() { ++s_Constructed; }

protected:
    void OnInit() override {
        ++inits;
        // Calling instance() inside the hook must yield this object, neither recursing nor
        // building a second one.
        instanceReachableInInit = &Registry::instance() == this;
    }
};

TEST(SingletonTest, CreatedOnFirstAccessAndInitialisedOnce) {
    EXPECT_EQ(Registry::s_Constructed, 0);
    Registry& first = Registry::instance();
    Registry& again = Registry::instance();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(Registry::s_Constructed, 1);
    EXPECT_EQ(first.inits, 1);
    EXPECT_TRUE(first.instanceReachableInInit);
}

}  // namespace
