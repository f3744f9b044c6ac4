// scripts/check-dependencies.sh, run on a copy of the build's files with one fault each: every
// fault a fresh machine would meet is named, and a whole copy passes.

#include "tests/CaseName.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <string>

namespace {

using vexlin::test::PrintTo;

struct FaultCase
{
    const char *name;
    const char *file; // relative to the copy's root; appended to (created when absent)
    const char *addition; // empty: none
    const char *fromSetup; // a package taken out of the set-up's list; empty: none
    const char *message; // empty: the check passes
};

const FaultCase kFaultCases[] = {
    {"WholeCopyPasses", "CMakeLists.txt", "", "", ""},
    {"FindPackageWithoutRow", "CMakeLists.txt", "find_package(Frobnicate REQUIRED)\n", "",
     "CMakeLists.txt: cmake Frobnicate has no row"},
    // A call spread over lines, a version bound on the module.
    {"PkgModuleWithoutRow", "bench/CMakeLists.txt",
     "pkg_check_modules(FOO REQUIRED\n    IMPORTED_TARGET libfoo>=1.2)\n", "",
     "bench/CMakeLists.txt: pkg libfoo has no row"},
    {"QtComponentWithoutRow", "CMakeLists.txt",
     "find_package(Qt6 REQUIRED COMPONENTS Core Charts)\n", "", "cmake Qt6Charts has no row"},
    {"ProgramATestStartsWithoutRow", "tests/extra/ExtraTest.cpp",
     "auto out = RunTool(\"pdfcpu\", {\"validate\", file});\n", "",
     "tests/extra/ExtraTest.cpp: tool pdfcpu has no row"},
    {"ProgramLookedForWithoutRow", "tests/extra/ExtraTest.cpp",
     "QStandardPaths::findExecutable(QStringLiteral(\"mutool\"));\n", "", "tool mutool has no row"},
    // What broke a fresh machine: the build asks for Cups, the set-up did not install it.
    {"PackageMissingFromTheSetUp", "CMakeLists.txt", "", "libcups2-dev",
     "Cups: its package libcups2-dev is not in the list of scripts/setup.sh"},
};

class DependencyCheckTest : public testing::TestWithParam<FaultCase>
{
protected:
    // The files the check reads, copied from the repository.
    void CopyBuildFiles()
    {
        for (const char *file :
             {"CMakeLists.txt", "tests/CMakeLists.txt", "bench/CMakeLists.txt",
              "fuzz/CMakeLists.txt", "scripts/setup.sh", "scripts/dependencies.txt"}) {
            QDir().mkpath(QFileInfo(Path(file)).path());
            ASSERT_TRUE(QFile::copy(SourcePath(file), Path(file))) << file;
        }
    }

    QString Path(const char *file) const { return FDir.filePath(QString::fromUtf8(file)); }

    void Append(const char *file, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(Path(file)).path());
        QFile out(Path(file));
        ASSERT_TRUE(out.open(QIODevice::Append));
        out.write(text);
    }

    void DropFromSetUp(const QByteArray &package)
    {
        QFile setup(Path("scripts/setup.sh"));
        ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
        QByteArray text = setup.readAll();
        setup.close();
        const qsizetype before = text.size();
        text.replace(" " + package + " ", " ");
        text.replace(" " + package + ")", ")");
        ASSERT_NE(text.size(), before) << package.toStdString() << " is not in the set-up";
        ASSERT_TRUE(setup.open(QIODevice::WriteOnly | QIODevice::Truncate));
        setup.write(text);
    }

    QTemporaryDir FDir;
};

TEST_P(DependencyCheckTest, NamesEachFault)
{
    const FaultCase &c = GetParam();
    CopyBuildFiles();
    if (*c.addition)
        Append(c.file, c.addition);
    if (*c.fromSetup)
        DropFromSetUp(c.fromSetup);
    QProcess check;
    check.start(QStringLiteral("bash"),
                {SourcePath("scripts/check-dependencies.sh"), QStringLiteral("--sources-only"),
                 FDir.path()});
    ASSERT_TRUE(check.waitForFinished(60000));
    const std::string errors = check.readAllStandardError().toStdString();
    if (!*c.message) {
        EXPECT_EQ(check.exitCode(), 0) << errors;
        return;
    }
    EXPECT_EQ(check.exitCode(), 1);
    EXPECT_THAT(errors, testing::HasSubstr(c.message));
}

INSTANTIATE_TEST_SUITE_P(Faults, DependencyCheckTest, testing::ValuesIn(kFaultCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
