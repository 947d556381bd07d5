#pragma once
// The template designer: a modal dialog that edits a report's template and saves it into the
// file the template came from.
//
//   report::ReportDesigner designer(report, dataSets, "…/temp.fr3", parent);
//   designer.exec();              // "保存" writes the file and gives the report the template
//
// On the left the structure of the template (pages, bands, objects), in the middle the page's
// bands with their objects (click to select, drag to move, drag the corner to resize), on the
// right the properties of what is selected; below the structure the data sets with their
// fields and aliases and the program's functions by category, which a double click inserts
// into the selected text. A second tab shows the template as XML to edit directly.
//
// The designer cannot add or remove pages, start a new template or preview: the template keeps
// its pages, and what a template prints is seen in the print form that opened the designer.

#include "platform/report/Preparer.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // `dataSets` are the data sets the report offers, listed with their fields for insertion.
    ReportDesigner(Report& report, const QList<NamedDataSet>& dataSets, QString fileName, QWidget* parent = nullptr);
    ~ReportDesigner() override;

    // The template as edited so far.
    const Template& editedTemplate() const { return m_template; }
    bool isModified() const { return m_modified; }

    // Writes the edited template to the file and gives it to the report; false with the reason
    // when the XML being edited is no template, would change the pages, or the file cannot be
    // written.
    bool save(QString* error = nullptr);

    // Where a band sits, and what is selected; public for the pieces of the designer.
    enum class Slot { ReportTitle, PageHeader, PageFooter, ReportSummary, Data, ColumnHeader, Footer, GroupHeader, GroupFooter };
    struct BandRef {
        int page = 0;
        QList<int> section;  // indexes of the data sections, outermost first; empty for page bands
        Slot slot = Slot::ReportTitle;
        int group = -1;      // group headers and footers
        bool operator==(const BandRef&) const = default;
    };
    enum class Selected { Nothing, Page, Band, Object };
    struct Selection {
        Selected what = Selected::Nothing;
        BandRef band;     // Band and Object; band.page also for Page
        int object = -1;  // Object
        bool operator==(const Selection&) const = default;
    };

    Selection selection() const { return m_selection; }
    void select(const Selection& selection);

    // The band a reference names in the edited template; nullptr when there is none.
    Band* bandAt(const BandRef& ref);
    // The bands of a page in the order they are shown, top to bottom.
    QList<BandRef> bandsOf(int page) const;
    QString bandTitle(const BandRef& ref) const;

    // Marks the template changed and redraws; every edit ends here.
    void changed(bool structure = false);

    // Closing: asks whether to save an unsaved change (yes, no, stay).
    void reject() override;

private:
    class Canvas;
    class Properties;

    void buildActions();
    void rebuildTree();
    void fillDataTree();
    void addObject(ObjectKind kind);
    void addPageBand(Slot slot);
    void addSection(const QString& dataSet, bool nested);
    void addSectionBand(Slot slot);
    void deleteSelected();
    void insertIntoText(const QString& text);
    // Moves between the design and the XML tab; false (staying on the XML tab) when the XML is
    // no template or changes the pages.
    bool applySource(QString* error);
    void showSource();
    void updateActions();

    Report& m_report;
    QList<NamedDataSet> m_dataSets;
    QString m_fileName;
    Template m_template;
    bool m_modified = false;
    bool m_sourceEdited = false;
    Selection m_selection;

    QTabWidget* m_tabs;
    Canvas* m_canvas;
    Properties* m_properties;
    QTreeWidget* m_structure;
    QTreeWidget* m_dataTree;
    QPlainTextEdit* m_source;
    QLabel* m_sourceError;
    QAction* m_save;
    QAction* m_delete;
    QAction* m_addText;
    QAction* m_addLine;
    QAction* m_addRect;
    QAction* m_addPicture;
    QList<QAction*> m_bandActions;
    bool m_fillingTree = false;
};

} // namespace report
