#!/usr/bin/python3
# Writes price_list.xls, a goods price list as a clerk keeps it in a spreadsheet program, with
# another writer than the system's own (python3-xlwt): prices as numbers, as texts with thousands
# separators and currency signs, prices that are no numbers, a name given twice and a remark
# longer than its column. Run it again after changing the rows: ./make_price_list.py
import os
import xlwt

TITLES = ["商品名称", "型号规格", "单位", "进价", "售价", "备注", "助记码"]
GROUPED = xlwt.easyxf(num_format_str="#,##0.00")

ROWS = [
    # name, model, unit, purchase price, sale price, remark, mnemonic
    ["螺丝刀", "6寸", "把", 12.5, "¥15.00", "常用", "LSD"],
    ["钳子", "8寸", "把", "abc", 25, "", "QZ"],
    ["扳手", "10寸", "把", "1,234.50", "￥1,500", "", "BS"],
    ["螺丝刀", "6寸", "盒", 1, 2, "同名", "LSD2"],
    ["锤子", "", "个", (1234.5, GROUPED), "$9.9", "", "CZ"],
    ["胶带", "", "卷", 3, 4, "很长" * 30, "JD"],
    ["卷尺", "5米", "个", "  20 ", " ¥ 28.80 ", "", "JC"],
    ["电钻", "", "台", "12元", 300, "", "DZ"],
]


def main():
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("价格表")
    for col, title in enumerate(TITLES):
        sheet.write(0, col, title)
    for r, row in enumerate(ROWS, start=1):
        for col, value in enumerate(row):
            if isinstance(value, tuple):
                sheet.write(r, col, value[0], value[1])
            else:
                sheet.write(r, col, value)
    book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "price_list.xls"))


if __name__ == "__main__":
    main()
