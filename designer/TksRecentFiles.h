#pragma once

#include <QStringList>

// The templates opened or saved last, newest first, kept in the program's settings between
// sessions. At most kCount; files that are gone are dropped when the list is read.
class TksRecentFiles
{
public:
    static constexpr int kCount = 8;

    QStringList Files() const;
    void Add(const QString &fileName);
    void Remove(const QString &fileName);
};
