// The template designer, driven through its widgets: properties edited and saved to the file and
// the report, objects moved and resized on the band view, bands, sections and objects added and
// deleted, fields and functions inserted into a text, the XML tab with its refusals, and the
// question about unsaved changes on closing.

#include "platform/report/Designer.h"
#include "platform/report/TemplateXml.h"
#include "platform/report/tests/ReportTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace reporttest;
using namespace report;

namespace {

// Opens a designer on a saved invoice template, works it through named widgets and actions, and
// compares the template in three places: the designer's edited copy, the report's layout and the
// file. Edits act on the current selection, so tests first pick an item in the structure tree and
// then change a property or trigger an action. Until a save succeeds, the file and the layout must
// stay as they were. The helpers find widgets by object name, read the file afresh and answer
// message boxes that would otherwise block the test.
class DesignerTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests use designer without
    // checking it.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("temp.fr3"));
        r.setTemplate(makeDefaultTemplate(Invoice::templateSpec()));
        invoice.offerTo(r);
        r.functions().add(capitalsFunction());
        // The file is written before the designer opens, so file and layout start out equal.
        // Several tests rely on that when they compare saved() with r.layout().
        ASSERT_TRUE(r.saveToFile(file));
        // The second text of each pair is the field's alias. Fields left out here, such as lsh,
        // have none, and the alias with parentheses is there to need quoting in an expression.
        dataSets = {{QStringLiteral("主表"), invoice.header.get(), {{"djbh", "单据编号"}, {"wldw", "往来单位"}}},
                    {QStringLiteral("从表"), invoice.lines.get(), {{"pm", "品名"}, {"dj", "单价(元)"}}}};
        designer = std::make_unique<ReportDesigner>(r, dataSets, file);
        designer->show();
        ASSERT_TRUE(stocktest::waitUntil([&] { return designer->isVisible(); }));
    }

    // A missing widget is recorded by name and null is returned. ASSERT cannot be used here
    // because the function returns a value.
    template <class T>
    T* child(const char* name) const
    {
        T* found = designer->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QTreeWidget* structure() const { return child<QTreeWidget>("designStructure"); }

    // Selects the item of the structure whose text contains `text`, as a click would.
    void pick(const QString& text) const
    {
        // The first match is taken, so the text must be specific enough to lead to the wanted
        // item.
        const QList<QTreeWidgetItem*> found = structure()->findItems(text, Qt::MatchContains | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        structure()->setCurrentItem(found.front());
    }

    // Null when a page or band is selected. The pointer leads into the designer's template, so
    // fetch it again after adding or deleting objects.
    const ReportObject* selectedObject() const
    {
        const ReportDesigner::Selection s = designer->selection();
        if (s.what != ReportDesigner::Selected::Object)
            return nullptr;
        return &designer->bandAt(s.band)->objects.at(s.object);
    }

    // Answers the next message box by its button.
    static void answerBox(QMessageBox::StandardButton button)
    {
        // Must be called before the action that opens the box: the box then runs its own event
        // loop, which fires this timer and lets the click happen while the caller is still
        // waiting.
        QTimer::singleShot(0, [button] {
            ASSERT_TRUE(stocktest::waitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(button)->click();
        });
    }

    // Reads from disk, not from memory. A file that cannot be read fails the test and gives an
    // empty template.
    Template saved() const
    {
        const TemplateReadResult read = readTemplateFile(file);
        EXPECT_TRUE(read.ok()) << read.error.toStdString();
        return read.ok() ? *read.value : Template{};
    }

    QTemporaryDir dir;
    QString file;
    Report r;
    Invoice invoice{3, 6};
    QList<NamedDataSet> dataSets;
    // Declared last and so destroyed first, while the report, the data sets and the folder it was
    // built on still exist.
    std::unique_ptr<ReportDesigner> designer;
};

TEST_F(DesignerTest, PropertiesEditedAndSavedReachTheFileAndTheReport)
{
    pick(QStringLiteral("[从表.\"pm\"]"));
    ASSERT_NE(selectedObject(), nullptr);
    // The new text names the field by its alias instead of pm; the prepared page at the end shows
    // that the alias is resolved.
    child<QPlainTextEdit>("propText")->setPlainText(QStringLiteral("品名：[从表.品名]"));
    child<QDoubleSpinBox>("propLeft")->setValue(12.5);
    child<QCheckBox>("propBold")->setChecked(true);
    EXPECT_TRUE(designer->isModified());
    EXPECT_EQ(saved(), r.layout());  // nothing written before saving

    // One save has three effects checked below: the modified flag is cleared, the file is written
    // and the report takes over the edited template.
    child<QAction>("designSave")->trigger();
    EXPECT_FALSE(designer->isModified());
    const Template written = saved();
    EXPECT_EQ(written, designer->editedTemplate());
    EXPECT_EQ(r.layout(), written);
    EXPECT_EQ(written.pages.size(), 1);
    // The selection has to survive the save, otherwise this would be null.
    const ReportObject* o = selectedObject();
    EXPECT_EQ(o->text, QStringLiteral("品名：[从表.品名]"));
    EXPECT_DOUBLE_EQ(o->rect.left(), 12.5);
    EXPECT_TRUE(o->font.bold);

    // The report prepares with the saved template.
    const PrepareResult result = r.prepare();
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_TRUE(texts(result.report->pages.front()).contains(QStringLiteral("品名：康师傅红烧牛肉面")));
}

TEST_F(DesignerTest, ObjectsMoveAndResizeOnTheBandView)
{
    pick(QStringLiteral("[从表.\"pm\"]"));
    // A copy, not a reference, so it keeps the old position while the object is moved.
    const QRectF before = selectedObject()->rect;
    QWidget* canvas = child<QWidget>("designCanvas");
    canvas->grab().save(outputDir() + QStringLiteral("/designer-canvas.png"));

    // The band view shows 3.2 pixels per millimetre from a 12 pixel margin; moves snap to half
    // millimetres. Find the object's height on the canvas by clicking down a line through it.
    const int x = 12 + int((before.left() + std::min(2.0, before.width() / 2)) * 3.2);
    // Selecting the page first makes sure that a hit in the loop comes from a click and not from
    // the selection made by pick.
    pick(QStringLiteral("第1页"));
    QPoint inside;
    bool found = false;
    for (int y = 0; y < canvas->height() && !found; y += 2) {
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(x, y));
        if (selectedObject() && selectedObject()->text == QStringLiteral("[从表.\"pm\"]")) {
            // One pixel below the first hit, so that the drag starts inside the object and not on
            // its top edge.
            inside = QPoint(x, y + 1);
            found = true;
        }
    }
    ASSERT_TRUE(found);
    ASSERT_NE(selectedObject(), nullptr);
    EXPECT_EQ(selectedObject()->rect, before);  // a click alone moves nothing
    EXPECT_FALSE(designer->isModified());
    QTest::mousePress(canvas, Qt::LeftButton, {}, inside);
    // 32 pixels are 10 mm to the right; 3 pixels are about 0.94 mm down.
    QTest::mouseMove(canvas, inside + QPoint(32, 3));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, inside + QPoint(32, 3));
    const double bandHeight = designer->bandAt(designer->selection().band)->height;
    // Rounds to the nearest half millimetre: 10.3 becomes 20.6, then 21, then 10.5.
    const auto snapped = [](double mm) { return std::round(mm * 2) / 2; };
    EXPECT_DOUBLE_EQ(selectedObject()->rect.left(), snapped(before.left() + 10));
    // The top may not go beyond the band height less the object's height. For an object as high as
    // its band that limit is 0, and it cannot move down at all.
    EXPECT_DOUBLE_EQ(selectedObject()->rect.top(), std::clamp(snapped(before.top() + 3 / 3.2), 0.0, bandHeight - before.height()));
    EXPECT_EQ(selectedObject()->rect.size(), before.size());
    EXPECT_TRUE(designer->isModified());

    // Far beyond the band's bottom: the object stays inside it.
    const QPointF moved = selectedObject()->rect.topLeft();
    // The drag starts where the first one ended. It goes straight down by 297 pixels, about 93 mm,
    // so the left edge must not change.
    QTest::mousePress(canvas, Qt::LeftButton, {}, inside + QPoint(32, 3));
    QTest::mouseMove(canvas, inside + QPoint(32, 300));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, inside + QPoint(32, 300));
    EXPECT_DOUBLE_EQ(selectedObject()->rect.left(), moved.x());
    EXPECT_DOUBLE_EQ(selectedObject()->rect.bottom(), bandHeight);

    // The handle at the selected object's bottom right corner resizes it, also where the next
    // object covers the corner. The bottom edge is found down the same line as before.
    const QRectF sized = selectedObject()->rect;
    const int right = 12 + int((sized.left() + 2) * 3.2);
    // Every pixel row is tried and the last hit kept, which gives the lowest row that still
    // belongs to the object.
    int bottom = -1;
    for (int y = 0; y < canvas->height(); ++y) {
        // Without clearing the selection, an object selected by the previous click could count as
        // a hit, or its resize handle could catch the click.
        designer->select({ReportDesigner::Selected::Nothing, {}, -1});
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(right, y));
        if (selectedObject() && selectedObject()->text == QStringLiteral("[从表.\"pm\"]"))
            bottom = y;
    }
    ASSERT_GE(bottom, 0);
    // The handle belongs to the selected object, and the loop may have ended on something else, so
    // the object is selected again first.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(right, bottom));
    ASSERT_NE(selectedObject(), nullptr);
    const QPoint corner(12 + int(sized.right() * 3.2), bottom);
    QTest::mousePress(canvas, Qt::LeftButton, {}, corner);
    // 16 pixels are 5 mm. The pointer moves only sideways, so the width is what is checked.
    QTest::mouseMove(canvas, corner + QPoint(16, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, corner + QPoint(16, 0));
    EXPECT_DOUBLE_EQ(selectedObject()->rect.width(), snapped(sized.width() + 5));
    EXPECT_EQ(selectedObject()->rect.topLeft(), sized.topLeft());
}

