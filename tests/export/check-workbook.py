#!/usr/bin/env python3
"""Checks a workbook file as a spreadsheet program opens it, with nothing but Python's zip and
XML readers: the zip and every entry's checksum, every part well-formed XML, a content type for
every part, relationships that lead to parts of the right types, the workbook's sheets with valid
names, worksheets whose elements come in the schema's order, rows and cells in order with
references that agree, number cells that hold numbers, styles whose indices exist.

Usage: check-workbook.py FILE. Prints one JSON line of what it found (sheet names, cells, numbers,
texts) and exits 0, or prints each fault on a line and exits 1."""

import json
import posixpath
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
TYPES = "{http://schemas.openxmlformats.org/package/2006/content-types}"
R_ID = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}id"
DOC_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
SHEET_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml."
# The order of a worksheet's children in the schema (the ones a simple sheet may have).
WORKSHEET_ORDER = ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData",
                   "sheetCalcPr", "sheetProtection", "protectedRanges", "scenarios",
                   "autoFilter", "sortState", "dataConsolidate", "customSheetViews",
                   "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations",
                   "hyperlinks", "printOptions", "pageMargins", "pageSetup", "headerFooter"]
MAX_ROWS = 1048576
MAX_COLUMNS = 16384
BUILTIN_FORMATS = set(range(0, 50))

faults = []


def fault(text):
    faults.append(text)


def report(more=()):
    """Prints the faults found (the first 20 and how many in all) and answers the exit status."""
    found = faults + list(more)
    print("\n".join(found[:20]))
    if len(found) > 20:
        print(f"... {len(found)} faults in all")
    return 1


def column_number(letters):
    number = 0
    for letter in letters:
        number = number * 26 + ord(letter) - ord("A") + 1
    return number


def relations(archive, parts, source):
    """The relationships of a part, by id: (type, target part name)."""
    folder, name = posixpath.split(source)
    rels_name = posixpath.join(folder, "_rels", name + ".rels")
    if rels_name not in parts:
        fault(f"{source}: no relationships part {rels_name}")
        return {}
    found = {}
    for rel in parts[rels_name].findall(RELS + "Relationship"):
        target = posixpath.normpath(posixpath.join(folder, rel.get("Target")))
        if target not in parts:
            fault(f"{rels_name}: {rel.get('Id')} leads to {target}, which is missing")
        if rel.get("Id") in found:
            fault(f"{rels_name}: the id {rel.get('Id')} is used twice")
        found[rel.get("Id")] = (rel.get("Type"), target)
    return found


def check_content_types(parts, names):
    types = parts.get("[Content_Types].xml")
    if types is None:
        fault("no [Content_Types].xml")
        return {}
    defaults = {d.get("Extension").lower(): d.get("ContentType")
                for d in types.findall(TYPES + "Default")}
    overrides = {o.get("PartName"): o.get("ContentType") for o in types.findall(TYPES + "Override")}
    for part in overrides:
        if part.lstrip("/") not in names:
            fault(f"[Content_Types].xml names {part}, which is missing")
    typed = {}
    for name in names:
        if name == "[Content_Types].xml":
            continue
        extension = name.rsplit(".", 1)[-1].lower()
        typed[name] = overrides.get("/" + name, defaults.get(extension))
        if typed[name] is None:
            fault(f"{name} has no content type")
    return typed


def check_styles(styles):
    """The counts of the style sheet's cell formats, after checking their indices."""
    def listed(tag, child):
        element = styles.find(MAIN + tag)
        if element is None:
            return []
        items = element.findall(MAIN + child)
        if element.get("count") is not None and int(element.get("count")) != len(items):
            fault(f"styles: {tag} count {element.get('count')} but {len(items)} {child}")
        return items
    formats = {int(f.get("numFmtId")) for f in listed("numFmts", "numFmt")}
    fonts, fills, borders = listed("fonts", "font"), listed("fills", "fill"), listed("borders", "border")
    if len(fills) < 2:
        fault("styles: fewer than the two reserved fills")
    cell_formats = listed("cellXfs", "xf")
    for index, xf in enumerate(cell_formats):
        if int(xf.get("numFmtId", 0)) not in formats | BUILTIN_FORMATS:
            fault(f"styles: cell format {index} names number format {xf.get('numFmtId')}")
        for attribute, items in (("fontId", fonts), ("fillId", fills), ("borderId", borders)):
            if int(xf.get(attribute, 0)) >= len(items):
                fault(f"styles: cell format {index} names {attribute} {xf.get(attribute)}")
    return len(cell_formats)


def check_sheet_name(name, seen):
    if not 1 <= len(name.encode("utf-16-le")) // 2 <= 31:
        fault(f"sheet name {name!r}: not 1 to 31 characters")
    if re.search(r"[\[\]:*?/\\]", name) or name.startswith("'") or name.endswith("'"):
        fault(f"sheet name {name!r}: a forbidden character")
    if name.lower() in seen:
        fault(f"sheet name {name!r} is used twice")
    seen.add(name.lower())


