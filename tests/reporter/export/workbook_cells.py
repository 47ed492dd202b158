"""Prints every cell that holds a value, sheet by sheet, as an independent reader sees it."""
import datetime
import sys

import openpyxl

workbook = openpyxl.load_workbook(sys.argv[1])
for sheet in workbook.worksheets:
    print("==", sheet.title)
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None:
                continue
            value = cell.value
            if isinstance(value, datetime.datetime):
                kind, value = "date", value.date().isoformat()
            else:
                kind = type(value).__name__
            bold = " bold" if cell.font is not None and cell.font.b else ""
            print(f"{cell.coordinate} {kind} {value}{bold}")
