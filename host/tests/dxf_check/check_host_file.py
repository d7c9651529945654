#!/usr/bin/python3
"""Opens a drawing file the host wrote with ezdxf, audits it and compares its content
with what the host says it wrote.

usage: check_host_file.py FILE.dxf EXPECTED.json

EXPECTED holds
  "layers":   [{"name", "color", "linetype", "lineweight", "on", "frozen", "locked",
                "transparency"?}]               every key but "name" optional
  "entities": [{"handle", "type", "layer"?, "owner"?, "attribs": {ezdxf name: value},
                "attribs_of_insert"?: [handle...], "mtext"?: the MTEXT contents,
                "points"?: [[x, y, bulge]...], "xdata"?: {app: [[code, value]...]},
                "xrecords"?: {key: [[code, value]...]}}]
  "named":    [{"path": [dict key, ...], "xrecord": [[code, value]...]}]
Exit status 0 when everything matches; every mismatch is printed.
"""
import json
import math
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

TOL = 1e-9
problems = []


def text(v):
    return decode_dxf_unicode(v) if isinstance(v, str) else v


def same(a, b):
    if isinstance(b, (list, tuple)):
        a = list(a)
        return len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    if isinstance(b, float) or isinstance(a, float):
        try:
            return math.isclose(float(a), float(b), rel_tol=1e-12, abs_tol=TOL)
        except (TypeError, ValueError):
            return False
    if isinstance(b, bool):
        return bool(a) == b
    return text(a) == b


def tags_of(tags):
    out = []
    for code, value in tags:
        if hasattr(value, "x"):
            value = [value.x, value.y, value.z]
        elif isinstance(value, (bytes, bytearray)):
            value = value.hex().upper()
        out.append([code, text(value)])
    return out


def check_tags(where, got, want):
    got = tags_of(got)
    if len(got) != len(want) or not all(g[0] == w[0] and same(g[1], w[1]) for g, w in zip(got, want)):
        problems.append(f"{where}: got {got}, want {want}")


def main():
    path, expected = sys.argv[1], sys.argv[2]
    with open(expected, encoding="utf-8") as f:
        want = json.load(f)
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    for e in auditor.errors:
        problems.append(f"audit error: {e.message}")
    for fix in auditor.fixes:
        print(f"audit fix (not an error): {fix.message}")

    for lay in want.get("layers", []):
        name = lay["name"]
        if not doc.layers.has_entry(name):
            problems.append(f"layer {name!r} missing")
            continue
        l = doc.layers.get(name)
        checks = {
            "color": lambda: l.color,
            "linetype": lambda: l.dxf.linetype,
            "lineweight": lambda: l.dxf.lineweight,
            "on": lambda: l.is_on(),
            "frozen": lambda: l.is_frozen(),
            "locked": lambda: l.is_locked(),
            "transparency": lambda: l.transparency,
            "true_color": lambda: list(l.rgb) if l.rgb else None,
        }
        for key, getter in checks.items():
            if key in lay and not same(getter(), lay[key]):
                problems.append(f"layer {name!r} {key}: got {getter()!r}, want {lay[key]!r}")

    for ent in want.get("entities", []):
        h = ent["handle"]
        e = doc.entitydb.get(h)
        if e is None:
            problems.append(f"entity {h} missing")
            continue
        where = f"{ent['type']} {h}"
        if e.dxftype() != ent["type"]:
            problems.append(f"{where}: type {e.dxftype()}")
            continue
        if "layer" in ent and text(e.dxf.layer) != ent["layer"]:
            problems.append(f"{where}: layer {text(e.dxf.layer)!r}, want {ent['layer']!r}")
        if "owner" in ent and e.dxf.owner != ent["owner"]:
            problems.append(f"{where}: owner {e.dxf.owner}, want {ent['owner']}")
        for key, value in ent.get("attribs", {}).items():
            got = e.dxf.get(key)
            if not same(got, value):
                problems.append(f"{where} {key}: got {got!r}, want {value!r}")
        if "points" in ent:
            got = [list(p) for p in e.get_points("xyb")]
            if not same(got, ent["points"]):
                problems.append(f"{where} points: got {got}, want {ent['points']}")
        if "mtext" in ent and text(e.text) != ent["mtext"]:
            problems.append(f"{where} text: got {text(e.text)!r}, want {ent['mtext']!r}")
        if "attribs_of_insert" in ent:
            got = [a.dxf.handle for a in e.attribs]
            if got != ent["attribs_of_insert"]:
                problems.append(f"{where} attributes: got {got}, want {ent['attribs_of_insert']}")
        for app, tags in ent.get("xdata", {}).items():
            if not e.has_xdata(app):
                problems.append(f"{where}: no xdata of {app}")
                continue
            check_tags(f"{where} xdata {app}", e.get_xdata(app), tags)
        for key, tags in ent.get("xrecords", {}).items():
            if not e.has_extension_dict:
                problems.append(f"{where}: no extension dictionary")
                continue
            xd = e.get_extension_dict()
            if key not in xd:
                problems.append(f"{where}: no entry {key!r} in its extension dictionary")
                continue
            xr = xd[key]
            check_tags(f"{where} xrecord {key}", xr.tags, tags)

    for item in want.get("named", []):
        d = doc.rootdict
        obj = d
        for key in item["path"]:
            if obj is None or key not in obj:
                problems.append(f"named path {item['path']}: {key!r} missing")
                obj = None
                break
            obj = obj[key]
        if obj is not None and "xrecord" in item:
            check_tags(f"named {item['path']}", obj.tags, item["xrecord"])

    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
