/*
 * Joins several prepared files into one: reads each part, rebuilds its page records in one memory
 * stream under a single header, and writes the result through a staged file. The compression flag
 * and the printer name come from the first part.
 */
#include "output/TksPreparedFileJoin.h"

#include "model/EVexlinException.h"
#include "output/TksStagedFiles.h"
#include "output/internal/TksPreparedFile.h"
#include "platform/MemoryStream.h"
#include "resources/vx_const_output.h"

#include <QFile>

#include <limits>

namespace {

TksPreparedFileContents ReadPart(const std::string &fileName)
{
    QFile file(QString::fromStdString(fileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EVexlinException(fileName + ": " + file.errorString().toStdString());
    vexlin::MemoryStream stream(file.readAll());
    try {
        return ReadPreparedFileContents(stream);
    } catch (const std::exception &error) {
        // The reader is given a stream without a name, so the file is named here for the user to
        // see which part failed.
        throw EVexlinException(fileName + ": " + error.what());
    }
}

void WriteRecord(vexlin::MemoryStream &stream, const TksPreparedFileRecord &record)
{
    const qint64 start = stream.position();
    // Holds the place of the record's end offset, which is known once the data is written. The
    // offset counts from the start of the joined file: a record from 100 to 600 stores 600, not
    // 500, so records cannot be copied over with their old values.
    stream.writeInt32(0);
    stream.writeWord(record.PaperSize);
    stream.writeInt32(record.PageWidth);
    stream.writeInt32(record.PageHeight);
    stream.writeByte(record.Orientation);
    stream.writeByte(record.UseMargins ? 1 : 0);
    stream.writeBytes(record.Data);
    const qint64 end = stream.position();
    // The offset is a signed 32-bit field, so it is checked before the cast could cut it.
    if (end > std::numeric_limits<std::int32_t>::max())
        throw EVexlinException(vx_const::sPreparedFileTooLarge);
    stream.seek(start);
    stream.writeInt32(static_cast<std::int32_t>(end));
    // Back to the end, or the next record would overwrite this one's data.
    stream.seekToEnd();
}

} // namespace

void TksJoinPreparedFiles(const std::vector<std::string> &partFileNames,
                          const std::string &fileName)
{
    if (partFileNames.empty())
        throw EVexlinException(fileName + ": no parts to join");
    vexlin::MemoryStream joined;
    qint64 countAt = 0;
    std::int32_t count = 0;
    bool compressed = false;
    for (std::size_t i = 0; i < partFileNames.size(); ++i) {
        const TksPreparedFileContents part = ReadPart(partFileNames[i]);
        if (i == 0) {
            compressed = part.Compressed;
            joined.writeByte(compressed ? 1 : 0);
            WritePreparedString(joined, part.PrinterName);
            // The printer name varies in length, so the place of the page count is remembered and
            // filled in after the last part.
            countAt = joined.position();
            joined.writeInt32(0);
        } else if (part.Compressed != compressed) {
            // One flag in the header covers the whole file, so parts of both kinds cannot be
            // mixed.
            throw EVexlinException(partFileNames[i]
                                   + ": its pages are compressed unlike the first part's");
        }
        for (const TksPreparedFileRecord &record : part.Pages)
            WriteRecord(joined, record);
        count += static_cast<std::int32_t>(part.Pages.size());
    }
    joined.seek(countAt);
    joined.writeInt32(count);
    TksOutputFiles::TksStagedFiles files;
    const QString name = QString::fromStdString(fileName);
    // Reached after every part has been read and checked, so a bad part stops the join before any
    // output is staged.
    QIODevice &device = files.Stage(name);
    if (device.write(joined.data()) != joined.size())
        TksOutputFiles::ThrowCannotWrite(name, device.errorString());
    files.Commit();
}
