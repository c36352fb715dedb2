#!/usr/bin/python3
"""Reads back a spreadsheet with an independent reader and prints its first worksheet as JSON.

.xls through xlrd, .xlsx through openpyxl (Debian's python3-xlrd and python3-openpyxl).
Each cell: t = "s" text, "n" number, "d" date (a number shown with a date format), "e" empty;
v = the text or the number (dates as serial day numbers); f = the number format; b = bold.
"""
import json
import sys


def read_xls(path):
    import xlrd

    book = xlrd.open_workbook(path, formatting_info=True)
    sheet = book.sheet_by_index(0)
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            xf = book.xf_list[cell.xf_index]
            fmt = book.format_map[xf.format_key].format_str
            bold = bool(book.font_list[xf.font_index].bold)
            if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                row.append({"t": "e"})
                continue
            kind = {xlrd.XL_CELL_TEXT: "s", xlrd.XL_CELL_NUMBER: "n", xlrd.XL_CELL_DATE: "d"}[cell.ctype]
            row.append({"t": kind, "v": cell.value, "f": fmt, "b": bold})
        rows.append(row)
    frozen = sheet.horz_split_pos if sheet.panes_are_frozen else 0
    return {"sheet": sheet.name, "frozenRows": frozen, "rows": rows}


def read_xlsx(path):
    import openpyxl
    from openpyxl.utils.cell import coordinate_from_string
    from openpyxl.utils.datetime import to_excel

    book = openpyxl.load_workbook(path)
    sheet = book.worksheets[0]
    rows = []
    for cells in sheet.iter_rows():
        row = []
        for cell in cells:
            if cell.value is None:
                row.append({"t": "e"})
                continue
            if cell.is_date:
                kind, value = "d", to_excel(cell.value)
            elif isinstance(cell.value, str):
                kind, value = "s", cell.value
            else:
                kind, value = "n", float(cell.value)
            row.append({"t": kind, "v": value, "f": cell.number_format, "b": bool(cell.font.b)})
        rows.append(row)
    frozen = coordinate_from_string(sheet.freeze_panes)[1] - 1 if sheet.freeze_panes else 0
    return {"sheet": sheet.title, "frozenRows": frozen, "rows": rows}


def main():
    path = sys.argv[1]
    data = read_xlsx(path) if path.lower().endswith(".xlsx") else read_xls(path)
    json.dump(data, sys.stdout, ensure_ascii=True)


if __name__ == "__main__":
    main()
