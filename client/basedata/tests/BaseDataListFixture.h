#pragma once
// The basic-data lists against the real server core on the program's session: lists opened as
// their creators open them and loaded, and what a person sees and does on them.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"
#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/core/tests/DialogScript.h"
#include "common/CmdIds.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>
#include <vector>

class BaseDataListFixture : public ProgramSessionFixture {
protected:
    void TearDown() override
    {
        m_lists.clear();
        ProgramSessionFixture::TearDown();
    }

    // Goods in three categories (果汁 below 饮料) and one without.
    void addGoodsAndCategories()
    {
        run({"insert into spfl (lbbh, lbmc, flbh, cc) values ('C1', '饮料', null, 1)",
             "insert into spfl (lbbh, lbmc, flbh, cc) values ('C11', '果汁', 'C1', 2)",
             "insert into spfl (lbbh, lbmc, flbh, cc) values ('C2', '零食', null, 1)",
             "insert into spzl (id, spmc, xhgg, dw, jj, sj, lbbh) values ('G1', 'a可乐', '330ml', '罐', 2.5, 3, 'C1')",
             "insert into spzl (id, spmc, xhgg, dw, jj, sj, lbbh) values ('G2', 'b橙汁', '1L', '瓶', 6, 8.8, 'C11')",
             "insert into spzl (id, spmc, xhgg, dw, jj, sj, lbbh) values ('G3', 'c薯片', '70g', '袋', 4, 5.5, 'C2')",
             "insert into spzl (id, spmc, xhgg, dw, jj, sj) values ('G4', 'd无类', '', '个', 1, 2)"});
    }

    // A list of class T as the menu opens it (a window), or as a picker without its modal
    // loop; shown and loaded. The fixture frees it.
    template <class T>
    T& open(bool picker = false)
    {
        auto list = std::make_unique<T>();
        T& ref = *list;
        ref.fIsShowModal = picker;
        if (picker)
            ref.btn10->show();
        ref.ChuShiZhi();
        connector.clear();
        ref.show();
        EXPECT_TRUE(stocktest::waitUntil([&] { return ref.ClientDataSetZb.fieldCount() > 0 || ref.isHidden(); }));
        m_lists.push_back(std::move(list));
        return ref;
    }

    void dispatchAll()
    {
        while (dm->CmdList().CmdCount() > 0)
            dm->tmr1Timer();
    }

    // The values of a field over the loaded page, in the order shown.
    static QStringList column(TFrmJiBenZiLiaoGuanLiBase& list, const char* field)
    {
        QStringList values;
        ds::DataSet& set = list.ClientDataSetZb;
        const int index = set.fieldIndex(QString::fromLatin1(field));
        for (int row = 0; index >= 0 && row < set.recordCount(); ++row)
            values << set.displayTextAt(row, index);
        return values;
    }

    static QString currentValue(TFrmJiBenZiLiaoGuanLiBase& list, const char* field)
    {
        ds::DataSet& set = list.ClientDataSetZb;
        return set.isEmpty() ? QString() : set.fieldByName(QString::fromLatin1(field)).asString();
    }

    static void setCurrent(TFrmJiBenZiLiaoGuanLiBase& list, const char* id)
    {
        ASSERT_TRUE(list.ClientDataSetZb.locate(QStringLiteral("ID"), FieldValue(QString::fromLatin1(id))));
        list.DbGrdEh1->showCurrentRecord();
    }

    // The tree as text: "(所有)[饮料[果汁] 零食]".
    static QString treeText(TFrmJiBenZiLiaoGuanLiBase& list)
    {
        QStringList tops;
        for (int i = 0; i < list.tv1->topLevelItemCount(); ++i)
            tops << nodeText(list.tv1->topLevelItem(i));
        return tops.join(u' ');
    }

    static QTreeWidgetItem* node(TFrmJiBenZiLiaoGuanLiBase& list, const char* text)
    {
        const QList<QTreeWidgetItem*> found =
            list.tv1->findItems(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Chooses a tree node as a click does.
    static void select(TFrmJiBenZiLiaoGuanLiBase& list, const char* text)
    {
        QTreeWidgetItem* item = node(list, text);
        ASSERT_NE(item, nullptr) << text;
        list.tv1->setCurrentItem(item);
    }

    static void click(TFrmJiBenZiLiaoGuanLiBase& list, const char* button)
    {
        auto* b = list.findChild<QPushButton*>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    void find(TFrmJiBenZiLiaoGuanLiBase& list, const char* column, const char* op, const char* value)
    {
        presenter = {};
        connector.clear();
        list.cbb1->setCurrentText(QString::fromUtf8(column));
        list.cbb2->setCurrentText(QString::fromUtf8(op));
        list.Edt1->setText(QString::fromUtf8(value));
        QTest::keyClick(list.Edt1, Qt::Key_Return);
    }

    // The page statement the list sent last.
    static QString lastPageSql(TFrmJiBenZiLiaoGuanLiBase& list) { return list.BuildPageSql(); }

    // The bold runs of the status line.
    static QStringList boldParts(TFrmJiBenZiLiaoGuanLiBase& list)
    {
        QStringList parts;
        for (QTextBlock block = list.REdt1->document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (it.fragment().charFormat().fontWeight() == QFont::Bold)
                    parts << it.fragment().text();
            }
        }
        return parts;
    }

    // The data packet of one category row, as a category notice carries it.
    static QString categoryPacket(const char* lbbh, const char* lbmc, const char* flbh = nullptr)
    {
        ds::DataSet row;
        row.setFields({textField("LBBH"), textField("LBMC"), textField("FLBH")});
        row.load({row.fields(),
                  {{QString::fromUtf8(lbbh), QString::fromUtf8(lbmc),
                    flbh ? FieldValue(QString::fromUtf8(flbh)) : FieldValue(FieldNull{})}}});
        return ds::writeXmlPacket(row);
    }

    static ds::Field textField(const char* name)
    {
        ds::Field field;
        field.name = QString::fromLatin1(name);
        field.size = 50;
        return field;
    }

private:
    static QString nodeText(const QTreeWidgetItem* item)
    {
        QStringList children;
        for (int i = 0; i < item->childCount(); ++i)
            children << nodeText(item->child(i));
        return children.isEmpty() ? item->text(0) : item->text(0) + u'[' + children.join(u' ') + u']';
    }

    std::vector<std::unique_ptr<TFrmJiBenZiLiaoGuanLiBase>> m_lists;
};
