#pragma once

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>

enum class BarcodeReader : std::uint8_t {
    Zbar, // linear codes and QR Code
    Dmtx, // Data Matrix
    Zxing, // PDF417, which the packaged zbar does not read
};

// ZXing's Python binding reads the image's grey levels, handed over as raw bytes: the binding
// comes without an image decoder of its own.
constexpr char kZxingScript[] =
    "import sys, numpy, zxingcpp\n"
    "w, h = int(sys.argv[2]), int(sys.argv[3])\n"
    "grey = numpy.fromfile(sys.argv[1], dtype=numpy.uint8).reshape(h, w)\n"
    "result = zxingcpp.read_barcode(grey)\n"
    "sys.stdout.write(result.text if result else '')\n";

// What a real reader decodes from an image. nullopt when the reader is not installed; the
// decoded text (empty when it found nothing) otherwise.
inline std::optional<std::string> DecodeImage(const QImage &image, const QString &folder,
                                              BarcodeReader reader)
{
    const QString file = folder + QStringLiteral("/symbol.png");
    if (!image.save(file, "PNG"))
        return std::string("(the image could not be saved)");
    QString tool;
    QStringList arguments;
    switch (reader) {
    case BarcodeReader::Zbar:
        tool = QStringLiteral("zbarimg");
        arguments = {QStringLiteral("--raw"), QStringLiteral("-q"), file};
        break;
    case BarcodeReader::Dmtx:
        tool = QStringLiteral("dmtxread");
        arguments = {QStringLiteral("--stop-after=1"), file};
        break;
    case BarcodeReader::Zxing: {
        tool = QStringLiteral("/usr/bin/python3");
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        const QString raw = folder + QStringLiteral("/symbol.grey");
        QFile out(raw);
        if (!out.open(QIODevice::WriteOnly))
            return std::string("(the grey levels could not be saved)");
        for (int y = 0; y < grey.height(); ++y)
            out.write(reinterpret_cast<const char *>(grey.constScanLine(y)), grey.width());
        out.close();
        arguments = {QStringLiteral("-c"), QString::fromLatin1(kZxingScript), raw,
                     QString::number(grey.width()), QString::number(grey.height())};
        QProcess probe;
        probe.start(tool, {QStringLiteral("-c"), QStringLiteral("import numpy, zxingcpp")});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit
            || probe.exitCode() != 0)
            return std::nullopt;
        break;
    }
    }
    if (reader != BarcodeReader::Zxing && QStandardPaths::findExecutable(tool).isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return std::string("(the reader did not finish)");
    std::string out = process.readAllStandardOutput().toStdString();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}
