#pragma once

#include "platform/Component.h"
#include "platform/DataSet.h"

#include <functional>
#include <vector>

namespace vexlin {

class DataSource;

// The listener side of a data source: a bound control (grid model, navigator, data-aware view)
// derives from DataLink, attaches to a source and is told of every change of its dataset.
// Destroying either side unbinds it.
class DataLink
{
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink &) = delete;
    DataLink &operator=(const DataLink &) = delete;

    void setDataSource(DataSource *source);

    DataSource *dataSource() const { return m_source; }

    // The source's dataset; nullptr when unbound.
    DataSet *dataSet() const;

protected:
    // Called for every event of the bound dataset, and with ActiveChanged when the binding
    // itself changes (another source, another dataset).
    virtual void dataEvent(DataEvent event) = 0;

private:
    friend class DataSource;
    DataSource *m_source = nullptr; // not owned
};

// A DataLink that calls a function: for small bindings and tests.
class FunctionDataLink : public DataLink
{
public:
    explicit FunctionDataLink(std::function<void(DataEvent)> handler)
        : m_handler(std::move(handler))
    {
    }

protected:
    void dataEvent(DataEvent event) override
    {
        if (m_handler)
            m_handler(event);
    }

private:
    std::function<void(DataEvent)> m_handler;
};

// Connects bound controls to one dataset and passes its notifications on. A disabled source
// passes nothing (its links see no data, as if unbound).
class DataSource : public Component
{
public:
    explicit DataSource(Component *owner = nullptr);
    ~DataSource() override;

    DataSet *dataSet() const { return m_dataSet; }

    void setDataSet(DataSet *dataSet);

    bool isEnabled() const { return m_enabled; }

    void setEnabled(bool enabled);

    // The dataset's state; Inactive without a dataset or while disabled.
    DataSetState state() const;

    int linkCount() const { return static_cast<int>(m_links.size()); }

    // Called by the dataset.
    void dataSetEvent(DataEvent event);

protected:
    void notification(Component *component, Operation operation) override;

private:
    friend class DataLink;
    void notifyLinks(DataEvent event);

    DataSet *m_dataSet = nullptr; // not owned; cleared when it goes
    std::vector<DataLink *> m_links; // not owned; each unbinds itself
    bool m_enabled = true;
};

} // namespace vexlin
