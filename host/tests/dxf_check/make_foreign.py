#!/usr/bin/python3
"""Writes a drawing with ezdxf holding kinds the host does not model:

usage: make_foreign.py OUT.dxf

  model space: a DIMENSION (with its block), a SPLINE, a MESH, a 3D polyline, a
  polygon mesh, a polyface mesh, a hatch with line, arc, ellipse and spline edges, and a
  LINE among them; a second paper-space layout "Sheet2" with a circle and a spline on it;
  a DICTIONARYVAR entry; a spline with extended data.
"""
import sys

import ezdxf


def main():
    out = sys.argv[1]
    doc = ezdxf.new("R2010", setup=True)
    doc.appids.add("QZAPP")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    dim = msp.add_linear_dim(base=(0, 5), p1=(0, 0), p2=(10, 0))
    dim.render()
    spline = msp.add_spline([(0, 0, 0), (2, 3, 1), (5, 1, 0), (8, 4, 2)])
    spline.set_xdata("QZAPP", [(1000, "spline"), (1070, 3)])
    mesh = msp.add_mesh()
    with mesh.edit_data() as data:
        data.vertices = [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1)]
        data.faces = [(0, 1, 2, 3)]
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)], close=True)
    pmesh = msp.add_polymesh(size=(2, 3))
    for m in range(2):
        for n in range(3):
            pmesh.set_mesh_vertex((m, n), (m, n, m * n))
    pface = msp.add_polyface()
    pface.append_face([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    pface.append_face([(1, 0, 0), (2, 0, 0), (2, 1, 1)])
    hatch = msp.add_hatch(color=3)
    path = hatch.paths.add_edge_path()
    path.add_line((0, 0), (10, 0))
    path.add_arc((10, 5), radius=5, start_angle=-90, end_angle=90)
    path.add_ellipse((5, 10), major_axis=(5, 0), ratio=0.4, start_angle=0, end_angle=180)
    path.add_spline(control_points=[(0, 10), (-2, 5), (0, 0)], degree=2)
    sheet = doc.layouts.new("Sheet2")
    sheet.add_circle((3, 4), 2, dxfattribs={"layer": "0", "color": 4})
    sheet.add_spline([(0, 0), (1, 1), (2, 0), (3, 1)])
    doc.set_modelspace_vport(height=20, center=(5, 5))
    var = doc.objects.set_dictionary_var("QZ_VAR", "value 7") if hasattr(doc.objects, "set_dictionary_var") else None
    if var is None:
        doc.rootdict.get_required_dict("AcDbVariableDictionary").set_or_add_dict_var("QZ_VAR", "value 7")
    doc.saveas(out)


if __name__ == "__main__":
    main()
