"""Opens a drawing file with ezdxf, audits it and prints, per XRECORD, its handle and
every pair ezdxf holds for it: first its data tags, then what ezdxf took for extended
data (it takes a 1001 pair inside a record for the start of extended data).

    errors <count>
    xrecord <handle> <code:value ...> | <code:value ...>
"""
import sys

import ezdxf


def pairs(tags):
    return " ".join(f"{t.code}:{t.value}" for t in tags)


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    print("errors", len(auditor.errors))
    for e in auditor.errors:
        print("audit error:", e.message)
    for x in doc.objects.query("XRECORD"):
        extended = []
        if x.xdata:
            for app in x.xdata.data:
                extended.extend(x.xdata.get(app))
        print("xrecord", x.dxf.handle, pairs(x.tags), "|", pairs(extended))


if __name__ == "__main__":
    main()
