#pragma once

#include "files/TVxXMLConfig.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// One element of the store's document: its name, its attributes and its child elements in
// document order, all text in UTF-8. Text between elements is not kept: templates hold none.
// Elements belong to the ElementStore of their document, which also holds every element and
// attribute name once; a template of a hundred thousand objects holds millions of elements, so
// an element with one attribute (the usual "Value") costs no allocation beyond its place in the
// store.
struct TVxXMLConfig::Element
{
    struct Attribute
    {
        std::string_view key; // held by the store
        std::string value;
    };

    explicit Element(std::string_view elementName)
        : name(elementName)
    {
    }

    Element(const Element &) = delete;
    Element &operator=(const Element &) = delete;

    // The first child of that name. A page holds thousands of objects: past a few children
    // they are found through an index, so reading a template stays linear in its objects.
    const Element *Child(std::string_view childName) const { return Find(childName); }

    Element *Find(std::string_view childName) const
    {
        if (childCount < kIndexedFrom) {
            for (Element *child = firstChild; child; child = child->nextSibling)
                if (child->name == childName)
                    return child;
            return nullptr;
        }
        if (!index) {
            index = std::make_unique<std::unordered_map<std::string_view, Element *>>();
            index->reserve(std::size_t(childCount));
            for (Element *child = firstChild; child; child = child->nextSibling)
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
        (lastChild ? lastChild->nextSibling : firstChild) = &child;
        lastChild = &child;
        ++childCount;
    }

    template <class Visit> void ForEachChild(Visit visit) const
    {
        for (const Element *child = firstChild; child; child = child->nextSibling)
            visit(*child);
    }

    const std::string *Value(std::string_view key) const
    {
        if (hasFirst && first.key == key)
            return &first.value;
        if (rest) {
            for (const Attribute &attribute : *rest)
                if (attribute.key == key)
                    return &attribute.value;
        }
        return nullptr;
    }

    std::string *Value(std::string_view key)
    {
        return const_cast<std::string *>(std::as_const(*this).Value(key));
    }

    // The key is held by the store (ElementStore::Name).
    void AddAttribute(std::string_view key, std::string value)
    {
        if (!hasFirst) {
            first = Attribute {key, std::move(value)};
            hasFirst = true;
            return;
        }
        if (!rest)
            rest = std::make_unique<std::vector<Attribute>>();
        rest->push_back(Attribute {key, std::move(value)});
    }

    // In document order.
    template <class Visit> void ForEachAttribute(Visit visit) const
    {
        if (hasFirst)
            visit(first);
        if (rest) {
            for (const Attribute &attribute : *rest)
                visit(attribute);
        }
    }

    std::string_view name; // held by the store
    Attribute first; // the first attribute, when hasFirst
    bool hasFirst = false;
    int line = 0; // where its start tag is in the file read; 0 for an element made by writing
    std::unique_ptr<std::vector<Attribute>> rest; // the others, in document order
    Element *firstChild = nullptr; // the children, in document order, in the store
    Element *lastChild = nullptr;
    Element *nextSibling = nullptr;
    int childCount = 0;
    static constexpr int kIndexedFrom = 16;
    // By name; built on the first lookup among many children.
    mutable std::unique_ptr<std::unordered_map<std::string_view, Element *>> index;
};

// Every element of one document, made in blocks that grow with the document (a template holds
// from a dozen to millions of elements) and never moved, so elements keep their places while
// the document grows.
struct TVxXMLConfig::ElementStore
{
    ElementStore() = default;
    ElementStore(const ElementStore &) = delete;
    ElementStore &operator=(const ElementStore &) = delete;

    ~ElementStore()
    {
        for (Block &block : blocks)
            for (std::size_t i = 0; i < block.used; ++i)
                std::destroy_at(block.elements.get() + i);
    }

    // The one copy of a name the store holds, for elements and attribute keys.
    std::string_view Name(std::string_view name)
    {
        const auto found = names.find(name);
        if (found != names.end())
            return *found;
        return *names.emplace(name).first;
    }

    Element &Make(std::string_view elementName)
    {
        const std::string_view name = Name(elementName);
        if (blocks.empty() || blocks.back().used == blocks.back().capacity) {
            const std::size_t capacity = blocks.empty()
                ? kFirstBlockElements
                : std::min(blocks.back().capacity * 2, kLargestBlockElements);
            blocks.push_back(Block {
                Storage(std::allocator<Element>().allocate(capacity), BlockDeleter {capacity}),
                capacity, 0});
        }
        Block &block = blocks.back();
        Element *element = std::construct_at(block.elements.get() + block.used, name);
        ++block.used;
        return *element;
    }

private:
    struct BlockDeleter
    {
        std::size_t capacity;

        void operator()(Element *elements) const
        {
            std::allocator<Element>().deallocate(elements, capacity);
        }
    };

    using Storage = std::unique_ptr<Element, BlockDeleter>;

    struct Block
    {
        Storage elements; // raw storage: the first `used` are made
        std::size_t capacity;
        std::size_t used;
    };

    // Views of a string stay valid while the set holds it, whatever else is added.
    struct NameHash
    {
        using is_transparent = void;

        std::size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>()(name);
        }
    };

    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
    static constexpr std::size_t kFirstBlockElements = 64;
    static constexpr std::size_t kLargestBlockElements = 4096;
    std::vector<Block> blocks;
};
