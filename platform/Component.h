#pragma once

#include "platform/NameCompare.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexlin {

class Component;

// What happened to a component that others were told about.
enum class Operation : unsigned char { Insert, Remove };

// The handler type of plain events (OnFirst, OnOpen, ...): the sender is the component raising it.
using NotifyEvent = std::function<void(Component *sender)>;

// A named, owned building block of forms, data modules and reports.
//
// Ownership works like a Qt parent: a component created with an owner belongs to that owner,
// which destroys it (last created first) when it is destroyed itself, so such a component is
// created with `new T(owner)` and never put into a smart pointer. A component created without an
// owner belongs to whoever created it, through a std::unique_ptr. Never both.
//
// Names are compared without regard to case; two components of one owner cannot share a name
// (the empty name excepted).
//
// Free notification: a component that keeps a pointer to another asks it with
// freeNotification(); when either is destroyed, the other's notification() is called with
// Operation::Remove, so no dangling pointer survives. The owner and its other components are told
// too, as they are when a component is inserted.
class Component
{
public:
    explicit Component(Component *owner = nullptr);
    virtual ~Component();
    Component(const Component &) = delete;
    Component &operator=(const Component &) = delete;

    const std::string &name() const { return m_name; }

    // Raises vexlin::Exception when another component of the same owner has that name.
    void setName(const std::string &name);

    Component *owner() const { return m_owner; }

    // The components this one owns, in creation order.
    int componentCount() const { return static_cast<int>(m_components.size()); }

    Component *component(int index) const { return m_components.at(index); }

    const std::vector<Component *> &components() const { return m_components; }

    // The owned component of that name, compared without regard to case; nullptr when none.
    Component *findComponent(std::string_view name) const;

    // Moves this component to another owner (nullptr: the caller then owns it through a
    // std::unique_ptr made from this pointer).
    void setOwner(Component *owner);

    // Destroys every owned component now, last created first.
    void destroyComponents();

    // Asks to be told (through other's notification) when this component is destroyed; the
    // request works both ways and ends when either side goes.
    void freeNotification(Component *other);
    void removeFreeNotification(Component *other);

    // True while the destructor runs (components then ignore most notifications).
    bool isDestroying() const { return m_destroying; }

protected:
    // Called when `component` is inserted into or removed from this one's owner or is being
    // destroyed after a free-notification request. Overrides clear their pointers to it and call
    // the base, which forwards removals to the owned components.
    virtual void notification(Component *component, Operation operation);

private:
    void insertComponent(Component *component);
    void removeComponent(Component *component);
    void notifyOwnerAndSiblings(Operation operation);

    std::string m_name;
    Component *m_owner = nullptr; // not owned; owns this one
    std::vector<Component *> m_components; // owned; destroyed by destroyComponents()
    std::vector<Component *> m_freeNotifies; // not owned; both sides unlink on destruction
    bool m_destroying = false;
};

// Component names compare by the system's one rule for names (sameName).
inline bool sameComponentName(std::string_view left, std::string_view right)
{
    return sameName(left, right);
}

// A data module: a non-visual container of components, listed in the application's data modules
// for as long as it lives.
class DataModule : public Component
{
public:
    explicit DataModule(Component *owner = nullptr);
    ~DataModule() override;

    // Every live data module, in creation order.
    static const std::vector<DataModule *> &dataModules();
};

// The component side of a form (a window class derives from its Qt widget and from Form): listed
// in the application's forms for as long as it lives.
class Form : public Component
{
public:
    explicit Form(Component *owner = nullptr);
    ~Form() override;

    // Every live form, in creation order.
    static const std::vector<Form *> &forms();
};

// The application's global component lookup: the form or data module of that name (forms first,
// then data modules, names compared without regard to case); nullptr when none.
Component *findGlobalComponent(std::string_view name);

} // namespace vexlin
