// scripts/check-dependencies.sh, run on a copy of the build's files with one fault each: every
// fault a fresh machine would meet is named, and a whole copy passes.

#include "tests/CaseName.h"
#include "tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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
    const char *toTests = ""; // a package moved from the programs' list to the tests' one
    const char *toPrograms = ""; // a package moved from the tests' list to the programs' one
    bool onTheMachine = false; // the check looks at the installed packages too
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
    // scripts/run.sh installs the programs' list alone: the build without tests must find
    // everything there, and installing it must start no server on a user's machine.
    {"BuildPackageOnlyInTheTestList", "CMakeLists.txt", "", "",
     "cmake Cups: its package libcups2-dev is in vexlin_test_packages, but the build without "
     "tests needs it",
     "libcups2-dev"},
    {"ServerInTheProgramsList", "CMakeLists.txt", "", "",
     "postgresql: installing it starts a service (from postgresql-common)", "", "postgresql", true},
};

class DependencyCheckTest : public testing::TestWithParam<FaultCase>
{
protected:
    // The files the check reads, copied from the repository.
    void CopyBuildFiles()
    {
        QStringList files = {"CMakeLists.txt",       "tests/CMakeLists.txt",
                             "bench/CMakeLists.txt", "fuzz/CMakeLists.txt",
                             "scripts/setup.sh",     "scripts/dependencies.txt"};
        for (const QString &module : QDir(SourcePath("cmake")).entryList({"*.cmake"}, QDir::Files))
            files << QStringLiteral("cmake/") + module;
        for (const QString &file : files) {
            QDir().mkpath(QFileInfo(FDir.filePath(file)).path());
            ASSERT_TRUE(QFile::copy(SourcePath(file.toUtf8().constData()), FDir.filePath(file)))
                << file.toStdString();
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

    // Takes the package out of the set-up's lists; with a list's name, puts it into that one.
    void DropFromSetUp(const QString &package, const QString &intoList = {})
    {
        QFile setup(Path("scripts/setup.sh"));
        ASSERT_TRUE(setup.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(setup.readAll());
        setup.close();
        const qsizetype before = text.size();
        text.remove(QRegularExpression(
            QStringLiteral("(?<=[ (])%1(?=[ )\\n])").arg(QRegularExpression::escape(package))));
        ASSERT_NE(text.size(), before) << package.toStdString() << " is not in the set-up";
        if (!intoList.isEmpty()) {
            const QString opening = intoList + QStringLiteral("=(");
            ASSERT_TRUE(text.contains(opening)) << intoList.toStdString();
            text.replace(opening, opening + package + QLatin1Char(' '));
        }
        ASSERT_TRUE(setup.open(QIODevice::WriteOnly | QIODevice::Truncate));
        setup.write(text.toUtf8());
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
    if (*c.toTests)
        DropFromSetUp(c.toTests, QStringLiteral("vexlin_test_packages"));
    if (*c.toPrograms)
        DropFromSetUp(c.toPrograms, QStringLiteral("vexlin_packages"));
    QStringList arguments = {SourcePath("scripts/check-dependencies.sh")};
    if (!c.onTheMachine)
        arguments << QStringLiteral("--sources-only");
    QProcess check;
    check.start(QStringLiteral("bash"), arguments << FDir.path());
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