TEST_F(DesignerTest, BandsSectionsAndObjectsAreAddedAndDeleted)
{
    const int pages = designer->editedTemplate().pages.size();
    // The page itself: neither a page can be added or removed, nor a new template started.
    for (QAction* action : designer->findChildren<QAction*>()) {
        EXPECT_FALSE(action->text().contains(QStringLiteral("页面"))) << action->text().toStdString();
        EXPECT_FALSE(action->text().contains(QStringLiteral("新建"))) << action->text().toStdString();
        EXPECT_FALSE(action->text().contains(QStringLiteral("预览"))) << action->text().toStdString();
    }

    pick(QStringLiteral("[从表.\"pm\"]"));
    // Kept as a position in the template, so it still finds the line band after objects are added
    // and removed. The first entry of its section path is the index into the page's sections.
    const ReportDesigner::BandRef lines = designer->selection().band;
    const int objects = designer->bandAt(lines)->objects.size();
    child<QAction>("designAddText")->trigger();
    EXPECT_EQ(designer->bandAt(lines)->objects.size(), objects + 1);
    // A new object becomes the selection, so the delete that follows removes it and not the field
    // picked before.
    EXPECT_EQ(selectedObject()->text, QStringLiteral("文本"));
    child<QAction>("designDelete")->trigger();
    EXPECT_EQ(designer->bandAt(lines)->objects.size(), objects);
    // After an object is deleted its band is selected, so another delete would act on the band.
    EXPECT_EQ(designer->selection().what, ReportDesigner::Selected::Band);

    // A group on the lines, then a nested section under them.
    child<QAction>("designAddGroup")->trigger();
    // Looked up after the group was added. The group starts with a condition on the lsh field of
    // the band's data set; a group with an empty condition could not be saved.
    const DataSection* section = &designer->editedTemplate().pages[0].sections.at(lines.section.front());
    ASSERT_EQ(section->groups.size(), 1);
    EXPECT_EQ(section->groups[0].condition, QStringLiteral("[从表.lsh]"));
    // The line band's object is picked again so that the detail section goes under that band,
    // whatever adding the group has selected.
    pick(QStringLiteral("[从表.\"pm\"]"));
    QMenu* detail = child<QAction>("designAddDetail")->menu();
    ASSERT_NE(detail, nullptr);
    detail->actions().at(0)->trigger();  // 主表
    // The new section's data band is selected at once, so the text added next lands in it.
    EXPECT_EQ(designer->bandTitle(designer->selection().band), QStringLiteral("明细数据区：主表（Data1）"));
    child<QAction>("designAddText")->trigger();
    child<QAction>("designSave")->trigger();
    Template written = saved();
    ASSERT_EQ(written.pages[0].sections.at(lines.section.front()).details.size(), 1);
    EXPECT_EQ(written.pages[0].sections.at(lines.section.front()).details[0].dataSet, QStringLiteral("主表"));

    // Deleting a data band takes its section with it; deleting a page band leaves the page.
    pick(QStringLiteral("明细数据区：主表"));
    child<QAction>("designDelete")->trigger();
    pick(QStringLiteral("页脚"));
    child<QAction>("designDelete")->trigger();
    child<QAction>("designSave")->trigger();
    written = saved();
    EXPECT_TRUE(written.pages[0].sections.at(lines.section.front()).details.isEmpty());
    EXPECT_FALSE(written.pages[0].pageFooter.has_value());
    EXPECT_EQ(written.pages.size(), pages);
    // A deleted page footer can be added again to the same page.
    child<QAction>("designAddPageFooter")->trigger();
    EXPECT_TRUE(designer->editedTemplate().pages[0].pageFooter.has_value());
}

