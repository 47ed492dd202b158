"""Prints every cell that holds a value, sheet by sheet, as an independent reader sees it.

With --as-shown, texts are decoded as spreadsheet programs show them: the format stores a
character as _xHHHH_, and a literal "_x" of such a form as _x005F_x; openpyxl leaves both as stored.
"""
import datetime
import re
import sys

import openpyxl

arguments = [argument for argument in sys.argv[1:] if argument != "--as-shown"]
as_shown = len(arguments) != len(sys.argv) - 1


def shown(text):
    return re.sub("_x([0-9A-Fa-f]{4})_", lambda match: chr(int(match.group(1), 16)), text)


workbook = openpyxl.load_workbook(arguments[0])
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
            if as_shown and isinstance(value, str):
                value = shown(value)
            bold = " bold" if cell.font is not None and cell.font.b else ""
            print(f"{cell.coordinate} {kind} {value}{bold}")
