#!/usr/bin/python3
"""Writes a drawing with ezdxf whose content the host's reader test knows:

usage: make_sample.py OUT.dxf

  layers "WALLS" (colour 1, line type "DASHED", locked) and "轴网" (colour 3, off)
  LINE (0,0,0)-(10,5,0) on WALLS with xdata of QZAPP: 1000 "墙", 1070 7, 1040 2.5,
       1010 (1,2,3), 1005 handle of the circle
  ARC centre (5,5) radius 2, 30 to 120 degrees, colour 5
  CIRCLE centre (-3,4) radius 1.5 on 轴网 with an extension dictionary holding the
       xrecord "QZDATA": 1 "abc", 70 12, 40 0.125, 10 (4,5,6), 90 123456
  TEXT "注释 text" at (1,1) height 2.5 rotation 30
  ELLIPSE centre (1,2), major axis (3,1), ratio 0.4, parameters 0.5 to 2.5
  LWPOLYLINE (0,0) b0.5, (4,0) b0, (4,3) b-1, closed, constant width 0
  a named-objects entry "QZ_DICT" dictionary holding the xrecord "ROW": 1 "v", 70 1
  a solid HATCH whose edge path runs (0,0)-(10,0), a half circle about (10,5) to
  (10,10), then (0,10) and back
  a block "BOX" (a line, an attribute definition "NO" with prompt "编号") and a
  reference to it at (50,50) with the attribute NO = "7"
  a draw order of model space in which the line is drawn last
"""
import sys

import ezdxf


def main():
    out = sys.argv[1]
    doc = ezdxf.new("R2010", setup=True)
    doc.header["$DWGCODEPAGE"] = "ANSI_936"
    walls = doc.layers.add("WALLS", color=1, linetype="DASHED")
    walls.lock()
    grid = doc.layers.add("轴网", color=3)
    grid.off()
    doc.appids.add("QZAPP")
    msp = doc.modelspace()
    circle = msp.add_circle((-3, 4), 1.5, dxfattribs={"layer": "轴网"})
    line = msp.add_line((0, 0, 0), (10, 5, 0), dxfattribs={"layer": "WALLS"})
    line.set_xdata("QZAPP", [(1000, "墙"), (1070, 7), (1040, 2.5), (1010, (1, 2, 3)),
                             (1005, circle.dxf.handle)])
    msp.add_arc((5, 5), 2, 30, 120, dxfattribs={"color": 5})
    xd = circle.new_extension_dict()
    xr = xd.add_xrecord("QZDATA")
    xr.reset([(1, "abc"), (70, 12), (40, 0.125), (10, (4, 5, 6)), (90, 123456)])
    msp.add_text("注释 text", dxfattribs={"insert": (1, 1), "height": 2.5, "rotation": 30})
    msp.add_ellipse((1, 2), major_axis=(3, 1), ratio=0.4, start_param=0.5, end_param=2.5)
    msp.add_lwpolyline([(0, 0, 0, 0, 0.5), (4, 0, 0, 0, 0), (4, 3, 0, 0, -1)], format="xyseb",
                       close=True)
    hatch = msp.add_hatch(color=2)
    edges = hatch.paths.add_edge_path()
    edges.add_line((0, 0), (10, 0))
    edges.add_arc((10, 5), radius=5, start_angle=-90, end_angle=90, ccw=True)
    edges.add_line((10, 10), (0, 10))
    edges.add_line((0, 10), (0, 0))
    box = doc.blocks.new("BOX")
    box.add_line((0, 0), (1, 0))
    box.add_attdef("NO", (0, 1), dxfattribs={"prompt": "编号", "height": 0.5})
    ref = msp.add_blockref("BOX", (50, 50))
    ref.add_attrib("NO", "7", (50, 51))
    # Draw order: the line is drawn last.
    msp.set_redraw_order({line.dxf.handle: "FFFF"})
    named = doc.rootdict.add_new_dict("QZ_DICT")
    row = named.add_xrecord("ROW")
    row.reset([(1, "v"), (70, 1)])
    doc.saveas(out)
    # The handles the test looks for.
    print(line.dxf.handle, circle.dxf.handle)


if __name__ == "__main__":
    main()
