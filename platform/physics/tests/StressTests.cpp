// Random scenes under random changes, made also from inside the callbacks:
// contacts stay paired (no exit without an enter, no second enter without an
// exit or a leave in between), arrive only in physics steps, and nothing
// dangles (this test is meant for the sanitizer build as well).

#include "PhysicsFixture.h"

#include <map>
#include <set>
#include <utility>

namespace platform::test {
namespace {

// What the test knows about contacts: pairs (receiving collider, other
// collider) that are inside, by the colliders' serials.
struct Tracker {
    // A touching pair has two entries, (a, b) and (b, a). Serials stay usable as keys after a
    // collider is destroyed, where pointers would dangle.
    std::set<std::pair<std::uint64_t, std::uint64_t>> inside;
    // Needed for Destroy, which leaves the object alive for a while although its contacts must
    // already be silent.
    std::set<std::uint64_t> gone; // colliders whose removal was asked for
    // Collected here and checked after each frame, because an ASSERT inside a callback would
    // return from that callback only and let the test run on.
    std::vector<std::string> faults;
    int enters = 0, exits = 0;

    // A collider leaves the world: its contacts end silently.
    void Leave(const Collider& c) {
        // Drops the entries that have the collider on either side; erase returns the next
        // position, so the loop goes on without a gap.
        for (auto it = inside.begin(); it != inside.end();)
            it = (it->first == c.serial() || it->second == c.serial()) ? inside.erase(it)
                                                                       : std::next(it);
    }
    // Call it before the change that takes the objects out: once they are destroyed there is no
    // tree left to walk. Colliders without contacts are simply passed over.
    void LeaveTree(SceneObject& o) {
        std::vector<Collider*> colliders;
        o.GetComponentsInChildren<Collider>(colliders, true);
        for (Collider* c : colliders)
            Leave(*c);
    }
};

class Probe : public Component {
public:
    Probe(Tracker& tracker, Random& random) : tracker_(tracker), random_(random) {}

    void OnTriggerEnter(Collider& other) override { Contact(other, true); }
    void OnTriggerExit(Collider& other) override { Contact(other, false); }

private:
    void Contact(Collider& other, bool enter) {
        // make gives each object one collider, so the first one found is the one that received the
        // contact.
        Collider* self = object().GetComponent<Collider>();
        if (!engine().time().inFixedStep) tracker_.faults.push_back("contact outside a step");
        if (!self || !self->isInWorld() || !other.isInWorld())
            tracker_.faults.push_back("contact with a collider out of the world");
        // The missing collider is already noted as a fault; without it there is no key to build.
        if (!self) return;
        if (tracker_.gone.count(self->serial()) || tracker_.gone.count(other.serial()))
            tracker_.faults.push_back("contact with a collider being removed");
        const auto key = std::make_pair(self->serial(), other.serial());
        if (enter) {
            ++tracker_.enters;
            if (!tracker_.inside.insert(key).second) tracker_.faults.push_back("second enter");
        } else {
            ++tracker_.exits;
            if (!tracker_.inside.erase(key)) tracker_.faults.push_back("exit without enter");
        }
        // Now and then, change the world from inside the callback.
        const int roll = random_.Range(0, 40);
        // Range leaves out its upper bound, so each of the rolls 0 to 3 comes up once in 40
        // contacts and the rest change nothing. The tracker is told before each change: a stale
        // entry would make a later enter look like a second one.
        if (roll == 0) {
            tracker_.LeaveTree(other.object());
            other.object().SetActive(false);
        } else if (roll == 1) {
            tracker_.LeaveTree(object());
            // Objects named "keep" are spared direct destruction from callbacks, though they can
            // still be deactivated.
            object().SetActive(false);
        } else if (roll == 2 && other.object().name() != "keep") {
            tracker_.LeaveTree(other.object());
            std::vector<Collider*> colliders;
            other.object().GetComponentsInChildren<Collider>(colliders, true);
            // Marks the whole tree, since destroying an object takes its children's colliders too.
            for (Collider* c : colliders)
                tracker_.gone.insert(c->serial());
            other.scene().Destroy(other.object());
        } else if (roll == 3 && other.object().name() != "keep") {
            tracker_.LeaveTree(other.object());
            // Has to come last: other is gone after this line, and so is this probe if it sits
            // beneath that object.
            other.scene().DestroyImmediate(other.object());
        }
    }