def check_worksheet(name, sheet, style_count, counts):
    tags = [child.tag.replace(MAIN, "") for child in sheet]
    order = [WORKSHEET_ORDER.index(tag) if tag in WORKSHEET_ORDER else -1 for tag in tags]
    if -1 in order or order != sorted(order) or len(set(tags)) != len(tags):
        fault(f"{name}: elements {tags} are not in the schema's order")
    for col in sheet.iterfind(f"{MAIN}cols/{MAIN}col"):
        if not 1 <= int(col.get("min")) <= int(col.get("max")) <= MAX_COLUMNS or float(col.get("width")) <= 0:
            fault(f"{name}: a column {col.attrib} out of range")
    last_row = 0
    for row in sheet.iterfind(f"{MAIN}sheetData/{MAIN}row"):
        number = int(row.get("r"))
        if not last_row < number <= MAX_ROWS:
            fault(f"{name}: row {number} after row {last_row}")
        last_row, last_column = number, 0
        for cell in row.findall(MAIN + "c"):
            match = re.fullmatch(r"([A-Z]{1,3})([0-9]+)", cell.get("r", ""))
            if not match or int(match.group(2)) != number:
                fault(f"{name}: cell {cell.get('r')} in row {number}")
                continue
            column = column_number(match.group(1))
            if not last_column < column <= MAX_COLUMNS:
                fault(f"{name}: cell {cell.get('r')} out of order")
            last_column = column
            if int(cell.get("s", 0)) >= style_count:
                fault(f"{name}: cell {cell.get('r')} has style {cell.get('s')} of {style_count}")
            check_cell(name, cell, counts)


def check_cell(name, cell, counts):
    kind = cell.get("t", "n")
    if kind == "n":
        value = cell.findtext(MAIN + "v")
        try:
            number = float(value)
            if number != number or number in (float("inf"), float("-inf")):
                raise ValueError
        except (TypeError, ValueError):
            fault(f"{name}: number cell {cell.get('r')} holds {value!r}")
        counts["numbers"] += 1
    elif kind == "inlineStr":
        if cell.find(f"{MAIN}is/{MAIN}t") is None:
            fault(f"{name}: text cell {cell.get('r')} without is/t")
        counts["texts"] += 1
    else:
        fault(f"{name}: cell {cell.get('r')} of a type the writer does not use: {kind}")
    counts["cells"] += 1


def main(path):
    try:
        archive = zipfile.ZipFile(path)
    except zipfile.BadZipFile as error:
        print(f"not a zip archive: {error}")
        return 1
    broken = archive.testzip()
    if broken:
        fault(f"{broken}: its data does not match its checksum")
    names = archive.namelist()
    if len(set(names)) != len(names):
        fault("an entry name is used twice")
    parts = {}
    for name in names:
        try:
            parts[name] = ET.fromstring(archive.read(name))
        except ET.ParseError as error:
            fault(f"{name}: not well-formed XML: {error}")
    if faults:
        return report()
    typed = check_content_types(parts, names)
    documents = [target for kind, target in relations(archive, parts, "").values()
                 if kind == DOC_REL + "officeDocument"]
    if (len(documents) != 1 or documents[0] not in parts
            or typed.get(documents[0]) != SHEET_TYPE + "sheet.main+xml"):
        return report([f"the package's document is {documents}, not one workbook"])
    workbook_name = documents[0]
    workbook_rels = relations(archive, parts, workbook_name)
    styles = [t for kind, t in workbook_rels.values() if kind == DOC_REL + "styles" and t in parts]
    style_count = check_styles(parts[styles[0]]) if len(styles) == 1 else 1
    if len(styles) != 1:
        fault("the workbook has no style sheet")
    counts = {"cells": 0, "numbers": 0, "texts": 0}
    sheet_names, seen = [], set()
    for sheet in parts[workbook_name].iterfind(f"{MAIN}sheets/{MAIN}sheet"):
        check_sheet_name(sheet.get("name"), seen)
        sheet_names.append(sheet.get("name"))
        kind, target = workbook_rels.get(sheet.get(R_ID), (None, None))
        if (kind != DOC_REL + "worksheet" or target not in parts
                or typed.get(target) != SHEET_TYPE + "worksheet+xml"):
            fault(f"sheet {sheet.get('name')!r}: {sheet.get(R_ID)} is no worksheet")
            continue
        check_worksheet(target, parts[target], style_count, counts)
    if not sheet_names:
        fault("the workbook has no sheet")
    if faults:
        return report()
    print(json.dumps(dict(sheets=sheet_names, **counts)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
