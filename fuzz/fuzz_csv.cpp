/*
 * Runs the same input through the plain CSV reader and then through the dataset built on CSV data,
 * reading every field's text.
 */
#include "platform/CsvDataSet.h"
#include "platform/CsvReader.h"
#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any bytes: either a clear vexlin::Exception or a dataset that can be walked to its end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const vexlin::CsvTable table = vexlin::readCsv(text);
        for (const auto &row : table.rows) {
            // A row of another width than the header breaks the reader's promise; the trap ends
            // the process, which no catch can hide.
            if (row.size() != table.header.size())
                __builtin_trap();
        }
    } catch (const vexlin::Exception &) {
    }
    // Reached even when readCsv threw, so rejected text still tests the dataset.
    vexlin::CsvDataSet dataSet;
    dataSet.setCsvData(
        QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    try {
        dataSet.open();
        for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
            for (int i = 0; i < dataSet.fieldCount(); ++i)
                (void)dataSet.field(i)->displayText();
        }
    } catch (const vexlin::Exception &) {
    }
    return 0;
}
