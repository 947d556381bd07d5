/*
 * Checks a column set through its whole life: select lists, lookups, sorting, the layout file, and
 * the filling and reading back of entry grids, plain tables and list views. Small helpers build
 * sets and read or write raw bytes, so the tests can compare the layout file byte for byte. Column
 * order runs through most of it: Xh holds a position, ColInfos the actual sequence, and sorting
 * brings the second in line with the first. Loading applies a file over a preset set, so what a
 * file leaves out falls back to the preset or to a default, depending on the key.
 */
#include "common/ColsQv.h"
#include "common/IniFile.h"
#include "common/MyStringGrid2.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Width 80 and centred alignment are the baseline that later checks rely on when they expect a
// value to be unchanged. The upper-cased caption keeps it distinct from the field.
TColInfo_qv column(const QString& field, int xh, TLieXianShiFangShi shown = lxsXianShi,
                   TLieTianXieFangShi filled = ltxTianXie)
{
    return {.DbZdm = field, .CxXsm = field.toUpper(), .Xh = xh, .Lk = 80, .Dqfs = taCenter,
            .XSFS = shown, .TXfs = filled};
}

TCols_qv columnsOf(std::initializer_list<TColInfo_qv> cols)
{
    TCols_qv set;
    set.ColInfos = cols;
    return set;
}

// Gives the sequence of ColInfos, not of Xh, so it shows whether a sort has really moved the
// columns.
QStringList fieldsOf(const TCols_qv& set)
{
    QStringList fields;
    for (const TColInfo_qv& col : set.ColInfos)
        fields << col.DbZdm;
    return fields;
}

// A file that cannot be opened reads as empty bytes, so comparisons with expected content fail
// instead of passing by accident. No text mode is used, so the line breaks stay visible as \r\n.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates, so a path can be reused from case to case without remains of the last
// content. The ASSERT leaves just this helper, not the test that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden columns are selected too, as f1 with lxsBiYin shows. An empty set gives the bare word
// "select" with no space after it.
TEST(TCols_qv, SelectListsNameEveryColumnInOrder)
{
    const TCols_qv none;
    const TCols_qv two = columnsOf({column("f1", 0, lxsBiYin), column("f2", 1)});
    EXPECT_EQ(none.GetSql(), "select");
    EXPECT_EQ(none.GetSqlHadA(), "select");
    EXPECT_EQ(two.GetSql(), "select f1,f2");
    EXPECT_EQ(two.GetSqlHadA(), "select a.f1,a.f2");
}

// "SPMC" and "spmc" differ in case alone, so the lookup for "SpMc" has two candidates and must
// return the lower index, 1. A caption has to match as a whole: the first half of one gives -1.
TEST(TCols_qv, IndexLookupsIgnoreCaseAndTakeTheFirstMatch)
{
    TCols_qv set = columnsOf({column("spbh", 0), column("SPMC", 1), column("spmc", 2)});
    set.ColInfos[0].CxXsm = "商品编号";
    set.ColInfos[1].CxXsm = "Name";
    EXPECT_EQ(set.IndexOfDbZdm("SpMc"), 1);
    EXPECT_EQ(set.IndexOfDbZdm("dj"), -1);
    EXPECT_EQ(set.IndexOfCxXsm("name"), 1);
    EXPECT_EQ(set.IndexOfCxXsm("商品编号"), 0);
    EXPECT_EQ(set.IndexOfCxXsm("商品"), -1);
}