TEST_F(DesignerTest, FieldsAndFunctionsGoIntoTheSelectedText)
{
    pick(QStringLiteral("[从表.\"pm\"]"));
    auto* data = child<QTreeWidget>("designData");
    // Emits the signal of a double click on the tree entry, without needing its place on the
    // screen.
    const auto insert = [&](const QString& text) {
        const QList<QTreeWidgetItem*> found = data->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        emit data->itemDoubleClicked(found.front(), 0);
    };
    auto* edit = child<QPlainTextEdit>("propText");
    // Starts from an empty text, so the result shows the insertions and their order alone.
    edit->setPlainText(QString());
    insert(QStringLiteral("单据编号"));
    insert(QStringLiteral("单价(元)"));
    insert(QStringLiteral("f数字转大写金额"));
    insert(QStringLiteral("PAGE"));
    // Four forms of insertion: a plain alias goes in bare, one with parentheses is quoted, a
    // function gets an empty argument list, and PAGE stands alone in the brackets.
    EXPECT_EQ(selectedObject()->text, QStringLiteral("[主表.单据编号][从表.\"单价(元)\"][f数字转大写金额()][PAGE]"));
    // A field without an alias goes in by its name; the function's declaration shows as a tip.
    const QList<QTreeWidgetItem*> lsh = data->findItems(QStringLiteral("lsh"), Qt::MatchExactly | Qt::MatchRecursive);
    // Both data sets have a field lsh; the first match is the one in 主表. The entry keeps the
    // expression to insert in its user data.
    ASSERT_EQ(lsh.size(), 2);
    EXPECT_EQ(lsh.front()->data(0, Qt::UserRole).toString(), QStringLiteral("[主表.lsh]"));
    const QList<QTreeWidgetItem*> f = data->findItems(QStringLiteral("f数字转大写金额"), Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(f.front()->toolTip(0), QStringLiteral("function f数字转大写金额(xx: extended): string;"));
    EXPECT_EQ(f.front()->parent()->text(0), QStringLiteral("测试函数"));

    // Inserted into a band, nothing happens.
    pick(QStringLiteral("页眉"));
    insert(QStringLiteral("单据编号"));
    EXPECT_EQ(designer->selection().what, ReportDesigner::Selected::Band);
}

TEST_F(DesignerTest, TheXmlTabAppliesValidTemplatesWithTheirPagesOnly)
{
    auto* tabs = child<QTabWidget>("designTabs");
    auto* source = child<QPlainTextEdit>("designSource");
    auto* error = child<QLabel>("designSourceError");
    // Opening the tab fills it with the XML of the template as edited so far.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(source->toPlainText().toUtf8(), writeTemplate(designer->editedTemplate()));

    // The cases run in this order on one designer. The valid one comes last, so that its template
    // is the one saved at the end.
    const struct {
        const char* name;
        QString xml;
        const char* error;  // nullptr: applied
    } cases[] = {
        {"not a template", QStringLiteral("<html/>"), "模板代码有误：不是报表模板"},
        {"a second page",
         QStringLiteral("<bandReport version=\"1\"><page><reportTitle height=\"5\"/></page><page><reportTitle height=\"5\"/></page></bandReport>"),
         "模板代码有误：不能增加或删除页。"},
        {"one page", QStringLiteral("<bandReport version=\"1\" name=\"新\"><page><reportTitle height=\"5\"/></page></bandReport>"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tabs->setCurrentIndex(1);
        source->setPlainText(c.xml);
        // Leaving the XML tab is what applies the text. When it is refused, the tabs go back to
        // the XML and the template is not replaced.
        tabs->setCurrentIndex(0);
        if (c.error) {
            EXPECT_EQ(tabs->currentIndex(), 1);
            // Compared by its beginning, since details may follow the message.
            EXPECT_TRUE(error->text().startsWith(QString::fromUtf8(c.error))) << error->text().toStdString();
            QString why;
            // Saving is refused with the same message while the XML is wrong, so the bad text
            // cannot be passed over.
            EXPECT_FALSE(designer->save(&why));
            EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.error)));
        } else {
            EXPECT_EQ(tabs->currentIndex(), 0);
            EXPECT_EQ(designer->editedTemplate().name, QStringLiteral("新"));
            EXPECT_TRUE(designer->editedTemplate().pages[0].sections.isEmpty());
        }
    }
    // The earlier refusals leave nothing behind that would block a save once a valid text is
    // applied.
    EXPECT_TRUE(designer->save());
    EXPECT_EQ(saved().name, QStringLiteral("新"));
}

