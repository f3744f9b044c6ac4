/*
 * Restarts the counts when a first pass gives way to the second, and words the progress line from
 * them.
 */
#include "cli/PreparationCount.h"

namespace vexlin::cli {

void PreparationCount::enterPass(bool firstPass)
{
    // Without an earlier first-pass call nothing is reset, and line() names no pass.
    if (m_inFirstPass && !firstPass) {
        m_records = 0;
        m_pages = 0;
        m_inSecondPass = true;
    }
    m_inFirstPass = firstPass;
}

QString PreparationCount::line() const
{
    const QString pass = m_inFirstPass ? QStringLiteral("first pass, ")
        : m_inSecondPass               ? QStringLiteral("second pass, ")
                                       : QString();
    return QStringLiteral("Preparing: %1%2 records, %3 pages")
        .arg(pass)
        .arg(m_records)
        .arg(m_pages);
}

} // namespace vexlin::cli
