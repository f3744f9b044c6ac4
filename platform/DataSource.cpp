/*
 * Relays a dataset's events to the bound links. A binding is held on both sides, as a pointer in
 * the link and an entry in the source's list, and the side that dies first clears itself from the
 * other. Links hear of a new binding only after the pointers are in place, so a handler that asks
 * for the dataset gets the current one.
 */
#include "platform/DataSource.h"

#include <algorithm>

namespace vexlin {

DataLink::~DataLink()
{
    // No event here: the derived part is gone already.
    if (m_source) {
        auto &links = m_source->m_links;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
}

void DataLink::setDataSource(DataSource *source)
{
    if (source == m_source)
        return;
    if (m_source) {
        auto &links = m_source->m_links;
        links.erase(std::remove(links.begin(), links.end(), this), links.end());
    }
    m_source = source;
    if (m_source)
        m_source->m_links.push_back(this);
    dataEvent(DataEvent::ActiveChanged);
}

DataSet *DataLink::dataSet() const
{
    return (m_source && m_source->isEnabled()) ? m_source->dataSet() : nullptr;
}

DataSource::DataSource(Component *owner)
    : Component(owner)
{
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->detachDataSource(this);
    m_dataSet = nullptr;
    // A handler may rebind its link, which changes m_links, so the loop runs over a copy.
    const std::vector<DataLink *> links = m_links;
    m_links.clear();
    for (DataLink *link : links) {
        link->m_source = nullptr;
        link->dataEvent(DataEvent::ActiveChanged);
    }
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet) {
        m_dataSet->detachDataSource(this);
        removeFreeNotification(m_dataSet);
    }
    m_dataSet = dataSet;
    if (m_dataSet) {
        m_dataSet->attachDataSource(this);
        freeNotification(m_dataSet);
    }
    notifyLinks(DataEvent::ActiveChanged);
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Sent directly, because notifyLinks is silent while disabled and the links must hear of the
    // switch-off too.
    const std::vector<DataLink *> links = m_links;
    for (DataLink *link : links)
        link->dataEvent(DataEvent::ActiveChanged);
}

DataSetState DataSource::state() const
{
    return (m_dataSet && m_enabled) ? m_dataSet->state() : DataSetState::Inactive;
}

void DataSource::dataSetEvent(DataEvent event)
{
    notifyLinks(event);
}

void DataSource::notification(Component *component, Operation operation)
{
    if (operation == Operation::Remove && component == m_dataSet && m_dataSet) {
        // The dataset is going away, so it is forgotten without a detach, and before the links ask
        // for it.
        m_dataSet = nullptr;
        notifyLinks(DataEvent::ActiveChanged);
    }
    Component::notification(component, operation);
}

void DataSource::notifyLinks(DataEvent event)
{
    if (!m_enabled)
        return;
    const std::vector<DataLink *> links = m_links;
    for (DataLink *link : links)
        link->dataEvent(event);
}

} // namespace vexlin
