#pragma once

#include "files/TVxXMLConfig.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// One element of the store's document: its name, its attributes and its child elements in
// document order, all text in UTF-8. Text between elements is not kept: templates hold none.
// Elements belong to the ElementStore of their document; a template of a hundred thousand
// objects holds millions of them, so an element with one attribute (the usual "Value") costs
// no allocation beyond its place in the store.
struct TVxXMLConfig::Element
{
    struct Attribute
    {
        std::string key;
        std::string value;
    };

    explicit Element(std::string elementName)
        : name(std::move(elementName))
    {
    }

    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    // The first child of that name. A page holds thousands of objects: past a few children
    // they are found through an index, so reading a template stays linear in its objects.
    const Element *Child(std::string_view childName) const { return Find(childName); }

    Element *Find(std::string_view childName) const
    {
        if (children.size() < kIndexedFrom) {
            for (Element *child : children)
                if (child->name == childName)
                    return child;
            return nullptr;
        }
        if (!index) {
            index = std::make_unique<std::unordered_map<std::string_view, Element *>>();
            index->reserve(children.size());
            for (Element *child : children)
                index->try_emplace(child->name, child);
        }
        const auto found = index->find(childName);
        return found == index->end() ? nullptr : found->second;
    }

    // The child belongs to the same store.
    void AddChild(Element &child)
    {
        if (index)
            index->try_emplace(child.name, &child);
        children.push_back(&child);
    }

    const std::string *Value(std::string_view key) const
    {
        if (hasFirst && first.key == key)
            return &first.value;
        for (const Attribute &attribute : rest)
            if (attribute.key == key)
                return &attribute.value;
        return nullptr;
    }

    std::string *Value(std::string_view key)
    {
        return const_cast<std::string *>(std::as_const(*this).Value(key));
    }

    void AddAttribute(std::string key, std::string value)
    {
        if (!hasFirst) {
            first = Attribute {std::move(key), std::move(value)};
            hasFirst = true;
            return;
        }
        rest.push_back(Attribute {std::move(key), std::move(value)});
    }

    // In document order.
    template <class Visit> void ForEachAttribute(Visit visit) const
    {
        if (hasFirst)
            visit(first);
        for (const Attribute &attribute : rest)
            visit(attribute);
    }

    std::size_t AttributeCount() const { return (hasFirst ? 1 : 0) + rest.size(); }

    std::string name;
    Attribute first; // the first attribute, when hasFirst
    bool hasFirst = false;
    std::vector<Attribute> rest; // the others, in document order
    std::vector<Element *> children; // in document order; owned by the store
    static constexpr std::size_t kIndexedFrom = 16;
    // By name (views of the children's names); built on the first lookup among many children.
    mutable std::unique_ptr<std::unordered_map<std::string_view, Element *>> index;
    int line = 0; // where its start tag is in the file read; 0 for an element made by writing
};

// Every element of one document, made in blocks (a template holds millions of them) and never
// moved, so elements keep their places while the document grows.
struct TVxXMLConfig::ElementStore
{
    ElementStore() = default;
    ElementStore(const ElementStore &) = delete;
    ElementStore &operator=(const ElementStore &) = delete;

    ~ElementStore()
    {
        for (std::size_t block = 0; block < blocks.size(); ++block) {
            const std::size_t used = block + 1 < blocks.size() ? kBlockElements : lastUsed;
            for (std::size_t i = 0; i < used; ++i)
                std::destroy_at(blocks[block].get() + i);
        }
    }

    Element &Make(std::string name)
    {
        if (blocks.empty() || lastUsed == kBlockElements) {
            blocks.emplace_back(std::allocator<Element>().allocate(kBlockElements));
            lastUsed = 0;
        }
        Element *element = std::construct_at(blocks.back().get() + lastUsed, std::move(name));
        ++lastUsed;
        return *element;
    }

private:
    struct BlockDeleter
    {
        void operator()(Element *block) const
        {
            std::allocator<Element>().deallocate(block, kBlockElements);
        }
    };

    static constexpr std::size_t kBlockElements = 4096;
    std::vector<std::unique_ptr<Element, BlockDeleter>> blocks; // raw storage for elements
    std::size_t lastUsed = 0; // elements made in the last block
};
