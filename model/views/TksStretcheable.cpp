/*
 * Adds the Stretched property to those published by TksView, in a class description that is built
 * on first use and shared by all views of this kind.
 */
#include "model/views/TksStretcheable.h"

#include "model/views/TksViewProperties.h"

const vexlin::PublishedClass &TksStretcheable::StaticPublishedClass()
{
    static const vexlin::PublishedClass info = [] {
        vexlin::PropertyTable<TksStretcheable> table;
        view_properties::Stretched(table);
        return vexlin::PublishedClass("TksStretcheable", &TksView::StaticPublishedClass(),
                                      table.take());
    }();
    return info;
}

const vexlin::PublishedClass &TksStretcheable::publishedClass() const
{
    return StaticPublishedClass();
}
