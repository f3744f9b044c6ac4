#pragma once

#include "platform/CsvReader.h"
#include "platform/DataSet.h"

#include <QByteArray>
#include <QString>

namespace vexlin {

// A read-only dataset over comma-separated text (a file or bytes in memory): the header row
// names the fields, every cell keeps its text; an empty cell is Null, and a column whose
// cells with a value are all numbers is declared ftFloat, so that its Null stands for 0. Opening
// reads and checks the whole text; malformed text raises the reader's error (with its line) and
// leaves the dataset closed.
class CsvDataSet : public DataSet
{
public:
    explicit CsvDataSet(Component *owner = nullptr);

    // Reads from a file (UTF-8); clears text given with setCsvData.
    void setFileName(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    // Reads from bytes in memory; clears the file name.
    void setCsvData(const QByteArray &data);

protected:
    void internalOpen() override;

private:
    QByteArray loadText() const;
    // The text read; an error of a file's text names the file in front.
    CsvTable readTable(const QByteArray &text) const;
    void loadRecords();

    QString m_fileName;
    QByteArray m_data;
};

} // namespace vexlin
