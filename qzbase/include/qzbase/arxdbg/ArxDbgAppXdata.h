// Tagged extended data of one registered application (ArxDbgAppXdata), the split of an
// object's extended data into one record per application (ArxDbgAppXdataList) and its
// iterator.
//
// Record format of application A: a 1001 node holding A, then the items in the order
// they were first written. An item is a 1070 tag node (16-bit signed) followed by one
// value node, or by a list: 1002 "{", the list's values, 1002 "}". Only 1070 nodes
// outside every brace group are tags. Malformed data is reported on the command line
// ("\nERROR: malfomed Xdata tag: %d") and never stops an operation with an error.
#pragma once

#include <unordered_map>

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/arxdbg/ArxDbgRbList.h"
#include "qzbase/arxdbg/ArxDbgXdataList.h"
#include "qzbase/frame/QzExport.h"

namespace QzData {

// Print "\nERROR: malfomed Xdata tag: %d" / "\nWARNING: Xdata tag missing: %d".
QZBASE_API void malformedXdataTagError(int tag);
QZBASE_API void missingXdataTagWarning(int tag);

class QZBASE_API ArxDbgAppXdata {
public:
    // No items and no application node until SetAppName.
    ArxDbgAppXdata();
    // Registers appName in db (when db is given) and makes the application node.
    ArxDbgAppXdata(const wchar_t* appName, AcDbDatabase* db);
    virtual ~ArxDbgAppXdata();

    // db null: 0 and nothing happens. Otherwise registers the name in db and makes a new
    // application node (an earlier one is released): 1 when db's registered-application
    // table opened, 0 when it did not (the node is made all the same).
    int SetAppName(CString appName, AcDbDatabase* db);
    // The application node's text; null before a name is set. The record keeps it.
    const wchar_t* getAppName() const;
    bool isEmpty() const { return m_xdata.isEmpty(); }

    // Replaces the items by the object's extended data of this application (the object
    // open for read); its leading 1001 node is not kept among the items. Without an
    // application node the items are only emptied.
    void getXdata(const AcDbObject* obj);
    // Writes application node and items as the object's extended data of this
    // application (the object open for write, the name registered in its database). The
    // host's status; any other than eOk is also printed. eInvalidInput without an
    // application node or object.
    Acad::ErrorStatus setXdata(AcDbObject* obj);
    // Replaces the items by the chain (the record owns it), dropping a leading -3 node and
    // then a leading 1001 node.
    void adoptResbufChain(resbuf* chain);
    // A copy of the application node followed by a copy of the items; the caller owns it.
    // Null without an application node.
    resbuf* allocResbufChain() const;

    // Typed reads: true when the tag's item holds one value node of the code named; the
    // value is left as it was otherwise. A missing tag prints a warning only with warn; a
    // tag of another kind prints the malformed message (getInteger and getLong only with
    // warn).
    bool getInteger(int tag, int& value, bool warn = false) const;        // 1070
    bool getLong(int tag, LONG& value, bool warn = false) const;          // 1071
    bool getReal(int tag, double& value, bool warn = false) const;        // 1040
    bool getDistance(int tag, double& value, bool warn = false) const;    // 1041
    bool getScale(int tag, double& value, bool warn = false) const;       // 1042
    bool getString(int tag, CString& value, bool warn = false) const;     // 1000
    bool getLayer(int tag, CString& value, bool warn = false) const;      // 1003
    bool getHandle(int tag, AcDbHandle& value, bool warn = false) const;  // 1005
    bool getPoint(int tag, AcGePoint3d& value, bool warn = false) const;  // 1010
    bool getPosition(int tag, AcGePoint3d& value, bool warn = false) const;      // 1011
    bool getDisplacement(int tag, AcGePoint3d& value, bool warn = false) const;  // 1012
    bool getDirection(int tag, AcGeVector3d& value, bool warn = false) const;    // 1013

    // Typed writes: an item of the same code is overwritten in place; an item of another
    // kind prints the malformed message and stays; a missing tag appends tag and value
    // at the end. A tag outside -32768..32767 is refused with the malformed message.
    void setInteger(int tag, int value);     // 1070, the low 16 bits
    void setLong(int tag, LONG value);       // 1071
    void setReal(int tag, double value);     // 1040
    void setDistance(int tag, double value); // 1041
    void setScale(int tag, double value);    // 1042
    void setString(int tag, const wchar_t* value);  // 1000, a copy
    // 1003, only when the working database's layer table holds the name; otherwise
    // "\nERROR: Invalid layer %s" is printed and nothing changes.
    void setLayer(int tag, const wchar_t* value);
    void setHandle(int tag, const AcDbHandle& value);         // 1005
    void setPoint(int tag, const AcGePoint3d& value);         // 1010
    void setPosition(int tag, const AcGePoint3d& value);      // 1011
    void setDisplacement(int tag, const AcGePoint3d& value);  // 1012
    void setDirection(int tag, const AcGeVector3d& value);    // 1013