// For "two groups" the pivot is C with 1. Swapping A with E, then C with D, gives E,B,D,C,A. The
// left part E,B,D has pivot B and becomes B,E,D; the right part C,A swaps to A,C. The result is
// B,E,D,A,C. Equal positions therefore change places, and replacing the algorithm would change the
// column order users see.
TEST(TCols_qv, SortByXhLeavesEqualPositionsInTheQuicksortsOrder)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> columns; // field, Xh
        QStringList order;
    };
    // Worked by hand through the middle-pivot quicksort; a stable sort would give A,B,C and
    // B,E,A,C,D.
    const Case cases[] = {
        {"all equal", {{"A", 0}, {"B", 0}, {"C", 0}}, {"C", "B", "A"}},
        {"two groups", {{"A", 1}, {"B", 0}, {"C", 1}, {"D", 1}, {"E", 0}}, {"B", "E", "D", "A", "C"}},
        {"distinct", {{"A", 3}, {"B", 1}, {"C", 2}, {"D", 0}}, {"D", "B", "C", "A"}},
        {"one column", {{"A", 5}}, {"A"}},
    };
    for (const Case& c : cases) {
        TCols_qv set;
        for (const auto& [field, xh] : c.columns)
            set.ColInfos.push_back(column(field, xh));
        set.SetSortByXh();
        EXPECT_EQ(fieldsOf(set), c.order) << c.name;
    }
}

// In single mode a click on the current field flips its direction, whatever the case of the name,
// and a click on another field makes that one current with "asc". In multiple mode the list of
// fields stays and a click flips the direction at that field's index.
TEST(TCols_qv, TitleClicksChangeTheSortDescription)
{
    TCols_qv single = columnsOf({column("a", 0), column("b", 1)});
    single.SortField = "a";
    single.SortValue = "asc";
    EXPECT_TRUE(single.SetSort("a"));
    EXPECT_EQ(single.SortValue, "desc");
    EXPECT_TRUE(single.SetSort("A"));
    EXPECT_EQ(single.SortValue, "asc");
    EXPECT_TRUE(single.SetSort("b"));
    EXPECT_EQ(single.SortField, "b");
    EXPECT_EQ(single.SortValue, "asc");

    TCols_qv multi = single;
    multi.SortType = MuiltFieldSort;
    multi.SortFields = {"a", "b"};
    // The upper-case "ASC" must count as ascending: the click on a turns it into "desc", while the
    // click on B turns "desc" into "asc".
    multi.SortValues = {"ASC", "desc"};
    EXPECT_TRUE(multi.SetSort("B"));
    EXPECT_TRUE(multi.SetSort("a"));
    EXPECT_EQ(multi.SortValues, QStringList({"desc", "asc"}));
    // A field outside SortFields is refused in multiple mode, without being added and without
    // touching the directions.
    EXPECT_FALSE(multi.SetSort("c"));
    EXPECT_EQ(multi.SortValues, QStringList({"desc", "asc"}));

    multi.SortValues = {"asc"}; // fewer directions than fields: the missing one starts empty
    EXPECT_TRUE(multi.SetSort("b"));
    EXPECT_EQ(multi.SortValues, QStringList({"asc", "asc"}));

    TCols_qv unknownType = single;
    // With a sort type that is neither single nor multiple, SetSort returns false and changes
    // nothing, although "a" is a column of the set.
    unknownType.SortType = TSortType(2);
    EXPECT_FALSE(unknownType.SetSort("a"));
    EXPECT_EQ(unknownType.SortValue, "asc");
}

