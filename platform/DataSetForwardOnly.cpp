// The forward-only reading of DataSet: one stored row, the current record, replaced as the source
// delivers the next one.

#include "platform/DataSet.h"
#include "platform/Exception.h"
#include "platform/MessageText.h"
#include "resources/vx_const_platform.h"

namespace vexlin {

void DataSet::setForwardOnly(bool forwardOnly)
{
    if (isActive())
        throw Exception(datasetMessage(vx_const::SDataSetOpen));
    m_forwardOnly = forwardOnly;
}

// Drops the held record and reads the first visible one; a source that has delivered records
// already is rewound first.
void DataSet::streamStart(bool rewind)
{
    m_rows.clear();
    m_visible.clear();
    m_current = -1;
    m_streamPosition = -1;
    m_nextId = 0;
    if (rewind)
        internalRewind();
    streamAdvance();
}

// Reads on to the next record that passes the filter and holds it in place of the current one;
// at the end of the source answers false and keeps the current record.
bool DataSet::streamAdvance()
{
    const bool holding = !m_rows.empty();
    while (internalFetch()) {
        Q_ASSERT_X(m_rows.size() == (holding ? 2u : 1u), "DataSet::streamAdvance",
                   "internalFetch appends exactly one record");
        const int fetched = static_cast<int>(m_rows.size()) - 1;
        if (filterActive() && !rowPasses(fetched)) {
            m_rows.pop_back();
            continue;
        }
        if (holding)
            m_rows.erase(m_rows.begin());
        m_visible.assign(filterActive() ? 1 : 0, 0);
        m_current = 0;
        ++m_streamPosition;
        return true;
    }
    return false;
}

bool DataSet::streamSeekPosition(int position)
{
    if (m_rows.empty() || position < m_streamPosition)
        streamStart(true);
    while (!m_rows.empty() && m_streamPosition < position) {
        if (!streamAdvance())
            return false;
    }
    return !m_rows.empty() && m_streamPosition == position;
}

bool DataSet::streamSeekId(std::int64_t id)
{
    if (m_rows.empty() || id < m_rows.front().id)
        streamStart(true);
    while (!m_rows.empty() && m_rows.front().id < id) {
        if (!streamAdvance())
            return false;
    }
    return !m_rows.empty() && m_rows.front().id == id;
}

void DataSet::streamFirst()
{
    // Freshly opened or rewound, the source is on its first record already.
    if (m_streamPosition != 0)
        streamStart(true);
    m_bof = true;
    m_eof = m_rows.empty();
    notify(DataEvent::RecordScrolled);
}

void DataSet::streamNext()
{
    if (!m_rows.empty() && streamAdvance()) {
        m_bof = false;
        m_eof = false;
        notify(DataEvent::RecordScrolled);
        return;
    }
    m_eof = true;
    if (m_rows.empty())
        m_bof = true;
}

void DataSet::streamPrior()
{
    if (m_streamPosition > 0 && streamSeekPosition(m_streamPosition - 1)) {
        m_bof = false;
        m_eof = false;
        notify(DataEvent::RecordScrolled);
        return;
    }
    m_bof = true;
    if (m_rows.empty())
        m_eof = true;
}

void DataSet::streamLast()
{
    while (streamAdvance()) { }
    m_eof = true;
    m_bof = m_rows.empty();
    notify(DataEvent::RecordScrolled);
}

} // namespace vexlin
