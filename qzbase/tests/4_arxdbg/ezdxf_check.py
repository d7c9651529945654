# Reads a drawing written by the table store tests with ezdxf and prints, for every
# XRECORD, its handle and its tags as "code:value", and for every entity its extended
# data per application, so the test can compare what an independent reader sees.
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("errors", len(auditor.errors))
for xrec in doc.objects.query("XRECORD"):
    tags = " ".join(f"{t.code}:{t.value}" for t in xrec.tags)
    print("xrecord", xrec.dxf.handle, tags)
for e in doc.modelspace():
    if e.xdata:
        for app in e.xdata.data:
            tags = " ".join(f"{t.code}:{t.value}" for t in e.xdata.get(app))
            print("xdata", e.dxf.handle, tags)
