/*
 * Checks ownership, naming and removal notices among components. Probe writes its destruction and
 * the removal of its watched component to a log that outlives it, so the tests can compare what
 * happened and in which order. Probes with an owner are created with new and left for the owner to
 * destroy, unless a test deletes one to see the owner or a sibling react. Forms and data modules
 * are looked up through global lists instead.
 */
#include "platform/Component.h"

#include "platform/Exception.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vexlin;

namespace {

// Records its own destruction and the removals it hears of.
class Probe : public Component
{
public:
    // The owner goes to the base class first and the name is set in the body, so the component
    // already has its owner when setName runs.
    Probe(Component *owner, std::string name, std::vector<std::string> *log)
        : Component(owner)
        , m_log(log)
    {
        setName(name);
    }

    // Runs before the base destructor, so name() is still valid and the entry lands ahead of those
    // of owned components.
    ~Probe() override { m_log->push_back("destroyed " + name()); }

    Component *watched = nullptr;

protected:
    // Clearing watched also means that a second notice for the same component adds no further
    // entry. The removed component is asked for its name, so the notice has to arrive while its
    // base part is still alive.
    void notification(Component *component, Operation operation) override
    {
        if (operation == Operation::Remove && component == watched) {
            m_log->push_back(name() + " forgets " + component->name());
            watched = nullptr;
        }
        Component::notification(component, operation);
    }

private:
    // Not owned; it must outlive the probe, whose destructor still writes to it.
    std::vector<std::string> *m_log;
};

} // namespace

TEST(ComponentTest, OwnerDestroysItsComponentsLastCreatedFirst)
{
    std::vector<std::string> log;
    {
        Probe owner(nullptr, "Owner", &log);
        new Probe(&owner, "A", &log);
        new Probe(&owner, "B", &log);
        EXPECT_EQ(owner.componentCount(), 2);
    }
    // Owner's entry comes first because its own destructor body runs before the base class
    // destroys B and then A.
    EXPECT_EQ(log, (std::vector<std::string> {"destroyed Owner", "destroyed B", "destroyed A"}));
}

TEST(ComponentTest, DestroyingAChildRemovesItFromItsOwner)
{
    std::vector<std::string> log;
    Probe owner(nullptr, "Owner", &log);
    auto *child = new Probe(&owner, "Child", &log);
    delete child;
    EXPECT_EQ(owner.componentCount(), 0);
    EXPECT_EQ(owner.findComponent("Child"), nullptr);
}

TEST(ComponentTest, FindsComponentsByNameWithoutRegardToCase)
{
    std::vector<std::string> log;
    Probe owner(nullptr, "Owner", &log);
    auto *table = new Probe(&owner, "MemDatasetTest", &log);
    const char *names[] = {"MemDatasetTest", "memdatasettest", "MEMDATASETTEST"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(owner.findComponent(name), table);
    }
    EXPECT_EQ(owner.findComponent("MemDatasetTest1"), nullptr);
    EXPECT_EQ(owner.findComponent(""), nullptr);
}

TEST(ComponentTest, TwoComponentsOfOneOwnerCannotShareAName)
{
    std::vector<std::string> log;
    Probe owner(nullptr, "Owner", &log);
    new Probe(&owner, "Table", &log);
    auto *other = new Probe(&owner, "Other", &log);
    EXPECT_THAT([&] { other->setName("TABLE"); },
                testing::ThrowsMessage<Exception>(
                    testing::StrEq("A component named TABLE already exists")));
    // The refused name must leave the old one in place.
    EXPECT_EQ(other->name(), "Other");
}

TEST(ComponentTest, FreeNotificationTellsTheWatcherEitherWay)
{
    std::vector<std::string> log;
    Probe watcher(nullptr, "Watcher", &log);
    {
        Probe target(nullptr, "Target", &log);
        watcher.watched = &target;
        target.freeNotification(&watcher);
    }
    EXPECT_EQ(watcher.watched, nullptr);
    // Target's own destruction is logged too, so this looks for one entry instead of comparing the
    // whole log.
    EXPECT_THAT(log, testing::Contains("Watcher forgets Target"));

    // The link works both ways: the side that asked hears of the other side's end too, so no
    // dangling pointer is left whichever goes first.
    Probe asker(nullptr, "Asker", &log);
    {
        Probe shortLived(nullptr, "ShortLived", &log);
        asker.watched = &shortLived;
        asker.freeNotification(&shortLived);
    }
    EXPECT_EQ(asker.watched, nullptr);
}

TEST(ComponentTest, SiblingsHearOfARemovedComponent)
{
    std::vector<std::string> log;
    Probe owner(nullptr, "Owner", &log);
    auto *listener = new Probe(&owner, "Listener", &log);
    auto *removed = new Probe(&owner, "Removed", &log);
    // No freeNotification here: sharing an owner is enough to be told.
    listener->watched = removed;
    delete removed;
    EXPECT_EQ(listener->watched, nullptr);
}

TEST(ComponentTest, FormsAndDataModulesAreListedWhileTheyLive)
{
    // The lists are global, so the test compares against the sizes it found instead of assuming
    // they start empty.
    const size_t formsBefore = Form::forms().size();
    const size_t modulesBefore = DataModule::dataModules().size();
    {
        DataModule module;
        module.setName("DataModulePrint");
        Form form;
        form.setName("FormMain");
        EXPECT_EQ(DataModule::dataModules().size(), modulesBefore + 1);
        EXPECT_EQ(Form::forms().size(), formsBefore + 1);
        EXPECT_EQ(findGlobalComponent("datamoduleprint"), &module);
        EXPECT_EQ(findGlobalComponent("FORMMAIN"), &form);
        EXPECT_EQ(findGlobalComponent("Nobody"), nullptr);
    }
    EXPECT_EQ(DataModule::dataModules().size(), modulesBefore);
    EXPECT_EQ(Form::forms().size(), formsBefore);
    EXPECT_EQ(findGlobalComponent("DataModulePrint"), nullptr);
}

TEST(ComponentTest, SetOwnerMovesAComponent)
{
    std::vector<std::string> log;
    Probe first(nullptr, "First", &log);
    Probe second(nullptr, "Second", &log);
    auto *child = new Probe(&first, "Child", &log);
    child->setOwner(&second);
    EXPECT_EQ(first.findComponent("Child"), nullptr);
    EXPECT_EQ(second.findComponent("Child"), child);
    EXPECT_EQ(child->owner(), &second);
}
