/*
 * Writes a prepared report to disk in the chosen format and turns the writers' exceptions into a
 * result. A file choice, when used, settles the path first and passes it to the dispatcher, which
 * calls one writer. The writers signal failure by throwing, and the dispatcher catches this, so
 * callers read the outcome and message instead. Text, PDF and JPEG output goes through QSaveFile,
 * which replaces the target only on commit.
 */
#include "platform/report/Export.h"

#include "platform/report/ExportWriters.h"
#include "platform/report/PageRenderer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

namespace exporting {

void saveText(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    // The conditions run in order and stop at the first failure; a short write also counts as one.
    // Without a commit, QSaveFile discards its temporary file and an existing target keeps its
    // content.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw ExportFailure{QStringLiteral("无法写入%1：%2").arg(path, file.errorString())};
}

void writePdf(const PreparedReport& report, const QString& path)
{
    if (report.pageCount() == 0)
        throw ExportFailure{QStringLiteral("报表中没有页面")};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ExportFailure{QStringLiteral("无法写入%1：%2").arg(path, file.errorString())};
    {
        // The block ends the writer's life before the commit below, so nothing can still write to
        // the device by then. A throw inside it leaves the file uncommitted.
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(report.name);
        // The first page exists as soon as the painter begins, so its layout must be set before
        // that.
        writer.setPageLayout(pageLayoutFor(report.pages.front()));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ExportFailure{QStringLiteral("无法开始写PDF文件%1").arg(path)};
        TextLayouter text;
        for (size_t i = 0; i < report.pages.size(); ++i) {
            if (i > 0) {
                // A layout takes effect from the next page on, hence it is set before newPage;
                // pages may differ in size.
                writer.setPageLayout(pageLayoutFor(report.pages[i]));
                writer.newPage();
            }
            // The full paper in device pixels is the target area: 8 by 10 inches at 600 dpi gives
            // 4800 by 6000.
            const QRect paper = writer.pageLayout().fullRectPixels(writer.resolution());
            renderPage(painter, report.pages[i], QRectF(QPointF(0, 0), QSizeF(paper.size())), text);
        }
        painter.end();
    }
    if (!file.commit())
        throw ExportFailure{QStringLiteral("无法写入%1：%2").arg(path, file.errorString())};
}

QStringList writeJpegs(const PreparedReport& report, const QString& path)
{
    if (report.pageCount() == 0)
        throw ExportFailure{QStringLiteral("报表中没有页面")};
    const QFileInfo info(path);
    QStringList files;
    for (int i = 0; i < report.pageCount(); ++i) {
        // One page keeps the chosen path. With three pages, "out.jpg" becomes "out_1.jpg" to
        // "out_3.jpg" in the same folder, and a path without suffix gets "jpg".
        const QString file = report.pageCount() == 1
                                 ? path
                                 : info.dir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(i + 1).arg(info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix()));
        const QImage image = renderPageImage(report.pages[size_t(i)], JpegDotsPerInch);
        // Each page is committed on its own, so files already written stay on disk when a later
        // page fails.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "JPG", 90) || !out.commit())
            throw ExportFailure{QStringLiteral("无法写入%1：%2").arg(file, out.errorString())};
        files << file;
    }
    return files;
}

} // namespace exporting

ExportResult exportReport(const PreparedReport& report, ExportFormat format, const QString& path)
{
    using namespace exporting;
    ExportResult result;
    try {
        switch (format) {
        case ExportFormat::Xls: writeXls(report, path); break;
        case ExportFormat::XmlSpreadsheet: writeXmlSpreadsheet(report, path); break;
        case ExportFormat::Pdf: writePdf(report, path); break;
        case ExportFormat::Jpeg: result.files = writeJpegs(report, path); break;
        case ExportFormat::Html: writeHtml(report, path); break;
        case ExportFormat::Rtf: writeRtf(report, path); break;
        }
        // Only the JPEG writer returns its own list; for the other formats the file written is the
        // given path.
        if (result.files.isEmpty())
            result.files << path;
        // Reached only when the writer returned without throwing; after a failure the outcome
        // keeps its initial value and the message tells why.
        result.outcome = ExportOutcome::Exported;
    } catch (const ExportFailure& f) {
        result.files.clear();
        result.message = f.message;
    } catch (const std::exception& e) {
        result.files.clear();
        result.message = QString::fromUtf8(e.what());
    }
    return result;
}

QString exportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Xls: return QStringLiteral("Excel文件(*.xls)");
    case ExportFormat::XmlSpreadsheet: return QStringLiteral("XML表格文件(*.xml)");
    case ExportFormat::Pdf: return QStringLiteral("PDF文件(*.pdf)");
    case ExportFormat::Jpeg: return QStringLiteral("JPEG图像(*.jpg)");
    case ExportFormat::Html: return QStringLiteral("HTML网页(*.html)");
    case ExportFormat::Rtf: return QStringLiteral("RTF文档(*.rtf)");
    }
    return {};
}

QString exportSuffix(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Xls: return QStringLiteral("xls");
    case ExportFormat::XmlSpreadsheet: return QStringLiteral("xml");
    case ExportFormat::Pdf: return QStringLiteral("pdf");
    case ExportFormat::Jpeg: return QStringLiteral("jpg");
    case ExportFormat::Html: return QStringLiteral("html");
    case ExportFormat::Rtf: return QStringLiteral("rtf");
    }
    return {};
}

QString DialogFileChooser::chooseSaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

ExportResult exportWithFileChoice(const PreparedReport& report, ExportFormat format, FileChooser& chooser,
                                  QWidget* parent, const QString& suggestedPath)
{
    QString path = chooser.chooseSaveFile(parent, QStringLiteral("导出文件"), exportFilter(format), suggestedPath);
    // An empty path means the dialog was cancelled, which is reported apart from a failure and
    // writes nothing.
    if (path.isEmpty()) {
        ExportResult cancelled;
        cancelled.outcome = ExportOutcome::Cancelled;
        return cancelled;
    }
    // A suffix the user typed is kept, even one of another format, since `format` alone decides
    // the content. For PDF, "list" becomes "list.pdf" while "list.txt" stays.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + exportSuffix(format);
    return exportReport(report, format, path);
}

} // namespace report
