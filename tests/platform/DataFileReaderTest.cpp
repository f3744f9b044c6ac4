/*
 * Runs readDataFile against regular files, paths that cannot be read, an endless device and FIFOs,
 * then exercises the StopRequest flag that can break off a wait. The FIFO tests need a second
 * thread beside the reading one, either to feed the pipe or to ask for the stop. StopRequest is
 * static state shared by the tests, so a request has to be cleared before another test can rely on
 * it. The fixture does that in TearDown, while the plain StopRequest tests call clear themselves.
 */
#include "platform/DataFileReader.h"

#include "platform/CsvDataSet.h"
#include "platform/Exception.h"
#include "platform/StopRequest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using vexlin::Exception;
using vexlin::readDataFile;
using vexlin::StoppedError;
using vexlin::StopReason;
using vexlin::StopRequest;

class DataFileReaderTest : public testing::Test
{
protected:
    // A request left standing would outlive its test and could end a later read as cancelled.
    void TearDown() override { StopRequest::clear(); }

    QString Path(const char *name) const { return FDir.filePath(QString::fromUtf8(name)); }

    QString MakeFifo(const char *name) const
    {
        const QString path = Path(name);
        // This has to be EXPECT: a fatal ASSERT returns without a value, which a function
        // returning QString cannot do.
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    }

    QTemporaryDir FDir;
};

TEST_F(DataFileReaderTest, ReadsARegularFileWhole)
{
    QFile file(Path("a.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four bytes repeated 100000 times make 400000 bytes, read here under the default limit.
    const QByteArray content = QByteArray("x,y\n").repeated(100000);
    file.write(content);
    file.close();
    EXPECT_EQ(readDataFile(file.fileName()), content);

    // An empty file is a valid result, an empty array, and raises nothing.
    QFile empty(Path("empty.csv"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_EQ(readDataFile(empty.fileName()), QByteArray());
}

TEST_F(DataFileReaderTest, FailuresGiveTheSystemsReason)
{
    struct FailureCase
    {
        QString path;
        const char *reason;
    };

    const FailureCase cases[] = {
        {Path("missing.csv"), "No such file or directory"},
        {FDir.path(), "Is a directory"},
        // Endless: read up to the bound, then refused.
        {QStringLiteral("/dev/zero"), "it is not a regular file, and gives more than 100000 bytes"},
    };
    // The number is also part of the text expected for /dev/zero, so the two must change together.
    constexpr std::int64_t kLimitBytes = 100000;
    for (const FailureCase &row : cases) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_THAT([&] { readDataFile(row.path, kLimitBytes); },
                    testing::ThrowsMessage<Exception>(HasSubstr(row.reason)));
    }
}

TEST_F(DataFileReaderTest, ReadsAFifoToItsWritersEnd)
{
    const QString fifo = MakeFifo("feed.csv");
    // 21 bytes times 20000 give 420000 bytes: six pieces of 65536 and a last one of 26784.
    const QByteArray content = QByteArray("Region,Amount\nEast,1\n").repeated(20000);
    // Opening a FIFO for writing blocks until a reader opens it, so the writer needs its own
    // thread; on the test's thread it would wait forever.
    std::thread writer([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        // In pieces, with pauses: the reader must wait for each instead of taking a pause for the
        // end.
        for (qsizetype at = 0; at < content.size(); at += 65536) {
            const qsizetype size = std::min<qsizetype>(65536, content.size() - at);
            ASSERT_EQ(::write(fd, content.constData() + at, size_t(size)), size);
            ::usleep(2000);
        }
        ::close(fd);
    });
    const QByteArray read = readDataFile(fifo);
    // The writer uses fifo and content by reference and must be joined before they go; destroying
    // a joinable std::thread would also terminate the process.
    writer.join();
    EXPECT_EQ(read, content);
}

TEST_F(DataFileReaderTest, AStopRequestEndsTheWaitForAWriter)
{
    const QString fifo = MakeFifo("never.csv");
    // Nobody opens this FIFO for writing, so only the request raised after 150 ms can end the
    // read.
    std::thread stopper([] {
        ::usleep(150000);
        StopRequest::request(StopReason::Interrupt);
    });
    EXPECT_THAT([&] { readDataFile(fifo); },
                testing::ThrowsMessage<StoppedError>(HasSubstr("Cancelled")));
    stopper.join();
}

// The dataset names the file and says why, in one message; /dev/zero is read up to the bound and
// no further.
TEST_F(DataFileReaderTest, TheCsvDatasetNamesTheFileItCouldNotRead)
{
    vexlin::CsvDataSet dataSet;
    dataSet.setFileName(QStringLiteral("/dev/zero"));
    EXPECT_THAT([&] { dataSet.open(); },
                testing::ThrowsMessage<Exception>(
                    HasSubstr("Cannot open the CSV file '/dev/zero': it is not a regular file")));
    EXPECT_FALSE(dataSet.isActive());
}

TEST(StopRequestTest, TheFirstReasonStaysUntilCleared)
{
    StopRequest::clear();
    EXPECT_FALSE(StopRequest::isRequested());
    EXPECT_NO_THROW(StopRequest::throwIfRequested());
    StopRequest::request(StopReason::TimeLimit);
    // The later request changes neither the stored reason nor the message thrown below.
    StopRequest::request(StopReason::Interrupt);
    EXPECT_EQ(StopRequest::reason(), StopReason::TimeLimit);
    EXPECT_THAT([] { StopRequest::throwIfRequested(); },
                testing::ThrowsMessage<StoppedError>(HasSubstr("time limit")));
    StopRequest::clear();
    EXPECT_EQ(StopRequest::reason(), StopReason::None);
}

// What waits outside the process is told to stop once, at the first request, and never after it
// has gone.
TEST(StopRequestTest, CancellersAreCalledAtTheFirstRequestWhileTheyLive)
{
    // Registers in its own constructor and unregisters in its own destructor. By the time the base
    // destructor runs, this cancel override is already gone, so leaving disable to the base would
    // be too late.
    struct Counting final : vexlin::StopCanceller
    {
        Counting() { enable(); }

        ~Counting() override { disable(); }

        void cancel() noexcept override { ++calls; }

        int calls = 0;
    };

    StopRequest::clear();
    // Held by pointer so that it can be destroyed in mid-test while second lives on.
    auto first = std::make_unique<Counting>();
    Counting second;
    StopRequest::request(StopReason::Interrupt);
    StopRequest::request(StopReason::TimeLimit);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second.calls, 1);
    // Clearing makes the next request a first one again, which is why second reaches 2 and not 3
    // after three requests.
    StopRequest::clear();
    first.reset();
    StopRequest::request(StopReason::Interrupt);
    EXPECT_EQ(second.calls, 2);
    StopRequest::clear();
}

} // namespace
