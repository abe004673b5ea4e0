// Walkers steering round each other come out the same whatever memory the
// avoidance finds left over: a seeded run must not part from itself.
#include "NavFixture.h"

#include <array>
#include <cstring>
#include <vector>

using namespace platform;
using namespace platform::test;

namespace {

// Leaves `value` in the stack below the caller, where the crowd's update runs next.
[[gnu::noinline]] void ScribbleStack(float value) {
    volatile float junk[16384];
    for (auto& f : junk)
        f = value;
}

struct Meeting : Yard {
    void TestBody() override {}
    // Walkers crossing in the open, each steering round the others,
    // with `leftover` in the stack before every frame; their positions after.
    std::vector<Vec3> Play(float leftover) {
        Ground();
        const NavMeshBuildStatus s = nav.Build(engine.scene());
        EXPECT_TRUE(s.ok) << s.error;
        // Three: each sees the other two, the pattern for two neighbours.
        const Vec3 middle{0.f, 0.f, 12.f};
        const std::array<Vec3, 3> from{{{-4.f, 0.f, 10.f}, {4.f, 0.f, 10.5f}, {0.5f, 0.f, 16.f}}};
        std::vector<NavAgent*> agents;
        for (const Vec3& p : from)
            agents.push_back(&Agent(p));
        for (std::size_t i = 0; i < agents.size(); ++i)
            agents[i]->SetDestination(middle * 2.f - from[i]); // across, through the middle
        for (int frame = 0; frame < 240; ++frame) {
            ScribbleStack(leftover);
            engine.RunFrame(1.f / 60.f);
        }
        std::vector<Vec3> at;
        for (const NavAgent* a : agents)
            at.push_back(a->transform().position());
        return at;
    }
};

TEST(NavAvoidance, EvenDivisionsAreTakenAsTheOddOneBelow) {
    // clang-format off
    const int cases[][2] = {{-3, 1}, {0, 1}, {1, 1}, {2, 1}, {5, 5}, {6, 5}, {7, 7}, {32, 31}, {99, 31}};
    // clang-format on
    for (const auto& [asked, given] : cases)
        EXPECT_EQ(NavMeshService::AvoidanceDivisions(asked), given) << asked;
}

TEST(NavAvoidance, WalkersAmongOthersMoveTheSameWhateverMemoryIsLeftOver) {
    Meeting first, second;
    const std::vector<Vec3> a = first.Play(0.3f);
    const std::vector<Vec3> b = second.Play(-0.7f);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof(Vec3)), 0)
            << "walker " << i << ": " << a[i].x << " " << a[i].z << " against " << b[i].x << " "
            << b[i].z;
}

} // namespace
