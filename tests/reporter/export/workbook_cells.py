"""Prints every cell that holds a value, sheet by sheet, as an independent reader sees it.

With --styles, each cell also shows its number format, fill colour and left border.
With --as-shown, texts are decoded as spreadsheet programs show them: the format stores a
character as _xHHHH_, and a literal "_x" of such a form as _x005F_x; openpyxl leaves both as stored.
"""
import datetime
import re
import sys

import openpyxl

flags = {"--as-shown", "--styles"}
arguments = [argument for argument in sys.argv[1:] if argument not in flags]
as_shown = "--as-shown" in sys.argv
styles = "--styles" in sys.argv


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
            look = ""
            if styles:
                fill = cell.fill.fgColor.rgb if cell.fill.fill_type == "solid" else "none"
                look = f" [{cell.number_format}] fill={fill} border={cell.border.left.style}"
            print(f"{cell.coordinate} {kind} {value}{bold}{look}")