    Tracker& tracker_;
    Random& random_;
};

class Stress : public PhysicsTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(Stress, RandomChangesKeepContactsPairedAndSafe) {
    Tracker tracker;
    Random& random = engine.random();
    // The scene, the changes and the probes draw from this one generator, so a seed repeats its
    // run, and one extra draw anywhere shifts all that follow.
    random.Seed(GetParam());
    // Handles, because callbacks destroy objects while the list still names them; such an entry
    // then yields null.
    std::vector<Handle<SceneObject>> objects;
    auto make = [&](Transform* parent) {
        const Vec3 p(random.Range(-6.f, 6.f), 0.f, random.Range(-6.f, 6.f));
        SceneObject& o =
            engine.scene().CreateObject(random.Range(0, 4) == 0 ? "keep" : "thing", parent);
        o.transform().SetPosition(p);
        o.AddComponent<Probe>(tracker, random);
        if (random.Range(0, 2) == 0)
            o.AddComponent<SphereCollider>().radius = random.Range(0.3f, 1.5f);
        else
            o.AddComponent<BoxCollider>().size =
                Vec3(random.Range(0.5f, 3.f), 1.f, random.Range(0.5f, 3.f));
        o.GetComponent<Collider>()->isTrigger = random.Range(0, 2) == 0;
        // Only roots start with a body, two in three of them; a child's collider belongs to its
        // parent's body, if there is one.
        if (!parent && random.Range(0, 3) != 0) {
            auto& body = o.AddComponent<Rigidbody>();
            body.isKinematic = random.Range(0, 2) == 0;
            body.SetVelocity(Vec3(random.Range(-3.f, 3.f), 0.f, random.Range(-3.f, 3.f)));
        }
        o.SetLayer(random.Range(0, 3));
        objects.push_back(o.handle());
        return &o;
    };
    for (int i = 0; i < 30; ++i) {
        SceneObject* o = make(nullptr);
        // Six of the 30 roots (0, 5, ... 25) get a child, so the run starts with 36 objects.
        if (i % 5 == 0) make(&o->transform());
    }
    world.SetLayerCollision(1, 2, false);

    for (int frame = 0; frame < 600; ++frame) {
        for (int k = 0; k < 3; ++k) {
            auto& h = objects[static_cast<std::size_t>(
                random.Range(0, static_cast<int>(objects.size())))];
            SceneObject* o = h.get();
            if (!o) continue;
            switch (random.Range(0, 12)) {
            case 0:
                // Only switching off ends contacts silently. An object that is off has none to
                // drop.
                if (o->activeSelf()) tracker.LeaveTree(*o);
                o->SetActive(!o->activeSelf());
                break;
            case 1:
                if (auto* c = o->GetComponent<Collider>()) {
                    // Only this collider leaves; those on child objects stay in the world, so
                    // LeaveTree would drop too much.
                    if (c->enabled()) tracker.Leave(*c);
                    c->SetEnabled(!c->enabled());
                }
                break;
            case 2:
                // The tracker is not told of moves: contacts lost this way must arrive as exits in
                // a later step.
                o->transform().SetPosition(
                    Vec3(random.Range(-6.f, 6.f), 0.f, random.Range(-6.f, 6.f)));
                break;
            case 3:
                if (auto* b = o->GetComponent<Rigidbody>()) b->isKinematic = !b->isKinematic;
                break;
            case 4:
                // No Leave here either. A contact that ends because of the flag has to send its
                // exit, or the count after the frame will not match.
                if (auto* c = o->GetComponent<Collider>()) c->isTrigger = !c->isTrigger;
                break;
            case 5: {
                SceneObject* other = objects[static_cast<std::size_t>(
                                                 random.Range(0, static_cast<int>(objects.size())))]
                                         .get();
                // Hanging an object under itself or its own descendant would close a loop in the
                // tree; those picks make it a root instead.
                if (other && other != o && !other->transform().IsChildOf(o->transform())) {
                    // Under an inactive parent the object goes inactive too.
                    if (o->activeInHierarchy() && !other->activeInHierarchy())
                        tracker.LeaveTree(*o);
                    o->transform().SetParent(&other->transform());
                } else {
                    o->transform().SetParent(nullptr);
                }
                break;
            }
            case 6:
                if (auto* b = o->GetComponent<Rigidbody>())
                    b->SetVelocity(Vec3(random.Range(-4.f, 4.f), 0.f, random.Range(-4.f, 4.f)));
                break;
            case 7:
                o->SetLayer(random.Range(0, 3));
                break;
            case 8:
                if (auto* b = o->GetComponent<Rigidbody>()) {
                    b->SetEnabled(!b->enabled());
                } else if (random.Range(0, 4) == 0) {
                    o->AddComponent<Rigidbody>();
                }
                break;
            case 9:
                // Dead entries stay in the list, so 60 limits the objects ever made, not those
                // alive. Growing the list may invalidate h, so only o may be used from here on.
                if (random.Range(0, 10) == 0 && objects.size() < 60) make(nullptr);
                break;
            default: {
                std::vector<Handle<Collider>> found;
                world.OverlapSphere(o->transform().position(), 2.f, kAllLayers, found);
                // Serials must rise strictly; >= also catches a collider reported twice.
                for (std::size_t i = 1; i < found.size(); ++i)
                    if (found[i - 1]->serial() >= found[i]->serial())
                        tracker.faults.push_back("query out of order");
                break;
            }
            }
        }
        // Between zero and three steps per frame.
        engine.RunFrame(step() * static_cast<float>(random.Range(0, 4)));
        // The message is built only on failure, so faults[0] is not read while the list is empty.
        ASSERT_TRUE(tracker.faults.empty()) << "frame " << frame << ": " << tracker.faults[0];
        // What the world holds agrees with what the test saw: each pair counts
        // once in the world and twice in the tracker (once per side).
        ASSERT_EQ(world.triggerContactCount() * 2, tracker.inside.size()) << "frame " << frame;
    }
    // Guards against a run that passes because hardly anything touched.
    EXPECT_GT(tracker.enters, 50);
    EXPECT_GT(tracker.exits, 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Stress, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

} // namespace
} // namespace platform::test