    // Copies the list item's values into list (emptied first); the record is unchanged.
    // No item: false, no message; not a list: the malformed message, false.
    bool getList(int tag, ArxDbgXdataList& list) const;
    // Moves the list item's values into list (its content replaced) and removes the item.
    // No item: false, no message; not a list: the malformed message, false, and the item
    // stays in the record.
    bool detachList(int tag, ArxDbgXdataList& list);
    // Replaces any item under the tag by a list item holding copies of list's values, at
    // the end; list is unchanged. An existing item that cannot be removed (malformed), or
    // a tag out of range, is refused with the malformed message and nothing changes.
    void setList(int tag, const ArxDbgXdataList& list);
    // Removes the tag's item: false when there is none (no message) or it is malformed
    // (the malformed message).
    bool remove(int tag);

    ArxDbgAppXdata(const ArxDbgAppXdata&) = delete;
    ArxDbgAppXdata& operator=(const ArxDbgAppXdata&) = delete;

private:
    // The first item under the tag at the top level (outside every brace group), found
    // through the tag index; null when there is none.
    resbuf* findItemStart(int tag) const;
    resbuf* findItemEnd(resbuf* tagNode) const;
    void addTagNode(int tag);
    resbuf* detach(int tag);
    static bool isBeginList(const resbuf* rb);
    static bool isEndList(const resbuf* rb);

    // The tag's single value node when it has the code; reports as the reads do.
    const resbuf* valueNode(int tag, int code, bool warn, bool malformedOnlyWithWarn) const;
    // Writes the value held by node (a new node of the value's code, owned here).
    void setValueNode(int tag, resbuf* node);
    bool getGenericReal(int tag, double& value, bool warn, int code) const;
    bool getGenericString(int tag, CString& value, bool warn, int code) const;
    bool getGenericPoint(int tag, AcGePoint3d& value, bool warn, int code) const;
    void setGenericReal(int tag, double value, int code);
    void setGenericString(int tag, const wchar_t* value, int code);
    void setGenericPoint(int tag, const AcGePoint3d& value, int code);

    // The tag index: one walk over the items finds where every tag's first item starts,
    // so that a look-up of every tag costs one walk in all. Items appended at the end
    // extend it (the walk goes on from where it stopped); removing or replacing items
    // drops it, to be made again by the next look-up.
    struct TagWalk {
        int depth = 0;           // brace groups open at the end of the walk
        bool valueNext = false;  // the last node walked was a tag: its value follows
    };
    void walkNode(resbuf* rb) const;
    void indexAppended(resbuf* first) const;
    void dropIndex() const;

    ArxDbgRbList m_xdata;     // the items
    resbuf* m_appNameNode;    // the 1001 node; owned; null until a name is set
    mutable std::unordered_map<int, resbuf*> m_tagIndex;  // tag -> its tag node in m_xdata
    mutable TagWalk m_walk;
    mutable bool m_indexed = false;
};

class QZBASE_API ArxDbgAppXdataList {
public:
    // Splits the extended data of all applications of the object (open, read is enough)
    // into one record per application, in the object's order. The object is not owned.
    explicit ArxDbgAppXdataList(AcDbObject* obj);
    virtual ~ArxDbgAppXdataList();

    int entries() const { return m_xdataApps.length(); }
    bool isEmpty() const { return m_xdataApps.isEmpty(); }
    // Record i, 0 <= i < entries(); the list keeps ownership.
    ArxDbgAppXdata* at(int i) const { return m_xdataApps[i]; }
    // True when a record's application name equals appName without regard to case.
    bool contains(const wchar_t* appName) const;

    // Add a record at the end / at the front; the list takes ownership of a heap record
    // registered with the allocation tracker (it unregisters and deletes its records).
    void append(ArxDbgAppXdata* record);
    void prepend(ArxDbgAppXdata* record);
    // Unregisters and deletes the first record of that name / every record. The object's
    // data is not touched.
    void removeAndDestroy(const wchar_t* appName);
    void removeAndDestroy();

    ArxDbgAppXdataList(const ArxDbgAppXdataList&) = delete;
    ArxDbgAppXdataList& operator=(const ArxDbgAppXdataList&) = delete;

private:
    int find(const wchar_t* appName) const;

    AcArray<ArxDbgAppXdata*> m_xdataApps;
    [[maybe_unused]] AcDbObject* m_obj;  // the object that was split; not owned
    resbuf* m_xdataStart;    // the -3 node when the host's chain had one; owned
};

// Walks a list by index; done when the index is -1. Must not outlive the list.
class QZBASE_API ArxDbgAppXdataListIterator {
public:
    explicit ArxDbgAppXdataListIterator(const ArxDbgAppXdataList& list);
    virtual ~ArxDbgAppXdataListIterator();

    virtual void toFirst();   // index 0, or done for an empty list
    virtual void toLast();    // the last record, or done
    virtual void previous();  // one back; from the first record done; done stays done
    virtual void next();      // one on; past the last record done; done stays done
    // The current record (the list keeps ownership); null when done.
    virtual ArxDbgAppXdata* item() const;
    virtual bool done() const;

private:
    int m_index;
    const ArxDbgAppXdataList& m_xdataList;
};

}  // namespace QzData