// Sections follow the order of ColInfos, not Xh: spbh is written first although its position is 1.
// Modes and alignment are stored as numbers, so changing the values of those enums would change
// the meaning of files already saved. Both sort lists put a comma after the last item as well.
TEST(TCols_qv, SavesTheLayoutFileLineByLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("Frm_db1.db");
    TCols_qv set = columnsOf({column("spbh", 1), column("spmc", 0, lxsYinCang, ltxBiTian)});
    set.ColInfos[0].Lk = 120;
    set.ColInfos[1].Dqfs = taRightJustify;
    set.setSuoDinLieSu(1);
    set.SortField = "spmc";
    set.SortValue = "DESC";
    set.SortType = MuiltFieldSort;
    set.SortFields = {"spbh", "spmc"};
    // One direction for two fields: saving pads the list with an empty one, written as "desc,,".
    // The padding also stays in the set, which is why SortValues is checked after the save.
    set.SortValues = {"desc"};

    set.SaveToFile(file);

    const QByteArray expected = "[spbh]\r\nfLk=120\r\nxh=1\r\nfDqfs=2\r\nfXianShiFangShi=0\r\nfTianXieFangShi=0\r\n"
                                "[spmc]\r\nfLk=80\r\nxh=0\r\nfDqfs=1\r\nfXianShiFangShi=1\r\nfTianXieFangShi=2\r\n"
                                "[ColSortConfig]\r\nLockedColCount=1\r\nLastSortField=spmc\r\nLastSortValue=DESC\r\n"
                                "LastSortType=1\r\nSortFields=spbh,spmc,\r\nSortValues=desc,,\r\n";
    EXPECT_EQ(readBytes(file), expected);
    EXPECT_EQ(set.SortValues, QStringList({"desc", ""}));

    // SortValues still holds two entries here, yet both lists come out empty, because the number
    // of sort fields decides how many directions are written.
    set.SortFields.clear();
    set.SaveToFile(file);
    EXPECT_TRUE(readBytes(file).endsWith("SortFields=\r\nSortValues=\r\n"));
}

// The folder does not exist, so the write fails and the caller gets an IniWriteError instead of a
// layout lost in silence.
TEST(TCols_qv, SaveToAnUnwritablePlaceRaises)
{
    TCols_qv set = columnsOf({column("a", 0)});
    EXPECT_THROW(set.SaveToFile("/nonexistent-folder/x_db1.db"), IniWriteError);
}

TEST(TCols_qv, LayoutSurvivesASaveAndALoadOverTheSamePreset)
{
    // Both sets start from the same fresh preset, so a difference that turns up in the loaded one
    // can come from nowhere but the file.
    auto preset = [] {
        TCols_qv set = columnsOf({column("a", 0), column("b", 1, lxsYinCang, ltxBuTian), column("c", 2)});
        set.SortFields = {"a"};
        set.SortValues = {"asc"};
        return set;
    };
    TCols_qv user = preset();
    // Positions become a 2, b 1, c 0. Saving leaves the sequence a, b, c alone; loading sorts,
    // which yields c, b, a.
    user.ColInfos[0].Xh = 2;
    user.ColInfos[2].Xh = 0;
    user.ColInfos[1].Lk = 133;
    user.ColInfos[1].Dqfs = taLeftJustify;
    // The preset modes of b and c are of the changeable kind. A fixed mode would be kept on
    // loading, and the round trip would not hold.
    user.ColInfos[1].XSFS = lxsXianShi;
    user.ColInfos[1].TXfs = ltxTianXie;
    user.ColInfos[2].XSFS = lxsYinCang;
    user.setSuoDinLieSu(2);
    user.SortType = MuiltFieldSort;
    user.SortField = "b";
    user.SortValue = "asc";
    user.SortFields = {"c", "b"};
    user.SortValues = {"desc", "asc"};
    QTemporaryDir dir;
    const QString file = dir.filePath("layout.db");
    user.SaveToFile(file);

    TCols_qv loaded = preset();
    loaded.SetFromFile(file);
    EXPECT_EQ(fieldsOf(loaded), QStringList({"c", "b", "a"}));
    // The load has already sorted its set. The user's set needs the same sort before the two can
    // be compared index by index.
    user.SetSortByXh();
    for (int i = 0; i < 3; ++i) {
        const TColInfo_qv& got = loaded.ColInfos[i];
        const TColInfo_qv& want = user.ColInfos[i];
        EXPECT_EQ(got.DbZdm, want.DbZdm);
        EXPECT_EQ(got.Xh, want.Xh) << i;
        EXPECT_EQ(got.Lk, want.Lk) << i;
        EXPECT_EQ(got.Dqfs, want.Dqfs) << i;
        EXPECT_EQ(got.XSFS, want.XSFS) << i;
        EXPECT_EQ(got.TXfs, want.TXfs) << i;
    }
    EXPECT_EQ(loaded.SuoDinLieSu(), 2);
    EXPECT_EQ(loaded.SortType, MuiltFieldSort);
    EXPECT_EQ(loaded.SortField, "b");
    EXPECT_EQ(loaded.SortValue, "asc");
    EXPECT_EQ(loaded.SortFields, QStringList({"c", "b"}));
    EXPECT_EQ(loaded.SortValues, QStringList({"desc", "asc"}));
}

