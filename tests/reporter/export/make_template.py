"""Writes a template workbook: a title and old values on its first sheet, a second sheet."""
import sys

import openpyxl
from openpyxl.styles import Font

workbook = openpyxl.Workbook()
report = workbook.active
report.title = "Report"
report["A1"] = "Kestrin report"
report["A1"].font = Font(bold=True)
report["B2"] = "old title"
report["C3"] = "old value"
report["C3"].font = Font(bold=True)
report["D4"] = 99
report["E3"] = "right of the block"
report["B6"] = "below the block"
notes = workbook.create_sheet("Notes")
notes["A1"] = "keep me"
workbook.save(sys.argv[1])
