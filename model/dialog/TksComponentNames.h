#pragma once

#include "model/data/TksDataset.h"
#include "platform/Component.h"
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/StringList.h"

#include <functional>
#include <type_traits>

// The names a designer's picker offers for components of one class (a dataset control's choice
// of data source, for instance), in the forms templates name them by.
//
// The list is cleared first. When the class is a dataset or data source class and a report is
// current, every dataset control on every dialog page adds its companion of that class as
// "Page.Companion". Then every component of the class on an application form or data module,
// skip excepted, adds itself: as its bare name on designerForm, else as "Owner.Name".
void GetComponentNames(const std::function<bool(const vexlin::Component &)> &isOfClass,
                       bool datasetClass, vexlin::StringList &list, const vexlin::Component *skip,
                       const vexlin::Component *designerForm);

template <class T>
void GetComponentNames(vexlin::StringList &list, const vexlin::Component *skip = nullptr,
                       const vexlin::Component *designerForm = nullptr)
{
    constexpr bool datasetClass =
        std::is_base_of_v<
            TksDataset,
            T> || std::is_base_of_v<vexlin::DataSet, T> || std::is_base_of_v<vexlin::DataSource, T>;
    GetComponentNames(
        [](const vexlin::Component &component) {
            // Every component is of a class it derives from; the cast would be a plain upcast.
            if constexpr (std::is_base_of_v<T, vexlin::Component>)
                return true;
            else
                return dynamic_cast<const T *>(&component) != nullptr;
        },
        datasetClass, list, skip, designerForm);
}
