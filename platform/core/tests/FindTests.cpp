/*
 * Builds one small object tree and searches it through the scene, from an object downwards, from
 * an object upwards and by path. The tree holds an inactive object, a disabled component and an
 * interface shared by unrelated component classes, so each kind of filter has something to leave
 * out. Results are mostly compared as owner names, which also pins their order: depth first,
 * siblings in child order.
 */
#include "TestComponents.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::test;

namespace {
// Not a Component itself, so a search for it has to match on the interface a component implements.
struct IMarker {
    virtual ~IMarker() = default;
};
struct Base : Component {};
struct Derived : Base, IMarker {};
struct Other : Component, IMarker {};

// The cast goes across from an interface such as IMarker to the Component side of the same object,
// so T must be polymorphic. A found item that is no Component would give null here and be
// dereferenced.
template <class T> std::vector<std::string> Names(const std::vector<T*>& found) {
    std::vector<std::string> names;
    for (T* f : found)
        names.push_back(dynamic_cast<Component*>(f)->object().name());
    return names;
}

// root
//   a (Derived)
//     a1 (Other, inactive)
//   b (Base, disabled)
//   c (Derived)
struct FindFixture : ::testing::Test {
    Engine engine;
    SceneObject* root;
    SceneObject *a, *a1, *b, *c;
    void SetUp() override {
        Scene& s = engine.scene();
        root = &s.CreateObject("root");
        a = &s.CreateObject("a", &root->transform());
        a->AddComponent<Derived>();
        a1 = &s.CreateObject("a1", &a->transform());
        a1->AddComponent<Other>();
        // Switches off the object while the component on it stays enabled; b below is the opposite
        // case, an active object with a disabled component. A live search must drop both.
        a1->SetActive(false);
        b = &s.CreateObject("b", &root->transform());
        b->AddComponent<Base>().SetEnabled(false);
        c = &s.CreateObject("c", &root->transform());
        c->AddComponent<Derived>();
    }
};
} // namespace

TEST_F(FindFixture, SceneSearchByBaseExactOrInterfaceLiveOrAll) {
    Scene& s = engine.scene();
    struct Case {
        const char* what;
        std::vector<std::string> got;
        std::vector<std::string> want;
    };
    std::vector<Base*> bases, basesAll;
    std::vector<Derived*> exact;
    std::vector<Base*> exactBase;
    std::vector<IMarker*> markers, markersAll;
    s.FindComponents(bases);
    s.FindComponents(basesAll, FindMode::IncludeInactive);
    // An exact search compares the class itself: a Derived is no match for an exact Base, which is
    // why only b appears in exactBase.
    s.FindComponentsExact(exact);
    s.FindComponentsExact(exactBase, FindMode::IncludeInactive);
    s.FindComponents(markers);
    s.FindComponents(markersAll, FindMode::IncludeInactive);
    const std::vector<Case> cases = {
        {"base, live", Names(bases), {"a", "c"}},
        {"base, all", Names(basesAll), {"a", "b", "c"}},
        {"exact derived", Names(exact), {"a", "c"}},
        {"exact base, all", Names(exactBase), {"b"}},
        {"interface, live", Names(markers), {"a", "c"}},
        {"interface, all", Names(markersAll), {"a", "a1", "c"}},
    };
    for (const auto& cs : cases)
        EXPECT_EQ(cs.got, cs.want) << cs.what;
    EXPECT_EQ(s.FindComponent<Other>(), nullptr);
    EXPECT_EQ(s.FindComponent<Other>(FindMode::IncludeInactive), a1->GetComponent<Other>());
}

TEST_F(FindFixture, FirstOnObjectChildrenAndParents) {
    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
    // Both a and b hold a match below root; a wins because it is the earlier sibling.
    EXPECT_EQ(root->GetComponentInChildren<Base>(), a->GetComponent<Base>());
    EXPECT_EQ(root->GetComponentInChildren<Other>(), nullptr) << "a1 is inactive";
    EXPECT_EQ(root->GetComponentInChildren<Other>(true), a1->GetComponent<Other>());
    EXPECT_EQ(a1->GetComponentInParent<Other>(), nullptr) << "a1 itself is inactive";
    EXPECT_EQ(a1->GetComponentInParent<Other>(true), a1->GetComponent<Other>());
    // The climb starts at a1 and goes on past it although a1 is inactive; the active parent a
    // supplies the match.
    EXPECT_EQ(a1->GetComponentInParent<Derived>(), a->GetComponent<Derived>());
    EXPECT_EQ(b->GetComponent<Base>()->enabled(), false) << "GetComponent ignores the enabled flag";
    // a holds a Derived, which an ordinary lookup of Base accepts and the exact one refuses.
    EXPECT_EQ(a->GetComponentExact<Base>(), nullptr);
    std::vector<Component*> all;
    // Component matches every class, so this lists the whole subtree with the inactive a1 and the
    // disabled b. The root has no component and adds no name.
    root->GetComponentsInChildren(all, true);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"a", "a1", "b", "c"}));
}

TEST_F(FindFixture, PathsAndSceneOrderFollowReparenting) {
    Scene& s = engine.scene();
    EXPECT_EQ(s.Find("root/a/a1"), a1);
    EXPECT_EQ(a1->Path(), "root/a/a1");
    EXPECT_EQ(s.Find("root/x"), nullptr);
    // The children of root become c, a, b, and the next search must follow the new order, not the
    // order of creation.
    c->transform().SetSiblingIndex(0);
    std::vector<Derived*> exact;
    s.FindComponentsExact(exact);
    EXPECT_EQ(Names(exact), (std::vector<std::string>{"c", "a"}));
}
