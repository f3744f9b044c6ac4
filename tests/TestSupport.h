#pragma once

#include <QString>

#include <string>

// Where the test fixtures live in the source tree (tests/<folder>/fixtures/...).
inline QString TestDataPath(const char *relative)
{
    return QString::fromUtf8(VEXLIN_TEST_DATA_DIR) + QLatin1Char('/') + QString::fromUtf8(relative);
}

inline QString SourcePath(const char *relative)
{
    return QString::fromUtf8(VEXLIN_SOURCE_DIR) + QLatin1Char('/') + QString::fromUtf8(relative);
}
