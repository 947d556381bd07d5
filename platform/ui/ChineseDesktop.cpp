#include "platform/ui/ChineseDesktop.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QTranslator* installed = nullptr;

} // namespace

bool LoadQtChineseTranslations(const QString& folder)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString dir = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(app);
    if (!translator->load(QLatin1String(QtChineseTranslation), dir)) {
        qWarning("Qt's Chinese translations (%s.qm) were not found in %s; standard buttons and dialogs "
                 "stay as they are. Install the package qt6-translations-l10n.",
                 QtChineseTranslation, qUtf8Printable(QDir::toNativeSeparators(dir)));
        delete translator;
        return false;
    }
    // A second load replaces the first rather than stacking on it.
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

void UseInterfaceFont()
{
    QFont font(QString::fromLatin1(InterfaceFontFamily), InterfaceFontPointSize);
    // Where the family is missing, the nearest sans-serif font stands in at the same size.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
}

void PrepareChineseDesktop()
{
    LoadQtChineseTranslations();
    UseInterfaceFont();
}