// Ten columns a..j at positions 0..9; b is always shown and c never filled, so the file may
// not change those two modes. The preset sorts by c ascending.
TCols_qv tenColumns()
{
    TCols_qv set;
    for (int i = 0; i < 10; ++i)
        set.ColInfos.push_back(column(QString(QChar('a' + i)), i));
    // b and c each pair a fixed mode with a changeable one: b has its display fixed and its
    // filling free, c the other way round. The cases can thus check that the two modes are guarded
    // separately.
    set.ColInfos[1].XSFS = lxsBiXian;
    set.ColInfos[1].TXfs = ltxBuTian;
    set.ColInfos[2].XSFS = lxsYinCang;
    set.ColInfos[2].TXfs = ltxBiBuTian;
    set.SortField = "c";
    set.SortValue = "asc";
    set.SortFields = {"c"};
    set.SortValues = {"asc"};
    return set;
}

// IndexOfDbZdm returns -1 for an unknown field, so callers must name one the set holds. The result
// refers into the set and is valid while its ColInfos is unchanged.
const TColInfo_qv& col(const TCols_qv& set, const char* field)
{
    return set.ColInfos.at(size_t(set.IndexOfDbZdm(field)));
}

// Each case loads a small file over the ten-column preset and checks what it changed. A mode
// number is first cut to its low byte, so 256 reads as 0 and means shown. Of what remains, a value
// above 1 falls back to hidden for the display mode and to filled for the filling mode: 7 gives
// lxsYinCang, 5 gives ltxTianXie.
TEST(TCols_qv, LoadingALayoutFollowsItsRules)
{
    // The file text uses plain \n for legibility and is turned into \r\n before it is written. The
    // check receives the set after loading.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const TCols_qv&)> check;
    };
    const Case cases[] = {
        {"a user-chosen mode reads a byte above 1 as hidden, resp. filled",
         "[a]\nfXianShiFangShi=7\nfTianXieFangShi=5\n",
         [](const TCols_qv& s) { EXPECT_EQ(col(s, "a").XSFS, lxsYinCang); EXPECT_EQ(col(s, "a").TXfs, ltxTianXie); }},
        {"a user-chosen mode is read as it is",
         "[a]\nfXianShiFangShi=1\nfTianXieFangShi=1\n[b]\nfTianXieFangShi=0\n",
         [](const TCols_qv& s) {
             // Value 1 means hidden for the display and not filled for the filling. For b the
             // filling goes from ltxBuTian to ltxTianXie although its display mode is fixed.
             EXPECT_EQ(col(s, "a").XSFS, lxsYinCang);
             EXPECT_EQ(col(s, "a").TXfs, ltxBuTian);
             EXPECT_EQ(col(s, "b").TXfs, ltxTianXie);
         }},
        {"fixed modes never change", "[b]\nfXianShiFangShi=1\n[c]\nfTianXieFangShi=0\n",
         [](const TCols_qv& s) { EXPECT_EQ(col(s, "b").XSFS, lxsBiXian); EXPECT_EQ(col(s, "c").TXfs, ltxBiBuTian); }},
        {"only the low byte of a mode counts", "[a]\nfXianShiFangShi=256\n",
         [](const TCols_qv& s) { EXPECT_EQ(col(s, "a").XSFS, lxsXianShi); }},
        {"widths, alignments and sections are matched ignoring case", "[A]\nFLK=120\nfdqfs=1\n",
         [](const TCols_qv& s) { EXPECT_EQ(col(s, "a").Lk, 120); EXPECT_EQ(col(s, "a").Dqfs, taRightJustify); }},
        {"malformed numbers and foreign sections keep the preset", "[a]\nfLk=abc\nxh=x\n[zz]\nfLk=1\nxh=-5\n",
         [](const TCols_qv& s) { EXPECT_EQ(col(s, "a").Lk, 80); EXPECT_EQ(s.ColInfos[0].DbZdm, "a"); }},
        {"positions reorder the columns", "[a]\nxh=20\n",
         [](const TCols_qv& s) {
             // A position need not lie within 0 to 9, since it serves as a sort key: 20 puts a
             // behind j, which has 9.
             EXPECT_EQ(fieldsOf(s), QStringList({"b", "c", "d", "e", "f", "g", "h", "i", "j", "a"}));
         }},
        {"locked count beyond the columns gives 0", "[ColSortConfig]\nLockedColCount=12\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SuoDinLieSu(), 0); }},
        {"locked count of all columns is kept", "[ColSortConfig]\nLockedColCount=10\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SuoDinLieSu(), 10); }},
        {"negative locked count gives 0", "[ColSortConfig]\nLockedColCount=-1\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SuoDinLieSu(), 0); }},
        {"sort fields keep known columns once; directions are cut by position",
         "[ColSortConfig]\nSortFields=a,zz,a,\nSortValues=asc,desc,asc,\n",
         [](const TCols_qv& s) {
             // From a, zz, a the unknown zz and the second a are dropped, leaving one field. The
             // directions are then cut to the same length from the front, so "asc" stays.
             EXPECT_EQ(s.SortFields, QStringList({"a"}));
             EXPECT_EQ(s.SortValues, QStringList({"asc"}));
         }},
        {"the kept-once test is exact, the column test ignores case",
         "[ColSortConfig]\nSortFields=A,a,\nSortValues=asc,asc,\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortFields, QStringList({"A", "a"})); }},
        {"missing directions and bad ones become desc", "[ColSortConfig]\nSortFields=b,a,d,\nSortValues=asc,up,\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortValues, QStringList({"asc", "desc", "desc"})); }},
        {"no sort field left gives the first column", "[ColSortConfig]\nSortFields=\nSortValues=\n",
         [](const TCols_qv& s) {
             // The keys are present but empty, so the preset's sort by c is replaced, and the
             // fallback is the first column with "desc".
             EXPECT_EQ(s.SortFields, QStringList({"a"}));
             EXPECT_EQ(s.SortValues, QStringList({"desc"}));
         }},
        {"no sort lists in the file keep the preset's", "[ColSortConfig]\nLockedColCount=1\n",
         [](const TCols_qv& s) {
             // Here the keys are absent, which differs from empty: the preset's c and "asc"
             // remain.
             EXPECT_EQ(s.SortFields, QStringList({"c"}));
             EXPECT_EQ(s.SortValues, QStringList({"asc"}));
         }},
        {"last sort value keeps its case", "[ColSortConfig]\nLastSortValue=ASC\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortValue, "ASC"); }},
        {"an unknown last sort value becomes desc", "[ColSortConfig]\nLastSortValue= up \n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortValue, "desc"); }},
        {"a missing last sort value is desc", "[ColSortConfig]\nLockedColCount=0\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortValue, "desc"); EXPECT_EQ(s.SortField, "a"); }},
        {"last sort field is trimmed", "[ColSortConfig]\nLastSortField=  b \n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortField, "b"); }},
        {"a last sort field that is no column gives the first column", "[ColSortConfig]\nLastSortField=zz\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortField, "a"); }},
        {"the first column is taken after reordering", "[a]\nxh=20\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortField, "b"); EXPECT_EQ(s.SortFields, QStringList({"c"})); }},
        {"the sort type is taken as read", "[ColSortConfig]\nLastSortType=7\n",
         [](const TCols_qv& s) { EXPECT_EQ(int(s.SortType), 7); }},
        {"a missing sort type is single", "[ColSortConfig]\n",
         [](const TCols_qv& s) { EXPECT_EQ(s.SortType, SingleFieldSort); }},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("layout.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(file, QByteArray(c.file).replace("\n", "\r\n"));
        TCols_qv set = tenColumns();
        // Starts from the multiple type so that the case without LastSortType can show the load
        // resetting it to single. From a single start, reset and untouched would look the same.
        set.SortType = MuiltFieldSort;
        set.SetFromFile(file);
        c.check(set);
    }
}

// A load from an existing file without a last sort field would set the first column and "desc".
// Finding c and "asc" shows that a missing file ends the load before those defaults and before the
// sort.
TEST(TCols_qv, MissingLayoutFileChangesNothing)
{
    TCols_qv set = tenColumns();
    set.ColInfos[0].Xh = 5; // would move if the set were sorted
    set.SetFromFile(QTemporaryDir().filePath("none.db"));
    EXPECT_EQ(set.ColInfos[0].DbZdm, "a");
    EXPECT_EQ(set.SortField, "c");
    EXPECT_EQ(set.SortValue, "asc");
}

// The filling mode alone selects the columns: b (ltxBuTian) and d (ltxBiBuTian) are left out,
// while c is included although its display mode is lxsBiYin. With the number column in front, that
// makes 4 columns.
TEST(TCols_qv, EntryGridGetsTheFilledColumnsWithCappedWidths)
{
    TCols_qv set = columnsOf({column("a", 0), column("b", 1, lxsXianShi, ltxBuTian),
                              column("c", 2, lxsBiYin, ltxBiTian), column("d", 3, lxsXianShi, ltxBiBuTian),
                              column("e", 4)});
    set.ColInfos[0].Lk = 600;
    set.ColInfos[2].Dqfs = taRightJustify;
    set.ColInfos[4].Dqfs = taLeftJustify;
    TMyStringGrid2 grid;
    grid.setColCount(8);
    // Old captions in all eight columns show that the fill overwrites its own header cells and
    // leaves column 0 alone.
    for (int i = 0; i < 8; ++i)
        grid.setCells(i, 0, "old");

    set.FillStrGrdCol(&grid);

    ASSERT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cells(1, 0), "A");
    EXPECT_EQ(grid.Cells(2, 0), "C");
    EXPECT_EQ(grid.Cells(3, 0), "E");
    EXPECT_EQ(grid.Cells(0, 0), "old"); // the grid draws its own XuHaoLieBiaoTi there
    EXPECT_EQ(grid.ColWidths(0), 51);
    EXPECT_EQ(grid.ColWidths(1), 450);
    EXPECT_EQ(grid.ColWidths(2), 80);
    EXPECT_EQ(grid.ColAligns(1), taCenter);
    EXPECT_EQ(grid.ColAligns(2), taRightJustify);
    EXPECT_EQ(grid.ColAligns(3), taLeftJustify);
    EXPECT_EQ(set.ColInfos[0].Lk, 450);
    // A grid left with updates disabled would no longer repaint, so they must be on when the fill
    // returns.
    EXPECT_TRUE(grid.updatesEnabled());

    QTemporaryDir dir;
    // The cap is written back to the set, so saving after the fill stores 450, not the 600 first
    // asked for.
    set.SaveToFile(dir.filePath("x.db"));
    EXPECT_TRUE(readBytes(dir.filePath("x.db")).startsWith("[a]\r\nfLk=450\r\n"));

    // With no column to fill, the grid still keeps two columns: the number column and one with a
    // blank caption, where "A" stood before.
    TCols_qv nothingToFill = columnsOf({column("z", 0, lxsXianShi, ltxBuTian)});
    nothingToFill.FillStrGrdCol(&grid);
    EXPECT_EQ(grid.ColCount(), 2);
    EXPECT_EQ(grid.Cells(1, 0), "");
}

// Unlike the data grid, positions here start at 1 because column 0 holds the row numbers. The
// left-out b keeps its old position 1, so afterwards a and b share that value.
TEST(TCols_qv, WidthsAndOrderAreReadBackFromTheEntryGrid)
{
    TCols_qv set = columnsOf({column("a", 0), column("b", 1, lxsXianShi, ltxBuTian), column("c", 2)});
    TMyStringGrid2 grid;
    set.FillStrGrdCol(&grid);
    // Grid column 2 is the set's third column, because b was skipped. Reading back must skip b as
    // well, or the width 140 would land on the wrong column.
    grid.setColWidths(2, 140); // the user widened "C"
    set.ColInfos[1].Lk = 77;

    set.SetColSortAndWidthFromStrGrd(&grid);

    EXPECT_EQ(set.ColInfos[0].Lk, 80);
    EXPECT_EQ(set.ColInfos[0].Xh, 1);
    EXPECT_EQ(set.ColInfos[2].Lk, 140);
    EXPECT_EQ(set.ColInfos[2].Xh, 2);
    EXPECT_EQ(set.ColInfos[1].Lk, 77); // not in the grid: kept
    EXPECT_EQ(set.ColInfos[1].Xh, 1);
}

// A plain QTableWidget does not draw a number column of its own, so the fill adds one with a
// caption and width 30. The six starting columns shrink to three: numbers, a and c.
TEST(TCols_qv, PlainTableGetsANumberColumnAndReadsBack)
{
    TCols_qv set = columnsOf({column("a", 0), column("b", 1, lxsXianShi, ltxBuTian), column("c", 2)});
    set.ColInfos[2].Lk = 999;
    QTableWidget table(3, 6);
    set.FillStrGrdCol(&table);

    ASSERT_EQ(table.columnCount(), 3);
    EXPECT_EQ(table.horizontalHeaderItem(0)->text(), "序号");
    EXPECT_EQ(table.columnWidth(0), 30);
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), "A");
    EXPECT_EQ(table.horizontalHeaderItem(2)->text(), "C");
    EXPECT_EQ(table.columnWidth(2), 450);

    // Table column 1 belongs to ColInfos[0], one off because of the number column. The read-back
    // must put 95 into a and give it position 1.
    table.setColumnWidth(1, 95);
    set.SetColSortAndWidthFromStrGrd(&table);
    EXPECT_EQ(set.ColInfos[0].Lk, 95);
    EXPECT_EQ(set.ColInfos[0].Xh, 1);
    EXPECT_EQ(set.ColInfos[2].Xh, 2);
}

// Every column goes in, even one with lxsBiYin, and there is no number column, so list index and
// set index agree. The five starting columns are reduced to two, and the width cap of 450 is
// written back to the set here too.
TEST(TCols_qv, ListViewGetsEveryColumn)
{
    TCols_qv set = columnsOf({column("a", 0, lxsBiYin), column("b", 1)});
    set.ColInfos[1].Lk = 500;
    set.ColInfos[1].Dqfs = taRightJustify;
    QTreeWidget list;
    list.setColumnCount(5);
    set.FillDbGrdCol(&list);

    ASSERT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.headerItem()->text(0), "A");
    EXPECT_EQ(list.headerItem()->text(1), "B");
    EXPECT_EQ(list.columnWidth(1), 450);
    EXPECT_EQ(set.ColInfos[1].Lk, 450);
    EXPECT_EQ(Qt::Alignment(list.headerItem()->textAlignment(1)), Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace
