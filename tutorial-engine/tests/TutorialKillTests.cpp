// What a completing step writes (its bonus, its report) and its node's key are
// committed together: a process killed anywhere inside the hand-over keeps
// neither, one killed after it keeps both.

#include "TutorialTestKit.h"

#include "platform/prefs/tests/ReadElsewhere.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Snippets::Tutorial;
using namespace Snippets::Tutorial::Testing;
using platform::test::ReadElsewhere;
using platform::test::TempDirectory;

namespace {

// Nodes of one step each; the first pays a bonus and files a report when it completes.
std::vector<std::shared_ptr<TutorialNode>> PayingNodes() {
    std::vector<std::shared_ptr<TutorialNode>> nodes = {MakeNode("Pay", 1), MakeNode("Next", 1)};
    Probe(nodes[0], 0).bonus = 75;
    Probe(nodes[0], 0).ready = true;
    return nodes;
}

// The report a step files, as the game's analytics record would be saved.
void FileReports(World& w) {
    w.system.OnStepComplete.Subscribe(
        [&w](TutorialStep&) { (void)w.store.SetString("report", "step1"); });
}

} // namespace

TEST(TutorialCommits, ABonusItsReportAndTheNodeKeyBecomeVisibleTogetherAfterThePoll) {
    TempDirectory dir;
    const auto nodes = PayingNodes();
    World w(dir.path(), nodes);
    FileReports(w);
    w.system.Begin();
    std::vector<std::string> seenInside;
    w.system.OnStepBegin.Subscribe([&](TutorialStep&) {
        for (const char* key : {"bonus", "report", "TutorialDataController"})
            seenInside.push_back(ReadElsewhere(w.store.path(), key));
    });
    w.Frame();
    EXPECT_EQ(seenInside, (std::vector<std::string>{"<none>", "<none>", "<none>"}));
    EXPECT_EQ(ReadElsewhere(w.store.path(), "bonus"), "75");
    EXPECT_EQ(ReadElsewhere(w.store.path(), "report"), "step1");
    EXPECT_EQ(ReadElsewhere(w.store.path(), "TutorialDataController"),
              R"({"CompletedNodes":["Pay"]})");
    EXPECT_EQ(w.log.CountErrors(), 0u);
}

TEST(TutorialCommits, AKillInsideTheHandOverKeepsNeitherTheBonusNorTheNode) {
    enum class KillAt { BeforeTheNodeIsStored, AsTheNextStepBegins, AfterTheFrame };
    struct Case {
        const char* name;
        KillAt at;
        bool kept;
    };
    const Case cases[] = {
        {"between the bonus and the node's key", KillAt::BeforeTheNodeIsStored, false},
        {"after the node's key, as the next step begins", KillAt::AsTheNextStepBegins, false},
        {"after the frame", KillAt::AfterTheFrame, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory dir;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto nodes = PayingNodes();
            World w(dir.path(), nodes);
            FileReports(w); // subscribed first: the report is filed before a kill below
            if (c.at == KillAt::BeforeTheNodeIsStored)
                w.system.OnStepComplete.Subscribe([](TutorialStep&) { raise(SIGKILL); });
            if (c.at == KillAt::AsTheNextStepBegins)
                w.system.OnStepBegin.Subscribe([](TutorialStep&) { raise(SIGKILL); });
            w.system.Begin();
            w.Frame();
            raise(SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        // The next start.
        const auto nodes = PayingNodes();
        Probe(nodes[0], 0).ready = false;
        World next(dir.path(), nodes);
        next.system.Begin();
        EXPECT_EQ(next.store.GetInt("bonus", 0), c.kept ? 75 : 0);
        EXPECT_EQ(next.store.HasKey("report"), c.kept);
        EXPECT_EQ(next.system.node(), nodes[c.kept ? 1 : 0].get());
        EXPECT_EQ(next.log.CountErrors(), 0u);
    }
}