TEST_F(DesignerTest, ATemplateThatWouldNotLoadAgainIsNotSaved)
{
    pick(QStringLiteral("[从表.\"pm\"]"));
    child<QAction>("designAddGroup")->trigger();
    child<QLineEdit>("propGroupCondition")->setText(QString());
    // QLineEdit does not emit textEdited when setText changes the text, so the signal of a typing
    // user is sent by hand.
    emit child<QLineEdit>("propGroupCondition")->textEdited(QString());
    QString why;
    EXPECT_FALSE(designer->save(&why));
    EXPECT_TRUE(why.contains(QStringLiteral("分组需要条件"))) << why.toStdString();
    // The refused save must leave the file and the report's layout equal, as they were at the
    // start.
    EXPECT_EQ(saved(), r.layout());
}

TEST_F(DesignerTest, ClosingWithUnsavedChangesAsksFirst)
{
    // Raw bytes are kept instead of a parsed template, so that even a rewrite with equal content
    // but other bytes would be noticed.
    const QByteArray original = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const auto bytes = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    pick(QStringLiteral("[从表.\"pm\"]"));
    child<QPlainTextEdit>("propText")->setPlainText(QStringLiteral("改"));

    answerBox(QMessageBox::Cancel);
    designer->reject();
    EXPECT_TRUE(designer->isVisible());
    // After Cancel the window and the edit are still there, so the second attempt asks again. No
    // closes the window without touching the file.
    answerBox(QMessageBox::No);
    designer->reject();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_EQ(bytes(), original);

    // Answering No did not drop the edit from the designer: shown again, it still has something to
    // save, and Yes writes it.
    designer->show();
    answerBox(QMessageBox::Yes);
    designer->reject();
    EXPECT_FALSE(designer->isVisible());
    EXPECT_NE(bytes(), original);
    EXPECT_EQ(saved(), designer->editedTemplate());

    // Nothing changed: no question.
    designer->show();
    // No answer is scheduled here, so a question would leave the test waiting in the message box.
    designer->reject();
    EXPECT_FALSE(designer->isVisible());
}

} // namespace
