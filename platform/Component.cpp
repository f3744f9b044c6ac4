/*
 * Keeps a tree of owned components and tells the interested ones when a component comes or goes.
 * Insertion and removal pass through the owner, whose notification forwards removals down the
 * tree; free-notification links reach components outside it. A destructor first tells its linked
 * components, then destroys its children, then leaves its owner. Forms and data modules also enter
 * lists shared by the whole program, which findGlobalComponent searches.
 */
#include "platform/Component.h"

#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_platform.h"

#include <algorithm>

namespace vexlin {

namespace {

// Removes each occurrence of value; a value not in the list is no error, so callers need not check
// first.
template <typename T> void eraseValue(std::vector<T *> &list, const T *value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The application's lists; they hold no ownership, entries leave when their objects die.
std::vector<DataModule *> &dataModuleList()
{
    static std::vector<DataModule *> list;
    return list;
}

std::vector<Form *> &formList()
{
    static std::vector<Form *> list;
    return list;
}

} // namespace

// The owner is notified from here, before any derived constructor has run: its notification sees a
// plain Component with an empty name.
Component::Component(Component *owner)
{
    if (owner)
        owner->insertComponent(this);
}

Component::~Component()
{
    // Set before anything else so that removeComponent, called by each dying child, sends no
    // notifications from this half-destroyed owner.
    m_destroying = true;
    // Everyone who asked is told first, while this object is still whole as a Component.
    const std::vector<Component *> notifies = m_freeNotifies;
    // The loop works on a copy because a notified component may call removeFreeNotification, which
    // changes this list.
    m_freeNotifies.clear();
    for (Component *other : notifies) {
        eraseValue(other->m_freeNotifies, this);
        other->notification(this, Operation::Remove);
    }
    destroyComponents();
    if (m_owner)
        m_owner->removeComponent(this);
}

void Component::setName(const std::string &name)
{
    if (name == m_name)
        return;
    if (m_owner && !name.empty()) {
        // The search ignores case and can find this component itself, so changing "edit1" to
        // "Edit1" is allowed.
        Component *other = m_owner->findComponent(name);
        if (other && other != this)
            throw Exception(formatMessage(vx_const::SDuplicateName, {name}));
    }
    m_name = name;
}

Component *Component::findComponent(std::string_view name) const
{
    // Unnamed components may be many, so an empty name finds none rather than the first of them.
    if (name.empty())
        return nullptr;
    for (Component *component : m_components) {
        if (sameComponentName(component->m_name, name))
            return component;
    }
    return nullptr;
}

void Component::setOwner(Component *owner)
{
    if (owner == m_owner)
        return;
    // Checked before leaving the old owner, so a name clash throws with the ownership unchanged.
    if (owner && !m_name.empty() && owner->findComponent(m_name))
        throw Exception(formatMessage(vx_const::SDuplicateName, {m_name}));
    // The old owner and its components receive Operation::Remove here although the component lives
    // on.
    if (m_owner)
        m_owner->removeComponent(this);
    if (owner)
        owner->insertComponent(this);
}

void Component::destroyComponents()
{
    // Each child unlinks itself from m_components in its destructor.
    while (!m_components.empty()) {
        // The last child is looked up afresh each round, since a destructor may have removed
        // others as well.
        Component *last = m_components.back();
        delete last;
    }
}

// The link is stored on both sides so that whichever dies first can erase itself from the other.
// Repeated calls add nothing, and one removeFreeNotification from either side ends it.
void Component::freeNotification(Component *other)
{
    if (!other || other == this)
        return;
    if (std::find(m_freeNotifies.begin(), m_freeNotifies.end(), other) == m_freeNotifies.end())
        m_freeNotifies.push_back(other);
    if (std::find(other->m_freeNotifies.begin(), other->m_freeNotifies.end(), this)
        == other->m_freeNotifies.end())
        other->m_freeNotifies.push_back(this);
}

void Component::removeFreeNotification(Component *other)
{
    if (!other)
        return;
    eraseValue(m_freeNotifies, other);
    eraseValue(other->m_freeNotifies, this);
}

void Component::notification(Component *component, Operation operation)
{
    if (operation != Operation::Remove)
        return;
    // Copy: a child may react by destroying or moving components.
    const std::vector<Component *> children = m_components;
    for (Component *child : children) {
        if (child != component)
            child->notification(component, operation);
    }
}

void Component::insertComponent(Component *component)
{
    m_components.push_back(component);
    component->m_owner = this;
    component->notifyOwnerAndSiblings(Operation::Insert);
}

void Component::removeComponent(Component *component)
{
    // Unlinked before anyone is told, so the notification no longer finds the component among the
    // children.
    eraseValue(m_components, component);
    component->m_owner = nullptr;
    if (!m_destroying)
        notification(component, Operation::Remove);
}

void Component::notifyOwnerAndSiblings(Operation operation)
{
    if (!m_owner)
        return;
    if (operation == Operation::Insert)
        m_owner->notification(this, Operation::Insert);
}

DataModule::DataModule(Component *owner)
    : Component(owner)
{
    dataModuleList().push_back(this);
}

// Runs before ~Component, so the module has left the list by the time others are told of its
// destruction.
DataModule::~DataModule()
{
    eraseValue(dataModuleList(), this);
}

const std::vector<DataModule *> &DataModule::dataModules()
{
    return dataModuleList();
}

Form::Form(Component *owner)
    : Component(owner)
{
    formList().push_back(this);
}

Form::~Form()
{
    eraseValue(formList(), this);
}

// This is the live list itself: creating or destroying a form while iterating over it invalidates
// the iterators.
const std::vector<Form *> &Form::forms()
{
    return formList();
}

// Where names repeat within a list, the one created first wins.
Component *findGlobalComponent(std::string_view name)
{
    if (name.empty())
        return nullptr;
    for (Form *form : formList()) {
        if (sameComponentName(form->name(), name))
            return form;
    }
    for (DataModule *module : dataModuleList()) {
        if (sameComponentName(module->name(), name))
            return module;
    }
    return nullptr;
}

} // namespace vexlin
