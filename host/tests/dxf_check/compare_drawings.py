#!/usr/bin/python3
"""Compares two drawings entity by entity and object by object, as ezdxf reads them:

usage: compare_drawings.py BEFORE.dxf AFTER.dxf

Every entity of every layout of BEFORE must be in AFTER under the same handle, in the
same layout, of the same kind, with the same attributes, extended data, vertices,
control points, mesh data and hatch paths; every object of BEFORE must be in AFTER
under the same handle and kind (DICTIONARYVAR with the same value, dictionaries with the
same keys), every header variable and class likewise. Handles of the records that belong to an entity (vertices, SEQEND) and of
BLOCK and ENDBLK markers may change. Prints one line per difference; exit status 1 when
there is one.
"""
import sys

import ezdxf

SKIP_ATTRIBS = {"handle", "owner"}


def attribs(e):
    return {k: v for k, v in e.dxfattribs().items() if k not in SKIP_ATTRIBS}


def near(a, b):
    try:
        if isinstance(a, (int, float)) and isinstance(b, (int, float)):
            return abs(a - b) <= 1e-9 * max(1.0, abs(a))
        if hasattr(a, "__iter__") and hasattr(b, "__iter__") and not isinstance(a, str):
            la, lb = list(a), list(b)
            return len(la) == len(lb) and all(near(x, y) for x, y in zip(la, lb))
    except TypeError:
        pass
    return a == b


def details(e):
    t = e.dxftype()
    d = {}
    if t in ("POLYLINE",):
        d["vertices"] = [tuple(v.dxf.location) for v in e.vertices]
        d["vflags"] = [v.dxf.flags for v in e.vertices]
        d["faces"] = [[v.get_dxf_attrib(f"vtx{i}", 0) for i in range(4)] for v in e.vertices]
    if t == "SPLINE":
        d["control"] = [tuple(p) for p in e.control_points]
        d["knots"] = list(e.knots)
        d["fit"] = [tuple(p) for p in e.fit_points]
    if t == "MESH":
        d["vertices"] = [tuple(v) for v in e.vertices]
        d["faces"] = [tuple(f) for f in e.faces]
    if t == "HATCH":
        paths = []
        for p in e.paths:
            if hasattr(p, "edges"):
                paths.append([(type(edge).__name__, sorted((k, str(v)) for k, v in vars(edge).items()))
                              for edge in p.edges])
            else:
                paths.append([tuple(v) for v in p.vertices])
        d["paths"] = paths
    if e.xdata is not None:
        d["xdata"] = {app: [tuple(tag) for tag in e.get_xdata(app)] for app in e.xdata.data}
    return d


def main():
    before = ezdxf.readfile(sys.argv[1])
    after = ezdxf.readfile(sys.argv[2])
    bad = []
    for layout in before.layouts:
        other = after.layouts.get(layout.name) if layout.name in after.layouts else None
        if other is None:
            bad.append(f"layout {layout.name} is gone")
            continue
        got = {e.dxf.handle: e for e in other}
        for e in layout:
            h = e.dxf.handle
            f = got.get(h)
            if f is None:
                bad.append(f"{layout.name}: {e.dxftype()} {h} is gone")
                continue
            if f.dxftype() != e.dxftype():
                bad.append(f"{h}: {e.dxftype()} became {f.dxftype()}")
                continue
            a, b = attribs(e), attribs(f)
            for k in sorted(set(a) | set(b)):
                if not near(a.get(k), b.get(k)):
                    bad.append(f"{h} {e.dxftype()}.{k}: {a.get(k)!r} became {b.get(k)!r}")
            da, db = details(e), details(f)
            for k in sorted(set(da) | set(db)):
                if not near(da.get(k), db.get(k)) and str(da.get(k)) != str(db.get(k)):
                    bad.append(f"{h} {e.dxftype()} {k}: {da.get(k)!r} became {db.get(k)!r}")
    objects = {o.dxf.handle: o for o in after.objects}
    for o in before.objects:
        f = objects.get(o.dxf.handle)
        if f is None:
            bad.append(f"object {o.dxftype()} {o.dxf.handle} is gone")
            continue
        if f.dxftype() != o.dxftype():
            bad.append(f"object {o.dxf.handle}: {o.dxftype()} became {f.dxftype()}")
        elif o.dxftype() == "DICTIONARYVAR" and o.dxf.value != f.dxf.value:
            bad.append(f"object {o.dxf.handle}: value {o.dxf.value!r} became {f.dxf.value!r}")
        elif o.dxftype() == "DICTIONARY" and sorted(o.keys()) != sorted(f.keys()):
            bad.append(f"dictionary {o.dxf.handle}: keys {sorted(o.keys())} became {sorted(f.keys())}")
    # Header variables (the seed and the code page are the saving program's own) and
    # the classes.
    for name in before.header.varnames():
        if name in ("$HANDSEED", "$DWGCODEPAGE"):
            continue
        if name not in after.header:
            bad.append(f"header {name} is gone")
        elif not near(before.header[name], after.header[name]) and \
                str(before.header[name]) != str(after.header[name]):
            bad.append(f"header {name}: {before.header[name]!r} became {after.header[name]!r}")
    names = lambda doc: sorted(c.dxf.name for c in doc.classes)
    if names(before) != names(after):
        bad.append(f"classes {names(before)} became {names(after)}")
    auditor = after.audit()
    for err in auditor.errors:
        bad.append(f"audit: {err.message}")
    for line in bad:
        print(line)
    print(f"compared {sum(1 for l in before.layouts for _ in l)} entities, "
          f"{sum(1 for _ in before.objects)} objects, {len(bad)} differences")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
